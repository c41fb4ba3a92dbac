/*
 * Walks the tables of an Interpreter and writes them as nested text records. Terms and their
 * values are written in full where they are first met and by number afterwards, so sharing
 * survives; ids_ holds the numbers and depths_ the height of each finished node. The order of the
 * sections matters for this: predefined objects are numbered first, then marks, atoms and names
 * follow, because terms refer back to all of them. write_module sends the whole text to a
 * temporary file and moves it into place only when it is complete.
 */
#include "module_writer.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "module_loader.h"
#include "module_text.h"
#include "predefined.h"
#include "stack_guard.h"

namespace ovr {
namespace {

// A text field that may be absent: "null" stands for none, so a text that reads "null" is escaped.
std::string optional_text(const Handle<StringCell>& text) {
    if (!text.valid() || !text->has_buffer()) return "null";
    std::string_view t = text->c_str();
    if (t == "null") return "nul%6C";
    // An empty mark name field means a comma; an escaped zero byte ends a text right away.
    if (t.empty()) return "%00";
    return encode_module_text(t);
}

// get_str gives the digits without a point, which belongs before the first of them, and the
// exponent apart; 0 asks for all significant digits. So -12.5 arrives as "-125" with exponent 2
// and leaves as "-0.125e2". Zero has no digits at all and needs its own case.
std::string float_text(const mpf_class& x) {
    mp_exp_t exponent = 0;
    std::string digits = x.get_str(exponent, 10, 0);
    if (digits.empty()) return "0";
    std::string sign;
    if (digits.front() == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    return sign + "0." + digits + "e" + std::to_string(exponent);
}

class ModuleWriter {
  public:
    ModuleWriter(Interpreter& in, std::ostream& os) : in_(in), os_(os) {}

    void write() {
        number_predefined();
        write_init();
        write_tables();
        write_symbols();
    }

  private:
    // Each number is the first of its range plus the position in the array, so an empty handle
    // leaves a gap and shifts nothing. An object listed twice keeps its lower number: the atom at
    // positions 2 and 5 is 32, not 35.
    void number_predefined() {
        PredefinedObjects predefined(in_);
        auto number = [this](const auto& objects, int first) {
            for (std::size_t i = 0; i < objects.size(); ++i)
                if (objects[i].valid()) ids_.try_emplace(objects[i].raw(), first + static_cast<long>(i));
        };
        number(predefined.marks, PredefinedObjects::kFirstMark);
        number(predefined.atoms, PredefinedObjects::kFirstAtom);
        number(predefined.names, PredefinedObjects::kFirstName);
        // Of the predefined nodes only those the Interpreter keeps in fields for good: the canonical rule
        // set and the values of skip_key and step_key are the module's own data.
        // They count as shallow, as the loader counts them: lists and values the engine makes itself.
        for (int i : {0, 1, 2, 3, 4, 5, 7, 8, 9})
            if (predefined.nodes[i].valid()) {
                ids_.try_emplace(predefined.nodes[i].raw(), PredefinedObjects::kFirstNode + i);
                depths_.try_emplace(predefined.nodes[i].raw(), 1);
            }
    }

    // These marks count from 30 although atoms start there too: a number has to be unique only
    // within its kind of record. An empty slot uses up no number, so the mark after it takes the
    // next one.
    void write_init() {
        std::array<Handle<mark>*, 16> slots = init_section_marks(in_);
        os_ << "Init(MarkTable(" << slots.size() << ",\n";
        long id = PredefinedObjects::kFirstAtom;  // the marks' own range of identifiers
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const Handle<mark>& m = *slots[i];
            if (m) {
                ids_.try_emplace(m.raw(), id);
                write_mark_fields(m, id++);
                // The null record ends the chain and the second bracket closes the mark itself, as
                // each slot holds a single mark.
                os_ << "Mark(null))";
            } else {
                os_ << "Mark(null)";
            }
            os_ << (i + 1 < slots.size() ? ",\n" : ")\n");
        }
    }

    void write_tables() {
        const std::vector<ProgDescr>& procedures = in_.extensions.procedures();
        // The closing bracket comes with the last record, so an empty table ends right after its
        // count and comma.
        os_ << "ProcTable(" << procedures.size() << ",";
        for (std::size_t i = 0; i < procedures.size(); ++i) {
            const ProgDescr& p = procedures[i];
            os_ << "\nProgDescr(" << encode_module_text(p.name) << "," << encode_module_text(p.specifier)
                << "," << encode_module_text(p.symbol) << "," << encode_module_text(p.library) << ")"
                << (i + 1 < procedures.size() ? "," : ")");
        }
        const std::vector<CanDescr>& canonicals = in_.extensions.canonicals();
        os_ << "\nCanTable(" << canonicals.size() << ",";
        for (std::size_t i = 0; i < canonicals.size(); ++i) {
            const CanDescr& c = canonicals[i];
            os_ << "\nCanDescr(" << encode_module_text(c.mark) << "," << encode_module_text(c.key) << ","
                << encode_module_text(c.symbol) << "," << encode_module_text(c.library) << ")"
                << (i + 1 < canonicals.size() ? "," : ")");
        }
        os_ << "\n";
    }

    // The symbol tables, bucket by bucket as the store hashes them, every object written in full so that
    // each chain is complete. Names come twice: first declared, so that terms may refer to any of them,
    // then with their elements.
    void write_symbols() {
        // Marks and atoms come before names because the terms inside names refer to them;
        // otherwise write_mark_ref and write_atom_ref would write them in full in the middle of a
        // term.
        auto marks = buckets<mark>([this](auto f) { in_.for_each_mark(f); });
        write_table("MarkTable", marks,
                    [this](const Handle<mark>& m) { write_mark_fields(m, new_id(m.raw())); });
        auto atoms = buckets<atom>([this](auto f) { in_.for_each_atom(f); });
        write_table("AtomTable", atoms,
                    [this](const Handle<atom>& a) { write_atom_fields(a, new_id(a.raw())); });
        auto names = buckets<name>([this](auto f) { in_.for_each_name(f); });
        write_table("NameTable", names, [this](const Handle<name>& n) {
            os_ << "Name(ID(" << new_id(n.raw()) << ")," << n->aryty() << ","
                << encode_module_text(n->text->c_str()) << ",NodeList(0,,";
        });
        write_table("NameTable", names,
                    [this](const Handle<name>& n) { write_name_fields(n, new_id(n.raw()), 0); });
    }

    template <class T, class Walk>
    std::vector<std::vector<Handle<T>>> buckets(Walk walk) {
        // The Interpreter's own hash picks the bucket, so a record's place in the table agrees
        // with where a lookup searches.
        std::vector<std::vector<Handle<T>>> table(in_.hash_size);
        walk([&](const Handle<T>& o) { table[in_.hash(o->text->c_str())].push_back(o); });
        return table;
    }

    // Each bucket as one record: the definitions of its objects, each continuing with the next one.
    template <class T, class Fields>
    void write_table(const char* keyword, const std::vector<std::vector<Handle<T>>>& table, Fields fields) {
        constexpr const char* kRecord = std::is_same_v<T, mark>   ? "Mark"
                                        : std::is_same_v<T, atom> ? "Atom"
                                                                  : "Name";
        os_ << keyword << "(" << table.size() << ",";
        for (std::size_t b = 0; b < table.size(); ++b) {
            os_ << "\n";
            for (const Handle<T>& o : table[b]) fields(o);
            // Each definition is left open for the next one, so the brackets pile up at the end. A
            // bucket of two marks reads Mark(ID(61),...,Mark(ID(62),...,Mark(null))), and an empty
            // bucket is just Mark(null).
            os_ << kRecord << "(null)" << std::string(table[b].size(), ')')
                << (b + 1 < table.size() ? "," : ")");
        }
        os_ << "\n";
    }

    // "Mark(ID(k),aryty,flags,infix,name,priority," up to its next record.
    void write_mark_fields(const Handle<mark>& m, long id) {
        if (!m->text.valid() || !m->text->has_buffer()) throw std::runtime_error("a mark without a name");
        os_ << "Mark(ID(" << id << ")," << m->aryty() << "," << static_cast<int>(m->flags()) << ","
            << optional_text(m->infix) << "," << optional_text(m->text) << ","
            << static_cast<int>(m->priority()) << ",";
    }

    void write_atom_fields(const Handle<atom>& a, long id) {
        os_ << "Atom(ID(" << id << ")," << encode_module_text(a->text->c_str()) << ",";
    }

    void write_name_fields(const Handle<name>& n, long id, int depth) {
        // The loader refuses more elements than the aryty, hence the smaller of the two. With no
        // elements the record reads NodeList(0,, just like the first declaration in write_symbols.
        int count = std::min(n->aryty(), n->elements().count());
        os_ << "Name(ID(" << id << ")," << n->aryty() << "," << encode_module_text(n->text->c_str())
            << ",NodeList(" << count << ",";
        for (int i = 0; i < count; ++i) {
            write_node(n->elements()[i], depth + 1);
            os_ << (i + 1 < count ? "," : ")");
        }
        os_ << ",";
    }

    // Takes a fresh number even for an object that has one, while try_emplace keeps the earlier
    // entry. A predefined mark is therefore defined again in its table under a number from 61 on,
    // yet references still use the predefined one; likewise the second pass over the names does
    // not change the numbers terms use.
    long new_id(const RefCounted* object) {
        long id = next_id_++;
        ids_.try_emplace(object, id);
        return id;
    }
    // The pointer survives later insertions, as unordered_map does not move its elements and
    // nothing here erases any.
    const long* known(const RefCounted* object) const {
        auto found = ids_.find(object);
        return found != ids_.end() ? &found->second : nullptr;
    }

    void write_mark_ref(const Handle<mark>& m) {
        if (!m) {
            os_ << "Mark(null)";
        } else if (const long* id = known(m.raw())) {
            os_ << "Mark(ID(" << *id << "))";
        } else {  // a mark outside the tables
            // The number is registered before the fields go out, so the next node with this mark
            // writes only a reference.
            write_mark_fields(m, new_id(m.raw()));
            os_ << "Mark(null))";
        }
    }

    // The term depth of the node, which the loader bounds as it bounds the nesting of records: a shared
    // sub-term written once and referred to later still counts at its full depth.
    int write_node(const Handle<node>& t, int depth) {
        if (!t) {
            os_ << "Node(null)";
            return 0;
        }
        // Must come before new_id below, which would register the node and make every first
        // meeting look like a repeated one.
        if (const long* id = known(t.raw())) {
            auto found = depths_.find(t.raw());
            // Known but not yet written in full: the node is inside its own body.
            if (found == depths_.end()) throw std::runtime_error("a term that contains itself");
            os_ << "Node(ID(" << *id << "))";
            return found->second;
        }
        ensure_stack_room("Module terms");
        // This bounds how deep records nest in the text, counted from the name downwards;
        // term_depth below is the height counted from the leaves upwards. Both limits are needed.
        if (depth > ModuleLoader::kMaxNesting) too_deep();
        // The node gets its number before its arguments are written, and its entry in depths_ only
        // after them. That gap is how a cycle is noticed.
        os_ << "Node(ID(" << new_id(t.raw()) << ")," << t->aryty() << "," << static_cast<int>(t->flags())
            << "," << t->size() << ",";
        write_mark_ref(t->mark());
        os_ << ",NodeBody(";
        int term_depth = 1;
        const BuiltinMarks& b = in_.mk;
        const Handle<mark>& m = t->mark();
        // The mark decides what a leaf is, and this test has to precede the one for aryty 0:
        // leaves may have aryty 0 and still keep a value in arg(0), which would otherwise be
        // written as null.
        if (m && (m == b.INTEGER || m == b.FLOAT || m == b.STRING || m == b.BINARY || m == b.ATOM ||
                  m == b.NAME)) {
            write_payload(t, depth);
        } else if (t->aryty() == 0) {
            os_ << "null)";
        } else {
            os_ << t->aryty() << ",NodeList(" << t->aryty() << ",";
            for (int i = 0; i < t->aryty(); ++i) {
                // A null argument counts 0, so a node holding only nulls has height 1 and its
                // parent 2. In a name whose elements each refer to the one before, records nest
                // only two deep, but the hundredth element has height 100.
                term_depth = std::max(term_depth, write_node(t->arg(i), depth + 1) + 1);
                os_ << (i + 1 < t->aryty() ? "," : ")");
            }
            if (term_depth > ModuleLoader::kMaxNesting) too_deep();
        }
        // After a list or a value this one bracket ends both NodeBody and Node, the form the
        // loader's tests use; a null body has already closed itself.
        os_ << ")";
        depths_[t.raw()] = term_depth;
        return term_depth;
    }

    // Staying out of line keeps the temporaries of the message out of the stack frame of the
    // recursive write_node.
    [[noreturn, gnu::noinline, gnu::cold]] static void too_deep() {
        throw std::runtime_error("a term nested deeper than " + std::to_string(ModuleLoader::kMaxNesting));
    }

    void write_payload(const Handle<node>& t, int depth) {
        const Handle<node>& p = t->arg(0);
        const BuiltinMarks& b = in_.mk;
        const Handle<mark>& m = t->mark();
        if (!p) throw std::runtime_error("a leaf without its value");
        if (m == b.ATOM) {
            write_atom_ref(p.as<atom>());
            return;
        }
        // Strings and binaries share the String record; the mark written in the enclosing node
        // tells them apart.
        const char* keyword = m == b.INTEGER ? "Int"
                              : m == b.FLOAT ? "Float"
                              : m == b.NAME  ? "NameDescr"
                                             : "String";
        // Two leaves can hold the same value cell; the second writes only its number, for example
        // Int(ID(72)).
        if (const long* id = known(p.raw())) {
            os_ << keyword << "(ID(" << *id << "))";
            return;
        }
        os_ << keyword << "(ID(" << new_id(p.raw()) << "),";
        if (m == b.INTEGER) {
            // The size of the node tells which cell type holds the integer: 4 means IntCell,
            // anything else BigIntCell. Reading by the wrong one would misinterpret the object, so
            // size and cell must change together.
            if (t->size() == 4)
                os_ << p.as<IntCell>()->value;
            else
                os_ << p.as<BigIntCell>()->value.get_str(10);
        } else if (m == b.FLOAT) {
            os_ << float_text(p.as<FloatCell>()->value);
        } else if (m == b.NAME) {
            const NameRef& ref = *static_cast<NameRef*>(p.raw());
            os_ << ref.index << ",";
            // A name may lead back into terms, so the depth is passed on and nesting through names
            // counts towards the same limit.
            write_name_ref(ref.name, depth + 1);
        } else {
            os_ << encode_module_text(p.as<StringCell>()->c_str());
        }
        os_ << ")";
    }

    // Atoms of the table already have numbers by the time terms are written, so only an atom
    // outside it is written in full here, as a chain of one.
    void write_atom_ref(const Handle<atom>& a) {
        if (const long* id = a ? known(a.raw()) : nullptr) {
            os_ << "Atom(ID(" << *id << "))";
            return;
        }
        if (!a || !a->text.valid() || !a->text->has_buffer())
            throw std::runtime_error("an atom without a text");
        write_atom_fields(a, new_id(a.raw()));
        os_ << "Atom(null))";
    }

    void write_name_ref(const Handle<name>& n, int depth) {
        if (const long* id = n ? known(n.raw()) : nullptr) {
            os_ << "Name(ID(" << *id << "))";
            return;
        }
        if (!n || !n->text.valid() || !n->text->has_buffer())
            throw std::runtime_error("a name without a text");
        // Registering the name before its elements lets a term inside it refer back to it instead
        // of starting the record again.
        write_name_fields(n, new_id(n.raw()), depth);
        os_ << "Name(null))";
    }

    Interpreter& in_;
    std::ostream& os_;
    // Keys are bare addresses that own nothing: the objects must stay alive while the writer runs,
    // or a new object at a reused address would pass for one already written.
    std::unordered_map<const RefCounted*, long> ids_;
    std::unordered_map<const RefCounted*, int> depths_;  // of the nodes written in full
    long next_id_ = PredefinedObjects::kFirstFree;
};

}  // namespace

void write_module(Interpreter& in, const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    // The suffix is appended to the file name itself, so the temporary file lies in the target's
    // folder and the rename stays within one file system. The process number keeps two processes
    // from writing to the same one.
    temporary += ".tmp" + std::to_string(getpid());
    // Removes the temporary file and returns the exception for the caller to throw; an error in
    // removing it is dropped so that the first cause is reported.
    auto failure = [&](const std::string& why) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return std::runtime_error("write_module() Can't write " + file.string() + ": " + why);
    };
    std::ofstream os(temporary, std::ios::binary | std::ios::trunc);
    if (!os) throw failure("the folder is not writable");
    try {
        ModuleWriter(in, os).write();
    } catch (const std::runtime_error& e) {
        throw failure(e.what());
    }
    // Buffered text may reach the disk only here, so the stream is tested after closing. Earlier
    // write errors also show then, as the stream keeps its failed state.
    os.close();
    if (!os) throw failure("writing failed");
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) throw failure(ec.message());
}

}  // namespace ovr
