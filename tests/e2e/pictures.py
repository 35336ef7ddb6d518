"""Pictures as 320 x 200 grids of 0xRRGGBB values: read from the program's PNG files, or scaled
back from a capture of the window.

The window shows the picture letterboxed at 4:3; every game pixel covers a block of window pixels
(3 x 3.6 at the default 960 x 720), and the centre of each block shows that pixel's own colour
even after the smooth part of the scaling, which only blends across block edges.
"""

import struct
import zlib

WIDTH = 320
HEIGHT = 200
# The picture's shape in the window: pixels 1.2 times as tall as wide.
SHAPE = (320, 240)
# The blue margin of the window's panels (PAUSED, game over) over the picture.
PANEL_BLUE = 0x0000AA
PANEL_INK = 0xFFFFFF


class Picture:
    def __init__(self, pixels):
        if len(pixels) != WIDTH * HEIGHT:
            raise ValueError(f"a picture has {WIDTH * HEIGHT} pixels, not {len(pixels)}")
        self.pixels = pixels

    def at(self, x, y):
        return self.pixels[y * WIDTH + x]

    def region(self, left, top, right, bottom):
        """The pixels of columns left..right-1 and rows top..bottom-1, row by row."""
        return [self.pixels[y * WIDTH + left:y * WIDTH + right] for y in range(top, bottom)]

    def differences(self, other, left=0, top=0, right=WIDTH, bottom=HEIGHT):
        """(x, y, ours, theirs) for every pixel of the region where the two pictures differ."""
        return [(x, y, self.at(x, y), other.at(x, y))
                for y in range(top, bottom) for x in range(left, right)
                if self.at(x, y) != other.at(x, y)]


def describe(differences, limit=5):
    shown = ", ".join(f"({x},{y}) {a:06x} not {b:06x}" for x, y, a, b in differences[:limit])
    return f"{len(differences)} pixels differ: {shown}"


# --- PNG ---------------------------------------------------------------------------------------

def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG file")
    chunks, offset = {}, 8
    while offset < len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        chunks.setdefault(kind, []).append(data[offset + 8:offset + 8 + length])
        offset += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"][0])
    channels = {2: 3, 6: 4}.get(colour)
    if (width, height) != (WIDTH, HEIGHT) or depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: expected an 8-bit RGB {WIDTH} x {HEIGHT} picture")
    rows = _unfilter(zlib.decompress(b"".join(chunks[b"IDAT"])), width * channels, height,
                     channels)
    return Picture([(row[i] << 16) | (row[i + 1] << 8) | row[i + 2]
                    for row in rows for i in range(0, width * channels, channels)])


def _unfilter(raw, stride, height, step):
    rows, previous, offset = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[offset], bytearray(raw[offset + 1:offset + 1 + stride])
        offset += 1 + stride
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                line[i] = (line[i] + _paeth(left, up, corner)) & 0xFF
        rows.append(line)
        previous = line
    return rows


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def write_png(path, width, height, pixels):
    """Keeps a capture for a failure report."""
    raw = b"".join(b"\x00" + b"".join(struct.pack(">I", p)[1:] for p in pixels[y * width:(y + 1) * width])
                   for y in range(height))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


# --- captures of the window --------------------------------------------------------------------

class Capture:
    """An XWD dump of the window: its size and its pixels as 0xRRGGBB."""

    def __init__(self, dump):
        header = struct.unpack(">25I", dump[:100])
        (header_size, _, pixmap_format, _, width, height, _, byte_order, _, _, _,
         bits_per_pixel, bytes_per_line, visual_class, red_mask, green_mask, blue_mask, _, _,
         ncolours) = header[:20]
        if pixmap_format != 2 or bits_per_pixel != 32:
            raise ValueError("expected a 32-bit ZPixmap window dump")
        masks = (red_mask, green_mask, blue_mask)
        if masks != (0xFF0000, 0xFF00, 0xFF):
            raise ValueError(f"unexpected colour masks {[hex(m) for m in masks]}")
        colours = dump[header_size:header_size + 12 * ncolours]
        # A DirectColor window maps each channel through the colour map; TrueColor shows it as is.
        direct = visual_class == 5 and ncolours >= 256
        lookup = [[(struct.unpack(">H", colours[12 * i + 4 + 2 * c:12 * i + 6 + 2 * c])[0] >> 8)
                   for i in range(256)] for c in range(3)] if direct else None
        order = "<" if byte_order == 0 else ">"
        body = dump[header_size + 12 * ncolours:]
        self.width, self.height = width, height
        self.pixels = []
        for y in range(height):
            values = struct.unpack_from(f"{order}{width}I", body, y * bytes_per_line)
            if lookup:
                values = [(lookup[0][(v >> 16) & 0xFF] << 16) | (lookup[1][(v >> 8) & 0xFF] << 8)
                          | lookup[2][v & 0xFF] for v in values]
            self.pixels.extend(v & 0xFFFFFF for v in values)

    def at(self, x, y):
        return self.pixels[y * self.width + x]

    def picture_box(self):
        """(x, y, width, height) of the 4:3 picture, centred, the rest letterbox."""
        width, height = self.width, self.width * SHAPE[1] // SHAPE[0]
        if height > self.height:
            width, height = self.height * SHAPE[0] // SHAPE[1], self.height
        return (self.width - width) // 2, (self.height - height) // 2, width, height

    def game_picture(self):
        """The 320 x 200 picture, each game pixel sampled at the centre of its block."""
        left, top, width, height = self.picture_box()
        columns = [left + (2 * x + 1) * width // (2 * WIDTH) for x in range(WIDTH)]
        rows = [top + (2 * y + 1) * height // (2 * HEIGHT) for y in range(HEIGHT)]
        return Picture([self.at(x, y) for y in rows for x in columns])

    def letterbox_colours(self):
        """Every colour outside the picture's box."""
        left, top, width, height = self.picture_box()
        return {self.at(x, y) for y in range(self.height) for x in range(self.width)
                if not (left <= x < left + width and top <= y < top + height)}

    def save(self, path):
        write_png(path, self.width, self.height, self.pixels)


def panel_at(corner, size=(48, 12)):
    """A check of a capture that a panel of the window's own shows the box of `size` whose top
    left is `corner` in the game's 320 x 200, a box of the panel's blue margin and some of its
    text: None when the box holds the panel's blue and white and nothing else, else what is
    there. One colour is not enough: each flash of the explosion paints the playfield in a single
    colour, blue among them."""
    def shown(capture):
        picture, (x, y), (width, height) = capture.game_picture(), corner, size
        colours = {colour for row in picture.region(x, y, x + width, y + height) for colour in row}
        if colours == {PANEL_BLUE, PANEL_INK}:
            return None
        return "the panel's box holds " + ", ".join(f"{c:06x}" for c in sorted(colours))
    return shown
