// A workspace on the built engine and matrix.skein with the English texts of Langs.xml, and a recorder of
// everything a task shows and reports.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calculator.h"
#include "complex_operation.h"
#include "lang_table.h"
#include "task.h"

namespace morvena::testing {

// Position of English among the languages of Langs.xml, counted from 0.
inline constexpr int kEnglish = 2;

// Both handlers store a pointer to the recorder, so it must not move and must outlive every task
// connected to it.
struct Recorder {
    std::vector<ViewObject> shown;
    std::vector<std::pair<int, CheckPointState>> states;

    OutputHandler output() {
        return [this](const ViewObject& view) { shown.push_back(view); };
    }
    ComplexOperation::CheckPointReported reporter() {
        return [this](int index, CheckPointState state) { states.emplace_back(index, state); };
    }
    // Picks the explanations out of the mixed list and keeps their order; matrices() does the same
    // for the matrices.
    std::vector<std::string> texts() const {
        std::vector<std::string> found;
        for (const ViewObject& view : shown)
            if (auto* e = std::get_if<Explanation>(&view)) found.push_back(e->text);
        return found;
    }
    std::vector<Matrix> matrices() const {
        std::vector<Matrix> found;
        for (const ViewObject& view : shown)
            if (auto* m = std::get_if<Matrix>(&view)) found.push_back(*m);
        return found;
    }
    // Refusals are recognised by their colour alone, whatever their text or language.
    bool shows_red() const {
        for (const ViewObject& view : shown)
            if (auto* e = std::get_if<Explanation>(&view); e && e->colour == kRefusalRed) return true;
        return false;
    }
    void clear() {
        shown.clear();
        states.clear();
    }
};

// Builds the language table, then the calculator, then the workspace that refers to both. A test
// gets its tasks from make() and reads the outcome from the recorder.
class WorkspaceTest : public ::testing::Test {
  protected:
    WorkspaceTest() {
        std::string error;
        // ADD_FAILURE is used because the ASSERT macros return from the function, which a
        // constructor does not allow. Construction goes on after the failure is noted.
        if (!langs.load(LANGS_XML, &error)) ADD_FAILURE() << error;
        calculator =
            std::make_unique<Calculator>(ENGINE_FOLDER, [this](const std::string& l) { log.push_back(l); });
        workspace = std::make_unique<Workspace>(*calculator, langs, kEnglish,
                                                [this](const std::string& l) { log.push_back(l); });
    }

    std::string text(const char* key) const { return langs.utf8(kEnglish, key); }
    std::string format(const char* key, const std::vector<std::string>& arguments) const {
        return workspace->format(key, arguments);
    }

    // The task on the matrix with its check points, showing and reporting to the recorder.
    template <class T, class... Args>
    std::unique_ptr<T> make(const Matrix& m, Args&&... args) {
        // The source is set before the check points are created. Output is connected only
        // afterwards, so the recorder holds nothing that was shown during the set-up.
        auto task = std::make_unique<T>(*workspace, std::forward<Args>(args)...);
        task->set_source(m);
        task->create_check_points();
        task->set_output(recorder.output());
        task->on_check_point_state(recorder.reporter());
        return task;
    }

    // Members are destroyed in reverse order: the workspace goes before the calculator and the
    // texts it refers to, and the log that both sinks write to goes last.
    std::vector<std::string> log;
    LangTable langs;
    std::unique_ptr<Calculator> calculator;
    std::unique_ptr<Workspace> workspace;
    Recorder recorder;
};

// Lets tests write a matrix as nested braces of literals, turning each row into strings for
// Matrix::from_rows.
inline Matrix rows(std::initializer_list<std::initializer_list<const char*>> values) {
    std::vector<std::vector<std::string>> r;
    for (auto row : values) r.emplace_back(row.begin(), row.end());
    return Matrix::from_rows(r);
}

}  // namespace morvena::testing
