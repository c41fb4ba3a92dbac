/*
 * Starts the engine, sends it requests and converts text between UTF-8 and code page 1251 on the
 * way. initSkein has to succeed before getRes is useful, as it sets the instance handle that each
 * request passes along. The engine writes its messages into this object's stream, which collects
 * them in log_; both calls commit that log to the file before they return from the engine's work.
 */
#include "kernel_func_mgr.h"

#include <optional>

#include "text_encoding.h"

namespace {

// The engine's texts end at the first zero byte, so a text holding one would reach it cut short.
std::optional<std::string> engine_text(std::string_view utf8, std::string* error) {
    if (utf8.find('\0') != std::string_view::npos) {
        *error = "a zero byte";
        return std::nullopt;
    }
    return platform::utf8_to_cp1251(utf8, error);
}

}  // namespace

std::string SkeinOption(std::string_view module, std::string_view skein) {
    std::string option = "-l modules\\";
    option.append(module).append("\\").append(skein);
    return option;
}

CKernelFuncMgr::CKernelFuncMgr(const std::filesystem::path& install_folder)
    : CKernelFuncMgr(install_folder / "kernel" / "solvekernel" / "ovrm.so",
                     install_folder / "kernel" / "bin" / "solution.txt") {}

CKernelFuncMgr::CKernelFuncMgr(const std::filesystem::path& library_path,
                               const std::filesystem::path& log_path)
    : std::ostream(nullptr), engine_(library_path), log_(log_path) {
    // The base class is built before log_ exists and so starts with no buffer, in a failed state;
    // attaching the buffer here also clears that state.
    rdbuf(&log_);
}

CKernelFuncMgr::~CKernelFuncMgr() {
    // Done in the body because log_ is destroyed before engine_, and the instance may still write
    // to the stream while it is removed.
    if (handle_ != nullptr) engine_.remove(handle_, 1);
    log_.commit();
}

bool CKernelFuncMgr::initSkein(std::string_view option_text) {
    start_error_.clear();
    if (!engine_.loaded()) {
        start_error_ = engine_.error();
        return false;
    }
    std::string error;
    std::optional<std::string> option = engine_text(option_text, &error);
    if (!option) {
        start_error_ = "CKernelFuncMgr::initSkein() The option text holds " + error;
        return false;
    }
    // A start after a failed or finished one must not leave the old instance behind.
    if (handle_ != nullptr) {
        engine_.remove(handle_, 1);
        handle_ = nullptr;
    }
    // Empties the pending log, so that what is pending after a failed start is the engine's reason
    // for this start alone.
    log_.commit();
    bool started = engine_.init(engine_.path().c_str(), option->c_str(), &handle_, this);
    if (!started) {
        // The engine wrote its reason into the log, in its code page.
        std::string_view written = log_.pending();
        std::size_t first = written.find_first_not_of(" \r\n");
        std::size_t last = written.find_last_not_of(" \r\n");
        std::string reason = first == std::string_view::npos
                                 ? std::string()
                                 : platform::cp1251_to_utf8(written.substr(first, last - first + 1))
                                       .value_or("the engine's reason is no code page 1251 text");
        start_error_ = reason.empty() ? "CKernelFuncMgr::initSkein() The engine did not start" : reason;
    }
    // Not earlier: the view of the pending text used for the reason ends with this commit.
    log_.commit();
    return started;
}

bool CKernelFuncMgr::getRes(std::string_view request, int solve_type, std::string& answer) {
    answer.clear();
    if (!engine_.loaded()) return false;
    std::string error;
    std::optional<std::string> task = engine_text(request, &error);
    if (!task) {
        *this << "\nCKernelFuncMgr::getRes() Request refused: it holds " << error << "\n";
        log_.commit();
        return false;
    }
    char* handed_out = nullptr;
    bool ok = engine_.getres(task->c_str(), solve_type, &handed_out, handle_);
    if (handed_out != nullptr) {
        std::optional<std::string> text = platform::cp1251_to_utf8(handed_out, &error);
        // The answer has been copied by the conversion, so the engine's copy is released here
        // whether or not that succeeded.
        engine_.remove(handed_out, 0);
        if (text) {
            answer = std::move(*text);
        } else {
            *this << "\nCKernelFuncMgr::getRes() Answer dropped: " << error << "\n";
            // An answer that cannot be converted turns even a successful request into a failure,
            // with the answer left empty.
            ok = false;
        }
    }
    log_.commit();
    return ok;
}
