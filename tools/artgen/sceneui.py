"""The field scene's screens: status bar, day sign, control buttons, item shop, pop-up
frames, stars, the level-up signs and the help pictures.

Sizes are the 1x pixels the field scene's layouts (assets/layouts/Ravun*.json) place them
at. Buttons carry their labels; texts the game writes at run time are layout text fields.
"""

import math

from lib import *  # noqa: F401,F403
import items
import people

# Genre colours, shared by the genre buttons, the shop's title ribbon and the period menu.
GENRES = {
    1: ("food", "たべもの", FIRE, "#b8561a", items.banana),
    2: ("goods", "どうぐ", MOSS, MOSS_DK, items.ball),
    3: ("mecha", "メカ", BLUE, BLUE_DK, items.robot),
    4: ("book", "ほん", PURPLE, "#643f8c", items.arithmetic_primer),
}
FONT = "Noto Sans CJK JP, sans-serif"


def label(x, y, s, size, fill=WHITE, edge=INK, edge_px=6, anchor="middle", weight="900"):
    """A chunky label with its outline drawn under the fill, as on the title screen."""
    return (f'<text x="{x}" y="{y}" font-family="{FONT}" font-weight="{weight}" font-size="{size}" '
            f'text-anchor="{anchor}" fill="{fill}" stroke="{edge}" stroke-width="{edge_px}" '
            f'stroke-linejoin="round" paint-order="stroke">{s}</text>')


def plain(x, y, s, size, fill=INK, anchor="middle", weight="bold"):
    return (f'<text x="{x}" y="{y}" font-family="{FONT}" font-weight="{weight}" font-size="{size}" '
            f'text-anchor="{anchor}" fill="{fill}">{s}</text>')


def icon(x, y, s, draw):
    """An item drawing (160 x 160 around its middle) placed with its middle at (x, y)."""
    with items.ground_shadow(False):
        return at(x - 80 * s, y - 80 * s, s, draw)


# --- frames -----------------------------------------------------------------------------

def board(w, h, kind="wood", inset=0):
    """A pop-up frame: a thick rounded board with a soft shadow and a lighter face."""
    x, y = inset, inset
    bw, bh = w - 2 * inset, h - 2 * inset - 8
    if kind == "wood":
        rim, face, grain, trim = WOOD, "#f7e7c4", WOOD_DK, OCHRE_LT
    elif kind == "stone":
        rim, face, grain, trim = STONE, "#f1ece2", STONE_DK, STONE_LT
    else:  # cream card
        rim, face, grain, trim = OCHRE, CREAM, OCHRE_DK, OCHRE_LT
    r = min(34, bh / 4)
    out = [rect(x + 4, y + 10, bw - 8, bh, INK, rx=r, stroke=None, opacity=0.22),
           rect(x + 3, y + 3, bw - 6, bh - 6, rim, rx=r, sw=4)]
    # wood grain or stone speckles on the rim
    if kind == "wood":
        for gy in (y + 12, y + bh - 14):
            out.append(path(f"M {x + r},{gy} L {x + bw - r},{gy}", "none", stroke=grain, sw=2.5, opacity=0.45))
    else:
        for i in range(10):
            px = x + 18 + (bw - 36) * ((i * 37) % 100) / 100
            py = y + 10 if i % 2 else y + bh - 13
            out.append(circle(round(px, 1), py, 3, grain, stroke=None, opacity=0.4))
    m = 16
    out.append(rect(x + m, y + m, bw - 2 * m, bh - 2 * m - 4, face, rx=max(r - 10, 8), stroke=grain, sw=2.5))
    out.append(rect(x + m + 6, y + m + 6, bw - 2 * m - 12, bh - 2 * m - 16, "none", rx=max(r - 14, 6),
                    stroke=trim, sw=2, opacity=0.9))
    for cx, cy in ((x + 22, y + 22), (x + bw - 22, y + 22), (x + 22, y + bh - 26), (x + bw - 22, y + bh - 26)):
        out.append(circle(cx, cy, 6, STONE_LT, sw=2.5))
    return "".join(out)


# Tall pop-up frames come in three pieces: a top and a bottom cap and a middle strip whose rows
# are all alike, stretched by the layout to the frame's height. A whole 600 x 860 frame at 2x
# would hold 8 MB of pixels for what is mostly one flat colour.
CAP_TOP, CAP_BOTTOM, STRIP = 64, 72, 2
_REF_H = 400


def board_piece(w, kind, piece):
    body = board(w, _REF_H, kind)
    if piece == "top":
        return body
    if piece == "mid":
        return g(body, transform=f"translate(0,{-_REF_H // 2})")
    return g(body, transform=f"translate(0,{CAP_BOTTOM - _REF_H})")


def button(w, h, base, dark, text_="", size=30, icon_draw=None, icon_scale=0.42, round_=None):
    """A chunky pill button: shadow, body, a highlight band and its label."""
    r = round_ if round_ is not None else min(24, h / 3)
    out = [rect(4, 10, w - 8, h - 12, INK, rx=r, stroke=None, opacity=0.22),
           rect(4, 3, w - 8, h - 12, base, rx=r, stroke=dark, sw=4),
           rect(14, 9, w - 28, (h - 12) * 0.3, WHITE, rx=min(r, (h - 12) * 0.15), stroke=None, opacity=0.25)]
    if icon_draw:
        out.append(icon(w / 2, (h - 12) * 0.42 + 3, icon_scale, icon_draw))
        if text_:
            out.append(label(w / 2, h - 20, text_, size, WHITE, dark, 5))
    elif text_:
        out.append(label(w / 2, (h - 12) / 2 + 3 + size * 0.36, text_, size, WHITE, dark, 6))
    return "".join(out)


def round_button(d, base, dark, inner):
    c = d / 2
    return (circle(c, c + 4, c - 4, INK, stroke=None, opacity=0.22)
            + circle(c, c, c - 4, base, stroke=dark, sw=4)
            + ellipse(c, c - d * 0.2, d * 0.28, d * 0.12, WHITE, stroke=None, opacity=0.3)
            + inner)


# --- status bar -------------------------------------------------------------------------

# The status bar's board and the bottom controls' stone are only as tall as the stage shows
# them; the layouts continue them with plain rectangles of their edge colours (WOOD at the
# board's top, STONE at the stone's bottom) for screens taller than the stage.
STATUS_W, STATUS_H = 640, 140
GAUGE_W, GAUGE_H = 380, 22


def status_bg():
    """The wooden board behind the status bar."""
    top = 0
    h = STATUS_H
    out = [rect(0, 0, STATUS_W, h - 6, "url(#statusWood)", stroke=None),
           rect(0, h - 12, STATUS_W, 12, INK, stroke=None, opacity=0.18)]
    for gy in (top + 18, top + 58, top + 100):
        out.append(path(f"M 0,{gy} C 160,{gy - 6} 320,{gy + 6} 640,{gy - 2}", "none", stroke=WOOD_DK, sw=2,
                        opacity=0.3))
    out.append(rect(0, h - 16, STATUS_W, 6, WOOD_DK, stroke=None, opacity=0.8))
    # the two sunk plates: level and gauge on the first row, money and speed on the second
    out.append(rect(10, top + 10, 620, 56, WOOD_DK, rx=18, stroke=None, opacity=0.55))
    out.append(rect(10, top + 72, 620, 56, WOOD_DK, rx=18, stroke=None, opacity=0.55))
    return "".join(out), lin_grad("statusWood", [(0, WOOD), (1, WOOD_DK)])


def level_badge():
    w, h = 128, 48
    return (rect(2, 4, w - 4, h - 4, INK, rx=18, stroke=None, opacity=0.25)
            + rect(2, 1, w - 4, h - 5, STONE_LT, rx=18, stroke=STONE_DK, sw=3)
            + rect(10, 5, w - 20, 10, WHITE, rx=5, stroke=None, opacity=0.35))


def gauge_frame():
    w, h = GAUGE_W + 16, GAUGE_H + 14
    return (rect(1, 1, w - 2, h - 2, CHOCO_DK, rx=h / 2, stroke=INK, sw=2.5)
            + rect(7, 6, w - 14, h - 12, "#4a2c18", rx=(h - 12) / 2, stroke=None))


def gauge_bar():
    # nearly square ends: the bar is stretched from its left edge, and round ends would squash
    return (rect(0, 0, GAUGE_W, GAUGE_H, "url(#gaugeFill)", rx=6, stroke=None)
            + rect(6, 3, GAUGE_W - 12, 6, WHITE, rx=3, stroke=None, opacity=0.45)), \
        lin_grad("gaugeFill", [(0, FLAME), (1, FIRE)], 0, 0, 1, 0)


def gauge_glow():
    w, h = GAUGE_W + 24, GAUGE_H + 24
    return (rect(1, 1, w - 2, h - 2, FLAME, rx=h / 2, stroke=None, opacity=0.45)
            + rect(6, 6, w - 12, h - 12, "#fff6b0", rx=(h - 12) / 2, stroke=None, opacity=0.7)
            + rect(12, 12, w - 24, h - 24, WHITE, rx=(h - 24) / 2, stroke=None, opacity=0.6))


def sparkle(size=48, fill=FLAME):
    c = size / 2
    return (poly(star(c, c, c - 2, c * 0.28, 4), fill, stroke=GOLD_DK, sw=2)
            + circle(c, c, c * 0.16, WHITE, stroke=None))


def level_burst():
    c = 90
    out = [circle(c, c, 70, "none", stroke=FLAME, sw=8, opacity=0.8),
           circle(c, c, 56, FLAME, stroke=None, opacity=0.25)]
    for i in range(12):
        a = math.radians(i * 30)
        x1, y1 = c + 74 * math.cos(a), c + 74 * math.sin(a)
        x2, y2 = c + 88 * math.cos(a), c + 88 * math.sin(a)
        out.append(line(round(x1, 1), round(y1, 1), round(x2, 1), round(y2, 1), stroke=GOLD, sw=6))
    return "".join(out)


def coin():
    return (circle(22, 24, 19, INK, stroke=None, opacity=0.2)
            + circle(22, 21, 19, GOLD, stroke=GOLD_DK, sw=3)
            + circle(22, 21, 12, "none", stroke=GOLD_DK, sw=2)
            + rect(18, 15, 8, 12, GOLD_DK, rx=2, stroke=None)
            + ellipse(15, 13, 6, 3, WHITE, stroke=None, opacity=0.55, transform="rotate(-30 15 13)"))


# --- day sign and its time of day icon --------------------------------------------------

DAY_W, DAY_H = 232, 70


def day_sign():
    w, h = DAY_W, DAY_H
    return (rect(4, 10, w - 8, h - 12, INK, rx=22, stroke=None, opacity=0.22)
            + rect(4, 3, w - 8, h - 12, CREAM, rx=22, stroke=WOOD, sw=4)
            + rect(14, 9, w - 28, 12, WHITE, rx=6, stroke=None, opacity=0.5))


def time_icon(n):
    """1 morning, 2 noon, 3 evening, 4 night (52 x 52)."""
    c = 26
    sky = {1: "#ffd9a0", 2: SKY, 3: "#f59a5a", 4: NIGHT}[n]
    out = [circle(c, c, 23, sky, stroke=INK_SOFT, sw=2.5)]
    if n == 4:
        out.append(path("M 32,12 A 14,14 0 1 0 36,38 A 11,11 0 1 1 32,12 Z", "#fff3b0", stroke=GOLD_DK, sw=2))
        out.append(circle(14, 16, 2, WHITE, stroke=None) + circle(18, 36, 1.6, WHITE, stroke=None))
    else:
        sy = {1: 32, 2: 24, 3: 34}[n]
        sun = {1: FLAME, 2: GOLD, 3: FIRE}[n]
        for i in range(8):
            a = math.radians(i * 45)
            out.append(line(round(c + 12 * math.cos(a), 1), round(sy + 12 * math.sin(a), 1),
                            round(c + 17 * math.cos(a), 1), round(sy + 17 * math.sin(a), 1),
                            stroke=sun, sw=3))
        out.append(circle(c, sy, 9, sun, stroke=GOLD_DK, sw=2))
        if n != 2:
            out.append(path("M 4,36 Q 26,30 48,36 L 48,44 Q 26,52 4,44 Z", MOSS, stroke=None))
    return "".join(out)


# --- bottom controls --------------------------------------------------------------------

UI_W, UI_H = 640, 130
GENRE_W, GENRE_H = 104, 116


def ui_bg():
    out = [rect(0, 8, UI_W, UI_H - 8, "url(#uiStone)", stroke=None),
           rect(0, 0, UI_W, 14, WOOD_DK, stroke=None),
           rect(0, 4, UI_W, 5, OCHRE_LT, stroke=None, opacity=0.5)]
    for i in range(14):
        x = 20 + i * 47
        out.append(circle(x, 112 + (i % 3) * 5, 4, STONE_DK, stroke=None, opacity=0.35))
    return "".join(out), lin_grad("uiStone", [(0, STONE_LT), (0.95, STONE), (1, STONE)])


def genre_button(n):
    _, name, base, dark, draw = GENRES[n]
    return button(GENRE_W, GENRE_H, base, dark, name, 21 if len(name) > 3 else 24, draw, 0.44)


def period_button():
    w, h = GENRE_W, GENRE_H
    clock = (circle(0, 0, 26, CREAM, stroke=WOOD_DK, sw=3.5)
             + line(0, 0, 0, -16, stroke=INK, sw=4) + line(0, 0, 12, 6, stroke=INK, sw=4)
             + circle(0, 0, 4, RED, stroke=None))
    out = [rect(4, 10, w - 8, h - 12, INK, rx=24, stroke=None, opacity=0.22),
           rect(4, 3, w - 8, h - 12, GOLD, rx=24, stroke=GOLD_DK, sw=4),
           rect(14, 9, w - 28, 28, WHITE, rx=12, stroke=None, opacity=0.25),
           g(clock, transform=f"translate({w / 2},{45})"),
           # white on gold reads only with an edge much darker than the body
           label(w / 2, h - 20, "げんだい", 20, WHITE, "#7a4e08", 6)]
    return "".join(out)


def sound_button(on):
    d = 76
    c = d / 2
    speaker = (path(f"M {c - 16},{c - 7} L {c - 8},{c - 7} L {c + 2},{c - 16} L {c + 2},{c + 16} "
                    f"L {c - 8},{c + 7} L {c - 16},{c + 7} Z", WHITE, stroke=INK_SOFT, sw=2))
    if on:
        waves = (path(f"M {c + 8},{c - 8} Q {c + 14},{c} {c + 8},{c + 8}", "none", stroke=WHITE, sw=3.5)
                 + path(f"M {c + 13},{c - 14} Q {c + 23},{c} {c + 13},{c + 14}", "none", stroke=WHITE, sw=3.5))
        return round_button(d, MOSS, MOSS_DK, speaker + waves)
    cross = (line(c + 8, c - 8, c + 20, c + 6, stroke=WHITE, sw=4) + line(c + 20, c - 8, c + 8, c + 6, stroke=WHITE, sw=4))
    return round_button(d, GREY_LT, GREY, speaker + cross)


def help_button():
    d = 64
    return round_button(d, SKY, WATER_DK, label(d / 2, d / 2 + 12, "?", 36, WHITE, WATER_DK, 6))


# --- item shop --------------------------------------------------------------------------

SHOP_W, SHOP_H = 624, 268
TILE = 94


def shop_panel():
    return board(SHOP_W, SHOP_H, "wood")


def tab(n):
    _, name, base, dark, draw = GENRES[n]
    w, h = 300, 58
    return (path(f"M 8,14 L 30,14 L 22,30 L 30,46 L 8,46 Z", dark, stroke=INK, sw=2.5)
            + path(f"M {w - 8},14 L {w - 30},14 L {w - 22},30 L {w - 30},46 L {w - 8},46 Z", dark, stroke=INK, sw=2.5)
            + rect(24, 4, w - 48, h - 10, base, rx=14, stroke=dark, sw=3.5)
            + rect(34, 9, w - 68, 10, WHITE, rx=5, stroke=None, opacity=0.25)
            + icon(62, h / 2 - 2, 0.26, draw)
            + label(w / 2 + 18, h / 2 + 10, name, 28, WHITE, dark, 6))


def icon_tile():
    return (rect(3, 6, TILE - 6, TILE - 6, INK, rx=18, stroke=None, opacity=0.2)
            + rect(3, 2, TILE - 6, TILE - 6, "#fffaf0", rx=18, stroke=OCHRE, sw=3)
            + rect(9, 8, TILE - 18, 16, WHITE, rx=8, stroke=None, opacity=0.6))


def stars(count, size, slots=3, empty=True):
    """Three star slots, `count` of them gold; with empty False unlit slots are left out."""
    r = size / 2 - 2
    gap = size * 1.06
    w = gap * (slots - 1) + size
    out = []
    for i in range(slots):
        cx = size / 2 + i * gap
        cy = size / 2 + 1
        if i < count:
            out.append(poly(star(cx, cy + 1.5, r, r * 0.48), INK, stroke=None, opacity=0.2))
            out.append(poly(star(cx, cy, r, r * 0.48), GOLD, stroke=GOLD_DK, sw=2))
            out.append(circle(round(cx - r * 0.2, 1), round(cy - r * 0.15, 1), r * 0.16, WHITE, stroke=None, opacity=0.7))
        elif empty:
            out.append(poly(star(cx, cy, r, r * 0.48), INK, stroke=None, opacity=0.18))
    return "".join(out), w


KOUNYU_W, KOUNYU_H = 600, 212
BTN_W, BTN_H = 150, 66


def kounyu_panel():
    out = [board(KOUNYU_W, KOUNYU_H, "cream"),
           rect(24, 24, 136, 136, "#fffaf0", rx=20, stroke=OCHRE, sw=3),
           # the little tail that points down at the shop
           path(f"M {KOUNYU_W / 2 - 18},{KOUNYU_H - 14} L {KOUNYU_W / 2},{KOUNYU_H - 2} "
                f"L {KOUNYU_W / 2 + 18},{KOUNYU_H - 14} Z", OCHRE, stroke=None)]
    return "".join(out)


def buy_button(first):
    """Without its label, as the use button (the layout's clip FsBuyLabel carries it)."""
    if first:
        return button(BTN_W, BTN_H, RED, RED_DK, "", 24)
    return button(BTN_W, BTN_H, FIRE, "#b8561a", "", 21)


def use_button():
    """Without its label: the shop darkens the button to a quarter of its brightness while the
    item is not owned, and a label inside it would go dark with it; the layout lays the label
    over the button instead."""
    return button(BTN_W, BTN_H, MOSS, MOSS_DK, "", 26)


def ok_button(text_="OK", base=MOSS, dark=MOSS_DK):
    return button(220, 84, base, dark, text_, 32)


# --- period menu ------------------------------------------------------------------------

def period_panel():
    return board(316, 236, "wood")


def menu_button(kind):
    w, h = 264, 88
    if kind == "history":
        pic = (rect(-24, -18, 48, 36, CREAM, rx=4, stroke=WOOD_DK, sw=3)
               + line(-14, -6, 14, -6, stroke=OCHRE_DK, sw=2.5) + line(-14, 4, 8, 4, stroke=OCHRE_DK, sw=2.5))
        return (button(w, h, OCHRE, OCHRE_DK, "", 24) + g(pic, transform="translate(46,36)")
                + label(w / 2 + 26, 49, "発展日記", 26, WHITE, OCHRE_DK, 6))
    pic = (rect(-22, -20, 44, 40, RED, rx=5, stroke=RED_DK, sw=3)
           + rect(-14, -12, 28, 24, CREAM, rx=3, stroke=None)
           + circle(0, 0, 6, GOLD, stroke=GOLD_DK, sw=2))
    return (button(w, h, BLUE, BLUE_DK, "", 24) + g(pic, transform="translate(46,36)")
            + label(w / 2 + 26, 49, "アイテム図鑑", 26, WHITE, BLUE_DK, 6))


# --- the announcement and the level pop-up's marker ------------------------------------

LEVELUP_W, LEVELUP_H = 560, 230


def levelup_sign():
    """The announcement: a gold burst with a red ribbon across it."""
    w, h = LEVELUP_W, LEVELUP_H
    cx, cy = w / 2, h / 2
    burst = []
    for i in range(32):
        r = (104 if i % 2 == 0 else 80)
        a = math.radians(i * 360 / 32 - 90)
        burst.append((round(cx + r * 1.25 * math.cos(a), 1), round(cy + r * math.sin(a), 1)))
    out = [ellipse(cx, cy + 10, 150, 100, INK, stroke=None, opacity=0.15),
           poly(burst, GOLD, stroke=GOLD_DK, sw=4),
           ellipse(cx, cy, 110, 74, "#ffe27a", stroke=None),
           shine(cx - 50, cy - 44, 40, 12, 0.5, rot=-12)]
    # the ribbon with its folded ends
    ry, rh = cy - 6, 76
    out.append(path(f"M 8,{ry + 14} L 70,{ry + 14} L 70,{ry + rh + 10} L 8,{ry + rh + 10} L 30,{ry + rh / 2 + 12} Z",
                    RED_DK, stroke=INK, sw=3))
    out.append(path(f"M {w - 8},{ry + 14} L {w - 70},{ry + 14} L {w - 70},{ry + rh + 10} L {w - 8},{ry + rh + 10} "
                    f"L {w - 30},{ry + rh / 2 + 12} Z", RED_DK, stroke=INK, sw=3))
    out.append(path(f"M 52,{ry} Q {cx},{ry - 22} {w - 52},{ry} L {w - 52},{ry + rh} Q {cx},{ry + rh - 22} 52,{ry + rh} Z",
                    RED, stroke=INK, sw=3.5))
    out.append(path(f"M 64,{ry + 8} Q {cx},{ry - 12} {w - 64},{ry + 8}", "none", stroke=WHITE, sw=3, opacity=0.4))
    out.append(label(cx, ry + 54, "レベルアップ！", 52, WHITE, RED_DK, 10))
    out.append(label(cx, cy - 46, "LEVEL UP", 30, GOLD_DK, CREAM, 6))
    for x, y, r in ((70, 40, 14), (w - 80, 36, 11), (110, h - 24, 9), (w - 110, h - 20, 13)):
        out.append(poly(star(x, y, r, r * 0.4, 4), WHITE, stroke=GOLD_DK, sw=2))
    return "".join(out)


MARKER_W, MARKER_H = 470, 84


def marker(n):
    w, h = MARKER_W, MARKER_H
    base, dark = (FIRE, "#b8561a") if n == 1 else (MOSS, MOSS_DK)
    text_ = "レベルアップ！" if n == 1 else "あたらしい土地がひらけた！"
    size = 38 if n == 1 else 32
    return (path(f"M 4,22 L 40,22 L 40,70 L 4,70 L 18,46 Z", dark, stroke=INK, sw=2.5)
            + path(f"M {w - 4},22 L {w - 40},22 L {w - 40},70 L {w - 4},70 L {w - 18},46 Z", dark, stroke=INK, sw=2.5)
            + rect(26, 6, w - 52, 62, base, rx=16, stroke=dark, sw=4)
            + rect(38, 12, w - 76, 12, WHITE, rx=6, stroke=None, opacity=0.25)
            + label(w / 2, 52, text_, size, WHITE, dark, 7))


def rays(d=280):
    """Soft sun rays behind a newly won item."""
    c = d / 2
    out = [circle(c, c, c * 0.62, "#fff1a0", stroke=None, opacity=0.8)]
    for i in range(12):
        a0, a1 = math.radians(i * 30 - 7), math.radians(i * 30 + 7)
        out.append(poly([(c, c), (round(c + c * math.cos(a0), 1), round(c + c * math.sin(a0), 1)),
                         (round(c + c * math.cos(a1), 1), round(c + c * math.sin(a1), 1))],
                        GOLD, stroke=None, opacity=0.45))
    return "".join(out)


def arrow_down():
    return path("M 20,0 L 44,0 L 44,26 L 60,26 L 32,54 L 4,26 L 20,26 Z", FIRE, stroke="#b8561a", sw=3)


# --- white-out ---------------------------------------------------------------------------

HUM_W, HUM_H = 130, 160


def cheering(sex):
    """A member throwing both arms up, for the summary of the day (feet at 65, 150)."""
    return at(HUM_W / 2, HUM_H - 10, 1.6, people.person, sex, 0, arms=people.CHEER_ARMS)


def day_banner():
    """The cream ribbon behind the number of the day that ended (440 x 92)."""
    w, h = 440, 92
    return (path(f"M 6,22 L 60,22 L 60,84 L 6,84 L 24,53 Z", OCHRE_DK, stroke=INK, sw=2.5)
            + path(f"M {w - 6},22 L {w - 60},22 L {w - 60},84 L {w - 6},84 L {w - 24},53 Z", OCHRE_DK, stroke=INK, sw=2.5)
            + rect(40, 2, w - 80, 76, CREAM, rx=22, stroke=OCHRE, sw=4)
            + rect(52, 8, w - 104, 14, WHITE, rx=7, stroke=None, opacity=0.7))


def picture_mat(w, h):
    """The frame round a picture of a pop-up (the picture at (8, 8), 16 narrower and lower
    than the frame; 6 more below for the shadow): the same dark wooden band with rounded
    corners as the encyclopedia's reaction page."""
    return (rect(0, 6, w, h, INK, rx=12, stroke=None, opacity=0.22)
            + rect(0, 0, w, h, "#6b4a26", rx=12, stroke=None)
            + rect(5, 5, w - 10, h - 10, "none", rx=8, stroke="#8a6438", sw=2))


def day_caption():
    """The plate under the day's ribbon that carries "...has ended" (280 x 46): opaque, so
    that the status bar under the white-out's thin backing does not show through the words."""
    w, h = 280, 46
    return (rect(3, 5, w - 6, h - 7, INK, rx=18, stroke=None, opacity=0.18)
            + rect(3, 2, w - 6, h - 7, CREAM, rx=18, stroke=OCHRE, sw=3))


# --- help and tutorial ----------------------------------------------------------------

HELP = 112


def help_picture(n):
    """The little pictures beside each step of the help (112 x 112)."""
    out = [rect(4, 8, HELP - 8, HELP - 8, INK, rx=22, stroke=None, opacity=0.18),
           rect(4, 4, HELP - 8, HELP - 8, SKY_LT, rx=22, stroke=WOOD, sw=3)]
    if n == 1:  # buy: an item on its shop tile, and coins
        out.append(at(12, 12, 0.72, icon_tile))
        out.append(icon(46, 44, 0.36, items.banana))
        out.append(g(coin(), transform="translate(62,58)") + g(coin(), transform="translate(50,68)"))
    elif n == 2:  # drop: an item falling onto the ground
        out.append(path("M 4,84 Q 56,74 108,84 L 108,104 Q 56,112 4,104 Z", GRASS, stroke=None))
        for dx in (-14, 0, 14):
            out.append(line(56 + dx, 14, 56 + dx, 32, stroke=WHITE, sw=4, opacity=0.8))
        out.append(icon(56, 52, 0.34, items.banana))
        out.append(at(86, 100, 0.55, people.person, 1, 0, arms=people.CHEER_ARMS))
    elif n == 3:  # four drops make a day
        for i in range(4):
            out.append(at(10 + (i % 2) * 46, 10 + (i // 2) * 46, 0.85, time_icon, i + 1))
    elif n == 4:  # levels grow the land
        out.append(path("M 10,92 Q 56,64 102,92 L 102,104 L 10,104 Z", MOSS, stroke=None))
        out.append(path("M 26,92 L 44,60 L 62,92 Z", STONE_LT, sw=2.5))
        out.append(path("M 52,92 Q 66,48 88,92 Z", LEAF, sw=2.5))
        out.append(path("M 70,44 L 84,24 L 98,44 L 90,44 L 90,60 L 78,60 L 78,44 Z", FIRE, stroke="#b8561a", sw=2.5))
    else:  # money while away: coins and a moon
        out.append(path("M 30,18 A 16,16 0 1 0 44,44 A 12,12 0 1 1 30,18 Z", "#fff3b0", stroke=GOLD_DK, sw=2))
        for i in range(4):
            out.append(ellipse(66, 90 - i * 10, 22, 8, GOLD, stroke=GOLD_DK, sw=2.5))
        out.append(g(coin(), transform="translate(20,56)"))
    return "".join(out)


def tutorial_arrow():
    return (path("M 24,0 L 56,0 L 56,52 L 78,52 L 40,92 L 2,52 L 24,52 Z", FLAME, stroke=FIRE, sw=4))


# --- pictures ---------------------------------------------------------------------------

def haikei():
    # behind the stage; only its edges show on screens taller or wider than the stage, so it
    # is drawn small and stretched ten times by the layout
    return (rect(0, 0, 64, 144, "url(#haikeiSky)", stroke=None),
            lin_grad("haikeiSky", [(0, SKY), (0.55, SKY_LT), (0.56, GRASS), (1, MOSS_DK)]))


def pictures():
    yield ("fs_haikei", 64, 144) + haikei()
    yield ("fs_status_bg", STATUS_W, STATUS_H) + status_bg()
    yield "fs_level_badge", 128, 48, level_badge()
    yield "fs_gauge_frame", GAUGE_W + 16, GAUGE_H + 14, gauge_frame()
    yield ("fs_gauge_bar", GAUGE_W, GAUGE_H) + gauge_bar()
    yield "fs_gauge_glow", GAUGE_W + 24, GAUGE_H + 24, gauge_glow()
    yield "fs_sparkle", 48, 48, sparkle()
    yield "fs_level_burst", 180, 180, level_burst()
    yield "fs_coin", 44, 44, coin()
    yield "fs_day_sign", DAY_W, DAY_H, day_sign()
    for n in range(1, 5):
        yield f"fs_time_{n}", 52, 52, time_icon(n)
    yield ("fs_ui_bg", UI_W, UI_H) + ui_bg()
    for n, (key, *_rest) in GENRES.items():
        yield f"fs_btn_{key}", GENRE_W, GENRE_H, genre_button(n)
        yield f"fs_tab_{n}", 300, 58, tab(n)
    yield "fs_btn_period", GENRE_W, GENRE_H, period_button()
    yield "fs_btn_sound_on", 76, 76, sound_button(True)
    yield "fs_btn_sound_off", 76, 76, sound_button(False)
    yield "fs_btn_help", 64, 64, help_button()
    yield "fs_shop_panel", SHOP_W, SHOP_H, shop_panel()
    yield "fs_icon_tile", TILE, TILE, icon_tile()
    for rank in range(4):
        body, w = stars(rank, 28)
        yield f"fs_star_s{rank}", math.ceil(w), 30, body
        body, w = stars(rank, 44)
        yield f"fs_star_l{rank}", math.ceil(w), 46, body
    yield "fs_kounyu_panel", KOUNYU_W, KOUNYU_H, kounyu_panel()
    yield "fs_btn_rankup", BTN_W, BTN_H, buy_button(False)
    yield "fs_btn_buy", BTN_W, BTN_H, buy_button(True)
    yield "fs_btn_use", BTN_W, BTN_H, use_button()
    yield "fs_btn_ok", 220, 84, ok_button()
    yield "fs_btn_close", 220, 84, ok_button("とじる", OCHRE, OCHRE_DK)
    yield "fs_period_panel", 316, 236, period_panel()
    yield "fs_btn_history", 264, 88, menu_button("history")
    yield "fs_btn_zukan", 264, 88, menu_button("zukan")
    yield "fs_levelup", LEVELUP_W, LEVELUP_H, levelup_sign()
    for n in (1, 2):
        yield f"fs_marker_{n}", MARKER_W, MARKER_H, marker(n)
    yield "fs_arrow", 64, 58, arrow_down()
    yield "fs_rays", 280, 280, rays()
    yield "fs_hum1", HUM_W, HUM_H, cheering(1)
    yield "fs_hum2", HUM_W, HUM_H, cheering(2)
    yield "fs_day_banner", 440, 92, day_banner()
    yield "fs_day_caption", 280, 46, day_caption()
    # the reaction picture, the level pop-up's diary picture and its detail picture
    yield "fs_picture_mat", 496, 382, picture_mat(496, 376)
    yield "fs_picture_mat416", 416, 322, picture_mat(416, 316)
    yield "fs_picture_mat256", 256, 202, picture_mat(256, 196)
    for n in range(1, 6):
        yield f"fs_help_{n}", HELP, HELP, help_picture(n)
    yield "fs_tut_arrow", 80, 96, tutorial_arrow()
    for kind, w in (("wood", 580), ("wood", 540), ("wood", 600), ("stone", 480), ("stone", 560)):
        for piece, h in (("top", CAP_TOP), ("mid", STRIP), ("bot", CAP_BOTTOM)):
            yield f"fs_frame_{kind}{w}_{piece}", w, h, board_piece(w, kind, piece)
