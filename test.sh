#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh build/asan -DCMAKE_BUILD_TYPE=Debug -DTARVELON_SANITIZE=ON
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir build/asan --output-on-failure -j "$(nproc)"

# A short run of each fuzz target on an empty corpus, when clang (and so libFuzzer) is present.
if command -v clang++ >/dev/null; then
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARVELON_SANITIZE=ON >/dev/null
  cmake --build build/fuzz --target read_request_fuzz
  rm -rf build/fuzz/corpus && mkdir -p build/fuzz/corpus
  build/fuzz/fuzz/read_request_fuzz -max_total_time=20 -artifact_prefix=build/fuzz/ build/fuzz/corpus
fi
