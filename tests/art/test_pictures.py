#!/usr/bin/env python3
"""The built picture set: every preloaded name exists at 1x and 2x, at the size the game's
layouts and member code rely on, and shows something; the world's pictures again at the
scales the map's zoom shows them at."""

import os
import struct
import subprocess
import tempfile
import unittest
import zlib

ASSETS = os.environ.get("RAVU_ASSET_DIR", "build/assets")
ART = os.path.join(ASSETS, "art")
CONTACT_SHEET = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "artgen", "contact_sheet.sh")

ANIMAL_KINDS = {1: 1, 2: 1, 3: 2, 4: 1, 5: 2, 6: 1, 7: 2, 8: 1, 9: 4}
PERSON = (80, 96)
REACTION, REACTION_THUMB = (480, 360), (96, 72)
# scenery numbers the map draws as still pictures
OBJECT_NUMBERS = (1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 20, 22, 24, 28, 31, 32, 34, 35)


def expected_names():
    """The names the game loads, with the 1x size each must have (None where the size is the
    picture's own choice)."""
    names = {"secret": (160, 160)}
    for genre in ("food", "goods", "mecha", "book"):
        for n in range(1, 13):
            names[f"{genre}{n}"] = (160, 160)
    for level in range(1, 51):
        names[f"D-{level}-1"] = (400, 300)
        names[f"D-{level}-2"] = (240, 180)
    for n in range(0, 53):
        names[f"DS-{n}"] = (120, 90)
    for sex in (1, 2):
        for frame in (1, 2):
            names[f"hum4-{sex}-{frame}"] = PERSON
            names[f"field3-{sex}-{frame}"] = PERSON
            names[f"field6-{sex}-{frame}"] = PERSON
            names[f"field8-{sex}-{frame}"] = PERSON
            for kind in (1, 2):
                names[f"field2-{kind}-{sex}-{frame}"] = PERSON
    for frame in (1, 2):
        names[f"field6-3-{frame}"] = None
    for field, kinds in ANIMAL_KINDS.items():
        for kind in range(1, kinds + 1):
            for frame in (1, 2):
                names[f"Animal{field}-{kind}-{frame}"] = None
    # looked up by name when members and scenery are built
    for sex in (1, 2):
        names[f"Fire-{sex}-1"] = PERSON
        names[f"Fire-{sex}-2"] = PERSON
        names[f"field6-{sex}-3"] = PERSON
    for frame in (1, 2):
        names[f"boat{frame}"] = None
    for n in OBJECT_NUMBERS:
        names[f"Object{n}"] = None
    # reactions to a dropped item and their thumbnails in the encyclopedia
    for big, small in (("F", "FS"), ("G", "GS"), ("M", "MS"), ("B", "BS")):
        for n in range(1, 13):
            for rank in (1, 2, 3):
                names[f"{big}-{n}-{rank}"] = REACTION
                names[f"{small}-{n}-{rank}"] = REACTION_THUMB
    names["SECRETTHUMB"] = REACTION_THUMB
    names["TEST1"] = names["TEST2"] = REACTION
    # pieces of the field clips
    for field in range(1, 10):
        names[f"FieldLand{field}"] = None
    for deco in ("stone", "island", "magma", "kaseki", "sphinx", "pyramid", "lake", "volcanic-1", "volcanic-2"):
        names[f"FieldDeco-{deco}"] = None
    names["XTree"] = None
    # the field stage: the skies of the four times of day, sun, moon, zoom slider, falling item
    for t in (1, 2, 3, 4):
        names[f"Sky-{t}"] = (800, 1500)
    for name in ("StageSun", "StageMoon", "ZoomTrack", "ZoomKnob", "FallTrail"):
        names[name] = None
    # the app recommendation walls
    names["wallHaikei"] = (640, 960)
    for name in ("wallClose", "wallHeaderJisha", "wallHeaderTasha"):
        names[name] = None
    for frame in (1, 2):
        for clip in ("Bonfire", "Windmill", "SeaWeed", "Hunter", "Sleep-1", "Sleep-2"):
            names[f"{clip}-{frame}"] = None
    return names


def png_pixels(path):
    """(width, height, bit depth, colour type, the inflated scanlines) of a PNG, without an
    image library. The rasteriser encodes the same picture the same way every time."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, ihdr = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            ihdr = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat.append(chunk)
        pos += 12 + length
    width, height, depth, colour = ihdr[:4]
    return width, height, depth, colour, zlib.decompress(b"".join(idat))


def read_png(path):
    """(width, height, has_visible_pixel) from the file itself."""
    width, height, depth, colour, raw = png_pixels(path)
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    stride = 1 + (width * channels * depth + 7) // 8
    # A fully transparent picture is all zero bytes, and every PNG filter keeps zero rows zero,
    # so any non-zero byte outside the per-row filter tags means something is drawn.
    visible = any(raw[r * stride + 1:(r + 1) * stride].strip(b"\0") for r in range(height))
    return width, height, visible


class PictureSet(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sizes = {}
        for name in expected_names():
            for scale in (1, 2):
                path = os.path.join(ART, f"{name}@{scale}x.png")
                if os.path.exists(path):
                    cls.sizes[(name, scale)] = read_png(path)

    def test_every_name_exists_at_both_scales_and_is_not_blank(self):
        missing = [f"{n}@{s}x" for n in expected_names() for s in (1, 2) if (n, s) not in self.sizes]
        self.assertEqual(missing, [])
        blank = [f"{n}@{s}x" for (n, s), (_, _, visible) in self.sizes.items() if not visible]
        self.assertEqual(blank, [])

    def test_double_scale_is_twice_the_single_scale(self):
        for name in expected_names():
            w1, h1, _ = self.sizes[(name, 1)]
            w2, h2, _ = self.sizes[(name, 2)]
            self.assertEqual((w2, h2), (2 * w1, 2 * h1), name)

    def test_families_have_their_fixed_sizes(self):
        for name, size in expected_names().items():
            if size:
                self.assertEqual(self.sizes[(name, 1)][:2], size, name)

    def test_animation_frames_match_each_other_and_fit_the_member_canvas(self):
        # Members copy pictures into 200 x 200 canvases and centre themselves on frame 1,
        # so a second frame of another size would jump.
        for field, kinds in ANIMAL_KINDS.items():
            for kind in range(1, kinds + 1):
                one = self.sizes[(f"Animal{field}-{kind}-1", 1)][:2]
                two = self.sizes[(f"Animal{field}-{kind}-2", 1)][:2]
                self.assertEqual(one, two, f"Animal{field}-{kind}")
                self.assertLessEqual(max(one), 200, f"Animal{field}-{kind}")
        for one, two in (("field6-3-1", "field6-3-2"), ("boat1", "boat2"), ("Bonfire-1", "Bonfire-2"),
                         ("Windmill-1", "Windmill-2"), ("SeaWeed-1", "SeaWeed-2"), ("Hunter-1", "Hunter-2"),
                         ("Sleep-1-1", "Sleep-1-2"), ("FieldDeco-volcanic-1", "FieldDeco-volcanic-2")):
            self.assertEqual(self.sizes[(one, 1)][:2], self.sizes[(two, 1)][:2], one)

    def test_reaction_pictures_and_thumbnails_are_all_different(self):
        # Each item and rank has its own scene: no two of the 144 pictures (nor of their
        # thumbnails) may come out the same. Compared on the pixels, not the files.
        for prefixes in (("F", "G", "M", "B"), ("FS", "GS", "MS", "BS")):
            seen = {}
            for p in prefixes:
                for n in range(1, 13):
                    for rank in (1, 2, 3):
                        name = f"{p}-{n}-{rank}"
                        pixels = png_pixels(os.path.join(ART, f"{name}@1x.png"))
                        self.assertNotIn(pixels, seen, f"{name} is the same picture as {seen.get(pixels)}")
                        seen[pixels] = name

    def test_zoom_renderings_are_the_world_pictures_at_their_scales_in_whole_tiles(self):
        # "name scale width height tile": the picture at that scale, whole or cut in tiles of
        # tile pixels that reach one pixel into each neighbour.
        with open(os.path.join(ART, "zoom", "index.txt"), encoding="utf-8") as f:
            lines = [line.split() for line in f if line.strip()]
        names = {fields[0] for fields in lines}
        for world in ("FieldLand1", "hum4-1-1", "Animal9-4-2", "Object35", "XTree", "boat1"):
            self.assertIn(world, names)
        for name, scale, width, height, tile in lines:
            scale, width, height, tile = int(scale), int(width), int(height), int(tile)
            w1, h1, _ = self.sizes.get((name, 1)) or read_png(os.path.join(ART, f"{name}@1x.png"))
            self.assertEqual((width, height), (w1 * scale, h1 * scale), name)
            zoom = os.path.join(ART, "zoom")
            if tile == 0:
                self.assertEqual(read_png(os.path.join(zoom, f"{name}@{scale}x.png"))[:2], (width, height))
                continue
            for col in range((width + tile - 1) // tile):
                for row in range((height + tile - 1) // tile):
                    x0, y0 = max(0, col * tile - 1), max(0, row * tile - 1)
                    x1, y1 = min(width, (col + 1) * tile + 1), min(height, (row + 1) * tile + 1)
                    path = os.path.join(zoom, f"{name}@{scale}x-{col}-{row}.png")
                    self.assertEqual(png_pixels(path)[:2], (x1 - x0, y1 - y0), path)

    def test_contact_sheets_show_every_reaction_with_its_text(self):
        with tempfile.TemporaryDirectory() as out:
            done = subprocess.run(["bash", CONTACT_SHEET, ASSETS, out, "1x"], capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stderr)
            for genre in ("food", "goods", "mecha", "book"):
                # three pictures a row, twelve rows, each with its caption under it
                width, height, _ = read_png(os.path.join(out, f"reactions-{genre}.png"))
                self.assertGreaterEqual(width, 3 * REACTION[0], genre)
                self.assertGreater(height, 12 * REACTION[1], genre)

    def test_png_reader_sees_blank_and_drawn_pictures(self):
        def png(width, height, rows):
            def chunk(kind, body):
                return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
            ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
            return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
                    + chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))
        with tempfile.TemporaryDirectory() as tmp:
            blank = os.path.join(tmp, "blank.png")
            drawn = os.path.join(tmp, "drawn.png")
            with open(blank, "wb") as f:  # filter tags set, pixels empty
                f.write(png(3, 2, [b"\x01" + b"\0" * 12, b"\x02" + b"\0" * 12]))
            with open(drawn, "wb") as f:
                f.write(png(3, 2, [b"\x00" + b"\0" * 12, b"\x00" + b"\0" * 11 + b"\xff"]))
            self.assertEqual(read_png(blank), (3, 2, False))
            self.assertEqual(read_png(drawn), (3, 2, True))


if __name__ == "__main__":
    unittest.main()
