#!/usr/bin/env python3
"""Prints the performance table of two tarnsim builds side by side and checks that both give the
same results.

    perf_table.py BEFORE_TARNSIM AFTER_TARNSIM [--work DIR] [--repeats N] [--no-callgrind]

Each tarnsim is expected in a build tree (BUILD/bin/tarnsim); the benchmarks built beside it
(BUILD/bench/sparse/sparse_bench, BUILD/bench/sparse/factor_trace, BUILD/bench/decks/deck_bench)
give the rows that need them, and a row whose program is missing says so. To measure the sparse
rows of an older tree, copy bench/sparse into it and build sparse_bench and factor_trace there.

Rows (the minimum of --repeats runs, 3 by default, where a run is short):
  random MNA 10k, ours / KLU: first factorisation, refactorisation, solve, entries of L and U
      (and the same for the matrices of the operating points of the inverter chains and the NAND
      network, with residuals and the second ordering against the first)
  banded matrices, ours / KLU, first factorisation: the operating points of inverter chains of
      2k, 5k and 10k stages, RC ladders of 10k, 40k and 100k unknowns
  NAND network, 5000 gates: the operating point's first and second orderings (entries of L and U),
      the mean refactorisation, the whole 0.3 ns transient
  one RC section, a million steps: tarnsim -b (with a .print card) and tarnsim -u -b -r; the
      Newton iterations per accepted point (.options acct)
  whole runs on one core (the first processor this process may use): the NAND network's
      transient in CPU seconds, and its largest difference before against after in units of the
      run's tolerances; the peak resident memory of the 20k-stage inverter chain's operating
      point, and of reading a 200k-gate NAND deck (no analysis) against its size; the bytes of
      a set-up MOSFET instance, of its record as read and of what its setup adds, and of a card
      record (BUILD/bench/mosfet/record_size)
  BSIM2 against level 1, instructions of the model's load per evaluation (valgrind's callgrind),
      rings of 5 and 51 stages
  subcircuits, .op: 10k and 100k instances of one definition, 10k and 100k definitions
  nodes shared by many devices, .op: 10k, 30k and 100k two-resistor branches from one driven
      node; chains of 5k, 20k and 50k CMOS inverters (vdd on every p-channel device)
  the local NAND network (inputs mostly from the last 200 signals): the operating point's second
      ordering against its first (entries of L and U)
  NAND chains on eight shared inputs, 2k, 20k and 200k gates, .op: the first ordering's entries of
      L and U and its time (factor_trace)
Then every deck's results before and after: raw files equal to the last digit, or within 1e-12
of each other (decks/compare_raw.py), or, where bypass changes the arithmetic, within the run's
tolerances (the largest difference in their units); the -b run's printed table identical.
"""
import argparse
import math
import concurrent.futures
import os
import pathlib
import re
import shutil
import subprocess
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE / "decks"))
import compare_raw  # noqa: E402
import generate_decks  # noqa: E402


def build_tool(tarnsim, relative):
    tool = pathlib.Path(tarnsim).resolve().parent.parent / relative
    return tool if tool.exists() else None


def timed(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=None):
    start = time.monotonic()
    subprocess.run(command, stdout=stdout, stderr=stderr, cwd=cwd, check=False)
    return time.monotonic() - start


def best_of(repeats, command, **kwargs):
    return min(timed(command, **kwargs) for _ in range(repeats))


def dumped_matrices(tarnsim, decks, out):
    """The first two matrices the operating points of the inverter chains and the NAND network
    order, written by factor_trace."""
    trace_tool = build_tool(tarnsim, "bench/sparse/factor_trace")
    if not trace_tool:
        return []
    nand = decks / "nand5000_op.cir"
    nand.write_text(re.sub(r"^\.tran .*$", ".op", (decks / "nand5000.cir").read_text(), flags=re.M))
    runs = [(f"inverters{n}_op", decks / f"inverters_op_{n}.cir") for n in INVERTER_CHAINS]
    files = []
    for name, deck in runs + [("nand5000_op", nand)]:
        prefix = out / name
        subprocess.run([str(trace_tool), f"--trace={prefix}.trace", f"--dump={prefix}",
                        "--dumps=2", "--", "-b", "-r", f"{prefix}.raw", str(deck)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        files += [f"{prefix}.1", f"{prefix}.2"]
    return [f for f in files if os.path.exists(f)]


INVERTER_CHAINS = (2000, 5000, 10000)
LADDERS = {"ladder5000": "10k", "ladder20000": "40k", "ladder50000": "100k"}


def one_core_run(command, stdout=subprocess.DEVNULL):
    """(CPU seconds, peak resident MB) of one run pinned to the first processor this process
    may use, from the operating system's accounting of the finished child."""
    core = min(os.sched_getaffinity(0))
    child = subprocess.Popen(command, stdout=stdout, stderr=subprocess.DEVNULL,
                             preexec_fn=lambda: os.sched_setaffinity(0, {core}))
    _, _, usage = os.wait4(child.pid, 0)
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0


def read_deck(decks):
    """A 200k-gate NAND deck without analysis cards: what reading a deck of about 40 MB costs."""
    deck = decks / "nand200000_read.cir"
    if not deck.exists():
        text = generate_decks.nand_network(200000)
        deck.write_text(re.sub(r"^\.(options acct|tran) .*\n|^\.options acct\n", "", text,
                               flags=re.M))
    return deck


def whole_runs(tarnsim, decks, out, repeats):
    """The rows of whole runs: NAND transient CPU seconds on one core (the median of the
    repeats), RC iterations per accepted point, the peaks of the inverter chain and the deck
    read, the record sizes."""
    row = {}
    nand = decks / "nand5000.cir"
    row["nand_cpu"] = sorted(one_core_run([tarnsim, "-b", "-r", str(out / "nand5000_one.raw"),
                                           str(nand)])[0]
                             for _ in range(repeats))[repeats // 2]
    acct = decks / "rc_acct.cir"
    acct.write_text((decks / "rc_raw.cir").read_text().replace(".end", ".options acct\n.end"))
    with open(out / "rc_acct.out", "w") as listing:
        subprocess.run([tarnsim, "-b", "-r", str(out / "rc_acct.raw"), str(acct)], stdout=listing,
                       stderr=subprocess.STDOUT, check=False)
    summary = {}
    with open(out / "rc_acct.out") as listing:
        for line in listing:
            if line.startswith(("Transient iterations", "Accepted timepoints")):
                summary[line.split("=")[0].strip()] = int(line.split("=")[1])
    if len(summary) == 2:
        row["rc_iterations"] = summary["Transient iterations"] / summary["Accepted timepoints"]
    row["chain_peak"] = min(one_core_run([tarnsim, "-b", "-r", str(out / "chain20000.raw"),
                                          str(decks / "inverters_op_20000.cir")])[1]
                            for _ in range(repeats))
    deck = read_deck(decks)
    row["read_peak"] = one_core_run([tarnsim, "-b", str(deck)])[1]
    row["read_text"] = deck.stat().st_size / 2**20
    sizes = build_tool(tarnsim, "bench/mosfet/record_size")
    if sizes:
        text = subprocess.run([str(sizes)], capture_output=True, text=True, check=False).stdout
        row["records"] = dict((l.rsplit(" ", 1)[0], int(l.rsplit(" ", 1)[1]))
                              for l in text.splitlines() if l.strip())
    return row


def sparse_rows(tarnsim, matrices):
    """The ours / KLU row of the random MNA pattern, the first factorisation's ratio of the banded
    matrices (the first matrix of each inverter chain, the ladders), and the bench's lines for the
    dumped matrices (ratios, residual, and the next ordering of a run)."""
    bench = build_tool(tarnsim, "bench/sparse/sparse_bench")
    if not bench:
        return None, [], {}
    names = ["mnarandom10000", *LADDERS] + [os.path.basename(m) for m in matrices]
    text = subprocess.run([str(bench), *[f"--matrix={m}" for m in matrices],
                           "--benchmark_filter=/(" + "|".join(re.escape(n) for n in names) + ")",
                           "--benchmark_repetitions=3", "--benchmark_min_time=0.5"],
                          capture_output=True, text=True, check=False).stdout
    row, lines, banded = None, [], {}
    chains = [f"inverters{n}_op.1" for n in INVERTER_CHAINS]
    for line in text.splitlines():
        words = line.split()
        if words and words[0] == "mnarandom10000" and len(words) >= 5 and words[1] != "-":
            row = [float(w) for w in words[1:5]]
        elif words and (words[0] in LADDERS or words[0] in chains) and len(words) >= 2 \
                and re.fullmatch(r"[\d.]+", words[1]):
            banded[words[0]] = float(words[1])
            if words[0] in chains:
                lines.append(line)
        elif words and (words[0] in names[len(LADDERS) + 1:] or words[0] == "ours"):
            lines.append(line)
    return row, lines, banded


def nand_rows(tarnsim, decks, out):
    """(first entries, second entries, mean refactorisation s, transient s), from factor_trace
    when built, else the transient's time alone."""
    trace_tool = build_tool(tarnsim, "bench/sparse/factor_trace")
    deck = decks / "nand5000.cir"
    raw = out / "nand5000.raw"
    if not trace_tool:
        seconds = timed([tarnsim, "-b", "-r", str(raw), str(deck)])
        return None, None, None, seconds
    trace = out / "nand5000.trace"
    seconds = timed([str(trace_tool), f"--trace={trace}", "--", "-b", "-r", str(raw), str(deck)],
                    stdout=open(out / "nand5000.out", "w"), stderr=open(out / "nand5000.err", "w"))
    entries = [int(m.group(1)) for m in
               re.finditer(r"^ordering \d+: real .*?L\+U entries (\d+)", trace.read_text(), re.M)]
    refactor = re.search(r"refactorisations: \d+ in [\d.]+ s \(([\d.]+) s each\)",
                         trace.read_text())
    return (entries[0] if entries else None, entries[1] if len(entries) > 1 else None,
            float(refactor.group(1)) if refactor else None, seconds)


def local_nand_orderings(tarnsim, decks, out):
    """(first, second) L+U entries of the local NAND network's operating point, from
    factor_trace."""
    trace_tool = build_tool(tarnsim, "bench/sparse/factor_trace")
    if not trace_tool:
        return None, None
    deck = decks / "nand_local5000_op.cir"
    text = re.sub(r"^\.tran .*$", ".op", (decks / "nand_local5000.cir").read_text(), flags=re.M)
    deck.write_text(re.sub(r"^\.print .*\n", "", text, flags=re.M))
    trace = out / "nand_local5000_op.trace"
    subprocess.run([str(trace_tool), f"--trace={trace}", "--", "-b", "-r",
                    str(out / "nand_local5000_op.raw"), str(deck)],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    entries = [int(m.group(1)) for m in
               re.finditer(r"^ordering \d+: real .*?L\+U entries (\d+)", trace.read_text(), re.M)]
    return (entries[0] if entries else None, entries[1] if len(entries) > 1 else None)


def nand_chain_orderings(tarnsim, decks, out, repeats):
    """{gates: (L+U entries, seconds)} of the first ordering of each shared-input NAND chain's
    operating point, from factor_trace (the least time of the repeats)."""
    trace_tool = build_tool(tarnsim, "bench/sparse/factor_trace")
    rows = {}
    for n in generate_decks.NAND_CHAINS:
        trace = out / f"nand_chain_{n}.trace"
        found = []
        for _ in range(repeats if trace_tool else 0):
            subprocess.run([str(trace_tool), f"--trace={trace}", "--", "-b", "-r",
                            str(out / f"nand_chain_{n}.raw"), str(decks / f"nand_chain_{n}.cir")],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
            first = re.search(r"^ordering 1: .*?L\+U entries (\d+) .*?, ([\d.]+) s,",
                              trace.read_text(), re.M)
            if first:
                found.append((int(first.group(1)), float(first.group(2))))
        rows[n] = (found[0][0], min(f[1] for f in found)) if found else (None, None)
    return rows


def load_instructions(tarnsim, deck, work):
    """Instructions of the MOSFET load per evaluation: the load routine's inclusive count over
    the run's iterations and transistors."""
    out = work / (deck.stem + ".callgrind")
    listing = subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
                              tarnsim, "-b", "-r", str(work / (deck.stem + ".cg.raw")), str(deck)],
                             capture_output=True, text=True, check=False).stdout
    iterations = int(re.search(r"Total iterations = (\d+)", listing).group(1))
    transistors = sum(1 for line in deck.read_text().splitlines() if line.startswith("m"))
    annotated = subprocess.run(["callgrind_annotate", "--inclusive=yes", str(out)],
                               capture_output=True, text=True, check=False).stdout
    for line in annotated.splitlines():
        if re.search(r"mos::mos_load\(|bsim::load\(", line):
            return int(line.split()[0].replace(",", "")) / iterations / transistors
    return None


def short_rings(decks):
    """The ring decks cut to 0.1 us for callgrind."""
    rings = {}
    for name in ("ring5", "ring5_bsim2", "ring51", "ring51_bsim2"):
        short = decks / f"{name}_short.cir"
        short.write_text((decks / f"{name}.cir").read_text().replace(".tran 0.1n 1u",
                                                                      ".tran 0.1n 0.1u"))
        rings[name] = short
    return rings


def measure(label, tarnsim, decks, work, repeats, callgrind):
    out = work / label
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    row = {}
    print(f"{label}: {tarnsim}", flush=True)
    for kind in ("instances", "definitions"):
        for n in (10000, 100000):
            deck = decks / f"subckt_{kind}_{n}.cir"
            raw = out / deck.with_suffix(".raw").name
            row[f"{kind}{n}"] = best_of(repeats, [tarnsim, "-b", "-r", str(raw), str(deck)])
    for n in (10000, 30000, 100000):
        deck = decks / f"branches_{n}.cir"
        row[f"branches{n}"] = best_of(repeats, [tarnsim, "-b", "-r",
                                                 str(out / deck.with_suffix(".raw").name), str(deck)])
    for n in (5000, 20000, 50000):
        deck = decks / f"inverters_op_{n}.cir"
        row[f"inverters{n}"] = best_of(repeats, [tarnsim, "-b", "-r",
                                                  str(out / deck.with_suffix(".raw").name),
                                                  str(deck)])
    row["nand_local"] = local_nand_orderings(tarnsim, decks, out)
    printed = out / "rc_print.out"
    row["rc_b"] = best_of(repeats, [tarnsim, "-b", str(decks / "rc_print.cir")])
    subprocess.run([tarnsim, "-b", str(decks / "rc_print.cir")], stdout=open(printed, "w"),
                   stderr=subprocess.DEVNULL, check=False)
    row["rc_r"] = best_of(repeats, [tarnsim, "-u", "-b", "-r", str(out / "rc_raw.raw"),
                                    str(decks / "rc_raw.cir")])
    for deck in ("inverters5000", "ring5", "ring51", "ring5_bsim2", "ring51_bsim2"):
        subprocess.run([tarnsim, "-b", "-r", str(out / f"{deck}.raw"), str(decks / f"{deck}.cir")],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    row["sparse"], row["dumped"], row["banded"] = sparse_rows(tarnsim,
                                                             dumped_matrices(tarnsim, decks, out))
    row["nand"] = nand_rows(tarnsim, decks, out)
    row["nand_chain"] = nand_chain_orderings(tarnsim, decks, out, repeats)
    if callgrind and shutil.which("valgrind"):
        rings = short_rings(decks)
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            counts = dict(zip(rings, pool.map(lambda d: load_instructions(tarnsim, d, out),
                                              rings.values())))
        row["bsim2"] = [counts["ring5_bsim2"] / counts["ring5"],
                        counts["ring51_bsim2"] / counts["ring51"]]
    row["whole"] = whole_runs(tarnsim, decks, out, repeats)
    deck_bench = build_tool(tarnsim, "bench/decks/deck_bench")
    if deck_bench:
        subprocess.run([str(deck_bench), f"--tarnsim={tarnsim}", f"--decks={out / 'deck_bench'}",
                        "--benchmark_min_time=0.01"], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=False)
    return row


def text(value, form):
    return "-" if value is None else form.format(value)


def print_table(before, after):
    def pair(b, a, form):
        return f"{text(b, form):>12} {text(a, form):>12}"

    print(f"\n{'case':58} {'before':>12} {'after':>12}   goal")
    sb, sa = before["sparse"] or [None] * 4, after["sparse"] or [None] * 4
    for i, (name, goal) in enumerate([("first factor", "<= 2.0"), ("refactor", "<= 1.0"),
                                      ("solve", "-"), ("L+U entries", "<= 1.15")]):
        print(f"{'random MNA 10k, ours / KLU, ' + name:58} {pair(sb[i], sa[i], '{:.2f}')}   {goal}")
    for n in INVERTER_CHAINS:
        name = f"inverters{n}_op.1"
        print(f"{f'inverter chain {n} .op, ours / KLU, first factor':58} "
              f"{pair(before['banded'].get(name), after['banded'].get(name), '{:.2f}')}   <= 2.0")
    for name, unknowns in LADDERS.items():
        print(f"{f'RC ladder, {unknowns} unknowns, ours / KLU, first factor':58} "
              f"{pair(before['banded'].get(name), after['banded'].get(name), '{:.2f}')}   <= 2.0")
    nb, na = before["nand"], after["nand"]
    growth = [None if n[0] is None or n[1] is None else n[1] / n[0] for n in (nb, na)]
    print(f"{'NAND 5000: L+U entries, first ordering of the op':58} "
          f"{pair(nb[0], na[0], '{:d}')}")
    print(f"{'NAND 5000: second ordering against the first':58} "
          f"{pair(growth[0], growth[1], '{:.3f}')}   <= 1.05")
    print(f"{'NAND 5000: mean refactorisation (s)':58} {pair(nb[2], na[2], '{:.4f}')}")
    print(f"{'NAND 5000: 0.3 ns transient (s)':58} {pair(nb[3], na[3], '{:.2f}')}   "
          f"after <= before / 1.5")
    for n in generate_decks.NAND_CHAINS:
        cb, ca = before["nand_chain"][n], after["nand_chain"][n]
        print(f"{f'NAND chain, shared inputs, {n} gates .op: L+U entries':58} "
              f"{pair(cb[0], ca[0], '{:d}')}")
        print(f"{f'NAND chain, shared inputs, {n} gates .op: first ordering (s)':58} "
              f"{pair(cb[1], ca[1], '{:.4f}')}")
    print(f"{'1M-step RC, tarnsim -b (s)':58} {pair(before['rc_b'], after['rc_b'], '{:.3f}')}"
          f"   <= 0.45")
    print(f"{'1M-step RC, tarnsim -u -b -r (s)':58} "
          f"{pair(before['rc_r'], after['rc_r'], '{:.3f}')}   <= 1.5")
    b2b, b2a = before.get("bsim2", [None, None]), after.get("bsim2", [None, None])
    for i, stages in enumerate((5, 51)):
        print(f"{f'BSIM2 / level 1 load per evaluation, {stages}-stage ring':58} "
              f"{pair(b2b[i], b2a[i], '{:.2f}')}   <= 3.0")
    for kind in ("instances", "definitions"):
        for n in (10000, 100000):
            print(f"{f'subcircuits, {n} {kind}, .op (s)':58} "
                  f"{pair(before[kind + str(n)], after[kind + str(n)], '{:.3f}')}"
                  + ("   < 2" if n == 100000 else ""))
        ratio = [r[f"{kind}100000"] / r[f"{kind}10000"] for r in (before, after)]
        print(f"{f'subcircuits, {kind}, 100k / 10k':58} {pair(ratio[0], ratio[1], '{:.1f}')}"
              "   <= 12")


def print_shared_nodes(before, after):
    shapes = (("branches", "two-resistor branches on one node", (10000, 30000, 100000), "< 1"),
              ("inverters", "inverter chain stages", (5000, 20000, 50000), "< 2"))
    for key, label, sizes, goal in shapes:
        for n in sizes:
            print(f"{f'{n} {label}, .op (s)':58} "
                  f"{text(before[key + str(n)], '{:.3f}'):>12} "
                  f"{text(after[key + str(n)], '{:.3f}'):>12}"
                  + (f"   {goal}" if n == sizes[-1] else ""))
        decades = math.log10(sizes[-1] / sizes[0])
        tenfold = [(r[f"{key}{sizes[-1]}"] / r[f"{key}{sizes[0]}"]) ** (1.0 / decades)
                   for r in (before, after)]
        print(f"{f'{label}, growth per tenfold':58} {tenfold[0]:12.1f} {tenfold[1]:12.1f}"
              "   <= 12")
    entries = [r["nand_local"] for r in (before, after)]
    growth = [None if e[0] is None or e[1] is None else e[1] / e[0] for e in entries]
    print(f"{'local NAND 5000: L+U entries, first ordering of the op':58} "
          f"{text(entries[0][0], '{:d}'):>12} {text(entries[1][0], '{:d}'):>12}")
    print(f"{'local NAND 5000: second ordering against the first':58} "
          f"{text(growth[0], '{:.3f}'):>12} {text(growth[1], '{:.3f}'):>12}   <= 1.05")


def print_whole_runs(before, after, work):
    wb, wa = before["whole"], after["whole"]

    def row(label, key, form, goal=""):
        print(f"{label:58} {text(wb.get(key), form):>12} {text(wa.get(key), form):>12}"
              + (f"   {goal}" if goal else ""))

    print()
    row("NAND 5000: 0.3 ns transient, one core (CPU s)", "nand_cpu", "{:.2f}")
    ratio = wa["nand_cpu"] / wb["nand_cpu"]
    print(f"{'NAND 5000: one core, after / before':58} {'':>12} {ratio:12.3f}   <= 0.67")
    share = compare_raw.tolerance_share(work / "before" / "nand5000_one.raw",
                                        work / "after" / "nand5000_one.raw")
    print(f"{'NAND 5000: largest difference, in tolerances':58} {'':>12} "
          f"{text(share, '{:.3f}'):>12}   <= 1")
    row("1M-step RC: Newton iterations per accepted point", "rc_iterations", "{:.3f}", "1.00")
    row("20k-stage inverter chain .op: peak RSS (MB)", "chain_peak", "{:.1f}")
    print(f"{'20k-stage inverter chain .op: peak RSS, after / before':58} {'':>12} "
          f"{wa['chain_peak'] / wb['chain_peak']:12.3f}   <= 0.6")
    row("200k-gate NAND deck read: peak RSS (MB)", "read_peak", "{:.1f}")
    reads = [r["read_peak"] / r["read_text"] for r in (wb, wa)]
    label = f"200k-gate NAND deck read: peak RSS / text ({wb['read_text']:.1f} MB)"
    print(f"{label:58} {reads[0]:12.1f} {reads[1]:12.1f}   <= 10")
    for name, goal in (("mos instance", "<= 500"), ("mos instance read", ""),
                       ("mos solve record", ""), ("card", "")):
        sizes = [r.get("records", {}).get(name) for r in (wb, wa)]
        label = name if name.endswith("record") else f"{name} record"
        print(f"{f'{label} (bytes)':58} {text(sizes[0], '{:d}'):>12} "
              f"{text(sizes[1], '{:d}'):>12}" + (f"   {goal}" if goal else ""))


def print_dumped(rows):
    for label in ("before", "after"):
        if rows[label]["dumped"]:
            print(f"\nmatrices of tarnsim's operating points, {label} (sparse_bench):")
            for line in rows[label]["dumped"]:
                print("  " + line)


def compare_results(work):
    print("\nresults, before against after:")
    failed = False
    before, after = work / "before", work / "after"
    for raw in sorted(list(before.glob("*.raw")) + list(before.glob("deck_bench/*.raw"))):
        other = after / raw.relative_to(before)
        if not other.exists():
            print(f"  {raw.stem:28} missing after")
            failed = True
            continue
        identical, _, worst, problem = compare_raw.compare_raw(raw, other)
        ok = not problem and (identical or worst <= compare_raw.TOLERANCE)
        verdict = problem or ("identical" if identical else f"within {worst:.2g} relative")
        if not problem and not ok:
            # Where bypass changes the arithmetic the runs must agree within their tolerances.
            share = compare_raw.tolerance_share(raw, other)
            ok = share is not None and share <= 1.0
            verdict += ", " + ("points differ" if share is None else
                               f"{share:.3f} of the run's tolerances")
        print(f"  {raw.stem:28} {verdict}")
        failed = failed or not ok
    date = re.compile(r"\w{3} \w{3} [ \d]\d \d\d:\d\d:\d\d  \d{4}")
    printed = [[date.sub("<date>", line) for line in (d / "rc_print.out").read_text().splitlines()
                if not compare_raw.TIMING.search(line)] for d in (before, after)]
    same = printed[0] == printed[1]
    print(f"  {'rc_print (printed table)':28} {'identical' if same else 'DIFFERS'}")
    return not failed and same


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--work", default="perf_table_work")
    parser.add_argument("--repeats", type=int, default=3)
    parser.add_argument("--no-callgrind", action="store_true")
    args = parser.parse_args()
    work = pathlib.Path(args.work).resolve()
    decks = work / "decks"
    generate_decks.main([str(decks)])
    rows = {label: measure(label, os.path.abspath(binary), decks, work, args.repeats,
                           not args.no_callgrind)
            for label, binary in (("before", args.before), ("after", args.after))}
    print_table(rows["before"], rows["after"])
    print_shared_nodes(rows["before"], rows["after"])
    print_whole_runs(rows["before"], rows["after"], work)
    print_dumped(rows)
    return 0 if compare_results(work) else 1


if __name__ == "__main__":
    sys.exit(main())
