#!/usr/bin/env bash
# Makes the fuzz seeds in seeds/ from saves the game itself writes: a few stages played in
# both modes, some left half played, read back deciphered with saveinspect. Run it after the
# save formats change (needs the default build); the shipped stage documents are added to the
# corpus by scripts/fuzz at every run.
#   tests/fuzz/make-seeds.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
game="$root/build/default/src/frontends/wordblocks"
inspect="$root/build/default/tools/saveinspect/saveinspect"
seeds="$root/tests/fuzz/seeds"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$seeds"/{save_file,snapshot_json,progress_json,prefs,headless_game,cipher_key,command_line,snapshot_editions,daily_json}

for mode in check noncheck; do
  dir="$work/$mode"
  for stage in 0 1 2 3; do "$game" --headless --data-dir "$dir" --mode "$mode" --stage $stage --autoplay >/dev/null 2>&1; done
  for stage in 4 5 6; do "$game" --headless --data-dir "$dir" --mode "$mode" --stage $stage --autoplay-blocks 1 >/dev/null 2>&1; done
  cp "$dir/save.dat" "$seeds/save_file/game-$mode-save.dat"
  cp "$dir/stage.dat" "$seeds/save_file/game-$mode-stage.dat"
  "$inspect" json "$dir/save.dat" > "$seeds/snapshot_json/game-$mode.json"
  "$inspect" json "$dir/stage.dat" > "$seeds/progress_json/game-$mode.json"
  cp "$dir/prefs.json" "$seeds/prefs/game-$mode.json"
  # The game's harness: kind byte, stage byte, mode-and-robot byte, then the file.
  bits=$([[ $mode == check ]] && echo 7 || echo 5)  # mode given, robot places one block
  for stage in 4 5 6; do
    { printf "\\x00\\x0$stage\\x0$bits"; cat "$seeds/snapshot_json/game-$mode.json"; } > "$seeds/headless_game/save-$mode-$stage"
  done
  { printf '\x01\x04\x00'; cat "$seeds/progress_json/game-$mode.json"; } > "$seeds/headless_game/progress-$mode"
  { printf '\x02\x04\x00'; cat "$dir/prefs.json"; } > "$seeds/headless_game/prefs-$mode"
  { printf '\x03\x05\x00'; cat "$dir/save.dat"; } > "$seeds/headless_game/raw-save-$mode"
  head -20 "$dir/editions.txt" > "$seeds/snapshot_editions/game-$mode.txt"
  { printf "\\x04\\x04\\x0$bits"; head -20 "$dir/editions.txt"; } > "$seeds/headless_game/editions-$mode"
done
# The days: one cleared, one begun.
"$game" --headless --data-dir "$work/days" --daily 2027-01-03 --autoplay >/dev/null 2>&1
"$inspect" json "$work/days/daily.dat" > "$seeds/daily_json/game.json"
"$game" --headless --data-dir "$work/days" --daily 2027-01-05 --autoplay-blocks 2 >/dev/null 2>&1
"$inspect" json "$work/days/daily.dat" > "$seeds/daily_json/game-begun.json"
printf '{"cipherKey":"0123456789ABCDEF"}' > "$seeds/cipher_key/other-key.json"
printf '{"cipherKey":"k7#Qm9%%Zx4&Hn2$W","note":"the default"}' > "$seeds/cipher_key/default-key.json"
printf -- '--headless\0--frames\00030\0--seed\00042' > "$seeds/command_line/headless"
printf -- '--stage\00012\0--mode\0noncheck\0--autoplay\0--size\0540x960\0--fps\00060' > "$seeds/command_line/autoplay"
printf -- '--data-dir\0/tmp/x\0--autoplay-blocks\0003\0--screenshot\0out.png' > "$seeds/command_line/blocks"
echo "seeds written to $seeds"
