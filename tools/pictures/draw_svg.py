#!/usr/bin/env python3
"""Draws one SVG source into a PNG with rsvg-convert, failing on anything rsvg would get wrong quietly.

  draw_svg.py stage-kit <kit-dir> <stage-dir>
      checks the shared kit and copies it to <stage-dir>/kit, so that the pictures staged in
      <stage-dir> may reference it (rsvg only follows references into the same folder or below).
  draw_svg.py draw <source.svg> <out.png> --stage <stage-dir> [--origin <what to blame>]
      checks the source, copies it into <stage-dir> (which holds the kit) and draws it.
  draw_svg.py draw-many <list> --stage <stage-dir> [--depends <file>...]
      draws every picture of the list (one "<source>\t<out.png>\t<origin>" a line) as `draw` does,
      in one process: only those older than their source or than a --depends file (the kit, these
      tools) are drawn again, and the others are touched, so that the build sees all of them done.
"""

import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

# The source tree stays free of compiled caches.
sys.dont_write_bytecode = True
import svg_rules  # noqa: E402

# rsvg-convert's log also times each filter step; everything else it logs is a fault.
_FILTER_TIMING = re.compile(r"\(rendered filter primitive \w+ in\s+[\d.e+-]+\s+seconds\)")


def kit_inventory(kit_dir):
    files = {p.relative_to(kit_dir).as_posix() for p in Path(kit_dir).rglob("*") if p.is_file()}
    classes = set()
    for name in files:
        if name.endswith(".css"):
            classes |= svg_rules.css_classes((Path(kit_dir) / name).read_text(encoding="utf-8"))
    return files, classes


def check_kit(kit_dir, where_prefix):
    files, _ = kit_inventory(kit_dir)
    errors = []
    for name in sorted(files):
        path = Path(kit_dir) / name
        where = f"{where_prefix}/{name}"
        if name.endswith(".svg"):
            errors += svg_rules.check_svg(path.read_text(encoding="utf-8"), where, files, in_kit=True)
        elif name.endswith(".css"):
            errors += svg_rules.check_css(path.read_text(encoding="utf-8"), where)
    for font in sorted(svg_rules.FONTS):
        found = subprocess.run(["fc-match", "-f", "%{family}", font], capture_output=True, text=True).stdout
        if font not in found.split(","):
            errors.append(f"{where_prefix}: fontconfig has no '{font}' (it would draw '{found}'); install its package")
    return errors


def stage_kit(kit_dir, stage_dir):
    errors = check_kit(kit_dir, str(kit_dir))
    if errors:
        return errors
    target = Path(stage_dir) / "kit"
    if target.exists():
        shutil.rmtree(target)
    shutil.copytree(kit_dir, target)
    (Path(stage_dir) / "kit.staged").write_text("")
    return []


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def draw(source, out, stage_dir, origin, inventory=None):
    text = Path(source).read_text(encoding="utf-8")
    files, classes = inventory or kit_inventory(Path(stage_dir) / "kit")
    errors = svg_rules.check_svg(text, origin, files, classes)
    if errors:
        return errors
    staged = Path(stage_dir) / Path(source).name
    if Path(source).resolve() != staged.resolve():
        staged.write_text(text, encoding="utf-8")
    out = Path(out)
    out.parent.mkdir(parents=True, exist_ok=True)
    fd, part = tempfile.mkstemp(suffix=".png", dir=out.parent)
    os.close(fd)
    try:
        run = subprocess.run(["rsvg-convert", "-o", part, staged.name], cwd=stage_dir,
                             env=dict(os.environ, RSVG_LOG="1"), capture_output=True, text=True)
        # The log goes to standard output when that is not a terminal; the picture goes to -o.
        log = [line for line in _FILTER_TIMING.sub("", run.stdout + run.stderr).splitlines() if line.strip()]
        errors = [f"{origin}: rsvg-convert: {line}" for line in log]
        if run.returncode != 0 and not errors:
            errors.append(f"{origin}: rsvg-convert failed with exit code {run.returncode}")
        if not errors:
            want, got = svg_rules.declared_size(text), png_size(part)
            if got != want:
                errors.append(f"{origin}: drawn as {got}, but the <svg> declares {want}")
        if errors:
            return errors
        readable_by_all(part)
        os.replace(part, out)
    finally:
        if os.path.exists(part):
            os.remove(part)
    return []


def readable_by_all(path):
    """A temporary file is made private; the file it becomes has the mode of any new file."""
    mask = os.umask(0)
    os.umask(mask)
    os.chmod(path, 0o666 & ~mask)


def mtime(path):
    try:
        return os.stat(path).st_mtime_ns
    except FileNotFoundError:
        return None


def draw_many(listing, stage_dir, depends):
    inventory = kit_inventory(Path(stage_dir) / "kit")
    newest_shared = max((mtime(d) or 0 for d in depends), default=0)
    errors = []
    for line in Path(listing).read_text(encoding="utf-8").splitlines():
        if not line.strip():
            continue
        source, out, origin = line.split("\t")
        made = mtime(out)
        if made is not None and made >= max(mtime(source) or 0, newest_shared):
            os.utime(out)
            continue
        errors += draw(source, out, stage_dir, origin, inventory)
    return errors


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    kit = sub.add_parser("stage-kit")
    kit.add_argument("kit_dir")
    kit.add_argument("stage_dir")
    one = sub.add_parser("draw")
    one.add_argument("source")
    one.add_argument("out")
    one.add_argument("--stage", required=True)
    one.add_argument("--origin")
    many = sub.add_parser("draw-many")
    many.add_argument("listing")
    many.add_argument("--stage", required=True)
    many.add_argument("--depends", nargs="*", default=[])
    args = parser.parse_args()

    if args.command == "stage-kit":
        Path(args.stage_dir).mkdir(parents=True, exist_ok=True)
        errors = stage_kit(args.kit_dir, args.stage_dir)
    elif args.command == "draw-many":
        errors = draw_many(args.listing, args.stage, args.depends)
    else:
        errors = draw(args.source, args.out, args.stage, args.origin or args.source)
    for e in errors:
        print(e, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
