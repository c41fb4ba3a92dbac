#!/usr/bin/env bash
# Installs the missing Debian packages of scripts/debian-packages.txt (and of debian-test-packages.txt unless
# the options leave the tests out), then configures and builds one configuration: all of it, or only the
# targets named after "--".
# Usage: scripts/setup.sh <build-dir> <cmake options...> [-- <targets...>]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$1; shift
options=() targets=()
while (($#)); do
  if [ "$1" = -- ]; then
    shift
    for target in "$@"; do targets+=(--target "$target"); done
    break
  fi
  options+=("$1"); shift
done

lists=("$root/scripts/debian-packages.txt")
[[ " ${options[*]} " == *" -DTARVELON_TESTS=OFF "* ]] || lists+=("$root/scripts/debian-test-packages.txt")
mapfile -t wanted < <(cat "${lists[@]}" | grep -v '^#' | sed '/^$/d')
mapfile -t installed < <(dpkg-query -W -f='${Status} ${Package}\n' "${wanted[@]}" 2>/dev/null |
  sed -n 's/^install ok installed //p')
missing=()
for pkg in "${wanted[@]}"; do
  [[ " ${installed[*]} " == *" $pkg "* ]] || missing+=("$pkg")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=(); [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi

# A build folder is configured when it is new, when its options changed or when packages were just installed;
# once configured, the build runs CMake again by itself whenever a CMakeLists.txt changed.
configured_options=$build_dir/setup-options.txt
if ((${#missing[@]})) || [ ! -f "$build_dir/build.ninja" ] ||
  [ "$(cat "$configured_options" 2>/dev/null)" != "$(printf '%s\n' "${options[@]}")" ]; then
  rm -f "$configured_options"
  cmake -S "$root" -B "$build_dir" -G Ninja "${options[@]}" >/dev/null
  printf '%s\n' "${options[@]}" >"$configured_options"
fi
cmake --build "$build_dir" -j "$(nproc)" "${targets[@]}"
