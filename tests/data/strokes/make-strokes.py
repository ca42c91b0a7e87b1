#!/usr/bin/env python3
"""Writes the stroke fixtures of this folder (one character per file).

Each character is written as a person writes it: its strokes in the order
and direction taught in school, every stroke given by the corners of its
path on the 300 x 300 canvas (origin top-left). The path between two corners
is filled with points about STEP units apart, as a pen sampled by a mouse
gives them, with a small deterministic wobble so that no stroke is a ruled
line. The files are in the format `lexidori-cli recognize` reads: one stroke
per line, points as x,y separated by blanks.

Usage: tests/data/strokes/make-strokes.py   (rewrites the .txt files here)
"""
import math
import os

STEP = 9

# name: (character, strokes as lists of corners)
CHARACTERS = {
    "ichi": ("一", [[(40, 150), (260, 150)]]),
    "ni": ("二", [[(80, 100), (220, 100)], [(40, 210), (260, 210)]]),
    "san": ("三", [[(70, 70), (230, 70)], [(90, 150), (210, 150)], [(40, 235), (260, 235)]]),
    "juu": ("十", [[(40, 130), (260, 130)], [(150, 40), (150, 270)]]),
    # Smaller than the canvas: a box drawn edge to edge reads as the
    # enclosure 囗.
    "kuchi": ("口", [
        [(90, 90), (95, 215)],
        [(90, 90), (210, 90), (205, 215)],
        [(95, 208), (205, 208)],
    ]),
    "hi": ("日", [
        [(80, 40), (85, 270)],
        [(80, 40), (220, 40), (215, 270)],
        [(85, 155), (215, 155)],
        [(85, 260), (215, 260)],
    ]),
    "ki": ("木", [
        [(40, 100), (260, 100)],
        [(150, 30), (150, 280)],
        [(145, 105), (110, 180), (40, 240)],
        [(155, 105), (200, 170), (270, 230)],
    ]),
    "hito": ("人", [
        [(155, 40), (140, 150), (100, 220), (40, 270)],
        [(145, 130), (200, 210), (270, 265)],
    ]),
    "yama": ("山", [
        [(150, 40), (150, 240)],
        [(60, 110), (60, 240), (240, 240)],
        [(240, 100), (240, 260)],
    ]),
    "kawa": ("川", [
        [(90, 50), (88, 170), (60, 270)],
        [(150, 70), (150, 220)],
        [(220, 40), (222, 280)],
    ]),
    # Ten strokes: 日 narrow at the left, 寺 (土 over 寸) at the right.
    "toki": ("時", [
        [(35, 80), (38, 230)],
        [(35, 80), (100, 80), (98, 230)],
        [(38, 150), (98, 150)],
        [(38, 222), (98, 222)],
        [(145, 70), (255, 70)],
        [(200, 30), (200, 130)],
        [(120, 130), (280, 130)],
        [(125, 190), (280, 190)],
        [(240, 150), (240, 280), (215, 265)],
        [(165, 215), (185, 240)],
    ]),
}


def points(corners, seed):
    out = [corners[0]]
    for (x0, y0), (x1, y1) in zip(corners, corners[1:]):
        n = max(1, round(math.hypot(x1 - x0, y1 - y0) / STEP))
        for i in range(1, n + 1):
            t = i / n
            wobble = 0 if i == n else round(1.5 * math.sin(seed + 1.7 * i))
            x = round(x0 + (x1 - x0) * t) + (wobble if abs(y1 - y0) > abs(x1 - x0) else 0)
            y = round(y0 + (y1 - y0) * t) + (wobble if abs(y1 - y0) <= abs(x1 - x0) else 0)
            out.append((x, y))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, (_, strokes) in CHARACTERS.items():
        lines = []
        for k, corners in enumerate(strokes):
            lines.append(" ".join(f"{x},{y}" for x, y in points(corners, k)))
        with open(os.path.join(here, name + ".txt"), "w", encoding="ascii") as f:
            f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
