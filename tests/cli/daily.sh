#!/usr/bin/env bash
# The stage of the day from the command line: the robot places a few blocks and the game quits
# with the day saved in a file of its own; a second run resumes it and clears it for the coins
# of a first clear; a third pays nothing; a wrong date is refused with a clear message.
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

run "three blocks of a day" '"daily":"2027-01-03", "cleared":false' --daily 2027-01-03 --mode check --autoplay-blocks 3
[[ -s "$data/daily.dat" ]] || fail "no file of the days written after three blocks"
for file in stage.dat save.dat; do
  [[ -e "$data/$file" ]] && fail "$file written for a stage of the day"
done
run "the day resumed and cleared" '"daily":"2027-01-03", "cleared":true "mode":"check" "coins":15' \
  --daily 2027-01-03 --autoplay
run "the day cleared again" '"daily":"2027-01-03", "cleared":true "coins":0' --daily 2027-01-03 --autoplay
for file in stage.dat save.dat; do
  [[ -e "$data/$file" ]] && fail "$file written for a stage of the day"
done

for bad in 2027-02-30 2027-1-3 tomorrow ""; do
  "$game" --headless --data-dir "$data" --daily "$bad" --autoplay >"$data/out" 2>"$data/err"
  code=$?
  [[ $code -eq 2 ]] || fail "--daily '$bad': exit $code, not 2"
  grep -q -- "--daily needs a date, YYYY-MM-DD" "$data/err" || fail "--daily '$bad': no clear message"
done
"$game" --headless --data-dir "$data" --daily 2027-01-03 --stage 2 >"$data/out" 2>"$data/err"
[[ $? -eq 2 ]] || fail "--daily with --stage is not refused"

[[ $failures -eq 0 ]] && echo "daily: all passed"
exit $((failures > 0))
