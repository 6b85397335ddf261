#!/usr/bin/python3
"""Draws the axes diagram of the main window.

Writes res/axes_diagram.bmp (224 x 215 pixels, 24 bits per pixel, BI_RGB,
bottom-up rows, no palette) and its preview docs/axes.png.

The picture is an isometric view of the global system (+Y up, +X down to the
right, +Z down to the left) and of the local one (+Z = global +Y, +X along
the pump shaft in the global X-Z plane), with the angle arc that tells the
user which way the angle field runs: from global +X, counterclockwise seen
from above.

Every pixel is a grey (R = G = B): white paper, light-grey lines, black
arrowheads and black lettering. Lines and rotated lettering are drawn at
SCALE times the size and box-filtered down, which antialiases them; the
upright lettering is drawn at its final size so that FreeType's hinting keeps
it sharp. Fonts are opened by path and nothing depends on the clock, so a
rerun writes the same bytes.

Run from anywhere: /usr/bin/python3 tools/axes_diagram.py [FOLDER]
With a FOLDER, both files are written there instead, under the same names
(the artwork test compares them with the committed ones).
"""

import math
import os
import struct
import sys

from PIL import Image, ImageDraw, ImageFont, PngImagePlugin

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BMP_PATH = os.path.join(ROOT, "res", "axes_diagram.bmp")
GENERATOR = "tools/axes_diagram.py"
PNG_PATH = os.path.join(ROOT, "docs", "axes.png")

WIDTH, HEIGHT = 224, 215
SCALE = 8  # supersampling factor of the line work

# Hangul face that also carries the Latin letters, so the caption's mixed
# lines come from one face.
FONT_REGULAR = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf"

PAPER = 255
AXIS_GREY = 150  # axis lines and the shaft
SKETCH_GREY = 120  # flange outline, right-angle mark, hatching
ARC_GREY = 80  # the angle arc, the one line the user must follow
INK = 0  # arrowheads and lettering
LINE_WIDTH = 1.1  # pixels

# Key points, in pixel coordinates of the final image (x right, y down, a
# whole number names the centre of that pixel).
ORIGIN = (115.0, 141.0)
TIP_GLOBAL_Y = (115.0, 36.0)
TIP_GLOBAL_X = (206.0, 193.0)
TIP_GLOBAL_Z = (23.0, 193.0)
TIP_LOCAL_Y = (11.0, 160.0)
TIP_LOCAL_X = (35.0, 7.0)  # 59 degrees above the horizontal
SHAFT_END_Y = 211.0  # the shaft runs straight on from local +X to here (x 156)

# The angle arc is part of an ellipse (a horizontal circle seen obliquely).
# It starts on the global +X line, rises right of the vertical axis, passes
# behind it at y 108 and ends on the local +X line at y 108.
# Its top lies on a pixel centre (134 - 26 = 108): with a half-pixel top
# the flat stretch spread over two rows and looked grey and dashed.
ARC_CENTRE = (105.5, 134.0)
ARC_RADII = (49.5, 26.0)


def unit(p, q):
    """The unit vector from p towards q."""
    dx, dy = q[0] - p[0], q[1] - p[1]
    n = math.hypot(dx, dy)
    return (dx / n, dy / n)


def along(p, u, d):
    """The point d pixels from p in direction u."""
    return (p[0] + u[0] * d, p[1] + u[1] * d)


U_LOCAL_X = unit(ORIGIN, TIP_LOCAL_X)
U_LOCAL_Y = unit(ORIGIN, TIP_LOCAL_Y)
U_GLOBAL_Z = unit(ORIGIN, TIP_GLOBAL_Z)
U_GLOBAL_X = unit(ORIGIN, TIP_GLOBAL_X)
SHAFT_END = along(ORIGIN, U_LOCAL_X, (SHAFT_END_Y - ORIGIN[1]) / U_LOCAL_X[1])


class Canvas:
    """A grey supersampled drawing surface addressed in final-pixel units."""

    def __init__(self):
        self.image = Image.new("L", (WIDTH * SCALE, HEIGHT * SCALE), PAPER)
        self.draw = ImageDraw.Draw(self.image)

    @staticmethod
    def _map(p):
        return ((p[0] + 0.5) * SCALE, (p[1] + 0.5) * SCALE)

    def line(self, points, grey, width=LINE_WIDTH):
        """A polyline through points, with round joints."""
        self.draw.line([self._map(p) for p in points], fill=grey,
                       width=max(1, round(width * SCALE)), joint="curve")

    def polygon(self, points, grey, outline=None, width=LINE_WIDTH):
        """A polygon filled with grey, optionally outlined."""
        mapped = [self._map(p) for p in points]
        self.draw.polygon(mapped, fill=grey)
        if outline is not None:
            self.line(points + points[:1], outline, width)

    def arrowhead(self, tip, u, length=7.0, half_width=2.6):
        """A filled black arrowhead whose point is at tip, pointing along u."""
        base = along(tip, u, -length)
        n = (-u[1], u[0])
        self.polygon([tip, along(base, n, half_width),
                      along(base, n, -half_width)], INK)

    def rotated_text(self, text, font_path, size, centre, degrees):
        """Text centred on centre, its baseline turned degrees anticlockwise."""
        font = ImageFont.truetype(font_path, size * SCALE)
        left, top, right, bottom = font.getbbox(text)
        pad = 2 * SCALE
        mask = Image.new("L", (right - left + 2 * pad, bottom - top + 2 * pad), 0)
        ImageDraw.Draw(mask).text((pad - left, pad - top), text, font=font,
                                  fill=255)
        mask = mask.rotate(degrees, resample=Image.BICUBIC, expand=True)
        cx, cy = self._map(centre)
        at = (round(cx - mask.width / 2), round(cy - mask.height / 2))
        self.image.paste(INK, at + (at[0] + mask.width, at[1] + mask.height),
                         mask)

    def reduce(self):
        """The final-size picture: each pixel the mean of its SCALE x SCALE block."""
        return self.image.reduce(SCALE)


def upright_text(image, text, font_path, size, centre_x, top):
    """Text drawn at final size (hinted), centred on centre_x, ink top at top."""
    font = ImageFont.truetype(font_path, size)
    left, t, right, _ = font.getbbox(text)
    x = round(centre_x - (right - left) / 2) - left
    ImageDraw.Draw(image).text((x, top - t), text, font=font, fill=INK)


def ellipse_point(t):
    """The arc's ellipse at parameter t (radians, anticlockwise on screen)."""
    return (ARC_CENTRE[0] + ARC_RADII[0] * math.cos(t),
            ARC_CENTRE[1] - ARC_RADII[1] * math.sin(t))


def crossing(f, lo, hi):
    """The root of f between lo and hi, by bisection (f changes sign)."""
    positive_at_lo = f(lo) > 0
    for _ in range(60):
        mid = (lo + hi) / 2
        if (f(mid) > 0) == positive_at_lo:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def side_of(p, u, q):
    """Signed distance of q from the line through p along u."""
    return (q[0] - p[0]) * u[1] - (q[1] - p[1]) * u[0]


def draw_flange(c):
    """Two flange discs, a hub and a short stub towards the origin, all on
    the local +X line and centred on it, the faces ellipses seen obliquely."""
    u = U_LOCAL_X  # along the shaft, towards the tip
    n = (-u[1], u[0])  # across the shaft on screen
    centre = along(ORIGIN, u, 81.0)
    squash = 0.36  # an end face's radius along the shaft over its radius across
    # Each cylinder: (near end, far end) along u from centre, radius across.
    # Listed from the far (tip) side to the near (origin) side, the order of
    # painting, so that nearer pieces cover farther ones.
    cylinders = [
        (6.0, 12.0, 8.0),  # hub behind the discs
        (2.0, 6.0, 19.0),  # back disc
        (-3.0, 1.0, 16.0),  # front disc
        (-7.0, -3.0, 8.5),  # hub in front of the discs
        (-19.0, -7.0, 4.5),  # stub towards the origin
    ]

    def face(mid, r, steps=96):
        return [along(along(mid, n, r * math.cos(2 * math.pi * k / steps)),
                      u, squash * r * math.sin(2 * math.pi * k / steps))
                for k in range(steps)]

    for near_d, far_d, r in cylinders:
        far = along(centre, u, far_d)
        near = along(centre, u, near_d)
        side = [along(far, n, r), along(near, n, r),
                along(near, n, -r), along(far, n, -r)]
        c.polygon(face(far, r), PAPER, SKETCH_GREY)
        c.polygon(side, PAPER)
        c.line(side[0:2], SKETCH_GREY)
        c.line(side[2:4], SKETCH_GREY)
        c.polygon(face(near, r), PAPER, SKETCH_GREY)


def draw_angle_arc(c):
    """The two-headed arc from global +X to local +X, counterclockwise seen
    from above, broken where it passes behind the vertical axis."""
    t_start = crossing(lambda t: side_of(ORIGIN, U_GLOBAL_X, ellipse_point(t)),
                       math.radians(-80), math.radians(-20))
    t_end = crossing(lambda t: side_of(ORIGIN, U_LOCAL_X, ellipse_point(t)),
                     math.radians(90), math.radians(130))
    t_axis = crossing(lambda t: ellipse_point(t)[0] - ORIGIN[0],
                      math.radians(40), math.radians(100))
    head = 6.5

    def back_from(t_tip, sense, distance):
        """The parameter where the arc is distance pixels from its tip."""
        tip = ellipse_point(t_tip)
        return crossing(lambda t: math.dist(ellipse_point(t), tip) - distance,
                        t_tip, t_tip + sense * 1.0)

    def run(a, b, steps=90):
        return [ellipse_point(a + (b - a) * k / steps) for k in range(steps + 1)]

    gap = 2.0  # pixels of arc left out each side of the axis
    c.line(run(back_from(t_start, 1, head - 1.0), back_from(t_axis, -1, gap)),
           ARC_GREY)
    c.line(run(back_from(t_axis, 1, gap), back_from(t_end, -1, head - 1.0)),
           ARC_GREY)
    for t_tip, sense in ((t_start, 1), (t_end, -1)):
        tip = ellipse_point(t_tip)
        base = ellipse_point(back_from(t_tip, sense, head))
        c.arrowhead(tip, unit(base, tip), length=head, half_width=2.4)


def draw_right_angle_mark(c):
    """The parallelogram in the corner between local +X and local +Y; its
    other two sides lie on the axes."""
    a = along(ORIGIN, U_LOCAL_X, 15.0)
    b = along(ORIGIN, U_LOCAL_Y, 12.0)
    corner = along(a, U_LOCAL_Y, 12.0)
    c.line([a, corner, b], SKETCH_GREY)


def draw_hatching(c):
    """Five strokes across the sector between local +Y and global +Z; each
    joins the points at equal distance on both lines, so they are parallel."""
    for d in (22.0, 27.0, 32.0, 37.0, 42.0):
        c.line([along(ORIGIN, U_LOCAL_Y, d), along(ORIGIN, U_GLOBAL_Z, d)],
               SKETCH_GREY, width=0.9)


def draw_axes(c):
    """The five axes from the origin, stopping inside their arrowheads, and
    the shaft continuing the local +X line the other way."""
    for tip in (TIP_GLOBAL_Y, TIP_GLOBAL_X, TIP_GLOBAL_Z, TIP_LOCAL_Y,
                TIP_LOCAL_X):
        u = unit(ORIGIN, tip)
        c.line([ORIGIN, along(tip, u, -5.0)], AXIS_GREY)
    c.line([ORIGIN, SHAFT_END], AXIS_GREY)


def draw_arrowheads(c):
    """The heads of the five axes, drawn over everything else."""
    for tip in (TIP_GLOBAL_Y, TIP_GLOBAL_X, TIP_GLOBAL_Z, TIP_LOCAL_Y,
                TIP_LOCAL_X):
        c.arrowhead(tip, unit(ORIGIN, tip))


def draw_rotated_labels(c):
    """Labels written along their lines. Text along the local +X line and the
    shaft reads downwards to the right, turned clockwise by the line's slope;
    "Local +Y" reads towards the origin, turned anticlockwise by its fall."""
    down_shaft = (-U_LOCAL_X[0], -U_LOCAL_X[1])
    shaft_deg = -math.degrees(math.atan2(down_shaft[1], down_shaft[0]))
    above_shaft = (down_shaft[1], -down_shaft[0])  # up and to the right
    local_y_deg = math.degrees(math.atan2(U_LOCAL_Y[1], -U_LOCAL_Y[0]))
    above_local_y = (U_LOCAL_Y[1], -U_LOCAL_Y[0])
    if above_local_y[1] > 0:
        above_local_y = (-above_local_y[0], -above_local_y[1])

    def beside(u, d, normal, offset):
        return along(along(ORIGIN, u, d), normal, offset)

    c.rotated_text("Local +X", FONT_REGULAR, 13,
                   beside(U_LOCAL_X, 95.0, above_shaft, -29.0), shaft_deg)
    c.rotated_text("Pump", FONT_REGULAR, 12,
                   beside(U_LOCAL_X, -43.0, above_shaft, 8.5), shaft_deg)
    c.rotated_text("Shaft", FONT_REGULAR, 12,
                   beside(U_LOCAL_X, -43.0, above_shaft, -9.0), shaft_deg)
    c.rotated_text("Local +Y", FONT_REGULAR, 13,
                   beside(U_LOCAL_Y, 68.0, above_local_y, 9.0), local_y_deg)


def draw_upright_labels(image):
    upright_text(image, "+Y= Local +Z", FONT_REGULAR, 13, 138.5, 5)
    upright_text(image, "+X", FONT_REGULAR, 13, 185.5, 157)
    upright_text(image, "+Z", FONT_REGULAR, 13, 15.0, 169)
    caption = ["X-Z 평면에서", "+X 축 기준(0)", "반시계 방향의", "각도(deg)"]
    for k, line in enumerate(caption):
        upright_text(image, line, FONT_REGULAR, 12, 170.0, 47 + 17 * k)


def write_bmp(image, path):
    """A 24-bit BI_RGB bitmap with bottom-up rows, each B, G, R."""
    w, h = image.size
    stride = (w * 3 + 3) & ~3
    pixels = image.load()
    rows = []
    for y in range(h - 1, -1, -1):
        row = bytearray()
        for x in range(w):
            g = pixels[x, y]
            row += bytes((g, g, g))
        row += bytes(stride - len(row))
        rows.append(bytes(row))
    data = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 0, 0, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0,
                         14 + len(info))
    with open(path, "wb") as f:
        f.write(header + info + data)


def png_info():
    """Text chunk naming this script in the preview, so the file says where
    it came from."""
    info = PngImagePlugin.PngInfo()
    info.add_text("Software", GENERATOR)
    return info


def main():
    bmp_path, png_path = BMP_PATH, PNG_PATH
    if len(sys.argv) > 1:
        bmp_path = os.path.join(sys.argv[1], os.path.basename(BMP_PATH))
        png_path = os.path.join(sys.argv[1], os.path.basename(PNG_PATH))
    c = Canvas()
    draw_axes(c)
    draw_hatching(c)
    draw_right_angle_mark(c)
    draw_flange(c)
    draw_angle_arc(c)
    draw_arrowheads(c)
    draw_rotated_labels(c)
    image = c.reduce()
    draw_upright_labels(image)
    write_bmp(image, bmp_path)
    # The preview is the same picture, lossless, for reading in a browser.
    image.save(png_path, pnginfo=png_info())


if __name__ == "__main__":
    main()
