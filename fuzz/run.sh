#!/usr/bin/env bash
# Runs the harnesses of a fuzzing build (make fuzz): each first over its regression inputs, which
# must all pass, then for the given seconds over its corpus in <build>/corpus/<harness>, seeded
# from the golden files of the tests, fuzz/seeds and the media seeds the build wrote with ffmpeg.
# A find is written to <build>/finds/.
# --smoke starts from the seeds alone in a fresh corpus, so a short run (make test) takes the same
# time however much an earlier long run has found. The seeds of each run are its own, so runs of
# different harnesses may go at once.
# usage: fuzz/run.sh [--smoke] <build folder> <seconds per harness> [harness...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
corpora=""
if [ "${1:-}" = --smoke ]; then
  corpora="$work/corpus"
  shift
fi
build=$(cd "$1" && pwd)
seconds=$2
shift 2
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=($(cd "$build/fuzz" && ls -- *Fuzzer))

seeds="$work/seeds"
"$build/fuzz/MakeSeeds" "$seeds" "$root"/mediadata/tests/fixtures/*.lxb
cp -r "$root"/fuzz/seeds/. "$build"/fuzz/media-seeds/. "$seeds"/
rm -f "$seeds/written"
mkdir -p "$seeds/IniListFuzzer" "$seeds/VersionFuzzer" "$seeds/RtfFuzzer"
cp "$root"/mediadata/tests/fixtures/*.lx[bs] "$seeds/IniListFuzzer"/
cp "$root"/platform/win32/tests/fixtures/*.rtf "$seeds/RtfFuzzer"/
# A small shared object with a version record of its own.
printf '__attribute__((used, section(".lxversion"))) static const unsigned record[6] =
        {0xFEEF04BDu, 0x00010000u, 0x00020001u, 0x00030007u, 0x00020001u, 0x00030007u};\n' |
  clang -x c -shared -nostdlib -s -o "$seeds/VersionFuzzer/record.so" -

mkdir -p "$build/finds"
for harness in "${harnesses[@]}"; do
  echo "== $harness"
  binary="$build/fuzz/$harness"
  regressions=("$root/fuzz/regressions/$harness"/*)
  if [ -e "${regressions[0]}" ]; then
    "$binary" -rss_limit_mb=2048 -timeout=10 "${regressions[@]}" > "$build/finds/$harness.regressions.log" 2>&1 ||
      { tail -30 "$build/finds/$harness.regressions.log"; echo "$harness: a regression input fails"; exit 1; }
  fi
  corpus="${corpora:-$build/corpus}/$harness"
  mkdir -p "$corpus" "$seeds/$harness"
  "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/finds/$harness-" "$corpus" "$seeds/$harness" > "$build/finds/$harness.log" 2>&1 ||
    { tail -30 "$build/finds/$harness.log"; echo "$harness: found a fault (input in $build/finds/)"; exit 1; }
  grep -h -E '^stat::(number_of_executed_units|average_exec_per_sec)' "$build/finds/$harness.log" || true
done
