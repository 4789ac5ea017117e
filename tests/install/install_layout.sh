#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that exactly the desktop program's files
# are there: the program, its HEIF decoder, its window's module, the launcher entry, the metainfo, one icon per
# theme size, the man page and Debian's copyright and changelog.
#     install_layout.sh CMAKE BUILD_DIR PREFIX APP_ID VERSION MODULE_DIR SIZE...
set -euo pipefail
cmake=$1 build=$2 prefix=$3 id=$4 version=$5 module_dir=$6
shift 6

fail() {
    echo "install layout: $*" >&2
    exit 1
}

rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

doc=share/doc/tavimo
expected=(bin/tavimo libexec/tavimo/tavimo-heif-decoder $module_dir/tavimo-window.so share/applications/$id.desktop share/metainfo/$id.metainfo.xml
    $doc/copyright $doc/changelog.gz share/man/man1/tavimo.1.gz)
for size in "$@"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
actual=$(cd "$prefix" && find . -type f -printf '%P\n' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$actual" = "$wanted" ] || fail "installed files differ from the expected ones:
$(diff <(echo "$wanted") <(echo "$actual") || true)"

[ -x "$prefix/bin/tavimo" ] || fail "bin/tavimo is not executable"
# The program looks for it there, beside its own folder.
[ -x "$prefix/libexec/tavimo/tavimo-heif-decoder" ] \
    || fail "libexec/tavimo/tavimo-heif-decoder is not executable"

# The installed program finds its window's module and keeps its window open until stopped.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
status=0
QT_QPA_PLATFORM=offscreen HOME="$home" XDG_CONFIG_HOME="$home/.config" timeout 3 "$prefix/bin/tavimo" \
    >/dev/null 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "the installed program ended with status $status instead of keeping its window open"

for size in "$@"; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    file -b "$icon" | grep -q "^PNG image data, $size x $size," \
        || fail "$icon is not a $size x $size PNG: $(file -b "$icon")"
done

entry="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
! grep -n '@[A-Z_]*@' "$entry" "$metainfo" || fail "a template placeholder was left unfilled"
grep -qx "Icon=$id" "$entry" || fail "the launcher entry does not name the icon $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || fail "the metainfo does not launch $id.desktop"
grep -q "<release version=\"$version\" date=\"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\"/>" "$metainfo" \
    || fail "the metainfo has no dated release $version"

# Debian's compression: the highest level, and neither the file's name nor its time, so
# that a rebuild gives the same bytes.
for packed in "$prefix/$doc/changelog.gz" "$prefix/share/man/man1/tavimo.1.gz"; do
    [[ "$(file -b "$packed")" == "gzip compressed data, max compression, from Unix, original"* ]] \
        || fail "$packed is not packed as gzip -9n: $(file -b "$packed")"
done
changelog_version=$(zcat "$prefix/$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[ "$changelog_version" = "$version" ] \
    || fail "the changelog's latest entry is $changelog_version, not $version"
changelog_date=$(date -u -d "$(zcat "$prefix/$doc/changelog.gz" | dpkg-parsechangelog -l - -S Date)" +%F)
grep -q "<release version=\"$version\" date=\"$changelog_date\"/>" "$metainfo" \
    || fail "the changelog's date $changelog_date is not the metainfo's release date"
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$prefix/$doc/copyright" || fail "the copyright file is not in the machine-readable format"
grep -qx 'Copyright: [0-9]\{4\} Orlenta' "$prefix/$doc/copyright" \
    || fail "the copyright file does not name Orlenta as the holder"

echo "install layout: ${#expected[@]} files in place under $prefix"
