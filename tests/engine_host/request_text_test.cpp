// Request texts the reader refuses end their request in a hosted machine: the answer is false, the log
// says why, nothing reaches the process's standard streams, and the machine answers its next request.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine_library.h"

namespace ovr::testing {
namespace {

std::string repeated(const std::string& piece, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += piece;
    return text;
}

// Whatever the process writes to its standard output and error while one lives.
class StandardStreamsCapture {
  public:
    StandardStreamsCapture() : file_(std::tmpfile()), out_(dup(STDOUT_FILENO)), err_(dup(STDERR_FILENO)) {
        std::fflush(nullptr);
        dup2(fileno(file_), STDOUT_FILENO);
        dup2(fileno(file_), STDERR_FILENO);
    }
    ~StandardStreamsCapture() { std::fclose(file_); }

    std::string stop() {
        std::fflush(nullptr);
        dup2(out_, STDOUT_FILENO);
        dup2(err_, STDERR_FILENO);
        close(out_);
        close(err_);
        std::string written;
        std::rewind(file_);
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) written.append(buffer, n);
        return written;
    }

  private:
    std::FILE* file_;
    int out_, err_;
};

TEST(RequestText, RefusedTextsFailTheirRequestAndTheMachineAnswersTheNext) {
    EngineLibrary engine;
    std::ostringstream log;
    HostedMachine m(engine, "-l fixture.skein", &log);
    ASSERT_TRUE(m.started) << log.str();
    const struct {
        std::string text;
        const char* logged;
    } refused[] = {
        // Small texts: the fixture allows a request one second, even on a loaded machine.
        {repeated("(", 1001) + "1, 2" + repeated(")", 1001), "term nested too deeply"},
        {"1" + repeated("+1", 10000), "term nested too deeply"},
        {repeated(")", 1000), "too many errors, reading stopped"},
    };
    for (const auto& r : refused) {
        log.str("");
        StandardStreamsCapture capture;
        Reply reply = m.ask(1, r.text.c_str());
        Reply next = m.ask(1, "1, 2");
        std::string written = capture.stop();
        EXPECT_FALSE(reply.ok) << r.logged;
        EXPECT_EQ(reply.answer, "(none)") << r.logged;
        EXPECT_NE(log.str().find(r.logged), std::string::npos) << log.str().substr(0, 2000);
        // The log shows the task, and then a few bounded messages.
        EXPECT_LT(log.str().size(), r.text.size() + 8000) << r.logged;
        EXPECT_EQ(written, "") << r.logged;
        EXPECT_EQ(next.answer, "2,1") << "after " << r.logged;
    }
}

}  // namespace
}  // namespace ovr::testing
