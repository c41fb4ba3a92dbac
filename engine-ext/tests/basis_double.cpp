// A stand-in for the outside library ovrbasis. The first integer picks the answer: a fixed answer text, the
// question as it arrived, an answer too long to read, or none at all.
#include <string>

extern "C" [[gnu::visibility("default")]] const char* ovrbasis(int kind, int, const char* question) {
    static std::string answer;
    switch (kind) {
        case 1:
            return "-3x;";
        case 2:
            return "[a;b];";
        case 3:
            answer = std::string("[") + question + "];";
            return answer.c_str();
        case 4:
            answer.assign(100 * 1024, 'a');
            return answer.c_str();
        default:
            return nullptr;
    }
}
