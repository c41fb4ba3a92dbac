#!/usr/bin/env bash
# Counts what the engine runs on typical work, for the profile-guided optimisation of the release build:
# builds an engine that counts into <build-dir>, runs it on the training work of content/tools/training
# (calculator and matrix requests, rule systems bound as canonical forms) and leaves the counts in
# <build-dir>/profile. Usage: scripts/train.sh <build-dir>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(mkdir -p "$1" && cd "$1" && pwd)
profile=$build_dir/profile
"$root/scripts/setup.sh" "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTARVELON_PROFILE=generate \
  -DTARVELON_PROFILE_DIR="$profile" -- ovr ovrm ovralg ovrext ovrrep rule_modules
# Only this run's counts: counts of code since changed would not fit it.
rm -rf "$profile"
training=$root/content/tools/training
ovr=$build_dir/kernel/bin/ovr
engine=$build_dir/kernel/solvekernel
"$ovr" -l "$engine/modules/kiv.class.9/solver.skein" <"$training/calculator.txt" >/dev/null
"$ovr" -l "$engine/matrix.skein" <"$training/matrix.txt" >/dev/null
"$ovr" -s "$training/rewriting.ovr" <"$training/rewriting.txt" >/dev/null
