#!/usr/bin/env bash
# The robot player from the command line: a few blocks, then the game quits with the stage
# saved; a second run on the same data folder resumes that stage and clears it.
set -u
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
failures=0
fail() {
  echo "FAIL: $1"
  [[ -s "$data/err" ]] && cat "$data/err"
  failures=$((failures + 1))
}
run() {  # run DESCRIPTION SUMMARY-MEMBERS ARGS...: the one-line summary holds those members
  local what="$1" members="$2"
  shift 2
  "$game" --headless --data-dir "$data" --seed 7 "$@" >"$data/out" 2>"$data/err"
  local code=$?
  local summary
  summary="$(cat "$data/out")"
  if [[ $code -ne 0 ]]; then
    fail "$what: exit $code"
  elif [[ $(wc -l <"$data/out") -ne 1 || "$summary" != "{"*"}" ]]; then
    fail "$what: printed '$summary', not a one-line summary"
  else
    local member
    IFS=' ' read -ra wanted <<<"$members"
    for member in "${wanted[@]}"; do
      [[ "$summary" == *"$member"* ]] || fail "$what: '$summary' lacks $member"
    done
  fi
}

run "two blocks in the check mode" '"stage":3, "cleared":false "mode":"check"' --stage 3 --mode check --autoplay-blocks 2
[[ -s "$data/save.dat" ]] || fail "no snapshot written after two blocks"
[[ -e "$data/stage.dat" ]] && fail "progress recorded for a stage not cleared"
run "resumed and cleared" '"stage":3, "cleared":true "mode":"check"' --stage 3 --autoplay
[[ -s "$data/stage.dat" ]] || fail "no progress written after the clear"

# The resumed stage keeps the mode it was begun in, whatever the command line chooses now.
run "two blocks in the non-check mode" '"stage":4, "cleared":false "mode":"noncheck"' --stage 4 --mode noncheck --autoplay-blocks 2
run "non-check stage resumed" '"stage":4, "cleared":true "mode":"noncheck"' --stage 4 --mode check --autoplay

# Without advertising the game plays on to the clear.
run "without advertising" '"stage":5, "cleared":true' --stage 5 --mode check --no-ads --autoplay

# From the title: a fresh data folder leads to the first stage; with that progress, to the
# second, in the mode the command line asks for (chosen in the stage start popup).
fresh="$(mktemp -d)"
saved_data="$data"
data="$fresh"
run "from the title, fresh" '"stage":0, "cleared":true "from":"title"' --autoplay
run "from the title, with progress" '"stage":1, "cleared":true "mode":"noncheck" "from":"title"' --autoplay --mode noncheck
data="$saved_data"
rm -rf "$fresh"

# A stage that does not exist is named, and nothing is played or lost.
cp "$data/stage.dat" "$data/stage.before"
"$game" --headless --data-dir "$data" --stage 100000 --autoplay >"$data/out" 2>"$data/err"
code=$?
[[ $code -eq 2 ]] || fail "missing stage: exit $code, wanted 2"
grep -q "there is no stage 100000" "$data/err" || fail "missing stage not named"
cmp -s "$data/stage.dat" "$data/stage.before" || fail "progress changed by a run that played nothing"

[[ $failures -eq 0 ]] && echo "autoplay: all good"
exit $failures
