#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
# Compiler cache hits across clones in other folders: paths below the checkout are hashed relative to it.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
scripts/setup.sh build/asan -DCMAKE_BUILD_TYPE=Debug -DTARVELON_SANITIZE=ON
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir build/asan --output-on-failure -j "$(nproc)"

# The host tests under ThreadSanitizer: machines of one process in threads of their own share no data.
# Only those tests and what they load are built here.
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARVELON_TSAN=ON >/dev/null
cmake --build build/tsan --target engine_host_tests
TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/engine_host/engine_host_tests \
  --gtest_filter='HostInterface.*:MachinesInProcess.*'

# A short run of each fuzz target, when clang (and so libFuzzer) is present. Each starts from a fresh copy
# of its committed seeds (fuzz/seeds/<target>/, when there are any), so a run never grows the sources.
if command -v clang++ >/dev/null; then
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARVELON_SANITIZE=ON >/dev/null
  for target in read_request_fuzz load_module_fuzz hive_reader_fuzz xml_load_fuzz xml_query_fuzz lexeme_text_fuzz vertex_tree_fuzz \
    mathml_reader_fuzz engine_text_reader_fuzz engine_answer_fuzz condition_text_fuzz net_frame_fuzz task_xml_fuzz; do
    cmake --build build/fuzz --target "$target"
    rm -rf "build/fuzz/corpus/$target" && mkdir -p "build/fuzz/corpus/$target"
    if [ -d "fuzz/seeds/$target" ]; then cp -r "fuzz/seeds/$target/." "build/fuzz/corpus/$target/"; fi
    "build/fuzz/fuzz/$target" -max_total_time=15 -artifact_prefix=build/fuzz/ "build/fuzz/corpus/$target"
  done
fi
