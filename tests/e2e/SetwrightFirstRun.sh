#!/usr/bin/env bash
# The first run of an old single-user installation, Setwright's half: a fresh
# installation folder without "Frameshelf.ini" and with the old data beside
# the programs; Setwright is started from another folder, the user types the
# profile "Anna", picks the Default skin, marks it as the default, creates it
# and declines another; then the data must be in the profile and in "Backup",
# the main ini must name Anna, and Frameshelf must have been started.
#
#   SetwrightFirstRun.sh BUILD_DIR WORK_DIR SETWRIGHT_EXE FRAMESHELF_EXE SOURCE_DIR [MODE [LIST_PROBE_EXE [MAKE_OLDER_EXE]]]
# MODE "whole": Frameshelf is started first and must say that it is profile
# enabled and start Setwright itself. MODE "convert-3.2" and
# "convert-older-layout": as "whole", from a single-user installation of an
# older version in that layout, laid out by MAKE_OLDER_EXE: the update
# dialog must convert the data where it is, with its log, before Setwright
# moves it; Frameshelf must show every film, and the files it saves on exit
# must hold what the conversion wrote, with the originals in "Backup". MODE "auto" (the default) does the same
# when Frameshelf asks, and otherwise notes it and starts Setwright directly.
# MODE "cancel": as "whole", but the user cancels Setwright and confirms the
# warning: both programs must end, nothing may have moved, and the next start
# of Frameshelf must begin the first run again.
# Screenshots of each step are left in WORK_DIR.
#
# The test stops only processes of its own: those of its own Wine prefix that
# run a program of its own installation folder, each by its process id. When
# it made the prefix's environment itself, it also ends that prefix's server.
set -uo pipefail

build=$1
work=$2
setwright_exe=$3
frameshelf_exe=$4
source=$5
mode=${6:-auto}
list_probe=${7:-}
make_older=${8:-}
older_case=""
case "$mode" in
    convert-3.2) older_case=single-user-3.2-program-folder ;;
    convert-older-layout) older_case=single-user-older-layout ;;
esac

if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null || ! command -v import >/dev/null; then
    echo "needs an X display, xdotool and import (run through tools/wine-tests)"
    exit 77
fi
own_server=0
if [ -z "${WINEPREFIX:-}" ]; then
    "$source/tools/wine-run" "$build" --init
    eval "$("$source/tools/wine-run" "$build" --env)"
    own_server=1
fi

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect_file() {  # path expected-content
    if [ ! -f "$1" ]; then fail "missing $1"; return; fi
    if [ "$(cat "$1"; printf x)" != "$2x" ]; then fail "$1 holds '$(cat "$1")', expected '$2'"; fi
}
same_file() { cmp -s "$1" "$2" || fail "$2 differs from $1"; }
# Every picture is also kept among the screenshots of the build, named
# after the run ("SetwrightFirstRun", "SetwrightCancel").
shots="$build/screenshots"
mkdir -p "$shots"
shot() {
    import -window root "$work/$1.png" 2>/dev/null || return 0
    cp "$work/$1.png" "$shots/e2e-$(basename "$work")-$1.png"
}

# Waits up to $1 tenths of a second for the command to succeed.
wait_for() {
    local tries=$1
    shift
    for ((i = 0; i < tries; i++)); do
        if "$@"; then return 0; fi
        sleep 0.1
    done
    return 1
}

# The dialog and the backdrop share the caption; the dialog is the small one.
dialog=""
find_dialog() {
    local w width
    for w in $(xdotool search --name '^Frameshelf Setwright$' 2>/dev/null); do
        width=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | sed -n 's/^WIDTH=//p')
        if [ -n "$width" ] && [ "$width" -lt 800 ]; then dialog=$w; return 0; fi
    done
    return 1
}
box=""
find_box() {  # caption, other than the box in $2
    local w
    for w in $(xdotool search --name "^$1\$" 2>/dev/null); do
        if [ "$w" != "${2:-}" ]; then box=$w; return 0; fi
    done
    return 1
}
key_to() {  # window keys...
    local w=$1
    shift
    xdotool windowfocus --sync "$w" 2>/dev/null || xdotool windowfocus "$w"
    sleep 0.2
    xdotool key --delay 80 "$@"
}

# A fresh installation: the programs, Config.ini, the Default skin, the old
# single-user data and covers, and no main ini. Of an older version: its
# data as the helper lays it out, the new Config.ini waiting in "Install".
rm -rf "$work"
install="$work/install"
fixture="$source/tests/fixtures/setwright/single-user"
if [ -n "$older_case" ]; then
    mkdir -p "$work"
    wine "$make_older" "$older_case" "$(winepath -w "$install")" >"$work/make-older.log" 2>&1 || {
        echo "FAIL: the older installation could not be laid out: $(cat "$work/make-older.log")"
        exit 1
    }
    mkdir -p "$install/Skins"
    cp -r "$install" "$work/before"
    golden="$source/tests/fixtures/conversion/$older_case"
else
    mkdir -p "$install/Skins" "$install/Trailers"
    cp -r "$fixture/." "$install/"
    rm -f "$install/Frameshelf.ini"
    cp "$source/dist/Config.ini" "$install/Config.ini"
fi
cp "$setwright_exe" "$install/Setwright.exe"
cp "$frameshelf_exe" "$install/Frameshelf.exe"
if [ -d "$source/dist/Skins/Default" ]; then
    cp -r "$source/dist/Skins/Default" "$install/Skins/"
else
    cp -r "$source/tests/fixtures/setwright/Skins/Default" "$install/Skins/"
fi

# Programs Wine starts are seen with their Windows path as command line; a
# program started here directly shows its Linux path. Only processes of this
# test's own Wine prefix and installation folder count: another run's
# programs, or a user's, are never touched.
pids_of() {
    local p cmd
    for p in /proc/[0-9]*; do
        tr '\0' '\n' <"$p/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
        cmd=$(tr '\0' ' ' <"$p/cmdline" 2>/dev/null)
        case "$cmd" in
            *install[\\/]"$1".exe*) printf '%s ' "${p#/proc/}" ;;
        esac
    done
}
setwright_gone() { [ -z "$(pids_of Setwright)" ]; }
frameshelf_gone() { [ -z "$(pids_of Frameshelf)" ]; }
stop_ours() {  # ends what is left of this test's programs, by process id
    local pid
    for pid in $(pids_of Setwright) $(pids_of Frameshelf); do kill "$pid" 2>/dev/null; done
}
finish() {
    stop_ours
    if [ "$own_server" = 1 ]; then wineserver -k 2>/dev/null || true; fi
}
trap finish EXIT

# Everything is started from another folder: nothing may depend on the
# current folder.
from_frameshelf=0
(cd "$work" && exec wine "$install/Frameshelf.exe" >"$work/frameshelf-1.log" 2>&1) &
frameshelf_pid=$!

# An older version's data: the update dialog comes first and converts it;
# its log is read from outside until the conversion has ended.
if [ -n "$older_case" ]; then
    update_log=""
    update_ended() {
        update_log=$(wine "$list_probe" "Frameshelf v3.x Update" 2>/dev/null | tr -d '\r' | tail -n +2)
        case "$(printf '%s\n' "$update_log" | tail -1)" in
            "Data successfully converted" | "Data conversion complete" | "RollBack complete" | "Terminating data conversion") return 0 ;;
        esac
        return 1
    }
    if wait_for 300 update_ended; then
        shot 0-update-dialog
        [ "$update_log" = "$(cat "$golden/log.txt")" ] ||
            fail "the update dialog's log is not the conversion's: $(printf '%s' "$update_log" | tr '\n' '|')"
        find_box "Frameshelf v3.x Update" && key_to "$box" Return
    else
        shot 0-no-update-dialog
        fail "the update dialog did not convert the data: $(printf '%s' "$update_log" | tr '\n' '|')"
    fi
fi

if wait_for 200 find_box "Profile Creation"; then
    sleep 0.3
    shot 0-profile-enabled
    key_to "$box" Return
    from_frameshelf=1
    frameshelf_ended() { ! kill -0 "$frameshelf_pid" 2>/dev/null; }
    if wait_for 150 frameshelf_ended; then
        # Handing over is what a first run does: no failure, and no code
        # that "make run" would read as one.
        wait "$frameshelf_pid"
        code=$?
        [ "$code" = 0 ] || fail "Frameshelf ended with code $code after starting Setwright"
    else
        fail "Frameshelf did not end after starting Setwright"
    fi
elif [ "$mode" != auto ]; then
    shot 0-no-profile-question
    kill "$frameshelf_pid" 2>/dev/null
    echo "FAIL: Frameshelf did not say it is profile enabled"
    exit 1
else
    shot 0-frameshelf-without-profiles
    echo "NOTE: Frameshelf does not start Setwright yet; Setwright is started directly"
    kill "$frameshelf_pid" 2>/dev/null
    wait "$frameshelf_pid" 2>/dev/null
    (cd "$work" && exec wine "$install/Setwright.exe" >"$work/setwright.log" 2>&1) &
fi

if ! wait_for 300 find_dialog; then
    shot 0-no-dialog
    echo "FAIL: the Setwright dialog did not appear"
    for pid in $(pids_of Setwright); do kill "$pid" 2>/dev/null; done
    exit 1
fi
sleep 0.5
shot 1-dialog
# Setwright, started by Frameshelf through the shell, is seen as a process of
# this test's own prefix and installation: the clean-up can find it.
[ -n "$(pids_of Setwright)" ] || fail "Setwright's process is not found among this test's processes"

if [ "$mode" = cancel ]; then
    # Tab from the name edit to the list, the check box, then Cancel.
    key_to "$dialog" Tab Tab Tab space
    if wait_for 100 find_box Warning; then
        sleep 0.3
        shot 2-cancel-warning
        key_to "$box" Return                     # "Cancel anyway?" Yes
    else
        fail "no warning on Cancel"
    fi
    wait_for 150 setwright_gone || fail "Setwright did not end"
    # Nothing may be started after it: watch for a while.
    sleep 2
    frameshelf_gone || fail "Frameshelf was started again after the cancelled first run"
    shot 3-both-ended
    [ -e "$install/Frameshelf.ini" ] && fail "a main ini was written"
    same_file "$fixture/Frameshelf.dat" "$install/Frameshelf.dat"
    [ -n "$(ls "$install/Profiles" 2>/dev/null)" ] && fail "a profile was made"
    # The next start is a first run again.
    (cd "$work" && exec wine "$install/Frameshelf.exe" >"$work/frameshelf-2.log" 2>&1) &
    second_pid=$!
    if wait_for 200 find_box "Profile Creation"; then
        sleep 0.3
        shot 4-first-run-again
    else
        fail "the next start of Frameshelf did not begin the first run"
    fi
    kill "$second_pid" 2>/dev/null
    if [ "$failures" -ne 0 ]; then
        echo "$failures failure(s); screenshots in $work"
        exit 1
    fi
    echo "a cancelled first run ends both programs; screenshots in $work"
    exit 0
fi

# Create without a name is refused by a box of Setwright's own: its caption
# is the program's name, not the system's "Error".
key_to "$dialog" Return
if wait_for 100 find_box Setwright; then
    sleep 0.3
    shot 2-no-name
    key_to "$box" Return
    box_gone() { ! xdotool getwindowname "$box" >/dev/null 2>&1; }
    wait_for 50 box_gone || fail "the box without a name did not close"
else
    if find_box Error; then
        fail "the box without a name is captioned \"Error\""
        key_to "$box" Return
    else
        fail "no box when the name is missing"
    fi
fi

# The name edit has the focus; the list holds the one skin; then the box.
xdotool windowfocus --sync "$dialog" 2>/dev/null
sleep 0.2
xdotool type --delay 60 "Anna"
xdotool key --delay 80 Tab Home Tab space
sleep 0.3
shot 2-filled
xdotool key Return

if wait_for 100 find_box Confirmation; then
    first_box=$box
    sleep 0.3
    shot 3-create-question
    key_to "$first_box" Return                  # "Create profile?" Yes
else
    fail "no \"Create profile?\" question"
    first_box=""
fi
if wait_for 150 find_box Confirmation "$first_box"; then
    sleep 0.3
    shot 4-another-question
    key_to "$box" Tab Return                    # "create another profile?" No
else
    fail "no \"create another profile?\" question"
fi

# Setwright ends by itself and starts Frameshelf by its full path.
if ! wait_for 150 setwright_gone; then
    fail "Setwright did not end"
    for pid in $(pids_of Setwright); do kill "$pid" 2>/dev/null; done
fi
frameshelf_pids=""
frameshelf_running() {
    frameshelf_pids=$(pids_of Frameshelf)
    [ -n "$frameshelf_pids" ]
}
main_window=""
find_main_window() {
    main_window=$(xdotool search --onlyvisible --name '^Frameshelf$' 2>/dev/null | head -1)
    [ -n "$main_window" ]
}
if wait_for 150 frameshelf_running; then
    # Frameshelf opens Anna, the new default profile, in its skinned window.
    if wait_for 200 find_main_window; then
        sleep 1
        shot 5-frameshelf-started
        geometry=$(xdotool getwindowgeometry "$main_window" 2>/dev/null | grep Geometry)
        echo "Frameshelf window: $geometry"
        case "$geometry" in *720x512*) ;; *) fail "the main window is not the Default skin's 720x512: $geometry" ;; esac
        # Ctrl+V shows the main list: the moved films, in a screenshot.
        xdotool windowfocus --sync "$main_window" 2>/dev/null
        xdotool key --window "$main_window" ctrl+v
        sleep 1
        shot 6-anna-films
        if [ -n "$list_probe" ]; then
            shown=$(wine "$list_probe" 2>/dev/null | tr -d '\r')
            echo "Anna's main list: $(echo "$shown" | tr '\n' '|')"
            case "$mode" in
                convert-3.2) expected=$(printf '2\nAlien\nBrazil') ;;
                convert-older-layout) expected=$(printf '2\nAlien\nStar Wars') ;;
                # Sorted by title with letter case counting: "alien" after "Zulu".
                *) expected=$(printf '5\nAlien\nGodfather, The\nNull Hypothesis\nZulu\nalien') ;;
            esac
            [ "$shown" = "$expected" ] || fail "Anna's main list does not show the moved films"
        fi
        # The converted data is closed as a user closes it: Ctrl+Q, and Yes
        # to each question (saving all, with or without auto-save).
        if [ -n "$older_case" ]; then
            # Not one file was told as damaged or unreadable.
            find_box Error && fail "an error box came with the converted data"
            key_to "$main_window" ctrl+q
            for _ in 1 2; do
                if wait_for 50 find_box Confirmation; then
                    sleep 0.3
                    key_to "$box" y
                    sleep 0.5
                fi
            done
            wait_for 150 frameshelf_gone || fail "Frameshelf did not end after Ctrl+Q"
        fi
    else
        shot 5-no-main-window
        fail "Frameshelf did not show its window"
    fi
    for pid in $frameshelf_pids; do
        echo "started: $(tr '\0' ' ' </proc/"$pid"/cmdline 2>/dev/null)"
        kill "$pid" 2>/dev/null
    done
else
    shot 5-no-frameshelf
    fail "Frameshelf was not started"
fi

# What is left on disk.
profile="$install/Profiles/Anna"
if [ -n "$older_case" ]; then
    expect_file "$install/Frameshelf.ini" "FSP: Anna"
    program=$(winepath -w "$install" 2>/dev/null | tr -d '\r')
    # Every file the conversion wrote, as it wrote it, after a save of all.
    for g in "$golden"/*.dat; do
        f=$(basename "$g")
        [ -f "$profile/$f" ] || { fail "$profile/$f is missing"; continue; }
        PROGRAM="$program" python3 - "$g" "$profile/$f" <<'PY' || fail "$f in the profile is not the converted file"
import os, sys
want = open(sys.argv[1], "rb").read().replace(b"%PROGRAM%", os.environ["PROGRAM"].encode())
sys.exit(0 if open(sys.argv[2], "rb").read() == want else 1)
PY
        [ -e "$install/$f" ] && fail "$f is still in the program folder"
    done
    # The originals and the user's own backups, byte for byte, in "Backup".
    for b in "$work/before"/*.dat "$work/before"/*.bak; do
        f=$(basename "$b")
        same_file "$b" "$install/Backup/$f"
        case "$f" in *.bak) [ -e "$profile/$f" ] && fail "the older $f is in the profile, where a restore reads it" ;; esac
    done
    [ -e "$install/Install" ] && fail "the Install folder is still there"
    if [ "$failures" -ne 0 ]; then
        echo "$failures failure(s); screenshots in $work"
        exit 1
    fi
    echo "the first run converted the $mode data and showed it; screenshots in $work"
    exit 0
fi
expect_file "$install/Frameshelf.ini" "FSP: Anna"
expect_file "$profile/Anna.ini" "Default"
for d in Covers Trailers Gallery; do [ -d "$profile/$d" ] || fail "missing $profile/$d"; done
for f in Frameshelf.dat Frameshelf.bak Upcoming.dat Upcoming.bak IMDb.dat Settings.dat README.EXE Update.log; do
    # Frameshelf writes the settings back when it opens the profile, so only
    # the Backup copy of "Settings.dat" keeps the old bytes.
    if [ "$f" = Settings.dat ]; then
        [ -s "$profile/$f" ] || fail "$profile/$f is missing"
    else
        same_file "$fixture/$f" "$profile/$f"
    fi
    same_file "$fixture/$f" "$install/Backup/$f"
    [ -e "$install/$f" ] && fail "$f is still in the program folder"
done
for f in 1.gif 2.jpg; do
    same_file "$fixture/Covers/$f" "$profile/Covers/$f"
    same_file "$fixture/Covers/$f" "$install/Backup/Covers/$f"
done
for f in Frameshelf.exe Setwright.exe Help.chm Config.ini Error.LOG Notes/todo.txt Skins/Default; do
    [ -e "$install/$f" ] || fail "$f left the program folder"
done
[ -e "$install/Covers" ] && fail "the emptied Covers folder is still there"
[ -e "$install/Trailers" ] && fail "the empty Trailers folder is still there"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s); screenshots in $work"
    exit 1
fi
if [ "$from_frameshelf" = 1 ]; then
    echo "the first run passed, started from Frameshelf; screenshots in $work"
else
    echo "Setwright's half of the first run passed; screenshots in $work"
fi
