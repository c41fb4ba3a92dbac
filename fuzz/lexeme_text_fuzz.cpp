// Feeds arbitrary bytes to the formula editor's lexeme-text reader, as a clipboard or a stored formula
// would bring them, and checks that what it accepts writes a text that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "lex_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    for (auto pass : {std::optional<formulapad::EditorMode>(), std::optional(formulapad::EditorMode::viewer)}) {
        std::string fault = formulapad::RoundTripFault(text, pass);
        if (!fault.empty()) {
            std::fprintf(stderr, "%s\n", fault.c_str());
            std::abort();
        }
    }
    return 0;
}
