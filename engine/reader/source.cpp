#include "source.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <istream>
#include <ostream>
#include <system_error>

#include "codepage.h"

namespace ovr::reader {
namespace {

std::filesystem::path current_folder() {
    std::error_code ec;
    return std::filesystem::current_path(ec);
}

std::filesystem::path absolute_folder_of(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    return (ec ? file : absolute).parent_path();
}

class FileSource : public InputSource {
  public:
    // The folder is made absolute at once: a source named by a bare relative name still finds what it
    // includes beside itself.
    FileSource(const std::filesystem::path& path, std::FILE* file)
        : InputSource(path.string(), true), folder_(absolute_folder_of(path)), file_(file) {}

    int refill() override {
        int c = std::getc(file_.get());
        return c == EOF ? -1 : c;
    }
    std::filesystem::path folder() const override { return folder_; }

  private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::filesystem::path folder_;
    std::unique_ptr<std::FILE, Closer> file_;
};

// Owns the text it reads; the window is the whole text.
class TextSource : public InputSource {
  public:
    TextSource(std::string text, std::string name) : InputSource(std::move(name), false), text_(std::move(text)) {
        set_whole_text(text_);
    }

    int refill() override { return -1; }
    std::filesystem::path folder() const override { return current_folder(); }

  private:
    std::string text_;
};

// One line at a time, so that reading a term never waits for more than the line that ends it.
class ConsoleSource : public InputSource {
  public:
    explicit ConsoleSource(std::istream& in) : InputSource("con", false), in_(in) {}

    int refill() override {
        do {
            std::string typed;
            if (!std::getline(in_, typed)) return -1;
            line_ = utf8_to_cp1251(typed);
            if (!in_.eof()) line_ += '\n';
        } while (line_.empty());
        set_window(std::string_view(line_).substr(1));
        return static_cast<unsigned char>(line_[0]);
    }
    std::filesystem::path folder() const override { return current_folder(); }

  private:
    std::istream& in_;
    std::string line_;
};

}  // namespace

std::filesystem::path TextViewSource::folder() const { return current_folder(); }

std::unique_ptr<InputSource> open_file_source(const std::filesystem::path& path, std::ostream& messages) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    // A folder opens, and then reads as an empty file.
    struct stat status;
    if (file != nullptr && fstat(fileno(file), &status) == 0 && S_ISDIR(status.st_mode)) {
        std::fclose(file);
        file = nullptr;
        errno = EISDIR;
    }
    if (file == nullptr) {
        int reason = errno;
        messages << cp1251_to_utf8("Error - can't open file '" + path.string() + "'\n")
                 << std::strerror(reason) << '\n'
                 << std::flush;
        return nullptr;
    }
    return std::make_unique<FileSource>(path, file);
}

std::unique_ptr<InputSource> make_text_source(std::string text, std::string name) {
    return std::make_unique<TextSource>(std::move(text), std::move(name));
}

std::unique_ptr<InputSource> make_text_view_source(std::string_view text, std::string name) {
    return std::make_unique<TextViewSource>(text, std::move(name));
}

std::unique_ptr<InputSource> make_console_source(std::istream& in) {
    return std::make_unique<ConsoleSource>(in);
}

}  // namespace ovr::reader
