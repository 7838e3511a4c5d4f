#!/usr/bin/env python3
"""Writes the WAV files the sound loader's tests read into the folder given:
good files in the shapes the loader must take, and one broken file for each
way a file can be refused."""
import math
import struct
import sys
from pathlib import Path


def tone(hz, seconds, rate=22050, amp=0.5):
    n = int(rate * seconds)
    return b"".join(struct.pack("<h", int(amp * 32767 * math.sin(2 * math.pi * hz * i / rate))) for i in range(n))


def fmt(tag=1, channels=1, rate=22050, bits=16, extra=None):
    align = channels * bits // 8
    body = struct.pack("<HHIIHH", tag, channels, rate, rate * align, align, bits)
    if extra is not None:
        body += extra
    return b"fmt " + struct.pack("<I", len(body)) + body


def chunk(tag, body, size=None):
    return tag + struct.pack("<I", len(body) if size is None else size) + body


def riff(*chunks):
    body = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main(out):
    out = Path(out)
    out.mkdir(parents=True, exist_ok=True)
    a441 = tone(441, 0.5)
    files = {
        # good: a 441 Hz tone of 0.5 s, with a LIST chunk before its data
        "list_chunk.wav": riff(fmt(), chunk(b"LIST", b"INFOISFT\x06\x00\x00\x00tests\x00"), chunk(b"data", a441)),
        # good: a 1 s tone, plain
        "tone_1s.wav": riff(fmt(), chunk(b"data", tone(441, 1.0))),
        # good: 8-bit stereo of 0.25 s
        "stereo8.wav": riff(fmt(channels=2, bits=8), chunk(b"data", bytes([128, 128]) * 5512)),
        # good: a PCM format chunk of 22 bytes (an extra size of 4 and 4 bytes)
        "fmt22.wav": riff(fmt(extra=struct.pack("<H", 4) + b"\x01\x02\x03\x04"), chunk(b"data", a441)),
        # refused
        "channels0.wav": riff(fmt(channels=0), chunk(b"data", a441)),
        "bits12.wav": riff(fmt(bits=12), chunk(b"data", a441)),
        "rate44100.wav": riff(fmt(rate=44100), chunk(b"data", tone(441, 0.25, rate=44100))),
        "fmt40.wav": riff(fmt(tag=0xFFFE, extra=struct.pack("<HHI", 22, 16, 4) + b"\x01\x00" + bytes(14)),
                          chunk(b"data", a441)),
        "fmt14.wav": riff(b"fmt " + struct.pack("<I", 14) + struct.pack("<HHIIH", 1, 1, 22050, 44100, 2),
                          chunk(b"data", a441)),
        "no_data.wav": riff(fmt(), chunk(b"junk", a441[:100])),
        "empty_data.wav": riff(fmt(), chunk(b"data", b"")),
        "alaw.wav": riff(fmt(tag=6, bits=8, extra=struct.pack("<H", 0)), chunk(b"data", bytes(2000))),
        "data_past_end.wav": riff(fmt(), chunk(b"data", a441[:64], size=0xFFFFFFF0)),
        "not_riff.wav": b"RIFX" + bytes(40),
    }
    for name, data in files.items():
        (out / name).write_bytes(data)


if __name__ == "__main__":
    main(sys.argv[1])
