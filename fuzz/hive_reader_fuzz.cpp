// Feeds arbitrary bytes to the hive reader, as a damaged or hand-edited hive file would hold them. A text it
// accepts must write back to a text that reads as the same hive.
#include <cstddef>
#include <cstdint>
#include <string>

#include "registry.h"

namespace {

void read_and_write_back(std::string_view text) {
    std::string error;
    std::optional<platform::HiveTree> tree = platform::HiveTree::parse(text, &error);
    if (!tree) return;
    std::string written = tree->serialize();
    std::optional<platform::HiveTree> again = platform::HiveTree::parse(written, &error);
    if (!again || again->serialize() != written) __builtin_trap();
    for (const std::string& key : tree->subkeys(""))
        for (const platform::NamedValue& value : tree->values(key))
            if (tree->find(key, value.name) == nullptr) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    read_and_write_back(bytes);
    // Value lines only count below a key line; this spares the fuzzer finding one first.
    read_and_write_back("[Key]\n" + std::string(bytes));
    return 0;
}
