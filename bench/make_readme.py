#!/usr/bin/env python3
"""Writes bench/README.md: one table of the current figures, case by case.

The cases are bench/cases.tsv: what is timed, the program, the benchmark and
its peer (a yardstick or peer tool timed in the same run), and the figure last
recorded (ratio = case time / peer time, with the machine's load then).

  bench/make_readme.py                 the table from the recorded figures
  bench/make_readme.py --run           runs every program of the table from
                                       build-bench/bench (its cases and peers
                                       only) into Google Benchmark JSON files
                                       and takes the figures from them
  bench/make_readme.py --results DIR   figures from JSON files already written
                                       (--benchmark_out=DIR/<program>.json)
  --cores LIST                         with --run: every program held to
                                       those cores (taskset -c LIST, 12,13
                                       say); the figures go to the rows
                                       measured on as many cores (a row of
                                       the same case on all cores keeps its
                                       own)
  --record                             keeps the new figures in cases.tsv

Each row states the cores it was measured on (the cores column: their count,
and which, or "all" for a run held to none); a row without it takes the count
its load names ("12.3 on 15 cores": all 15). A case measured both on two cores
and on all of them has a row for each.

A case whose JSON holds no figure keeps the one recorded. Rows without a
benchmark name time whole processes against a peer tool (peers.sh,
repeat_peers.sh, effects_peers.sh, rotate_peers.sh, repro_peers.sh, or a driver beside the peer's command):
their figures are recorded from those runs' own reports.
"""
import argparse
import csv
import json
import os
import pathlib
import re
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
COLUMNS = ["case", "program", "benchmark", "peer", "ratio", "load"]
OPTIONAL = ["cores"]
UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def read_cases(path):
    with open(path, newline="") as f:
        rows = [line for line in f if line.strip() and not line.startswith("#")]
    cases = list(csv.DictReader(rows, delimiter="\t"))
    for row in cases:
        missing = [c for c in COLUMNS if row.get(c) is None]
        if missing:
            sys.exit(f"{path}: the row {row.get('case')!r} lacks {', '.join(missing)}")
    return cases


def write_cases(path, cases):
    with open(path) as f:
        comments = [line for line in f if line.startswith("#")]
    with open(path, "w", newline="") as f:
        f.writelines(comments)
        writer = csv.DictWriter(f, COLUMNS + OPTIONAL, delimiter="\t", lineterminator="\n")
        writer.writeheader()
        writer.writerows(cases)


def is_benchmark(row):
    """A Google Benchmark row; the others (a whole-process driver against a peer tool, a peers script) are recorded."""
    return bool(row["benchmark"]) and not row["program"].endswith(".sh")


def name_filter(names):
    # Benchmark names hold '/' and ':' but no regular-expression characters to escape beyond these.
    escaped = sorted({n.replace(".", r"\.") for n in names})
    return "^(" + "|".join(escaped) + ")$"


def command(row):
    if not is_benchmark(row):
        return f"{row['program']} vs {row['peer']}"
    return f"{row['program']} --benchmark_filter='{name_filter([row['benchmark'], row['peer']])}'"


def cores_of(row):
    """The cores column as stated, or the count the load names (then all of them)."""
    stated = (row.get("cores") or "").strip()
    if stated:
        return stated
    load = row.get("load") or ""
    held = re.search(r"(\d+) cores \(([\d,-]+)\)", load)
    if held:
        return f"{held.group(1)} ({held.group(2)})"
    match = re.search(r"on (\d+) cores", load)
    return f"{match.group(1)} (all)" if match else "not stated"


def core_count(text):
    match = re.match(r"\s*(\d+)", text)
    return int(match.group(1)) if match else None


def pinned_count(cores):
    """How many cores a taskset list names (12,13 or 0-3,8)."""
    count = 0
    for part in cores.split(","):
        low, _, high = part.partition("-")
        count += int(high or low) - int(low) + 1
    return count


def measured_here(row, cores):
    """A row the run measures: on as many cores as it is held to, or on all (no --cores)."""
    stated = cores_of(row)
    if cores:
        return core_count(stated) == pinned_count(cores)
    return "all" in stated or stated == "not stated"


def run_programs(cases, build, results, timeout, cores=None):
    results.mkdir(parents=True, exist_ok=True)
    programs = {}
    for row in filter(is_benchmark, cases):
        if measured_here(row, cores):
            programs.setdefault(row["program"], set()).update([row["benchmark"], row["peer"]])
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    for program, names in sorted(programs.items()):
        exe = build / "bench" / program
        if not exe.exists():
            print(f"{exe} is not built: its rows keep the recorded figures", file=sys.stderr)
            continue
        out = results / f"{program}.json"
        print(f"running {program} ...", file=sys.stderr)
        try:
            pin = ["taskset", "-c", cores] if cores else []
            done = subprocess.run(pin + [str(exe), f"--benchmark_filter={name_filter(names)}", "--benchmark_format=json",
                                   f"--benchmark_out={out}", "--benchmark_out_format=json"],
                                  env=env, stdout=subprocess.DEVNULL, timeout=timeout)
        except subprocess.TimeoutExpired:
            out.unlink(missing_ok=True)
            print(f"{program} ran past {timeout} s: its rows keep the recorded figures", file=sys.stderr)
            continue
        if done.returncode != 0:
            out.unlink(missing_ok=True)
            print(f"{program} failed ({done.returncode}): its rows keep the recorded figures", file=sys.stderr)


def read_results(results):
    """{program: (times in ns by benchmark name, load text)} from the JSON files."""
    found = {}
    for path in sorted(pathlib.Path(results).glob("*.json")):
        try:
            data = json.loads(path.read_text())
        except (OSError, ValueError) as e:
            print(f"{path}: {e}", file=sys.stderr)
            continue
        times, medians = {}, {}
        for b in data.get("benchmarks", []):
            if b.get("error_occurred"):
                continue
            ns = b["real_time"] * UNIT_NS.get(b.get("time_unit", "ns"), 1.0)
            if b.get("run_type") != "aggregate":
                times.setdefault(b["name"], ns)
            elif b.get("aggregate_name") == "median":
                # Repeated runs: the median stands for the case.
                medians[b.get("run_name", b["name"])] = ns
        times.update(medians)
        context = data.get("context", {})
        load = context.get("load_avg") or []
        text = f"{load[0]:.1f} on {context.get('num_cpus', '?')} cores" if load else "unknown"
        found[path.stem] = (times, text)
    return found


def table(cases):
    lines = ["| case | command | cores | ratio | machine load |", "|---|---|---|---|---|"]
    for row in cases:
        ratio = row["ratio"] or "not measured yet"
        # A bar inside a table cell, code included, is written escaped.
        shown = command(row).replace("|", "\\|")
        lines.append(f"| {row['case']} | `{shown}` | {cores_of(row)} | {ratio} | {row['load'] or '-'} |")
    return "\n".join(lines)


README = """# Benchmarks

Google Benchmark programs, one per source file, built with
`cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRAPESMITH_BUILD_BENCH=ON`
into `build-bench/bench/`; whole processes against peer tools through `peers.sh`,
`repeat_peers.sh`, `effects_peers.sh`, `rotate_peers.sh` and `repro_peers.sh`.

Each figure is a ratio of times taken in the same run: the case's time over its
peer's (a plain reference loop or a peer tool on the same pixels), below 1 when
ours is faster. The cores are those the row was measured on: their count and
which (a run held to them with `taskset`), or all of the machine's; a case
measured on two cores and on all of them has a row for each. The load is the
machine's one-minute load average when it was measured. The cases are
`cases.tsv`; this file is written by
`bench/make_readme.py` (`--run` to measure again from `build-bench`, `--record`
to keep the new figures in `cases.tsv`; `--run --cores 12,13` to measure the
rows on two cores with every program held to those). The history of the
figures is in the commit messages. The peer scripts take `CORES` to hold both
sides to the same cores.

The sanitizer build (`SANITIZE=1 bash scripts/test.sh`, the CI run) builds
every program here and runs each once on a small input (`smoke.tsv`, tests
labelled `bench`), so a benchmark that no longer builds or aborts fails it.

{table}
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--run", action="store_true", help="run the benchmarks before writing the table")
    parser.add_argument("--build", default="build-bench", type=pathlib.Path, help="the benchmark build (build-bench)")
    parser.add_argument("--results", type=pathlib.Path, help="folder of the JSON outputs (build-bench/bench-results)")
    parser.add_argument("--cores", help="with --run: hold every program to these cores (taskset -c list)")
    parser.add_argument("--record", action="store_true", help="keep the measured figures in cases.tsv")
    parser.add_argument("--timeout", default=900, type=int, help="seconds a program may run (900)")
    parser.add_argument("--cases", default=HERE / "cases.tsv", type=pathlib.Path)
    parser.add_argument("--out", default=HERE / "README.md", type=pathlib.Path)
    args = parser.parse_args()

    cases = read_cases(args.cases)
    results = args.results or args.build / ("bench-results" + (f"-on-{args.cores}" if args.cores else ""))
    if args.run:
        run_programs(cases, args.build, results, args.timeout, args.cores)
    measured = read_results(results) if results.is_dir() else {}
    for row in filter(is_benchmark, cases):
        if (args.run or args.results) and not measured_here(row, args.cores):
            continue
        times, load = measured.get(row["program"], ({}, ""))
        if row["benchmark"] in times and times.get(row["peer"]):
            row["ratio"] = f"{times[row['benchmark']] / times[row['peer']]:.3g}"
            row["load"] = load
            if args.cores:
                row["cores"] = f"{pinned_count(args.cores)} ({args.cores})"
    args.out.write_text(README.format(table=table(cases)))
    if args.record:
        write_cases(args.cases, cases)


if __name__ == "__main__":
    main()
