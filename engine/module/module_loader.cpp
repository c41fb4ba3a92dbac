/*
 * Turns a module file into objects of the Interpreter through one forward pass of words, with no
 * going back. load() picks a section reader by its keyword, and the section readers call the
 * record readers, which recurse where nodes, names and payloads contain one another. They all
 * share the current word, its delimiter and the last identifier, so a caller must copy what it
 * still needs before it reads on. Definitions are entered in tables by identifier and later
 * references are looked up there, so a record has to be defined before it is referred to. Errors
 * leave by exception from whatever depth they occur at.
 */
#include "module_loader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>

#include "module_text.h"
#include "predefined.h"
#include "report.h"
#include "stack_guard.h"

namespace ovr {

// Where a record's head can go wrong. Marks name an unclosed identifier by a text instead of a code.
struct ModuleLoader::RecordCodes {
    // The constants of the record readers fill these by position, so the order of the fields
    // matters. head() reports each of them but `undefined`: it only recognises a reference, and
    // its caller looks the identifier up and reports a missing one.
    int not_record, not_id_or_null, id_not_opened, id_not_closed, undefined, after_id;
};

namespace {

// Reported when the ")" that ends a definition is missing, after its next record or its body has
// been read.
constexpr int kNotClosedMark = 29, kNotClosedAtom = 82, kNotClosedName = 83, kNotClosedNode = 84;
constexpr int kShape = 85;              // a node whose mark, aryty, size or payload do not fit together
constexpr int kLongSpecifier = 86;      // a procedure's specifier longer than a call can take
constexpr int kTooManyElements = 87;    // a name with more elements than its aryty
constexpr int kUnlistedProcedure = 88;  // a record that the installed tables lack
constexpr int kUnlistedCanonical = 89;
constexpr int kContainsItself = 95;  // a node among its own arguments
constexpr int kNamelessMark = 98;
// Shared by three limits: the nesting of records, the depth of a finished term and the room left
// on the stack.
constexpr int kNestedTooDeeply = 99;

// Compares with the Interpreter's own handles instead of names. This works for marks from a module
// because read_mark() fills an existing mark of the same name and makes no second one. An empty
// mark is no leaf.
bool is_leaf_mark(const Interpreter& in, const Handle<mark>& m) {
    const BuiltinMarks& b = in.mk;
    return m &&
           (m == b.INTEGER || m == b.FLOAT || m == b.STRING || m == b.BINARY || m == b.ATOM || m == b.NAME);
}

// Stands before the mpz_class constructor, which throws its own exception on text it cannot parse.
// "-" alone fails because nothing remains after the sign, and "+5" fails on its first character.
bool is_decimal(std::string_view s) {
    if (s.starts_with('-')) s.remove_prefix(1);
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool ModuleLoader::load() {
    // With an error code the query does not throw, so a path that is missing or cannot be examined
    // gives false like any other file that is not regular.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_, ec)) return false;
    file_.open(path_, std::ios::binary);
    if (!file_) return false;
    for (;;) {
        next_word();
        if (delimiter_ == 0) {
            // A file ends between sections; a word cut off there means a damaged file.
            if (!word_.empty()) fail_text("unknown state in load");
            return true;
        }
        // The "(" after the keyword has been consumed with it, so a section reader begins at the
        // section's first field. Init without it ends in the general error below, while the other
        // sections have codes of their own.
        bool opened = delimiter_ == '(';
        if (word_ == "Init" && opened) {
            read_init();
        } else if (word_ == "ProcTable") {
            if (!opened) fail(1);
            read_proc_table();
        } else if (word_ == "CanTable") {
            if (!opened) fail(9);
            read_can_table();
        } else if (word_ == "MarkTable") {
            if (!opened) fail(17);
            read_mark_table();
        } else if (word_ == "AtomTable") {
            if (!opened) fail(30);
            read_atom_table();
        } else if (word_ == "NameTable") {
            if (!opened) fail_text("invalid argument");
            read_name_table();
        } else {
            fail_text("unknown state in load");
        }
    }
}

// Splits "Mark(ID(12)," into four steps: "Mark" with "(", "ID" with "(", "12" with ")", and an
// empty word with ",". An empty word is therefore normal after a closed record. At the end of the
// file the delimiter is 0 and the word holds whatever was left over.
void ModuleLoader::next_word() {
    word_.clear();
    // Reading from the buffer directly leaves the stream's state bits alone, so tellg() in fail()
    // still gives a position after the end of the file was met.
    std::streambuf& in = *file_.rdbuf();
    for (int c; (c = in.sbumpc()) != std::char_traits<char>::eof();) {
        if (c == '(' || c == ')' || c == ',') {
            delimiter_ = static_cast<char>(c);
            return;
        }
        // White space is dropped inside words too, so "1 2" reads as 12. sbumpc() gives bytes as
        // non-negative values, which isspace() requires.
        if (!std::isspace(c)) word_ += static_cast<char>(c);
    }
    delimiter_ = 0;
}

void ModuleLoader::fail(int code, const std::string& why) {
    // The delimiter of the offending word is already consumed, so the position is the one just
    // after it.
    std::streamoff at = file_.tellg();
    throw module_error(code, "ModuleLoader::load() " + path_.string() + ": error " + std::to_string(code) +
                                 " before byte " + std::to_string(at) + (why.empty() ? "" : ": " + why));
}

void ModuleLoader::fail_text(const char* text) {
    std::streamoff at = file_.tellg();
    throw module_error(
        0, "ModuleLoader::load() " + path_.string() + ": " + text + " before byte " + std::to_string(at));
}

long ModuleLoader::number(int code, long low, long high) {
    long value = 0;
    // from_chars takes neither a leading "+" nor trailing characters: for "12a" it stops at the
    // "a" and the comparison with the word's end fails. A number too large for long comes back as
    // an error. Callers rely on the range when they narrow the result to int or uint8_t.
    auto [end, error] = std::from_chars(word_.data(), word_.data() + word_.size(), value);
    if (word_.empty() || error != std::errc() || end != word_.data() + word_.size() || value < low ||
        value > high)
        fail(code);
    return value;
}

long ModuleLoader::field(int code, long low, long high) {
    next_word();
    // Checked before the number, so a record that closes too early is refused even if the word
    // itself is a valid number.
    if (delimiter_ != ',') fail(code);
    return number(code, low, high);
}

// The result is word_ itself and changes with the next word read, so callers copy or decode it at
// once.
const std::string& ModuleLoader::text_field(int code) {
    next_word();
    if (delimiter_ != ',') fail(code);
    return word_;
}

void ModuleLoader::close(int code) {
    next_word();
    if (!at("", ')')) fail(code);
}

// Takes either delimiter without telling the caller which one it was: the counts read at the start
// of a list or section decide how many records follow.
void ModuleLoader::separator(int code) {
    next_word();
    if (!word_.empty() || (delimiter_ != ',' && delimiter_ != ')')) fail(code);
}

// Leaves the reader at different places. "Mark(null)" and "Mark(ID(7))" are consumed whole,
// whereas "Mark(ID(7)," stops before the first field, and the caller has to read the fields and
// the closing ")". With keyword_read the keyword and its "(" must still be the current word, as
// they are when read_payload() has just chosen by them.
ModuleLoader::Head ModuleLoader::head(std::string_view keyword, const RecordCodes& codes, bool keyword_read) {
    if (!keyword_read) next_word();
    if (!at(keyword, '(')) fail(codes.not_record);
    next_word();
    if (at("null", ')')) return Head::null;
    if (word_ != "ID") fail(codes.not_id_or_null);
    if (delimiter_ != '(') fail(codes.id_not_opened);
    next_word();
    if (delimiter_ != ')') {
        if (codes.id_not_closed == 0) fail_text("invalid argument in Id");
        fail(codes.id_not_closed);
    }
    // Marks have no code for an unclosed identifier, so a bad number in a mark's ID is reported
    // with the code for a missing ID, 21.
    id_ = number(codes.id_not_closed == 0 ? codes.not_id_or_null : codes.id_not_closed, 0, LONG_MAX);
    next_word();
    if (word_.empty() && delimiter_ == ')') return Head::reference;
    if (word_.empty() && delimiter_ == ',') return Head::definition;
    fail(codes.after_id);
}

// The result refers into cells_; callers return or keep a copy of it, since later records may
// assign to the same identifier.
const ModuleLoader::Cell& ModuleLoader::cell(long id, std::initializer_list<Kind> kinds, int undefined_code) {
    auto found = cells_.find(id);
    // An identifier of another kind of record counts as undefined: a leaf must get the cell its mark reads.
    if (found == cells_.end() || std::find(kinds.begin(), kinds.end(), found->second.kind) == kinds.end())
        fail(undefined_code);
    return found->second;
}

// ---- sections

void ModuleLoader::read_init() {
    // Identifiers start afresh with each Init. Only the numbering is dropped here, and the
    // sections that follow can refer to nothing but the predefined objects and what is defined
    // from here on.
    marks_.clear();
    atoms_.clear();
    names_.clear();
    cells_.clear();
    PredefinedObjects predefined(in_);
    // An identifier is the first number of its group plus the position in the list, so the order
    // of these lists is part of the file format.
    for (std::size_t i = 0; i < predefined.marks.size(); ++i)
        marks_[PredefinedObjects::kFirstMark + i] = predefined.marks[i];
    for (std::size_t i = 0; i < predefined.atoms.size(); ++i)
        atoms_[PredefinedObjects::kFirstAtom + i] = predefined.atoms[i];
    // The engine's own nodes are shallow: lists and values it makes when it starts.
    for (std::size_t i = 0; i < predefined.nodes.size(); ++i)
        cells_[PredefinedObjects::kFirstNode + i] = {predefined.nodes[i], Kind::node, 1};
    for (std::size_t i = 0; i < predefined.names.size(); ++i)
        names_[PredefinedObjects::kFirstName + i] = predefined.names[i];

    next_word();
    if (!at("MarkTable", '(')) fail(17);
    long count = field(18, 0, LONG_MAX);
    // Each slot points to a handle that the record at the same position sets: the third record
    // sets slots[2]. Mark(null) leaves its handle as it was, and records after the sixteenth are
    // read without setting one.
    std::array<Handle<mark>*, 16> slots = init_section_marks(in_);
    for (long i = 0; i < count; ++i) {
        Handle<mark> m = read_mark();
        if (i < static_cast<long>(slots.size()) && m) *slots[i] = m;
        separator(19);
    }
}

void ModuleLoader::read_proc_table() {
    long count = field(2, 0, LONG_MAX);
    // Collected here and handed over in one call after the last record, so a section that fails
    // midway passes on no procedures at all.
    std::vector<ProgDescr> records;
    for (long i = 0; i < count; ++i) {
        next_word();
        if (!at("ProgDescr", '(')) fail(3);
        ProgDescr p;
        p.name = decode_module_text(text_field(4), false);
        p.specifier = decode_module_text(text_field(5), false);
        if (p.specifier.size() > ProgDescr::kMaxSpecifier) fail(kLongSpecifier);
        p.symbol = decode_module_text(text_field(6), false);
        // The library is the last field and ends with ")", which text_field() would refuse.
        next_word();
        if (delimiter_ != ')') fail(7);
        // Only the library's word is kept: binding loads it from the engine's folder.
        p.library = decode_module_text(word_, false);
        if (!installed().lists(p))
            fail(kUnlistedProcedure, "the procedure " + p.name + " (" + p.symbol + " of " + p.library +
                                         ") is not in the installed table");
        records.push_back(std::move(p));
        separator(8);
    }
    in_.extensions.set_procedures(std::move(records));
}

void ModuleLoader::read_can_table() {
    long count = field(10, 0, LONG_MAX);
    // Handed over as a whole like the procedures. The mark is kept as text, so it needs no Mark
    // record before this section.
    std::vector<CanDescr> records;
    for (long i = 0; i < count; ++i) {
        next_word();
        if (!at("CanDescr", '(')) fail(11);
        CanDescr c;
        c.mark = decode_module_text(text_field(12), false);
        c.key = decode_module_text(text_field(13), false);
        c.symbol = decode_module_text(text_field(14), false);
        next_word();
        if (delimiter_ != ')') fail(15);
        c.library = decode_module_text(word_, false);
        if (!installed().lists(c))
            fail(kUnlistedCanonical, "the canonical function of " + c.mark + " (" + c.symbol + " of " +
                                         c.library + ") is not in the installed table");
        records.push_back(std::move(c));
        separator(16);
    }
    in_.extensions.set_canonicals(std::move(records));
}

void ModuleLoader::read_mark_table() {
    long count = field(18, 0, LONG_MAX);
    for (long i = 0; i < count; ++i) {
        // The result can be dropped: read_mark() has already entered every mark of the chain under
        // its identifier.
        read_mark();
        separator(19);
    }
}

void ModuleLoader::read_atom_table() {
    long count = field(31, 0, LONG_MAX);
    for (long i = 0; i < count; ++i) {
        read_atom();
        separator(32);
    }
}

void ModuleLoader::read_name_table() {
    long count = field(40, 0, LONG_MAX);
    for (long i = 0; i < count; ++i) {
        // Nesting is counted from 0 for each record of the table, and the names chained to it stay
        // on the same level.
        read_name(0);
        separator(41);
    }
    // compile and extcan may have arrived, and the lists of marks, atoms and names.
    in_.bind_system_names();
}

// ---- records

Handle<mark> ModuleLoader::read_mark(bool keyword_read) {
    static constexpr RecordCodes kCodes{20, 21, 21, 0, 22, 23};
    Handle<mark> first;
    int open = 0;
    // The last part of a definition is the next record, so a chain is nested in the file:
    // Mark(ID(1),...,Mark(ID(2),...,Mark(null))). The loop follows it without recursion, so long
    // chains use no stack, and counts the definitions left open. In this example open reaches 2,
    // and two ")" are read after the loop.
    for (bool is_first = true;; is_first = false) {
        Head h = head("Mark", kCodes, keyword_read && is_first);
        Handle<mark> m;
        if (h == Head::reference) {
            auto found = marks_.find(id_);
            if (found == marks_.end()) fail(22);
            m = found->second;
        } else if (h == Head::definition) {
            long id = id_;
            // Only a mark may have the aryty -1; names and nodes start at 0.
            int aryty = static_cast<int>(field(24, -1, in_.max_aryty));
            auto flags = static_cast<uint8_t>(field(25, 0, 255));
            // Compared with "null" below in its raw form, before decoding, because that word
            // stands for no infix.
            std::string infix = text_field(26);
            std::string text = text_field(27);
            auto priority = static_cast<uint8_t>(field(28, 0, 255));
            // Marks are printed, bound and found by their names: one without is refused here rather than
            // met by every later use.
            if (text == "null") fail(kNamelessMark, "a mark without a name");
            // An empty field is a mark named by a single comma.
            std::string decoded = text.empty() ? "," : decode_module_text(text, false);
            // A mark that already exists takes over the module's aryty, flags, priority and infix,
            // and this shows through every handle to it.
            m = in_.find_mark(decoded);
            if (!m) m.reset(new mark(&in_, aryty, TermStore::make_text(decoded), flags));
            m->set_aryty(aryty);
            m->set_flags(flags);
            m->set_priority(priority);
            if (infix == "null")
                m->infix.release();
            else
                m->set_infix(TermStore::make_text(decode_module_text(infix, false)));
            marks_[id] = m;
            ++open;
        }
        if (is_first) first = m;
        // A reference or null has no next record, so it ends the chain.
        if (h != Head::definition) break;
    }
    while (open-- > 0) close(kNotClosedMark);
    // Empty when the chain began with Mark(null).
    return first;
}

Handle<atom> ModuleLoader::read_atom(bool keyword_read) {
    static constexpr RecordCodes kCodes{33, 34, 35, 36, 37, 38};
    Handle<atom> first;
    int open = 0;
    for (bool is_first = true;; is_first = false) {
        Head h = head("Atom", kCodes, keyword_read && is_first);
        Handle<atom> a;
        if (h == Head::reference) {
            auto found = atoms_.find(id_);
            if (found == atoms_.end()) fail(37);
            a = found->second;
        } else if (h == Head::definition) {
            long id = id_;
            // The text has to end with ",", since the next atom of the chain follows it inside the
            // definition.
            std::string text = decode_module_text(text_field(39), false);
            a = in_.get_atom(text);
            atoms_[id] = a;
            ++open;
        }
        if (is_first) first = a;
        if (h != Head::definition) break;
    }
    while (open-- > 0) close(kNotClosedAtom);
    return first;
}

Handle<name> ModuleLoader::read_name(int depth) {
    static constexpr RecordCodes kCodes{42, 43, 43, 44, 45, 45};
    Handle<name> first;
    int open = 0;
    for (bool is_first = true;; is_first = false) {
        Head h = head("Name", kCodes);
        Handle<name> n;
        if (h == Head::reference) {
            auto found = names_.find(id_);
            if (found == names_.end()) fail(45);
            n = found->second;
        } else if (h == Head::definition) {
            long id = id_;
            int aryty = static_cast<int>(field(46, 0, in_.max_aryty));
            std::string text = decode_module_text(text_field(47), false);
            // An existing name is filled, so that every handle the engine keeps to it sees the module's
            // value.
            n = in_.find_name(text);
            if (!n) n.reset(new name(&in_, TermStore::make_text(text), aryty));
            names_[id] = n;  // before the elements, which may refer to the name itself
            int count = node_list_head(aryty);
            // Kept apart until the list has been read completely: an existing name keeps its old
            // elements if a node in the list turns out to be malformed.
            std::vector<Handle<node>> elements;
            for (int i = 0; i < count; ++i) {
                elements.push_back(read_node(depth + 1).object);
                separator(51);
            }
            next_word();
            if (!at("", ',')) fail(48);
            n->set_aryty(aryty);
            // A list may be shorter than the aryty. With aryty 3 and two elements the third slot
            // is emptied, so no earlier value of an existing name survives there.
            for (int i = 0; i < aryty; ++i) n->elements()[i] = i < count ? elements[i] : Handle<node>();
            ++open;
        }
        if (is_first) first = n;
        if (h != Head::definition) break;
    }
    while (open-- > 0) close(kNotClosedName);
    return first;
}

int ModuleLoader::node_list_head(int most) {
    next_word();
    if (!at("NodeList", '(')) fail(49);
    // Read as long and compared before the cast, so a huge count cannot wrap into a small int.
    // Names accept fewer elements than `most`, while nodes demand the exact number afterwards.
    long count = field(50, 0, LONG_MAX);
    if (count > most) fail(kTooManyElements);
    return static_cast<int>(count);
}

// Records nest through here: its frame is kept small (the fields and a leaf's payload are read by
// read_node_start) so that deep terms fit the stack of a host's thread.
ModuleLoader::Cell ModuleLoader::read_node(int depth) {
    static constexpr RecordCodes kCodes{52, 53, 53, 54, 55, 56};
    Head h = head("Node", kCodes);
    // Depth 0 makes an empty argument count for nothing: its parent gets 0 + 1 = 1, the depth of a
    // node without arguments.
    if (h == Head::null) return {{}, Kind::node, 0};
    if (h == Head::reference) return node_reference();
    // Only definitions recurse, so nulls and references return before both checks. The stack is
    // checked as well as the level because a small thread stack can run out long before
    // kMaxNesting.
    check_stack_room();
    if (depth > kMaxNesting) too_deep("records nested");
    // Copied because reading the arguments overwrites id_, and the identifier is needed again at
    // the end.
    long id = id_;
    Handle<node> t = in_.new_node(0);
    cells_[id] = {t, Kind::node, kOpen};  // a reference from its own body is refused
    int arguments = read_node_start(t, depth);
    int term_depth = 1;
    for (int i = 0; i < arguments; ++i) {
        Cell argument = read_node(depth + 1);
        t->args()[i] = std::move(argument.object);
        // A leaf has depth 1. A node with a leaf and a reference to an earlier node of depth 4
        // becomes max(1 + 1, 4 + 1) = 5.
        term_depth = std::max(term_depth, argument.depth + 1);
        separator(51);
    }
    // References to earlier nodes make a term deeper than its records nest.
    if (term_depth > kMaxNesting) too_deep("a term");
    close(kNotClosedNode);
    Cell made{std::move(t), Kind::node, term_depth};
    // Replaces the kOpen entry by the final depth, and from here on other records may refer to the
    // node.
    cells_[id] = made;
    return made;
}

ModuleLoader::Cell ModuleLoader::node_reference() {
    const Cell& found = cell(id_, {Kind::node}, 55);
    // Every walk of such a term would go round for ever, and its count of owners never drops.
    if (found.depth == kOpen) fail(kContainsItself, "a node among its own arguments");
    return found;
}

void ModuleLoader::too_deep(const char* what) {
    fail(kNestedTooDeeply, std::string(what) + " deeper than " + std::to_string(kMaxNesting) + " levels");
}

// Fills in everything but the arguments. It returns 0 for a body that is null or holds a payload,
// and otherwise the number of Node records that read_node() must read next, with the slots for
// them already made.
int ModuleLoader::read_node_start(const Handle<node>& t, int depth) {
    int aryty = static_cast<int>(field(57, 0, in_.max_aryty));
    auto flags = static_cast<uint8_t>(field(58, 0, 255));
    int size = static_cast<int>(field(59, 0, INT_MAX));
    t->set_mark(read_mark());
    next_word();
    if (!at("", ',')) fail(60);
    t->set_flags(flags);
    bool leaf = is_leaf_mark(in_, t->mark());

    next_word();
    if (!at("NodeBody", '(')) fail(61);
    next_word();
    // The delimiter after the first word tells the three bodies apart: "null" with ")", a payload
    // keyword with "(", or a number with ",".
    if (at("null", ')')) {
        // A leaf mark promises a payload, so it cannot have an empty body.
        if (aryty != 0 || leaf) fail(kShape);
        t->set_shape(0, size);
        return 0;
    }
    if (delimiter_ == '(') {
        if (aryty != 0 || !leaf) fail(kShape);
        Cell payload = read_payload(depth);
        const BuiltinMarks& b = in_.mk;
        const Handle<mark>& m = t->mark();
        // The leaf's mark decides how its payload is read, and its size how far: both must fit the cell.
        bool fits = false;
        // The kind comes from the cell and not from the keyword, since an Int record or a
        // reference to one can yield a small or a big integer.
        switch (payload.kind) {
            case Kind::small_int:
                fits = m == b.INTEGER && size == 4;
                break;
            case Kind::big_int:
                // Sizes 8 and 12 pass; 4 belongs to the small integers and 6 is no multiple of 4.
                fits = m == b.INTEGER && size > 4 && size % 4 == 0;
                break;
            case Kind::floating:
                fits = m == b.FLOAT;
                break;
            case Kind::string:
                // With a length() of 3, sizes 1 to 4 are accepted.
                fits = (m == b.STRING || m == b.BINARY) && size >= 1 &&
                       static_cast<std::size_t>(size) <= payload.object.as<StringCell>()->length() + 1;
                break;
            case Kind::name_ref:
                // NameDescr may contain Name(null), which gives a reference without a name; it is
                // refused here. The atom case does the same for Atom(null).
                fits = m == b.NAME && payload.object.as<NameRef>()->name.valid();
                break;
            case Kind::atom:
                fits = m == b.ATOM && payload.object.valid();
                break;
            case Kind::node:
                break;
        }
        if (!fits) fail(kShape);
        // The value sits in argument slot 0 although the shape says aryty 0, so code that walks
        // arguments by aryty does not take it for a child node.
        t->arg(0) = payload.object;
        t->set_shape(0, size);
        return 0;
    }
    // The aryty is written three times, in the node's fields, at the start of the body and as the
    // count of the list, and all three must agree.
    if (delimiter_ != ',' || number(97, 0, in_.max_aryty) != aryty) fail(97);
    if (leaf) fail(kShape);
    int count = node_list_head(aryty);
    if (count != aryty) fail(97);
    // Must come before the return, because read_node() stores the arguments by index.
    t->args().resize(aryty);
    t->set_shape(aryty, size);
    return aryty;
}

void ModuleLoader::check_stack_room() {
    try {
        // Its request_error is turned into a module_error, so running short of stack reaches the
        // caller of load() in the same form as passing kMaxNesting.
        ensure_stack_room("Module records");
    } catch (const request_error& e) {
        fail(kNestedTooDeeply, e.what());
    }
}

const ExtensionTables& ModuleLoader::installed() {
    // Later calls reuse the first result, so all records of one load are checked against the same
    // tables.
    if (!installed_) installed_ = ExtensionTables::installed(in_.extensions.library_folder);
    return *installed_;
}

// Expects the payload's keyword to be the current word with its "(" consumed, which is why the
// readers below are called with keyword_read set. A keyword that matches none of them ends in the
// last line.
ModuleLoader::Cell ModuleLoader::read_payload(int depth) {
    // Each value record: not the record, no ID, ID not closed, undefined, bad word after the ID, bad value.
    struct ValueCodes {
        const char* keyword;
        Kind kind;
        RecordCodes head;
        int value;
    };
    // Int is listed as small_int only; whether the value is a big integer shows when it has been
    // parsed.
    static constexpr ValueCodes kValues[] = {
        {"String", Kind::string, {62, 63, 63, 64, 65, 66}, 67},
        {"Int", Kind::small_int, {69, 70, 70, 71, 72, 73}, 74},
        {"Float", Kind::floating, {76, 77, 77, 78, 79, 80}, 81},
    };
    if (word_ == "Atom") return {Handle<node>::from_raw(read_atom(true).raw()), Kind::atom};
    if (word_ == "NameDescr") {
        static constexpr RecordCodes kCodes{90, 91, 91, 91, 92, 93};
        Head h = head("NameDescr", kCodes, true);
        if (h == Head::null) fail(91);
        if (h == Head::reference) return cell(id_, {Kind::name_ref}, 92);
        long id = id_;
        int index = static_cast<int>(field(94, 0, in_.max_aryty));
        // The name counts as a level of its own: below a node at depth 5 it is read at 6 and its
        // elements at 7. Names and nodes that alternate are thereby held to the same limit as
        // nested nodes.
        Handle<name> n = read_name(depth + 1);
        close(94);
        Cell made{Handle<node>::from_raw(new NameRef(n, index)), Kind::name_ref};
        // Entered only after the name is complete, so a reference to this NameDescr from inside
        // its own name counts as undefined.
        cells_[id] = made;
        return made;
    }
    for (const ValueCodes& v : kValues) {
        if (word_ != v.keyword) continue;
        Head h = head(v.keyword, v.head, true);
        if (h == Head::null) fail(v.head.not_id_or_null);
        // An Int definition may have been stored as either kind of integer, so a reference accepts
        // both. The other records have one kind each.
        if (h == Head::reference)
            return v.kind == Kind::small_int ? cell(id_, {Kind::small_int, Kind::big_int}, v.head.undefined)
                                             : cell(id_, {v.kind}, v.head.undefined);
        long id = id_;
        next_word();
        if (delimiter_ != ')') fail(v.value);
        Cell made{{}, v.kind};
        if (v.kind == Kind::string) {
            made.object = Handle<node>::from_raw(new StringCell(decode_module_text(word_, true).c_str()));
        } else if (v.kind == Kind::small_int) {
            if (!is_decimal(word_)) fail(v.value);
            mpz_class value(word_, 10);
            // 2147483647 still fits and becomes an IntCell; 2147483648 becomes a BigIntCell, and
            // its kind then demands a leaf size above 4.
            if (value.fits_sint_p())
                made.object = Handle<node>::from_raw(new IntCell(static_cast<int32_t>(value.get_si())));
            else
                made = {Handle<node>::from_raw(new BigIntCell(value)), Kind::big_int};
        } else {
            auto* f = new FloatCell(in_.float_precision);
            // The handle takes the cell before the text is parsed, so the cell has an owner if
            // fail() throws.
            made.object = Handle<node>::from_raw(f);
            if (f->value.set_str(word_, 10) != 0) fail(v.value);
        }
        // Leaves that refer to this identifier later share this one cell.
        cells_[id] = made;
        return made;
    }
    fail(61);
}

}  // namespace ovr
