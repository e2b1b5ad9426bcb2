#!/usr/bin/env python3
"""Writes the small hostile files in this folder: each is a valid-looking header whose sizes
claim far more than the file holds. Run once; the files are kept in the repository."""
import os
import struct
import subprocess
import tempfile
import zlib

here = os.path.dirname(os.path.abspath(__file__))


def put(name, data):
    with open(os.path.join(here, name), 'wb') as f:
        f.write(data)


def chunk(kind, body, length=None):
    length = len(body) if length is None else length
    return struct.pack('>I', length) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)


# PNG: a 1x1 grey picture whose text chunk claims 1.9 GB; the file ends inside it.
ihdr = chunk(b'IHDR', struct.pack('>IIBBBBB', 1, 1, 8, 0, 0, 0, 0))
text = struct.pack('>I', 0x71000000) + b'tEXt' + b'Comment\0' + b'x' * 45
put('png-text-chunk-claims-1900mb.png', b'\x89PNG\r\n\x1a\n' + ihdr + text)

# JPEG: a real 16x16 progressive file from cjpeg with its frame header saying 30000x30000.
with tempfile.TemporaryDirectory() as tmp:
    ppm = os.path.join(tmp, 'a.ppm')
    with open(ppm, 'wb') as f:
        f.write(b'P6 16 16 255\n' + b''.join(bytes((x * 16, y * 16, 128)) for y in range(16) for x in range(16)))
    jpg = subprocess.run(['cjpeg', '-progressive', '-sample', '2x2', ppm], check=True, capture_output=True).stdout
sof = jpg.index(b'\xff\xc2')
jpg = jpg[:sof + 5] + struct.pack('>HH', 30000, 30000) + jpg[sof + 9:]
put('jpeg-progressive-claims-30000x30000.jpg', jpg)


def tiff(width, height, strip, bytecount=None, compression=8):
    entries = [
        (256, 4, width), (257, 4, height), (258, 3, 8), (259, 3, compression), (262, 3, 1),
        (273, 4, 8), (277, 3, 1), (278, 4, height), (279, 4, len(strip) if bytecount is None else bytecount),
    ]
    ifd_at = 8 + len(strip) + (len(strip) & 1)
    out = b'II*\0' + struct.pack('<I', ifd_at) + strip + b'\0' * (len(strip) & 1)
    out += struct.pack('<H', len(entries))
    for tag, kind, value in entries:
        out += struct.pack('<HHI', tag, kind, 1) + (struct.pack('<HH', value, 0) if kind == 3 else struct.pack('<I', value))
    return out + struct.pack('<I', 0)


# TIFF: one deflate strip of 4000x4000 grey, row y of value y % 256.
rows = b''.join(bytes([y % 256]) * 4000 for y in range(4000))
put('tiff-deflate-one-strip-4000x4000.tif', tiff(4000, 4000, zlib.compress(rows, 9)))
# TIFF: a 65526x1543 deflate strip cut after 300 bytes.
zeros = zlib.compress(bytes(65526 * 64), 9)[:300]
put('tiff-deflate-strip-cut-65526x1543.tif', tiff(65526, 1543, zeros))

# BMP: RLE8 claiming 16384x16384, one palette entry and an end-of-bitmap code.
bmp = b'BM' + struct.pack('<IHHI', 62, 0, 0, 58)
bmp += struct.pack('<IiiHHIIiiII', 40, 16384, 16384, 1, 8, 1, 4, 2835, 2835, 1, 0)
bmp += b'\x00\x00\xff\x00' + b'\x00\x01\x00\x00'
put('bmp-rle8-claims-16384x16384.bmp', bmp)

# WMF: a placeable header with a 16000x16000 frame at 96 units an inch, no drawing records.
placeable = struct.pack('<IHhhhhHI', 0x9ac6cdd7, 0, 0, 0, 16000, 16000, 96, 0)
checksum = 0
for (word,) in struct.iter_unpack('<H', placeable):
    checksum ^= word
wmf = placeable + struct.pack('<H', checksum)
wmf += struct.pack('<HHHIHIH', 1, 9, 0x0300, 12, 0, 3, 0)
wmf += struct.pack('<IH', 3, 0)
put('wmf-frame-16000x16000.wmf', wmf)

# EMF: a header whose frame is 4 m square (15118x15118 at 96 dpi), then the end record.
header = struct.pack('<II', 1, 88) + struct.pack('<iiii', 0, 0, 15117, 15117)
header += struct.pack('<iiii', 0, 0, 399999, 399999)
header += struct.pack('<IIIIHHIII', 0x464d4520, 0x10000, 108, 2, 1, 0, 0, 0, 0)
header += struct.pack('<iiii', 1920, 1080, 508, 286)
eof = struct.pack('<IIIII', 14, 20, 0, 16, 20)
put('emf-frame-4m-square.emf', header + eof)
