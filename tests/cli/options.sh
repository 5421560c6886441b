#!/usr/bin/env bash
# The game's command line: good options run, bad ones exit 2 with a message.
set -u
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
failures=0
expect() {  # expect CODE DESCRIPTION -- ARGS...
  local want="$1" what="$2"
  shift 3
  "$game" --data-dir "$data" "$@" >"$data/out" 2>"$data/err"
  local got=$?
  if [[ $got -ne $want ]]; then
    echo "FAIL: $what: exit $got, wanted $want"
    cat "$data/err"
    failures=$((failures + 1))
  fi
}
expect 0 "help" -- --help
grep -q -- "--frames N" "$data/out" || { echo "FAIL: help lists the options"; failures=$((failures + 1)); }
expect 0 "headless frames" -- --headless --frames 30 --seed 4
expect 0 "without advertising" -- --headless --frames 30 --no-ads
"$game" --help | grep -q -- "--no-ads" || { echo "FAIL: help lists --no-ads"; failures=$((failures + 1)); }
expect 2 "no-ads takes no value" -- --headless --no-ads yes
expect 0 "developer aids" -- --headless --frames 5 --dev
"$game" --help | grep -q -- "--dev" || { echo "FAIL: help lists --dev"; failures=$((failures + 1)); }
expect 2 "unknown option" -- --bogus
grep -q "unknown option --bogus" "$data/err" || { echo "FAIL: unknown option named"; failures=$((failures + 1)); }
expect 2 "an empty argument" -- --headless ""
grep -q "empty argument" "$data/err" || { echo "FAIL: an empty argument is named as such"; failures=$((failures + 1)); }
expect 2 "frames zero" -- --headless --frames 0
expect 2 "frames not a number" -- --headless --frames ten
expect 2 "fps too high" -- --headless --fps 1000
expect 2 "missing value" -- --seed
expect 2 "screenshot headless" -- --headless --screenshot x.png
expect 2 "unknown renderer" -- --headless --renderer opengl

# Without a display a window cannot open: one line says so and what to use instead.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --data-dir "$data" --frames 5 >/dev/null 2>"$data/err"
code=$?
if [[ $code -ne 1 || $(wc -l <"$data/err") -ne 1 ]] || ! grep -q -- "--headless" "$data/err"; then
  echo "FAIL: no display: exit $code, wanted 1 with one line naming --headless"
  cat "$data/err"
  failures=$((failures + 1))
fi

# A screenshot needs no display: the window renders off screen.
env -u DISPLAY -u WAYLAND_DISPLAY "$game" --data-dir "$data" --frames 5 --screenshot "$data/shot.png" 2>"$data/err"
if [[ $? -ne 0 || ! -s "$data/shot.png" ]]; then
  echo "FAIL: screenshot not written"
  cat "$data/err"
  failures=$((failures + 1))
elif [[ "$(head -c 8 "$data/shot.png" | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]]; then
  echo "FAIL: screenshot is not a PNG"
  failures=$((failures + 1))
fi
# A screenshot that cannot be written is a failed run, not a quiet success.
for place in "$data/no-such-folder/shot.png" "/proc/shot.png"; do
  env -u DISPLAY -u WAYLAND_DISPLAY "$game" --data-dir "$data" --frames 5 --screenshot "$place" >/dev/null 2>"$data/err"
  code=$?
  if [[ $code -ne 1 ]] || ! grep -q "screenshot could not be written" "$data/err"; then
    echo "FAIL: screenshot to $place: exit $code, wanted 1 with a line saying so"
    cat "$data/err"
    failures=$((failures + 1))
  fi
done
[[ $failures -eq 0 ]] && echo "command line: all good"
exit $failures
