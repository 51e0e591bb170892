"""The world's pictures drawn again at the scales the map's zoom shows them at.

The map zooms up to 3: the land is then seen at 3 times its 1x pixels, scenery at up to 2.4,
people and animals at 1.5, dropped-in objects at 1.2, and twice that on a high-density
window. Each picture below gets extra renderings at the scales of LADDER up to the first one
that covers its largest on-screen scale there; the game swaps them in by the scale a picture
is seen at. A rendering larger than TILE_ABOVE pixels on a side is cut into TILE-pixel tiles,
so that only the part on screen is loaded.
"""

import re

LADDER = (3, 4, 6)
TILE = 256
TILE_ABOVE = 1024
# The densest window the game draws for (its pictures at 2x).
DENSEST = 2

# Largest scale each picture is seen at on a 1x window at the map's top zoom, first match wins.
SEEN_AT = (
    (r"FieldLand\d+|FieldDeco-lake", 3.0),
    (r"XTree|SeaWeed-\d|Object1|FieldDeco-volcanic-\d", 2.4),
    (r"FieldDeco-magma|Bonfire-\d|Fire-\d-\d", 2.1),
    (r"FieldDeco-(pyramid|kaseki)", 1.8),
    (r"FieldDeco-(stone|sphinx)|Windmill-\d|Sleep-\d-\d|Hunter-\d|boat\d", 1.5),
    (r"hum4-\d-\d|field\d(-\d)+|Animal\d-\d-\d", 1.5),
    (r"Object\d+|FieldDeco-island", 1.2),
)


def seen_at(name):
    for pattern, scale in SEEN_AT:
        if re.fullmatch(pattern, name):
            return scale
    return None


def scales_for(seen):
    """The extra scales a picture seen at `seen` (1x window) needs, ascending."""
    need = seen * DENSEST
    out = []
    for s in LADDER:
        out.append(s)
        if s >= need:
            break
    return out


def plan(pictures):
    """Lines "name scale width height tile" (tile 0: one whole file) for (name, w, h)."""
    lines = []
    for name, w, h in pictures:
        seen = seen_at(name)
        if seen is None:
            continue
        for s in scales_for(seen):
            pw, ph = round(w * s), round(h * s)
            tile = TILE if max(pw, ph) > TILE_ABOVE else 0
            lines.append(f"{name} {s} {pw} {ph} {tile}")
    return lines
