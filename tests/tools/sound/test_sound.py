"""The sound build's checks: a faulty recipe or tune fails with the reason instead of giving a file
with a click, a clip, the wrong length or a seam; good sources come out levelled and repeatable."""

import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import build_sound

SCRIPT = Path(build_sound.__file__)
SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"
PING = "layer 0 synth 0.3 sine 3000 fade h 0.005 0.3 0.25\n"


def build(kind, source_text, suffix):
    """Builds one source; returns (exit status, stderr, output path or None)."""
    work = tempfile.mkdtemp(prefix="sound-test-")
    source = Path(work) / f"x{suffix}"
    source.write_text(source_text, encoding="utf-8")
    output = Path(work) / "x.ogg"
    extra = ["--soundfont", SOUNDFONT] if kind == "music" else []
    done = subprocess.run([sys.executable, str(SCRIPT), kind, str(source), str(output)] + extra,
                          capture_output=True, text=True)
    return done.returncode, done.stderr, output if output.exists() else None


class Effects(unittest.TestCase):
    def test_faulty_recipes_fail_with_the_reason_and_leave_no_file(self):
        cases = {
            "starts without a fade": ("layer 0 synth 0.3 sine 1000 fade h 0 0.3 0.2\n", "starts with a click"),
            "ends without a fade": ("layer 0 synth 0.3 sine 1000 fade h 0.005\n", "ends with a click"),
            "silent": ("layer 0 synth 0.3 sine 1000 gain -80 fade h 0.005 0.3 0.2\n", "silent"),
            "longer than its use": ("longest 0.2\n" + PING, "longer than its 0.2 s"),
            "longest over the cap": ("longest 9\n" + PING, "at most"),
            "clipping inside sox": ("layer 0 synth 0.3 whitenoise gain 12 lowpass 3000 fade h 0.005 0.3 0.2\n",
                                    "clipped"),
            "no layer": ("mix reverb\n", "no layer"),
            "layer not from synth": ("layer 0 sine 1000\n", "beginning with synth"),
            "unknown keyword": ("volume 3\n" + PING, "unknown keyword"),
        }
        for name, (recipe, reason) in cases.items():
            with self.subTest(name):
                status, said, output = build("effect", recipe, ".sox")
                self.assertNotEqual(status, 0)
                self.assertIn(reason, said)
                self.assertIsNone(output)

    def test_levels_follow_the_weighted_target_and_the_build_repeats_exactly(self):
        levels = {}
        for name, recipe in {
            "high ping": PING,
            "low hum": "layer 0 synth 0.3 sine 100 fade h 0.005 0.3 0.25\n",
            "soft noise": "loudness -5\nlayer 0 synth 0.3 pinknoise fade h 0.005 0.3 0.25\n",
        }.items():
            status, said, output = build("effect", recipe, ".sox")
            self.assertEqual(status, 0, said)
            again = build("effect", recipe, ".sox")[2]
            self.assertEqual(output.read_bytes(), again.read_bytes(), name)
            levels[name] = build_sound.stats(str(output), name)
            self.assertLess(levels[name]["peak"], build_sound.PEAK_LIMIT_DB, name)
        self.assertAlmostEqual(levels["high ping"]["rmsPeak"], build_sound.EFFECT_RMS_PEAK_DB, delta=0.5)
        self.assertAlmostEqual(levels["low hum"]["rmsPeak"], build_sound.EFFECT_RMS_PEAK_DB, delta=0.5)
        self.assertAlmostEqual(levels["soft noise"]["rmsPeak"], build_sound.EFFECT_RMS_PEAK_DB - 5, delta=0.5)
        # Weighted alike, the low hum needs more signal than the ping to sound as loud.
        self.assertGreater(levels["low hum"]["peak"], levels["high ping"]["peak"] + 3)


def tune(bars, last_bar="c8"):
    body = " | ".join(["C2 E2 G2 c2"] * (bars - 1) + [last_bar]) + " |"
    return f"X:1\nT:t\nM:4/4\nL:1/8\nQ:1/4=120\nK:C\nV:1\n%%MIDI program 0\n{body}\n"


class Music(unittest.TestCase):
    def test_a_whole_tune_loops_at_its_length_and_under_the_effects(self):
        status, said, output = build("music", tune(16), ".abc")
        self.assertEqual(status, 0, said)
        levels = build_sound.stats(str(output), "tune")
        self.assertAlmostEqual(levels["length"], 32.0, delta=0.001)
        self.assertLess(levels["peak"], build_sound.PEAK_LIMIT_DB)
        self.assertLessEqual(levels["rmsPeak"],
                             build_sound.EFFECT_RMS_PEAK_DB - build_sound.MUSIC_BELOW_EFFECTS_DB + 0.5)

    def test_faulty_tunes_fail_with_the_reason(self):
        cases = {
            "too short to loop": (tune(8), "30 s or more"),
            "a bar too long": (tune(16, last_bar="c8 d"), "Bar 15"),
            "not abc at all": ("this is not a tune\n", ""),
        }
        for name, (text, reason) in cases.items():
            with self.subTest(name):
                status, said, output = build("music", text, ".abc")
                self.assertNotEqual(status, 0)
                self.assertIn(reason, said)
                self.assertIsNone(output)


if __name__ == "__main__":
    unittest.main()
