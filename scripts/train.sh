#!/usr/bin/env bash
# Counts what the engine runs on typical work, for the profile-guided optimisation of the release build:
# builds an engine that counts into <build-dir>, runs it on the training work of content/tools/training
# (calculator and matrix requests, rule systems bound as canonical forms) and leaves the counts in
# <build-dir>/profile. Usage: scripts/train.sh <build-dir>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(mkdir -p "$1" && cd "$1" && pwd)
profile=$build_dir/profile

# The counts fit only the code they were counted on. What they depend on, as one hash: the folders whose
# files the counting build compiles or runs (the engine, the platform layers, the modules, the tables
# and the training work), the build's settings, this script and the compiler. While it is unchanged the
# counts are kept as they are, so the optimised build finds the same files; any change counts afresh.
counted_inputs=$build_dir/profile-inputs.txt
inputs=$(cd "$root" && {
  find CMakeLists.txt cmake engine engine-algebra engine-ext platform content/CMakeLists.txt content/modules \
    content/solvekernel content/tools scripts/train.sh -name tests -prune -o -type f -print0 |
    LC_ALL=C sort -z | xargs -0 sha256sum
  "${CXX:-c++}" --version 2>/dev/null || true
} | sha256sum)
if [ -d "$profile" ] && [ "$(cat "$counted_inputs" 2>/dev/null)" = "$inputs" ]; then
  exit 0
fi
rm -f "$counted_inputs"

"$root/scripts/setup.sh" "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTARVELON_TESTS=OFF \
  -DTARVELON_PROFILE=generate -DTARVELON_PROFILE_DIR="$profile" -- ovr ovrm ovralg ovrext ovrrep rule_modules
# Only this run's counts: counts of code since changed would not fit it, and the build itself ran the counting
# console to compile the modules.
rm -rf "$profile"
training=$root/content/tools/training
ovr=$build_dir/kernel/bin/ovr
engine=$build_dir/kernel/solvekernel
"$ovr" -l "$engine/modules/kiv.class.9/solver.skein" <"$training/calculator.txt" >/dev/null
"$ovr" -l "$engine/matrix.skein" <"$training/matrix.txt" >/dev/null
"$ovr" -s "$training/rewriting.ovr" <"$training/rewriting.txt" >/dev/null
echo "$inputs" >"$counted_inputs"
