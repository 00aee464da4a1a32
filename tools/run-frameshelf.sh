#!/usr/bin/env bash
# Lays out the installation folder of the win32 build and starts Frameshelf
# there under Wine on the user's display: a fresh installation, so its first
# start is the first run (Setwright makes the first profile). It ends when
# the programs have ended.
#
# Without a display it shows instead what the program looks like: a demo
# installation with the profile "Anna" (25 films) is started on an X display
# of its own, the main list is shown, and a screenshot of the main window is
# written to build/run.png.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/win32"
install="$build/install"

"$root/tools/wine-run" "$build" --init
if [ -n "${DISPLAY:-}" ]; then
    "$root/tools/lay-out-install.sh" "$build" "$install"
    eval "$("$root/tools/wine-run" "$build" --env)"
    cd "$install"
    status=0
    wine "$install/Frameshelf.exe" || status=$?
    # A first run hands over to Setwright, which starts Frameshelf again
    # when it closes: the run ends with the last of the programs, and with
    # the first one's code (0 after the hand-over).
    wineserver -w
    exit "$status"
fi

demo="$build/demo"
rm -rf "$demo"
"$root/tools/lay-out-install.sh" "$build" "$demo"
python3 "$root/tests/e2e/make-profile.py" "$demo"

inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat >"$inner" <<INNER
set -u
eval "\$("$root/tools/wine-run" "$build" --env)"
cd "$demo"
wine "$demo/Frameshelf.exe" >/dev/null 2>&1 &
pid=\$!
window=""
for _ in \$(seq 1 150); do
    window=\$(xdotool search --onlyvisible --name '^Frameshelf\$' 2>/dev/null | head -1)
    [ -n "\$window" ] && break
    sleep 0.2
done
status=0
if [ -n "\$window" ]; then
    sleep 0.5
    xdotool windowfocus --sync "\$window" 2>/dev/null || true
    xdotool key --window "\$window" ctrl+v
    sleep 1
    import -window root "$root/build/run.png"
else
    echo "Frameshelf showed no window" >&2
    import -window root "$root/build/run.png"
    status=1
fi
kill "\$pid" 2>/dev/null
wineserver -k 2>/dev/null || true
exit \$status
INNER
"$root/tools/with-display" bash "$inner"
echo "Frameshelf ran under Xvfb on a demo installation; screenshot: build/run.png"
