#!/usr/bin/env bash
# The desktop game with its sound: a robot clears a stage with the mixer on a dummy device,
# with no device at all (one warning, play goes on), and on a device that writes what it
# mixes to a file, which must then hold the effects of the play, none near full scale. The
# three play at once.
# The sound costs the start nothing: the mixer is no library the program loads before it runs,
# and a run that ends with its first frame never looks for a device.
set -u
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
failures=0
fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}
run() {  # run NAME DRIVER ARGS...: the game in a window drawn off screen
  local name="$1" driver="$2"
  shift 2
  mkdir -p "$data/$name"
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER="$driver" \
    SDL_DISKAUDIOFILE="$data/$name/mixed.raw" "$game" --data-dir "$data/$name/saves" "$@" \
    >"$data/$name/out" 2>"$data/$name/err"
}
start() {  # start NAME DRIVER: a robot clears stage 1
  run "$1" "$2" --stage 1 --mode check --autoplay &
  pids+=($!)
}
check() {  # check NAME DESCRIPTION EXIT WARNINGS-WANTED
  local code="$3" warnings
  [[ $code -eq 0 ]] || fail "$2: exit $code"
  grep -q '"cleared":true' "$data/$1/out" || fail "$2: the stage was not cleared: $(cat "$data/$1/out")"
  warnings=$(grep -c "no sound device" "$data/$1/err")
  [[ $warnings -eq $4 ]] || fail "$2: warned of no sound device $warnings times, not $4"
  [[ $failures -eq 0 ]] || tail -5 "$data/$1/err"
}

pids=()
start dummy dummy
start none no-such-device
start disk disk
codes=()
for pid in "${pids[@]}"; do
  wait "$pid"
  codes+=($?)
done
check dummy "a dummy sound device" "${codes[0]}" 0
check none "no sound device" "${codes[1]}" 1
check disk "a device that writes to a file" "${codes[2]}" 0
if [[ ! -s "$data/disk/mixed.raw" ]]; then
  fail "the disk device wrote nothing"
else
  # The mixed output is 16-bit stereo: some sample of the play's effects is far from silence.
  loudest=$(od -An -v -td2 -w2 "$data/disk/mixed.raw" | awk '{v = $1 < 0 ? -$1 : $1; if (v > m) m = v} END {print m + 0}')
  [[ $loudest -gt 3000 ]] || fail "the play's effects were not mixed (loudest sample $loudest)"
  # The limiter holds every combination under -1 dB of full scale (29200 of 32767).
  [[ $loudest -le 29300 ]] || fail "the mix came near full scale (loudest sample $loudest)"
fi

needed=$(readelf -d "$game" | grep NEEDED)
for library in libSDL2_mixer libvorbisfile; do
  grep -q "$library" <<<"$needed" && fail "the program loads $library before it starts"
done
run first-frame no-such-device --stage 1 --frames 1 || fail "a one-frame run failed: $(tail -3 "$data/first-frame/err")"
grep -q "no sound device" "$data/first-frame/err" && fail "a run that ends with its first frame looked for a sound device"

[[ $failures -eq 0 ]] && echo "sound on the desktop: all good"
exit $failures
