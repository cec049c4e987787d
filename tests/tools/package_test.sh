#!/usr/bin/env bash
# The Debian package of the build: made by CPack, unpacked into a fresh folder with dpkg -x, its
# programs run from there (version, a generated folder dumped, the help page found), its desktop
# entry and metainfo valid, and lintian finding no error. Usage: package_test.sh REPO BUILD_DIR WORK_DIR VERSION
set -euo pipefail
repo="$1"
build="$2"
work="$3"
version="$4"
rm -rf "$work"
mkdir -p "$work"
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

deb="$("$repo/tools/make-deb.sh" "$build" "$work/out")"
[ "$(basename "$deb")" = "ombry_${version}_$(dpkg --print-architecture).deb" ] || fail "package file name $deb"
dpkg -x "$deb" "$work/root"
usr="$work/root/usr"

[ "$("$usr/bin/ombry-cli" --version)" = "$version" ] || fail "ombry-cli --version"
# The version needs no display.
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/ombry" --version)" = "ombry $version" ] ||
  fail "ombry --version"
code=0
QT_QPA_PLATFORM=offscreen "$usr/bin/ombry" --no-such-option 2>"$work/usage.err" || code=$?
[ $code = 2 ] && grep -q 'ombry --help' "$work/usage.err" || fail "ombry --no-such-option: exit $code"
"$usr/bin/ombry-cli" generate --data "$work/data" --ini "$work/ombry.INI" >"$work/generate.log" ||
  fail "generate: $(cat "$work/generate.log")"
"$usr/bin/ombry-cli" dump --data "$work/data" --ini "$work/ombry.INI" >"$work/dump.json" || fail "dump"
grep -q '"surname"' "$work/dump.json" || fail "the dump holds no brothers"

for file in bin/ombry bin/ombry-cli share/ombry/ombry.html share/applications/ombry.desktop \
  share/metainfo/org.ombry.Ombry.metainfo.xml share/icons/hicolor/scalable/apps/ombry.svg \
  share/icons/hicolor/48x48/apps/ombry.png share/icons/hicolor/256x256/apps/ombry.png \
  share/doc/ombry/copyright share/doc/ombry/changelog.gz; do
  [ -f "$usr/$file" ] || fail "the package lacks /usr/$file"
done
grep -qx 'Exec=ombry --user-data' "$usr/share/applications/ombry.desktop" || fail "the launcher runs ombry --user-data"
desktop-file-validate "$usr/share/applications/ombry.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --no-color "$usr/share/metainfo/org.ombry.Ombry.metainfo.xml" >"$work/appstream.log" ||
  fail "appstreamcli validate: $(cat "$work/appstream.log")"

depends="$(dpkg-deb --field "$deb" Depends)"
for need in libqt6widgets6 libqt6printsupport6 fonts-liberation2 xdg-utils; do
  [[ "$depends" == *"$need"* ]] || fail "Depends lacks $need: $depends"
done
[ "$(dpkg-deb --field "$deb" Recommends)" = "qt6-translations-l10n" ] || fail "Recommends"

# Errors only: the checks that can raise one, without the slow informational ones.
lintian --fail-on error --suppress-tags-from-file /dev/null "$deb" >"$work/lintian.log" 2>&1 ||
  fail "lintian: $(cat "$work/lintian.log")"
exit $failed
