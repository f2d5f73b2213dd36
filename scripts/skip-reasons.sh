#!/bin/sh
# Prints each test that the last ctest run skipped with the reason it gave, from ctest's log.
# A test program gives its reason as GoogleTest's skip message, a shell test as a line
# "skipped: reason".
# Usage: scripts/skip-reasons.sh build-test/Testing/Temporary/LastTest.log
set -eu
log=$1
[ -f "$log" ] || exit 0
awk '
/^[0-9]+\/[0-9]+ Test: / { name = $3; reason = ""; grab = 0; next }
/: Skipped$/ { grab = 1; next }
/^\[  SKIPPED \] / { if (grab) found[name] = reason; grab = 0; next }
grab { reason = reason (reason == "" ? "" : " ") $0; next }
/^skipped: / { found[name] = substr($0, 10) }
END {
    n = 0
    for (test in found) names[++n] = test
    if (n == 0) exit
    for (i = 2; i <= n; i++)
        for (j = i; j > 1 && names[j - 1] > names[j]; j--) {
            t = names[j]; names[j] = names[j - 1]; names[j - 1] = t
        }
    print "Skipped, and why:"
    for (i = 1; i <= n; i++) print "\t" names[i] ": " found[names[i]]
}' "$log"
