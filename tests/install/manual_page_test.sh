#!/bin/sh
# The manual page renders without a warning, and gives the same shell functions as the README.
# Usage: manual_page_test.sh MANUAL_PAGE README
set -u
page=$1
readme=$2
warnings=$(groff -man -ww -z "$page" 2>&1) || { echo "groff failed: $warnings"; exit 1; }
[ -z "$warnings" ] || { echo "$warnings"; exit 1; }

# A fenced block of the README, and the lines of the manual page from its first to its last line.
readme_block() { sed -n "/^\`\`\`$1\$/,/^\`\`\`\$/p" "$readme" | sed '1d;$d'; }
manual_lines() { sed -n "/^$1\$/,/^$2\$/p" "$page" | sed 's/\\-/-/g'; }
status=0
for shell in bash fish; do
    case $shell in
    bash) manual=$(manual_lines 'trelm() {' '}') ;;
    fish) manual=$(manual_lines 'function trelm' 'end') ;;
    esac
    if [ -z "$manual" ] || [ "$manual" != "$(readme_block $shell)" ]; then
        echo "the $shell function of the manual page is not the README's"
        status=1
    fi
done
exit $status
