#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that exactly the desktop program's files
# are there: the program, the launcher entry, the metainfo and one icon per theme size.
#     install_layout.sh CMAKE BUILD_DIR PREFIX APP_ID VERSION SIZE...
set -euo pipefail
cmake=$1 build=$2 prefix=$3 id=$4 version=$5
shift 5

fail() {
    echo "install layout: $*" >&2
    exit 1
}

rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

expected=(bin/tavimo share/applications/$id.desktop share/metainfo/$id.metainfo.xml)
for size in "$@"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
actual=$(cd "$prefix" && find . -type f -printf '%P\n' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$actual" = "$wanted" ] || fail "installed files differ from the expected ones:
$(diff <(echo "$wanted") <(echo "$actual") || true)"

[ -x "$prefix/bin/tavimo" ] || fail "bin/tavimo is not executable"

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
echo "install layout: ${#expected[@]} files in place under $prefix"
