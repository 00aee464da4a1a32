#!/usr/bin/env bash
# Frameshelf.exe started by itself from an installation folder under Xvfb
# and Wine: its window is found, its size and the skin's colours are read
# from screenshots, Ctrl+V and the sort commands are sent from the keyboard,
# Ctrl+Q ends it, and the files it leaves are checked. Runs inside the
# display and prefix of tools/wine-tests.
#   frameshelf-e2e.sh SOURCE_DIR BUILD_DIR
set -uo pipefail

source_dir=$1
build=$2
# Only inside tools/wine-tests, which provides the display and the prefix.
if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
    echo "skipped: no display or Wine prefix (run through tools/wine-tests)"
    exit 77
fi
out="$build/e2e/frameshelf"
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

differs() { ! cmp -s "$1" "$2"; }

pixel() {  # pixel IMAGE X Y -> "r,g,b"
    convert "$1" -format '%[fx:int(255*p{'"$2"','"$3"'}.r)],%[fx:int(255*p{'"$2"','"$3"'}.g)],%[fx:int(255*p{'"$2"','"$3"'}.b)]' info:
}

# Whatever happens, the program this test started ends with it (by its
# process id; nothing else is touched).
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT

start_frameshelf() {  # sets pid and window
    (cd "$install" && exec wine "$install/Frameshelf.exe" >>"$out/wine.log" 2>&1) &
    pid=$!
    window=""
    for _ in $(seq 1 150); do
        window=$(xdotool search --onlyvisible --name '^Frameshelf$' 2>/dev/null | head -1)
        [ -n "$window" ] && return 0
        sleep 0.2
    done
    echo "FAILED: no Frameshelf window appeared"
    kill "$pid" 2>/dev/null
    exit 1
}
wait_end() {  # true when the program ended within ~20 s
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.2
    done
    return 1
}
find_box() {  # sets box to a visible window titled $1, other than $2
    local w
    for _ in $(seq 1 50); do
        for w in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
            if [ "$w" != "${2:-}" ]; then box=$w; return 0; fi
        done
        sleep 0.2
    done
    return 1
}
key_to() {  # window keys...
    local w=$1
    shift
    xdotool windowfocus --sync "$w" 2>/dev/null || xdotool windowfocus "$w" 2>/dev/null
    sleep 0.2
    xdotool key --delay 80 "$@"
}

start_frameshelf
sleep 1

eval "$(xdotool getwindowgeometry --shell "$window")"
skin_width=$(tr -d ' \r\n\t' <"$install/Skins/Default/Default.fsk" | sed -n 's/.*<MainWindow><Width>\([0-9]*\)<\/Width><Height>\([0-9]*\)<.*/\1/p')
skin_height=$(tr -d ' \r\n\t' <"$install/Skins/Default/Default.fsk" | sed -n 's/.*<MainWindow><Width>\([0-9]*\)<\/Width><Height>\([0-9]*\)<.*/\2/p')
check "window is ${skin_width}x${skin_height} (is ${WIDTH}x${HEIGHT})" [ "$WIDTH" = "$skin_width" ] && [ "$HEIGHT" = "$skin_height" ]
left=$X
top=$Y

main_bmp="$install/Skins/Default/Main.bmp"
logo_bmp="$install/Skins/Default/Logo.bmp"
# Every picture is also kept among the screenshots of the build.
shots="$build/screenshots"
mkdir -p "$shots"
shot() {  # shot NAME: the window's area of the screen
    import -window root -crop "${WIDTH}x${HEIGHT}+${left}+${top}" +repage "$out/$1.png"
    cp "$out/$1.png" "$shots/e2e-frameshelf-$1.png"
}

shot logo
# The face is the main bitmap; its mask-coloured corner is cut away.
for point in "520 490" "100 27" "60 430"; do
    set -- $point
    check "face at $1,$2 shows the main bitmap" [ "$(pixel "$out/logo.png" "$1" "$2")" = "$(pixel "$main_bmp" "$1" "$2")" ]
done
check "mask-coloured corner is not drawn" [ "$(pixel "$out/logo.png" 0 0)" != "255,0,255" ]
check "logo is shown in the list area" [ "$(pixel "$out/logo.png" 414 266)" = "$(pixel "$logo_bmp" 155 100)" ]

# Dragging with the real mouse: the skin's background moves the window, the
# status texts do not (they sit on the background but are controls).
position() { xdotool getwindowgeometry --shell "$window" | sed -n 's/^[XY]=//p' | tr '\n' ' '; }
drag() {  # drag X Y DX: press at X,Y of the window, move DX pixels right in steps, release
    local x=$1 y=$2 dx=$3 step i
    xdotool mousemove --window "$window" "$x" "$y"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    step=$((dx / 10))
    for i in $(seq 1 10); do xdotool mousemove_relative -- "$step" 0; sleep 0.03; done
    sleep 0.2
    xdotool mouseup 1
    sleep 0.5
}
start_position=$(position)
drag 520 490 100
moved_position=$(position)
check "a drag on the background moves the window 100 pixels (from $start_position to $moved_position)" \
    [ "$(echo "$moved_position" | cut -d' ' -f1)" = "$(( $(echo "$start_position" | cut -d' ' -f1) + 100 ))" ]
drag 520 490 -100
check "a drag back returns it" [ "$(position)" = "$start_position" ]
for place in "count 150 490" "list-name 240 26" "selections 600 490"; do
    set -- $place
    drag "$2" "$3" 100
    check "a drag on the $1 text leaves the window where it was" [ "$(position)" = "$start_position" ]
done
shot after-drags
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X
top=$Y

key_to "$window" ctrl+v
sleep 1.5
shot list
check "list box replaces the logo (list background)" [ "$(pixel "$out/list.png" 600 268)" = "22,25,32" ]

# Sort by ID, then descending, through the Menu button's pop-up and its keys.
menu_sort() {  # menu_sort DOWNS: opens View, Sort List, moves down DOWNS times
    xdotool mousemove --window "$window" 30 26 click 1
    sleep 0.7
    xdotool key v
    sleep 0.3
    xdotool key Down Down Right
    sleep 0.3
    for _ in $(seq 1 "$1"); do xdotool key Down; done
    xdotool key Return
    sleep 1
}
menu_sort 1
shot sorted-id
menu_sort 5
shot sorted-id-descending
check "sorting changes the list on the screen" differs "$out/list.png" "$out/sorted-id.png"
check "descending changes it again" differs "$out/sorted-id.png" "$out/sorted-id-descending.png"
cp "$out/sorted-id-descending.png" "$build/e2e/frameshelf-window.png"

# Ctrl+Q: with AutoSave on (the default settings) it saves and ends at once.
key_to "$window" ctrl+q
if ! wait_end; then
    echo "FAILED: Frameshelf did not end after Ctrl+Q"
    kill "$pid" 2>/dev/null
    fail=1
fi

for name in Frameshelf.dat Upcoming.dat BrokenLink.dat Quarantine.dat Gimme.dat IMDb.dat History.dat Media.dat Trailer.dat Settings.dat; do
    check "$name is in the profile" [ -f "$profile/$name" ]
done
check "no scratch file is left" [ ! -e "$profile/Temp.dat" ]
check "the 25 films are saved" [ "$(grep -o 'Shelf A' "$profile/Frameshelf.dat" | wc -l)" = 25 ]
check "no data file in the program folder" [ ! -e "$install/Frameshelf.dat" ]

# Second run with AutoSave off: the two questions, and No to saving writes
# nothing.
python3 - "$profile/Settings.dat" <<'PY'
import sys
path = sys.argv[1]
data = open(path, "rb").read()
fields = data.split(b"\x1f\x1f")  # the unit separators between two fields
fields[4] = b"0"  # AutoSave
open(path, "wb").write(b"\x1f\x1f".join(fields))
PY
start_frameshelf
sleep 1
key_to "$window" ctrl+v
sleep 1
printf 'marker' >"$profile/Frameshelf.dat"
key_to "$window" ctrl+q
if find_box "Confirmation"; then
    sleep 0.3
    import -window root "$out/exit-question.png"
    cp "$out/exit-question.png" "$shots/e2e-frameshelf-exit-question.png"
    key_to "$box" n
    sleep 1
    check "No to \"Exit, mmm?\" keeps it running" kill -0 "$pid"
else
    import -window root "$out/no-exit-question.png"
    cp "$out/no-exit-question.png" "$shots/e2e-frameshelf-no-exit-question.png"
    check "Ctrl+Q asks \"Exit, mmm?\"" false
fi
key_to "$window" ctrl+q
if find_box "Confirmation"; then
    first=$box
    sleep 0.3
    key_to "$first" y
    if find_box "Confirmation" "$first" || find_box "Confirmation"; then
        sleep 0.3
        key_to "$box" n
    else
        check "\"Save Changes, mmm?\" follows" false
    fi
fi
if ! wait_end; then
    echo "FAILED: Frameshelf did not end after Yes and No"
    kill "$pid" 2>/dev/null
    fail=1
fi
check "No to saving leaves the list file as it was" [ "$(cat "$profile/Frameshelf.dat")" = marker ]
exit $fail
