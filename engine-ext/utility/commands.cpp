// Programs that a rule module starts, and the end of a request at the module's wish. Programs run only
// when the engine folder's allow-list names them, with an argument vector and never through a shell.
#include "ovrext.h"
#include "program_runner.h"
#include "task_folder.h"

namespace ovr {
namespace {

// Starts the listed program named by argv[0] and hands its exit status over; 0 after a report when the
// program is not listed or does not start.
int run_listed(Interpreter& in, const char* who, std::vector<std::string> argv,
               const std::filesystem::path& folder) {
    std::filesystem::path program = allowed_program(in.extensions.library_folder, argv[0]);
    if (program.empty()) {
        report(in, kError, "%s:: %s is not a program that this engine may run", who, argv[0].c_str());
        return 0;
    }
    ProgramRun run = run_program(in, program, argv, folder);
    if (!run.started) {
        report(in, kError, "%s:: execution of command %s failed. errno is %d", who, argv[0].c_str(),
               run.error);
        return 0;
    }
    in.set_out(in.make_int(run.status));
    return 1;
}

}  // namespace

extern "C" int ov_system(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (count < 1) {
        report(in, kError, "ov_system::insufficient arguments");
        return 0;
    }
    if (!in.is_string(args[0])) {
        report(in, kError, "ov_system:: argument must be string");
        return 0;
    }
    std::vector<std::string> argv = command_words(in.string_of(args[0])->c_str());
    if (argv.empty()) return 0;
    std::optional<std::filesystem::path> folder = task_folder(in, kError, "ov_system");
    return folder ? run_listed(in, "ov_system", std::move(argv), *folder) : 0;
}

extern "C" int ov_spawn(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (count < 2) {
        report(in, kError, "ov_spawn::insufficient arguments");
        return 0;
    }
    if (!in.is_string(args[0]) || !in.is_string(args[1])) {
        report(in, kError, "ov_spawn:: arguments must be strings");
        return 0;
    }
    std::string program = in.string_of(args[0])->c_str();
    if (program.empty()) return 0;
    return run_listed(in, "ov_spawn", {program, in.string_of(args[1])->c_str()}, {});
}

extern "C" int ov_exit(Handle<Interpreter>*, Handle<node>*, int) {
    // The engine lives in its host: the module's wish to stop ends the request, not the process.
    throw request_error("ov_exit:: the rule module ended the request");
}

}  // namespace ovr
