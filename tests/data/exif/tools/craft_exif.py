#!/usr/bin/env python3
"""craft_exif.py KIND ORDER CARRIER OUT -- put a hand-made EXIF block into a JPEG.

Writes an APP1 "Exif" segment right after the carrier's SOI. ORDER is II or MM.
KIND:
  quirks     values that real cameras write and that a strict reader stumbles on:
             integers with several values, a rational with denominator 0, an exposure
             time with a numerator above 10000, coded values stored as one raw byte,
             text values that end in NUL (and one that does not), a blank capture date
  selfloop   the Exif directory's pointer leads back to itself, the GPS pointer to IFD0
  xmpfirst   an XMP APP1 segment stands before the Exif one
"""
import struct
import sys

BYTE, ASCII, SHORT, LONG, RATIONAL, SBYTE, UNDEFINED, SSHORT, SLONG, SRATIONAL = range(1, 11)
SIZES = {BYTE: 1, ASCII: 1, SHORT: 2, LONG: 4, RATIONAL: 8, SBYTE: 1, UNDEFINED: 1,
         SSHORT: 2, SLONG: 4, SRATIONAL: 8}


def pack_values(e, typ, values):
    if typ in (ASCII, UNDEFINED):
        return bytes(values)
    fmt = {BYTE: 'B', SHORT: 'H', LONG: 'I', SBYTE: 'b', SSHORT: 'h', SLONG: 'i'}
    if typ in fmt:
        return b''.join(struct.pack(e + fmt[typ], v) for v in values)
    f = 'I' if typ == RATIONAL else 'i'
    return b''.join(struct.pack(e + f + f, n, d) for n, d in values)


def count_of(typ, values):
    return len(values)


def build_tiff(order, dirs):
    """dirs: list of (name, [(tag, type, values)]). Pointer values may name a
    directory ('@exif') to be filled with its offset."""
    e = '<' if order == 'II' else '>'
    # Lay out: header, then each directory followed by its out-of-line data.
    offsets = {}
    pos = 8
    for name, entries in dirs:
        offsets[name] = pos
        pos += 2 + 12 * len(entries) + 4
        for tag, typ, values in entries:
            if not isinstance(values, str):
                n = len(pack_values(e, typ, values))
                if n > 4:
                    pos += n + (n & 1)
    out = bytearray(order.encode() + struct.pack(e + 'HI', 42, offsets[dirs[0][0]]))
    for name, entries in dirs:
        assert len(out) == offsets[name]
        data_pos = offsets[name] + 2 + 12 * len(entries) + 4
        body = bytearray(struct.pack(e + 'H', len(entries)))
        data = bytearray()
        for tag, typ, values in entries:
            if isinstance(values, str):  # pointer to a directory
                body += struct.pack(e + 'HHII', tag, LONG, 1, offsets[values])
                continue
            raw = pack_values(e, typ, values)
            body += struct.pack(e + 'HHI', tag, typ, count_of(typ, values))
            if len(raw) <= 4:
                body += raw.ljust(4, b'\0')
            else:
                body += struct.pack(e + 'I', data_pos + len(data))
                data += raw + (b'\0' if len(raw) & 1 else b'')
        body += struct.pack(e + 'I', 0)
        out += body + data
    return bytes(out)


def quirks():
    return [
        ('ifd0', [
            (0x010F, ASCII, b'Quirk Cam\0'),
            (0x0110, ASCII, b'Q1\0'),
            (0x0102, SHORT, [8, 8, 8]),
            (0x0128, SHORT, [2]),
            (0x0131, ASCII, b'fw 1.0'),  # no NUL at its end
            (0x0212, SHORT, [2, 1]),
            (0x8769, LONG, '@exif'),
            (0x8825, LONG, '@gps'),
        ]),
        ('@exif', [
            (0x829A, RATIONAL, [(12500, 1000000)]),
            (0x829D, RATIONAL, [(28, 0)]),
            (0x8827, SHORT, [100, 200]),
            (0x9003, ASCII, b'    :  :     :  :  \0'),
            (0x9101, UNDEFINED, b'\x01\x02\x03\x00'),
            (0x9204, SRATIONAL, [(-1, 3)]),
            (0x920A, RATIONAL, [(0, 1)]),
            (0x9214, SHORT, [10, 20, 30, 40]),
            (0x9286, UNDEFINED, b'ASCII\0\0\0hello camera'),
            (0xA300, UNDEFINED, b'\x03'),
            (0xA301, UNDEFINED, b'\x01'),
            (0xA404, RATIONAL, [(0, 0)]),
            (0xA408, SHORT, [2]),
            (0xA005, LONG, '@interop'),
        ]),
        ('@gps', [
            (0x0000, BYTE, [2, 2, 0, 0]),
            (0x0001, ASCII, b'N\0'),
            (0x0002, RATIONAL, [(48, 1), (51, 1), (3013, 100)]),
        ]),
        ('@interop', [
            (0x0001, ASCII, b'R98\0'),
            (0x0002, UNDEFINED, b'0100'),
        ]),
    ]


def selfloop():
    return [
        ('ifd0', [
            (0x010F, ASCII, b'Loop\0'),
            (0x8769, LONG, '@exif'),
            (0x8825, LONG, 'ifd0'),
        ]),
        ('@exif', [
            (0x829D, RATIONAL, [(40, 10)]),
            (0x8769, LONG, '@exif'),
            (0xA002, LONG, [640]),
        ]),
    ]


def app1(payload):
    return b'\xff\xe1' + struct.pack('>H', len(payload) + 2) + payload


def main():
    kind, order, carrier, out = sys.argv[1:5]
    c = open(carrier, 'rb').read()
    assert c[:2] == b'\xff\xd8'
    dirs = {'quirks': quirks, 'selfloop': selfloop, 'xmpfirst': quirks}[kind]()
    segment = app1(b'Exif\0\0' + build_tiff(order, dirs))
    if kind == 'xmpfirst':
        xmp = b'http://ns.adobe.com/xap/1.0/\0<x:xmpmeta xmlns:x="adobe:ns:meta/"/>'
        segment = app1(xmp) + segment
    open(out, 'wb').write(c[:2] + segment + c[2:])


main()
