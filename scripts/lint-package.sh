#!/usr/bin/env bash
# Checks the Debian package that `make package` wrote: it must hold the man page, the
# copyright file and the changelog, and Debian's own checker must find no error and no
# warning in it (its remarks are shown too).
#     lint-package.sh [DEB]    without DEB, the newest build/tavimo_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

deb="${1:-$(ls -t build/tavimo_*.deb 2>/dev/null | head -n 1)}"
[ -f "$deb" ] || { echo "lint-package: no package; run make package first" >&2; exit 1; }

contents=$(dpkg-deb -c "$deb")
for file in usr/share/man/man1/tavimo.1.gz usr/share/doc/tavimo/copyright \
    usr/share/doc/tavimo/changelog.gz; do
    grep -E " \./$file\$" <<<"$contents" \
        || { echo "lint-package: $deb lacks /$file" >&2; exit 1; }
done

lintian --info --display-info --fail-on error,warning "$deb"
echo "lint-package: lintian found no error and no warning in $deb"
