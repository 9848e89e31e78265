#!/usr/bin/env python3
"""Makes the small photos with pictures after their own that the fuzz run of what follows a
picture starts from (fuzz/CMakeLists.txt): an HDR photo as phones write it (EXIF, XMP with
hdrgm:Version and a container directory, an ISO gain-map segment, a multi-picture index, then a
grey gain map with its own hdrgm XMP and ISO segment), the same turned by its EXIF and with a
video after the gain map, and a stereo pair as 3D cameras write it (big-endian index, an EXIF
block in each picture). ImageMagick draws the pictures.
Usage: make_multipicture.py FOLDER"""
import os, struct, subprocess, sys, tempfile

out = sys.argv[1]
os.makedirs(out, exist_ok=True)


def magick(args):
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "o.jpg")
        subprocess.run(["convert"] + args + ["-strip", path], check=True)
        return open(path, "rb").read()


def picture(w, h, colours="#d04020-#2040d0"):
    return magick(["-size", "%dx%d" % (w, h), "gradient:" + colours, "-fill", "yellow", "-draw",
                   "rectangle 0,0 %d,%d" % (w // 4, h // 3), "-quality", "85"])


def grey(w, h):
    return magick(["-size", "%dx%d" % (w, h), "gradient:gray(10%)-gray(70%)", "-colorspace",
                   "Gray", "-quality", "85"])


def segment(marker, payload):
    return bytes([0xFF, marker]) + struct.pack(">H", len(payload) + 2) + payload


def xmp(namespaces, body):
    packet = ('<?xpacket begin="\ufeff" id="W5M0MpCehiHzreSzNTczkc9d"?><x:xmpmeta '
              'xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-'
              'syntax-ns#"><rdf:Description rdf:about="" ' + namespaces + body +
              '</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end="w"?>')
    return segment(0xE1, b"http://ns.adobe.com/xap/1.0/\0" + packet.encode())


def exif(orientation, big_endian=False):
    e = ">" if big_endian else "<"
    tiff = (b"MM\0*" if big_endian else b"II*\0") + struct.pack(e + "IH", 8, 1)
    tiff += struct.pack(e + "HHI", 0x0112, 3, 1) + struct.pack(e + "HH", orientation, 0)
    return segment(0xE1, b"Exif\0\0" + tiff + struct.pack(e + "I", 0))


def index(entries, big_endian=False):
    e = ">" if big_endian else "<"
    tiff = (b"MM\0*" if big_endian else b"II*\0") + struct.pack(e + "IH", 8, 3)
    tiff += struct.pack(e + "HHI", 0xB000, 7, 4) + b"0100"
    tiff += struct.pack(e + "HHII", 0xB001, 4, 1, len(entries))
    tiff += struct.pack(e + "HHII", 0xB002, 7, 16 * len(entries), 8 + 2 + 36 + 4)
    tiff += struct.pack(e + "I", 0)
    for attribute, size, offset in entries:
        tiff += struct.pack(e + "IIIHH", attribute, size, offset, 0, 0)
    return segment(0xE2, b"MPF\0" + tiff)


def with_segments(jpeg, segments):
    return jpeg[:2] + segments + jpeg[2:]


def indexed(first, segments, others, big_endian=False):
    """`first` with `segments` and an index listing it and `others` (attribute, JPEG) after it."""
    index_at = 2 + len(segments)
    blank = index([(0, 0, 0)] * (1 + len(others)), big_endian)
    primary_size = len(first) + len(segments) + len(blank)
    entries, at = [(0x20030000, primary_size, 0)], primary_size
    for attribute, jpeg in others:
        entries.append((attribute, len(jpeg), at - (index_at + 8)))
        at += len(jpeg)
    return (with_segments(first, segments + index(entries, big_endian)) +
            b"".join(jpeg for _, jpeg in others))


HDRGM = 'xmlns:hdrgm="http://ns.adobe.com/hdr-gain-map/1.0/" '
CONTAINER = ('xmlns:Container="http://ns.google.com/photos/1.0/container/" '
             'xmlns:Item="http://ns.google.com/photos/1.0/container/item/" ')
ISO = b"urn:iso:std:iso:ts:21496:-1\0"


def item(semantic, mime, length=None):
    return ('<rdf:li rdf:parseType="Resource"><Container:Item Item:Semantic="%s" Item:Mime="%s"%s/>'
            '</rdf:li>' % (semantic, mime, ' Item:Length="%d"' % length if length else ""))


def ultra_hdr(w, h, mw, mh, orientation=1, video=b""):
    gain_map = with_segments(grey(mw, mh), xmp(HDRGM,
        'hdrgm:Version="1.0" hdrgm:GainMapMin="0" hdrgm:GainMapMax="2.5" hdrgm:Gamma="1" '
        'hdrgm:OffsetSDR="0" hdrgm:OffsetHDR="0" hdrgm:HDRCapacityMin="0" '
        'hdrgm:HDRCapacityMax="2.5" hdrgm:BaseRenditionIsHDR="False">') +
        segment(0xE2, ISO + b"\0\0\0\0" + bytes([0, 12, 0, 0, 0, 1, 0, 0, 0, 2])))
    items = item("Primary", "image/jpeg") + item("GainMap", "image/jpeg", len(gain_map))
    if video:
        items += item("MotionPhoto", "video/mp4", len(video))
    directory = xmp(HDRGM + CONTAINER, 'hdrgm:Version="1.0"><Container:Directory><rdf:Seq>' +
                    items + '</rdf:Seq></Container:Directory>')
    segments = exif(orientation) + directory + segment(0xE2, ISO + b"\0\0\0\0")
    return indexed(picture(w, h), segments, [(0, gain_map)]) + video


video = b"\0\0\0\x18ftypmp42\0\0\0\0isommp42" + struct.pack(">I", 40) + b"mdat" + bytes(range(32))
files = {
    "ultra_hdr.jpg": ultra_hdr(48, 32, 12, 8),
    "ultra_hdr_turned_video.jpg": ultra_hdr(40, 24, 20, 12, orientation=6, video=video),
    "stereo.mpo": indexed(picture(32, 24), exif(1, True),
                          [(0x00020002, with_segments(picture(32, 24, "#20d040-#402020"),
                                                      exif(1, True)))], big_endian=True),
}
for name, data in files.items():
    open(os.path.join(out, name), "wb").write(data)
