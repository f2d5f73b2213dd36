#!/bin/sh
# Runs each fuzz target built in build-fuzz for the given seconds, over its seeds, its kept cases
# and a working corpus in build-fuzz/corpus, and tells the executions and the findings. A
# failing input lands in fuzz/cases/NAME/.
# Usage: scripts/run-fuzz.sh SECONDS fuzz_NAME...
set -u
cd "$(dirname "$0")/.."
seconds=$1
shift
status=0
for program in "$@"; do
    name=${program#fuzz_}
    mkdir -p "build-fuzz/corpus/$name" "fuzz/cases/$name"
    log="build-fuzz/$name.log"
    if "build-fuzz/$program" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="fuzz/cases/$name/" "build-fuzz/corpus/$name" "fuzz/seeds/$name" \
        "fuzz/cases/$name" >"$log" 2>&1; then
        result="no finding"
    else
        result="FINDING kept in fuzz/cases/$name/ (see $log)"
        status=1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    echo "$name: ${runs:-?} executions in $seconds s, $result"
done
exit $status
