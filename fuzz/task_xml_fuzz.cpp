// Feeds arbitrary bytes to the matrix workspace's task XML reader, as a damaged or hostile task would hold
// them, and every value it reads to the request syntax and back, as the calculator would send it. A refusal
// always says why; an accepted task holds at least one matrix within the size bound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "task_xml.h"
#include "text_functions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<morvena::TaskDocument> task =
        morvena::read_task_xml(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!task) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (task->matrices.empty()) __builtin_trap();
    for (const morvena::Matrix& m : task->matrices) {
        if (m.rows() > morvena::kMaxTaskDimension || m.columns() > morvena::kMaxTaskDimension) __builtin_trap();
        for (int i = 1; i <= m.rows(); ++i)
            for (int j = 1; j <= m.columns(); ++j) (void)morvena::clean_result(morvena::normalize(m.value(i, j)));
    }
    return 0;
}
