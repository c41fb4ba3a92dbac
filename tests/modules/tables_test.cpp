// The procedure and canonical-function tables against the engine libraries built beside them: every
// record names an export of its library in the shape its table calls, and every export of the libraries
// is listed, so that a function added to or removed from a library cannot drift away from the tables.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ovr::testing {
namespace {

enum class Shape { procedure, canonical };

// Four words of a table line, split at white space by `>>`, so no field can be empty or hold a
// space. `key` must be unique within its table, while `second` is checked only for procedures, as
// their specifier.
struct Record {
    std::string key, second, symbol, library;  // procedure: name, specifier; canonical: mark, key
};

struct Library {
    std::string name;
    std::vector<std::string> headers;
};

// A name here serves twice: it is the file stem of the `.so` in ENGINE_FOLDER and the word that
// ends a record. The header paths are relative to SOURCE_ROOT.
const std::vector<Library> kLibraries = {
    {"ovrm", {"engine/rules/rules.h", "engine/interpreter/interpreter.h"}},
    {"ovralg", {"engine-algebra/ovralg.h"}},
    {"ovrext", {"engine-ext/ovrext.h"}},
    {"ovrrep", {"engine-ext/ovrrep.h"}},
};

// The engine library's entry points for hosts, which no rule module calls.
bool host_entry_point(const std::string& symbol) {
    // exported_functions drops these symbols, so they need neither a table record nor a
    // declaration in the listed headers.
    return symbol.starts_with("exec_") || symbol == "_searchenv";
}

std::string file_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<Record> read_table(const std::string& file) {
    std::istringstream in(file_text(std::string(SOURCE_ROOT) + "/content/solvekernel/" + file));
    int count = 0;
    in >> count;
    std::vector<Record> records;
    // The count is tested before the next word is read, so nothing past the last declared record
    // is consumed. With a count of 2 and three records, the loop stops after two and the first
    // word of the third shows up in `extra` below; with one record, the second read fails and the
    // sizes differ.
    for (Record r; static_cast<int>(records.size()) < count && in >> r.key >> r.second >> r.symbol >> r.library;)
        records.push_back(r);
    EXPECT_EQ(static_cast<int>(records.size()), count) << file << " declares more records than it holds";
    std::string extra;
    EXPECT_FALSE(in >> extra) << file << " holds words after its last record: " << extra;
    return records;
}

// Exported functions of a library's headers, by the shape of their parameter lists: a procedure takes
// (interpreter, arguments, count), a canonical function (interpreter, term).
std::map<std::string, Shape> declared_shapes(const Library& library) {
    // Group 1 is the function name and group 2 its parameter text. `\s` and `[^)]` also match line
    // breaks, so a declaration wrapped over several lines is found, but only functions returning
    // `int` match.
    static const std::regex kExport(
        R"((?:OVR[A-Z]*_EXPORT|\[\[gnu::visibility\("default"\)\]\])\s+int\s+(\w+)\s*\(([^)]*)\))");
    std::map<std::string, Shape> shapes;
    for (const std::string& header : library.headers) {
        std::string text = file_text(std::string(SOURCE_ROOT) + "/" + header);
        for (std::sregex_iterator i(text.begin(), text.end(), kExport), end; i != end; ++i) {
            std::string parameters = (*i)[2];
            // Two commas mean three parameters and hence a procedure; any other number is taken as
            // canonical. The text "a, b, c" gives a procedure, "a, b" a canonical function.
            bool procedure = std::count(parameters.begin(), parameters.end(), ',') == 2;
            shapes[(*i)[1]] = procedure ? Shape::procedure : Shape::canonical;
        }
    }
    return shapes;
}

// The function symbols a built library exports, as the dynamic symbol table lists them.
std::set<std::string> exported_functions(const std::string& library) {
    std::string command = "nm -D --defined-only " ENGINE_FOLDER "/" + library + ".so";
    std::set<std::string> symbols;
    FILE* pipe = popen(command.c_str(), "r");
    // The empty set returned here makes the caller's check for an empty export list fail.
    if (pipe == nullptr) return symbols;
    char line[512];
    while (fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream words(line);
        std::string address, type, symbol;
        // A line of `nm` reads as address, type letter, name. Type T marks a global function in
        // the text section, so exported data and weak symbols stay out of the set.
        if (words >> address >> type >> symbol && type == "T" && !host_entry_point(symbol))
            symbols.insert(symbol);
    }
    // `pclose` gives the exit status of the command, so a failing `nm` is reported even when it
    // printed some symbols first.
    EXPECT_EQ(pclose(pipe), 0) << command;
    return symbols;
}

// GoogleTest builds a new fixture for each test, so both tables are read afresh and a malformed
// table is reported in every test that uses them.
class Tables : public ::testing::Test {
  protected:
    std::vector<Record> procedures = read_table("proc_tbl.tbl");
    std::vector<Record> canonicals = read_table("can_tbl.tbl");
};

TEST_F(Tables, EveryRecordNamesAnExportOfItsShape) {
    std::map<std::string, std::map<std::string, Shape>> shapes;
    for (const Library& library : kLibraries) shapes[library.name] = declared_shapes(library);
    const struct {
        const std::vector<Record>& records;
        Shape shape;
    } tables[] = {{procedures, Shape::procedure}, {canonicals, Shape::canonical}};
    for (const auto& table : tables)
        for (const Record& r : table.records) {
            // This must come before the lookups below: `operator[]` on the map would silently add
            // an empty entry for an unknown library.
            ASSERT_TRUE(shapes.contains(r.library)) << r.symbol << ": unknown library " << r.library;
            auto shape = shapes[r.library].find(r.symbol);
            ASSERT_NE(shape, shapes[r.library].end()) << r.symbol << " is not declared by " << r.library;
            EXPECT_EQ(shape->second, table.shape) << r.symbol << " is listed in the other table";
            // RTLD_NOW resolves the library's undefined functions while loading, so one that
            // cannot be linked fails here and not at a later call. RTLD_LOCAL keeps its symbols
            // out of the lookups of libraries loaded afterwards.
            void* handle = dlopen((std::string(ENGINE_FOLDER) + "/" + r.library + ".so").c_str(),
                                  RTLD_NOW | RTLD_LOCAL);
            ASSERT_NE(handle, nullptr) << dlerror();
            EXPECT_NE(dlsym(handle, r.symbol.c_str()), nullptr) << r.library << " lacks " << r.symbol;
            dlclose(handle);
        }
}

// The reverse direction of the test above. A record in either table is enough here, because the
// match of shape and table is checked there.
TEST_F(Tables, EveryExportOfTheLibrariesIsListed) {
    for (const Library& library : kLibraries) {
        std::map<std::string, Shape> shapes = declared_shapes(library);
        std::set<std::string> listed;
        for (const auto* records : {&procedures, &canonicals})
            for (const Record& r : *records)
                if (r.library == library.name) listed.insert(r.symbol);
        std::set<std::string> exported = exported_functions(library.name);
        // Without this check an empty set would let the loop below pass without testing anything.
        EXPECT_FALSE(exported.empty()) << library.name;
        for (const std::string& symbol : exported) {
            EXPECT_TRUE(listed.contains(symbol)) << library.name << " exports " << symbol << ", not in a table";
            EXPECT_TRUE(shapes.contains(symbol)) << library.name << " exports " << symbol
                                                 << ", which its headers do not declare";
        }
    }
}

TEST_F(Tables, LookupKeysAreUniqueAndSpecifiersReadable) {
    const struct {
        const std::vector<Record>& records;
        const char* what;
    } tables[] = {{procedures, "procedure name"}, {canonicals, "mark name"}};
    for (const auto& table : tables) {
        std::set<std::string> keys;
        // `insert` returns false in `second` when the key is already in the set, which is how a
        // repeated key is caught. The set is new for each table, so the same key may stand in
        // both.
        for (const Record& r : table.records)
            EXPECT_TRUE(keys.insert(r.key).second) << "the " << table.what << " " << r.key << " is listed twice";
    }
    // `regex_match` needs the whole word to fit: a 0 and then at most 39 of the four letters, 1 to
    // 40 characters in all. "0" and "0Vs" pass, "Vs" and "0X" do not.
    static const std::regex kSpecifier("0[VvSs]{0,39}");
    for (const Record& r : procedures)
        EXPECT_TRUE(std::regex_match(r.second, kSpecifier)) << r.key << ": specifier " << r.second;
}

}  // namespace
}  // namespace ovr::testing
