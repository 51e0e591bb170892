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


def staged(genre, n, rank, draw):
    """The scene of item n of the genre at this rank, drawn: (drawing, defs, the context that
    drew it: its crop box, subject, people and lettering)."""
    _about, where, parts = SCENES[(genre, n, rank)]
    ctx = staging.Ctx(draw, rank, f"{genre}{n}-{rank}")
    body, defs = staging.setting(where, rank)
    ctx.words += staging.SETTING_WORDS.get(where, [])
    body += "".join(part(ctx) for part in parts)
    return body, defs, ctx


FRAME = 0.045  # the share of a thumbnail's width its frame and rounded corners take at each edge


def crop_faults(ctx):
    """What the scene's crop box does wrong: missing, outside the picture, the subject not
    inside, or a line of lettering (a sound word, speech, a sign) cut by the box's edge rather
    than kept whole or left out. An empty list when the thumbnail is sound."""
    if not ctx.crop:
        return ["no crop box"]
    x, y, w = ctx.crop
    h = w * THUMB_H / THUMB_W
    faults = []
    if x < 0 or y < 0 or x + w > W or y + h > H or w < THUMB_W:
        faults.append(f"crop box {ctx.crop} not inside the {W} x {H} picture")
    m = w * FRAME

    def within(b):
        return b[0] >= x + m and b[1] >= y + m and b[2] <= x + w - m and b[3] <= y + h - m

    def clear(b):
        return b[2] <= x + m or b[0] >= x + w - m or b[3] <= y + m or b[1] >= y + h - m

    for b in ctx.words:
        # lettering running off the picture itself counts only for the part inside it
        b = (max(b[0], 0), max(b[1], 0), min(b[2], W), min(b[3], H))
        if not within(b) and not clear(b):
            faults.append(f"lettering at {tuple(round(v) for v in b)} cut")
    if ctx.subjects:
        sx0, sy0, sx1, sy1 = ctx.subjects[0]
        cx, cy = (sx0 + sx1) / 2, (sy0 + sy1) / 2
        if not (x + m <= cx <= x + w - m and y + m <= cy <= y + h - m):
            faults.append(f"subject at ({cx:.0f}, {cy:.0f}) outside")
    return faults


def reaction(genre, n, rank, draw):
    body, defs, _ctx = staged(genre, n, rank, draw)
    return body, defs


def thumb(genre, n, rank, draw):
    """The scene cut to the crop box written beside it, so that it still reads small."""
    x, y, w = staged(genre, n, rank, draw)[2].crop
    zoom = THUMB_W / w
    with scaled(zoom), thinner(0.67):
        body, defs, _ctx = staged(genre, n, rank, draw)
    frame = rect(2, 2, THUMB_W - 4, THUMB_H - 4, "none", rx=8, stroke=WOOD_DK, sw=3)
    clip = f'<clipPath id="t"><rect x="2" y="2" width="{THUMB_W - 4}" height="{THUMB_H - 4}" rx="8"/></clipPath>'
    crop = f"translate({-x * zoom:.2f},{-y * zoom:.2f}) scale({zoom:.4f})"
    return g(g(body, transform=crop), clip_path="url(#t)") + frame, defs + clip


def placeholder(k):
    """Shown for a reaction that has no picture of its own: the band gathers round a mystery."""
    rng = random.Random(k)
    body, defs = staging.setting("meadow", k)
    body += at(240, 214, 1.1, staging._item, items.secret)
    body += at(110, 326, 1.3, people.person, rng.choice((1, 2)), 0, look=3,
               arms=people.PUZZLED_ARMS if k == 1 else people.CHEER_ARMS)
    body += at(370, 326, 1.3, people.person, rng.choice((1, 2)), 0, look=-3, arms=people.PUZZLED_ARMS, mirror=True)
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
                yield (f"{big}-{n}-{rank}", W, H) + reaction(genre, n, rank, draw)
                yield (f"{small}-{n}-{rank}", THUMB_W, THUMB_H) + thumb(genre, n, rank, draw)
    yield "SECRETTHUMB", THUMB_W, THUMB_H, secret_thumb()
    for k in (1, 2):
        yield (f"TEST{k}", W, H) + placeholder(k)
