"""Compares the geometry of two screenshots of the viewer: the bands of rows and of columns that
pictures fill, told from the caption strips by the strips' button-face colour. Text inside the
strips covers too little of a row or column to count, so fonts do not matter. An optional third
argument gives the height of the control: the window's rows below it (its status line) are not
compared."""
import struct
import sys
import zlib

STRIP = (0xF0, 0xF0, 0xF0)
TOLERANCE_PX = 1


def read_png(path):
    """Width, height and rows of RGB triples of an 8-bit RGB PNG without interlacing."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"FAIL: {path} is not a PNG")
    position, idat, header = 8, b"", None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        position += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour != 2 or interlace != 0:
        sys.exit(f"FAIL: {path}: only 8-bit RGB without interlacing is read")
    raw = zlib.decompress(idat)
    stride = width * 3
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - 3] if x >= 3 else 0
            up = previous[x]
            corner = previous[x - 3] if x >= 3 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(line)
        previous = line
    return width, height, rows


def is_strip(line, x):
    return all(abs(line[3 * x + i] - STRIP[i]) <= 12 for i in range(3))


def bands(flags):
    """(start, end) of each run of True."""
    runs, start = [], None
    for index, flag in enumerate(flags + [False]):
        if flag and start is None:
            start = index
        elif not flag and start is not None:
            runs.append((start, index))
            start = None
    return runs


def geometry(path, control_height):
    width, height, rows = read_png(path)
    if control_height:
        height, rows = min(height, control_height), rows[:control_height]
    filled = [[not is_strip(line, x) for x in range(width)] for line in rows]
    picture_rows = [sum(row) > width // 2 for row in filled]
    in_pictures = [y for y in range(height) if picture_rows[y]]
    picture_columns = [sum(filled[y][x] for y in in_pictures) > len(in_pictures) // 2 for x in range(width)]
    return (width, height), bands(picture_rows), bands(picture_columns)


def close(a, b):
    return len(a) == len(b) and all(abs(p - q) <= TOLERANCE_PX for s, t in zip(a, b) for p, q in zip(s, t))


control_height = int(sys.argv[3]) if len(sys.argv) > 3 else 0
linux, windows = geometry(sys.argv[1], control_height), geometry(sys.argv[2], control_height)
if linux[0] != windows[0]:
    sys.exit(f"FAIL: sizes differ: Linux {linux[0]}, Windows {windows[0]}")
for name, a, b in (("row", linux[1], windows[1]), ("column", linux[2], windows[2])):
    if not a or not close(a, b):
        sys.exit(f"FAIL: picture {name} bands differ: Linux {a}, Windows {b}")
print(f"picture rows {linux[1]}, columns {linux[2]}")
