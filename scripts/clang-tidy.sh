#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the program's own sources: app/,
# operations/, media/, pictures/, captions/, cli/ and heif_decoder/. Any finding fails.
# Usage: scripts/clang-tidy.sh [BUILD_DIR], where BUILD_DIR holds the compile_commands.json
# that CMake writes (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
if [ ! -f "$build/compile_commands.json" ]; then
    echo "clang-tidy: no $build/compile_commands.json; configure the build first" >&2
    exit 2
fi
# The moc files of the sources are generated first, so every include is there.
cmake --build "$build" --target tavimo_app_autogen tavimo_media_autogen tavimo_operations_autogen >/dev/null

# One file list a core, as the rest of the build uses every core.
git ls-files 'app/*.cpp' 'operations/*.cpp' 'media/*.cpp' 'pictures/*.cpp' 'captions/*.cpp' 'cli/*.cpp' \
    'heif_decoder/*.cpp' \
    | xargs -P "$(nproc)" -n 4 clang-tidy-14 -p "$build" --quiet
echo "clang-tidy: no findings"
