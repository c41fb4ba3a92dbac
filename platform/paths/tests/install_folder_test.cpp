// The install folder is found from the program's or the library's own file, so a tree copied elsewhere
// finds itself there.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "paths.h"
#include "temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Copies the probes into a fresh install folder's kernel/bin and kernel/solvekernel.
void lay_out(const fs::path& install) {
    // copy_file makes no folders, so both must exist before the probes are copied into them.
    fs::create_directories(install / "kernel" / "bin");
    fs::create_directories(install / "kernel" / "solvekernel");
    fs::copy_file(INSTALL_FOLDER_PROBE, install / "kernel" / "bin" / "probe");
    fs::copy_file(INSTALL_FOLDER_PROBE_LIBRARY, install / "kernel" / "solvekernel" / "probe.so");
}

// What the program copy reports, or a note when it fails.
std::string program_says(const fs::path& install, const fs::path& answer) {
    // The text is built before the fork, so the child only has to call execl and, if that fails,
    // _exit.
    std::string program = (install / "kernel" / "bin" / "probe").string();
    pid_t child = ::fork();
    if (child == 0) {
        ::execl(program.c_str(), program.c_str(), answer.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A failed exec ends as 127 and an unwritten answer as 1. Both give the note, as does death by
    // a signal, so an answer left in the file by an earlier run is not taken for this one.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "<probe failed>";
    std::ifstream in(answer);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string library_says(const fs::path& install) {
    void* library =
        ::dlopen((install / "kernel" / "solvekernel" / "probe.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return "<not loaded>";
    auto probe = reinterpret_cast<bool (*)(char*, std::size_t)>(::dlsym(library, "probe_install_folder"));
    // This text stays in the buffer and is returned when the symbol is not found.
    char folder[4096] = "<no symbol>";
    if (probe != nullptr && !probe(folder, sizeof(folder))) std::strcpy(folder, "<too long>");
    ::dlclose(library);
    // The folder was copied into the local buffer, so it outlives the library closed just above.
    return folder;
}

TEST(InstallFolder, IsFoundFromTheProgramAndTheLibraryAfterTheTreeIsCopiedElsewhere) {
    testing::TempFolder scratch;
    // Links in the scratch path are resolved first, because the expectations below compare folders
    // as plain text.
    fs::path first = fs::canonical(scratch.path()) / "first";
    fs::path second = fs::canonical(scratch.path()) / "elsewhere" / "second";
    lay_out(first);
    EXPECT_EQ(program_says(first, scratch.path() / "answer"), first.string());
    EXPECT_EQ(library_says(first), first.string());

    fs::create_directories(second);
    fs::copy(first, second, fs::copy_options::recursive);
    // With the first tree gone, the copies have to work without any file from it.
    fs::remove_all(first);
    EXPECT_EQ(program_says(second, scratch.path() / "answer"), second.string());
    EXPECT_EQ(library_says(second), second.string());
}

}  // namespace
}  // namespace platform
