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

    // The next byte (0 to 255), or -1 when the source is exhausted.
    virtual int get() = 0;
    // The absolute folder that relative INCLUDE names are taken from; asked for only when one is met.
    virtual std::filesystem::path folder() const = 0;

    const std::string name;  // "con", "string" or the file's path, as messages show it
    const bool file_style;   // messages name the path instead of pointing at the column
    int line = 1;
    int column = 1;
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
