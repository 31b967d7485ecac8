#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks what it holds, and plays one level with the
# installed game, from a working directory of its own, with the checkout out of reach: in a
# mount namespace an empty file system is laid over the checkout (and the build tree), so no
# path into them exists for the game. Exit 77 (skipped) where mount namespaces are not allowed.
#   installed_game.sh BUILD_DIR SOURCE_DIR SANITIZED(0|1)
set -euo pipefail
build=$1 source=$2 sanitized=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/waveshooter-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
case "$work/" in "$source/"* | "$build/"*) fail "the temporary folder $work lies inside the checkout" ;; esac
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1 || { cat "$work/install.log"; fail "install failed"; }

exe=$prefix/bin/waveshooter
[ -x "$exe" ] || fail "no executable $exe"
for f in settings.json levels.json menu.json lang/lang_5.xml generated/pictures/white.png generated/audio/click.wav; do
  [ -f "$prefix/share/waveshooter/$f" ] || fail "no share/waveshooter/$f"
done
# The generators' lists stay in the checkout.
! ls "$prefix"/share/waveshooter/*pictures.txt > /dev/null 2>&1 || fail "picture lists were installed"
# The icon is a 256 x 256 PNG: signature, then the IHDR chunk's width and height.
icon=$prefix/share/icons/hicolor/256x256/apps/waveshooter.png
[ "$(head -c 24 "$icon" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a0000000d494844520000010000000100" ] ||
  fail "$icon is not a 256 x 256 PNG"
desktop=$prefix/share/applications/waveshooter.desktop
for line in "[Desktop Entry]" "Type=Application" "Exec=\"$exe\"" "Icon=waveshooter" "Categories=Game;ActionGame;"; do
  grep -qxF "$line" "$desktop" || { cat "$desktop"; fail "the desktop entry lacks the line $line"; }
done
# No path of the checkout is compiled into the game. (Sanitizer builds carry source file names
# for their reports, so only plain builds are searched.)
if [ "$sanitized" = 0 ] && grep -qaF "$source" "$exe"; then
  fail "$exe holds the checkout's path: $(grep -aoF "$source" "$exe" | head -1)"
fi

# The installed game plays a level: once by its path from a folder of its own, once through a
# symbolic link from the root folder (as from a bin folder on PATH).
mkdir -p "$work/run" "$work/links"
ln -s "$exe" "$work/links/waveshooter"
play="--headless --autoplay 1 --seed 1 --setting publisher.site_root_override=http://127.0.0.1:1/"
script="set -e
  [ ! -e '$source/CMakeLists.txt' ] && [ ! -e '$build/CMakeCache.txt' ] || { echo 'the checkout is still there' >&2; exit 1; }
  cd '$work/run' && '$exe' $play --data-dir '$work/data1'
  cd / && '$work/links/waveshooter' $play --data-dir '$work/data2'"
hide="mount -t tmpfs -o size=64k waveshooter-hidden '$source'"
case "$build/" in "$source/"*) ;; *) hide="$hide && mount -t tmpfs -o size=64k waveshooter-hidden '$build'" ;; esac
if [ "$(id -u)" = 0 ]; then ns=(unshare --mount); else ns=(unshare --user --map-root-user --mount); fi
if ! "${ns[@]}" sh -c "$hide" 2> "$work/probe.log"; then
  echo "skipped: the checkout cannot be hidden here (no mount namespace: $(head -1 "$work/probe.log"))"
  exit 77
fi
if ! "${ns[@]}" sh -c "$hide && $script" > "$work/out.txt" 2> "$work/err.txt"; then
  cat "$work/out.txt" "$work/err.txt"
  fail "the installed game did not play"
fi
cat "$work/out.txt"
[ "$(grep -c '^autoplay: 1 levels, 1 won' "$work/out.txt")" = 2 ] || fail "both runs should have won the tutorial"
# A table, text or clip not found is a warning in the log.
! grep -i "warning" "$work/err.txt" || fail "the installed game warned"
[ -f "$work/data1/prefs.sqlite" ] && [ -f "$work/data2/prefs.sqlite" ] || fail "no saved game in the data folders"
echo "the installed game played with the checkout out of reach"
