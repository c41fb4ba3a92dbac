// Completing what is typed into an editable combo box from its list: typing "ab" over a list with "Abc"
// shows "Abc" with "c" selected, so that typing on replaces the completed part. Delete and Backspace switch
// completion off until the next other key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace framework {

// The edit's text and selection after a change; positions count characters.
struct ComboEdit {
    std::string text;
    long selection_start = 0;
    long selection_end = 0;
    int selected_item = -1;  // the list item shown, -1 for none

    bool operator==(const ComboEdit&) const = default;
};

class AutoCompletion {
  public:
    // Every key that goes down: Delete and Backspace switch completion off, any other key on.
    void KeyDown(bool delete_or_backspace) { completing_ = !delete_or_backspace; }
    bool Completing() const { return completing_; }

    // The edit after its text changed to `typed` with the selection start..end; unchanged while completion
    // is off.
    ComboEdit EditChanged(const std::vector<std::string>& items, std::string_view typed, long start,
                          long end) const;

  private:
    bool completing_ = true;
};

}  // namespace framework
