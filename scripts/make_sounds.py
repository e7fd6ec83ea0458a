#!/usr/bin/python3
"""Makes the game's sounds, data/sounds/*.wav: short tones and noise bursts
synthesised here, so that they are the game's own (see data/copyright).
Deterministic: the same files on every run. 22050 Hz, 16-bit, mono.

    scripts/make_sounds.py [folder]
"""
import math
import os
import struct
import sys
import wave

RATE = 22050


def envelope(i, n, attack=0.004, decay=6.0):
    t = i / RATE
    rise = min(1.0, t / attack) if attack else 1.0
    return rise * math.exp(-decay * t / (n / RATE))


def tone(freq, seconds, volume=0.5, decay=5.0, harmonics=(1.0, 0.3, 0.1)):
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        s = sum(a * math.sin(2 * math.pi * freq * (k + 1) * t) for k, a in enumerate(harmonics))
        out.append(volume * envelope(i, n, decay=decay) * s / sum(harmonics))
    return out


def noise(seconds, volume=0.4, decay=8.0, smooth=0.6, seed=12345):
    n = int(RATE * seconds)
    state, last, out = seed, 0.0, []
    for i in range(n):
        state = (1103515245 * state + 12345) % 2 ** 31
        x = state / 2 ** 30 - 1.0
        last = smooth * last + (1 - smooth) * x
        out.append(volume * envelope(i, n, attack=0.002, decay=decay) * last)
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def seq(*parts, gap=0.02):
    out = []
    for p in parts:
        out += p + [0.0] * int(RATE * gap)
    return out


SOUNDS = {
    "draw": lambda: noise(0.09, 0.5, decay=5.0, smooth=0.8),
    "lay": lambda: mix(noise(0.05, 0.45, decay=9.0, smooth=0.3), tone(196, 0.08, 0.35, decay=8.0)),
    "computer": lambda: seq(tone(587, 0.06, 0.35), tone(440, 0.08, 0.35), gap=0.0),
    "refusal": lambda: tone(147, 0.16, 0.45, decay=3.0, harmonics=(1.0, 0.6, 0.45, 0.3)),
    "turn": lambda: tone(988, 0.14, 0.35, decay=6.0),
    "round-won": lambda: seq(tone(523, 0.08), tone(659, 0.08), tone(784, 0.14)),
    "round-lost": lambda: seq(tone(784, 0.08), tone(659, 0.08), tone(523, 0.14)),
    "game-won": lambda: seq(tone(523, 0.09), tone(659, 0.09), tone(784, 0.09), tone(1047, 0.3, decay=3.0)),
    "game-lost": lambda: seq(tone(440, 0.12), tone(415, 0.12), tone(392, 0.12), tone(349, 0.35, decay=3.0)),
}


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000))
                               for s in samples))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "data", "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, make in SOUNDS.items():
        write(os.path.join(folder, name + ".wav"), make())


if __name__ == "__main__":
    main()
