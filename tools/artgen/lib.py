"""Shared palette and shape helpers for every picture of the game.

Every drawing is plain SVG text. Outlines are drawn in one ink colour; their width is kept
at OUTLINE logical pixels whatever scale an element is drawn at (see `scaled`), and small
versions thin them (`thinner`) but never below MIN_OUTLINE, 2 px at 1x.
"""

import contextlib
import math

# Palette: warm stone age. Keep new colours out unless a drawing really needs one.
INK = "#4b3324"        # outlines, eyes
INK_SOFT = "#6e4a33"
OCHRE = "#d99a3e"
OCHRE_LT = "#f0c27a"
OCHRE_DK = "#b0722a"
SAND = "#f3dca6"
SAND_DK = "#e2bf7c"
MOSS = "#7fa343"
MOSS_DK = "#5b7f2e"
GRASS = "#a9c95a"
GRASS_LT = "#c9df86"
SKY = "#8fd0ee"
SKY_LT = "#cdeefa"
SKY_DUSK = "#f6c48a"
FIRE = "#f27c2a"
FLAME = "#ffd24a"
RED = "#e0503a"
RED_DK = "#b23a2a"
PINK = "#f2a0a0"
STONE = "#9c958a"
STONE_LT = "#c9c2b5"
STONE_DK = "#766f66"
SKIN = "#f2c194"
SKIN_DK = "#d99c6c"
HAIR = "#5a3a22"
HAIR_W = "#3e2a1c"
FUR = "#b97a45"
FUR_DK = "#8d5730"
WATER = "#4aa8d8"
WATER_DK = "#2f7fb8"
WATER_LT = "#8fd3f0"
SNOW = "#f4f8fb"
ICE = "#cfe6f2"
WOOD = "#a8703f"
WOOD_DK = "#7d5029"
WHITE = "#ffffff"
CREAM = "#fff6e0"
BLUE = "#4d7fd1"
BLUE_DK = "#34589a"
PURPLE = "#8a5bb8"
GOLD = "#f5c431"
GOLD_DK = "#c9951c"
GREY = "#6b6f78"
GREY_LT = "#b9bec7"
CHOCO = "#7a4a2a"
CHOCO_DK = "#56321c"
LEAF = "#6fb04a"
NIGHT = "#2c3e6b"

OUTLINE = 3.0  # logical pixels at 1x

_scale_stack = [1.0]


@contextlib.contextmanager
def scaled(s):
    """Inside this block outlines are drawn for an element placed at scale s."""
    _scale_stack.append(_scale_stack[-1] * s)
    try:
        yield
    finally:
        _scale_stack.pop()


MIN_OUTLINE = 2.0
_thin_stack = [1.0]


@contextlib.contextmanager
def thinner(f):
    """Inside this block outlines are drawn f times as thick (small versions of a picture),
    but never below MIN_OUTLINE pixels."""
    _thin_stack.append(_thin_stack[-1] * f)
    try:
        yield
    finally:
        _thin_stack.pop()


def ol(px=OUTLINE):
    """Outline width in the current element's units for px logical pixels."""
    return round(max(px * _thin_stack[-1], MIN_OUTLINE) / _scale_stack[-1], 3)


def _fmt(v):
    if isinstance(v, float):
        return f"{v:.2f}".rstrip("0").rstrip(".")
    return str(v)


def _attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append(f'{k.rstrip("_").replace("_", "-")}="{_fmt(v)}"')
    return " ".join(out)


def _paint(fill, stroke, sw, kw):
    kw = dict(kw)
    kw["fill"] = fill
    if stroke:
        kw["stroke"] = stroke
        kw["stroke_width"] = ol() if sw is None else ol(sw)
    return kw


def circle(cx, cy, r, fill, stroke=INK, sw=None, **kw):
    return f"<circle {_attrs(dict(cx=cx, cy=cy, r=r, **_paint(fill, stroke, sw, kw)))}/>"


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=None, **kw):
    return f"<ellipse {_attrs(dict(cx=cx, cy=cy, rx=rx, ry=ry, **_paint(fill, stroke, sw, kw)))}/>"


def rect(x, y, w, h, fill, rx=0, stroke=INK, sw=None, **kw):
    return f"<rect {_attrs(dict(x=x, y=y, width=w, height=h, rx=rx or None, **_paint(fill, stroke, sw, kw)))}/>"


def path(d, fill, stroke=INK, sw=None, **kw):
    return f'<path d="{d}" {_attrs(_paint(fill, stroke, sw, kw))}/>'


def poly(points, fill, stroke=INK, sw=None, **kw):
    pts = " ".join(f"{_fmt(float(x))},{_fmt(float(y))}" for x, y in points)
    return f'<polygon points="{pts}" {_attrs(_paint(fill, stroke, sw, kw))}/>'


def line(x1, y1, x2, y2, stroke=INK, sw=None, **kw):
    kw = dict(kw)
    kw["stroke"] = stroke
    kw["stroke_width"] = ol() if sw is None else ol(sw)
    return f"<line {_attrs(dict(x1=x1, y1=y1, x2=x2, y2=y2, **kw))}/>"


def polyline(points, stroke=INK, sw=None, **kw):
    pts = " ".join(f"{_fmt(float(x))},{_fmt(float(y))}" for x, y in points)
    kw = dict(kw)
    kw["stroke"] = stroke
    kw["stroke_width"] = ol() if sw is None else ol(sw)
    kw.setdefault("fill", "none")
    return f'<polyline points="{pts}" {_attrs(kw)}/>'


def text(x, y, s, size, fill=INK, weight="bold", anchor="middle", **kw):
    return (f'<text {_attrs(dict(x=x, y=y, font_size=size, fill=fill, font_weight=weight, text_anchor=anchor, **kw))}'
            f' font-family="Noto Sans CJK JP, sans-serif">{s}</text>')


def g(*parts, transform=None, **kw):
    a = _attrs(dict(transform=transform, **kw))
    return f"<g{' ' + a if a else ''}>" + "".join(parts) + "</g>"


def at(x, y, s, fn, *args, mirror=False, rot=0, **kw):
    """Draw fn(*args) placed at (x, y), scaled by s (mirrored horizontally if asked)."""
    with scaled(s):
        body = fn(*args, **kw)
    sx = -s if mirror else s
    tr = f"translate({_fmt(float(x))},{_fmt(float(y))})"
    if rot:
        tr += f" rotate({_fmt(float(rot))})"
    tr += f" scale({_fmt(float(sx))},{_fmt(float(s))})"
    return g(body, transform=tr)


def shadow(cx, cy, rx, ry, opacity=0.18):
    return ellipse(cx, cy, rx, ry, INK, stroke=None, opacity=opacity)


def shine(cx, cy, rx, ry, opacity=0.45, rot=-30):
    """A soft highlight blob that gives round shapes their volume."""
    return ellipse(cx, cy, rx, ry, WHITE, stroke=None, opacity=opacity,
                   transform=f"rotate({rot} {cx} {cy})")


def star(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            + (f"<defs>{defs}</defs>" if defs else "")
            + f'<g stroke-linejoin="round" stroke-linecap="round">{body}</g></svg>\n')


def lin_grad(id_, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def _pts(points):
    return " ".join(f"{_fmt(float(x))},{_fmt(float(y))}" for x, y in points)


def limb(points, w, color, ink_px=OUTLINE):
    """A thick rounded stroke with an ink rim: arms, legs, handles, tails."""
    pts = _pts(points)
    rim = _fmt(float(w) + 2 * ol(ink_px))
    return (f'<polyline points="{pts}" fill="none" stroke="{INK}" stroke-width="{rim}"/>'
            f'<polyline points="{pts}" fill="none" stroke="{color}" stroke-width="{_fmt(float(w))}"/>')
