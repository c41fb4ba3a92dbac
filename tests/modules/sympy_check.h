// The SymPy checker of the calculator's answers (solver_oracle.py), run as an independent program.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace ovr::testing {

// Checks the answer lines of the file ("mode<TAB>digits<TAB>formula<TAB>answer", the formula in the
// notation the checker reads: SymPy's for solver_oracle.py); the checker's report of disagreements, or why
// it could not run. Empty when every answer agrees.
inline std::string SympyDisagreements(const std::filesystem::path& answers,
                                      const char* checker = SYMPY_CHECK) {
    std::string command = std::string("/usr/bin/python3 -B ") + checker + " < " + answers.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "the checker could not be started";
    std::string report;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) report.append(buffer, n);
    int status = pclose(pipe);
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0) && report.empty()) report = "the checker failed";
    return report;
}

}  // namespace ovr::testing
