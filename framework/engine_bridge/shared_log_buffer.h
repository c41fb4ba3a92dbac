// The engine's log file as every program of one install folder shares it. It is opened for appending, and
// what is written reaches the file only in whole blocks, each appended under an exclusive lock: a second
// program neither empties the first one's log nor cuts into one of its requests.
#pragma once

#include <cstddef>
#include <filesystem>
#include <streambuf>
#include <string>
#include <string_view>

namespace bridge {

class SharedLogBuffer : public std::streambuf {
  public:
    // Opens (or creates) the file; when it cannot, what is written is dropped and error() says why.
    explicit SharedLogBuffer(const std::filesystem::path& file);
    SharedLogBuffer(const SharedLogBuffer&) = delete;
    SharedLogBuffer& operator=(const SharedLogBuffer&) = delete;
    // Appends what is still pending.
    ~SharedLogBuffer() override;

    bool is_open() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }

    // What was written since the last commit.
    std::string_view pending();
    // Appends the pending text to the file as one block and empties it.
    void commit();

  protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    // The engine flushes in the middle of a request; the block stays pending so that the request's lines
    // reach the file together, unless it grows past the limit.
    int sync() override;

  private:
    static constexpr std::size_t kEarlyCommit = std::size_t{1} << 20;

    // Moves what the put area holds to the pending text.
    void drain();

    // Characters written one by one go into this area first, not through a call each.
    char area_[1024];
    int fd_ = -1;
    std::string pending_;
    std::string error_;
};

}  // namespace bridge
