#include "term_store.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "stack_guard.h"
#include "temp_list.h"

namespace ovr {
namespace {

struct BuiltinMarkRow {
    Handle<mark> BuiltinMarks::*field;
    const char* text;
    int aryty;
    int priority;
    const char* infix;
};

// Creation order of the built-in marks, with their properties.
const BuiltinMarkRow kBuiltinMarks[] = {
    {&BuiltinMarks::INTEGER, "INTEGER", 0, 0, nullptr},
    {&BuiltinMarks::FLOAT, "FLOAT", 0, 0, nullptr},
    {&BuiltinMarks::STRING, "STRING", 0, 0, nullptr},
    {&BuiltinMarks::BINARY, "BINARY", 0, 0, nullptr},
    {&BuiltinMarks::ATOM, "ATOM", 0, 0, nullptr},
    {&BuiltinMarks::NAME, "NAME", 0, 0, nullptr},
    {&BuiltinMarks::RealNum, "RealNum", 2, 100, nullptr},
    {&BuiltinMarks::PeriodNum, "PeriodNum", 3, 100, nullptr},
    {&BuiltinMarks::RAT, "RAT", 2, 102, "//"},
    {&BuiltinMarks::COMPLEX, "COMPLEX", 2, 0, nullptr},
    {&BuiltinMarks::Real_Num, "Real_Num", 2, 101, nullptr},
    {&BuiltinMarks::Period_Num, "Period_Num", 3, 0, nullptr},
    {&BuiltinMarks::DEGREE, "DEGREE", 2, 100, "^^"},
    {&BuiltinMarks::RAD, "RAD", 3, 100, nullptr},
    {&BuiltinMarks::Factor, "Factor", 2, 95, "$"},
    {&BuiltinMarks::Component, "Component", 2, 90, "++"},
    {&BuiltinMarks::MComponent, "MComponent", 2, 93, "**"},
    {&BuiltinMarks::GLAlgebra, "GLAlgebra", 2, 75, "/."},
    {&BuiltinMarks::Append, "Append", 2, 80, "@!"},
    {&BuiltinMarks::Interval, "Interval", 4, 101, nullptr},
    {&BuiltinMarks::Sets, "Sets", -1, 101, nullptr},
    {&BuiltinMarks::AA, "AA", 3, 101, nullptr},
    {&BuiltinMarks::APPLMRK, "APPLMRK", 2, 255, nullptr},
    {&BuiltinMarks::ARRAYMRK, "ARRAYMRK", -1, 0, nullptr},
    {&BuiltinMarks::NIL, "NIL", 0, 0, nullptr},
};

const char* text_or_null(const Handle<StringCell>& t) { return t.valid() && t->has_buffer() ? t->c_str() : nullptr; }

}  // namespace

int ascii_compare(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) return 1;
    for (;; ++a, ++b) {
        signed char x = static_cast<signed char>(*a), y = static_cast<signed char>(*b);
        if (x != y) return x > y ? 1 : -1;
        if (x == 0) return 0;
    }
}

TermStore::TermStore() : node_pool_(sizeof(node)), console_(&console_buffer_), out_(&console_), err_(&console_), in_(&std::cin) {
    console_.setstate(std::cout.rdstate());
}

TermStore::~TermStore() {
    infix_index_.clear();
    // Names may hold terms that refer back to them; emptying every name first breaks those cycles.
    for_each_name([](const Handle<name>& n) { n->elements().clear(); });
    for (Handle<mark>& m : mark_list) m.release();
    for_each_mark([](const Handle<mark>& m) {
        m->slot(0).release();
        m->slot(1).release();
    });
    // Table chains are unlinked one object at a time so that a long bucket cannot recurse deeply.
    auto unlink = [](auto& table) {
        for (auto& head : table)
            while (head) {
                auto next = head->next;
                head->next.release();
                head = next;
            }
    };
    unlink(atom_table_);
    unlink(name_table_);
    unlink(mark_table_);
}

void TermStore::set_parameters() {
    float_digits = 16;
    float_precision = 100;
    errno = 0;
    in_ = &std::cin;
    hash_prefix = 10;
    param_a = 8;
    hash_size = 256;
    max_aryty = 32000;
    param_b = 0;
    out_ = err_ = &console_;
    mark_table_.resize(hash_size);
    name_table_.resize(hash_size);
    atom_table_.resize(hash_size);
    for (const BuiltinMarkRow& row : kBuiltinMarks) {
        Handle<mark>& m = mk.*row.field;
        m.reset(new mark(this, row.aryty, make_text(row.text), 0));
        m->set_priority(static_cast<uint8_t>(row.priority));
        if (row.infix != nullptr) {
            m->set_infix(make_text(row.infix));
            m->set_infix_flag();
        }
    }
    default_float = -1.0;
    default_int = -1;
}

int TermStore::hash(std::string_view text) const {
    int32_t sum = 0;
    size_t n = std::min<size_t>(text.size(), static_cast<size_t>(hash_prefix));
    for (size_t i = 0; i < n; ++i) sum += static_cast<signed char>(text[i]);
    return sum & (hash_size - 1);
}

Handle<StringCell> TermStore::make_text(std::string_view text) {
    Handle<StringCell> cell(new StringCell());
    char* buf = cell->allocate(text.size());
    std::memcpy(buf, text.data(), text.size());
    return cell;
}

template <class T>
Handle<T> TermStore::find_in(const HandleVector<T>& table, std::string_view text) const {
    if (table.empty()) return {};
    for (Handle<T> o = table[hash(text)]; o; o = o->next) {
        const char* t = text_or_null(o->text);
        if (t != nullptr && std::strlen(t) == text.size() && std::memcmp(t, text.data(), text.size()) == 0) return o;
    }
    return {};
}

template <class T>
void TermStore::insert_in(HandleVector<T>& table, const Handle<T>& o) {
    if (table.empty()) table.resize(hash_size);
    ++symbols_changed;
    Handle<T>& head = table[hash(o->text->c_str())];
    o->next = head;
    head = o;
}

Handle<mark> TermStore::find_mark(std::string_view text) const { return find_in(mark_table_, text); }
Handle<name> TermStore::find_name(std::string_view text) const { return find_in(name_table_, text); }
Handle<atom> TermStore::find_atom(std::string_view text) const { return find_in(atom_table_, text); }
void TermStore::insert_name(const Handle<name>& n) { insert_in(name_table_, n); }
void TermStore::insert_atom(const Handle<atom>& a) { insert_in(atom_table_, a); }

void TermStore::insert_mark(const Handle<mark>& m) {
    insert_in(mark_table_, m);
    if (m->has_infix_text()) index_infix(*m);
}

void TermStore::index_infix(mark& m) {
    // Only marks of the table are found by their infix, as a walk of the table would find them.
    ++symbols_changed;
    if (!m.text.valid() || !m.has_infix_text()) return;
    std::vector<Handle<mark>>& candidates = infix_index_[m.infix->c_str()];
    Handle<mark> entry(&m);
    if (std::find(candidates.begin(), candidates.end(), entry) == candidates.end())
        candidates.push_back(entry);
}

// Of the marks whose infix flag is set and whose infix text is the one asked for, the one a walk of the
// table meets first: the lowest bucket, and in a bucket the newest.
Handle<mark> TermStore::find_mark_by_infix(std::string_view infix) const {
    auto entry = infix_index_.find(infix);
    if (entry == infix_index_.end()) return {};
    Handle<mark> found;
    int found_bucket = 0;
    for (const Handle<mark>& m : entry->second) {
        if (!m->is_infix() || !m->has_infix_text() || std::string_view(m->infix->c_str()) != infix) continue;
        int bucket = hash(m->text->c_str());
        if (!found || bucket < found_bucket || (bucket == found_bucket && m->serial() > found->serial())) {
            found = m;
            found_bucket = bucket;
        }
    }
    return found;
}

Handle<mark> TermStore::get_mark(std::string_view text) {
    Handle<mark> m = find_mark(text);
    return m ? m : Handle<mark>(new mark(this, 1, make_text(text), 0));
}

Handle<name> TermStore::get_name(std::string_view text) {
    Handle<name> n = find_name(text);
    if (n) return n;
    n.reset(new name(this, make_text(text), 1));
    n->value() = make_nil();
    return n;
}

Handle<atom> TermStore::get_atom(std::string_view text) {
    Handle<atom> a = find_atom(text);
    return a ? a : Handle<atom>(new atom(this, make_text(text)));
}

bool TermStore::define_mark(const Handle<mark>& m, int aryty, int priority, uint8_t flags,
                            const Handle<StringCell>& infix) {
    if (!m) return false;
    ++symbols_changed;
    m->set_aryty(aryty);
    m->set_priority(static_cast<uint8_t>(priority));
    m->set_flags(flags);
    // A mark declared without an infix text keeps none, and that is no failure.
    if (infix.valid())
        m->set_infix(infix);
    else
        m->infix.release();
    return true;
}

Handle<node>& TermStore::nil_fallback() {
    nil_fallback_ = make_nil();
    return nil_fallback_;
}

Handle<name> TermStore::name_of(const Handle<node>& t) const {
    return is_name(t) ? t->arg(0).as<NameRef>()->name : Handle<name>();
}

int TermStore::name_index_of(const Handle<node>& t) const {
    return is_name(t) ? t->arg(0).as<NameRef>()->index : -1;
}

bool TermStore::set_value(const Handle<name>& n, Handle<node> v) {
    if (!n) return false;
    n->value() = std::move(v);
    return true;
}

bool TermStore::set_element(const Handle<name>& n, int i, Handle<node> v) {
    if (!n) return false;
    (*n)[i] = std::move(v);
    return true;
}

Handle<node> TermStore::make_nil() { return new_node(mk.NIL, 0); }

Handle<node> TermStore::make_int_node_sized(int words, Handle<BigIntCell> cell) {
    return new_leaf(mk.INTEGER, cell.move_as<node>(), 4 * words);
}

Handle<node> TermStore::make_float_node(Handle<FloatCell> cell) {
    return new_leaf(mk.FLOAT, cell.move_as<node>(), 8);
}

Handle<node> TermStore::make_string_node(Handle<StringCell> cell) {
    int size = static_cast<int>(cell ? cell->length() + 1 : 1);
    return new_leaf(mk.STRING, cell.move_as<node>(), size);
}

Handle<node> TermStore::make_atom_node(Handle<atom> a) { return new_leaf(mk.ATOM, a.move_as<node>(), 8); }

Handle<node> TermStore::make_name_node(Handle<name> n, int index) {
    return new_leaf(mk.NAME, new_cell<NameRef>(std::move(n), index).move_as<node>(), 20);
}

Handle<node> TermStore::make_node_with_mark(const Handle<mark>& m, int n) {
    Handle<node> t = new_node(m, n);
    for (int i = 0; i < t->aryty(); ++i) t->arg(i) = make_nil();
    return t;
}

Handle<node> TermStore::make_node(const Handle<mark>& m, std::initializer_list<Handle<node>> args) {
    Handle<node> t = new_node(m, static_cast<int>(args.size()));
    if (t->aryty() != static_cast<int>(args.size())) {
        // After a refused aryty (reported) every argument lands in slot 0 and the last one stays.
        for (const Handle<node>& a : args) t->args().at(0) = a.empty() ? make_nil() : a;
        return t;
    }
    // The fresh node's slots are empty: each argument is copied straight into its slot.
    Handle<node>* to = t->args().begin();
    for (const Handle<node>& a : args) {
        if (a.empty())
            *to = make_nil();
        else
            ::new (to) Handle<node>(a);
        ++to;
    }
    return t;
}

Handle<node> TermStore::mpz_to_node(const mpz_class& z) {
    if (z.fits_sint_p()) return make_int(static_cast<int32_t>(z.get_si()));
    size_t hex_digits = mpz_sizeinbase(z.get_mpz_t(), 16);
    size_t h = hex_digits / 2;
    int words = static_cast<int>((h + 1) / 4 + (h % 4 != 3 ? 1 : 0));
    return make_int_node_sized(words, new_cell<BigIntCell>(z));
}

Handle<atom> TermStore::atom_of(const Handle<node>& t) const {
    return is_atom(t) ? t->arg(0).as<atom>() : Handle<atom>();
}

Handle<IntCell> TermStore::int_of(const Handle<node>& t) const {
    return t ? t->arg(0).as<IntCell>() : Handle<IntCell>(new IntCell(default_int));
}

Handle<FloatCell> TermStore::float_of(const Handle<node>& t) const {
    return t ? t->arg(0).as<FloatCell>() : Handle<FloatCell>(new FloatCell(mpf_class(default_float, float_precision)));
}

Handle<StringCell> TermStore::string_of(const Handle<node>& t) const {
    return t ? t->arg(0).as<StringCell>() : Handle<StringCell>();
}

Handle<IntCell> TermStore::int_vali(const Handle<node>& t, int i) {
    int words = t ? t->size() / 4 : 0;
    if (i < 0 || i >= words) {
        report(*this, kError, "int_vali:: index is out of range");
        i = 0;
    }
    if (!is_int(t)) return new_cell<IntCell>(0);
    if (t->size() == 4) return new_cell<IntCell>(t->arg(0).as<IntCell>()->value);
    // Word i of the magnitude of a big integer, least significant first.
    mpz_class magnitude = abs(t->arg(0).as<BigIntCell>()->value);
    mpz_class word = (magnitude >> (32 * i)) & mpz_class(0xFFFFFFFFu);
    return new_cell<IntCell>(static_cast<int32_t>(static_cast<uint32_t>(word.get_ui())));
}

char* TermStore::str_vali(const Handle<node>& t, int i) {
    Handle<StringCell> s = string_of(t);
    static char empty[1] = {'\0'};
    if (!s.valid() || !s->has_buffer()) return empty;
    if (i < 0 || i > t->size() - 1) {
        report(*this, kError, "str_vali:: index is out of range");
        i = 0;
    }
    return s->data() + i;
}

char* TermStore::bin_vali_ch(const Handle<node>& t, int i) {
    Handle<StringCell> s = string_of(t);
    static char empty[1] = {'\0'};
    if (!s.valid() || !s->has_buffer()) return empty;
    if (i < 0 || i >= t->size()) {
        report(*this, kError, "bin_vali_ch:: index is out of range");
        i = 0;
    }
    return s->data() + i;
}

Handle<node> TermStore::valn(const Handle<node>& t, std::initializer_list<int> path) {
    constexpr int kMaxSteps = 29;
    Handle<node> current = t;
    int steps = 0;
    for (int index : path) {
        if (index == -1) return current;
        if (steps == kMaxSteps) {
            report(*this, kError, "valn():: Too many args or fogotten -1 ");
            return current;
        }
        if (!current) return current;
        if (index > current->aryty()) {
            report(*this, kError, "valn():: Aryty is out of range ");
            index = 0;
        }
        Handle<node> next = current->arg(index);
        current = next;
        ++steps;
    }
    return current;
}

namespace {

// What slot 0 of a node holds, read without making the slot for a node that has none.
RefCounted* first_slot(node* t) { return t->args().count() > 0 ? t->args()[0].raw() : nullptr; }

}  // namespace

int TermStore::equal_leaf(const Handle<node>& a, const Handle<node>& b) const {
    if (a.empty() || b.empty()) return a.empty() && b.empty();
    node* x = a.get();
    node* y = b.get();
    const mark* m = x->mark().get();
    if (m != y->mark().get() || x->aryty() != y->aryty() || x->size() != y->size()) return 0;
    // Leaves of one mark and size that share their payload are equal, whatever it holds; otherwise texts
    // and integers compare by value, and NIL leaves are all equal. Payloads are read in place.
    RefCounted* p = first_slot(x);
    RefCounted* q = first_slot(y);
    if (p == q) return 1;
    if (m == mk.INTEGER.get()) {
        if (x->size() == 4) return static_cast<IntCell*>(p)->value == static_cast<IntCell*>(q)->value;
        return static_cast<BigIntCell*>(p)->value == static_cast<BigIntCell*>(q)->value;
    }
    if (m == mk.STRING.get()) {
        const char* s = p != nullptr ? static_cast<StringCell*>(p)->c_str() : "";
        const char* t = q != nullptr ? static_cast<StringCell*>(q)->c_str() : "";
        return std::strcmp(s, t) == 0;
    }
    return m == mk.NIL.get();
}

int TermStore::equal_terms(const Handle<node>& a, const Handle<node>& b) const {
    if (a == b) return 1;  // a term equals itself: a variable bound again is often bound to the same node
    if (a.empty() || b.empty()) return 0;
    if (!(a->mark() == b->mark()) || a->aryty() != b->aryty() || a->size() != b->size()) return 0;
    if (a->aryty() == 0) return equal_leaf(a, b);
    ensure_stack_room("equal_terms:: the term");
    for (int i = 0; i < a->aryty(); ++i)
        if (!equal_terms(a->args()[i], b->args()[i])) return 0;
    return 1;
}

Handle<node> TermStore::copy_term(const Handle<node>& source) {
    if (source.empty()) return {};
    Handle<node> copy = copy_node(source);
    if (source->aryty() > 0) ensure_stack_room("copy_term:: the term");
    for (int i = source->aryty() - 1; i >= 0; --i) copy->arg(i) = copy_term(source->arg(i));
    return copy;
}

namespace {

// Ends the old content of an assigned node whose count reached 0, in the order its holders had it.
[[gnu::noinline]] int end_old_content(RefCounted* first, RefCounted* second, RefCounted* mark) {
    for (RefCounted* p : {second, first, mark})
        if (p != nullptr) Handle<node>::end_released(p);
    return 1;
}

}  // namespace

int TermStore::assign(const Handle<node>& dest, const Handle<node>& source) {
    if (dest.empty() || source.empty()) [[unlikely]]
        return refuse_assign();
    node* d = dest.get();
    node* s = source.get();
    if (d == s) return 1;
    HandleVector<node>& to = d->args();
    const HandleVector<node>& from = s->args();
    if (from.count() > HandleVector<node>::kInline || !to.is_inline()) [[unlikely]]
        return assign_slots(d, s);
    // Everything is taken from the source before anything of the destination ends: the source may be
    // held only through the destination (one of its arguments), and `source` may be one of its slots.
    // The old content is released as it is replaced, and what that ends is ended last.
    RefCounted* old_mark = nullptr;
    if (d->mark_ != s->mark_) {
        old_mark = d->mark_.release_later();
        ::new (&d->mark_) Handle<ovr::mark>(s->mark_);  // into the emptied handle
    }
    d->set_shape(s->aryty(), s->size());
    auto [old_first, old_second] = to.replace_inline(from);
    if ((old_first != nullptr) | (old_second != nullptr) | (old_mark != nullptr)) [[unlikely]]
        return end_old_content(old_first, old_second, old_mark);
    return 1;
}

int TermStore::refuse_assign() {
    report(*this, kError, "assign: one of arguments is NULL");
    return 0;
}

int TermStore::assign_slots(node* d, node* s) {
    // As in assign, everything is taken from the source before anything of the destination is released.
    Handle<ovr::mark> old_mark;
    if (d->mark_ != s->mark_) {
        old_mark.swap(d->mark_);
        d->mark_ = s->mark_;
    }
    d->set_shape(s->aryty(), s->size());
    HandleVector<node>& to = d->args();
    const HandleVector<node>& from = s->args();
    if (to.count() != from.count()) {
        to.copy_from(from, d->pool_);
        return 1;
    }
    // As many slots as before: they are overwritten in place, with no new vector. The source holds its
    // own arguments meanwhile, so releasing an old argument of the destination never ends one of them.
    Handle<node> keep(s);
    for (int i = 0; i < from.count(); ++i) to[i] = from[i];
    return 1;
}

mpz_class TermStore::int_to_mpz(const Handle<node>& t) {
    if (t->size() == 4) return mpz_class(t->arg(0).as<IntCell>()->value);
    return t->arg(0).as<BigIntCell>()->value;
}

std::string TermStore::float_to_text(const mpf_class& x) const {
    // The decimal digits the precision carries: any printed beyond them would only show the noise of the
    // binary value.
    const size_t carried = static_cast<size_t>(static_cast<double>(x.get_prec()) * 0.30102999566398) + 1;
    std::string text;
    if (sgn(x) < 0) text += '-';
    mpf_class p(0, x.get_prec());
    p = abs(x);
    mp_exp_t exponent = 0;
    long binary_exponent = 0;
    if (sgn(p) != 0) mpf_get_d_2exp(&binary_exponent, p.get_mpf_t());
    if (static_cast<double>(binary_exponent) * 0.30102999566398 + 1 > static_cast<double>(carried)) {
        // An integer part that may be longer: its carried digits, rounded, then zeros to its length.
        std::string lead = p.get_str(exponent, 10, carried);
        if (static_cast<size_t>(exponent) > carried)
            return text + lead + std::string(exponent - lead.size(), '0');
    }
    mpz_class q(p);
    mpf_class f(0, x.get_prec());
    f = p - mpf_class(q, x.get_prec());
    std::string integer = q.get_str(10);
    mpf_class one_plus(0, x.get_prec());
    one_plus = f + 1;
    std::string digits =
        one_plus.get_str(exponent, 10, std::min(integer.size() + float_digits, carried + 1 - integer.size()));
    if (exponent == 1 && digits[0] == '2') {  // the fraction rounded up to a whole unit
        ++q;
        integer = q.get_str(10);
        digits = "1";
    }
    text += integer;
    if (exponent > 0 && static_cast<size_t>(exponent) < digits.size()) {
        text += '.';
        text += digits.substr(exponent);
    }
    return text;
}

void TermStore::load_mark_list(const Handle<name>& list) {
    if (!list) return;
    for (int i = 0; i < std::min(list->aryty(), kListSize); ++i) {
        Handle<node>& e = list->elements().at(i);
        mark_list[i] = e ? e->mark() : Handle<mark>();
    }
}

void TermStore::load_atom_list(const Handle<name>& list) {
    if (!list) return;
    for (int i = 0; i < std::min(list->aryty(), kListSize); ++i) atom_list[i] = list->elements().at(i);
}

void TermStore::load_name_list(const Handle<name>& list) {
    if (!list) return;
    for (int i = 0; i < std::min(list->aryty(), kListSize); ++i) name_list[i] = list->elements().at(i);
}

void TermStore::clear_node_flags(uint8_t mask) {
    for (Handle<node>& t : node_list)
        if (t) t->set_flags(t->flags() & ~mask);
}

bool TermStore::check_node_list() {
    for (Handle<node>& t : node_list)
        if (t && t->owner() != this) {
            err_stream() << "\n check_node_list:: corrupted \n" << std::flush;
            return false;
        }
    return true;
}

}  // namespace ovr
