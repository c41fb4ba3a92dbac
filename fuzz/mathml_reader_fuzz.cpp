// Feeds arbitrary bytes to the formula editor's MathML reader, as a stored task document would bring them,
// and checks that a formula it reads writes MathML that reads back into a formula writing the same MathML.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fp_exception.h"
#include "mathml_reader.h"
#include "mathml_writer.h"
#include "templates.h"

namespace {

std::string ReadAndWrite(const std::string& text) {
    return formulapad::MathMLWriter::WriteDocument(*formulapad::MathMLReader::ReadFormula(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string first;
    try {
        first = ReadAndWrite(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const formulapad::CFPException&) {
        return 0;
    }
    try {
        std::string again = ReadAndWrite(first);
        if (again == first) return 0;
        std::fprintf(stderr, "%s\nreads back as\n%s\n", first.c_str(), again.c_str());
    } catch (const formulapad::CFPException& e) {
        std::fprintf(stderr, "%s\nis refused: %s\n", first.c_str(), e.Text().c_str());
    }
    std::abort();
}
