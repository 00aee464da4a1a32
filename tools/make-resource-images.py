#!/usr/bin/env python3
"""Draws Frameshelf's resource pictures: the program icon, the hand cursor,
the Profile Selection banner and the wait-box picture. The output is
committed under resources/images/; run this again after changing a picture:
    tools/make-resource-images.py resources/images
"""
import math
import struct
import sys
from pathlib import Path


def canvas(w, h, colour):
    return [[colour for _ in range(w)] for _ in range(h)]


def rect(img, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(len(img), y1)):
        for x in range(max(0, x0), min(len(img[0]), x1)):
            img[y][x] = colour


def film_strip(img, y0, height, hole, step, base=(20, 20, 24)):
    w = len(img[0])
    rect(img, 0, y0, w, y0 + height, base)
    margin = max(1, (height - 2 * hole) // 4)
    for x in range(margin, w - hole, step):
        rect(img, x, y0 + margin, x + hole, y0 + margin + hole, (235, 235, 225))
        rect(img, x, y0 + height - margin - hole, x + hole, y0 + height - margin, (235, 235, 225))


def bmp24(img):
    h, w = len(img), len(img[0])
    row = (w * 3 + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):
        line = bytearray()
        for r, g, b in img[y]:
            line += bytes((b, g, r))
        line += b"\0" * (row - len(line))
        data += line
    header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + 40 + len(data), 0, 0, 54) + header + data


def icon_image(pixels):
    """pixels: rows of (r, g, b, a); returns the DIB of an icon or cursor entry."""
    h, w = len(pixels), len(pixels[0])
    xor = bytearray()
    for y in range(h - 1, -1, -1):
        for r, g, b, a in pixels[y]:
            xor += bytes((b, g, r, a))
    mask_row = ((w + 31) // 32) * 4
    andmask = bytearray()
    for y in range(h - 1, -1, -1):
        bits = bytearray(mask_row)
        for x, (_, _, _, a) in enumerate(pixels[y]):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        andmask += bits
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + len(andmask), 0, 0, 0, 0)
    return header + xor + andmask


def icon_file(kind, entries):
    """kind 1 icon, 2 cursor; entries: (pixels, hotspot or None)."""
    out = struct.pack("<HHH", 0, kind, len(entries))
    offset = 6 + 16 * len(entries)
    blobs = []
    for pixels, hot in entries:
        blob = icon_image(pixels)
        w, h = len(pixels[0]), len(pixels)
        if kind == 1:
            a, b = 1, 32
        else:
            a, b = hot
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, a, b, len(blob), offset)
        offset += len(blob)
        blobs.append(blob)
    return out + b"".join(blobs)


def draw_icon(size):
    s = size / 32.0
    px = [[(0, 0, 0, 0) for _ in range(size)] for _ in range(size)]

    def fill(x0, y0, x1, y1, c):
        for y in range(int(y0 * s), int(y1 * s)):
            for x in range(int(x0 * s), int(x1 * s)):
                if 0 <= x < size and 0 <= y < size:
                    px[y][x] = c + (255,)

    # A shelf board with three film boxes standing on it.
    fill(2, 4, 30, 28, (34, 52, 86))
    fill(4, 6, 11, 24, (196, 64, 48))
    fill(12, 9, 19, 24, (232, 176, 56))
    fill(20, 7, 27, 24, (80, 160, 112))
    for x0 in (4, 12, 20):
        fill(x0 + 1, 12, x0 + 6, 14, (245, 240, 230))
    fill(2, 24, 30, 28, (120, 84, 52))
    fill(2, 27, 30, 28, (70, 48, 30))
    return px


HAND = [
    "....XX..........",
    "...X..X.........",
    "...X..X.........",
    "...X..X.........",
    "...X..XXX.......",
    "...X..X..XXX....",
    "...X..X..X..XX..",
    ".XXX..X..X..X.X.",
    "X..X........X..X",
    "X..X...........X",
    ".X.............X",
    ".X.............X",
    "..X............X",
    "..X...........X.",
    "...X..........X.",
    "...X.........X..",
    "....X........X..",
    "....XXXXXXXXXX..",
]


def draw_hand():
    px = [[(0, 0, 0, 0) for _ in range(32)] for _ in range(32)]
    for y, line in enumerate(HAND):
        inside = False
        xs = [x for x, c in enumerate(line) if c == "X"]
        for x, c in enumerate(line):
            if c == "X":
                px[y][x] = (0, 0, 0, 255)
        # White inside the outline, row by row between the outermost strokes.
        if xs:
            for x in range(xs[0] + 1, xs[-1]):
                if px[y][x][3] == 0 and 0 < y < len(HAND) - 1:
                    px[y][x] = (255, 255, 255, 255)
    # The finger's inside only: clear what the row fill put beside it.
    for y in range(0, 8):
        for x in range(16):
            if px[y][x] == (255, 255, 255, 255) and not (3 < x < 6 or (y >= 4 and x > 6)):
                px[y][x] = (0, 0, 0, 0)
    return px


def draw_banner():
    w, h = 300, 60
    img = canvas(w, h, (0, 0, 0))
    for y in range(h):
        for x in range(w):
            t = x / (w - 1)
            img[y][x] = (int(70 + (148 - 70) * t), int(70 + (161 - 70) * t), int(70 + (173 - 70) * t))
    film_strip(img, 0, 12, 4, 10)
    film_strip(img, h - 12, 12, 4, 10)
    # A row of film boxes on a shelf in the middle band.
    colours = [(196, 64, 48), (232, 176, 56), (80, 160, 112), (64, 112, 196), (180, 90, 170)]
    x = 16
    for i in range(14):
        c = colours[i % len(colours)]
        top = 17 + (i * 7) % 6
        rect(img, x, top, x + 12, 43, c)
        rect(img, x + 2, top + 6, x + 10, top + 8, (245, 240, 230))
        x += 15
    rect(img, 8, 43, w - 8, 47, (120, 84, 52))
    return img


def draw_wait():
    w = h = 48
    img = canvas(w, h, (212, 208, 200))
    cx = cy = 23.5
    for y in range(h):
        for x in range(w):
            d = math.hypot(x - cx, y - cy)
            if d <= 22:
                img[y][x] = (40, 40, 48)
            if d <= 4:
                img[y][x] = (212, 208, 200)
    for k in range(6):
        a = k * math.pi / 3
        hx, hy = cx + 12 * math.cos(a), cy + 12 * math.sin(a)
        for y in range(h):
            for x in range(w):
                if math.hypot(x - hx, y - hy) <= 5:
                    img[y][x] = (212, 208, 200)
    return img


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "resources/images")
    out.mkdir(parents=True, exist_ok=True)
    (out / "Frameshelf.ico").write_bytes(icon_file(1, [(draw_icon(32), None), (draw_icon(16), None)]))
    (out / "Hand.cur").write_bytes(icon_file(2, [(draw_hand(), (4, 0))]))
    (out / "ProfileBanner.bmp").write_bytes(bmp24(draw_banner()))
    (out / "Wait.bmp").write_bytes(bmp24(draw_wait()))


if __name__ == "__main__":
    main()
