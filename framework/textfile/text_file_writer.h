// Writing UTF-8 texts to a new file in one of four encodings, with the encoding's byte-order mark, through a
// buffer of 1024 bytes. The file is written beside its target under a temporary name and takes the target's
// name only at Close, so a failed or abandoned write never leaves half a file under that name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace framework {

enum TextFileEncoding : int {
    kTextFileBytes = 0,              // the given bytes unchanged, no mark
    kTextFileUtf16BigEndian = 1,     // mark FE FF
    kTextFileUtf16LittleEndian = 2,  // mark FF FE
    kTextFileUtf8 = 3,               // mark EF BB BF
};

// A file that could not be created or written (the system's error code), or a text that is no UTF-8.
class CTextFileException : public std::runtime_error {
  public:
    CTextFileException(int error_code, const std::string& message)
        : std::runtime_error(message), error_code_(error_code) {}
    int ErrorCode() const { return error_code_; }

  private:
    int error_code_;
};

class CTextFileBase {
  public:
    CTextFileBase(const CTextFileBase&) = delete;
    CTextFileBase& operator=(const CTextFileBase&) = delete;
    virtual ~CTextFileBase();

    bool IsOpen() const { return handle_ >= 0; }
    TextFileEncoding Encoding() const { return encoding_; }

  protected:
    explicit CTextFileBase(TextFileEncoding encoding) : encoding_(encoding) {}
    // Closes the handle when open.
    void CloseHandle();

    int handle_ = -1;
    TextFileEncoding encoding_;
};

class CTextFileWriter final : public CTextFileBase {
  public:
    static constexpr std::size_t kBufferSize = 1024;

    // Creates the working file and puts the mark; throws CTextFileException when it cannot be created or
    // the encoding is unknown.
    CTextFileWriter(const std::filesystem::path& file, TextFileEncoding encoding);
    // Closes without reporting: a failure leaves the target as it was.
    ~CTextFileWriter() override;

    // Appends a UTF-8 text in the writer's encoding; characters beyond 16 bits become surrogate pairs in
    // UTF-16 and four-byte sequences in UTF-8. Throws CTextFileException for a text that is no UTF-8 (in
    // the encodings that convert) and for a failed write; either abandons the file, so the writer is closed
    // and the target stays as it was.
    void Write(std::string_view text);
    // Writes out the buffer and gives the file its name; nothing when closed. Throws CTextFileException
    // when that fails, leaving the target as it was.
    void Close();

  private:
    void put(std::string_view bytes);
    void flush();
    // Closes and removes the working file; the target keeps what it held.
    void abandon();
    [[noreturn]] void refuse(const std::string& error);
    [[noreturn]] void fail(int error_code, const std::string& message);

    std::filesystem::path target_;
    std::filesystem::path working_file_;
    char buffer_[kBufferSize];
    // The index of the last filled byte; -1 when the buffer is empty.
    int last_ = -1;
};

}  // namespace framework
