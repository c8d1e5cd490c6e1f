#!/usr/bin/env bash
# Runs one fuzzer for a bounded time from its seeds; fails on any crash,
# leak or sanitizer report. What it finds is kept beside the build.
set -euo pipefail
fuzzer=$1 seeds=$2 secondi=$3
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
mkdir -p "$lavoro/corpus" "$(dirname "$fuzzer")/trovati"
"$fuzzer" -max_total_time="$secondi" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$(dirname "$fuzzer")/trovati/" "$lavoro/corpus" "$seeds"
