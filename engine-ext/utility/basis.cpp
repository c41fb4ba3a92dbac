// get_greb_proc: a term computed by the outside library ovrbasis. The library is loaded from the engine
// folder by its fixed name only, never through the system's library search, and kept for the process;
// its answer is read only up to a bound.
#include <cstring>
#include <map>
#include <mutex>

#include "basis_answer.h"
#include "dynlib.h"
#include "ovrext.h"
#include "printer.h"
#include "reader.h"

namespace ovr {
namespace {

using BasisFunction = const char* (*)(int a, int b, const char* question);

// Longer answers are refused rather than read: the reader is not fed text without end.
constexpr std::size_t kMaxAnswer = 64 * 1024;

struct BasisLibrary {
    platform::DynamicLibrary library;
    BasisFunction fn = nullptr;
};

// The export of the engine folder's ovrbasis, loaded on first use; null after a report when it is missing.
// Engines of one process may run requests side by side, and may have different engine folders.
BasisFunction basis_function(Interpreter& in) {
    static std::mutex lock;
    static std::map<std::filesystem::path, BasisLibrary> loaded;
    const std::filesystem::path& folder = in.extensions.library_folder;
    std::lock_guard guard(lock);
    if (auto found = loaded.find(folder); found != loaded.end()) return found->second.fn;
    BasisLibrary basis;
    if (folder.is_absolute())
        basis.library = platform::DynamicLibrary::open(folder, "ovrbasis", {"ovrbasis"});
    if (!basis.library.loaded()) {
        report(in, kMessage, "ovrbasis.dll not loaded");
        return nullptr;
    }
    basis.fn = reinterpret_cast<BasisFunction>(basis.library.symbol("ovrbasis"));
    if (basis.fn == nullptr) {
        report(in, kMessage, "ovrbasis not find");
        return nullptr;
    }
    return loaded.emplace(folder, std::move(basis)).first->second.fn;
}

}  // namespace

extern "C" int get_greb_proc(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (count != 3) {
        report(in, kMessage, "Argumtnts in get_rev_split_atom must be atom");
        return -1;
    }
    // Only values that fit the library's machine integers are handed to it.
    if (!in.is_small_int(args[0]) || !in.is_small_int(args[1])) {
        report(in, kMessage, "arg1 or arg2 in get_greb_proc not integer");
        return -1;
    }
    BasisFunction fn = basis_function(in);
    if (fn == nullptr) return -1;
    std::string question = basis_question("\n" + term_text(in, args[2]));
    const char* answer = fn(in.int_of(args[0])->value, in.int_of(args[1])->value, question.c_str());
    std::size_t length = answer != nullptr ? strnlen(answer, kMaxAnswer + 1) : 0;
    if (answer == nullptr || length > kMaxAnswer) {
        report(in, kMessage, "get_greb_proc:: ovrbasis gave no answer of at most %zu characters", kMaxAnswer);
        return -1;
    }
    Handle<node> term =
        read_string_term(in, TermStore::make_text(basis_answer_text(std::string_view(answer, length))));
    if (!term) {
        report(in, kMessage, "get_greb_proc:: the answer of ovrbasis is no term");
        return -1;
    }
    in.set_out(term);
    return 1;
}

}  // namespace ovr
