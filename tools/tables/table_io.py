"""Shared writer for the static tables: one JSON array per file, one row per line, rows by key."""

import json
import os
from pathlib import Path

TABLES = Path(__file__).resolve().parents[2] / "assets" / "tables"
# Where the written tables go: the checkout's tables, or another folder (reproduce.py compares).
OUT = Path(os.environ.get("TABLES_OUT", TABLES))


def row_text(row):
    return json.dumps(row, ensure_ascii=False, separators=(", ", ": "))


def write_table(file_name, rows, key):
    """Writes rows (dicts) sorted by their numeric key field to assets/tables/<file_name> (or OUT)."""
    rows = sorted(rows, key=lambda r: r[key])
    keys = [r[key] for r in rows]
    if len(set(keys)) != len(keys):
        raise SystemExit(f"{file_name}: duplicate {key}")
    text = "[\n" + ",\n".join("  " + row_text(r) for r in rows) + "\n]\n" if rows else "[]\n"
    path = OUT / file_name
    path.write_text(text, encoding="utf-8")
    print(f"wrote {path} ({len(rows)} rows)")


def whole(x):
    """A number that is whole is written without a decimal point."""
    if isinstance(x, float) and x.is_integer():
        return int(x)
    return x
