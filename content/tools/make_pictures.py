#!/usr/bin/env python3
"""Draws the programs' pictures into an install-folder tree: the splash and about bitmaps as 24-bit BMP
files and the program icon as an RGBA PNG file.

    make_pictures.py <output folder>

A bitmap of id N goes to kernel/data/res/N.bmp, an icon of id N to kernel/data/res/N.png; the graph
program's splash is kernel/data/common/"splash_main .bmp". Every picture is a calm gradient in the
framework's colours with an algebra motif and no text: the splash window draws its title at the upper
right in white and its status text along the bottom in black, the about box its version at the upper
right, so the upper part stays dark and the lower part light.
"""

import math
import os
import struct
import sys
import zlib

LIGHT = (214, 224, 234)  # the framework's colour kind 0
FRAME = (159, 180, 198)  # kind 1
SPARE = (173, 191, 191)  # kind 3
DEEP = (62, 86, 112)  # dark shades of the frame colour, under the white title
DUSK = (96, 120, 146)
DAWN = (176, 193, 208)  # a light shade of it, under the black status text
WHITE = (255, 255, 255)

SPLASH_SIZE = (450, 350)
ICON_SIZE = 32


class Canvas:
    """RGBA pixels as floats 0..255, drawn over with antialiased strokes and discs."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def vertical_gradient(self, top, bottom, y0=0, y1=None):
        y1 = self.height if y1 is None else y1
        for y in range(y0, y1):
            t = (y - y0) / max(1, y1 - y0 - 1)
            t = t * t * (3 - 2 * t)  # eased, so the change stays calm at both ends
            colour = [a + (b - a) * t for a, b in zip(top, bottom)]
            for x in range(self.width):
                self.pixels[y * self.width + x] = colour + [255.0]

    def blend(self, coverage, colour, alpha):
        """Lays the colour over every pixel of the coverage map {index: 0..1} with the alpha 0..1."""
        for index, amount in coverage.items():
            pixel = self.pixels[index]
            a = amount * alpha
            for channel in range(3):
                pixel[channel] += (colour[channel] - pixel[channel]) * a
            pixel[3] += (255.0 - pixel[3]) * a

    def _cover(self, coverage, x0, y0, x1, y1, distance, radius):
        for y in range(max(0, int(y0)), min(self.height, int(math.ceil(y1)) + 1)):
            for x in range(max(0, int(x0)), min(self.width, int(math.ceil(x1)) + 1)):
                amount = radius + 0.5 - distance(x + 0.5, y + 0.5)
                if amount > 0:
                    index = y * self.width + x
                    coverage[index] = max(coverage.get(index, 0.0), min(1.0, amount))

    def stroke(self, points, width, colour, alpha=1.0):
        """A polyline; joints are covered once, so a translucent line does not darken there."""
        radius = width / 2
        coverage = {}
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            dx, dy = bx - ax, by - ay
            length2 = dx * dx + dy * dy or 1e-9

            def distance(px, py, ax=ax, ay=ay, dx=dx, dy=dy, length2=length2):
                t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
                return math.hypot(px - ax - t * dx, py - ay - t * dy)

            pad = radius + 1
            self._cover(coverage, min(ax, bx) - pad, min(ay, by) - pad, max(ax, bx) + pad,
                        max(ay, by) + pad, distance, radius)
        self.blend(coverage, colour, alpha)

    def disc(self, cx, cy, radius, colour, alpha=1.0):
        coverage = {}
        self._cover(coverage, cx - radius - 1, cy - radius - 1, cx + radius + 1, cy + radius + 1,
                    lambda px, py: math.hypot(px - cx, py - cy), radius)
        self.blend(coverage, colour, alpha)

    def rounded_rectangle(self, x0, y0, x1, y1, corner, colour_top, colour_bottom):
        """A filled rectangle with round corners and a vertical gradient, over transparent pixels."""

        def distance(px, py):
            qx = max(x0 + corner - px, 0.0, px - (x1 - corner))
            qy = max(y0 + corner - py, 0.0, py - (y1 - corner))
            return math.hypot(qx, qy)

        for y in range(self.height):
            t = (y + 0.5 - y0) / (y1 - y0)
            colour = [a + (b - a) * max(0.0, min(1.0, t)) for a, b in zip(colour_top, colour_bottom)]
            coverage = {}
            self._cover(coverage, x0 - 1, y, x1 + 1, y, distance, corner)
            self.blend(coverage, colour, 1.0)


def curve(function, x_from, x_to, steps=80):
    return [(x, function(x)) for x in (x_from + (x_to - x_from) * i / steps for i in range(steps + 1))]


def axes(canvas, origin, left, right, top, bottom, colour, alpha):
    """Two axes with arrow heads and ticks every 20 pixels."""
    ox, oy = origin
    canvas.stroke([(left, oy), (right, oy)], 2, colour, alpha)
    canvas.stroke([(ox, bottom), (ox, top)], 2, colour, alpha)
    canvas.stroke([(right - 8, oy - 5), (right, oy), (right - 8, oy + 5)], 2, colour, alpha)
    canvas.stroke([(ox - 5, top + 8), (ox, top), (ox + 5, top + 8)], 2, colour, alpha)
    for x in range(ox - 20, left + 5, -20):
        canvas.stroke([(x, oy - 3), (x, oy + 3)], 1.5, colour, alpha)
    for x in range(ox + 20, right - 12, 20):
        canvas.stroke([(x, oy - 3), (x, oy + 3)], 1.5, colour, alpha)
    for y in range(oy - 20, top + 12, -20):
        canvas.stroke([(ox - 3, y), (ox + 3, y)], 1.5, colour, alpha)
    for y in range(oy + 20, bottom - 5, 20):
        canvas.stroke([(ox - 3, y), (ox + 3, y)], 1.5, colour, alpha)


def splash_background():
    canvas = Canvas(*SPLASH_SIZE)
    canvas.vertical_gradient(DEEP, DUSK, 0, 160)
    canvas.vertical_gradient(DUSK, DAWN, 160, 200)
    canvas.vertical_gradient(DAWN, LIGHT, 200, SPLASH_SIZE[1])
    # A soft horizon between the dark and the light part.
    canvas.stroke([(0, 188), (450, 188)], 3, SPARE, 0.5)
    return canvas


def parabola_picture():
    """The lesson programs' splash and about picture: axes with a parabola and its vertex."""
    canvas = splash_background()
    origin = (120, 150)
    axes(canvas, origin, 20, 230, 20, 180, LIGHT, 0.55)
    parabola = curve(lambda x: origin[1] + 15 - (x - origin[0]) ** 2 / 45, 45, 195)
    canvas.stroke(parabola, 3.5, WHITE, 0.35)
    canvas.stroke(parabola, 2, WHITE, 0.9)
    canvas.disc(origin[0], origin[1] + 15, 4, WHITE)
    return canvas


def calculator_picture():
    """The calculator's splash: a fraction bar between two rows of dots, over faint axes."""
    canvas = splash_background()
    axes(canvas, (125, 105), 20, 230, 20, 180, LIGHT, 0.25)
    canvas.stroke([(60, 105), (190, 105)], 4, WHITE, 0.9)
    for x in range(80, 180, 25):
        canvas.disc(x, 70, 7, WHITE, 0.85)
    for x in range(92, 170, 25):
        canvas.disc(x, 140, 7, LIGHT, 0.85)
    return canvas


def steps_picture():
    """The solution environment's splash: a rising staircase of solution steps ending in a point."""
    canvas = splash_background()
    axes(canvas, (40, 170), 20, 230, 20, 180, LIGHT, 0.25)
    stairs = [(50, 160)]
    for _ in range(5):
        x, y = stairs[-1]
        stairs += [(x + 30, y), (x + 30, y - 26)]
    canvas.stroke(stairs, 3.5, WHITE, 0.35)
    canvas.stroke(stairs, 2, WHITE, 0.9)
    x, y = stairs[-1]
    canvas.disc(x, y, 5, WHITE)
    return canvas


def graph_picture():
    """The graph program's splash: a grid, a parabola cut by a line, the two meeting points marked."""
    canvas = splash_background()
    origin = (125, 140)
    for x in range(25, 231, 20):
        canvas.stroke([(x, 20), (x, 180)], 1, LIGHT, 0.12)
    for y in range(20, 181, 20):
        canvas.stroke([(20, y), (230, y)], 1, LIGHT, 0.12)
    axes(canvas, origin, 20, 230, 20, 180, LIGHT, 0.55)

    # y = x²/40 - 40 and y = x/2 + 30 in pixels from the origin, y upwards.
    def parabola(x):
        return origin[1] - ((x - origin[0]) ** 2 / 40 - 40)

    def line(x):
        return origin[1] - ((x - origin[0]) / 2 + 30)

    canvas.stroke(curve(parabola, 55, 200), 2, WHITE, 0.9)
    canvas.stroke(curve(line, 35, 215, 1), 2, SPARE, 0.9)
    # They meet where x² - 20x - 2800 = 0.
    for root in (10 - math.sqrt(2900), 10 + math.sqrt(2900)):
        x = origin[0] + root
        canvas.disc(x, line(x), 4.5, WHITE)
    return canvas


def icon_picture():
    """The program icon: a rounded tile in the frame colours with axes and a parabola."""
    canvas = Canvas(ICON_SIZE, ICON_SIZE)
    canvas.rounded_rectangle(1, 1, 31, 31, 6, FRAME, DEEP)
    canvas.stroke([(5, 23), (27, 23)], 1.5, LIGHT, 0.7)
    canvas.stroke([(16, 27), (16, 5)], 1.5, LIGHT, 0.7)
    canvas.stroke(curve(lambda x: 20 - (x - 16) ** 2 / 5, 7, 25, 30), 2.2, WHITE)
    return canvas


def to_bytes(canvas, with_alpha):
    """The pixels as rows of bytes from the top, RGB or RGBA."""
    channels = 4 if with_alpha else 3
    rows = []
    for y in range(canvas.height):
        row = bytearray()
        for pixel in canvas.pixels[y * canvas.width:(y + 1) * canvas.width]:
            row += bytes(max(0, min(255, round(value))) for value in pixel[:channels])
        rows.append(bytes(row))
    return rows


def write_bmp(path, canvas):
    """A 24-bit uncompressed BMP: rows bottom-up, pixels blue-green-red, each row padded to 4 bytes."""
    rows = to_bytes(canvas, with_alpha=False)
    padding = b"\0" * ((4 - canvas.width * 3 % 4) % 4)
    body = bytearray()
    for row in reversed(rows):
        swapped = bytearray(row)
        swapped[0::3], swapped[2::3] = row[2::3], row[0::3]
        body += swapped + padding
    header_size = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(body), 0, 0, header_size)
    info_header = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 24, 0, len(body),
                              2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(file_header + info_header + body)


def write_png(path, canvas):
    """An 8-bit RGBA PNG, every row unfiltered."""

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    rows = to_bytes(canvas, with_alpha=True)
    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)
    data = zlib.compress(b"".join(b"\0" + row for row in rows), 9)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) +
                  chunk(b"IEND", b""))


def main(output):
    resources = os.path.join(output, "kernel", "data", "res")
    common = os.path.join(output, "kernel", "data", "common")
    os.makedirs(resources, exist_ok=True)
    os.makedirs(common, exist_ok=True)
    write_bmp(os.path.join(resources, "136.bmp"), calculator_picture())
    write_bmp(os.path.join(resources, "137.bmp"), steps_picture())
    write_bmp(os.path.join(resources, "163.bmp"), parabola_picture())
    write_bmp(os.path.join(common, "splash_main .bmp"), graph_picture())
    write_png(os.path.join(resources, "202.png"), icon_picture())


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_pictures.py <output folder>")
    main(sys.argv[1])
