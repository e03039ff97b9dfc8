#!/usr/bin/env bash
# Builds keyhouse at BASE (a commit, default the parent of the start-up work)
# out of tree in a scratch folder, builds this tree's release keyhouse and
# bench_startup, and times both side by side under a virtual display.
#   bench/startup/compare_startup.sh [BASE] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../.."
base=${1:-1585666}
runs=${2:-20}
scratch=${TMPDIR:-/tmp}/keyhouse-base-$base
if [[ ! -x $scratch/build/app/keyhouse ]]; then
  rm -rf "$scratch" && mkdir -p "$scratch/src"
  git archive "$base" | tar -x -C "$scratch/src"
  if ! { cmake -S "$scratch/src" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEYHOUSE_TESTS=OFF -DKEYHOUSE_BENCH=OFF >"$scratch/build.log" 2>&1 &&
         cmake --build "$scratch/build" --target keyhouse -j"${JOBS:-8}" >>"$scratch/build.log" 2>&1; }; then
    tail -n 20 "$scratch/build.log"
    # An older commit may need packages this tree's bootstrap no longer installs
    # (1585666: libepoxy-dev): its own bootstrap lists them.
    echo "compare_startup: $base did not build (log: $scratch/build.log); its own $scratch/src/scripts/bootstrap installs what it needs" >&2
    exit 1
  fi
fi
cmake --preset release >/dev/null
cmake --build --preset release --target keyhouse bench_startup -j"${JOBS:-8}" >/dev/null
exec xvfb-run -a -s "-screen 0 1280x1400x24" env LIBGL_ALWAYS_SOFTWARE=1 build/release/bench/startup/bench_startup \
  --current build/release/app/keyhouse --base "$scratch/build/app/keyhouse" --base-assets "$scratch/src/assets" \
  --runs "$runs" ${CPU:+--cpu "$CPU"}
