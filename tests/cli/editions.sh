#!/usr/bin/env bash
# A snapshot made under an earlier edition of its stage is set aside at the next start, with
# a log line; a snapshot of a stage that has not changed is resumed; progress stays.
set -u
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
failures=0
fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}
play() { "$game" --headless --data-dir "$data" --seed 7 "$@" >"$data/out" 2>"$data/err"; }

play --stage 2 --mode check --autoplay
[[ -s "$data/stage.dat" ]] || fail "no progress after clearing stage 2"
cp "$data/stage.dat" "$data/stage.before"
play --stage 3 --mode check --autoplay-blocks 2
play --stage 4 --mode check --autoplay-blocks 2
[[ -s "$data/editions.txt" ]] || fail "no record of the editions beside the save files"
grep -q "^3 [0-9a-f]\{16\}$" "$data/editions.txt" || fail "the record names no edition for stage 3"

# As if stage 3 had been played under another edition of the stage.
sed -i 's/^3 .*/3 0123456789abcdef/' "$data/editions.txt"
play --frames 2
grep -q "stage 3: its snapshot was made under an earlier edition" "$data/out" "$data/err" ||
  fail "no log line says why stage 3 starts afresh"
grep -q "stage 4: its snapshot" "$data/out" "$data/err" && fail "the unchanged stage 4 was set aside"
cmp -s "$data/stage.dat" "$data/stage.before" || fail "progress changed"

# Stage 4 goes on from its two blocks; stage 3 is played from the start.
play --stage 4 --mode noncheck --autoplay
grep -q '"mode":"check"' "$data/out" || fail "stage 4 was not resumed in the mode it was begun in: $(cat "$data/out")"
play --stage 3 --mode noncheck --autoplay
grep -q '"mode":"noncheck"' "$data/out" || fail "stage 3 was resumed, not started afresh: $(cat "$data/out")"

[[ $failures -eq 0 ]] && echo "editions: all good"
exit $failures
