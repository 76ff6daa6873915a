#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks it as a desktop and a
# packager see it: the desktop entry, the AppStream metadata, the manual pages
# and the programs; then builds the .deb and checks its fields.
# Usage: scripts/check-install.sh [BUILD_DIR]   (default: build)
source "$(dirname "$0")/common.sh"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
ensure_packages "${CHECK_PACKAGES[@]}"

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
P="$WORK/prefix"
fail() { echo "check-install: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$P" >/dev/null
VERSION="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")"
DESKTOP=("$P"/share/applications/*.desktop)
[ ${#DESKTOP[@]} -eq 1 ] && [ -f "${DESKTOP[0]}" ] || fail "expected one desktop entry in share/applications"
ID="$(basename "${DESKTOP[0]}" .desktop)"
for f in bin/ptconsole bin/ptsim "share/icons/hicolor/scalable/apps/$ID.svg" \
         "share/metainfo/$ID.metainfo.xml" share/man/man1/ptconsole.1 share/man/man1/ptsim.1; do
    [ -f "$P/$f" ] || fail "not installed: $f"
done

# The program's data (help documents, camera control lists) beside it in share/ptconsole.
for f in "$ROOT"/resources/*; do
    [ -f "$P/share/ptconsole/$(basename "$f")" ] || fail "not installed: share/ptconsole/$(basename "$f")"
done

desktop-file-validate "${DESKTOP[0]}" || fail "desktop entry"
grep -qx "Icon=$ID" "${DESKTOP[0]}" || fail "the desktop entry names another icon than $ID"
appstreamcli validate --no-net --pedantic "$P/share/metainfo/$ID.metainfo.xml" || fail "AppStream metadata"
grep -q "<release version=\"$VERSION\"" "$P/share/metainfo/$ID.metainfo.xml" || fail "no release $VERSION"
# The screenshot the metadata names is one the repository has.
shot="$(sed -n 's|.*<image>.*/\([^/<]*\)</image>.*|\1|p' "$P/share/metainfo/$ID.metainfo.xml")"
[ -n "$shot" ] && [ -f "$ROOT/docs/$shot" ] || fail "screenshot '$shot' not in docs/"

grep -q "TAVIR.BIN" "$P/share/man/man1/ptconsole.1" && grep -q "dialout" "$P/share/man/man1/ptconsole.1" \
    || fail "ptconsole.1 does not name the settings file and the dialout group"
for page in "$P"/share/man/man1/*.1; do
    for section in NAME SYNOPSIS OPTIONS EXAMPLES; do
        grep -q "^\.SH $section" "$page" || fail "$(basename "$page") has no $section section"
    done
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l -Tutf8 "$page" 2>&1 >/dev/null)"
    warnings+="$(groff -man -ww -z "$page" 2>&1)"
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done
# Every option that --help lists is in the manual page.
for prog in ptconsole ptsim; do
    text="$(groff -man -Tascii -P-cbou "$P/share/man/man1/$prog.1")"
    for opt in $(QT_QPA_PLATFORM=offscreen "$P/bin/$prog" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
        grep -qe "$opt" <<<"$text" || fail "$prog.1 does not describe $opt"
    done
done

# The installed programs run from the prefix, away from the build tree.
[ "$(cd / && QT_QPA_PLATFORM=offscreen "$P/bin/ptconsole" --version)" = "ptconsole $VERSION" ] \
    || fail "ptconsole --version does not print $VERSION"
(cd / && "$P/bin/ptsim" --help >/dev/null) || fail "ptsim --help"

# The package: dependencies from the linked libraries, and the control fields.
cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$WORK/deb" >/dev/null
DEB=("$WORK"/deb/ptconsole_"$VERSION"_*.deb)
[ -f "${DEB[0]}" ] || fail "cpack made no ptconsole_${VERSION}_*.deb"
for field in Package Version Section Maintainer Description Depends; do
    [ -n "$(dpkg-deb -f "${DEB[0]}" "$field")" ] || fail "the .deb has no $field"
done
# Read whole before grepping: grep -q stopping early would break the pipe under pipefail.
dpkg-deb -f "${DEB[0]}" Depends > "$WORK/depends.txt"
grep -q libqt6widgets6 "$WORK/depends.txt" || fail "Depends lacks the Qt libraries"
dpkg-deb -c "${DEB[0]}" > "$WORK/contents.txt"
grep -q "/usr/share/applications/$ID.desktop" "$WORK/contents.txt" || fail "the .deb lacks the desktop entry"
grep -q "/usr/share/ptconsole/Camera Help.RTF" "$WORK/contents.txt" || fail "the .deb lacks the help documents"
echo "Install check passed: $(du -sk "$P" | cut -f1) KiB installed, $(basename "${DEB[0]}") $(du -k "${DEB[0]}" | cut -f1) KiB."
