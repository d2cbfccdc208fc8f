#!/usr/bin/env bash
# Every measurement of BENCHMARKS.md, one after the other (about 20 minutes on an idle machine).
#
#   bash bench/show/all.sh [BUILD_DIR]
set -euo pipefail
here="$(dirname "$0")"
for script in frames replay callgrind perf startup memory; do
    echo "=== $script"
    bash "$here/$script.sh" "${1:-build}"
done
echo "=== capture"
bash "$here/../capture/capture.sh" "${1:-build}"
