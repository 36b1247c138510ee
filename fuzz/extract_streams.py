#!/usr/bin/env python3
"""extract_streams.py NAME OUTDIR FILE...: writes the stream NAME of each compound file to OUTDIR
(one file per input, named after it). Files that are not sound compound files are passed over:
the seeds only need what can be read."""
import os
import struct
import sys

SIGNATURE = bytes([0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1])
END = 0xFFFFFFFE


def stream(data, wanted):
    if data[:8] != SIGNATURE or len(data) < 512:
        return None
    shift, mini_shift = struct.unpack_from("<HH", data, 0x1E)
    size = 1 << shift
    sector = lambda i: data[(i + 1) * size:(i + 2) * size]
    fat_count, first_dir = struct.unpack_from("<II", data, 0x2C)
    first_minifat, = struct.unpack_from("<I", data, 0x3C)
    difat = list(struct.unpack_from("<109I", data, 0x4C))[:fat_count]
    fat = []
    for s in difat:
        fat += struct.unpack("<%dI" % (size // 4), sector(s).ljust(size, b"\0"))

    def chain(start, table, limit):
        out = []
        while start != END and start < len(table) and len(out) < limit:
            out.append(start)
            start = table[start]
        return out

    read = lambda start: b"".join(sector(s) for s in chain(start, fat, len(fat)))
    directory = read(first_dir)
    root_start, root_size = struct.unpack_from("<II", directory, 116)
    for at in range(0, len(directory) - 127, 128):
        length, kind = struct.unpack_from("<HB", directory, at + 64)
        name = directory[at:at + max(length - 2, 0)].decode("utf-16-le", "replace")
        if kind != 2 or name.upper() != wanted.upper():
            continue
        start, length = struct.unpack_from("<II", directory, at + 116)
        if length >= 4096:
            return read(start)[:length]
        minifat = struct.unpack("<%dI" % (len(read(first_minifat)) // 4), read(first_minifat))
        ministream = read(root_start)[:root_size]
        mini = 1 << mini_shift
        return b"".join(ministream[s * mini:(s + 1) * mini] for s in chain(start, minifat, len(minifat)))[:length]
    return None


def main():
    name, outdir, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    os.makedirs(outdir, exist_ok=True)
    for path in files:
        with open(path, "rb") as f:
            data = f.read()
        try:
            content = stream(data, name)
        except (struct.error, IndexError):
            content = None
        if content:
            with open(os.path.join(outdir, os.path.basename(path) + "." + name), "wb") as f:
                f.write(content)


if __name__ == "__main__":
    main()
