#!/usr/bin/env bash
# Measures what .ci/run costs from a cold compiler cache on a fresh copy of the project, stage by stage, and
# estimates how long it takes on a 2-core CI machine, against the budget of 40 minutes.
#
# Usage: scripts/ci-time.sh [--working-tree] [--jobs N] [--taskset] [--keep] [stage...]
#   (no option)      measures HEAD, cloned into a temporary folder
#   --working-tree   measures the checkout as it is, uncommitted and untracked files included
#   --jobs N         cores the measuring run may use (default 6, as the machine may be shared); CPU seconds do not
#                    depend on it
#   --taskset        runs every stage on two cores (taskset -c 0,1) instead, so that its wall time is the real one
#   --keep           keeps the copy; its build/*/.ninja_log has the time of every compile and link
# Stages are those of `.ci/run --list`; naming some measures only those.
#
# The 2-core estimate of a stage is its build's CPU seconds / 2, plus its tests' wall time when run two at a time,
# plus the rest of its CPU seconds in full (set-up and configure run on one core). A stage whose script does not
# log its steps (the fuzz stage) counts as CPU seconds / 2; its few seconds of fuzzing per target are serial, so
# that part is underestimated by half. Exits 1 when the estimate is over the budget.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
budget_minutes=40
working_tree=false
pinned=false
keep=false
jobs=6
stages=()
while [ $# -gt 0 ]; do
  case $1 in
    --working-tree) working_tree=true ;;
    --taskset) pinned=true ;;
    --keep) keep=true ;;
    --jobs) jobs=$2; shift ;;
    -h | --help) sed -n '2,18p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "ci-time: unknown option $1" >&2; exit 2 ;;
    *) stages+=("$1") ;;
  esac
  shift
done
[ "$jobs" -le "$(nproc)" ] || jobs=$(nproc)

work=$(mktemp -d "${TMPDIR:-/tmp}/ci-time.XXXXXX")
if $keep; then
  echo "ci-time: the copy stays in $work/src"
else
  trap 'rm -rf "$work"' EXIT
fi

copy=$work/src
git clone -q "$root" "$copy"
if $working_tree; then
  git -C "$root" diff HEAD --binary | git -C "$copy" apply --allow-empty
  (cd "$root" && git ls-files -z --others --exclude-standard | xargs -0 -r cp --parents -t "$copy")
fi
[ ${#stages[@]} -gt 0 ] || mapfile -t stages < <("$copy/.ci/run" --list)

if $pinned; then
  cpus=0,1
  test_jobs=()
else
  cpus=0-$((jobs - 1))
  test_jobs=(BRICKROAD_TEST_JOBS=2)
fi

report=$work/report
estimates=$work/estimates
printf '%-8s %9s %9s %12s\n' stage wall-min cpu-min 2-core-min >"$report"
: >"$estimates"
for stage in "${stages[@]}"; do
  steps=$work/$stage.steps
  : >"$steps"
  echo "ci-time: stage $stage (log: $work/$stage.log)"
  if ! env CCACHE_DISABLE=1 BRICKROAD_TIME_LOG="$steps" "${test_jobs[@]}" \
      /usr/bin/time -o "$work/$stage.time" -f '%e %U %S' taskset -c "$cpus" "$copy/.ci/run" "$stage" \
      >"$work/$stage.log" 2>&1; then
    tail -n 30 "$work/$stage.log" >&2
    echo "ci-time: stage $stage failed; its log is $work/$stage.log" >&2
    trap - EXIT
    exit 1
  fi
  awk -v stage="$stage" -v pinned="$pinned" -v report="$report" -v estimates="$estimates" '
    FNR == NR { wall = $1; cpu = $2 + $3; next }
    $2 == "build" { build += $4 + $5; logged = 1 }
    $2 == "test" { tests += $4 + $5; test_wall += $3; logged = 1 }
    END {
      if (pinned == "true") estimate = wall
      else if (logged) estimate = (cpu - build - tests) + build / 2 + test_wall
      else estimate = cpu / 2
      printf "%-8s %9.1f %9.1f %12.1f\n", stage, wall / 60, cpu / 60, estimate / 60 >>report
      print estimate >>estimates
    }' "$work/$stage.time" "$steps"
done
total=$(awk '{ total += $1 } END { printf "%.0f", total }' "$estimates")
awk -v total="$total" 'BEGIN { printf "%-8s %9s %9s %12.1f\n", "total", "", "", total / 60 }' >>"$report"
cat "$report"
for log in "$copy"/build/*/.ninja_log; do
  [ -f "$log" ] || continue
  echo "slowest steps in ${log#"$copy"/} (seconds of wall time):"
  awk 'NR > 1 { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' "$log" | sort -rn | head -n 5
done
if [ "$total" -gt $((budget_minutes * 60)) ]; then
  echo "ci-time: over the budget of $budget_minutes minutes on 2 cores" >&2
  exit 1
fi
echo "ci-time: within the budget of $budget_minutes minutes on 2 cores"
