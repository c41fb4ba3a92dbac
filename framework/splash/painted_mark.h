// The X property that a program's shown main window carries once it has painted for the first time: the
// end of the program's start as a launcher, a recorder or a benchmark sees it. No window here.
#pragma once

namespace framework {

inline constexpr const char* kPaintedProperty = "_TARVELON_PAINTED";

}  // namespace framework
