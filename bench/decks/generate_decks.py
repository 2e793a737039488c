#!/usr/bin/env python3
"""Writes the decks the performance table runs into DIRECTORY.

nand5000.cir     a network of 5000 two-input NAND gates (level-1 MOSFETs, 10,018 unknowns): each
                 gate takes its inputs from two earlier gates anywhere in the network, or from one
                 of eight pulsed inputs; 0.3 ns of transient
inverters5000.cir a chain of 5000 CMOS inverters driven by a pulse; 0.3 ns of transient
ring5.cir, ring51.cir, ring5_bsim2.cir, ring51_bsim2.cir
                 rings of 5 and 51 inverters at MOSFET level 1 and at BSIM2 (.options acct: the
                 load time per iteration is compared)
rc_print.cir     one RC section stepped a million times, its output printed (tarnsim -b)
rc_raw.cir       the same without the print card (tarnsim -u -b -r)
subckt_instances_N.cir    N instances of one two-resistor subcircuit (N = 10k, 100k)
subckt_definitions_N.cir  N one-resistor definitions, each used once (N = 10k, 100k)
branches_N.cir   .op of N two-resistor branches from one driven node, a node shared by every
                 branch as a supply net is (N = 10k, 30k, 100k)
inverters_op_N.cir .op of a chain of N CMOS inverters, vdd shared by every p-channel device
                 (N = 2k, 5k, 10k, 20k, 50k)
inverters_op_unique_20000.cir the 20k chain with every device its own width and drain and
                 source areas, as an extracted netlist has them
nand_local5000.cir a network of 5000 NAND gates whose inputs come mostly from the last 200
                 signals, 0.3 ns of transient (the workplace generator's network, written here)
nand_chain_N.cir .op of a chain of N NAND gates whose eight inputs each feed an eighth of them
                 (gate k takes gate k - 1 and input k mod 8; N = 2k, 20k, 200k)
"""
import argparse
import pathlib
import random

MODELS = (".model nch nmos level=1 vto=0.7 kp=1.1e-4 gamma=0.4 phi=0.7 lambda=0.04 tox=2e-8"
          " cgso=3e-10 cgdo=3e-10 cbd=5e-15 cbs=5e-15\n"
          ".model pch pmos level=1 vto=-0.7 kp=4e-5 gamma=0.4 phi=0.7 lambda=0.05 tox=2e-8"
          " cgso=3e-10 cgdo=3e-10 cbd=5e-15 cbs=5e-15\n")
INPUTS = 8
NAND_CHAINS = (2000, 20000, 200000)


def nand_network(gates):
    rng = random.Random(5)
    # The operating point of a network this deep takes about a hundred Newton iterations.
    lines = [f"network of {gates} two-input NAND gates\n", "vdd vdd 0 3.3\n", MODELS,
             ".options itl1=500\n"]
    for k in range(1, INPUTS + 1):
        lines.append(f"vin{k} in{k} 0 pulse(0 3.3 {0.02 * k:.2f}n 0.05n 0.05n 1n 2n)\n")

    # An input from any earlier gate keeps the logic shallow (a few dozen gates deep) while the
    # network spans the whole matrix.
    def source(i):
        if i <= 1 or rng.random() < 0.05:
            return f"in{rng.randint(1, INPUTS)}"
        return f"o{rng.randint(1, i - 1)}"

    for i in range(1, gates + 1):
        a, b = source(i), source(i)
        lines.append(f"mpa{i} o{i} {a} vdd vdd pch l=0.5u w=2u\n"
                     f"mpb{i} o{i} {b} vdd vdd pch l=0.5u w=2u\n"
                     f"mna{i} o{i} {a} m{i} 0 nch l=0.5u w=2u\n"
                     f"mnb{i} m{i} {b} 0 0 nch l=0.5u w=2u\n"
                     f"c{i} o{i} 0 2f\n")
    lines.append(".options acct\n.tran 0.01n 0.3n\n.end\n")
    return "".join(lines)


def inverter_chain(stages):
    lines = [f"chain of {stages} CMOS inverters\n", "vdd vdd 0 3.3\n", MODELS,
             "vin o0 0 pulse(0 3.3 0.01n 0.05n 0.05n 1n 2n)\n"]
    for i in range(1, stages + 1):
        lines.append(f"mp{i} o{i} o{i - 1} vdd vdd pch l=0.5u w=2u\n"
                     f"mn{i} o{i} o{i - 1} 0 0 nch l=0.5u w=1u\n"
                     f"c{i} o{i} 0 2f\n")
    lines.append(".options acct\n.tran 0.01n 0.3n\n.end\n")
    return "".join(lines)


def branches(n):
    lines = [f"{n} two-resistor branches from one driven node\n", "v1 s 0 1\n"]
    lines += [f"ra{i} s m{i} 1k\nrb{i} m{i} 0 {1 + i % 7}k\n" for i in range(1, n + 1)]
    lines.append(".op\n.end\n")
    return "".join(lines)


def inverter_chain_op(stages):
    return inverter_chain(stages).replace(".tran 0.01n 0.3n\n", ".op\n")


def inverter_chain_unique_op(stages):
    lines = [f"chain of {stages} CMOS inverters of their own geometry\n", "vdd vdd 0 3.3\n",
             MODELS, "vin o0 0 dc 0\n"]
    for i in range(1, stages + 1):
        wp, wn = 2 + i * 1e-5, 1 + i * 1e-5
        lines.append(f"mp{i} o{i} o{i - 1} vdd vdd pch l=0.5u"
                     f" w={wp:.5f}u ad={wp:.5f}p as={wp:.5f}p\n"
                     f"mn{i} o{i} o{i - 1} 0 0 nch l=0.5u"
                     f" w={wn:.5f}u ad={wn:.5f}p as={wn:.5f}p\n"
                     f"c{i} o{i} 0 2f\n")
    lines.append(".op\n.end\n")
    return "".join(lines)


def nand_local(gates, tstop):
    """Gates that take their inputs mostly from the last 200 signals: a network of local logic,
    deep, whose orderings differ from the spread network's."""
    rng = random.Random(5)
    lines = [f"{gates}-gate random NAND2 network\n",
             ".model nch nmos level=1 vto=0.7 kp=100u lambda=0.02 cgso=2e-10 cgdo=2e-10"
             " cbd=2e-15 cbs=2e-15\n",
             ".model pch pmos level=1 vto=-0.7 kp=40u lambda=0.02 cgso=2e-10 cgdo=2e-10"
             " cbd=2e-15 cbs=2e-15\n",
             "vdd vdd 0 3.3\n"]
    lines += [f"vin{i} i{i} 0 pulse(0 3.3 {0.5 + 0.3 * i}n 0.2n 0.2n 2n 5n)\n" for i in range(8)]
    signals = [f"i{i}" for i in range(8)]
    for k in range(1, gates + 1):
        pool = signals[-200:] if rng.random() < 0.9 else signals
        a, b = rng.sample(pool, 2)
        lines.append(f"mpa{k} g{k} {a} vdd vdd pch w=4u l=1u\n"
                     f"mpb{k} g{k} {b} vdd vdd pch w=4u l=1u\n"
                     f"mna{k} g{k} {a} m{k} 0 nch w=4u l=1u\n"
                     f"mnb{k} m{k} {b} 0 0 nch w=4u l=1u\n"
                     f"c{k} g{k} 0 10f\n")
        signals.append(f"g{k}")
    lines.append(f".options acct\n.tran 0.1n {tstop}\n.print tran v(g1) v(g{gates})\n.end\n")
    return "".join(lines)


def nand_chain_shared_inputs(gates):
    """A chain of NAND gates whose eight pulsed inputs each feed an eighth of them: gate k takes
    the output of gate k - 1 and input k mod 8; .op."""
    lines = [f"chain of {gates} NAND gates on eight shared inputs\n", "vdd vdd 0 3.3\n", MODELS,
             "vg0 g0 0 pulse(0 3.3 0.01n 0.05n 0.05n 1n 2n)\n"]
    lines += [f"vin{k} in{k} 0 pulse(0 3.3 {0.02 * (k + 1):.2f}n 0.05n 0.05n 1n 2n)\n"
              for k in range(INPUTS)]
    for k in range(1, gates + 1):
        a, b = f"g{k - 1}", f"in{k % INPUTS}"
        lines.append(f"mpa{k} g{k} {a} vdd vdd pch l=0.5u w=2u\n"
                     f"mpb{k} g{k} {b} vdd vdd pch l=0.5u w=2u\n"
                     f"mna{k} g{k} {a} m{k} 0 nch l=0.5u w=2u\n"
                     f"mnb{k} m{k} {b} 0 0 nch l=0.5u w=2u\n"
                     f"c{k} g{k} 0 2f\n")
    lines.append(".op\n.end\n")
    return "".join(lines)


def ring(stages, level):
    if level == 5:
        models = ".model nch nmos level=5\n.model pch pmos level=5\n"
    else:
        models = (".model nch nmos level=1 vto=0.8 kp=5e-5 lambda=0.02 gamma=0.4 phi=0.6"
                  " tox=4e-8 cgso=2e-10 cgdo=2e-10 cbd=2e-14 cbs=2e-14\n"
                  ".model pch pmos level=1 vto=-0.8 kp=2e-5 lambda=0.02 gamma=0.4 phi=0.6"
                  " tox=4e-8 cgso=2e-10 cgdo=2e-10 cbd=2e-14 cbs=2e-14\n")
    lines = [f"{stages}-stage ring oscillator, MOSFET level {level}\n", "vdd vdd 0 5\n", models,
             ".options acct\n"]
    for i in range(1, stages + 1):
        inp = f"o{stages if i == 1 else i - 1}"
        lines.append(f"mn{i} o{i} {inp} 0 0 nch l=2u w=10u\n"
                     f"mp{i} o{i} {inp} vdd vdd pch l=2u w=20u\n"
                     f"c{i} o{i} 0 0.1p\n")
    lines.append(".ic v(o1)=0 v(o2)=5\n.tran 0.1n 1u\n.end\n")
    return "".join(lines)


def rc(printed):
    text = ("single RC section under a pulse train, a million steps\n"
            "v1 in 0 pulse(0 1 0 1n 1n 100n 200n)\nr1 in out 1k\nc1 out 0 1p\n"
            ".tran 1n 1m 0 1n\n")
    return text + (".print tran v(out)\n" if printed else "") + ".end\n"


def subckt_instances(n):
    lines = ["instances of one two-resistor subcircuit\n",
             ".subckt two a b\nr1 a m 1k\nr2 m b 1k\n.ends\n", "v1 n0 0 1\n"]
    lines += [f"x{i} n{i - 1} n{i} two\n" for i in range(1, n + 1)]
    lines.append(f"rl n{n} 0 1k\n.op\n.end\n")
    return "".join(lines)


def subckt_definitions(n):
    lines = ["one-resistor definitions, each used once\n", "v1 n0 0 1\n"]
    lines += [f".subckt d{i} a b\nr1 a b 1k\n.ends\n" for i in range(1, n + 1)]
    lines += [f"x{i} n{i - 1} n{i} d{i}\n" for i in range(1, n + 1)]
    lines.append(f"rl n{n} 0 1k\n.op\n.end\n")
    return "".join(lines)


def main(arguments=None):
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("directory", help="the folder the decks are written into")
    directory = parser.parse_args(arguments).directory
    # "generate_decks.py -- --help" would otherwise fill a folder named like an option.
    if directory.startswith("-"):
        parser.error(f"{directory!r} looks like an option, not a folder name")
    folder = pathlib.Path(directory)
    folder.mkdir(parents=True, exist_ok=True)
    decks = {
        "nand5000.cir": nand_network(5000),
        "inverters5000.cir": inverter_chain(5000),
        "ring5.cir": ring(5, 1),
        "ring51.cir": ring(51, 1),
        "ring5_bsim2.cir": ring(5, 5),
        "ring51_bsim2.cir": ring(51, 5),
        "rc_print.cir": rc(True),
        "rc_raw.cir": rc(False),
    }
    for n in (10000, 100000):
        decks[f"subckt_instances_{n}.cir"] = subckt_instances(n)
        decks[f"subckt_definitions_{n}.cir"] = subckt_definitions(n)
    for n in (10000, 30000, 100000):
        decks[f"branches_{n}.cir"] = branches(n)
    for n in (2000, 5000, 10000, 20000, 50000):
        decks[f"inverters_op_{n}.cir"] = inverter_chain_op(n)
    decks["inverters_op_unique_20000.cir"] = inverter_chain_unique_op(20000)
    decks["nand_local5000.cir"] = nand_local(5000, "0.3n")
    for n in NAND_CHAINS:
        decks[f"nand_chain_{n}.cir"] = nand_chain_shared_inputs(n)
    for name, text in decks.items():
        (folder / name).write_text(text)


if __name__ == "__main__":
    main()
