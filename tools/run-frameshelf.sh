#!/usr/bin/env bash
# Lays out the installation folder of the win32 build and starts Frameshelf
# there under Wine: on the user's display when there is one, otherwise under
# Xvfb with a screenshot written to build/run.png.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/win32"
install="$build/install"

"$root/tools/lay-out-install.sh" "$build" "$install"
"$root/tools/wine-run" "$build" --init
eval "$("$root/tools/wine-run" "$build" --env)"
cd "$install"

if [ -n "${DISPLAY:-}" ]; then
    exec wine "$install/Frameshelf.exe"
fi

inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat >"$inner" <<INNER
set -u
eval "\$("$root/tools/wine-run" "$build" --env)"
cd "$install"
wine "$install/Frameshelf.exe" &
sleep 8
import -window root "$root/build/run.png"
wineserver -k 2>/dev/null || true
INNER
xvfb-run -a -s "-screen 0 1024x768x24" bash "$inner"
echo "Frameshelf ran under Xvfb; screenshot: build/run.png"
