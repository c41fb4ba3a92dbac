// The tables that the loader's fuzz target installs in its engine folder, in their text form: the
// records its seeds bring are among them. The loader's tests install them to load the same seeds.
#pragma once

namespace ovr::fuzzing {

inline constexpr const char* kSeedProcedureTable = "2 applr 0VV applr_fun ovrm\nanswer 0V answer ovrm\n";
inline constexpr const char* kSeedCanonicalTable = "1 plus add add_can ovralg\n";

}  // namespace ovr::fuzzing
