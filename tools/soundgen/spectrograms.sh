#!/usr/bin/env bash
# Pictures of the shipped sounds to look at: a spectrogram of each tune, of its loop seam (the
# last two seconds followed by the first two) and of every effect one after another, with
# sox's measures of each file. Needs sox (scripts/setup installs it).
#   tools/soundgen/spectrograms.sh [OUT_FOLDER]     (default build/sounds)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
sounds="$root/assets/sounds"
out="${1:-$root/build/sounds}"
mkdir -p "$out"
for tune in bgm1 bgm2; do
  sox "$sounds/$tune.ogg" -n remix - spectrogram -x 1600 -y 500 -z 90 -t "$tune" -o "$out/$tune.png"
  sox "$sounds/$tune.ogg" "$out/tail.wav" trim -2
  sox "$sounds/$tune.ogg" "$out/head.wav" trim 0 2
  sox "$out/tail.wav" "$out/head.wav" "$out/seam.wav"
  sox "$out/seam.wav" -n remix - spectrogram -x 1200 -y 500 -z 90 -t "$tune: the seam at 2 s" -o "$out/$tune-seam.png"
done
sox -n -r 44100 -c 1 "$out/gap.wav" trim 0 0.3
# Every effect file, takes beside each other, in two pictures so that each stays readable.
effects=()
for f in "$sounds"/*.ogg; do
  name="$(basename "$f" .ogg)"
  [[ $name == bgm* ]] || effects+=("$name")
done
half=$(((${#effects[@]} + 1) / 2))
for part in 1 2; do
  chosen=("${effects[@]:$(((part - 1) * half)):$half}")
  parts=()
  for e in "${chosen[@]}"; do parts+=("$sounds/$e.ogg" "$out/gap.wav"); done
  sox "${parts[@]}" "$out/effects-$part.wav"
  sox "$out/effects-$part.wav" -n spectrogram -x 1800 -y 500 -z 80 -t "${chosen[*]}" -o "$out/effects-$part.png"
done
rm -f "$out/tail.wav" "$out/head.wav" "$out/gap.wav" "$out/seam.wav" "$out"/effects-?.wav
for f in "$sounds"/*.ogg; do
  printf '%-22s' "$(basename "$f")"
  sox "$f" -n stat 2>&1 | awk '/Length|RMS +amplitude|Maximum amplitude/ {printf "  %s %s", $1, $NF} END {print ""}'
done
echo "pictures in $out"
