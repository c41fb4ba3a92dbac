// Tasks of the workspace: every piece of work on matrices is a task that holds its own copies of the
// matrices it works on, borrows the calculator for every number and shows what it produces (matrices and
// explanations) through one output handler, which a pad or a parent task supplies.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "calculator.h"
#include "lang_table.h"
#include "matrix.h"

namespace morvena {

struct Rgb {
    int red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline constexpr Rgb kExplanationBlue{0, 0, 255};
inline constexpr Rgb kRefusalRed{255, 0, 0};

struct Explanation {
    std::string text;
    Rgb colour = kExplanationBlue;
};

// What a task shows: a matrix or an explanation. The receiver keeps its own copy.
using ViewObject = std::variant<Matrix, Explanation>;
using OutputHandler = std::function<void(const ViewObject&)>;

// What every task borrows: the calculator and the language texts in the workspace's language.
class Workspace {
  public:
    Workspace(Calculator& calculator, const LangTable& langs, int language, LogSink log = {})
        : calculator_(calculator), langs_(langs), language_(language), log_(std::move(log)) {}

    Calculator& calculator() const { return calculator_; }
    std::string text(std::string_view key) const { return langs_.utf8(language_, key); }
    // The language text of the key filled with the arguments; a text whose placeholders do not fit them is
    // logged and shown as it stands, followed by the arguments.
    std::string format(std::string_view key, const std::vector<std::string>& arguments) const;
    void log(const std::string& line) const;

  private:
    Calculator& calculator_;
    const LangTable& langs_;
    int language_;
    LogSink log_;
};

class Task {
  public:
    explicit Task(const Workspace& workspace) : workspace_(workspace) {}
    virtual ~Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // The source takes a copy of the matrix, and the current matrix a copy of the source.
    void set_source(const Matrix& m);
    void set_output(OutputHandler handler) { output_ = std::move(handler); }

    virtual void execute() {}
    // Runs the task and returns a copy of its result.
    Matrix get_result();

    const Matrix& source() const { return source_; }
    const Matrix& current() const { return current_; }
    const Matrix& result() const { return result_; }

  protected:
    void output(const ViewObject& view) const;
    void explain(const std::string& text, Rgb colour = kExplanationBlue) const;
    // A red explanation of an engine failure.
    void explain_failure(const std::string& error) const;
    Calculator& calculator() const { return workspace_.calculator(); }

    const Workspace& workspace_;
    Matrix source_, current_, result_;
    OutputHandler output_;
};

}  // namespace morvena
