"""What the people make of a dropped item, one picture per item and rank, with thumbnails.

Rank 1: they have no idea what it is, poke it and puzzle over it. Rank 2: they use it and
are delighted. Rank 3: the whole band celebrates it on a stone altar.
"""

import random

from lib import *  # noqa: F401,F403
import items
import people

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


def _sparkles(points, color=GOLD):
    return "".join(poly(star(x, y, r, r * 0.42, 4), color, sw=2) for x, y, r in points)


PUZZLED = ((-14, -74), (16, -30))
POKING = ((-16, -32), (30, -50))
REACH = ((-16, -30), (26, -54))
CHEER = ((-22, -74), (22, -74))


def rank1(draw, rng):
    sex = rng.sample((1, 2), 2)
    out = [shadow(250, 290, 60, 9), at(250, 206, 1.05, _item, draw, False, rot=rng.choice((-150, 160, -35, 30)))]
    out.append(at(106, 322, 1.35, people.person, sex[0], 0, hands=PUZZLED, look=3))
    stick = limb([(340, 262), (300, 226)], 5, WOOD)
    out.append(stick + at(370, 322, 1.35, people.person, sex[1], 0, hands=POKING, look=-3, mirror=True))
    out.append(_mark(106, 180, "?", BLUE_DK) + _mark(376, 170, "?", RED))
    out.append(path("M 150,196 C 146,204 156,208 154,198 Z", WATER_LT, sw=2))
    return "".join(out)


def rank2(draw, rng):
    sexes = [rng.choice((1, 2)) for _ in range(3)]
    out = [shadow(240, 288, 70, 10)]
    out.append(at(240, 196, 1.1, _item, draw))
    out.append(at(110, 326, 1.3, people.person, sexes[0], 0, hands=REACH, look=3))
    out.append(at(370, 326, 1.3, people.person, sexes[1], 0, hands=REACH, look=-3, mirror=True))
    out.append(at(240, 352, 0.95, people.person, sexes[2], 0, hands=CHEER))
    out.append(_mark(60, 176, "!", RED, 36))
    out.append(_sparkles(((176, 96, 14), (316, 84, 18), (340, 196, 10), (150, 190, 10))))
    out.append(path("M 420,150 C 410,136 396,152 420,168 C 444,152 430,136 420,150 Z", PINK, sw=2.5))
    return "".join(out)


def rank3(draw, rng):
    out = []
    for i, x in enumerate(range(24, 480, 38)):
        y = 40 + (i * 53) % 90
        c = (RED, GOLD, BLUE, LEAF, PINK)[i % 5]
        out.append(rect(x, y, 9, 14, c, rx=2, sw=1.8, transform=f"rotate({(i * 37) % 90 - 45} {x + 4} {y + 7})"))
    out.append(rect(170, 224, 140, 56, STONE, rx=10))
    out.append(rect(156, 212, 168, 20, STONE_LT, rx=8))
    out.append(path("M 186,250 L 204,250 M 270,244 L 290,244", "none", stroke=STONE_DK, sw=3))
    out.append(circle(240, 146, 82, FLAME, stroke=None, opacity=0.35))
    out.append(at(240, 146, 0.95, _item, draw))
    for x, y, s, sex, m in ((70, 318, 1.15, rng.choice((1, 2)), False), (150, 344, 1.2, rng.choice((1, 2)), False),
                            (330, 344, 1.2, rng.choice((1, 2)), True), (410, 318, 1.15, rng.choice((1, 2)), True)):
        out.append(at(x, y, s, people.person, sex, 0, hands=CHEER, look=3 if x < 240 else -3, mirror=m))
    out.append(at(240, 356, 0.9, people.person, rng.choice((1, 2)), 0, hands=CHEER))
    out.append(_sparkles(((150, 70, 16), (332, 64, 20), (360, 150, 12), (118, 160, 12)), FLAME))
    return "".join(out)


def reaction(genre, n, rank, draw):
    rng = random.Random(f"{genre}{n}-{rank}")
    body, defs = _backdrop(rank, "sky")
    body += (rank1, rank2, rank3)[rank - 1](draw, rng)
    return body, defs


ZOOM = 0.3


def thumb(make, item_y=190):
    """A close crop around the item, so that it still reads at thumbnail size."""
    with scaled(ZOOM * 1.5):
        body, defs = make()
    frame = rect(2, 2, THUMB_W - 4, THUMB_H - 4, "none", rx=8, stroke=WOOD_DK, sw=3)
    clip = f'<clipPath id="t"><rect x="2" y="2" width="{THUMB_W - 4}" height="{THUMB_H - 4}" rx="8"/></clipPath>'
    return g(g(body, transform=f"translate({THUMB_W / 2 - 240 * ZOOM},{THUMB_H / 2 - item_y * ZOOM}) scale({ZOOM})"),
                      clip_path="url(#t)") + frame, defs + clip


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
                yield (f"{big}-{n}-{rank}", W, H) + make()
                yield (f"{small}-{n}-{rank}", THUMB_W, THUMB_H) + thumb(make, 172 if rank == 3 else 190)
    yield "SECRETTHUMB", THUMB_W, THUMB_H, secret_thumb()
    for k in (1, 2):
        yield (f"TEST{k}", W, H) + placeholder(k)
