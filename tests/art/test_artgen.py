#!/usr/bin/env python3
"""The picture generator: it leaves unchanged SVGs alone (so the build rasterises only what
changed), keeps every outline at least 2 px thick at 1x, and cuts each reaction thumbnail
by the box written beside its scene without cutting its lettering."""

import collections
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ARTGEN = os.environ.get("RAVU_ARTGEN", os.path.join(HERE, "..", "..", "tools", "artgen", "artgen.py"))
INK = "#4b3324"
MIN_OUTLINE_PX = 2.0


def run_artgen(out, listing):
    subprocess.run([sys.executable, ARTGEN, "--out", out, "--list", listing], check=True)


def stamps(folder):
    return {n: os.stat(os.path.join(folder, n)).st_mtime_ns for n in os.listdir(folder)}


def scale_of(transform):
    k = 1.0
    for m in re.finditer(r"scale\(\s*([-0-9.e]+)(?:[ ,]+([-0-9.e]+))?\s*\)", transform or ""):
        a = abs(float(m.group(1)))
        b = abs(float(m.group(2))) if m.group(2) else a
        k *= min(a, b)
    return k


def thin_outlines(svg_path):
    """Ink outlines of the file that end up thinner than the minimum, as (tag, px)."""
    found = []

    def walk(element, k):
        k *= scale_of(element.get("transform"))
        if element.get("stroke") == INK and element.get("stroke-width"):
            px = float(element.get("stroke-width")) * k
            if px < MIN_OUTLINE_PX - 0.05:
                found.append((element.tag.split("}")[-1], round(px, 2)))
        for child in element:
            walk(child, k)

    walk(ET.parse(svg_path).getroot(), 1.0)
    return found


class Generator(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.out = os.path.join(cls.tmp.name, "svg")
        cls.listing = os.path.join(cls.tmp.name, "pictures.txt")
        run_artgen(cls.out, cls.listing)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_listing_names_every_written_svg_once(self):
        with open(self.listing, encoding="utf-8") as f:
            listed = f.read().split()
        self.assertEqual(len(listed), len(set(listed)))
        self.assertEqual(sorted(os.path.basename(p) for p in listed), sorted(os.listdir(self.out)))

    def test_second_run_rewrites_only_what_differs(self):
        before = stamps(self.out)
        listing_before = os.stat(self.listing).st_mtime_ns
        stale = sorted(before)[0]
        with open(os.path.join(self.out, stale), "w", encoding="utf-8") as f:
            f.write("<svg/>")
        before[stale] = os.stat(os.path.join(self.out, stale)).st_mtime_ns
        run_artgen(self.out, self.listing)
        after = stamps(self.out)
        self.assertEqual([n for n in after if after[n] != before[n]], [stale])
        self.assertEqual(os.stat(self.listing).st_mtime_ns, listing_before)
        with open(os.path.join(self.out, stale), encoding="utf-8") as f:
            self.assertTrue(f.read().startswith("<svg xmlns"))

    def test_no_outline_is_thinner_than_two_pixels(self):
        thin = {}
        for name in sorted(os.listdir(self.out)):
            found = thin_outlines(os.path.join(self.out, name))
            if found:
                thin[name] = found[:3]
        self.assertEqual(thin, {})

    def test_outline_check_sees_a_scaled_down_outline(self):
        svg = os.path.join(self.tmp.name, "thin.svg")
        with open(svg, "w", encoding="utf-8") as f:
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg"><g transform="translate(4,4) scale(0.5)">'
                    f'<circle r="3" stroke="{INK}" stroke-width="3"/>'
                    f'<circle r="3" stroke="{INK}" stroke-width="4"/></g></svg>')
        self.assertEqual(thin_outlines(svg), [("circle", 1.5)])


class ReactionScenes(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        sys.path.insert(0, os.path.dirname(os.path.abspath(ARTGEN)))
        import items
        import reactions
        import staging
        from reaction_scenes import SCENES
        cls.reactions, cls.staging, cls.scenes = reactions, staging, SCENES
        cls.drawn = {key: reactions.staged(*key, items.GENRES[key[0]][key[1] - 1])[2] for key in SCENES}

    def test_the_village_customs_do_not_share_one_place(self):
        # Neighbours in the encyclopedia blur together when many rank 3 pictures use one layout.
        used = collections.Counter(where for (_g, _n, rank), (_about, where, _parts) in self.scenes.items() if rank == 3)
        self.assertLessEqual(max(used.values()), 4, used.most_common(3))

    def test_every_scene_has_its_own_box_keeping_its_subject_and_whole_lettering(self):
        self.assertEqual(len(self.drawn), 144)
        faults = {f"{g}-{n}-{r}": self.reactions.crop_faults(ctx) for (g, n, r), ctx in self.drawn.items()}
        self.assertEqual({k: v for k, v in faults.items() if v}, {})

    def test_the_check_sees_a_cut_word_a_box_off_the_picture_and_a_lost_subject(self):
        ctx = self.staging.Ctx(None, 1, 0)
        ctx.subjects = [(200, 150, 260, 210)]
        cases = (
            ((100, 60, 320), [], []),
            ((100, 60, 320), [(140, 100, 220, 124)], []),  # kept whole
            ((100, 60, 320), [(10, 100, 60, 124)], []),  # left out
            ((100, 60, 320), [(80, 100, 160, 124)], ["lettering at (80, 100, 160, 124) cut"]),
            ((100, 60, 320), [(300, 52, 380, 76)], ["lettering at (300, 52, 380, 76) cut"]),  # under the frame
            ((200, 60, 320), [], ["crop box (200, 60, 320) not inside the 480 x 360 picture"]),
            ((0, 0, 160), [], ["subject at (230, 180) outside"]),
        )
        for crop, words, expected in cases:
            ctx.crop, ctx.words = crop, words
            self.assertEqual(self.reactions.crop_faults(ctx), expected, (crop, words))
        ctx.crop = None
        self.assertEqual(self.reactions.crop_faults(ctx), ["no crop box"])


if __name__ == "__main__":
    unittest.main()
