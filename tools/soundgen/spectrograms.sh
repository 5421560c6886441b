#!/usr/bin/env bash
# Pictures of the shipped sounds to look at: a spectrogram of the music, of its loop seam (the
# last two seconds followed by the first two) and of every effect one after another, with
# sox's measures of each file. Needs sox (scripts/setup installs it).
#   tools/soundgen/spectrograms.sh [OUT_FOLDER]     (default build/sounds)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
sounds="$root/assets/sounds"
out="${1:-$root/build/sounds}"
mkdir -p "$out"
sox "$sounds/bgm1.ogg" -n remix - spectrogram -x 1600 -y 500 -z 90 -t "bgm1" -o "$out/bgm1.png"
sox "$sounds/bgm1.ogg" "$out/tail.wav" trim -2
sox "$sounds/bgm1.ogg" "$out/head.wav" trim 0 2
sox "$out/tail.wav" "$out/head.wav" "$out/seam.wav"
sox "$out/seam.wav" -n remix - spectrogram -x 1200 -y 500 -z 90 -t "bgm1: the seam at 2 s" -o "$out/seam.png"
sox -n -r 44100 -c 1 "$out/gap.wav" trim 0 0.3
effects=(button1 uncheckBlockUp blockSelect checkBlockRight blockFit blockMove clearStar clearTrophy clear popupOpen)
parts=()
for e in "${effects[@]}"; do parts+=("$sounds/$e.ogg" "$out/gap.wav"); done
sox "${parts[@]}" "$out/effects.wav"
sox "$out/effects.wav" -n spectrogram -x 1800 -y 500 -z 80 -t "${effects[*]}" -o "$out/effects.png"
rm -f "$out/tail.wav" "$out/head.wav" "$out/gap.wav"
for f in "$sounds"/*.ogg; do
  printf '%-22s' "$(basename "$f")"
  sox "$f" -n stat 2>&1 | awk '/Length|RMS +amplitude|Maximum amplitude/ {printf "  %s %s", $1, $NF} END {print ""}'
done
echo "pictures in $out"
