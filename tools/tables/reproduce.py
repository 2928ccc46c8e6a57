#!/usr/bin/env python3
"""Checks that every generated table is what its generator writes today.

Runs each generator of tools/tables (every script that writes through table_io) and the stage-points
step of tools/stages/check_modules.py into a scratch folder and compares what they write with the
committed files. Prints "ok: ..." or one line per file that differs, and exits 1 then.
"""

import os
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[1]
TABLES = ROOT / "assets" / "tables"
STAGES = ROOT / "tools" / "stages"


def generators():
    """The scripts here that write tables through table_io."""
    return sorted(p for p in HERE.glob("*.py")
                  if p.name not in ("table_io.py", Path(__file__).name)
                  and "from table_io import" in p.read_text("utf-8") and "write_table" in p.read_text("utf-8"))


def first_difference(made, committed):
    a, b = made.splitlines(), committed.splitlines()
    for n, (x, y) in enumerate(zip(a, b), 1):
        if x != y:
            return f"line {n}"
    return f"line {min(len(a), len(b)) + 1}"


def main():
    faults = []
    checked = 0
    with tempfile.TemporaryDirectory() as scratch:
        out = Path(scratch)
        env = dict(os.environ, TABLES_OUT=str(out), STAGE_POINTS_OUT=str(out), PYTHONDONTWRITEBYTECODE="1")
        runs = [(STAGES / "check_modules.py", STAGES)] + [(g, TABLES) for g in generators()]
        for script, committed_dir in runs:
            before = set(out.iterdir())
            done = subprocess.run([sys.executable, str(script)], cwd=script.parent, env=env,
                                  capture_output=True, text=True)
            if done.returncode != 0:
                faults.append(f"{script.relative_to(ROOT)} failed: {(done.stdout + done.stderr).strip()[-300:]}")
                continue
            for made in sorted(set(out.iterdir()) - before):
                committed = committed_dir / made.name
                checked += 1
                if not committed.exists():
                    faults.append(f"{committed.relative_to(ROOT)}: written by {script.name} but not committed")
                    continue
                m, c = made.read_text("utf-8"), committed.read_text("utf-8")
                if m != c:
                    faults.append(f"{committed.relative_to(ROOT)} differs from what {script.name} writes "
                                  f"(from {first_difference(m, c)}); run it and commit the result")
    if faults:
        print("\n".join(faults))
        sys.exit(1)
    print(f"ok: {checked} generated files match their generators")


if __name__ == "__main__":
    main()
