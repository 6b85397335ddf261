#!/usr/bin/python3
"""Draws the application icon.

Writes res/Parvolent.ico and its preview docs/icon.png (the nine images side
by side, enlarged four times without smoothing, on a light checkerboard that
shows the transparent pixels).

The icon holds nine images, in this order, each a BITMAPINFOHEADER (height
doubled for the mask), its palette if any, the colour bitmap and a 1-bit AND
mask, bottom-up, rows padded to 4 bytes, one plane, no compression:

    48 x 48, 32 x 32, 16 x 16 at 4 bits per pixel   (three toy blocks)
    48 x 48, 32 x 32, 16 x 16 at 8 bits per pixel   (three toy blocks)
    48 x 48, 32 x 32, 16 x 16 at 24 bits per pixel  (the tool's title)

The toy blocks are pixel art drawn here, face by face. The title is black
DejaVu Sans Condensed Bold on pale pink, red 233, green 186, blue 211, the
only place the user sees the name: "Parvo" over "lent" at 48 x 48, "Parvo"
at 32 x 32 and "Par" at 16 x 16, where no more fits legibly. Transparent
pixels have mask bit 1 and colour black.

The font is opened by path and nothing depends on the clock, so a rerun
writes the same bytes.

Run from anywhere: /usr/bin/python3 tools/app_icon.py [FOLDER]
With a FOLDER, both files are written there instead, under the same names
(the artwork test compares them with the committed ones).
"""

import os
import struct
import sys

from PIL import Image, ImageDraw, ImageFont, PngImagePlugin

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ICO_PATH = os.path.join(ROOT, "res", "Parvolent.ico")
GENERATOR = "tools/app_icon.py"
PNG_PATH = os.path.join(ROOT, "docs", "icon.png")

# Tried and dropped: NanumGothicBold is hardly bolder than the regular face
# at 9 to 15 pixels, and DejaVu rendered without antialiasing spaces the
# letters unevenly at 9 and 10 pixels ("Pa r"). The condensed face is what
# lets "Parvo" fit the 30 pixels inside the 32 x 32 frame.
TITLE_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
PINK = (233, 186, 211)

# The standard 16 colours of a 4-bit display, in their usual order.
PALETTE_16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

# 256 colours: the 16 above, a 6 x 6 x 6 colour cube and 24 greys.
CUBE_LEVELS = (0, 51, 102, 153, 204, 255)
PALETTE_256 = (
    PALETTE_16
    + [(r, g, b) for r in CUBE_LEVELS for g in CUBE_LEVELS for b in CUBE_LEVELS]
    + [(8 + 10 * k,) * 3 for k in range(24)]
)
assert len(PALETTE_256) == 256

# Colours of the three blocks: (front, top, side, letter). The 16-colour set
# has no light tints, so its top faces repeat the front colour and the black
# edges alone tell the faces apart.
BLOCKS_16 = {
    "red": ((255, 0, 0), (255, 0, 0), (128, 0, 0), WHITE),
    "blue": ((0, 0, 255), (0, 0, 255), (0, 0, 128), WHITE),
    "yellow": ((255, 255, 0), (255, 255, 0), (128, 128, 0), (255, 0, 0)),
}
BLOCKS_256 = {
    "red": ((255, 0, 0), (255, 102, 102), (153, 0, 0), WHITE),
    "blue": ((0, 51, 255), (102, 153, 255), (0, 0, 153), WHITE),
    "yellow": ((255, 204, 0), (255, 255, 153), (204, 153, 0), (204, 0, 0)),
}

# Letters for the block faces, 5 x 7, "#" for ink.
GLYPHS = {
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "V": ["#...#", "#...#", "#...#", ".#.#.", ".#.#.", ".#.#.", "..#.."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
}


class Picture:
    """A size x size grid of colours; None marks a transparent pixel."""

    def __init__(self, size, fill=None):
        self.size = size
        self.pixels = [[fill] * size for _ in range(size)]

    def set(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        """Fills columns x0..x1 and rows y0..y1, both ends included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, colour)


def draw_block(pic, x, y, s, d, colours, letter, scale):
    """One cube: a front face s x s with its top-left pixel at (x, y), and the
    top and right side faces receding d pixels up and to the right at 45
    degrees. Black edges; letter drawn on the front at scale, if any."""
    front, top, side, ink = colours
    # Step 1: the faces. Row y - k of the top face and column x + s - 1 + k of
    # the side face are the k-th steps back.
    pic.rect(x, y, x + s - 1, y + s - 1, front)
    for k in range(1, d + 1):
        pic.rect(x + k, y - k, x + s - 1 + k, y - k, top)
        pic.rect(x + s - 1 + k, y - k + 1, x + s - 1 + k, y + s - k, side)
    # Step 2: the edges: the front's rectangle, the back edge of the top, the
    # right edge of the side, and the three receding edges.
    for i in range(s):
        pic.set(x + i, y, BLACK)
        pic.set(x + i, y + s - 1, BLACK)
        pic.set(x, y + i, BLACK)
        pic.set(x + s - 1, y + i, BLACK)
        pic.set(x + d + i, y - d, BLACK)
        pic.set(x + s - 1 + d, y - d + i, BLACK)
    for k in range(1, d + 1):
        pic.set(x + k, y - k, BLACK)
        pic.set(x + s - 1 + k, y - k, BLACK)
        pic.set(x + s - 1 + k, y + s - 1 - k, BLACK)
    # Step 3: the letter, centred on the front face.
    if letter:
        rows = GLYPHS[letter]
        gx = x + (s - 5 * scale) // 2
        gy = y + (s - 7 * scale + 1) // 2
        for j, row in enumerate(rows):
            for i, c in enumerate(row):
                if c == "#":
                    pic.rect(gx + i * scale, gy + j * scale,
                             gx + (i + 1) * scale - 1, gy + (j + 1) * scale - 1,
                             ink)


# Block geometry per image size: front side s, depth d, letter scale (0: no
# letters, the face is too small). The stack is 2s + d pixels square.
BLOCK_SIZES = {48: (18, 6, 2), 32: (12, 4, 1), 16: (6, 2, 0)}


def stock_picture(size, scheme):
    """Three toy blocks: two side by side, the third on top of both."""
    s, d, scale = BLOCK_SIZES[size]
    pic = Picture(size)
    x0 = (size - (2 * s + d)) // 2
    y0 = size - (size - (2 * s + d)) // 2 - s  # front top row of the lower pair
    # Painted back to front: left, right, then the top block over both.
    draw_block(pic, x0, y0, s, d, scheme["red"], "P" if scale else "", scale)
    draw_block(pic, x0 + s, y0, s, d, scheme["blue"], "V" if scale else "", scale)
    draw_block(pic, x0 + s // 2, y0 - s, s, d, scheme["yellow"],
               "T" if scale else "", scale)
    return pic


# Title pictures per size: the transparent rows at top and bottom, the frame
# thickness (top and bottom, sides), the font size and the lines with their
# baselines (rows of the image).
TITLE_LAYOUTS = {
    48: dict(clear=2, frame=(1, 1), font=15, lines=[("Parvo", 21), ("lent", 38)]),
    32: dict(clear=2, frame=(2, 1), font=10, lines=[("Parvo", 20)]),
    16: dict(clear=0, frame=(0, 0), font=9, lines=[("Par", 12)]),
}


def title_picture(size):
    """The title in black on the pink field, within its frame."""
    layout = TITLE_LAYOUTS[size]
    clear = layout["clear"]
    frame_tb, frame_lr = layout["frame"]
    pic = Picture(size)
    # Step 1: the frame over the rows between the transparent bands, then the
    # field inside it.
    pic.rect(0, clear, size - 1, size - 1 - clear, BLACK)
    pic.rect(frame_lr, clear + frame_tb, size - 1 - frame_lr,
             size - 1 - clear - frame_tb, PINK)
    # Step 2: the lettering, antialiased against the pink, each line's ink
    # centred across the field.
    coverage = Image.new("L", (size, size), 0)
    draw = ImageDraw.Draw(coverage)
    font = ImageFont.truetype(TITLE_FONT, layout["font"])
    for text, baseline in layout["lines"]:
        left, _, right, _ = font.getbbox(text, anchor="ls")
        x = (size - (right - left)) // 2 - left
        draw.text((x, baseline), text, font=font, fill=255, anchor="ls")
    field_top, field_bottom = clear + frame_tb, size - 1 - clear - frame_tb
    for y in range(field_top, field_bottom + 1):
        for x in range(frame_lr, size - frame_lr):
            a = coverage.getpixel((x, y))
            if a:
                pic.set(x, y, tuple((c * (255 - a) + 127) // 255 for c in PINK))
    return pic


def row_bytes(bits_per_row):
    """Bytes of one bitmap row, padded to a multiple of four."""
    return (bits_per_row + 31) // 32 * 4


def encode_image(pic, bpp, palette):
    """One icon image: header, palette, colour bitmap and AND mask."""
    size = pic.size
    # Colours that appear twice in the palette take the lower index.
    index = {c: i for i, c in reversed(list(enumerate(palette or [])))}
    xor = bytearray()
    mask = bytearray()
    for y in range(size - 1, -1, -1):  # bottom-up
        row = pic.pixels[y]
        bits = []
        line = bytearray()
        for colour in row:
            bits.append(1 if colour is None else 0)
            c = BLACK if colour is None else colour
            if bpp == 24:
                line += bytes((c[2], c[1], c[0]))
            else:
                line.append(index[c])  # KeyError: a colour not in the palette
        if bpp == 4:
            line = bytearray((line[i] << 4) | line[i + 1]
                             for i in range(0, len(line), 2))
        line += bytes(row_bytes(size * bpp) - len(line))
        xor += line
        packed = bytearray(row_bytes(size))
        for x, bit in enumerate(bits):
            packed[x // 8] |= bit << (7 - x % 8)
        mask += packed
    quads = b"".join(bytes((b, g, r, 0)) for r, g, b in (palette or []))
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bpp, 0,
                         len(xor) + len(mask), 0, 0, 0, 0)
    return header + quads + bytes(xor) + bytes(mask)


def build_images():
    """The nine (picture, bits per pixel, palette) in icon order."""
    images = []
    for bpp, palette, scheme in ((4, PALETTE_16, BLOCKS_16),
                                 (8, PALETTE_256, BLOCKS_256)):
        for size in (48, 32, 16):
            images.append((stock_picture(size, scheme), bpp, palette))
    for size in (48, 32, 16):
        images.append((title_picture(size), 24, None))
    return images


def write_ico(images, path):
    """ICONDIR, nine ICONDIRENTRYs, then the images in the same order."""
    blobs = [encode_image(pic, bpp, palette) for pic, bpp, palette in images]
    offset = 6 + 16 * len(blobs)
    out = bytearray(struct.pack("<HHH", 0, 1, len(blobs)))
    for (pic, bpp, _), blob in zip(images, blobs):
        colours = 16 if bpp == 4 else 0  # 0: 256 colours or more
        out += struct.pack("<BBBBHHII", pic.size, pic.size, colours, 0, 1, bpp,
                           len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    with open(path, "wb") as f:
        f.write(out)


def write_preview(images, path, zoom=4, gap=8):
    """The nine images side by side on a checkerboard, enlarged zoom times."""
    width = sum(pic.size * zoom + gap for pic, _, _ in images) + gap
    height = 48 * zoom + 2 * gap
    sheet = Image.new("RGB", (width, height), WHITE)
    x = gap
    for pic, _, _ in images:
        tile = Image.new("RGB", (pic.size, pic.size))
        for y in range(pic.size):
            for px in range(pic.size):
                colour = pic.pixels[y][px]
                if colour is None:
                    colour = (204, 204, 204) if (px + y) % 2 else WHITE
                tile.putpixel((px, y), colour)
        sheet.paste(tile.resize((pic.size * zoom, pic.size * zoom),
                                Image.NEAREST), (x, gap))
        x += pic.size * zoom + gap
    sheet.save(path, pnginfo=png_info())


def png_info():
    """Text chunk naming this script in the preview, so the file says where
    it came from."""
    info = PngImagePlugin.PngInfo()
    info.add_text("Software", GENERATOR)
    return info


def main():
    ico_path, png_path = ICO_PATH, PNG_PATH
    if len(sys.argv) > 1:
        ico_path = os.path.join(sys.argv[1], os.path.basename(ICO_PATH))
        png_path = os.path.join(sys.argv[1], os.path.basename(PNG_PATH))
    images = build_images()
    write_ico(images, ico_path)
    write_preview(images, png_path)


if __name__ == "__main__":
    main()
