#!/bin/sh
# Fails when a source file differs from what clang-format makes of it with .clang-format.
set -eu
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is missing: scripts/deps.sh test installs it"; exit 1; }
differ=$(find src tests bench fuzz -name '*.cpp' -o -name '*.h' | sort |
    xargs clang-format --dry-run --Werror 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*clang-format.*/\1/p' | uniq)
if [ -n "$differ" ]; then
    for file in $differ; do echo "$file: differs from .clang-format"; done
    echo "Run 'make format' to format them, then commit the result."
    exit 1
fi
