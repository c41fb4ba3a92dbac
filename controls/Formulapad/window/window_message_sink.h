// The editor's messages in a wx application: a message box with the information icon; in a process without
// a running wx application they go to the log, so a headless host is never blocked.
#pragma once

#include "message_sink.h"

namespace formulapad {

class WindowMessageSink final : public MessageSink {
  public:
    void Show(const std::string& text) override;
};

}  // namespace formulapad
