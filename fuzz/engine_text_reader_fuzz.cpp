// Feeds arbitrary bytes to the formula editor's engine-text reader, as a module's printed answer would bring
// them: the reader and the lexeme-text reader after it either build a formula or refuse the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine_text_reader.h"
#include "fp_exception.h"
#include "templates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        formulapad::EngineTextReader::ReadFormula(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const formulapad::CFPException&) {
    }
    return 0;
}
