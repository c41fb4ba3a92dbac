// Reading a term from a file a rule module names, confined to the folder of the running module.
#include <filesystem>
#include <string>

#include "include_path.h"
#include "reader.h"
#include "rules.h"

namespace ovr {
namespace {

namespace fs = std::filesystem;

// Longer names are refused, as no file system takes them.
constexpr std::size_t kMaxFileName = 4096;

// The file the name designates, looked up along the machine's include path and else taken from the current folder; empty,
// after a message, when it is no readable file below the module folder.
fs::path confined_file(Interpreter& in, const std::string& name) {
    if (in.module_folder.empty()) {
        report(in, kError, "get_term_file: no module folder is known, no file is read");
        return {};
    }
    std::string found = reader::search_folders(name, in.include_folders);
    std::error_code ec;
    fs::path file = fs::canonical(found.empty() ? reader::native_path(name) : fs::path(found), ec);
    if (ec || !fs::is_regular_file(file, ec)) {
        report(in, kError, "get_term_file: can't open file '%s'", name.c_str());
        return {};
    }
    fs::path folder = fs::canonical(in.module_folder, ec);
    fs::path inside = ec ? fs::path() : file.lexically_relative(folder);
    if (inside.empty() || *inside.begin() == "..") {
        report(in, kError, "get_term_file: '%s' lies outside the module folder", name.c_str());
        return {};
    }
    return file;
}

}  // namespace

extern "C" int get_term_file(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (count < 1 || !args[0]) {
        report(in, kMessage, "get_term_file: null argument");
        return 0;
    }
    if (!in.is_string(args[0])) {
        report(in, kMessage, "get_term_file: not string argument");
        return 0;
    }
    std::string name = in.string_of(args[0])->c_str();
    if (name.size() > kMaxFileName) {
        report(in, kError, "get_term_file: file name longer than %zu characters", kMaxFileName);
        return 0;
    }
    fs::path file = confined_file(in, name);
    Handle<node> term =
        file.empty() ? Handle<node>() : read_file_term(in, TermStore::make_text(file.string()));
    if (!term && !file.empty()) report(in, kError, "get_term_file: no term in '%s'", name.c_str());
    // A failed read leaves NIL in out, never the result of an earlier call.
    in.set_out(term ? term : in.make_nil());
    return term ? 1 : 0;
}

}  // namespace ovr
