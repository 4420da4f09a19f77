#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The real DadavuZiri under Xvfb, used as a person would: keys typed into the
# focused window, Enter on Calculate, Ctrl+L for the ladder window (before
# any run and after one) and Ctrl+E to export its CSV, a click on Cancel; then
# the largest inputs in a German desktop, with the survival map driven by its
# keys back into the main window, and an instrument chosen in its dialog.
# Leaves screenshots of the windows in the artefact directory.
#   window_e2e.sh PATH/TO/DadavuZiri PATH/TO/dadavuziri-cli ARTEFACT_DIR
set -euo pipefail
program=$1
cli=$2
artefacts=$3
mkdir -p "$artefacts"

work=$(mktemp -d)
# What the windows keep between runs goes to a folder of this run's own.
export XDG_CONFIG_HOME="$work/config"
xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Ctrl+E in the focused ladder window, the dialog answered with PATH.
export_csv() {
    xdotool key ctrl+e
    local dialog
    dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^Export CSV$' | head -n 1) || fail "no export dialog"
    xdotool windowfocus "$dialog"
    sleep 0.5
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
    xdotool key Return
    for _ in $(seq 100); do [ -s "$1" ] && break; sleep 0.1; done
    [ -s "$1" ] || fail "no exported CSV at $1"
}

fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/app.log" ] && cat "$work/app.log" >&2
    exit 1
}

# A copy in a scratch directory, with the ladder window's module beside it as
# in the build tree: the report file must land beside the program.
cp "$program" "$work/DadavuZiri"
cp "$(dirname "$program")/dadavuziri-ladder.so" "$work/"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

cd /  # not the program's directory
LC_ALL=C QT_QPA_PLATFORM=xcb "$work/DadavuZiri" 2>"$work/app.log" &
app_pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Dadavu Ziri$' | head -n 1) || fail "no window"
# Without a window manager nobody gives the new window the focus; do what one would.
xdotool windowfocus "$wid"
sleep 0.5

# The ladder window before any run: what to do first, no empty chart.
xdotool key ctrl+l
ladder=$(timeout 20 xdotool search --sync --onlyvisible --name '^Dadavu Ziri ladder$' | head -n 1) || fail "no ladder window"
sleep 0.5
import -window "$ladder" "$artefacts/ladder-before-run.png" || fail "no screenshot of the ladder window"
xdotool windowfocus "$wid"
sleep 0.3

xdotool type --delay 40 "Yes"           # fileoutput: completes to Yes
xdotool key Tab Tab Tab                  # cancel, standardlot, numpairs
xdotool type --delay 40 "3"
xdotool key Tab Tab                      # startlot, booster
xdotool type --delay 40 "1.5"
xdotool key Tab Tab Tab Tab Tab          # ... safetynet, calculate
xdotool key Return

report="$work/DadavuZiri.txt"
for _ in $(seq 100); do grep -q "total equity required 3640.80" "$report" 2>/dev/null && break; sleep 0.1; done
[ -f "$report" ] || fail "no report file beside the program"
grep -q $'^3 currency pairs\r$' "$report" || fail "echo lacks the pair count"
grep -q $'^booster 1.5\r$' "$report" || fail "echo lacks the booster"
[ "$(tail -n 1 "$report")" = $'total equity required 3640.80\r' ] || fail "unexpected last line: $(tail -n 1 "$report")"
[ "$(wc -l <"$report")" = 30 ] || fail "expected 30 lines, found $(wc -l <"$report")"
[ ! -e /DadavuZiri.txt ] || fail "report written to the working directory"

sleep 0.3
import -window "$wid" "$artefacts/window.png" || fail "no screenshot"

# Ctrl+L opens the ladder window on this run; Ctrl+E exports its CSV, which
# must be what the command line writes for the same inputs.
xdotool key ctrl+l
ladder=$(timeout 20 xdotool search --sync --onlyvisible --name '^Dadavu Ziri ladder$' | head -n 1) || fail "no ladder window"
xdotool windowfocus "$ladder"
sleep 0.5
import -window "$ladder" "$artefacts/ladder.png" || fail "no screenshot of the ladder window"
export_csv "$work/exported.csv"
LC_ALL=C "$cli" --format=csv --numpairs 3 --booster 1.5 >"$work/cli.csv"
cmp "$work/exported.csv" "$work/cli.csv" || fail "exported CSV differs from dadavuziri-cli --format=csv"
# Back to the main window, brought to the front as a window manager would.
xdotool windowraise "$wid" windowfocus "$wid"
sleep 0.3

# A report file that cannot be written: the error box, captioned with the
# application title, and the program goes on.
rm "$report"
mkdir "$report"
xdotool key Return                       # the focus is still on Calculate
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Dadavuziri$' | head -n 1) || fail "no error box"
sleep 0.3
import -window "$box" "$artefacts/error-box.png" || true
xdotool windowfocus "$box"
sleep 0.2
xdotool key Return                       # OK
for _ in $(seq 50); do xdotool search --onlyvisible --name '^Dadavuziri$' >/dev/null || break; sleep 0.1; done
if xdotool search --onlyvisible --name '^Dadavuziri$' >/dev/null; then fail "error box still open"; fi
kill -0 "$app_pid" 2>/dev/null || fail "the program ended with the error box"
xdotool windowraise "$wid" windowfocus "$wid"

# Cancel ends the program at once, the ladder window still open.
xdotool mousemove --window "$wid" 133 308 click 1
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then fail "still running after Cancel"; fi
wait "$app_pid" || fail "exit status $?"
app_pid=

# The largest inputs in a German desktop: the ladder window opens wide enough
# for its columns, within the screen.
rmdir "$report"
LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=xcb "$work/DadavuZiri" 2>"$work/app.log" &
app_pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Dadavu Ziri$' | head -n 1) || fail "no window"
xdotool windowfocus "$wid"
sleep 0.5
# Ctrl+I: the instrument, typed into its dialog, holds for every later run.
xdotool key ctrl+i
dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^Instrument and account$' | head -n 1) ||
    fail "no instrument dialog"
xdotool windowfocus "$dialog"
sleep 0.3
xdotool type --delay 20 "EURUSD"
xdotool key Tab
xdotool type --delay 20 "USD"
xdotool key Tab
xdotool type --delay 20 "1.1"
sleep 0.2
import -window "$dialog" "$artefacts/instrument-dialog-de_DE.png" || fail "no screenshot of the instrument dialog"
xdotool key Return                       # OK
for _ in $(seq 50); do xdotool search --onlyvisible --name '^Instrument and account$' >/dev/null || break; sleep 0.1; done
xdotool windowfocus "$wid"
sleep 0.3
xdotool type --delay 40 "Yes"           # fileoutput
xdotool key Tab Tab Tab                  # cancel, standardlot, numpairs
for value in 20 100 2 200 20 1 1000; do  # numpairs ... safetynet
    xdotool key ctrl+a
    xdotool type --delay 20 "$value"
    xdotool key Tab
done
xdotool key Return
sleep 0.3
xdotool key ctrl+l
ladder=$(timeout 20 xdotool search --sync --onlyvisible --name '^Dadavu Ziri ladder$' | head -n 1) || fail "no ladder window"
sleep 0.5
import -window "$ladder" "$artefacts/ladder-largest-de_DE.png" || fail "no screenshot of the ladder window"
width=$(xdotool getwindowgeometry --shell "$ladder" | sed -n 's/^WIDTH=//p')
[ "$width" -gt 900 ] && [ "$width" -le 1280 ] || fail "ladder window $width px wide for the largest inputs"

# The survival map for a balance, by its keys: Alt+B to the balance, Alt+M to
# the map, Ctrl+E to export it, the arrows to booster 2.00 and pipstarter 10,
# Enter to run them.
xdotool windowfocus "$ladder"
xdotool key alt+b
xdotool type --delay 20 "1000000000000"
xdotool key alt+m
sleep 0.5
import -window "$ladder" "$artefacts/ladder-survival-map-de_DE.png" || fail "no screenshot of the survival map"
# While the map is shown, Ctrl+E exports it, as the command line writes it.
export_csv "$work/survival.csv"
LC_ALL=C "$cli" --format=csv --numpairs 20 --startlot 100 --booster 2 --pipstarter 200 --maxorders 20 \
    --accountleverage 1 --safetynet 1000 --balance 1000000000000 --survival \
    --pair EURUSD --account-currency USD --price 1.1 >"$work/cli-survival.csv"
cmp "$work/survival.csv" "$work/cli-survival.csv" || fail "exported map differs from dadavuziri-cli --survival"
xdotool windowfocus "$ladder"
sleep 0.3
xdotool key alt+c alt+m                  # the keys back on the map
sleep 0.3
xdotool key --delay 10 --repeat 25 Right
xdotool key --delay 10 --repeat 25 Up
xdotool key Return
for _ in $(seq 100); do grep -q $'^pipstarter 10\r$' "$report" 2>/dev/null && break; sleep 0.1; done
grep -q $'^booster 2\r$' "$report" || fail "the map's Enter did not run booster 2.00: $(grep booster "$report")"
grep -q $'^pipstarter 10\r$' "$report" || fail "the map's Enter did not run pipstarter 10"
grep -q $'^20 currency pairs\r$' "$report" || fail "the other inputs changed with the map's settings"
# The instrument in one line in the echo, in two in the report.
grep -q -x -F $'EURUSD 1,1, USD account: pip value 10,00 USD, lot margin 110.000,00 USD\r' "$report" ||
    fail "no instrument in the echo: $(head -n 20 "$report")"
[ "$(grep -c -x -F $'EURUSD 1,1, USD account:\r' "$report")" = 1 ] &&
    grep -q -x -F $'pip value 10,00 USD, lot margin 110.000,00 USD\r' "$report" ||
    fail "no instrument in the report: $(head -n 30 "$report")"
# Max orders too: the run's own 20, the orders of every cell's price path on the map.
grep -q $'^max orders 20\r$' "$report" || fail "the map's Enter did not keep the run's 20 orders"
# 20 levels of 100 lots doubling, twice: 209,715,000 lots at 110,000 a lot.
grep -q $'^margin required 23.068.650.000.000,00 USD\r$' "$report" || fail "margin not in the account's currency"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=
echo "window end-to-end: report file, ladder window, CSV export, survival map, instrument and Cancel as expected; screenshots in $artefacts"
