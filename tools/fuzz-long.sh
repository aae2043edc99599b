#!/usr/bin/env bash
# Open-ended fuzzing, outside CI: every fuzz target of the fuzz preset for
# FUZZ_SECONDS (default 600) from a random seed, on its seeds and the committed
# corpus. New inputs stay in build/fuzz/fuzz/corpus/<target>/; an input that fails
# is written to build/fuzz/findings/<target>/ and belongs, with its fix, in
# fuzz/corpus/<target>/, where CI's fixed-seed runs replay it.
#   tools/test.sh fuzz-long [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-600}
build=build/fuzz
ctest --test-dir "$build" -R '\.seeds$' --output-on-failure
targets=("$@")
if ((${#targets[@]} == 0)); then
  mapfile -t targets < <(find "$build/fuzz" -maxdepth 1 -type f -executable -name 'fuzz_*' ! -name '*_seeds' -printf '%f\n' | sort)
fi
failed=0
for target in "${targets[@]}"; do
  findings=$build/findings/$target
  mkdir -p "$findings" "$build/fuzz/corpus/$target"
  committed=()
  [[ -d fuzz/corpus/$target ]] && committed=("fuzz/corpus/$target")
  echo "== $target for ${seconds} s"
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      -print_final_stats=1 -artifact_prefix="$findings/" \
      "$build/fuzz/corpus/$target" "${committed[@]}"; then
    echo "$target found a failing input: see $findings/" >&2
    failed=1
  fi
done
exit $failed
