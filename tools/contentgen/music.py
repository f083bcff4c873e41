"""music.ogg: a calm loop of 16 bars that wraps around without a seam.

Every note is rendered into a circular buffer exactly one loop long, so the
tail of a note that rings past the end sounds again at the start, and the
reverb is a circular convolution; the last sample leads into the first just
as any sample leads into the next."""

import os
import subprocess
import tempfile

import numpy as np

from .synth import RATE, bell, midi_hz, normalise, write_wav

BEATS_PER_BAR = 4
BEAT = RATE * 60 // 60  # 60 beats a minute: a whole number of samples a beat
BARS = 16
LOOP = BARS * BEATS_PER_BAR * BEAT
OGG_QUALITY = "4"
OGG_SERIAL = "7"

# Two bars a chord: (bass note, chord notes), MIDI numbers, in A minor.
CHORDS = (
    (45, (57, 60, 64, 71)),  # Am add9
    (41, (53, 57, 60, 64)),  # Fmaj7
    (48, (55, 60, 64, 74)),  # C add9
    (43, (55, 59, 62, 64)),  # G6
    (45, (57, 60, 64, 67)),  # Am7
    (38, (53, 57, 62, 64)),  # Dm9
    (41, (57, 60, 64, 71)),  # Fmaj7#11
    (40, (56, 59, 62, 64)),  # E7
)
BARS_PER_CHORD = BARS // len(CHORDS)


def place(buffer, sound, start):
    """Adds sound into the circular buffer at start, wrapping at the end."""
    index = (start + np.arange(len(sound))) % LOOP
    np.add.at(buffer, index, sound)


def pad_tone(notes, duration):
    """A soft chord that swells in and dies away, each note slightly detuned."""
    t = np.arange(int(duration * RATE)) / RATE
    envelope = np.minimum(t / 1.2, 1.0) * np.exp(-np.maximum(t - duration * 0.55, 0) / 0.7)
    envelope *= np.clip((duration - t) / 0.4, 0, 1)
    tone = np.zeros_like(t)
    for note in notes:
        f = midi_hz(note)
        for detune in (-0.6, 0.6):
            tone += np.sin(2 * np.pi * (f + detune) * t) + 0.2 * np.sin(
                4 * np.pi * (f + detune) * t
            )
    return tone * envelope / (len(notes) * 2)


def bass_tone(note, duration):
    t = np.arange(int(duration * RATE)) / RATE
    f = midi_hz(note)
    envelope = np.minimum(t / 0.02, 1.0) * np.exp(-t / 1.4) * np.clip((duration - t) / 0.3, 0, 1)
    return (np.sin(2 * np.pi * f * t) + 0.3 * np.sin(4 * np.pi * f * t)) * envelope


def arpeggio(buffer, chord, bar, dense):
    """Eighth notes (or quarters) walking up and down the chord."""
    order = list(chord) + list(reversed(chord[1:-1]))
    step = BEAT // 2 if dense else BEAT
    for i in range(BARS_PER_CHORD * BEATS_PER_BAR * BEAT // step):
        note = order[i % len(order)] + 12
        level = 0.16 if i % 2 == 0 else 0.11
        place(buffer, bell(midi_hz(note), 2.4, 0.6) * level, bar * BEATS_PER_BAR * BEAT + i * step)


def melody(buffer, rng):
    """A slow tune over the second half, drawn from the chord tones."""
    for bar in range(BARS // 2, BARS):
        _, chord = CHORDS[bar // BARS_PER_CHORD]
        for beat in (0, 2):
            if rng.random() < 0.25:
                continue
            note = int(rng.choice(chord)) + 12
            place(
                buffer,
                bell(midi_hz(note), 3.5, 1.1) * 0.2,
                (bar * BEATS_PER_BAR + beat) * BEAT + BEAT // 8,
            )


def reverb(signal, seed):
    """Circular convolution with a decaying noise tail: the hall wraps too."""
    rng = np.random.default_rng(seed)
    length = int(2.8 * RATE)
    t = np.arange(length) / RATE
    impulse = rng.standard_normal(length) * np.exp(-t / 0.7)
    impulse[: int(0.02 * RATE)] = 0
    padded = np.zeros(LOOP)
    padded[:length] = impulse / np.sqrt(np.sum(impulse**2))
    return np.fft.irfft(np.fft.rfft(signal) * np.fft.rfft(padded), LOOP)


def render():
    rng = np.random.default_rng(2024)
    dry = np.zeros(LOOP)
    bar_length = BEATS_PER_BAR * BEAT
    chord_seconds = BARS_PER_CHORD * bar_length / RATE
    for bar in range(0, BARS, BARS_PER_CHORD):
        bass, chord = CHORDS[bar // BARS_PER_CHORD]
        start = bar * bar_length
        place(dry, pad_tone(chord, chord_seconds + 1.5) * 0.5, start)
        place(dry, bass_tone(bass, chord_seconds) * 0.35, start)
        arpeggio(dry, chord, bar, dense=bar >= BARS // 2)
    melody(dry, rng)
    left = dry + 0.35 * reverb(dry, 1)
    right = dry + 0.35 * reverb(dry, 2)
    return normalise(np.stack([left, right], axis=1), 0.7)


def seam_jump(samples):
    """How far the wrap from the last sample to the first jumps, against the
    largest step between neighbours inside the loop."""
    inner = np.max(np.abs(np.diff(samples, axis=0)))
    wrap = np.max(np.abs(samples[0] - samples[-1]))
    return wrap, inner


def write_music(content):
    signal = render()
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "music.wav")
        write_wav(wav, signal)
        target = f"{content}/music.ogg"
        subprocess.run(
            ["oggenc", "--quiet", "-q", OGG_QUALITY, "-s", OGG_SERIAL, "-o", target, wav],
            check=True,
        )
        decoded = os.path.join(work, "decoded.wav")
        subprocess.run(["oggdec", "--quiet", "-o", decoded, target], check=True)
        samples = read_pcm(decoded)
    if len(samples) != LOOP:
        raise RuntimeError(f"music.ogg decodes to {len(samples)} samples, not {LOOP}")
    wrap, inner = seam_jump(samples)
    print(
        f"music.ogg: {LOOP / RATE:.1f} s loop, seam step {wrap:.4f}, largest inner step {inner:.4f}"
    )


def read_pcm(path):
    import wave

    with wave.open(path) as source:
        frames = source.readframes(source.getnframes())
        channels = source.getnchannels()
    return np.frombuffer(frames, dtype="<i2").reshape(-1, channels) / 32768.0
