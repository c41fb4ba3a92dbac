// Where the editor core's user messages go: a message box in the control, a recording in tests. The core
// never blocks its host itself.
#pragma once

#include <string>

namespace formulapad {

class MessageSink {
  public:
    virtual ~MessageSink() = default;
    virtual void Show(const std::string& text) = 0;
};

}  // namespace formulapad
