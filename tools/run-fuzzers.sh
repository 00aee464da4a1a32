#!/usr/bin/env bash
# Runs every libFuzzer target of build/fuzz for the given seconds, on a copy of
# its seed corpus, and prints what each did.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
for fuzzer in "$root"/build/fuzz/fuzz/fuzz_*; do
    name=$(basename "$fuzzer"); name=${name#fuzz_}
    work="$root/build/fuzz/corpus-$name"
    mkdir -p "$work"
    cp -n "$root/fuzz/corpus/$name"/* "$work/" 2>/dev/null || true
    echo "=== $name for ${seconds}s"
    "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 "$work" 2>&1 | grep -E 'stat::number_of_executed_units|stat::new_units_added|ERROR|SUMMARY|Done' || true
done
