#!/usr/bin/env bash
# Runs every fuzz target of a clang build configured with -DTALLYWORKS_FUZZ=ON for SECONDS
# seconds each (default 5). Each target starts from its seeds (fuzz/seeds, and data/ for
# the JSON readers) and grows its corpus in BUILD_DIR/fuzz-corpus/<target>, so a longer
# run later goes on from what an earlier one found. A broken property or a crash stops
# with the reproducer written to BUILD_DIR/fuzz-crashes/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-fuzz}
seconds=${1:-5}
seeds=$root/fuzz/seeds
json_seeds=$(mktemp -d)
trap 'rm -rf "$json_seeds"' EXIT
find "$root/data" -name '*.json' -exec cp {} "$json_seeds" \;

declare -A corpora=(
    [ReplayScriptFuzz]="$seeds/replay"
    [RecordsFuzz]="$seeds/records $json_seeds"
    [SerializersFuzz]="$seeds/serializers"
    [ScoreCodeFuzz]="$seeds/score-code $seeds/big-integer"
    [SettingsFuzz]="$json_seeds"
    [FormatterFuzz]="$seeds/formatter"
    [InvariantFormatFuzz]="$seeds/invariant $seeds/big-integer"
    [BigIntegerFuzz]="$seeds/big-integer"
)
mkdir -p "$build/fuzz-crashes"
for target in "${!corpora[@]}"; do
    echo "== fuzzing $target for ${seconds}s"
    corpus=$build/fuzz-corpus/$target
    mkdir -p "$corpus"
    # shellcheck disable=SC2086 # the seed folders are a list
    set +e
    "$build/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$build/fuzz-crashes/$target-" "$corpus" ${corpora[$target]} \
        > "$build/fuzz-crashes/$target.log" 2>&1
    status=$?
    set -e
    grep -aE '^(stat::number_of_executed_units|==|SUMMARY|property broken|Done)' "$build/fuzz-crashes/$target.log" || true
    # A target that ends badly before it wrote a reproducer (a crash while starting) fails too.
    if [[ $status -ne 0 ]]; then
        tail -n 20 "$build/fuzz-crashes/$target.log" >&2
        echo "fuzz: $target ended with status $status; its output is in $build/fuzz-crashes/$target.log" >&2
        exit 1
    fi
    if compgen -G "$build/fuzz-crashes/$target-*" > /dev/null; then
        echo "fuzz: $target failed; reproducers in $build/fuzz-crashes" >&2
        exit 1
    fi
done
