"""Small synthesis helpers shared by the sound effects and the music."""

import wave

import numpy as np

RATE = 44100


def seconds(duration):
    return int(round(duration * RATE))


def timeline(duration):
    return np.arange(seconds(duration)) / RATE


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12)


def bell(frequency, duration, decay):
    """A struck tone: a sine with a quieter inharmonic partial that dies first."""
    t = timeline(duration)
    body = np.sin(2 * np.pi * frequency * t) * np.exp(-t / decay)
    partial = 0.25 * np.sin(2 * np.pi * frequency * 2.76 * t) * np.exp(-t / (decay * 0.3))
    strike = np.minimum(t / 0.003, 1.0)
    return (body + partial) * strike


def lowpass(signal, cutoff, poles=1):
    """Low-pass filter of one-pole stages in a row: 6 dB per octave each."""
    alpha = 1 - np.exp(-2 * np.pi * cutoff / RATE)
    out = signal
    for _ in range(poles):
        stage = np.empty_like(out)
        state = 0.0
        for i, x in enumerate(out):
            state += alpha * (x - state)
            stage[i] = state
        out = stage
    return out


def edges(signal, fade_in, fade_out):
    """Ramps both ends to silence so that no click starts or ends a sound."""
    out = signal.copy()
    n_in, n_out = seconds(fade_in), seconds(fade_out)
    out[:n_in] *= np.linspace(0.0, 1.0, n_in)
    out[-n_out:] *= np.linspace(1.0, 0.0, n_out)
    return out


def normalise(signal, peak):
    return signal * (peak / np.max(np.abs(signal)))


def write_wav(path, signal):
    """Writes 16-bit PCM: one channel for a 1-D signal, two for (n, 2)."""
    channels = 1 if signal.ndim == 1 else signal.shape[1]
    data = np.clip(np.round(signal * 32767), -32767, 32767).astype("<i2")
    with wave.open(path, "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data.tobytes())
