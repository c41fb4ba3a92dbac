// The character sources the rule-text lexer reads: a file, a text held in memory, or the console.
#pragma once

#include <cstdio>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace ovr::reader {

class InputSource {
  public:
    InputSource(std::string name, bool file_style) : name(std::move(name)), file_style(file_style) {}
    virtual ~InputSource() = default;

    // The next byte (0 to 255), or -1 when the source is exhausted. Bytes come from the window of text
    // the source holds in memory; only past its end is the source asked for more.
    int get() { return next_ != end_ ? *next_++ : refill(); }
    // The bytes of the window not read yet; skip(n) takes the first n of them as read, lines and
    // columns left to the caller.
    std::string_view window() const {
        return {reinterpret_cast<const char*>(next_), static_cast<std::size_t>(end_ - next_)};
    }
    void skip(std::size_t n) { next_ += n; }
    // The window holds all the source has left: nothing follows its end.
    bool window_is_rest() const { return window_is_rest_; }
    // The absolute folder that relative INCLUDE names are taken from; asked for only when one is met.
    virtual std::filesystem::path folder() const = 0;

    const std::string name;  // "con", "string" or the file's path, as messages show it
    const bool file_style;   // messages name the path instead of pointing at the column
    int line = 1;
    int column = 1;

  protected:
    // Reads on past the window: the next byte, after setting a new window for the bytes after it, or -1.
    virtual int refill() = 0;
    void set_window(std::string_view text) {
        next_ = reinterpret_cast<const unsigned char*>(text.data());
        end_ = next_ + text.size();
    }
    // For a text held whole in memory.
    void set_whole_text(std::string_view text) {
        set_window(text);
        window_is_rest_ = true;
    }

  private:
    bool window_is_rest_ = false;
    const unsigned char* next_ = nullptr;
    const unsigned char* end_ = nullptr;
};

// Reads a text held elsewhere, which must outlive the source, unchanged; relative INCLUDE names are taken
// from the current folder.
class TextViewSource final : public InputSource {
  public:
    TextViewSource(std::string_view text, std::string name) : InputSource(std::move(name), false) {
        set_whole_text(text);
    }
    std::filesystem::path folder() const override;

  private:
    int refill() override { return -1; }
};

// Opens the file for reading; null after writing "can't open file" and the system's reason to `messages`.
// A folder is refused as well.
std::unique_ptr<InputSource> open_file_source(const std::filesystem::path& path, std::ostream& messages);
// Reads a text held in memory, unchanged; relative INCLUDE names are taken from the current folder.
std::unique_ptr<InputSource> make_text_source(std::string text, std::string name);
// The same without a copy of the text, which must outlive the source.
std::unique_ptr<InputSource> make_text_view_source(std::string_view text, std::string name);
// Reads the console line by line, as typed (UTF-8), turned into the engine's code page 1251.
std::unique_ptr<InputSource> make_console_source(std::istream& in);

}  // namespace ovr::reader
