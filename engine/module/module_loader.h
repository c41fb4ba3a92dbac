// Reads a compiled rule module (.skein) into an Interpreter: its marks, atoms and names with the terms
// the names hold, and its procedure and canonical-function tables.
//
// The file is a sequence of sections (Init, ProcTable, CanTable, MarkTable, AtomTable, NameTable), read
// as words that end at "(", ")" or ","; white space is skipped everywhere. Every mark, atom, name, node
// and value cell is written once in full under an identifier and referred to by it afterwards; Init
// numbers the objects every Interpreter already has (see predefined.h). A definition whose text names a
// mark, atom or name the Interpreter already has fills that object, so the engine's own handles and the
// module's terms always meet in one object per text.
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "interpreter.h"

namespace ovr {

// A malformed module. The code names the record and the part of it that was wrong; 0 for the errors that
// only a text names ("unknown state in load", "invalid argument in Id", "invalid argument").
class module_error : public std::runtime_error {
  public:
    module_error(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }

  private:
    int code_;
};

class ModuleLoader {
  public:
    // How deep records may nest (a node inside a node, a name inside a node), and how deep a term may
    // be once references to earlier nodes are followed: as deep as the terms the rule-text reader builds.
    static constexpr int kMaxNesting = 10000;

    ModuleLoader(std::filesystem::path path, Interpreter& in) : path_(std::move(path)), in_(in) {}

    // False when the file cannot be opened. A malformed module throws module_error; whatever was read
    // before stays in the Interpreter. Procedure and canonical-function records must be ones that the
    // tables installed in the Interpreter's library folder list.
    bool load();

  private:
    enum class Head { null, reference, definition };
    enum class Kind { node, string, small_int, big_int, floating, name_ref, atom };
    struct Cell {
        Handle<node> object;  // a node, or what a leaf holds: a value cell, a name reference or an atom
        Kind kind;
        // A node's term depth, the longest path to a leaf; kOpen while its body is being read.
        int depth = 1;
    };
    static constexpr int kOpen = -1;
    struct RecordCodes;

    void next_word();
    bool at(std::string_view word, char delimiter) const { return word_ == word && delimiter_ == delimiter; }
    [[noreturn]] void fail(int code, const std::string& why = {});
    [[noreturn]] void fail_text(const char* text);
    // The current word as a whole decimal number within [low, high], else the code.
    long number(int code, long low, long high);
    // The next word, which must end with ",", as a number.
    long field(int code, long low, long high);
    // The next word, which must end with ",".
    const std::string& text_field(int code);
    // Expects an empty word closed by ")" (closes), or by "," or ")" (separates records).
    void close(int code);
    void separator(int code);
    Head head(std::string_view keyword, const RecordCodes& codes, bool keyword_read = false);

    void read_init();
    void read_proc_table();
    void read_can_table();
    void read_mark_table();
    void read_atom_table();
    void read_name_table();
    // Records that continue through the `next` of their definitions; the first record's object.
    Handle<mark> read_mark(bool keyword_read = false);
    Handle<atom> read_atom(bool keyword_read = false);
    Handle<name> read_name(int depth);
    // A node with its term depth; Node(null) is an empty handle of depth 0.
    Cell read_node(int depth);
    Cell node_reference();
    // Reads a node definition's fields, its mark and its body up to its arguments; their count.
    [[gnu::noinline]] int read_node_start(const Handle<node>& t, int depth);
    [[noreturn, gnu::noinline, gnu::cold]] void too_deep(const char* what);
    // Refuses a record nested deeper than the thread's stack can hold.
    void check_stack_room();
    // The tables installed in the engine's folder, read when the first record needs them.
    const ExtensionTables& installed();
    // "NodeList(count," with count at most `most`.
    int node_list_head(int most);
    // The payload record whose keyword was read, checked against the leaf that receives it.
    Cell read_payload(int depth);
    const Cell& cell(long id, std::initializer_list<Kind> kinds, int undefined_code);

    std::filesystem::path path_;
    Interpreter& in_;
    std::ifstream file_;
    std::string word_;
    char delimiter_ = 0;  // "(", ")", "," or 0 at the end of the file
    long id_ = 0;         // the identifier head() read
    std::unordered_map<long, Handle<mark>> marks_;
    std::unordered_map<long, Handle<atom>> atoms_;
    std::unordered_map<long, Handle<name>> names_;
    std::unordered_map<long, Cell> cells_;
    std::optional<ExtensionTables> installed_;
};

}  // namespace ovr
