// Where the cursor shows its caret: a window's caret in the control, a recording in tests.
#pragma once

namespace formulapad {

class CaretSink {
public:
    // The caret is always 2 pixels wide.
    static constexpr int kWidth = 2;

    virtual ~CaretSink() = default;
    virtual void Place(int x, int y) = 0;
    virtual void SetHeight(int height) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace formulapad
