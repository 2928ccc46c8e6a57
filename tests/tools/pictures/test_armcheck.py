"""armcheck holds the built armatures to their cast lists: the movements the game plays, whether
each loops, and how long it lasts. A fault must fail the build naming the list, line and movement."""

import json
import os
import subprocess
import tempfile
import unittest
from pathlib import Path

ARMCHECK = os.environ.get("ARMCHECK")

CHARACTER = {
    "atlas": "Animation/t",
    "bones": [{"name": "root"}],
    "parts": [{"slot": "body", "bone": "root", "frame": "t/body.png"}],
    "movements": {
        "idle": {"duration": 1.0, "loop": True, "tracks": {"root": [{"time": 0, "y": 0}, {"time": 1.0, "y": 4}]}},
        "hit": {"duration": 0.4, "tracks": {"root": [{"time": 0, "x": 0}, {"time": 0.4, "x": -6}]}},
    },
}
FRAME = {"x": 0, "y": 0, "w": 4, "h": 4, "rotated": False, "trimX": 0, "trimY": 0, "sourceW": 4, "sourceH": 4}


@unittest.skipUnless(ARMCHECK, "ARMCHECK names the built armcheck tool")
class CastLists(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = Path(self.dir.name)
        (self.root / "res/Animation").mkdir(parents=True)
        (self.root / "res/pic/Animation").mkdir(parents=True)
        (self.root / "res/Animation/t.arm").write_text(json.dumps(CHARACTER))
        atlas = {"image": "t.png", "width": 4, "height": 4, "frames": {"t/body.png": FRAME}}
        (self.root / "res/pic/Animation/t.atlas").write_text(json.dumps(atlas))

    def tearDown(self):
        self.dir.cleanup()

    def run_check(self, *args):
        stamp = self.root / "checked"
        done = subprocess.run([ARMCHECK, str(self.root), str(stamp), *args], capture_output=True, text=True)
        return done.returncode, done.stderr, stamp.exists()

    def cast(self, text):
        path = self.root / "t.cast"
        path.write_text("# a comment line\n" + text + "\n")
        return str(path)

    def test_a_cast_that_holds_writes_the_stamp(self):
        code, err, stamped = self.run_check("Animation/t", "--cast", self.cast("Animation/t  idle:loop  hit:once@0.3-0.5"))
        self.assertEqual((code, err, stamped), (0, "", True))

    def test_each_broken_expectation_names_line_and_movement(self):
        cases = {
            "idle:once": "t.cast:2: Animation/t: movement 'idle' must play once",
            "hit:loop": "movement 'hit' must loop",
            "hit:once@0.5-1": "movement 'hit' lasts 0.400000 s, outside 0.5-1",
            "hit:once@-0.3": "outside -0.3",
            "jump:loop": "has no movement 'jump'",
            "hit": "'hit' is not <movement>:loop|once[@min-max]",
            "hit:twice": "'hit:twice' is not",
        }
        for word, message in cases.items():
            with self.subTest(word=word):
                code, err, stamped = self.run_check("--cast", self.cast(f"Animation/t  {word}"))
                self.assertEqual(code, 1)
                self.assertIn(message, err)
                self.assertFalse(stamped)

    def test_missing_and_malformed_armatures_fail_by_file_and_field(self):
        code, err, _ = self.run_check("--cast", self.cast("Animation/gone  idle:loop"))
        self.assertEqual(code, 1)
        self.assertIn("Animation/gone.arm: (file): not found", err)

        broken = dict(CHARACTER, speed=2)
        (self.root / "res/Animation/t.arm").write_text(json.dumps(broken))
        code, err, stamped = self.run_check("Animation/t")
        self.assertEqual((code, stamped), (1, False))
        self.assertIn("Animation/t.arm: speed: unknown field", err)

    def test_a_part_without_its_atlas_frame_fails(self):
        character = json.loads(json.dumps(CHARACTER))
        character["parts"][0]["frame"] = "t/lost.png"
        (self.root / "res/Animation/t.arm").write_text(json.dumps(character))
        code, err, _ = self.run_check("Animation/t")
        self.assertEqual(code, 1)
        self.assertIn("parts.body.frame: the atlas has no frame 't/lost.png'", err)


if __name__ == "__main__":
    unittest.main()
