#include "message_sink.h"

#include <cstdio>

namespace framework {

void LogMessageSink::ShowMessage(std::string_view text, std::string_view caption) {
    // One write per message keeps lines from several threads whole.
    std::string line;
    if (!caption.empty()) line.append(caption).append(": ");
    line.append(text).push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

MessageSink& DefaultMessageSink() {
    static LogMessageSink sink;
    return sink;
}

}  // namespace framework
