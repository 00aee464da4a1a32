#!/usr/bin/env bash
# Builds every configuration and runs every suite: native, native under the
# sanitizers (both with the fuzz corpus replays), the libFuzzer build, and the
# win32 build under Xvfb and Wine. Prints each suite's summary; fails when any
# suite fails.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${FS_JOBS:-$(nproc)}
failed=0
total_passed=0
total_failed=0
summary=()

log_dir="$root/build/logs"
mkdir -p "$log_dir"

# Adds the counts of a ctest run to the totals.
count_ctest() {
    local log=$1 line passed failed_count total
    line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
    if [ -n "$line" ]; then
        failed_count=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
        total=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line")
        passed=$((total - failed_count))
        total_passed=$((total_passed + passed))
        total_failed=$((total_failed + failed_count))
        echo "$line"
    fi
}

suite() {
    local name=$1 started=$SECONDS
    shift
    echo "=== $name"
    if "$@" >"$log_dir/$name.log" 2>&1; then
        summary+=("$(printf '%-12s passed  (%ds)' "$name" $((SECONDS - started)))")
        count_ctest "$log_dir/$name.log"
    else
        summary+=("$(printf '%-12s FAILED  (%ds, see build/logs/%s.log)' "$name" $((SECONDS - started)) "$name")")
        failed=1
        count_ctest "$log_dir/$name.log"
        tail -n 60 "$log_dir/$name.log"
    fi
}

build_preset() {
    cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j "$jobs"
}

# The test presets (CMakePresets.json) carry each suite's options.
native_suite() { build_preset native && ctest --preset native -j "$jobs"; }
asan_suite() { build_preset native-asan && ctest --preset native-asan -j "$jobs"; }
# The core tests under ThreadSanitizer: the workers' hand-overs to the GUI
# thread and the parallel loads and saves.
tsan_suite() { build_preset native-tsan && ctest --preset native-tsan -j "$jobs"; }
fuzz_suite() { build_preset fuzz; }
win32_suite() { build_preset win32 && "$root/tools/wine-tests" "$root/build/win32" -j "$jobs"; }

suite native native_suite
suite native-asan asan_suite
suite native-tsan tsan_suite
suite fuzz-build fuzz_suite
suite win32 win32_suite

echo
echo "=== summary"
printf '%s\n' "${summary[@]}"
# The first lines of each failed assertion, last, where a reader of only the
# end of the output still sees why.
if [ "$failed" -ne 0 ]; then
    echo
    echo "=== first failures"
    grep -h -A6 -E ': Failure$|^\[  FAILED  \] [A-Za-z]' "$log_dir"/*.log 2>/dev/null | cut -c1-200 | head -n 40
fi
echo "tests: $total_passed passed, $total_failed failed"
exit $failed
