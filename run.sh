#!/usr/bin/env bash
# Builds the release configuration, installs it into ./install and runs the named program; without one,
# the engine console on the bundled demo module (until the programs exist).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh build/release -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PWD/install"
cmake --install build/release >/dev/null
if [ $# -eq 0 ]; then
  exec install/kernel/bin/ovr -l install/kernel/solvekernel/modules/demo/demo.skein
fi
program=$1
shift
if [ ! -x "install/kernel/bin/$program" ]; then
  echo "Tarvelon: '$program' is not built yet."
  exit 0
fi
exec "install/kernel/bin/$program" "$@"
