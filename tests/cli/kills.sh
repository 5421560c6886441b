#!/usr/bin/env bash
# The robot plays stage after stage and the game is killed (SIGKILL, no chance to save) at
# random moments, WB_KILLS times (default 100). After every kill each save file must still
# decipher to valid JSON and the progress must never go backwards: stages cleared, progress
# records and coins only grow. Prints the figures at the end.
#   bash tests/cli/kills.sh build/default/src/frontends/wordblocks [saveinspect]
set -euo pipefail
game="$1"
inspect="${2:-$(dirname "$game")/../../tools/saveinspect/saveinspect}"
kills_wanted="${WB_KILLS:-100}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

field() { sed -E "s/.*\"$1\":(-?[0-9]+).*/\\1/" <<<"$2"; }

completed=0 recorded=0 coins=0
kills=0 finished=0 attempts=0 midwrite=0
while ((kills < kills_wanted)); do
  attempts=$((attempts + 1))
  if ((attempts > kills_wanted * 20)); then
    echo "kills: only $kills kills in $attempts runs: the game ends too fast to be killed" >&2
    exit 1
  fi
  stage=$((completed < 160 ? completed : 159))
  mode=$( ((RANDOM % 2)) && echo check || echo noncheck)
  if ((RANDOM % 3)); then what=(--autoplay); else what=(--autoplay-blocks $((1 + RANDOM % 3))); fi
  "$game" --headless --data-dir "$dir" --seed "$RANDOM" --mode "$mode" --stage "$stage" "${what[@]}" \
    >/dev/null 2>&1 &
  pid=$!
  # A run lasts some tens of milliseconds; the kill falls anywhere in it.
  sleep "0.$(printf '%03d' $((RANDOM % 40)))"
  if kill -9 "$pid" 2>/dev/null; then
    kills=$((kills + 1))
  else
    finished=$((finished + 1))
  fi
  wait "$pid" 2>/dev/null || true
  # A temporary file left behind: the kill fell inside a write.
  if compgen -G "$dir/*.tmp" >/dev/null; then
    midwrite=$((midwrite + 1))
    rm -f "$dir"/*.tmp
  fi

  if ! state="$("$inspect" check "$dir")"; then
    echo "kills: after run $attempts ($kills kills) a save file is broken: $state" >&2
    ls -la "$dir" >&2
    exit 1
  fi
  now_completed=$(field completed "$state")
  now_recorded=$(field recorded "$state")
  now_coins=$(field coins "$state")
  if ((now_completed < completed || now_recorded < recorded || now_coins < coins)); then
    echo "kills: progress went backwards after run $attempts: was $completed cleared, $recorded records," \
      "$coins coins; now $state" >&2
    exit 1
  fi
  completed=$now_completed recorded=$now_recorded coins=$now_coins
done
echo "kills: $kills kills ($midwrite inside a write) and $finished finished runs; every file read back" \
  "each time; progress only grew (to $completed stages cleared, $coins coins)"
