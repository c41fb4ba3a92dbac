#!/usr/bin/env bash
# Builds the release configuration, installs it into ./install and runs the named program; without one,
# the engine console on the calculator's module of grade 9 (until the programs exist).
set -euo pipefail
cd "$(dirname "$0")"
# Compiler cache hits across clones in other folders: paths below the checkout are hashed relative to it.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# The release build is optimised by what the engine runs on typical work, counted by scripts/train.sh.
scripts/train.sh build/training
# Only the deliverables are built: no tests, benchmarks or fuzz targets.
scripts/setup.sh build/release -DCMAKE_BUILD_TYPE=Release -DTARVELON_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX="$PWD/install" -DTARVELON_PROFILE=use -DTARVELON_PROFILE_DIR="$PWD/build/training/profile"
cmake --install build/release >/dev/null
if [ $# -eq 0 ]; then
  echo 'Calculator: type a solve type and a task, such as "1 1//2+!1//3" or "1 _sqrt(12)"; "1001 1" approximates.'
  exec install/kernel/bin/ovr -l install/kernel/solvekernel/modules/kiv.class.9/solver.skein
fi
program=$1
shift
if [ ! -x "install/kernel/bin/$program" ]; then
  echo "Tarvelon: '$program' is not built yet."
  exit 0
fi
exec "install/kernel/bin/$program" "$@"
