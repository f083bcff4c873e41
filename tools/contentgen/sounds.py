"""The four sound effects: slide, bump, clear and reset."""

import numpy as np

from .synth import bell, edges, lowpass, midi_hz, normalise, seconds, timeline, write_wav


def slide():
    """A stone tile gliding one place: a short filtered hiss under a soft tick."""
    t = timeline(0.16)
    rng = np.random.default_rng(101)
    noise = rng.standard_normal(len(t))
    hiss = lowpass(noise, 1800, 3) - lowpass(noise, 250, 2)
    hiss *= np.sin(np.pi * t / t[-1]) ** 2
    glide = 520 * np.exp(-t * 6)
    tick = np.sin(2 * np.pi * np.cumsum(glide) / 44100) * np.exp(-t * 40)
    return edges(normalise(hiss * 0.5 + tick * 0.6, 0.55), 0.004, 0.03)


def bump():
    """A refused move: two dull knocks on wood, the second lower."""
    out = np.zeros(seconds(0.26))
    for start, pitch in ((0.0, 150.0), (0.09, 110.0)):
        t = timeline(0.15)
        knock = np.sin(2 * np.pi * pitch * t * (1 - t * 1.5)) * np.exp(-t * 32)
        offset = seconds(start)
        out[offset : offset + len(t)] += knock
    noise = lowpass(np.random.default_rng(102).standard_normal(len(out)), 500, 3)
    out += noise * np.exp(-np.arange(len(out)) / 44100 * 30) * 0.4
    return edges(normalise(out, 0.7), 0.002, 0.04)


def clear():
    """A lock opening: a rising arpeggio of bells over a soft low chord."""
    length = 1.6
    out = np.zeros(seconds(length))
    for index, note in enumerate((69, 73, 76, 81, 85, 88)):
        start = seconds(index * 0.075)
        tone = bell(midi_hz(note), length - index * 0.075, 0.45) * (0.9 - index * 0.08)
        out[start : start + len(tone)] += tone[: len(out) - start]
    t = timeline(length)
    for note in (45, 57, 64):
        out += (
            0.25 * np.sin(2 * np.pi * midi_hz(note) * t) * np.minimum(t * 20, 1) * np.exp(-t * 2.2)
        )
    return edges(normalise(out, 0.7), 0.003, 0.25)


def reset():
    """The lock winding back: a falling sweep with a fluttering hiss."""
    t = timeline(0.45)
    pitch = 880 * np.exp(-t * 4.2)
    sweep = np.sin(2 * np.pi * np.cumsum(pitch) / 44100)
    flutter = 0.6 + 0.4 * np.sin(2 * np.pi * 24 * t)
    rng = np.random.default_rng(103)
    whoosh = lowpass(rng.standard_normal(len(t)), 1200, 3) * np.sin(np.pi * t / t[-1])
    out = (sweep * flutter + whoosh * 0.6) * np.exp(-t * 3.5)
    return edges(normalise(out, 0.6), 0.005, 0.08)


def write_sounds(content):
    for name, make in (("slide", slide), ("bump", bump), ("clear", clear), ("reset", reset)):
        write_wav(f"{content}/{name}.wav", make())
