#!/usr/bin/env bash
# Two Frameshelf programs on one display exchange a list over TCP: A (Anna's
# 25 films) starts the server from its menu, B (Bob's four films, one of
# which Anna has) sends its main list from its menu through the Export
# Source and Networking dialogs, and A shows the three films it lacks in the
# Movie List Exchange dialog. Both exchange on a port of their own, set in
# their Config.ini, so that test runs side by side never meet. Driven with
# xdotool; screenshots of every window stay in the test's build folder.
# Runs inside the display and prefix of tools/wine-tests.
#   exchange-e2e.sh SOURCE_DIR BUILD_DIR LIST_PROBE
set -uo pipefail

source_dir=$1
build=$2
probe=$3
if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
    echo "skipped: no display or Wine prefix (run through tools/wine-tests)"
    exit 77
fi
out="$build/e2e/exchange"
rm -rf "$out"
mkdir -p "$out"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

for side in A B; do
    "$source_dir/tools/lay-out-install.sh" "$build" "$out/$side"
    python3 "$source_dir/tests/e2e/make-profile.py" "$out/$side"
    printf '\r\nExchangePort=%s;\r\n' "$port" >>"$out/$side/Config.ini"
done
# Bob's collection, written by the profile maker's own record layout.
python3 - "$source_dir/tests/e2e/make-profile.py" "$out/B/Profiles/Anna/Frameshelf.dat" <<'PY'
import importlib.util, sys
spec = importlib.util.spec_from_file_location("make_profile", sys.argv[1])
maker = importlib.util.module_from_spec(spec)
spec.loader.exec_module(maker)
films = ["Alien", "Blade Runner", "Brick", "Zardoz"]
text = "".join(maker.record([t, "SINGLE", "Shelf B", "Drama", "Present", "VHS", "7/10", "NULL", "NULL", "NULL",
                             "NULL", str(i + 1), str(i + 1)]) for i, t in enumerate(films))
open(sys.argv[2], "wb").write(text.encode("cp1252"))
PY

fail=0
pids=()
check() {  # check DESCRIPTION COMMAND...
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; fail=1; fi
}
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
}
trap cleanup EXIT

wait_window() {  # wait_window TITLE [EXCEPT]: prints the first visible window of that title
    local w
    for _ in $(seq 1 150); do
        for w in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
            if [ "$w" != "${2:-}" ]; then echo "$w"; return 0; fi
        done
        sleep 0.2
    done
    return 1
}
start_frameshelf() {  # start_frameshelf SIDE [EXCEPT]: sets pid and window
    (cd "$out/$1" && exec wine "$out/$1/Frameshelf.exe" >>"$out/wine-$1.log" 2>&1) &
    pid=$!
    pids+=("$pid")
    window=$(wait_window Frameshelf "${2:-}") || { echo "FAILED: no Frameshelf window for $1"; exit 1; }
}
focus() {
    xdotool windowraise "$1" 2>/dev/null
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null
    sleep 0.3
}
# Every picture is also kept among the screenshots of the build.
shots="$build/screenshots"
mkdir -p "$shots"
shot() {  # shot WINDOW NAME: the window raised, its area of the screen
    xdotool windowraise "$1" 2>/dev/null
    sleep 0.3
    eval "$(xdotool getwindowgeometry --shell "$1")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$2.png"
    cp "$out/$2.png" "$shots/e2e-exchange-$2.png"
}
# Opens the main pop-up menu of a Frameshelf window with its Menu button,
# then its File menu, and sends the keys that follow.
file_menu() {  # file_menu WINDOW KEYS...
    local w=$1
    shift
    focus "$w"
    xdotool mousemove --window "$w" 30 26 click 1
    sleep 0.7
    xdotool key f
    sleep 0.3
    xdotool key --delay 80 "$@"
}
# Esc in a dialog, after a click into its log list: a dialog shown again
# keeps the keyboard focus where it was until the user clicks it.
escape_from() {  # escape_from WINDOW
    focus "$1"
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 30)) click 1
    sleep 0.3
    xdotool key Escape
    sleep 0.3
}
probe_list() {  # probe_list TITLE: the lines of that window's list box
    wine "$probe" "$1" 2>/dev/null | tr -d '\r' | tail -n +2
}
ended() {  # ended PID: true when it ended within ~20 s
    for _ in $(seq 1 100); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.2
    done
    return 1
}

start_frameshelf A
pid_a=$pid
window_a=$window
start_frameshelf B "$window_a"
pid_b=$pid
window_b=$window
sleep 1

# A: File, "Start Se&rver".
file_menu "$window_a" r
server=$(wait_window "Server Status") || { echo "FAILED: no Server Status dialog"; exit 1; }
sleep 0.5
shot "$server" server-status
check "A listens" [ "$(probe_list "Server Status" | head -3 | tr '\n' '|')" = "Socket Initialized|Socket Bound|Listening|" ]

# B: File, "Send Main Movie List" (the eighth item), then the source and the
# address; Return presses OK and then Dial.
file_menu "$window_b" Down Down Down Down Down Down Down Return
source=$(wait_window "Export Source...") || { echo "FAILED: no Export Source dialog"; exit 1; }
focus "$source"
xdotool type --delay 60 "Bob"
shot "$source" export-source
xdotool key Return
networking=$(wait_window "Networking...") || { echo "FAILED: no Networking dialog"; exit 1; }
focus "$networking"
xdotool type --delay 60 "127.0.0.1"
xdotool key Return

exchange=$(wait_window "Movie List Exchange...")
check "A shows the Movie List Exchange dialog" [ -n "$exchange" ]
if [ -n "$exchange" ]; then
    sleep 0.5
    shot "$exchange" movie-list-exchange
    check "A lists the three films it lacks" \
        [ "$(probe_list "Movie List Exchange..." | tr '\n' '|')" = "Blade Runner|Brick|Zardoz|" ]
    focus "$exchange"
    xdotool key Escape
fi
sleep 0.5
shot "$networking" networking
check "B logs a whole send" [ "$(probe_list "Networking..." | tr '\n' '|')" = \
    "Connecting to 127.0.0.1...|Connected|$(printf -- '-%.0s' $(seq 68))|Send Successful|Disconnecting|$(printf -- '-%.0s' $(seq 68))|" ]
server=$(wait_window "Server Status")
shot "$server" server-status-after
logs_peer() { probe_list "Server Status" | grep -qx 'Client Address: 127.0.0.1'; }
check "A logs the peer's address" logs_peer
check "A's log ends with the conversation" [ "$(probe_list "Server Status" | sed -n '7p')" = "Client Disconnected" ]

# Both dialogs closed, both programs ended (AutoSave is on).
escape_from "$networking"
escape_from "$server"
check "the dialogs are closed" [ -z "$(xdotool search --onlyvisible --name '^(Server Status|Networking...|Export Source...)$' 2>/dev/null)" ]
for side in a b; do
    w="window_$side"
    p="pid_$side"
    focus "${!w}"
    xdotool key ctrl+q
    check "program $side ends" ended "${!p}"
done
exit $fail
