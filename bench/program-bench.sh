#!/usr/bin/env bash
# The whole-program, start-up load and list-box benchmarks of the win32 build: builds them
# beside the programs, lays out an installation folder, and runs both under
# an X display and a Wine server of their own. Prints their figures.
#   bench/program-bench.sh [BUILD_DIR] [FILMS...]     (default build/win32)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/win32}
shift || true
films=""
[ $# -gt 0 ] && films=$(printf '%q ' "$@")
cmake -S "$root" -B "$build" -DFS_BENCH=ON >/dev/null
cmake --build "$build" -j "${FS_JOBS:-3}" --target Frameshelf program_bench listbox_bench startup_loads_bench >/dev/null
build=$(cd "$build" && pwd)
install="$build/bench/install"
rm -rf "$install"
"$root/tools/lay-out-install.sh" "$build" "$install"
"$root/tools/wine-run" "$build" --init

inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat >"$inner" <<INNER
set -u
eval "\$("$root/tools/wine-run" "$build" --env)"
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
wine cmd /c exit >/dev/null 2>&1 </dev/null
wine "$build/bench/listbox_bench.exe"
echo
wine "$build/bench/startup_loads_bench.exe" "\$(winepath -w "$install")"
echo
wine "$build/bench/program_bench.exe" "\$(winepath -w "$install")" $films
INNER
"$root/tools/with-display" bash "$inner"
