// The program modules' one road to the symbolic engine: loads ovrm.so, starts one engine instance on a
// compiled rule module, runs requests by solve type and hands the answers back. The object itself is the
// engine's log stream, on "solution.txt" in the install folder's kernel/bin.
//
// One program object owns the bridge (held in a std::unique_ptr by the application or main frame); the
// windows and builders that send requests are handed a reference and never free it.
//
// Requests and answers cross the engine boundary in code page 1251; on this side they are UTF-8.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "loaded_engine.h"
#include "shared_log_buffer.h"

// The option text that starts a grade's rule module of the engine folder: "-l modules\<module>\<skein>".
// The engine resolves the relative path against its own folder and keeps it inside that folder.
std::string SkeinOption(std::string_view module, std::string_view skein);

class CKernelFuncMgr : public std::ostream {
  public:
    // The engine of an install folder: kernel/solvekernel/ovrm.so, logging to kernel/bin/solution.txt.
    explicit CKernelFuncMgr(const std::filesystem::path& install_folder);
    // An engine library and a log file given one by one. Neither a missing library nor a log that cannot
    // be opened is reported here: initSkein reports the first, and the second only loses the log.
    CKernelFuncMgr(const std::filesystem::path& library_path, const std::filesystem::path& log_path);
    CKernelFuncMgr(const CKernelFuncMgr&) = delete;
    CKernelFuncMgr& operator=(const CKernelFuncMgr&) = delete;
    // Removes the engine instance, unloads the library and appends what is left of the log.
    ~CKernelFuncMgr() override;

    // Starts the engine with an option text ("-l " and a compiled module's path). False when the library
    // or one of its entry points is missing, when the text holds a character code page 1251 lacks, or when
    // the engine does not start; StartError() then says why. A second call replaces the instance.
    bool initSkein(std::string_view option_text);
    // Why the last initSkein failed; empty after a start that succeeded.
    const std::string& StartError() const { return start_error_; }

    // Runs one request. The answer is the engine's printed result, or after a false result the answer word
    // the engine handed out ("DIVISION_BY_ZERRO", "TIME_OUT", "INTERVAL_ERROR", "NORES"), or empty when it
    // handed out none. The engine's own copy is released before this returns. A request holding a
    // character that code page 1251 lacks, or a zero byte, is refused before it reaches the engine.
    bool getRes(std::string_view request, int solve_type, std::string& answer);

  private:
    bridge::LoadedEngine engine_;
    bridge::SharedLogBuffer log_;
    ovr::Machine* handle_ = nullptr;
    std::string start_error_;
};
