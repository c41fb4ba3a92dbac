// Feeds arbitrary bytes to the condition editor as a task's condition text: what it gives back is read
// back into a fresh editor to the same text, and holds no markup outside its MathML islands.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "condition_editor.h"
#include "silent_formula.h"

namespace {

std::string round_trip(const std::string& text) {
    FixedMetrics metrics;
    SilentFormulaFactory factory;
    ConditionEditor editor(factory, metrics, 0xFFFFFF);
    editor.SetClientSize(300, 200);
    editor.SetConditionText(text);
    return editor.GetConditionText();
}

// The text outside "<math " ... "</math>" islands.
std::string outside_islands(const std::string& text) {
    std::string outside;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t start = text.find("<math ", at);
        outside += text.substr(at, start - at);
        if (start == std::string::npos) break;
        std::size_t end = text.find("</math>", start);
        if (end == std::string::npos) std::abort();
        at = end + 7;
    }
    return outside;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string once = round_trip(std::string(reinterpret_cast<const char*>(data), size));
    if (round_trip(once) != once) std::abort();
    if (outside_islands(once).find_first_of("<>&") != std::string::npos) std::abort();
    return 0;
}
