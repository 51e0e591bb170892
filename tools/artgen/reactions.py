"""What the people make of a dropped item, one picture per item and rank, with thumbnails.

Every picture is its own small scene (reaction_scenes.py) composed from the parts in
staging.py. Rank 1: they get the item wrong or play with it. Rank 2: they use it as meant.
Rank 3: it has become a custom or a trade of the village.
"""

import random

from lib import *  # noqa: F401,F403
import items
import people
import staging
from reaction_scenes import SCENES

W, H = staging.W, staging.H
THUMB_W, THUMB_H = 96, 72
PREFIX = {"food": ("F", "FS"), "goods": ("G", "GS"), "mecha": ("M", "MS"), "book": ("B", "BS")}


def reaction(genre, n, rank, draw):
    """The scene of item n of the genre at this rank: its drawing, defs and the point the
    thumbnail centres on."""
    _about, where, parts = SCENES[(genre, n, rank)]
    ctx = staging.Ctx(draw, rank, f"{genre}{n}-{rank}")
    body, defs = staging.setting(where, rank)
    body += "".join(part(ctx) for part in parts)
    return body, defs, ctx.focus[0] if ctx.focus else (W / 2, H * 0.6)


ZOOM = 0.3


def thumb(make):
    """A close crop of the scene around what it is about, so that it still reads small."""
    with scaled(ZOOM), thinner(0.67):
        body, defs, (fx, fy) = make()
    frame = rect(2, 2, THUMB_W - 4, THUMB_H - 4, "none", rx=8, stroke=WOOD_DK, sw=3)
    clip = f'<clipPath id="t"><rect x="2" y="2" width="{THUMB_W - 4}" height="{THUMB_H - 4}" rx="8"/></clipPath>'
    fx = min(max(fx, THUMB_W / 2 / ZOOM), W - THUMB_W / 2 / ZOOM)
    fy = min(max(fy, THUMB_H / 2 / ZOOM), H - THUMB_H / 2 / ZOOM)
    crop = f"translate({THUMB_W / 2 - fx * ZOOM},{THUMB_H / 2 - fy * ZOOM}) scale({ZOOM})"
    return g(g(body, transform=crop), clip_path="url(#t)") + frame, defs + clip


PUZZLED = ((-14, -74), (16, -30))
CHEER = ((-22, -74), (22, -74))


def placeholder(k):
    """Shown for a reaction that has no picture of its own: the band gathers round a mystery."""
    rng = random.Random(k)
    body, defs = staging.setting("meadow", k)
    body += at(240, 214, 1.1, staging._item, items.secret)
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
