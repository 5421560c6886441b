#!/usr/bin/env bash
# The data folder from outside: where it is when no --data-dir is given, one game writing
# it at a time, and the signals that end a game saving as a quit does.
#   bash tests/cli/folder.sh build/default/src/frontends/wordblocks [saveinspect]
set -u
game="$(realpath "$1")"
inspect="$(realpath "${2:-$(dirname "$game")/../../tools/saveinspect/saveinspect}")"
work="$(mktemp -d)"
pids=()
trap 'for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
field() { sed -E "s/.*\"$1\":(-?[0-9]+).*/\\1/" <<<"$2"; }

# Where the saves go. Without HOME and XDG_DATA_HOME there is no place: one line, status 1,
# nothing written where the game was started. A relative XDG_DATA_HOME is ignored.
mkdir -p "$work/cwd" "$work/home"
(cd "$work/cwd" && env -u HOME -u XDG_DATA_HOME "$game" --headless --frames 5 >/dev/null 2>"$work/err")
code=$?
if [[ $code -ne 1 || $(wc -l <"$work/err") -ne 1 ]] || ! grep -q -- "--data-dir" "$work/err"; then
  fail "no HOME and no XDG_DATA_HOME: exit $code, wanted 1 with one line naming --data-dir"
  cat "$work/err"
fi
[[ -z "$(ls -A "$work/cwd")" ]] || fail "no HOME: files were written where the game started: $(ls -A "$work/cwd")"
(cd "$work/cwd" && HOME="$work/home" XDG_DATA_HOME=relative "$game" --headless --stage 0 --autoplay >/dev/null 2>&1) ||
  fail "relative XDG_DATA_HOME: the game failed"
[[ ! -e "$work/cwd/relative" ]] || fail "a relative XDG_DATA_HOME was used"
[[ -f "$work/home/.local/share/wordblocks/stage.dat" ]] || fail "a relative XDG_DATA_HOME: the saves are not under HOME"

# One writer. A first game holds the folder; a second one, started beside it, clears a stage
# and says in one line that it saves nothing, and writes nothing. Once the first has ended
# (quit, or killed), the folder is free again.
data="$work/data"
"$game" --headless --data-dir "$data" --stage 0 --autoplay >/dev/null 2>&1 || fail "the first clear failed"
start_game() {  # a game at the title that runs until a signal ends it
  "$game" --headless --data-dir "$data" --frames 100000000 >/dev/null 2>&1 &
  holder=$!
  pids+=("$holder")
  sleep 0.3
}
start_game
before="$("$inspect" check "$data")"
listing="$(ls -l --time-style=+%s.%N "$data")"
summary="$("$game" --headless --data-dir "$data" --stage 1 --autoplay 2>"$work/err")" || fail "the second game failed"
[[ "$summary" == *'"cleared":true'* ]] || fail "the second game did not play its stage: $summary"
[[ $(grep -c "another game is using the data folder" "$work/err") -eq 1 ]] ||
  { fail "the second game did not say once that another game holds the folder"; cat "$work/err"; }
[[ "$(ls -l --time-style=+%s.%N "$data")" == "$listing" ]] || fail "the second game wrote in the folder"
kill -0 "$holder" 2>/dev/null || fail "the first game ended before the second did (the test says nothing)"
kill -TERM "$holder"
wait "$holder" || fail "the first game did not quit well on SIGTERM"
[[ "$("$inspect" check "$data")" == "$before" ]] || fail "the files changed under the first game: $before"
summary="$("$game" --headless --data-dir "$data" --stage 1 --autoplay 2>"$work/err")"
grep -q "another game" "$work/err" && fail "the folder is still held after the first game quit"
after="$("$inspect" check "$data")"
[[ $(field completed "$after") -eq 2 && $(field coins "$after") -eq $(($(field coins "$before") + $(field coins "$summary"))) ]] ||
  fail "a game alone on the folder did not store its clear and its coins: $before -> $after ($summary)"
start_game
kill -9 "$holder"
wait "$holder" 2>/dev/null
"$game" --headless --data-dir "$data" --stage 2 --autoplay >/dev/null 2>"$work/err"
grep -q "another game" "$work/err" && fail "the folder is still held after the first game was killed"

# Closing the terminal (SIGHUP), Ctrl+\ (SIGQUIT), Ctrl+C and a stop from the system end the
# game as its quit does: the stage being played is saved where it stood.
for signal in HUP QUIT INT TERM; do
  dir="$work/signal-$signal"
  SDL_VIDEODRIVER=offscreen "$game" --data-dir "$dir" --stage 2 >/dev/null 2>"$work/err" &
  pid=$!
  pids+=("$pid")
  sleep 1.5
  kill -"$signal" "$pid"
  wait "$pid"
  code=$?
  [[ $code -eq 0 ]] || fail "SIG$signal: the game ended with status $code, not as a quit"
  snapshot="$("$inspect" json "$dir/save.dat" 2>&1)"
  [[ "$snapshot" =~ \"2\":\{\"elapsedTime\":[1-9] ]] ||
    fail "SIG$signal: the play was not saved: ${snapshot:0:100}"
done

if ((failures)); then exit 1; fi
echo "folder: the place of the saves, one writer, quitting signals: all well"
