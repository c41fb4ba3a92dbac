// Feeds arbitrary bytes to the readers of the engine's answers: a value found for a key never holds the
// "}" that ends an entry, and a number read from a value reads the same with blanks around it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine_answers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string answer(reinterpret_cast<const char*>(data), size);
    for (const char* key : {"name", "x1", "count", "cnf_ker", ""}) {
        std::string value = GetAnswerValue(answer, key);
        if (value.find('}') != std::string::npos) std::abort();
        std::optional<mpq_class> number = ReadEngineNumber(value);
        if (number && ReadEngineNumber(" " + value + " ") != number) std::abort();
    }
    ReadEngineNumber(answer);
    GetAnswerInt(answer, "count");
    return 0;
}
