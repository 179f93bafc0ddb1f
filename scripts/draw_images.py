#!/usr/bin/env python3
"""Draws Corvane's own pictures: the action icons, the program icon, the about
picture and the demo remote. Run it from the top of the tree to regenerate data/."""
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent / "data"


class Canvas:
    def __init__(self, width, height, background):
        self.width, self.height = width, height
        self.pixels = [[background] * width for _ in range(height)]

    def dot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, left, top, right, bottom, colour):
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                self.dot(x, y, colour)

    def frame(self, left, top, right, bottom, colour):
        for x in range(left, right + 1):
            self.dot(x, top, colour)
            self.dot(x, bottom, colour)
        for y in range(top, bottom + 1):
            self.dot(left, y, colour)
            self.dot(right, y, colour)

    def disc(self, cx, cy, radius, colour):
        for y in range(cy - radius, cy + radius + 1):
            for x in range(cx - radius, cx + radius + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius + radius:
                    self.dot(x, y, colour)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def polygon(self, points, colour):
        """Fills a convex polygon."""
        ys = [p[1] for p in points]
        for y in range(min(ys), max(ys) + 1):
            xs = []
            for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
                if y0 != y1 and min(y0, y1) <= y <= max(y0, y1):
                    xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            if xs:
                for x in range(round(min(xs)), round(max(xs)) + 1):
                    self.dot(x, y, colour)

    def bmp(self):
        row_size = (self.width * 3 + 3) & ~3
        rows = b""
        for row in reversed(self.pixels):
            data = b"".join(bytes((b, g, r)) for (r, g, b, *_) in row)
            rows += data + b"\0" * (row_size - len(data))
        header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0, len(rows),
                           2835, 2835, 0, 0)
        return header + info + rows

    def png(self):
        raw = b"".join(b"\0" + b"".join(bytes(p if len(p) == 4 else (*p, 255)) for p in row)
                       for row in self.pixels)

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GREY = (128, 128, 128)
LIGHT = (200, 200, 200)
DARK = (60, 60, 60)
BLUE = (40, 90, 200)
GREEN = (30, 150, 60)
RED = (200, 40, 40)
ORANGE = (230, 140, 20)
CLEAR = (0, 0, 0, 0)


def icon_variables():
    c = Canvas(16, 16, WHITE)
    c.frame(1, 3, 14, 12, BLUE)
    c.line(3, 6, 6, 9, BLACK)   # x
    c.line(6, 6, 3, 9, BLACK)
    c.rect(8, 6, 12, 6, BLACK)  # =
    c.rect(8, 9, 12, 9, BLACK)
    return c


def icon_condition():
    c = Canvas(16, 16, WHITE)
    c.polygon([(8, 1), (14, 7), (8, 13), (2, 7)], ORANGE)
    c.rect(7, 4, 8, 8, BLACK)   # ?
    c.rect(7, 10, 8, 11, BLACK)
    return c


def icon_run():
    c = Canvas(16, 16, WHITE)
    c.polygon([(4, 2), (13, 8), (4, 13)], GREEN)
    return c


def icon_window():
    c = Canvas(16, 16, WHITE)
    c.frame(1, 2, 14, 13, DARK)
    c.rect(2, 3, 13, 5, BLUE)
    c.rect(11, 3, 12, 4, RED)
    return c


def icon_sound():
    c = Canvas(16, 16, WHITE)
    c.rect(2, 6, 4, 9, DARK)
    c.polygon([(5, 6), (9, 2), (9, 13), (5, 9)], DARK)
    c.line(11, 5, 12, 7, BLUE)
    c.line(12, 8, 11, 10, BLUE)
    c.line(13, 3, 14, 7, BLUE)
    c.line(14, 8, 13, 12, BLUE)
    return c


def icon_keyboard():
    c = Canvas(16, 16, WHITE)
    c.frame(0, 4, 15, 12, DARK)
    for x in range(2, 14, 3):
        c.rect(x, 6, x + 1, 7, DARK)
    c.rect(4, 10, 11, 10, DARK)
    return c


def icon_mouse():
    c = Canvas(16, 16, WHITE)
    c.disc(8, 9, 5, LIGHT)
    c.rect(4, 5, 12, 9, LIGHT)
    c.line(8, 4, 8, 8, DARK)
    c.line(4, 8, 12, 8, DARK)
    c.line(8, 0, 8, 3, DARK)
    return c


def icon_profiles():
    c = Canvas(16, 16, WHITE)
    for offset, colour in ((0, LIGHT), (2, GREY), (4, BLUE)):
        c.rect(1 + offset, 1 + offset, 10 + offset, 10 + offset, colour)
        c.frame(1 + offset, 1 + offset, 10 + offset, 10 + offset, DARK)
    return c


def remote(size):
    """The program's emblem: a remote control with a red button, on transparency."""
    c = Canvas(size, size, CLEAR)
    s = size / 32
    c.polygon([(round(11 * s), round(2 * s)), (round(21 * s), round(2 * s)),
               (round(21 * s), round(29 * s)), (round(11 * s), round(29 * s))], (*DARK, 255))
    c.disc(round(16 * s), round(7 * s), max(1, round(2.5 * s)), (*RED, 255))
    for row in range(3):
        for col in range(2):
            x, y = round((13.5 + col * 5) * s), round((13 + row * 5) * s)
            c.rect(x - round(s), y - round(s), x + round(s), y + round(s), (*LIGHT, 255))
    return c


ICON_SIZES = (16, 32, 48, 64, 128)


def remote_svg():
    """The emblem of remote() as a scalable drawing, on the same 32-unit grid."""
    def hex_colour(colour):
        return "#%02x%02x%02x" % colour[:3]

    keys = "".join(
        f'  <rect x="{12.5 + col * 5}" y="{12 + row * 5}" width="3" height="3" rx="0.5" '
        f'fill="{hex_colour(LIGHT)}"/>\n'
        for row in range(3) for col in range(2))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
            f'  <rect x="10.5" y="1.5" width="11" height="28" rx="2" fill="{hex_colour(DARK)}"/>\n'
            f'  <circle cx="16" cy="7" r="2.5" fill="{hex_colour(RED)}"/>\n'
            f'{keys}'
            '</svg>\n')


# The demo remote: a picture with six buttons whose frames device.xml gives as
# rectangles. The bottom-left pixel's colour (white) is drawn transparent.
DEMO_BUTTONS = [
    ("Power", 40, 30, 80, 58, RED),
    ("Up", 40, 80, 80, 108, GREY),
    ("Left", 10, 115, 36, 143, GREY),
    ("OK", 42, 115, 78, 143, GREEN),
    ("Right", 84, 115, 110, 143, GREY),
    ("Down", 40, 150, 80, 178, GREY),
]


def demo_remote():
    c = Canvas(120, 240, WHITE)
    c.rect(4, 4, 115, 235, DARK)
    for _, left, top, right, bottom, colour in DEMO_BUTTONS:
        c.rect(left, top, right, bottom, colour)
        c.frame(left, top, right, bottom, BLACK)
    for i in range(6):
        c.rect(20 + (i % 3) * 30, 195 + (i // 3) * 18, 38 + (i % 3) * 30, 207 + (i // 3) * 18,
               LIGHT)
    return c


def main():
    images = ROOT / "images"
    images.mkdir(parents=True, exist_ok=True)
    for name, draw in (("variables", icon_variables), ("condition", icon_condition),
                       ("run", icon_run), ("window", icon_window), ("sound", icon_sound),
                       ("keyboard", icon_keyboard), ("mouse", icon_mouse),
                       ("profiles", icon_profiles)):
        (images / f"1616{name}.bmp").write_bytes(draw().bmp())
    (images / "corvane.png").write_bytes(remote(32).png())
    (images / "about.png").write_bytes(remote(48).png())
    # The program's icon in the desktop's icon theme, installed with the menu entry.
    icons = ROOT / "desktop" / "icons" / "hicolor"
    for size in ICON_SIZES:
        folder = icons / f"{size}x{size}" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "corvane.png").write_bytes(remote(size).png())
    (icons / "scalable" / "apps").mkdir(parents=True, exist_ok=True)
    (icons / "scalable" / "apps" / "corvane.svg").write_text(remote_svg())
    device = ROOT / "Devices" / "demo-remote"
    device.mkdir(parents=True, exist_ok=True)
    (device / "remote.bmp").write_bytes(demo_remote().bmp())


if __name__ == "__main__":
    main()
