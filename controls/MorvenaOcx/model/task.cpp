/*
 * Gives tasks their shared plumbing: filling language texts, copying matrices in and out, and
 * passing explanations to the output handler.
 */
#include "task.h"

#include "text_format.h"

namespace morvena {

std::string Workspace::format(std::string_view key, const std::vector<std::string>& arguments) const {
    std::string pattern = text(key);
    if (std::optional<std::string> filled = format_text(pattern, arguments)) return *filled;
    log("the language text of " + std::string(key) + " does not fit its " + std::to_string(arguments.size()) +
        " arguments");
    for (const std::string& argument : arguments) pattern += " " + argument;
    return pattern;
}

void Workspace::log(const std::string& line) const {
    if (log_) log_(line);
}

void Task::set_source(const Matrix& m) {
    // Two separate copies, so work on current_ leaves source_ intact.
    source_ = m;
    current_ = m;
}

Matrix Task::get_result() {
    // The base execute() does nothing, so a task that does not override it returns the default
    // matrix.
    execute();
    return result_;
}

void Task::output(const ViewObject& view) const {
    // Without a handler the view is dropped.
    if (output_) output_(view);
}

void Task::explain(const std::string& text, Rgb colour) const { output(Explanation{text, colour}); }

void Task::explain_failure(const std::string& error) const {
    explain(workspace_.format("engine_error", {error}), kRefusalRed);
}

}  // namespace morvena
