#!/usr/bin/env bash
# The desktop release: the Debian package made from this build unpacks into the usual layout,
# its desktop entry and metadata are valid, and the installed game runs.
#   install.sh BUILD_DIR
set -u
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack could not make the package"
  exit 1
fi
deb=$(ls "$work"/out/*.deb 2>/dev/null | head -1)
[[ -n "$deb" ]] || { echo "FAIL: no .deb made"; exit 1; }
dpkg-deb -x "$deb" "$work/root"
depends=$(dpkg-deb -f "$deb" Depends)
for package in fonts-nanum libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libvorbisfile3; do
  grep -q "\b$package\b" <<<"$depends" || fail "the package does not depend on $package: $depends"
done

id=org.wordblocks.WordBlocks
for f in usr/bin/wordblocks usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/icons/hicolor/48x48/apps/$id.png \
         usr/share/icons/hicolor/256x256/apps/$id.png usr/share/doc/wordblocks/README.md; do
  [[ -s "$work/root/$f" ]] || fail "$f is missing"
done
grep -q "^Name\[ko\]=낱말 블록$" "$work/root/usr/share/applications/$id.desktop" || fail "no Korean name"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/root/usr/share/applications/$id.desktop" || fail "the desktop entry is not valid"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$work/root/usr/share/metainfo/$id.metainfo.xml" >"$work/as.log" 2>&1 ||
    { cat "$work/as.log"; fail "the metainfo is not valid"; }
fi
if file "$work/root/usr/bin/wordblocks" 2>/dev/null | grep -q "not stripped"; then fail "the program is not stripped"; fi

"$work/root/usr/bin/wordblocks" --data-dir "$work/data" --headless --frames 30 >"$work/run.log" 2>&1 ||
  { cat "$work/run.log"; fail "the installed game does not run"; }
"$work/root/usr/bin/wordblocks" --data-dir "$work/data" --stage 1 --autoplay --headless >"$work/robot.log" 2>&1
grep -q '"cleared":true' "$work/robot.log" || { cat "$work/robot.log"; fail "the installed game cannot clear a stage"; }

[[ $failures -eq 0 ]] && echo "package: $(basename "$deb") installs and runs"
exit $failures
