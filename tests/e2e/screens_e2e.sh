#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The real DadavuZiri under a window manager on the small screens traders
# use, 1024x600 and 1366x768: with a pair and three pairs run, every tab of
# the ladder window shown in turn. Each window's frame stays inside the
# screen, and no tab widens the ladder window. Saves a report with Ctrl+S
# and reads the inputs echoed in it. Leaves a screenshot of each tab.
#   screens_e2e.sh PATH/TO/DadavuZiri ARTEFACT_DIR
set -euo pipefail
program=$1
artefacts=$2
mkdir -p "$artefacts"

work=$(mktemp -d)
export XDG_CONFIG_HOME="$work/config"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/app.log" ] && cat "$work/app.log" >&2
    exit 1
}

cp "$program" "$work/DadavuZiri"
cp "$(dirname "$program")/dadavuziri-ladder.so" "$work/"

# The frame of a window as the window manager placed it: X Y WIDTH HEIGHT.
frame_of() {
    local id=$1 x y w h extents left right top bottom
    x=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left Y: *//p')
    w=$(xwininfo -id "$id" | sed -n 's/.*Width: *//p')
    h=$(xwininfo -id "$id" | sed -n 's/.*Height: *//p')
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
    IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

inside() {  # NAME ID SCREEN_W SCREEN_H
    local x y w h
    read -r x y w h <<<"$(frame_of "$2")"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$3" ] && [ $((y + h)) -le "$4" ] ||
        fail "$1 at ${x},${y} ${w}x${h} is not inside the ${3}x${4} screen"
    echo "$w"
}

for screen in 1024x600 1366x768; do
    sw=${screen%x*}
    sh=${screen#*x}
    rm -rf "$XDG_CONFIG_HOME"
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$work/display")"
    rm "$work/display"
    openbox >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
    (cd / && LC_ALL=C QT_QPA_PLATFORM=xcb exec "$work/DadavuZiri") 2>"$work/app.log" &
    pids+=($!)
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Dadavu Ziri$' | head -n 1) || fail "no window"
    sleep 1
    inside "the main window" "$wid" "$sw" "$sh" >/dev/null

    # EURUSD at 1.1 in a USD account, then three pairs run.
    xdotool key ctrl+i
    timeout 20 xdotool search --sync --onlyvisible --name '^Instrument and account$' >/dev/null || fail "no dialog"
    sleep 0.5
    xdotool type --delay 20 "EURUSD"
    xdotool key Tab
    xdotool type --delay 20 "USD"
    xdotool key Tab
    xdotool type --delay 20 "1.1"
    xdotool key Return
    sleep 0.5
    xdotool windowactivate --sync "$wid" 2>/dev/null || true
    xdotool key Tab Tab Tab ctrl+a           # cancel, standardlot, numpairs
    xdotool type --delay 20 "3"
    xdotool key Tab Tab Tab Tab Tab Tab Tab Return
    sleep 0.5
    inside "the main window after a run" "$wid" "$sw" "$sh" >/dev/null

    xdotool key ctrl+l
    ladder=$(timeout 20 xdotool search --sync --onlyvisible --name '^Dadavu Ziri ladder$' | head -n 1) ||
        fail "no ladder window"
    sleep 1
    xdotool key alt+b
    xdotool type --delay 20 "2755.20"
    sleep 0.5
    inside "the ladder window" "$ladder" "$sw" "$sh" >/dev/null
    for tab in m p o h c m p; do
        xdotool key "alt+$tab"
        sleep 0.7
        width=$(inside "the ladder window on tab $tab" "$ladder" "$sw" "$sh")
        [ "$tab" != o ] || odds_width=$width
        import -window root "$artefacts/screen-$screen-$tab.png" || fail "no screenshot"
    done
    [ "$width" -le "$odds_width" ] || fail "the ladder window grew after the Odds tab ($odds_width to $width)"
    inside "the main window with the ladder window" "$wid" "$sw" "$sh" >/dev/null

    # Ctrl+S saves the report with the inputs the report file echoes.
    xdotool key ctrl+s
    dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^Save report as$' | head -n 1) ||
        fail "no save dialog"
    xdotool windowactivate --sync "$dialog" 2>/dev/null || true
    sleep 0.5
    xdotool key ctrl+a
    xdotool type --delay 20 "$work/saved-$screen.txt"
    xdotool key Return
    for _ in $(seq 100); do [ -s "$work/saved-$screen.txt" ] && break; sleep 0.1; done
    saved=$work/saved-$screen.txt
    [ -s "$saved" ] || fail "no saved report"
    grep -q -x "Input values:" "$saved" || fail "the saved report has no input echo: $(head -n 12 "$saved")"
    grep -q -x "3 currency pairs" "$saved" || fail "the saved report does not name its pairs"
    grep -q -x "EURUSD 1.1, USD account: pip value USD 10.00, lot margin USD 110000.00" "$saved" ||
        fail "the saved report does not name its instrument: $(head -n 16 "$saved")"
    grep -q "^total equity required " "$saved" || fail "the saved report has no figures"

    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    pids=()
    sleep 0.5
done
echo "screens end-to-end: both windows inside 1024x600 and 1366x768 on every tab, a saved report echoes its inputs"
