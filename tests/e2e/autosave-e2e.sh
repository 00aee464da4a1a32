#!/usr/bin/env bash
# AutoSave as a new user meets it: with AutoSave on (the default settings) a
# film is lent through its context menu and the Movie Status Change dialog,
# the program is killed a moment later as a crash or a power cut would end
# it, and the next start still has the loan: the files hold it and the
# film's Movie Info window shows it. Driven with xdotool; runs inside the
# display and prefix of tools/wine-tests.
#   autosave-e2e.sh SOURCE_DIR BUILD_DIR LIST_PROBE
set -uo pipefail

source_dir=$1
build=$2
probe=$3
if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
    echo "skipped: no display or Wine prefix (run through tools/wine-tests)"
    exit 77
fi
out="$build/e2e/autosave"
install="$out/install"
rm -rf "$out"
mkdir -p "$out"
"$source_dir/tools/lay-out-install.sh" "$build" "$install"
python3 "$source_dir/tests/e2e/make-profile.py" "$install"
profile="$install/Profiles/Anna"

fail=0
check() {  # check DESCRIPTION COMMAND...
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; fail=1; fi
}

# Whatever happens, the program this test started ends with it (by its
# process id; nothing else is touched).
pid=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null' EXIT

wait_window() {  # wait_window TITLE: prints the first visible window of that title
    local w
    for _ in $(seq 1 150); do
        w=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
        if [ -n "$w" ]; then echo "$w"; return 0; fi
        sleep 0.2
    done
    return 1
}
gone() {  # gone WINDOW: true once it is no longer visible (~20 s)
    for _ in $(seq 1 100); do
        xdotool search --onlyvisible --name "$2" 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.2
    done
    return 1
}
start_frameshelf() {  # sets pid and window
    (cd "$install" && exec wine "$install/Frameshelf.exe" >>"$out/wine.log" 2>&1) &
    pid=$!
    window=$(wait_window Frameshelf) || { echo "FAILED: no Frameshelf window appeared"; exit 1; }
    sleep 1
}
focus() {
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null
    sleep 0.3
}
# The first line of the film list, sorted by title: "Alien". The list box
# lies at (130, 68) of the Default skin's window.
first_line() { xdotool mousemove --window "$window" 200 76; sleep 0.2; }

start_frameshelf
focus "$window"
xdotool key ctrl+v
sleep 1
first_line
xdotool click 1
sleep 0.3
# The context menu's first item is "Change Presence".
xdotool click 3
sleep 0.7
xdotool key Down Return
status=$(wait_window "Movie Status Change...") || { echo "FAILED: no Movie Status Change dialog"; exit 1; }
focus "$status"
# From the list to the Present/Absent pair, Absent, then the location.
xdotool key --delay 100 Tab Right Tab
xdotool type --delay 60 "Xavier"
import -window root "$out/lend.png"
xdotool key Return
gone "$status" "Movie Status Change..." || check "the dialog closes on OK" false
sleep 0.5
kill -KILL "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=""

check "History.dat holds the loan at once" grep -aq "Loaned to Xavier" "$profile/History.dat"
check "Frameshelf.dat holds the film as absent at Xavier" \
    python3 -c 'import sys; d = open(sys.argv[1], "rb").read(); sys.exit(0 if b"\x1fAlien\x1f" in d and b"\x1fXavier\x1f" in d and b"\x1fAbsent\x1f" in d else 1)' \
    "$profile/Frameshelf.dat"
check "no scratch file is left" [ ! -e "$profile/Temp.dat" ]

# The next start: the killed copy let go of the profile, and Alien's Movie
# Info window shows the loan.
start_frameshelf
focus "$window"
xdotool key ctrl+v
sleep 1
first_line
xdotool click 1
sleep 0.3
xdotool key Return
info=$(wait_window "Alien") || { echo "FAILED: no Movie Info window for Alien"; exit 1; }
sleep 0.5
import -window root "$out/after-restart.png"
texts=$(wine "$probe" --texts "Alien" 2>/dev/null | tr -d '\r')
check "Movie Info shows Alien absent" grep -qx "Absent" <<<"$texts"
check "Movie Info shows the borrower" grep -qx "Xavier" <<<"$texts"
kill -KILL "$pid" 2>/dev/null
pid=""
exit $fail
