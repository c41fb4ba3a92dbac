// An editor core with recording message and caret sinks, laid out with fixed metrics (every character 10
// wide and 20 high), English messages and grade 9 unless a test says otherwise.
#pragma once

#include <string>
#include <vector>

#include "editing_fixture.h"
#include "editor_core.h"
#include "messages.h"

namespace formulapad {

struct RecordingMessages : MessageSink {
    std::vector<std::string> shown;
    void Show(const std::string& text) override { shown.push_back(text); }
};

struct EditedCore {
    RecordingMessages messages;
    RecordingCaret caret;
    CFormulaEditorCore core{&messages, &caret};
    FixedMetricSurface dc;

    explicit EditedCore(const std::string& text = "") {
        SetMessageLanguage(Language::english);
        SetSchoolGrade(9);
        core.UseEditor();
        if (!text.empty()) core.SetLexemText(text);
        core.Layout(dc);
    }
    std::string Text() const { return core.GetLexemText(); }
    void Keys(int key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            core.HandleKey(key);
            core.Layout(dc);
        }
    }
    bool Type(const std::string& text) {
        bool changed = false;
        for (char c : text) changed = core.InsertChar(c) || changed;
        core.Layout(dc);
        return changed;
    }
};

}  // namespace formulapad
