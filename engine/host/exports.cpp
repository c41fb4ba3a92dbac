// The six entry points of ovrm.so. Nothing thrown crosses them.
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>

#include "engine_api.h"
#include "machine.h"

namespace {

namespace fs = std::filesystem;
using ovr::Machine;

// The folder of a path, up to its last separator of either kind; made absolute, so that libraries never
// load by a bare name.
fs::path engine_folder_of(const char* path) {
    std::string_view text = path != nullptr ? path : "";
    std::size_t cut = text.find_last_of("/\\");
    // The separator stays in the folder: "lib/ovr/ovrm.so" is cut at 7 and gives "lib/ovr/". A
    // bare "ovrm.so" gives an empty text, which becomes "." below.
    std::string folder(text.substr(0, cut == std::string_view::npos ? 0 : cut + 1));
    std::replace(folder.begin(), folder.end(), '\\', '/');
    std::error_code ec;
    // With the error code, a current folder that can't be determined gives an empty path instead
    // of a throw.
    fs::path absolute = fs::absolute(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    return absolute.lexically_normal();
}

// The folder this library was loaded from, for the one-shot run that names no path.
fs::path own_folder() {
    Dl_info info{};
    // The address of a function defined here makes dladdr name this library, not the host program.
    if (dladdr(reinterpret_cast<void*>(&exec_interpret), &info) == 0 || info.dli_fname == nullptr) return {};
    return engine_folder_of(info.dli_fname);
}

}  // namespace

bool exec_init(const char* engine_path, const char* option_text, Machine** machine, std::ostream* log) {
    if (machine == nullptr) return false;
    *machine = nullptr;
    try {
        fs::path folder = engine_folder_of(engine_path);
        *machine = new Machine({folder, folder}, false);
        return (*machine)->init(option_text != nullptr ? option_text : "", log);
    } catch (...) {
        // The pointer was cleared before the try, so null here means that the throw came before a
        // machine existed. After a failed init it stays set, and the host still releases it with
        // exec_remove.
        if (*machine != nullptr)
            (*machine)->log_failure("exec_init()");
        else if (log != nullptr)
            *log << "\nexec_init() No memory for a machine" << std::flush;
        return false;
    }
}

bool exec_getres(const char* task, int solve_type, char** answer, Machine* machine) {
    if (answer != nullptr) *answer = nullptr;
    if (machine == nullptr) return false;
    try {
        return machine->get_result(task, solve_type, answer);
    } catch (...) {
        // Unwinding has already released the lock get_result held, so log_failure can take the
        // same mutex.
        machine->log_failure("exec_getres()");
        return false;
    }
}

void exec_setostream(std::ostream* stream, Machine* machine) {
    if (machine != nullptr) machine->set_out_stream(stream);
}

std::ostream* exec_getostream(Machine* machine) {
    return machine != nullptr ? machine->out_stream() : nullptr;
}

bool exec_interpret(const char* source, const char* option_text, char** output) {
    if (output == nullptr) return false;
    *output = nullptr;
    try {
        fs::path folder = own_folder();
        Machine machine({folder, folder}, false);
        std::string captured;
        // A failed run hands out its captured text too, so false can come with an output to free.
        bool succeeded = machine.interpret(source, option_text != nullptr ? option_text : "", captured);
        *output = ovr::handed_out_copy(captured);
        return succeeded;
    } catch (...) {
        return false;
    }
}

void exec_remove(void* pointer, int flag) {
    if (pointer == nullptr) return;
    // Only the low byte counts: 1 deletes a Machine, while 0 or 0x100 frees text from malloc.
    if ((flag & 0xFF) != 0)
        delete static_cast<Machine*>(pointer);
    else
        std::free(pointer);
}
