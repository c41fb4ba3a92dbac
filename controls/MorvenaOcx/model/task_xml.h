// The matrix task XML that the host gives the workspace: the first `Content` element, whose first child
// holds `count` matrices (each with `dimi` rows and `dimj` columns, rows of cells whose first child is the
// value's text), and the first `Task` element, whose `id` names the task.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "matrix.h"

namespace morvena {

struct TaskDocument {
    // Every matrix the container lists, in order; a container with count 0 gives one 1 by 1 "0/1".
    std::vector<Matrix> matrices;
    int id = -1;
};

// A matrix of a task has at most this many rows and columns.
inline constexpr int kMaxTaskDimension = 50;

// Nothing, with *error saying why, for a text that is not well-formed XML or lacks a part the format
// requires, or holds a number that is not a decimal integer or a size beyond the bound.
std::optional<TaskDocument> read_task_xml(std::string_view xml, std::string* error);

}  // namespace morvena
