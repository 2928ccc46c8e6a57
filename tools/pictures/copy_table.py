#!/usr/bin/env python3
"""Copies one static table into the resources once it is known to be a JSON array in UTF-8.

  copy_table.py <source.data> <out.data>
"""

import json
import os
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True  # the source tree stays clean
from draw_svg import readable_by_all  # noqa: E402


def check(path):
    raw = Path(path).read_bytes()
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        line = raw[: e.start].count(b"\n") + 1
        return f"{path}:{line}: not UTF-8"
    try:
        doc = json.loads(text)
    except json.JSONDecodeError as e:
        return f"{path}:{e.lineno}: not valid JSON ({e.msg})"
    if not isinstance(doc, list):
        return f"{path}:1: a table is a JSON array of rows"
    return None


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    source, out = sys.argv[1], Path(sys.argv[2])
    error = check(source)
    if error:
        print(error, file=sys.stderr)
        return 1
    out.parent.mkdir(parents=True, exist_ok=True)
    fd, part = tempfile.mkstemp(dir=out.parent)
    with os.fdopen(fd, "wb") as f:
        f.write(Path(source).read_bytes())
    readable_by_all(part)
    os.replace(part, out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
