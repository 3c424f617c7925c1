#!/usr/bin/env python3
"""Checks the desktop build's screenshots by their pixels.

    shotcheck.py IMAGE CHECK...

Checks (coordinates in pixels of the image, origin top left):
    visible                        the picture is not blank: many colours and real contrast
    text:X0,Y0,X1,Y1               the box holds text as the HUD draws it: pixels of the label
                                   fill (cream) and of its dark outline, or the reverse
    colour:X0,Y0,X1,Y1:R,G,B:N     at least N pixels within 28 of the colour in the box
    highlight:OTHER                IMAGE is the same frame as OTHER drawn with the highlight: they
                                   differ in a few compact patches (a station per chef, not the
                                   whole screen), and those are brighter in IMAGE

Exits 1 with a line per failed check; standard library only.
"""
import struct
import sys
import zlib

CREAM = (255, 247, 230)
DARK = (31, 26, 26)


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    pos, idat, width, height, channels = 8, bytearray(), 0, 0, 0
    while pos < len(data):
        length = struct.unpack(">I", data[pos:pos + 4])[0]
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError(f"{path}: only 8-bit RGB or RGBA pictures are read")
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(bytes(idat))
    stride = width * channels
    pixels = bytearray(height * stride)
    prev = bytearray(stride)
    i = 0
    for y in range(height):
        kind = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        if kind == 1:
            for x in range(channels, stride):
                line[x] = (line[x] + line[x - channels]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif kind == 3:
            for x in range(stride):
                left = line[x - channels] if x >= channels else 0
                line[x] = (line[x] + ((left + prev[x]) >> 1)) & 255
        elif kind == 4:
            for x in range(stride):
                a = line[x - channels] if x >= channels else 0
                b = prev[x]
                c = prev[x - channels] if x >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        pixels[y * stride:(y + 1) * stride] = line
        prev = line
    return width, height, channels, pixels


class Picture:
    def __init__(self, path):
        self.path = path
        self.width, self.height, self.channels, self.data = read_png(path)

    def rgb(self, x, y):
        i = (y * self.width + x) * self.channels
        return self.data[i], self.data[i + 1], self.data[i + 2]

    def box(self, x0, y0, x1, y1):
        x0, x1 = max(0, x0), min(self.width, x1)
        y0, y1 = max(0, y0), min(self.height, y1)
        for y in range(y0, y1):
            for x in range(x0, x1):
                yield self.rgb(x, y)


def near(c, target, tolerance=28):
    return all(abs(a - b) <= tolerance for a, b in zip(c, target))


def check_visible(pic):
    colours = set()
    total = total2 = n = 0
    for y in range(0, pic.height, 3):
        for x in range(0, pic.width, 3):
            c = pic.rgb(x, y)
            colours.add(c)
            lum = 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]
            total += lum
            total2 += lum * lum
            n += 1
    mean = total / n
    spread = (total2 / n - mean * mean) ** 0.5
    if len(colours) < 800 or spread < 20:
        return f"looks blank ({len(colours)} colours, brightness spread {spread:.1f})"
    return None


def check_text(pic, box):
    fill = outline = 0
    for c in pic.box(*box):
        fill += near(c, CREAM)
        outline += near(c, DARK)
    if fill < 60 or outline < 60:
        return f"no text in {box} (cream pixels {fill}, dark pixels {outline})"
    return None


def check_colour(pic, box, colour, minimum):
    count = sum(near(c, colour) for c in pic.box(*box))
    if count < minimum:
        return f"only {count} pixels near {colour} in {box}, wanted {minimum}"
    return None


def check_highlight(pic, other_path):
    other = Picture(other_path)
    if (other.width, other.height) != (pic.width, pic.height):
        return f"{other_path} has another size"
    # Differences counted in cells of 16 x 16 pixels, then grouped into touching patches: each
    # highlighted station (one per chef) is one patch.
    cell = 16
    columns, rows = (pic.width + cell - 1) // cell, (pic.height + cell - 1) // cell
    counts = [[0] * columns for _ in range(rows)]
    changed = brighter = 0
    for y in range(pic.height):
        for x in range(pic.width):
            a, b = pic.rgb(x, y), other.rgb(x, y)
            if sum(abs(p - q) for p, q in zip(a, b)) > 30:
                counts[y // cell][x // cell] += 1
                changed += 1
                brighter += sum(a) > sum(b)
    if changed < 400:
        return f"the highlight changes only {changed} pixels"
    seen, patches = set(), []
    for r in range(rows):
        for c in range(columns):
            if counts[r][c] < 4 or (r, c) in seen:
                continue
            stack, cells = [(r, c)], []
            seen.add((r, c))
            while stack:
                cr, cc = stack.pop()
                cells.append((cr, cc))
                for nr, nc in ((cr + 1, cc), (cr - 1, cc), (cr, cc + 1), (cr, cc - 1)):
                    if 0 <= nr < rows and 0 <= nc < columns and (nr, nc) not in seen \
                            and counts[nr][nc] >= 4:
                        seen.add((nr, nc))
                        stack.append((nr, nc))
            r0, r1 = min(p[0] for p in cells), max(p[0] for p in cells)
            c0, c1 = min(p[1] for p in cells), max(p[1] for p in cells)
            patches.append((c0 * cell, r0 * cell, (c1 + 1) * cell, (r1 + 1) * cell))
    screen = pic.width * pic.height
    for x0, y0, x1, y1 in patches:
        if (x1 - x0) * (y1 - y0) > 0.06 * screen:
            return f"the highlight changes a patch as large as ({x0},{y0})-({x1},{y1})"
    if not patches or len(patches) > 4:
        return f"the highlight changes {len(patches)} patches, not one per chef"
    if brighter < 0.8 * changed:
        return f"the highlighted patches are not brighter ({brighter} of {changed} pixels)"
    print(f"  highlight: {changed} pixels in {len(patches)} patch(es) {patches}")
    return None


def numbers(text):
    return tuple(int(v) for v in text.split(","))


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    pic = Picture(argv[1])
    failures = []
    for check in argv[2:]:
        name, _, rest = check.partition(":")
        if name == "visible":
            problem = check_visible(pic)
        elif name == "text":
            problem = check_text(pic, numbers(rest))
        elif name == "colour":
            box, colour, minimum = rest.split(":")
            problem = check_colour(pic, numbers(box), numbers(colour), int(minimum))
        elif name == "highlight":
            problem = check_highlight(pic, rest)
        else:
            print(f"shotcheck: unknown check {check!r}", file=sys.stderr)
            return 2
        if problem:
            failures.append(f"{pic.path}: {check}: {problem}")
    for line in failures:
        print(line)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
