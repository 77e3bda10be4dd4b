#!/bin/sh
# Packs the game as cpack does, installs the tarball in a folder of its own and moves that
# folder away, as a player would; the installed programs must then find their own content (not
# the checkout's), check it, play and draw a frame, and the desktop entry, metainfo and man page
# must validate. The .deb must hold the same tree under /usr.
# Usage: install_test.sh BUILD_DIR OUT_DIR PNG_CHECK
set -eu
build=$1
out=$2
png_check=$3
id=io.github.quon.Quon
rm -rf "$out"
mkdir -p "$out/unpacked" "$out/moved" "$out/data" "$out/config"
fail() { echo "package_install: $*" >&2; exit 1; }

(cd "$out" && cpack --config "$build/CPackConfig.cmake" -G "TGZ;DEB" -B "$out/packages" >"$out/cpack.log" 2>&1) ||
  { cat "$out/cpack.log" >&2; fail "cpack failed"; }
tarball=$(ls "$out"/packages/quon-*.tar.gz)
deb=$(ls "$out"/packages/quon-*.deb)
tar -xzf "$tarball" -C "$out/unpacked"
mv "$out"/unpacked/quon-* "$out/moved/game"
game=$out/moved/game

for f in bin/quon bin/quon-check bin/quon-solve share/quon/devices.json share/quon/maps/reactor.json \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man6/quon.6 \
         share/icons/hicolor/scalable/apps/$id.svg; do
  [ -f "$game/$f" ] || fail "the tarball lacks $f"
done
for side in 16 24 32 48 64 128 256 512; do
  "$png_check" "$game/share/icons/hicolor/${side}x$side/apps/$id.png" "$side" "$side" >/dev/null
done
dpkg-deb -c "$deb" | grep -q ' ./usr/bin/quon$' || fail "the .deb lacks /usr/bin/quon"
dpkg-deb -c "$deb" | grep -q ' ./usr/share/quon/devices.json$' || fail "the .deb lacks /usr/share/quon"
dpkg-deb -f "$deb" Depends | grep -q libsdl2-2.0-0 || fail "the .deb does not depend on SDL2"

desktop-file-validate "$game/share/applications/$id.desktop"
appstreamcli validate --no-net "$game/share/metainfo/$id.metainfo.xml" >"$out/appstream.log" 2>&1 ||
  { cat "$out/appstream.log" >&2; fail "the metainfo does not validate"; }
groff -man -ww -z "$game/share/man/man6/quon.6" 2>"$out/man.log"
[ ! -s "$out/man.log" ] || { cat "$out/man.log" >&2; fail "the man page has warnings"; }

# Nothing of the player's is touched: the data and settings folders are the test's own.
export XDG_DATA_HOME="$out/data" XDG_CONFIG_HOME="$out/config"
"$game/bin/quon" --version | grep -qx "quon [0-9.]*" || fail "quon --version"
"$game/bin/quon-check" "$game/share/quon" >"$out/check.log" 2>&1 || { cat "$out/check.log" >&2; fail "quon-check"; }
"$game/bin/quon" play "$game/share/quon/maps/reactor.json" --moves "up skip" >"$out/play.json"
grep -q '"turn"' "$out/play.json" || fail "quon play printed no mission state"
# No sound server is asked for (it would leave its folder in the temp folder).
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" "$game/bin/quon" --frames 30 --screenshot "$out/window.png" \
  --data-dir "$out/data"
"$png_check" "$out/window.png" 1280 720 >/dev/null

# The content read is the installed one: broken there, the installed game says so.
cp "$game/share/quon/notes.json" "$out/notes.json"
echo '{' >"$game/share/quon/notes.json"
if "$game/bin/quon" play "$game/share/quon/maps/reactor.json" 2>"$out/broken.log"; then
  fail "quon play ran on broken installed content"
fi
grep -q "$game/share/quon/notes.json" "$out/broken.log" || { cat "$out/broken.log" >&2; fail "not the installed content"; }
cp "$out/notes.json" "$game/share/quon/notes.json"
# --content wins over the installed content.
"$game/bin/quon" play "$game/share/quon/maps/reactor.json" --content "$out/nowhere" 2>"$out/nowhere.log" &&
  fail "quon play ran without the content given"
grep -q "$out/nowhere" "$out/nowhere.log" || { cat "$out/nowhere.log" >&2; fail "--content was not read"; }
rm -rf "$out"
