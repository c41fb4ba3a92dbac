#!/usr/bin/env bash
# Builds the release configuration, installs it into ./install and runs the named program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh build/release -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PWD/install"
cmake --install build/release >/dev/null
program=${1:-ovr}
if [ ! -x "install/kernel/bin/$program" ]; then
  echo "Tarvelon: '$program' is not built yet; the engine console 'ovr' comes with the engine's host interface."
  exit 0
fi
shift || true
exec "install/kernel/bin/$program" "$@"
