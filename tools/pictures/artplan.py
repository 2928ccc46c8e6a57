#!/usr/bin/env python3
"""Reads the layout of assets/art and writes the CMake rules that draw it (see tools/README.md).

  artplan.py <art-dir> <rules.cmake>

  kit/                    the shared palette and pieces, staged beside every picture
  pic/<path>.svg          -> res/pic/<path>.png   (<path>.jpg.svg -> res/pic/<path>.jpg)
  frames/<path>.svg       -> the atlas frame "<path>.png" (<path>.jpg.svg -> the frame "<path>.jpg")
  */<x>.family + <t>.svgt -> one picture (or frame) per row, as if each were an .svg there
  atlases/<Name>.txt      -> res/pic/<Name>.atlas + .png: one frame-name glob a line, '#' comments,
                             a line "%jpeg" writes the page as <Name>.jpg, a line "%ondemand" lets
                             the game read the page only when one of its frames is first shown
                             (for pages that only some screens show); or, in an atlas of its
                             own, globs of pictures under pic/ ("pic/Ui/FightLayer/*.png"), packed
                             whole and listed in res/pic/packed_pictures.json, so that the game
                             draws them from the page while it still names them by file
Faults are printed as "<file>[:<line>]: <reason>" and make the exit code 1.
"""

import fnmatch
import json
import sys
from pathlib import Path

# The source tree stays free of compiled caches.
sys.dont_write_bytecode = True
import family  # noqa: E402


class Plan:
    def __init__(self, art):
        self.art = Path(art)
        self.errors = []
        self.kit = []
        self.families = []  # (family file, template file, stage dir, names)
        self.drawings = []  # (source, origin, stage dir, output, kind) kind: png | jpeg | frame
        self.frames = {}  # frame name -> (staged png, origin)
        self.atlases = []  # (name, jpeg, [frame names], list file)
        self.pictures = {}  # picture under pic/ ("Ui/x.png") -> (drawn file, origin), for atlases of pictures
        self.picture_atlases = []  # (name, [picture names], list file)
        self.on_demand = set()  # names of the atlases whose page the game reads at first use
        self.watch = []  # files whose contents shape the rules
        self.outputs = {}  # output -> origin, to catch two sources of one picture

    def rel(self, path):
        return path.relative_to(self.art).as_posix()

    def add_output(self, key, origin):
        if key in self.outputs:
            self.errors.append(f"{origin}: makes {key}, which {self.outputs[key]} makes too")
        self.outputs[key] = origin

    def add_picture(self, tree, rel_dir, stem, source, origin):
        stage = f"{tree}/{rel_dir}".rstrip("/")
        if tree == "frames":
            # A frame the game asks for as "x.jpg" (a page of a JPEG atlas) keeps that name.
            name = f"{rel_dir}/{stem if stem.endswith('.jpg') else stem + '.png'}".lstrip("/")
            staged = f"${{STAGE}}/{stage}/{stem}.png"
            self.add_output("frame " + name, origin)
            self.frames[name] = (staged, origin)
            self.drawings.append((source, origin, stage, staged, "frame"))
            return
        jpeg = stem.endswith(".jpg")
        out = f"{rel_dir}/{stem if jpeg else stem + '.png'}".lstrip("/")
        self.add_output("res/pic/" + out, origin)
        if tree == "pic" and not jpeg:
            self.pictures[out] = (f"${{RUNNER_RES_DIR}}/pic/{out}", origin)
        self.drawings.append((source, origin, stage, f"${{RUNNER_RES_DIR}}/pic/{out}", "jpeg" if jpeg else "png"))

    def scan_tree(self, tree):
        root = self.art / tree
        if not root.is_dir():
            return
        for path in sorted(root.rglob("*")):
            if not path.is_file():
                continue
            rel_dir = path.parent.relative_to(root).as_posix()
            rel_dir = "" if rel_dir == "." else rel_dir
            origin = self.rel(path)
            if path.suffix == ".svg":
                self.add_picture(tree, rel_dir, path.name[: -len(".svg")], f"${{ART}}/{origin}", origin)
            elif path.suffix == ".family":
                self.scan_family(tree, rel_dir, path)
            elif path.suffix == ".svgt":
                pass  # a template, drawn only through its family
            else:
                self.errors.append(f"{origin}: only .svg sources, .family lists and .svgt templates belong here "
                                   "(pictures are built, never committed)")

    def scan_family(self, tree, rel_dir, path):
        origin = self.rel(path)
        self.watch.append(f"${{ART}}/{origin}")
        try:
            fam = family.Family(path, self.art)
            for row in fam.rows:
                fam.expand(row)
        except family.FamilyError as e:
            self.errors.append(str(e).replace(str(self.art) + "/", ""))
            return
        stage = f"{tree}/{rel_dir}".rstrip("/")
        self.families.append((f"${{ART}}/{origin}", f"${{ART}}/{self.rel(fam.template_path)}", stage, fam.names()))
        for name in fam.names():
            self.add_picture(tree, rel_dir, name, f"${{STAGE}}/{stage}/{name}.svg", f"{origin} (row {name})")

    def scan_atlases(self):
        root = self.art / "atlases"
        claimed = {}
        claimed_pictures = {}
        if root.is_dir():
            for path in sorted(root.rglob("*")):
                if not path.is_file():
                    continue
                origin = self.rel(path)
                if path.suffix != ".txt":
                    self.errors.append(f"{origin}: an atlas is a .txt list of frame names")
                    continue
                self.watch.append(f"${{ART}}/{origin}")
                name = path.relative_to(root).with_suffix("").as_posix()
                jpeg, members, pictures = self.read_atlas(path, origin, claimed, claimed_pictures, name)
                if not members and not pictures:
                    self.errors.append(f"{origin}: the atlas has no frames")
                if members and pictures:
                    self.errors.append(f"{origin}: an atlas holds either frames or pictures under pic/, not both")
                if pictures and jpeg:
                    self.errors.append(f"{origin}: an atlas of pictures under pic/ cannot be a %jpeg page")
                self.add_output(f"res/pic/{name}.atlas", origin)
                if pictures:
                    self.add_output(f"res/pic/{name}.png", origin)
                    self.picture_atlases.append((name, pictures, origin))
                else:
                    self.atlases.append((name, jpeg, members, origin))
        for frame, (_, origin) in sorted(self.frames.items()):
            if frame not in claimed:
                self.errors.append(f"{origin}: frame {frame} is in no atlas (list it in atlases/<Name>.txt)")

    def read_atlas(self, path, origin, claimed, claimed_pictures, name):
        jpeg = False
        members = []
        pictures = []
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            if line == "%jpeg":
                jpeg = True
                continue
            if line == "%ondemand":
                self.on_demand.add(name)
                continue
            if line.startswith("pic/"):
                pattern = line[len("pic/"):]
                matched = [p for p in sorted(self.pictures) if fnmatch.fnmatchcase(p, pattern)]
                if not matched:
                    self.errors.append(f"{origin}:{number}: '{line}' matches no PNG picture under pic/")
                for picture in matched:
                    if picture in claimed_pictures and claimed_pictures[picture] != name:
                        self.errors.append(f"{origin}:{number}: picture {picture} is already in atlas "
                                           f"{claimed_pictures[picture]}; a picture is packed once")
                    elif picture not in pictures:
                        claimed_pictures[picture] = name
                        pictures.append(picture)
                continue
            matched = [f for f in sorted(self.frames) if fnmatch.fnmatchcase(f, line)]
            if not matched:
                self.errors.append(f"{origin}:{number}: '{line}' matches no frame under frames/")
            for frame in matched:
                if frame in claimed and claimed[frame] != name:
                    self.errors.append(f"{origin}:{number}: frame {frame} is already in atlas {claimed[frame]}; "
                                       "a frame name must find one atlas")
                elif frame not in members:
                    claimed[frame] = name
                    members.append(frame)
        return jpeg, members, pictures

    def scan(self):
        kit = self.art / "kit"
        self.kit = [f"${{ART}}/{self.rel(p)}" for p in sorted(kit.rglob("*")) if p.is_file()] if kit.is_dir() else []
        for tree in ("pic", "frames"):
            self.scan_tree(tree)
        self.scan_atlases()
        for path in sorted(self.art.iterdir()) if self.art.is_dir() else []:
            if path.name not in ("kit", "pic", "frames", "atlases") and not path.name.startswith("."):
                if path.name != "README.md":
                    self.errors.append(f"{self.rel(path)}: unknown part of assets/art (kit, pic, frames, atlases)")

    def cmake(self):
        q = lambda s: '"' + s.replace('"', '\\"') + '"'  # noqa: E731
        lines = ["# Written by tools/pictures/artplan.py from the layout of assets/art. Do not edit."]
        lines.append("set(PICTURES_WATCH " + " ".join(q(w) for w in self.watch) + ")")
        lines.append("set(PICTURES_KIT " + " ".join(q(k) for k in self.kit) + ")")
        for name in sorted(self.on_demand):
            lines.append(f"set_property(GLOBAL APPEND PROPERTY PICTURES_ON_DEMAND {q(name)})")
        for fam, template, stage, names in self.families:
            lines.append(f"pictures_family({q(fam)} {q(template)} {q(stage)} " + " ".join(q(n) for n in names) + ")")
        for source, origin, stage, out, kind in self.drawings:
            lines.append(f"pictures_draw({q(source)} {q(origin)} {q(stage)} {q(out)} {kind})")
        for name, jpeg, members, origin in self.atlases:
            entries = []
            for frame in members:
                staged, frame_origin = self.frames[frame]
                entries += [q(frame), q(staged), q(frame_origin)]
            lines.append(f"pictures_atlas({q(name)} {'jpeg' if jpeg else 'png'} {q(origin)} " + " ".join(entries) + ")")
        for name, pictures, origin in self.picture_atlases:
            entries = []
            for picture in pictures:
                drawn, picture_origin = self.pictures[picture]
                entries += [q(picture), q(drawn), q(picture_origin)]
            lines.append(f"pictures_atlas({q(name)} whole {q(origin)} " + " ".join(entries) + ")")
        return "\n".join(lines) + "\n"

    def packed_index(self):
        """The game's index of pictures packed on atlas pages, named from res/pic."""
        index = {f"{name}.atlas": pictures for name, pictures, _ in self.picture_atlases}
        return json.dumps(index, indent=1, sort_keys=True, ensure_ascii=False) + "\n"


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    plan = Plan(sys.argv[1])
    plan.scan()
    if plan.errors:
        for e in plan.errors:
            print(f"assets/art/{e}", file=sys.stderr)
        return 1
    out = Path(sys.argv[2])
    # Rewritten only when they change, so that nothing is built again for a plan that stayed.
    for file, text in ((out, plan.cmake()), (out.parent / "packed_pictures.json", plan.packed_index())):
        if not file.exists() or file.read_text(encoding="utf-8") != text:
            file.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
