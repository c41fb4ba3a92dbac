// Converts a rule-module source from UTF-8, as the repository keeps it, to code page 1251, which the
// engine reads: to_cp1251 <source> <converted source>.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "codepage.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: to_cp1251 <UTF-8 source> <code page 1251 output>\n";
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "to_cp1251: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A character the code page lacks would silently become '?': refuse the source instead.
    std::string converted = ovr::utf8_to_cp1251(text);
    if (ovr::cp1251_to_utf8(converted) != text) {
        std::cerr << "to_cp1251: " << argv[1] << " holds text that code page 1251 cannot write\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << converted;
    if (!out.flush()) {
        std::cerr << "to_cp1251: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
