"""The picture build's checks: each fault that rsvg-convert would let through silently fails with the
file and the reason, and good sources come out at their declared size."""

import json
import os
import struct
import time
import tempfile
import unittest
from pathlib import Path

import artplan
import copy_table
import draw_svg
import family

SVG = 'xmlns="http://www.w3.org/2000/svg"'
PALETTE = f"""<svg {SVG}><defs>
  <linearGradient id="gold"><stop stop-color="#fc0"/></linearGradient>
  <g id="piece"><rect width="10" height="10" fill="url(kit/palette.svg#gold)"/></g>
</defs></svg>"""
CSS = '.letter { font-family: "Smiley Sans"; fill: url(kit/palette.svg#gold); }'


def write(root, files):
    for name, text in files.items():
        path = Path(root) / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


def picture(body, head="", size='width="40" height="30"'):
    return f"{head}<svg {SVG} {size}>{body}</svg>"


class DrawSvg(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = Path(self.tmp.name)
        write(self.root, {"kit/palette.svg": PALETTE, "kit/lettering.css": CSS})
        self.stage = self.root / "stage"
        self.stage.mkdir()
        self.assertEqual(draw_svg.stage_kit(self.root / "kit", self.stage), [])

    def tearDown(self):
        self.tmp.cleanup()

    def draw(self, text):
        write(self.root, {"src/x.svg": text})
        (self.root / "out/x.png").unlink(missing_ok=True)
        return draw_svg.draw(self.root / "src/x.svg", self.root / "out/x.png", self.stage, "pic/x.svg")

    def test_good_sources_come_out_at_their_declared_size(self):
        cases = {
            "shapes and kit pieces": picture('<use href="kit/palette.svg#piece"/><rect x="12" width="9" height="9" '
                                             'fill="url(kit/palette.svg#gold)"/>'),
            "lettering from the kit's style sheet": picture(
                '<text class="letter" x="2" y="20" font-size="16">金币</text>',
                head='<?xml-stylesheet type="text/css" href="kit/lettering.css"?>'),
            "css drop shadow": picture('<rect width="9" height="9" style="filter:drop-shadow(0 2px 1px #000)"/>'),
            "size with px": picture('<rect width="9" height="9"/>', size='width="40px" height="30px"'),
        }
        for what, text in cases.items():
            with self.subTest(what):
                self.assertEqual(self.draw(text), [])
                with open(self.root / "out/x.png", "rb") as f:
                    self.assertEqual(struct.unpack(">II", f.read(24)[16:24]), (40, 30))

    def test_a_batch_draws_only_what_changed_and_reports_each_fault(self):
        write(self.root, {"src/a.svg": picture('<rect width="9" height="9"/>'),
                          "src/b.svg": picture('<rect width="9" height="9"/>'),
                          "src/c.svg": picture('<rect width="9" height="9"/>', size='width="10" height="10"')})
        listing = self.root / "batch.txt"
        listing.write_text("".join(f"{self.root}/src/{n}.svg\t{self.root}/out/{n}.png\tpic/{n}.svg\n" for n in "abc"))
        tool = self.root / "tool.py"
        tool.write_text("")
        self.assertEqual(draw_svg.draw_many(listing, self.stage, [tool]), [])
        drawn = {n: (self.root / f"out/{n}.png").stat().st_mtime_ns for n in "abc"}
        # b changes and breaks; a and c stay as drawn but are touched, so the build sees them done.
        write(self.root, {"src/b.svg": picture('<filter id="f"><feDropShadow dx="2"/></filter>')})
        os.utime(self.root / "src/b.svg", ns=(drawn["b"] + 10**9, drawn["b"] + 10**9))
        errors = draw_svg.draw_many(listing, self.stage, [tool])
        self.assertEqual(len(errors), 1)
        self.assertIn("pic/b.svg", errors[0])
        for n in "ac":
            self.assertGreaterEqual((self.root / f"out/{n}.png").stat().st_mtime_ns, drawn[n])
        # A newer tool draws everything again.
        later = time.time_ns() + 100 * 10**9
        os.utime(tool, ns=(later, later))
        write(self.root, {"src/b.svg": picture('<rect width="9" height="9"/>')})
        (self.root / "out/a.png").write_bytes(b"stale")
        self.assertEqual(draw_svg.draw_many(listing, self.stage, [tool]), [])
        with open(self.root / "out/a.png", "rb") as f:
            self.assertEqual(struct.unpack(">II", f.read(24)[16:24]), (40, 30))

    def test_each_silent_fault_fails_with_file_and_reason(self):
        cases = {
            "feDropShadow": (picture('<filter id="f"><feDropShadow dx="2"/></filter><rect width="9" height="9" '
                                     'filter="url(#f)"/>'), "feDropShadow makes the element vanish"),
            "css var": (picture('<rect width="9" height="9" style="fill: var(--gold)"/>'), "var() draws black"),
            "no size": (picture('<rect width="9" height="9"/>', size='viewBox="0 0 40 30"'), "needs width in pixels"),
            "percent size": (picture("", size='width="100%" height="30"'), "needs width in pixels"),
            "file outside the kit": (picture('<use href="../other.svg#a"/>'), "lies outside the kit"),
            "missing kit file": (picture('<use href="kit/nothere.svg#a"/>'), "the kit has no file nothere.svg"),
            "missing style sheet": (picture("", head='<?xml-stylesheet type="text/css" href="kit/gone.css"?>'),
                                    "the kit has no file gone.css"),
            "missing element in the kit": (picture('<use href="kit/palette.svg#nothing"/>'), "rsvg-convert:"),
            "missing local gradient": (picture('<rect width="9" height="9" fill="url(#nograd)"/>'), "#nograd"),
            "font not installed": (picture('<text font-family="Arial" x="1" y="9">a</text>'), "'Arial' is not"),
            "class without a rule": (picture('<text class="lettr" x="1" y="9">a</text>'), "class 'lettr'"),
            "broken XML": (f"<svg {SVG} width='4' height='4'><rect></svg>", "not well-formed XML"),
        }
        for what, (text, reason) in cases.items():
            with self.subTest(what):
                errors = self.draw(text)
                self.assertTrue(errors, "no error")
                self.assertTrue(all(e.startswith("pic/x.svg") for e in errors), errors)
                self.assertIn(reason, " ".join(errors))
                self.assertFalse((self.root / "out/x.png").exists(), "a picture was written")

    def test_kit_pieces_must_name_their_file_in_references(self):
        write(self.root, {"kit/bad.svg": f'<svg {SVG}><defs><linearGradient id="g"/><rect id="r" fill="url(#g)"/>'
                                         "</defs></svg>",
                          "kit/bad.css": ".a { fill: url(#g); }"})
        errors = draw_svg.check_kit(self.root / "kit", "kit")
        self.assertEqual(len(errors), 2, errors)
        self.assertIn("kit/bad.svg:1: '#g' must name its file", errors[0] + errors[1])
        self.assertIn("kit/bad.css:1: '#g' must name its file", errors[0] + errors[1])


class Families(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = Path(self.tmp.name)

    def tearDown(self):
        self.tmp.cleanup()

    def family(self, rows, template='<svg {{w}} {{w - 4}} {{(w + 1) * 2 / 4}}>{{text}}</svg>'):
        write(self.root, {"pic/t.svgt": template, "pic/f.family": json.dumps({"template": "t.svgt", "rows": rows})})
        return family.Family(self.root / "pic/f.family", self.root)

    def test_rows_fill_fields_and_expressions(self):
        fam = self.family([{"name": "a", "w": 10, "text": "确定"}, {"name": "b", "w": 3.5, "text": "x"}])
        self.assertEqual(fam.names(), ["a", "b"])
        self.assertEqual(fam.expand(fam.rows[0]), "<svg 10 6 5.5>确定</svg>")
        self.assertEqual(fam.expand(fam.rows[1]), "<svg 3.5 -0.5 2.25>x</svg>")

    def test_values_that_round_to_whole_numbers_have_no_trailing_point(self):
        # rsvg refuses "4." as a length and drops the attribute without failing.
        fam = self.family([{"name": "a", "w": 4.0002, "text": ""}, {"name": "b", "w": -0.0001, "text": ""}])
        self.assertEqual(fam.expand(fam.rows[0]), "<svg 4 0 2.5></svg>")
        self.assertEqual(fam.expand(fam.rows[1]), "<svg -0 -4 0.5></svg>")

    def test_bad_rows_fail_naming_row_and_field(self):
        cases = {
            "missing field": ([{"name": "a", "w": 1}], "row a: no value for field text"),
            "unused field": ([{"name": "a", "w": 1, "text": "", "h": 2}], "row a: field h is used nowhere"),
            "twice": ([{"name": "a", "w": 1, "text": ""}, {"name": "a", "w": 1, "text": ""}], "used twice"),
            "no name": ([{"w": 1, "text": ""}], "row 1: needs a \"name\""),
        }
        for what, (rows, reason) in cases.items():
            with self.subTest(what), self.assertRaises(family.FamilyError) as caught:
                self.family(rows)
            self.assertIn(reason, str(caught.exception))

    def test_arithmetic_on_text_and_calls_are_refused(self):
        fam = self.family([{"name": "a", "w": "wide", "text": ""}])
        with self.assertRaisesRegex(family.FamilyError, "not a number"):
            fam.expand(fam.rows[0])
        with self.assertRaisesRegex(family.FamilyError, "only fields, numbers"):
            self.family([{"name": "a"}], template="{{__import__('os')}}")


class Plan(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.art = Path(self.tmp.name)
        write(self.art, {"kit/palette.svg": PALETTE, "frames/jinbi/a.svg": picture(""),
                         "frames/jinbi/b.svg": picture(""), "atlases/Fight/FightView0.txt": "jinbi/*\n"})

    def tearDown(self):
        self.tmp.cleanup()

    def plan(self, files):
        write(self.art, files)
        p = artplan.Plan(self.art)
        p.scan()
        return p

    def test_layout_maps_to_what_the_game_asks_for(self):
        p = self.plan({"pic/Ui/x.svg": picture(""), "pic/Ui/bg.jpg.svg": picture("")})
        self.assertEqual(p.errors, [])
        outputs = {out: kind for _, _, _, out, kind in p.drawings}
        self.assertEqual(outputs["${RUNNER_RES_DIR}/pic/Ui/x.png"], "png")
        self.assertEqual(outputs["${RUNNER_RES_DIR}/pic/Ui/bg.jpg"], "jpeg")
        self.assertEqual(p.atlases, [("Fight/FightView0", False, ["jinbi/a.png", "jinbi/b.png"],
                                      "atlases/Fight/FightView0.txt")])
        self.assertIn("pictures_atlas(", p.cmake())
        self.assertEqual(json.loads(p.packed_index()), {})  # nothing packed by file
        self.assertEqual(p.on_demand, set())
        p = self.plan({"atlases/Fight/FightView0.txt": "%ondemand\njinbi/*\n"})
        self.assertEqual(p.on_demand, {"Fight/FightView0"})
        self.assertIn('PICTURES_ON_DEMAND "Fight/FightView0"', p.cmake())

    def test_pictures_listed_in_an_atlas_are_packed_whole_and_indexed_by_file(self):
        p = self.plan({"pic/Ui/Hud/a.svg": picture(""), "pic/Ui/Hud/b.svg": picture(""), "pic/Ui/c.svg": picture(""),
                       "atlases/Ui/Hud.txt": "pic/Ui/Hud/*.png\npic/Ui/c.png\n"})
        self.assertEqual(p.errors, [])
        self.assertEqual(p.picture_atlases, [("Ui/Hud", ["Ui/Hud/a.png", "Ui/Hud/b.png", "Ui/c.png"],
                                              "atlases/Ui/Hud.txt")])
        self.assertIn('pictures_atlas("Ui/Hud" whole', p.cmake())
        self.assertIn('"${RUNNER_RES_DIR}/pic/Ui/Hud/a.png"', p.cmake())
        # The pictures are still drawn as files of their own.
        self.assertIn("${RUNNER_RES_DIR}/pic/Ui/c.png", {out for _, _, _, out, _ in p.drawings})
        self.assertEqual(json.loads(p.packed_index()),
                         {"Ui/Hud.atlas": ["Ui/Hud/a.png", "Ui/Hud/b.png", "Ui/c.png"]})

    def test_layout_faults_name_the_file(self):
        cases = {
            "frame in no atlas": ({"frames/other/c.svg": picture("")}, "frames/other/c.svg: frame other/c.png is in no"),
            "frame in two atlases": ({"atlases/Two.txt": "jinbi/a.png\n"}, "atlases/Two.txt:1: frame jinbi/a.png is "
                                                                            "already in atlas Fight/FightView0"),
            "glob matching nothing": ({"atlases/Fight/FightView0.txt": "jinbi/*\njinbo/*\n"},
                                      "atlases/Fight/FightView0.txt:2: 'jinbo/*' matches no frame"),
            "committed picture": ({"pic/Ui/x.png": ""}, "pic/Ui/x.png: only .svg sources"),
            "two sources of one picture": ({"pic/Ui/a.svg": picture(""), "pic/Ui/t.svgt": "",
                                            "pic/Ui/f.family": '{"template": "t.svgt", "rows": [{"name": "a"}]}'},
                                           "makes res/pic/Ui/a.png, which"),
            "unknown folder": ({"sprites/x.svg": ""}, "sprites: unknown part of assets/art"),
            "pictures and frames in one atlas": ({"pic/Ui/x.svg": picture(""), "frames/other/c.svg": picture(""),
                                                  "atlases/Mixed.txt": "other/*\npic/Ui/x.png\n"},
                                                 "atlases/Mixed.txt: an atlas holds either frames or pictures"),
            "a picture in two atlases": ({"pic/Ui/x.svg": picture(""), "atlases/A.txt": "pic/Ui/*.png\n",
                                          "atlases/B.txt": "pic/Ui/x.png\n"}, "picture Ui/x.png is already in atlas A"),
            "a JPEG picture": ({"pic/Ui/bg.jpg.svg": picture(""), "atlases/A.txt": "pic/Ui/bg.jpg\n"},
                               "atlases/A.txt:1: 'pic/Ui/bg.jpg' matches no PNG picture"),
            "a JPEG page of pictures": ({"pic/Ui/x.svg": picture(""), "atlases/A.txt": "%jpeg\npic/Ui/x.png\n"},
                                        "cannot be a %jpeg page"),
        }
        for what, (files, reason) in cases.items():
            with self.subTest(what):
                self.tearDown()
                self.setUp()
                errors = self.plan(files).errors
                self.assertTrue(any(reason in e for e in errors), errors)


class Tables(unittest.TestCase):
    def test_only_json_arrays_pass(self):
        with tempfile.TemporaryDirectory() as tmp:
            cases = {b'[{"id": 1}]': None, b'[{"id": 1},\n {"id": 2,}]': "t.data:2: not valid JSON",
                     b'{"id": 1}': "t.data:1: a table is a JSON array", b'["\xff"]': "t.data:1: not UTF-8"}
            for raw, reason in cases.items():
                with self.subTest(raw=raw):
                    path = Path(tmp) / "t.data"
                    path.write_bytes(raw)
                    error = copy_table.check(path)
                    if reason is None:
                        self.assertIsNone(error)
                    else:
                        self.assertIn(reason, error or "")


if __name__ == "__main__":
    unittest.main()
