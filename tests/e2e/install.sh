#!/bin/bash
# cmake --install into a fresh prefix (with a blank in its path) installs the program, its desktop
# entry, icons, AppStream file, manual page and home page; both validators accept them. The installed
# program runs from the prefix with the window class its desktop entry names and the program's icon
# in every size, and its home-page button opens the installed page, which lists every track. The
# program in the build folder opens the build folder's page, and says so when the desktop cannot.
set -euo pipefail
source "$(dirname "$0")/player_lib.bash"
source "$(dirname "$0")/desktop_lib.bash"
top=$(mktemp -d)
prefix="$top/install root"
opener="$top/bin"
opened="$top/opened"
cleanup() {
  # The desktop opener the player started may still run.
  [[ -n "$player_pid" ]] && pkill -KILL -P "$player_pid" 2>/dev/null || true
  player_cleanup
  rm -rf "$top"
}
trap cleanup EXIT

cmake --install "$BUILD_DIR" --prefix "$prefix" >/dev/null
share="$prefix/share"
for file in bin/quasel share/applications/quasel.desktop share/metainfo/org.qmz.quasel.metainfo.xml \
  share/man/man1/quasel.1 share/quasel/index.html share/icons/hicolor/scalable/apps/quasel.svg; do
  [[ -s "$prefix/$file" ]] || fail "cmake --install did not install $file"
done
[[ -x "$prefix/bin/quasel" ]] || fail "the installed program is not executable"
for size in 16 32 48 64 128 256; do
  icon="$share/icons/hicolor/${size}x${size}/apps/quasel.png"
  [[ "$(identify -format "%wx%h" "$icon")" == "${size}x${size}" ]] || fail "$icon is not ${size}x${size}"
done
echo "ok: everything is installed"

desktop-file-validate "$share/applications/quasel.desktop" || fail "desktop-file-validate refuses the entry"
appstreamcli validate --no-net "$share/metainfo/org.qmz.quasel.metainfo.xml" >/dev/null ||
  fail "appstreamcli refuses the metainfo file: $(appstreamcli validate --no-net "$share/metainfo/org.qmz.quasel.metainfo.xml")"
warnings=$(MANWIDTH=80 man --warnings -l "$share/man/man1/quasel.1" 2>&1 >/dev/null || true)
[[ -z "$warnings" ]] || fail "the manual page has faults: $warnings"
echo "ok: the desktop entry, the metainfo file and the manual page are valid"

# The page lists every track with its author, its length (as openmpt123 measures it) and its size.
page="$share/quasel/index.html"
rc="$SOURCE_DIR/app/resources/quasel.rc"
music=("$SOURCE_DIR"/app/resources/music/*)
for i in $(seq 0 13); do
  author=$(sed -n "s/^  $((1500 + i)) \"\(.*\)\"$/\1/p" "$rc")
  title=$(sed -n "s/^  $((1600 + i)) \"\(.*\) \[\([0-9]*\) kb\]\"$/\1/p" "$rc")
  kb=$(sed -n "s/^  $((1600 + i)) \".* \[\([0-9]*\) kb\]\"$/\1/p" "$rc")
  length=$(openmpt123 --info "${music[$i]}" 2>&1 | awk '/^Duration/ {print $2}' |
    awk -F'[:.]' '{s = $1 * 60 + $2 + ($3 >= 500 ? 1 : 0); printf "%d:%02d", s / 60, s % 60}')
  row="<tr><td>$((i + 1))</td><td>$title</td><td>$author</td><td>$length</td><td>$kb kb</td></tr>"
  grep -qF "$row" "$page" || fail "the home page has no row $row"
done
grep -q "CC-BY-SA-4.0" "$page" || fail "the home page names no licence"
grep -q "<project_license>CC-BY-SA-4.0</project_license>" "$share/metainfo/org.qmz.quasel.metainfo.xml" ||
  fail "the metainfo file and the home page name different licences"
grep -q "Version 1.0.0.1" "$page" || fail "the home page names no version"
echo "ok: the home page lists the fourteen tracks, the licence and the version"

# A stand-in opener records the address it is given.
mkdir -p "$opener"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s"\n' "$opened" >"$opener/xdg-open"
chmod +x "$opener/xdg-open"
export PATH="$opener:$PATH"
player_program="$prefix/bin/quasel"
player_start
sleep 0.5

class=$(xprop -id "$player_window" WM_CLASS | sed 's/.*= "\(.*\)", "\(.*\)"/\2/')
wanted=$(sed -n 's/^StartupWMClass=//p' "$share/applications/quasel.desktop")
[[ -n "$class" && "$class" == "$wanted" ]] || fail "the window's class is \"$class\", the entry names \"$wanted\""
echo "ok: the window's class is the entry's StartupWMClass ($class)"

# _NET_WM_ICON holds every size of the installed icons, pixel for pixel (alpha, red, green, blue).
xprop -len 2000000 -id "$player_window" -notype 32c _NET_WM_ICON >"$top/icon.txt"
for size in 16 32 48 64 128 256; do
  convert "$share/icons/hicolor/${size}x${size}/apps/quasel.png" -depth 8 rgba:"$top/icon$size.rgba"
done
python3 - "$top" <<'PY' || fail "_NET_WM_ICON is not the program's icon"
import sys
top = sys.argv[1]
text = open(f"{top}/icon.txt").read()
values = [int(v) for v in text.split("=", 1)[1].replace("\n", "").split(",")]
found = {}
i = 0
while i + 2 <= len(values):
    w, h = values[i], values[i + 1]
    found[w] = (h, values[i + 2 : i + 2 + w * h])
    i += 2 + w * h
assert sorted(found) == [16, 32, 48, 64, 128, 256], f"sizes {sorted(found)}"
for size, (height, pixels) in found.items():
    assert height == size, f"{size} x {height}"
    raw = open(f"{top}/icon{size}.rgba", "rb").read()
    for p in range(size * size):
        r, g, b, a = raw[4 * p : 4 * p + 4]
        want = a << 24 | r << 16 | g << 8 | b
        # Colour under a fully clear pixel is not shown and need not match.
        got = pixels[p] if a else pixels[p] & 0xFF000000
        want = want if a else 0
        assert got == want, f"{size}: pixel {p} is {got:08x}, the icon's {want:08x}"
print("ok: _NET_WM_ICON holds", ", ".join(str(s) for s in sorted(found)), "pixels, as installed")
PY

player_click 77 169
for _ in $(seq 40); do
  [[ -s "$opened" ]] && break
  sleep 0.05
done
address=$(head -n 1 "$opened" 2>/dev/null || true)
expected="file://$(sed 's/ /%20/g' <<<"$share/quasel/index.html")"
[[ "$address" == "$expected" ]] || fail "the home-page button opened \"$address\", not \"$expected\""
path=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.unquote(sys.argv[1][len("file://"):]))' "$address")
[[ -f "$path" ]] && grep -q "Neon Harbour" "$path" || fail "the opened address names no page with the tracks"
echo "ok: the home-page button opens the installed page ($address)"

player_click 189 118
player_expect_clean_exit "the installed program"
echo "ok: the installed program runs from its prefix and ends cleanly"

player_program="$BUILD_DIR/quasel"
: >"$opened"
player_start
sleep 0.5
player_click 77 169
for _ in $(seq 40); do
  [[ -s "$opened" ]] && break
  sleep 0.05
done
expected="file://$(sed 's/ /%20/g' <<<"$(cd "$BUILD_DIR" && pwd -P)/share/quasel/index.html")"
[[ "$(head -n 1 "$opened")" == "$expected" ]] || fail "from the build folder the button opened \"$(cat "$opened")\""
[[ -f "$BUILD_DIR/share/quasel/index.html" ]] || fail "the build folder has no home page"
echo "ok: the program in the build folder opens the build folder's page"

# An opener that fails: the player says so in a message box.
printf '#!/bin/sh\nexit 3\n' >"$opener/xdg-open"
player_click 77 169
box=$(window_titled "Quasel")
[[ -n "$box" ]] || fail "no message box tells that the home page could not be opened"
echo "ok: a desktop that cannot open the page is answered by a message box"
sleep 0.3
key_in_window "$box" Return || fail "the message box does not have the focus"
window_gone "Quasel" || fail "Return does not close the message box"
player_click 189 118
player_expect_clean_exit "the program in the build folder"
