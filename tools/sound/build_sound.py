#!/usr/bin/env python3
"""Turns one sound source into the Ogg Vorbis file the game plays.

  build_sound.py music  SOURCE.abc OUTPUT.ogg [--soundfont FILE]
  build_sound.py effect SOURCE.sox OUTPUT.ogg

Music is ABC notation: abc2midi makes MIDI, fluidsynth plays it with a General MIDI soundfont,
and sox folds the reverb tail that rings past the last bar back onto the first bar, so that the
file loops without a seam. A tune must be a whole number of bars and longer than its tail.

An effect recipe is a text file of lines (a "#" starts a comment):

  layer SECONDS EFFECTS...   one voice: sox effects that make sound from nothing (start with
                             "synth"), heard from SECONDS after the start; layers are mixed
  mix EFFECTS...             optional: sox effects applied to the mix (reverb, filters)
  loudness DB                optional: how far this effect sits from the standard loudness
                             (negative for the frequent ones that must stay soft)
  longest SECONDS            optional: the longest the effect may last where it is heard (at most
                             EFFECT_MAX_SECONDS); a longer result fails the build

Every file is normalised to one loudness, with peaks under -1 dBFS and music below the effects.
Loudness is measured through a loudness weighting (a high-pass under the bass and a lift of the
presence range) so that a high ping and a low thud at the same figure sound about as loud.
abc2midi and fluidsynth report many errors with exit status 0, so their output is read and the
result is measured: any complaint, a missing or silent result, clipping, or an effect that starts
or ends with a click fails the build with the source file and the reason.
"""

import argparse
import array
import math
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

RATE = 44100
# Loudness targets, in weighted dB. Effects are measured by their loudest 50 ms, music over its
# whole length.
EFFECT_RMS_PEAK_DB = -12.0
MUSIC_RMS_DB = -24.0
MUSIC_BELOW_EFFECTS_DB = 4.0  # the loudest moment of music stays this far under a standard effect
PEAK_CEILING_DB = -1.5  # before encoding; the encoder may add a little
PEAK_LIMIT_DB = -1.0  # what the built file must stay under
SILENT_RMS_PEAK_DB = -45.0
CLICK_LEVEL = 0.02  # the first and last sample of an effect, as a fraction of full scale
EDGE_SHARE = 0.6  # the first and last millisecond of an effect, as a fraction of its peak
MUSIC_MIN_SECONDS = 30.0
EFFECT_MAX_SECONDS = 3.5
FLUIDSYNTH_GAIN = 0.2
# The loudness weighting: the ear hears little under 60 Hz and most from 1.5 kHz up.
WEIGHTING = ["highpass", "-2", "38", "0.5q", "treble", "4", "1681", "0.707q"]
# abc2midi writes the end of a track a few ticks after the last bar.
END_OF_TRACK_SLACK_TICKS = 120


class BuildError(Exception):
    pass


def run(tool, args, what):
    """Runs a tool, returning its combined output; a non-zero exit fails with that output."""
    try:
        done = subprocess.run([tool] + args, capture_output=True, text=True, errors="replace")
    except FileNotFoundError:
        raise BuildError(f"{tool} is not installed")
    output = (done.stdout + done.stderr).strip()
    if done.returncode != 0:
        raise BuildError(f"{what} failed ({tool} exit {done.returncode}): {first_lines(output)}")
    return output


def first_lines(text, count=4):
    lines = [line for line in text.splitlines() if line.strip()]
    return " | ".join(lines[:count]) if lines else "no message"


def sox(args, what):
    # Repeatable: noise generators start from a fixed seed, so a build gives the same files.
    output = run("sox", ["-R"] + args, what)
    complaints = [line for line in output.splitlines() if "WARN" in line or "FAIL" in line]
    if complaints:
        raise BuildError(f"{what}: {first_lines(chr(10).join(complaints))}")
    return output


def stats(path, what):
    """Peak in dBFS, weighted overall RMS and weighted loudest-50-ms RMS in dB, and the length in
    seconds. The loudest window is worked out here: sox's own figure for it is wrong on short
    sounds."""
    output = run("sox", [path, "-n", "stats"], what)
    values = {}
    for line in output.splitlines():
        match = re.match(r"^(Pk lev dB|Length s)\s+(\S+)", line)
        if match:
            values[match.group(1)] = float(match.group(2).replace("-inf", "-999"))
    if len(values) != 2:
        raise BuildError(f"{what}: cannot measure the sound")
    weighted = samples(path, weighted=True)
    return {"peak": values["Pk lev dB"], "rms": mean_square_db(weighted), "rmsPeak": loudest_window_db(weighted),
            "length": values["Length s"]}


def mean_square_db(data):
    total = math.fsum(x * x for x in data) / max(len(data), 1)
    return 10 * math.log10(total) if total > 0 else -999.0


def loudest_window_db(data, window=0.05, hop=0.01):
    size, step = int(window * RATE), int(hop * RATE)
    squares = [0.0]
    for x in data:
        squares.append(squares[-1] + x * x)
    if len(data) <= size:
        loudest = squares[-1] / max(len(data), 1)
    else:
        loudest = max(squares[i + size] - squares[i] for i in range(0, len(data) - size + 1, step)) / size
    return 10 * math.log10(loudest) if loudest > 0 else -999.0


def samples(path, weighted=False):
    """The file as mono samples from -1 to 1, optionally through the loudness weighting (which
    runs at half level, so that its lift cannot clip, and is scaled back afterwards)."""
    if weighted:
        command = ["sox", "-v", "0.5", path, "-t", "f32", "-c", "1", "-L", "-"] + WEIGHTING
    else:
        command = ["sox", path, "-t", "f32", "-c", "1", "-L", "-"]
    done = subprocess.run(command, capture_output=True)
    if done.returncode != 0:
        raise BuildError(f"cannot decode {os.path.basename(path)}")
    data = array.array("f")
    data.frombytes(done.stdout[: len(done.stdout) // 4 * 4])
    if sys.byteorder != "little":
        data.byteswap()
    if weighted:
        data = array.array("f", (2.0 * x for x in data))
    return data


def sample_count(path):
    return int(run("sox", ["--i", "-s", path], "reading the length").strip())


def check_not_silent(levels):
    if levels["rmsPeak"] <= SILENT_RMS_PEAK_DB:
        raise BuildError(f"the result is silent (loudest RMS {levels['rmsPeak']:.1f} dBFS)")


def encode(source_wav, gain_db, channels, work):
    """Encodes with the gain and proves the result is under the peak limit, lowering it if needed."""
    temp = os.path.join(work, "out.ogg")
    for _ in range(4):
        sox([source_wav, "-c", str(channels), "-C", "6", temp, "gain", f"{gain_db:.3f}"], "encoding")
        levels = stats(temp, "measuring the result")
        if levels["peak"] < PEAK_LIMIT_DB:
            return temp, levels
        gain_db -= levels["peak"] - PEAK_LIMIT_DB + 0.3
    raise BuildError(f"peaks stay at {levels['peak']:.2f} dBFS after encoding")


def gain_for(levels, target_db, key):
    return min(target_db - levels[key], PEAK_CEILING_DB - levels["peak"])


def publish(temp, output):
    """Puts the result in place in one step, so that an interrupted build leaves no half file."""
    folder = os.path.dirname(os.path.abspath(output))
    os.makedirs(folder, exist_ok=True)
    part = output + ".part"
    shutil.copyfile(temp, part)
    os.replace(part, output)


# --- music ---------------------------------------------------------------------------------------


def read_vlq(data, at):
    value = 0
    while True:
        if at >= len(data):
            raise BuildError("the MIDI file is cut short")
        byte = data[at]
        at += 1
        value = (value << 7) | (byte & 0x7F)
        if byte < 0x80:
            return value, at


def midi_timing(path):
    """Ticks per quarter, tempo changes [(tick, microseconds per quarter)], bar length in ticks and
    the last tick of any track."""
    with open(path, "rb") as f:
        data = f.read()
    try:
        return read_midi(data)
    except IndexError:
        raise BuildError("abc2midi wrote a broken MIDI file")


def read_midi(data):
    if data[:4] != b"MThd" or len(data) < 14:
        raise BuildError("abc2midi wrote no MIDI file")
    tracks = int.from_bytes(data[10:12], "big")
    division = int.from_bytes(data[12:14], "big")
    if division & 0x8000:
        raise BuildError("the MIDI file counts time in frames")
    tempos, metres, last = [], set(), 0
    at = 8 + int.from_bytes(data[4:8], "big")
    for _ in range(tracks):
        if data[at : at + 4] != b"MTrk":
            raise BuildError("the MIDI file has a broken track")
        end = at + 8 + int.from_bytes(data[at + 4 : at + 8], "big")
        at += 8
        tick, status = 0, 0
        while at < end:
            delta, at = read_vlq(data, at)
            tick += delta
            byte = data[at]
            if byte == 0xFF:
                kind = data[at + 1]
                length, at = read_vlq(data, at + 2)
                body = data[at : at + length]
                at += length
                if kind == 0x51:
                    tempos.append((tick, int.from_bytes(body, "big")))
                elif kind == 0x58:
                    metres.add((body[0], 2 ** body[1]))
            elif byte in (0xF0, 0xF7):
                length, at = read_vlq(data, at + 1)
                at += length
            else:
                if byte & 0x80:
                    status = byte
                    at += 1
                at += 1 if status & 0xF0 in (0xC0, 0xD0) else 2
        last = max(last, tick)
        at = end
    if len(metres) != 1:
        raise BuildError("a tune needs exactly one metre (M:)")
    beats, unit = metres.pop()
    bar = division * 4 * beats // unit
    return division, sorted(tempos) or [(0, 500000)], bar, last


def seconds_at(tick, division, tempos):
    seconds, from_tick, tempo = 0.0, 0, 500000
    for at, value in tempos:
        if at >= tick:
            break
        seconds += (at - from_tick) * tempo / 1e6 / division
        from_tick, tempo = at, value
    return seconds + (tick - from_tick) * tempo / 1e6 / division


def loop_length(midi):
    """The tune's length in samples: the last tick rounded down to a whole bar."""
    division, tempos, bar, last = midi_timing(midi)
    ticks = last // bar * bar
    if ticks == 0:
        raise BuildError("the tune is shorter than one bar")
    if last - ticks > END_OF_TRACK_SLACK_TICKS:
        raise BuildError(f"the tune is not a whole number of bars ({last / bar:.3f} bars): check bar lengths")
    return round(seconds_at(ticks, division, tempos) * RATE)


def check_seam(decoded, what):
    """The end must run on into the start: the step across the seam is no larger than the steps
    around it."""
    edge = 200
    if len(decoded) < 4 * edge:
        return
    around = list(decoded[-edge:]) + list(decoded[:edge])
    steps = [abs(around[i + 1] - around[i]) for i in range(len(around) - 1)]
    seam = steps[edge - 1]
    others = steps[: edge - 1] + steps[edge:]
    if seam > 3 * max(max(others), 0.003):
        raise BuildError(f"{what}: the loop jumps at its seam ({seam:.4f} against at most {max(others):.4f})")


def build_music(source, output, soundfont, work):
    if not os.path.isfile(soundfont):
        raise BuildError(f"no soundfont at {soundfont}")
    midi = os.path.join(work, "tune.mid")
    said = run("abc2midi", [source, "-o", midi], "abc2midi")
    complaints = [line for line in said.splitlines() if re.search(r"error|warning", line, re.I)]
    if complaints:
        raise BuildError(f"abc2midi: {first_lines(chr(10).join(complaints))}")
    if not os.path.isfile(midi) or os.path.getsize(midi) == 0:
        raise BuildError(f"abc2midi wrote nothing: {first_lines(said)}")
    loop = loop_length(midi)

    raw = os.path.join(work, "render.f32")
    said = run("fluidsynth", ["-n", "-i", "-q", "-F", raw, "-T", "raw", "-O", "float", "-r", str(RATE),
                              "-g", str(FLUIDSYNTH_GAIN), soundfont, midi], "fluidsynth")
    if re.search(r"error|warning|not a soundfont|no midi", said, re.I):
        raise BuildError(f"fluidsynth: {first_lines(said)}")
    if not os.path.isfile(raw) or os.path.getsize(raw) == 0:
        raise BuildError("fluidsynth rendered nothing")
    rendered = os.path.join(work, "render.wav")
    sox(["-t", "raw", "-e", "floating-point", "-b", "32", "-L", "-r", str(RATE), "-c", "2", raw,
         "-e", "floating-point", "-b", "32", rendered], "reading the rendering (too loud?)")
    total = sample_count(rendered)
    if total < loop:
        raise BuildError("fluidsynth stopped before the end of the tune")
    if loop < MUSIC_MIN_SECONDS * RATE:
        raise BuildError(f"the loop lasts {loop / RATE:.1f} s; music loops last {MUSIC_MIN_SECONDS:.0f} s or more")
    if total - loop > loop:
        raise BuildError("the tune is shorter than its reverb tail; make it longer")

    head, tail, folded = (os.path.join(work, n) for n in ("head.wav", "tail.wav", "folded.wav"))
    sox([rendered, head, "trim", "0", f"{loop}s"], "cutting the loop")
    if total > loop:
        sox([rendered, tail, "trim", f"{loop}s"], "cutting the tail")
        # Halved on the way in so that the sum cannot clip; the level is set afterwards.
        sox(["-m", "-v", "0.5", head, "-v", "0.5", tail, "-e", "floating-point", "-b", "32", folded],
            "folding the tail onto the start")
    else:
        folded = head
    if sample_count(folded) != loop:
        raise BuildError("folding changed the length of the loop")

    levels = stats(folded, "measuring the music")
    check_not_silent(levels)
    gain = gain_for(levels, MUSIC_RMS_DB, "rms")
    gain = min(gain, EFFECT_RMS_PEAK_DB - MUSIC_BELOW_EFFECTS_DB - levels["rmsPeak"])
    temp, result = encode(folded, gain, 2, work)
    check_not_silent(result)
    if sample_count(temp) != loop:
        raise BuildError("the encoded loop has the wrong length")
    check_seam(samples(temp), "after encoding")
    publish(temp, output)


# --- effects -------------------------------------------------------------------------------------


def read_recipe(source):
    layers, mix, loudness, longest = [], [], 0.0, EFFECT_MAX_SECONDS
    with open(source, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = shlex.split(line, comments=True)
            if not words:
                continue
            where = f"line {number}"
            keyword, rest = words[0], words[1:]
            if keyword == "layer":
                if len(rest) < 2 or rest[1] != "synth":
                    raise BuildError(f"{where}: a layer is a start time and effects beginning with synth")
                layers.append((number_of(rest[0], where), rest[1:]))
            elif keyword == "mix":
                if mix:
                    raise BuildError(f"{where}: only one mix line")
                mix = rest
            elif keyword == "loudness":
                if len(rest) != 1:
                    raise BuildError(f"{where}: loudness takes one number of dB")
                loudness = number_of(rest[0], where)
            elif keyword == "longest":
                if len(rest) != 1:
                    raise BuildError(f"{where}: longest takes one number of seconds")
                longest = number_of(rest[0], where)
                if not 0 < longest <= EFFECT_MAX_SECONDS:
                    raise BuildError(f"{where}: longest is more than 0 and at most {EFFECT_MAX_SECONDS} s")
            else:
                raise BuildError(f"{where}: unknown keyword '{keyword}'")
    if not layers:
        raise BuildError("the recipe has no layer")
    return layers, mix, loudness, longest


def number_of(text, where):
    try:
        value = float(text)
    except ValueError:
        raise BuildError(f"{where}: '{text}' is not a number")
    if not math.isfinite(value):
        raise BuildError(f"{where}: '{text}' is not a number")
    return value


def build_effect(source, output, work):
    layers, mix, loudness, longest = read_recipe(source)
    float_out = ["-e", "floating-point", "-b", "32"]
    parts = []
    for index, (start, effects) in enumerate(layers):
        if start < 0:
            raise BuildError(f"layer {index + 1} starts before the effect")
        part = os.path.join(work, f"layer{index}.wav")
        sox(["-n", "-r", str(RATE), "-c", "1"] + float_out + [part] + effects + ["pad", f"{start}"],
            f"layer {index + 1}")
        parts.append(part)
    mixed = os.path.join(work, "mix.wav")
    inputs = ["-m"] + parts if len(parts) > 1 else parts
    sox(inputs + float_out + [mixed] + mix, "mixing the layers")

    levels = stats(mixed, "measuring the effect")
    check_not_silent(levels)
    if levels["length"] > longest + 0.0005:
        raise BuildError(f"the effect lasts {levels['length']:.3f} s, longer than its {longest:g} s")
    gain = gain_for(levels, EFFECT_RMS_PEAK_DB + loudness, "rmsPeak")
    temp, result = encode(mixed, gain, 1, work)
    check_not_silent(result)
    check_edges(samples(temp))
    publish(temp, output)


def check_edges(decoded):
    """An effect fades in and out: it neither jumps from silence nor reaches its full level at once."""
    peak = max(max(decoded), -min(decoded))
    ms = RATE // 1000
    for name, value, edge in (("starts", decoded[0], decoded[:ms]), ("ends", decoded[-1], decoded[-ms:])):
        edge_peak = max(max(edge), -min(edge))
        if abs(value) > CLICK_LEVEL or edge_peak > EDGE_SHARE * peak:
            raise BuildError(f"the effect {name} with a click ({edge_peak / peak:.0%} of its peak within 1 ms): fade it")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("kind", choices=["music", "effect"])
    parser.add_argument("source")
    parser.add_argument("output")
    parser.add_argument("--soundfont", default="/usr/share/sounds/sf2/TimGM6mb.sf2")
    args = parser.parse_args()
    try:
        if not os.path.isfile(args.source):
            raise BuildError("no such file")
        with tempfile.TemporaryDirectory(prefix="sound-") as work:
            try:
                if args.kind == "music":
                    build_music(args.source, args.output, args.soundfont, work)
                else:
                    build_effect(args.source, args.output, work)
            except BuildError as error:
                # The scratch folder means nothing to the reader of the message.
                raise BuildError(str(error).replace(work + os.sep, ""))
    except BuildError as error:
        for stale in (args.output, args.output + ".part"):
            if os.path.exists(stale):
                os.remove(stale)
        print(f"{args.source}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
