# Shared by scripts/test and scripts/fuzz: builds the libFuzzer targets and
# runs each for a number of seconds, seeded with the default data files and
# the target's own seeds in tests/fuzz/seeds/TARGET where it has some.
# Needs common.sh.

mapfile -t TAVREL_FUZZ_TARGETS <"$(repo_root)/tests/fuzz/targets"

# fuzz_build BUILD_DIR: configures the fuzz preset into BUILD_DIR and builds.
fuzz_build() {
  local root
  root=$(repo_root)
  cmake -S "$root" --preset fuzz -B "$1" >/dev/null
  cmake --build "$1"
}

# fuzz_targets BUILD_DIR SECONDS [CORPUS_ROOT]
# With CORPUS_ROOT each target's corpus lives in CORPUS_ROOT/TARGET and grows
# from run to run; without it, each run starts from the seeds alone. Stops at
# the first failure and leaves its input and log in a folder it names.
fuzz_targets() {
  local build=$1 seconds=$2 keep=${3:-} root target work corpus
  root=$(repo_root)
  for target in "${TAVREL_FUZZ_TARGETS[@]}"; do
    work=$(mktemp -d)
    corpus=${keep:+$keep/$target}
    corpus=${corpus:-$work/corpus}
    mkdir -p "$corpus"
    cp "$root/data/Time.ini" "$root/data/Setting.ini" "$corpus/"
    if [ -d "$root/tests/fuzz/seeds/$target" ]; then
      cp "$root/tests/fuzz/seeds/$target/"* "$corpus/"
    fi
    echo "Fuzzing $target for ${seconds}s (corpus: $corpus)"
    if ! (cd "$work" && "$build/bin/fuzz_$target" -max_total_time="$seconds" \
        -print_final_stats=1 -artifact_prefix="$work/" "$corpus" >log 2>&1); then
      tail -n 60 "$work/log"
      echo "fuzz_$target found a failure; the input and log are in $work" >&2
      return 1
    fi
    grep -E 'stat::number_of_executed_units' "$work/log"
    rm -rf "$work"
  done
}
