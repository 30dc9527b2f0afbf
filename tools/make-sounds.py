#!/usr/bin/env python3
"""Writes the game's short sound effects to data/audio/ as 16-bit mono WAV files.

Every sound is a sum of decaying sine tones, so the files are small, deterministic and
free of any third-party material. Run it again after changing a recipe:

    python3 tools/make-sounds.py
"""

import math
import pathlib
import struct
import wave

OUT = pathlib.Path(__file__).resolve().parent.parent / "data" / "audio"


def tone(rate, seconds, partials, attack=0.004, decay=8.0, sweep=0.0):
    """partials: (frequency Hz, amplitude). sweep: frequency change per second, relative."""
    frames = int(rate * seconds)
    samples = []
    phases = [0.0] * len(partials)
    for i in range(frames):
        t = i / rate
        envelope = min(1.0, t / attack) * math.exp(-decay * t)
        value = 0.0
        for k, (frequency, amplitude) in enumerate(partials):
            phases[k] += 2.0 * math.pi * frequency * (1.0 + sweep * t) / rate
            value += amplitude * math.sin(phases[k])
        samples.append(value * envelope)
    return samples


def chain(rate, notes):
    """notes: (start seconds, samples) mixed into one buffer."""
    length = max(int(start * rate) + len(s) for start, s in notes)
    mixed = [0.0] * length
    for start, s in notes:
        offset = int(start * rate)
        for i, v in enumerate(s):
            mixed[offset + i] += v
    return mixed


def loop_fade(samples, rate, seconds=0.01):
    """Fades both ends so that a looping clip does not click at the seam."""
    n = int(rate * seconds)
    for i in range(n):
        g = i / n
        samples[i] *= g
        samples[-1 - i] *= g
    return samples


def write(name, rate, samples, peak=0.8):
    top = max(abs(v) for v in samples) or 1.0
    data = b"".join(struct.pack("<h", int(v / top * peak * 32767)) for v in samples)
    with wave.open(str(OUT / name), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(data)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    rate = 22050
    write("click.wav", rate, tone(rate, 0.05, [(1800, 1.0), (3600, 0.3)], attack=0.001, decay=90.0))
    write("merge_pop.wav", rate, tone(rate, 0.16, [(520, 1.0), (1040, 0.4)], decay=22.0, sweep=0.9))
    write("combo_chime.wav", rate, chain(rate, [
        (0.00, tone(rate, 0.22, [(784, 1.0), (1568, 0.25)], decay=14.0)),
        (0.08, tone(rate, 0.22, [(988, 1.0), (1976, 0.25)], decay=14.0)),
        (0.16, tone(rate, 0.24, [(1175, 1.0), (2350, 0.25)], decay=12.0)),
    ]))
    # A new board: a quick rising major arpeggio.
    write("game_start.wav", rate, chain(rate, [
        (i * 0.07, tone(rate, 0.26, [(f, 1.0), (f * 2, 0.2)], decay=10.0))
        for i, f in enumerate([523, 659, 784, 1047])
    ]), peak=0.7)
    # The chain's select ladder: a major pentatonic run, one step per block drawn.
    for step, frequency in enumerate([523, 587, 659, 784, 880, 1047, 1175, 1319]):
        write(f"select_{step}.wav", rate,
              tone(rate, 0.18, [(frequency, 1.0), (frequency * 2, 0.2)], attack=0.003, decay=18.0), peak=0.6)
    music_rate = 11025
    beat = 0.3
    melody = [262, 330, 392, 330]
    write("music_loop.wav", music_rate, loop_fade(chain(music_rate, [
        (i * beat, tone(music_rate, beat, [(f, 1.0), (f / 2, 0.5)], attack=0.01, decay=5.0))
        for i, f in enumerate(melody)
    ]), music_rate), peak=0.5)


if __name__ == "__main__":
    main()
