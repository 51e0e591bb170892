"""What the people make of a dropped item, one picture per item and rank, with thumbnails.

Rank 1: they have no idea what it is, poke it and puzzle over it. Rank 2: they use it and
are delighted. Rank 3: the whole band celebrates it on a stone altar.
"""

import random

from lib import *  # noqa: F401,F403
import items
import features as F
import people
import staging
from reaction_scenes import SCENES as DESCRIBED

W, H = 480, 360
THUMB_W, THUMB_H = 96, 72
PREFIX = {"food": ("F", "FS"), "goods": ("G", "GS"), "mecha": ("M", "MS"), "book": ("B", "BS")}
SKIES = {1: (SKY, SKY_LT), 2: ("#f3c680", "#fbe7c0"), 3: ("#f59b62", "#fcd79a")}


def _item(draw, grounded=True):
    with items.ground_shadow(grounded):
        body = draw()
    return g(body, transform=f"translate({-items.CX},{-items.CY})")


def _backdrop(rank, gid):
    top, bottom = SKIES[rank]
    body = (rect(0, 0, W, H, f"url(#{gid})", stroke=None)
            + path("M -10,250 C 80,200 170,210 250,236 C 330,206 420,200 490,230 L 490,370 L -10,370 Z",
                   "#cde7b0", stroke=None)
            + ellipse(240, 346, 300, 90, GRASS, stroke=None)
            + path("M 40,300 L 44,292 L 48,300 M 420,290 L 424,282 L 428,290 M 300,334 L 304,326 L 308,334",
                   "none", stroke=MOSS_DK, sw=3))
    return body, lin_grad(gid, [(0, top), (1, bottom)])


def _mark(x, y, ch, color, size=40):
    return g(circle(0, -14, size * 0.55, WHITE, sw=2.5) + text(0, 0, ch, size, color), transform=f"translate({x},{y})")


# What they call out once they have understood an item, by genre.
WORDS = {"food": "もぐもぐ", "goods": "わーい", "mecha": "おおっ", "book": "なるほど"}


def _say(x, y, word):
    w = 22 * len(word) + 20
    return (path(f"M {x - 8},{y + 16} L {x - 18},{y + 32} L {x + 6},{y + 16} Z", WHITE, sw=2.5)
            + rect(x - w / 2, y - 20, w, 38, WHITE, rx=19, sw=2.5)
            + path(f"M {x - 10},{y + 15} L {x + 4},{y + 15}", "none", stroke=WHITE, sw=4)
            + text(x, y + 8, word, 20, RED_DK))


def _sparkles(points, color=GOLD):
    return "".join(poly(star(x, y, r, r * 0.42, 4), color, sw=2) for x, y, r in points)


PUZZLED = ((-14, -74), (16, -30))
POKING = ((-16, -32), (30, -50))
REACH = ((-16, -30), (26, -54))
CHEER = ((-22, -74), (22, -74))


def _confetti():
    out = []
    for i, x in enumerate(range(24, 480, 38)):
        y = 40 + (i * 53) % 90
        c = (RED, GOLD, BLUE, LEAF, PINK)[i % 5]
        out.append(rect(x, y, 9, 14, c, rx=2, sw=2, transform=f"rotate({(i * 37) % 90 - 45} {x + 4} {y + 7})"))
    return "".join(out)


def _tumbled(rng):
    return rng.choice((-150, 160, -35, 30))


# Each scene returns its drawing and the point the thumbnail zooms in on (the item).

def puzzled(draw, rng):
    """Two of them poke the thing with a stick and scratch their heads."""
    sex = rng.sample((1, 2), 2)
    out = [shadow(250, 290, 60, 9), at(250, 206, 1.05, _item, draw, False, rot=_tumbled(rng))]
    out.append(at(106, 322, 1.35, people.person, sex[0], 0, hands=PUZZLED, look=3))
    stick = limb([(340, 262), (300, 226)], 5, WOOD)
    out.append(stick + at(370, 322, 1.35, people.person, sex[1], 0, hands=POKING, look=-3, mirror=True))
    out.append(_mark(106, 180, "?", BLUE_DK) + _mark(376, 170, "?", RED))
    out.append(path("M 150,196 C 146,204 156,208 154,198 Z", WATER_LT, sw=2))
    return "".join(out), (250, 200)


def worn_as_hat(draw, rng):
    """One of them balances it on the head; the others cannot stop laughing."""
    out = [at(240, 338, 1.4, people.person, rng.choice((1, 2)), 0, hands=((-16, -80), (16, -80)))]
    out.append(at(240, 186, 0.62, _item, draw, False, rot=rng.choice((-170, 180, 15))))
    out.append(at(90, 326, 1.15, people.person, rng.choice((1, 2)), 0, hands=CHEER, look=3))
    out.append(at(392, 326, 1.15, people.person, rng.choice((1, 2)), 0, hands=PUZZLED, look=-3, mirror=True))
    out.append(text(90, 176, "あはは", 24, RED_DK) + _mark(396, 186, "?", BLUE_DK))
    return "".join(out), (240, 196)


def peeking(draw, rng):
    """It lies where it fell; they peek at it from behind a rock."""
    out = [shadow(330, 288, 64, 9), at(330, 210, 1.0, _item, draw, False, rot=_tumbled(rng))]
    out.append(at(96, 300, 1.2, people.person, rng.choice((1, 2)), 0, hands=((-14, -60), (16, -58)), look=4))
    out.append(at(150, 296, 1.2, people.person, rng.choice((1, 2)), 0, hands=((-14, -60), (16, -58)), look=4))
    out.append(at(120, 340, 1.35, F.boulder))
    out.append(_mark(186, 150, "!?", RED, 30))
    return "".join(out), (300, 200)


def delighted(draw, rng):
    """They use it as it is meant to be used and love it."""
    sexes = [rng.choice((1, 2)) for _ in range(3)]
    out = [shadow(240, 288, 70, 10)]
    out.append(at(240, 196, 1.1, _item, draw))
    out.append(at(110, 326, 1.3, people.person, sexes[0], 0, hands=REACH, look=3))
    out.append(at(370, 326, 1.3, people.person, sexes[1], 0, hands=REACH, look=-3, mirror=True))
    out.append(at(240, 352, 0.95, people.person, sexes[2], 0, hands=CHEER))
    out.append(_say(92, 150, rng.word))
    out.append(_sparkles(((176, 96, 14), (316, 84, 18), (340, 196, 10), (150, 190, 10))))
    out.append(path("M 420,150 C 410,136 396,152 420,168 C 444,152 430,136 420,150 Z", PINK, sw=2.5))
    return "".join(out), (240, 190)


def held_up(draw, rng):
    """One of them holds it up proudly for everyone to see."""
    out = [at(240, 340, 1.4, people.person, rng.choice((1, 2)), 0, hands=((-14, -88), (14, -88)))]
    out.append(at(240, 164, 0.8, _item, draw, False))
    out.append(_sparkles(((150, 70, 14), (330, 60, 18), (346, 150, 10), (134, 150, 11))))
    out.append(_say(400, 120, rng.word))
    for x, m in ((96, False), (384, True)):
        out.append(at(x, 330, 1.15, people.person, rng.choice((1, 2)), 0, hands=((-4, -52), (4, -52)),
                      look=3 if not m else -3, mirror=m))
        out.append(path(f"M {x - 4},{200} C {x - 14},{186} {x - 30},{206} {x - 4},{224} C {x + 22},{206} {x + 6},{186} {x - 4},{200} Z",
                        PINK, sw=2.5))
    return "".join(out), (240, 170)


def altar(draw, rng):
    """The whole band gathers round it on a stone altar."""
    out = [_confetti()]
    out.append(rect(170, 224, 140, 56, STONE, rx=10))
    out.append(rect(156, 212, 168, 20, STONE_LT, rx=8))
    out.append(path("M 186,250 L 204,250 M 270,244 L 290,244", "none", stroke=STONE_DK, sw=3))
    out.append(circle(240, 146, 82, FLAME, stroke=None, opacity=0.35))
    out.append(at(240, 146, 0.95, _item, draw))
    for x, y, s, m in ((70, 318, 1.15, False), (150, 344, 1.2, False), (330, 344, 1.2, True), (410, 318, 1.15, True)):
        out.append(at(x, y, s, people.person, rng.choice((1, 2)), 0, hands=CHEER, look=3 if x < 240 else -3, mirror=m))
    out.append(at(240, 356, 0.9, people.person, rng.choice((1, 2)), 0, hands=CHEER))
    out.append(_sparkles(((150, 70, 16), (332, 64, 20), (360, 150, 12), (118, 160, 12)), FLAME))
    return "".join(out), (240, 168)


def parade(draw, rng):
    """They carry it round the village on a litter, with flags and music."""
    out = [_confetti()]
    for x, c in ((60, RED), (420, BLUE)):
        out.append(at(x, 300, 1.0, people.person, rng.choice((1, 2)), 0, hands=((-16, -40), (14, -78)), mirror=x > 240))
        out.append(limb([(x + (14 if x < 240 else -14), 222), (x + (14 if x < 240 else -14), 150)], 4, WOOD))
        out.append(poly([(x + (14 if x < 240 else -14), 150), (x + (50 if x < 240 else -50), 162),
                         (x + (14 if x < 240 else -14), 176)], c, sw=2.5))
    for x in (150, 330):
        out.append(at(x, 340, 1.25, people.person, rng.choice((1, 2)), 0, hands=((-14, -72), (14, -72)), look=-2))
    out.append(limb([(100, 246), (380, 246)], 7, WOOD))
    out.append(rect(170, 232, 140, 14, WOOD_DK, rx=4))
    out.append(at(240, 182, 0.85, _item, draw, False))
    out.append(_sparkles(((240, 50, 16), (120, 110, 12), (362, 100, 14)), FLAME))
    out.append(text(36, 120, "♪", 34, RED_DK, weight="normal") + text(446, 110, "♪", 30, BLUE_DK, weight="normal"))
    return "".join(out), (240, 186)


SCENES = {1: (puzzled, worn_as_hat, peeking), 2: (delighted, held_up), 3: (altar, parade)}


def reaction(genre, n, rank, draw):
    if (genre, n, rank) in DESCRIBED:
        return described(genre, n, rank, draw)
    rng = random.Random(f"{genre}{n}-{rank}")
    scene = SCENES[rank][(n + "fgmb".index(genre[0])) % len(SCENES[rank])]
    body, defs = _backdrop(rank, "sky")
    rng.word = WORDS[genre]
    drawing, focus = scene(draw, rng)
    return body + drawing, defs, focus


def described(genre, n, rank, draw):
    """A scene from its description: setting, then each part back to front."""
    _about, where, parts = DESCRIBED[(genre, n, rank)]
    ctx = staging.Ctx(draw, rank, f"{genre}{n}-{rank}")
    body, defs = staging.setting(where, rank)
    body += "".join(part(ctx) for part in parts)
    return body, defs, ctx.focus[0] if ctx.focus else (240, 220)


ZOOM = 0.3


def thumb(make):
    """A close crop around the item, so that it still reads at thumbnail size."""
    with scaled(ZOOM), thinner(0.67):
        body, defs, (fx, fy) = make()
    frame = rect(2, 2, THUMB_W - 4, THUMB_H - 4, "none", rx=8, stroke=WOOD_DK, sw=3)
    clip = f'<clipPath id="t"><rect x="2" y="2" width="{THUMB_W - 4}" height="{THUMB_H - 4}" rx="8"/></clipPath>'
    fx = min(max(fx, THUMB_W / 2 / ZOOM), W - THUMB_W / 2 / ZOOM)
    fy = min(max(fy, THUMB_H / 2 / ZOOM), H - THUMB_H / 2 / ZOOM)
    crop = f"translate({THUMB_W / 2 - fx * ZOOM},{THUMB_H / 2 - fy * ZOOM}) scale({ZOOM})"
    return g(g(body, transform=crop), clip_path="url(#t)") + frame, defs + clip


def placeholder(k):
    """Shown for a reaction that has no picture of its own: the band gathers round a mystery."""
    rng = random.Random(k)
    body, defs = _backdrop(k, "sky")
    body += at(240, 214, 1.1, _item, items.secret)
    body += at(110, 326, 1.3, people.person, rng.choice((1, 2)), 0, hands=PUZZLED if k == 1 else CHEER, look=3)
    body += at(370, 326, 1.3, people.person, rng.choice((1, 2)), 0, hands=PUZZLED, look=-3, mirror=True)
    return body, defs


def secret_thumb():
    return (rect(2, 2, THUMB_W - 4, THUMB_H - 4, STONE_LT, rx=8, stroke=WOOD_DK, sw=3)
            + rect(12, 10, THUMB_W - 24, THUMB_H - 20, STONE, rx=6, sw=2)
            + text(48, 50, "?", 36, STONE_LT))


def pictures():
    for genre, drawings in items.GENRES.items():
        big, small = PREFIX[genre]
        for n, draw in enumerate(drawings, start=1):
            for rank in (1, 2, 3):
                def make(genre=genre, n=n, rank=rank, draw=draw):
                    return reaction(genre, n, rank, draw)
                yield (f"{big}-{n}-{rank}", W, H) + make()[:2]
                yield (f"{small}-{n}-{rank}", THUMB_W, THUMB_H) + thumb(make)
    yield "SECRETTHUMB", THUMB_W, THUMB_H, secret_thumb()
    for k in (1, 2):
        yield (f"TEST{k}", W, H) + placeholder(k)
