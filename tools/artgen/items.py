"""The 48 modern items and the picture shown for an item not yet bought.

Every item is drawn on a 160 x 160 canvas around its middle, with a soft shadow under it,
big and simple enough to read on a shop button and while it falls from the sky.
"""

import contextlib

from lib import *  # noqa: F401,F403

SIZE = 160
CX, CY = 80, 80
GROUND = 140


_grounded = [True]


@contextlib.contextmanager
def ground_shadow(on):
    """Items tumbling through the air are drawn without the shadow under them."""
    _grounded.append(on)
    try:
        yield
    finally:
        _grounded.pop()


def _ground(rx=46):
    return shadow(CX, GROUND, rx, 7) if _grounded[-1] else ""


# --- food -----------------------------------------------------------------------------

def banana():
    out = [_ground(50)]
    for dx, rot, shade in ((-8, -14, OCHRE_DK), (10, 12, GOLD_DK), (0, 0, GOLD_DK)):
        bunch = (path("M 34,60 C 40,112 96,134 132,104 C 124,100 118,98 112,100 "
                      "C 88,112 58,100 48,62 Z", GOLD)
                 + path("M 46,70 C 56,100 84,112 110,102", "none", stroke=shade, sw=2.5)
                 + ellipse(130, 104, 4, 5, CHOCO_DK, stroke=None))
        out.append(g(bunch, transform=f"rotate({rot} 80 96) translate({dx},0)"))
    out.append(path("M 30,62 L 34,44 L 46,44 L 50,62 Z", MOSS_DK))
    out.append(rect(32, 40, 16, 8, CHOCO, rx=3, sw=2.5))
    out.append(shine(62, 96, 14, 4, 0.5, rot=30))
    return "".join(out)


def egg():
    return (_ground(34)
            + path("M 80,22 C 110,22 126,74 122,98 C 118,126 100,138 80,138 "
                   "C 60,138 42,126 38,98 C 34,74 50,22 80,22 Z", CREAM)
            + path("M 108,60 C 118,80 120,110 104,126", "none", stroke=SAND_DK, sw=4, opacity=0.8)
            + shine(64, 56, 9, 16, 0.7, rot=20))


def meat():
    bone = (circle(22, 50, 11, CREAM) + circle(34, 40, 11, CREAM)
            + circle(126, 118, 11, CREAM) + circle(138, 108, 11, CREAM)
            + limb([(30, 48), (130, 112)], 14, CREAM))
    chunk = path("M 46,72 C 40,44 72,30 96,42 C 122,54 132,84 112,108 C 96,126 60,122 50,100 "
                 "C 46,92 48,82 46,72 Z", RED_DK)
    fat = path("M 58,66 C 64,52 84,48 100,58", "none", stroke=PINK, sw=5)
    return (_ground(52) + bone + chunk + fat
            + path("M 62,90 C 74,104 92,106 106,94", "none", stroke=RED, sw=5)
            + shine(76, 58, 16, 6, 0.35, rot=-20))


def milk():
    out = [_ground(34)]
    out.append(poly([(46, 50), (80, 50), (80, 136), (46, 136)], WHITE))
    out.append(poly([(80, 50), (114, 50), (114, 136), (80, 136)], SKY_LT))
    out.append(poly([(46, 50), (63, 24), (97, 24), (80, 50)], WHITE))
    out.append(poly([(80, 50), (97, 24), (114, 50)], SKY_LT))
    out.append(rect(60, 16, 40, 10, WHITE, rx=2, sw=2.5))
    out.append(rect(46, 86, 34, 34, BLUE, sw=2.5))
    out.append(path("M 52,112 C 56,100 68,98 74,110", "none", stroke=WHITE, sw=4))
    out.append(circle(63, 96, 5, WHITE, stroke=None))
    out.append(poly([(80, 86), (114, 86), (114, 120), (80, 120)], BLUE_DK, sw=2.5))
    return "".join(out)


def grapes():
    out = [_ground(38)]
    out.append(limb([(80, 36), (86, 18)], 5, WOOD_DK))
    out.append(path("M 86,30 C 104,14 126,22 128,36 C 110,42 96,40 86,30 Z", LEAF))
    rows = [(5, 48, -40), (4, 66, -30), (4, 84, -30), (3, 102, -20), (2, 118, -10), (1, 132, 0)]
    for count, y, x0 in rows:
        for i in range(count):
            x = 80 + x0 + i * 20
            out.append(circle(x, y, 11, PURPLE))
            out.append(circle(x - 4, y - 4, 3, WHITE, stroke=None, opacity=0.55))
    return "".join(out)


def chocolate():
    out = [_ground(50)]
    bar = [rect(30, 34, 84, 100, CHOCO, rx=6)]
    for r in range(4):
        for c in range(3):
            x, y = 36 + c * 26, 40 + r * 23
            bar.append(rect(x, y, 22, 19, CHOCO_DK, rx=3, sw=2))
            bar.append(rect(x + 3, y + 3, 14, 4, CHOCO, rx=2, stroke=None, opacity=0.9))
    out.append(g(*bar, transform="rotate(-8 72 84)"))
    out.append(path("M 70,92 L 132,80 L 140,136 L 78,148 Z", RED, transform="rotate(-8 105 114)"))
    out.append(path("M 74,104 L 136,92", "none", stroke=GOLD, sw=6, transform="rotate(-8 105 114)"))
    out.append(path("M 70,92 L 78,98 L 84,90 L 92,96 L 98,88 L 106,94 L 112,86 L 120,92 L 126,84 L 132,80",
                    "none", sw=2.5, transform="rotate(-8 105 114)"))
    return "".join(out)


def cake():
    out = [_ground(54)]
    out.append(ellipse(80, 126, 60, 14, STONE_LT))
    out.append(path("M 28,78 L 28,116 C 28,134 132,134 132,116 L 132,78 Z", CREAM))
    out.append(path("M 28,100 C 28,112 132,112 132,100", "none", stroke=PINK, sw=6))
    out.append(ellipse(80, 78, 52, 14, WHITE))
    for x in (42, 62, 80, 98, 118):
        out.append(path(f"M {x - 7},{80} C {x - 7},{88} {x + 7},{88} {x + 7},{80}", WHITE, stroke=None))
    for x, y in ((50, 72), (80, 68), (110, 72), (64, 82), (96, 82)):
        out.append(path(f"M {x},{y - 12} C {x + 10},{y - 12} {x + 8},{y + 2} {x},{y + 4} "
                        f"C {x - 8},{y + 2} {x - 10},{y - 12} {x},{y - 12} Z", RED, sw=2.5))
        out.append(path(f"M {x - 4},{y - 12} L {x},{y - 16} L {x + 4},{y - 12}", LEAF, sw=2))
    out.append(limb([(80, 40), (80, 56)], 6, SKY_LT))
    out.append(path("M 80,24 C 88,32 86,40 80,40 C 74,40 72,32 80,24 Z", FLAME, sw=2))
    return "".join(out)


def herbal_medicine():
    out = [_ground(52)]
    out.append(path("M 24,112 C 24,136 136,136 136,112 L 128,92 L 32,92 Z", STONE))
    out.append(ellipse(80, 92, 48, 12, STONE_DK))
    out.append(ellipse(80, 94, 40, 8, MOSS_DK, stroke=None))
    for x, y, r in ((64, 88, 24), (92, 86, -20), (78, 82, 5)):
        out.append(path(f"M {x},{y} C {x - 8},{y - 18} {x + 4},{y - 34} {x + 10},{y - 40} "
                        f"C {x + 16},{y - 26} {x + 10},{y - 10} {x},{y} Z", LEAF,
                        transform=f"rotate({r} {x} {y})"))
    out.append(limb([(104, 96), (128, 36)], 10, STONE_LT))
    out.append(circle(128, 34, 9, STONE_LT))
    out.append(rect(34, 112, 34, 16, CREAM, rx=3, sw=2.5))
    out.append(text(51, 125, "漢方", 12, INK))
    return "".join(out)


def coffee():
    out = [_ground(50)]
    out.append(ellipse(76, 132, 52, 10, WHITE))
    out.append(path("M 110,80 C 140,78 140,118 104,114", "none", stroke=INK, sw=16))
    out.append(path("M 110,80 C 140,78 140,118 104,114", "none", stroke=WHITE, sw=10))
    out.append(path("M 36,70 L 116,70 L 108,116 C 104,132 48,132 44,116 Z", WHITE))
    out.append(ellipse(76, 70, 40, 9, CHOCO_DK))
    out.append(path("M 40,86 L 112,86", "none", stroke=RED, sw=6))
    for x in (62, 80, 98):
        out.append(path(f"M {x},58 C {x - 8},48 {x + 8},40 {x},28", "none", stroke=STONE_LT, sw=5, opacity=0.9))
    return "".join(out)


def canned_food():
    out = [_ground(44)]
    out.append(rect(38, 44, 84, 88, GREY_LT, rx=4))
    out.append(ellipse(80, 132, 42, 10, GREY_LT))
    out.append(rect(38, 60, 84, 54, RED, sw=2.5))
    out.append(ellipse(80, 44, 42, 10, STONE_LT))
    out.append(ellipse(80, 44, 32, 6, GREY_LT, sw=2))
    out.append(path("M 100,40 C 112,34 118,40 110,46", "none", sw=3))
    out.append(g(ellipse(0, 0, 20, 10, WATER_LT) + poly([(18, 0), (30, -9), (30, 9)], WATER_LT, sw=2.5)
                 + circle(-10, -2, 2.5, INK, stroke=None), transform="translate(74,87)"))
    out.append(path("M 38,120 C 60,126 100,126 122,120", "none", stroke=STONE_DK, sw=2.5))
    return "".join(out)


def cup_noodles():
    out = [_ground(44)]
    out.append(limb([(92, 40), (134, 16)], 5, WOOD) + limb([(100, 44), (140, 24)], 5, WOOD))
    out.append(path("M 36,52 L 124,52 L 112,136 L 48,136 Z", WHITE))
    out.append(path("M 39,74 L 121,74 L 118,96 L 42,96 Z", RED, sw=2.5))
    out.append(text(80, 91, "ヌードル", 14, WHITE))
    out.append(path("M 46,118 L 114,118", "none", stroke=GOLD, sw=4))
    out.append(ellipse(80, 52, 46, 10, SAND))
    out.append(path("M 112,48 L 132,36 L 136,46 L 120,56 Z", SAND, sw=2.5))
    for x in (62, 80, 98):
        out.append(path(f"M {x},40 C {x - 7},32 {x + 7},26 {x},18", "none", stroke=STONE_LT, sw=4, opacity=0.9))
    return "".join(out)


def osechi():
    out = [_ground(56)]
    black, red = "#3a2a26", RED_DK
    out.append(rect(26, 92, 108, 42, black, rx=6))
    out.append(rect(26, 56, 108, 42, red, rx=6))
    out.append(rect(30, 60, 100, 34, red, rx=4, stroke=GOLD, sw=2))
    out.append(rect(22, 38, 116, 24, black, rx=6))
    out.append(path("M 30,44 L 130,44", "none", stroke=GOLD, sw=3))
    out.append(path("M 46,112 C 60,104 70,104 84,112", "none", stroke=GOLD, sw=3))
    out.append(path("M 90,116 C 100,108 110,108 118,116", "none", stroke=GOLD, sw=3))
    # the lid sits open on the side, showing some of the food
    out.append(ellipse(46, 30, 9, 7, RED) + ellipse(66, 30, 8, 6, GOLD) + ellipse(86, 28, 9, 7, CREAM)
               + ellipse(106, 30, 8, 6, MOSS) + ellipse(122, 30, 6, 5, PINK))
    out.append(circle(92, 76, 10, WHITE, stroke=GOLD, sw=2) + circle(92, 76, 5, RED, stroke=None))
    return "".join(out)


# --- goods -----------------------------------------------------------------------------

def ball():
    cols = (RED, GOLD, BLUE, WHITE, LEAF, WHITE)
    out = [_ground(44), circle(80, 78, 52, WHITE)]
    for i, c in enumerate(cols):
        a0 = math.radians(-90 + i * 60)
        a1 = math.radians(-90 + (i + 1) * 60)
        x0, y0 = 80 + 52 * math.cos(a0), 78 + 52 * math.sin(a0)
        x1, y1 = 80 + 52 * math.cos(a1), 78 + 52 * math.sin(a1)
        out.append(path(f"M 80,78 L {x0:.1f},{y0:.1f} A 52,52 0 0 1 {x1:.1f},{y1:.1f} Z", c, stroke=None))
    out.append(circle(80, 78, 52, "none"))
    out.append(circle(80, 78, 9, WHITE))
    out.append(shine(60, 54, 16, 8, 0.6))
    return "".join(out)


def toy_hammer():
    out = [_ground(50)]
    out.append(limb([(80, 76), (104, 140)], 12, GOLD))
    head = (rect(-46, -22, 92, 44, RED, rx=8)
            + path("M -46,-14 C -56,-14 -56,14 -46,14", GOLD)
            + path("M 46,-14 C 56,-14 56,14 46,14", GOLD)
            + path("M -20,-22 L -20,22 M 0,-22 L 0,22 M 20,-22 L 20,22", "none", stroke=RED_DK, sw=2.5)
            + ellipse(-18, -10, 16, 4, WHITE, stroke=None, opacity=0.45))
    out.append(g(head, transform="translate(72,58) rotate(-20)"))
    out.append(path("M 124,30 L 138,22 M 128,44 L 146,42 M 120,16 L 126,6", "none", stroke=RED_DK, sw=4))
    return "".join(out)


def bouquet():
    out = [_ground(30)]
    for x1, x2 in ((70, 62), (80, 80), (90, 98)):
        out.append(limb([(x1, 90), (x2, 140)], 4, MOSS_DK))
    flowers = [(54, 50, PINK), (80, 38, RED), (106, 50, GOLD), (64, 74, WHITE), (96, 74, PINK), (80, 62, PURPLE)]
    for x, y in ((40, 70), (120, 70), (60, 92), (100, 92)):
        out.append(ellipse(x, y, 14, 7, LEAF, transform=f"rotate({-30 if x < 80 else 30} {x} {y})"))
    for x, y, c in flowers:
        petals = "".join(circle(x + 10 * math.cos(math.radians(a)), y + 10 * math.sin(math.radians(a)), 8, c, sw=2.5)
                         for a in range(0, 360, 72))
        out.append(petals + circle(x, y, 6, FLAME, sw=2.5))
    out.append(path("M 52,96 L 108,96 L 90,136 L 70,136 Z", SKY_LT))
    out.append(path("M 70,110 L 90,110", "none", stroke=PINK, sw=6))
    out.append(path("M 80,110 C 66,100 60,118 80,112 C 100,118 94,100 80,110 Z", PINK, sw=2.5))
    return "".join(out)


def futon():
    out = [_ground(64)]
    out.append(rect(12, 98, 136, 34, WHITE, rx=12))
    out.append(path("M 12,118 C 50,124 110,124 148,118", "none", stroke=STONE_LT, sw=3))
    out.append(rect(46, 70, 104, 42, SKY, rx=16))
    for x, y in ((66, 84), (90, 96), (114, 84), (136, 98), (70, 104)):
        out.append(circle(x, y, 5, WHITE, stroke=None, opacity=0.85))
    out.append(path("M 46,92 C 70,100 120,100 150,92", "none", stroke=BLUE, sw=3))
    out.append(ellipse(32, 88, 24, 14, CREAM))
    out.append(path("M 16,86 C 26,80 38,80 48,86", "none", stroke=SAND_DK, sw=2.5))
    return "".join(out)


def radio_cassette():
    out = [_ground(62)]
    out.append(path("M 44,52 L 44,36 C 44,28 116,28 116,36 L 116,52", "none", stroke=INK, sw=9))
    out.append(path("M 44,52 L 44,36 C 44,28 116,28 116,36 L 116,52", "none", stroke=GREY, sw=4))
    out.append(rect(14, 50, 132, 78, GREY_LT, rx=10))
    out.append(rect(14, 50, 132, 16, GREY, rx=8, sw=2.5))
    for x in (42, 118):
        out.append(circle(x, 98, 22, GREY) + circle(x, 98, 13, INK_SOFT, sw=2) + circle(x, 98, 4, GREY_LT, stroke=None))
    out.append(rect(62, 78, 36, 26, CREAM, rx=3, sw=2.5))
    out.append(circle(72, 91, 4, WHITE, sw=2) + circle(88, 91, 4, WHITE, sw=2))
    for i, c in enumerate((RED, GOLD, LEAF, BLUE)):
        out.append(rect(24 + i * 12, 54, 8, 8, c, rx=1, sw=2))
    out.append(rect(64, 110, 32, 8, INK_SOFT, rx=2, stroke=None))
    out.append(path("M 128,40 L 136,30 M 132,46 L 144,40", "none", stroke=INK, sw=3))
    return "".join(out)


def bathtub():
    out = [_ground(62)]
    for x in (34, 126):
        out.append(path(f"M {x - 6},118 L {x - 10},136 L {x + 2},136 Z", GOLD))
    out.append(path("M 14,70 L 146,70 C 146,112 124,126 96,126 L 64,126 C 36,126 14,112 14,70 Z", WHITE))
    for x, y, r in ((40, 62, 12), (60, 56, 14), (82, 58, 12), (104, 54, 14), (122, 62, 11)):
        out.append(circle(x, y, r, SKY_LT, sw=2.5))
    out.append(rect(10, 66, 140, 10, GREY_LT, rx=5))
    out.append(path("M 130,66 L 130,34 C 130,24 118,24 114,32", "none", stroke=INK, sw=8))
    out.append(path("M 130,66 L 130,34 C 130,24 118,24 114,32", "none", stroke=GREY_LT, sw=4))
    out.append(g(ellipse(0, 0, 12, 9, GOLD) + circle(-8, -10, 7, GOLD) + poly([(-15, -10), (-21, -8), (-15, -6)], FIRE, sw=2)
                 + circle(-9, -12, 1.6, INK, stroke=None), transform="translate(70,42)"))
    out.append(shine(44, 92, 16, 5, 0.6, rot=10))
    return "".join(out)


def playing_cards():
    out = [_ground(50)]
    marks = (("♠", INK), ("♥", RED), ("♦", RED), ("♣", INK))
    for i, (mark, col) in enumerate(marks):
        rot = -36 + i * 24
        card = (rect(-28, -40, 56, 80, WHITE, rx=6)
                + text(0, 14, mark, 40, col, weight="normal")
                + text(-17, -24, "A", 13, col))
        out.append(g(card, transform=f"translate(80,118) rotate({rot}) translate(0,-52)"))
    return "".join(out)


def letter():
    out = [_ground(58)]
    out.append(rect(20, 46, 120, 84, CREAM, rx=6))
    out.append(path("M 20,52 L 80,98 L 140,52", "none", stroke=INK, sw=3))
    out.append(path("M 20,126 L 64,86 M 140,126 L 96,86", "none", stroke=SAND_DK, sw=3))
    out.append(path("M 80,80 C 66,64 52,80 66,92 L 80,104 L 94,92 C 108,80 94,64 80,80 Z", RED, sw=2.5))
    out.append(rect(112, 56, 18, 22, SKY, rx=2, sw=2))
    return "".join(out)


def doll():
    out = [_ground(36)]
    out.append(path("M 80,66 L 114,132 C 100,140 60,140 46,132 Z", RED))
    out.append(path("M 56,104 C 70,112 90,112 104,104", "none", stroke=GOLD, sw=5))
    out.append(path("M 62,80 L 98,80 L 100,94 L 60,94 Z", GOLD, sw=2.5))
    out.append(path("M 50,86 C 40,96 42,110 52,112", "none", stroke=INK, sw=9)
               + path("M 50,86 C 40,96 42,110 52,112", "none", stroke=RED, sw=5))
    out.append(path("M 110,86 C 120,96 118,110 108,112", "none", stroke=INK, sw=9)
               + path("M 110,86 C 120,96 118,110 108,112", "none", stroke=RED, sw=5))
    out.append(path("M 50,58 C 46,24 114,24 110,58 L 110,76 L 50,76 Z", HAIR_W))
    out.append(circle(80, 56, 22, CREAM))
    out.append(path("M 58,50 C 60,30 100,30 102,50 C 94,40 66,40 58,50 Z", HAIR_W))
    out.append(ellipse(72, 58, 2.4, 3, INK, stroke=None) + ellipse(88, 58, 2.4, 3, INK, stroke=None))
    out.append(circle(66, 66, 3.5, PINK, stroke=None, opacity=0.7) + circle(94, 66, 3.5, PINK, stroke=None, opacity=0.7))
    out.append(ellipse(80, 68, 3, 2, RED, stroke=None))
    out.append(circle(102, 36, 6, PINK, sw=2.5))
    return "".join(out)


def business_suit():
    out = [_ground(46)]
    out.append(path("M 80,22 C 72,22 72,30 80,32 L 80,38", "none", stroke=GREY, sw=4))
    out.append(path("M 32,52 L 80,38 L 128,52", "none", stroke=GREY, sw=5))
    out.append(path("M 40,50 L 66,44 L 80,60 L 94,44 L 120,50 L 134,130 L 26,130 Z", NIGHT))
    out.append(path("M 66,44 L 80,60 L 94,44 L 92,92 L 68,92 Z", WHITE, sw=2.5))
    out.append(path("M 76,60 L 84,60 L 88,92 L 80,100 L 72,92 Z", RED, sw=2.5))
    out.append(path("M 66,44 L 58,60 L 70,64 L 62,100 L 80,128", "none", stroke=INK, sw=2.5))
    out.append(path("M 94,44 L 102,60 L 90,64 L 98,100 L 80,128", "none", stroke=INK, sw=2.5))
    out.append(circle(84, 112, 3, GOLD, sw=2) + circle(84, 124, 3, GOLD, sw=2))
    out.append(path("M 104,74 L 118,72", "none", stroke=WHITE, sw=3))
    return "".join(out)


def gravestone():
    out = [_ground(56)]
    out.append(rect(24, 118, 112, 18, STONE_DK, rx=4))
    out.append(rect(36, 104, 88, 18, STONE, rx=3))
    out.append(rect(52, 30, 56, 78, STONE_LT, rx=6))
    out.append(rect(46, 24, 68, 12, STONE, rx=4, sw=2.5))
    out.append(path("M 70,46 L 90,46 M 80,46 L 80,94 M 70,62 L 90,62 M 70,78 L 90,78", "none", stroke=STONE_DK, sw=3))
    for x, c in ((38, PINK), (122, FLAME)):
        out.append(limb([(x, 104), (x, 82)], 3, MOSS_DK))
        out.append(circle(x, 78, 7, c, sw=2.5) + circle(x, 78, 2.6, GOLD, stroke=None))
        out.append(rect(x - 8, 98, 16, 14, STONE, rx=2, sw=2.5))
    out.append(limb([(62, 120), (62, 100)], 2.5, CREAM) + limb([(98, 120), (98, 100)], 2.5, CREAM))
    out.append(path("M 62,96 C 56,84 70,80 60,68", "none", stroke=STONE_LT, sw=2.5, opacity=0.8))
    return "".join(out)


def crown():
    out = [_ground(50)]
    out.append(path("M 24,56 L 48,84 L 80,40 L 112,84 L 136,56 L 126,118 L 34,118 Z", GOLD))
    out.append(rect(30, 108, 100, 22, GOLD_DK, rx=4))
    for x, c in ((52, RED), (80, BLUE), (108, LEAF)):
        out.append(ellipse(x, 119, 7, 6, c, sw=2.5))
    for x, y in ((24, 56), (80, 40), (136, 56)):
        out.append(circle(x, y - 6, 7, WHITE, stroke=INK))
    out.append(poly(star(80, 86, 11, 5), RED, sw=2.5))
    out.append(shine(50, 80, 10, 4, 0.6, rot=-50))
    return "".join(out)


# --- mecha -----------------------------------------------------------------------------

def spear():
    out = [_ground(48)]
    out.append(limb([(28, 136), (110, 48)], 8, WOOD))
    out.append(limb([(40, 124), (48, 114)], 10, RED))
    out.append(path("M 104,54 L 100,40 L 136,14 L 118,58 Z", GREY_LT))
    out.append(path("M 104,54 L 136,14 L 118,58 Z", STONE, sw=2))
    out.append(rect(96, 50, 18, 10, GOLD, rx=2, sw=2.5, transform="rotate(-45 105 55)"))
    out.append(path("M 26,136 L 18,150 M 30,140 L 26,152", "none", stroke=RED, sw=3))
    return "".join(out)


def fishing_rod():
    out = [_ground(50)]
    out.append(limb([(24, 136), (126, 24)], 6, WOOD))
    out.append(limb([(26, 134), (48, 110)], 10, INK_SOFT))
    out.append(circle(52, 110, 12, GREY_LT) + circle(52, 110, 4, GREY, stroke=None))
    out.append(path("M 126,24 C 134,60 132,88 130,100", "none", stroke=INK, sw=2))
    out.append(circle(130, 104, 7, RED) + path("M 123,104 L 137,104", "none", stroke=WHITE, sw=3))
    out.append(path("M 130,111 L 130,120 C 130,126 122,126 122,120", "none", stroke=GREY, sw=3))
    return "".join(out)


def matches():
    return g(_matches(), transform="translate(-10,0)")


def _matches():
    out = [_ground(50)]
    out.append(rect(24, 70, 98, 64, RED, rx=4))
    out.append(rect(24, 70, 98, 12, GREY, rx=2, sw=2.5))
    out.append(circle(73, 108, 16, GOLD, sw=2.5) + poly(star(73, 108, 11, 5), RED, stroke=None))
    for dx, rot in ((0, 28), (16, 44)):
        m = (rect(-3.5, -50, 7, 60, SAND, rx=2, sw=2.5)
             + ellipse(0, -52, 6.5, 8, RED_DK, sw=2.5))
        out.append(g(m, transform=f"translate({104 + dx},{76}) rotate({rot})"))
    out.append(path("M 130,4 C 144,16 140,34 128,36 C 116,36 114,20 130,4 Z", FIRE))
    out.append(path("M 128,16 C 134,22 134,32 128,32 C 122,32 122,24 128,16 Z", FLAME, stroke=None))
    return "".join(out)


def bow():
    out = [_ground(50)]
    out.append(path("M 52,18 C 118,40 118,120 52,142", "none", stroke=INK, sw=12))
    out.append(path("M 52,18 C 118,40 118,120 52,142", "none", stroke=WOOD, sw=7))
    out.append(line(52, 18, 52, 142, stroke=CREAM, sw=2.5))
    out.append(limb([(96, 78), (96, 82)], 10, RED))
    out.append(limb([(40, 80), (140, 80)], 4, WOOD_DK))
    out.append(poly([(140, 72), (154, 80), (140, 88)], GREY_LT, sw=2.5))
    out.append(path("M 42,80 L 28,70 L 24,76 Z M 42,80 L 28,90 L 24,84 Z", RED, sw=2))
    return "".join(out)


def umbrella():
    out = [_ground(44)]
    out.append(path("M 80,60 L 80,126 C 80,140 100,140 100,126", "none", stroke=INK, sw=9))
    out.append(path("M 80,60 L 80,126 C 80,140 100,140 100,126", "none", stroke=WOOD, sw=5))
    canopy = "M 16,80 C 20,40 50,22 80,22 C 110,22 140,40 144,80 " + \
        "C 134,72 122,72 112,80 C 102,72 90,72 80,80 C 70,72 58,72 48,80 C 38,72 26,72 16,80 Z"
    out.append(path(canopy, RED))
    out.append(path("M 80,22 C 66,40 62,60 64,78 M 80,22 C 94,40 98,60 96,78", "none", stroke=RED_DK, sw=3))
    out.append(path("M 48,80 C 54,44 70,26 80,22 C 90,26 106,44 112,80 C 102,72 90,72 80,80 C 70,72 58,72 48,80 Z",
                    WHITE, stroke=None, opacity=0.35))
    out.append(limb([(80, 22), (80, 12)], 4, GREY))
    return "".join(out)


def motorboat():
    out = [_ground(58)]
    out.append(path("M 10,120 q 10,-8 20,0 t 20,0 t 20,0 t 20,0 t 20,0 t 20,0 t 20,0", "none", stroke=WATER, sw=5))
    out.append(path("M 16,80 L 144,80 L 124,122 L 44,122 Z", WHITE))
    out.append(path("M 22,92 L 138,92", "none", stroke=RED, sw=6))
    out.append(path("M 38,112 L 130,112", "none", stroke=BLUE, sw=4))
    out.append(path("M 58,80 L 66,52 L 108,52 L 118,80 Z", SKY_LT))
    out.append(path("M 72,56 L 70,76 M 100,56 L 104,76", "none", stroke=WHITE, sw=3))
    out.append(rect(136, 72, 12, 34, GREY, rx=3))
    out.append(rect(84, 34, 8, 18, WOOD, rx=2, sw=2.5) + poly([(92, 34), (110, 40), (92, 46)], RED, sw=2.5))
    return "".join(out)


def light_bulb():
    out = [_ground(30)]
    for a in range(-150, -20, 26):
        r1, r2 = 50, 60
        out.append(line(80 + r1 * math.cos(math.radians(a)), 66 + r1 * math.sin(math.radians(a)),
                        80 + r2 * math.cos(math.radians(a)), 66 + r2 * math.sin(math.radians(a)),
                        stroke=GOLD, sw=4))
    out.append(path("M 60,104 C 60,90 40,82 40,60 C 40,36 58,22 80,22 C 102,22 120,36 120,60 "
                    "C 120,82 100,90 100,104 Z", FLAME))
    out.append(path("M 70,104 L 70,78 L 76,70 L 80,78 L 84,70 L 90,78 L 90,104", "none", stroke=OCHRE_DK, sw=3))
    out.append(rect(60, 102, 40, 24, GREY_LT, rx=4))
    out.append(path("M 60,110 L 100,110 M 60,118 L 100,118", "none", stroke=GREY, sw=2.5))
    out.append(path("M 70,126 L 90,126 L 84,136 L 76,136 Z", INK_SOFT))
    out.append(shine(62, 48, 8, 14, 0.7, rot=20))
    return "".join(out)


def dynamite():
    out = [_ground(52)]
    for x in (40, 80, 120):
        out.append(rect(x - 20, 52, 40, 84, RED, rx=8))
        out.append(ellipse(x, 54, 20, 6, RED_DK))
        out.append(rect(x - 14, 62, 6, 60, WHITE, rx=3, stroke=None, opacity=0.3))
    out.append(rect(14, 84, 132, 14, WOOD_DK, rx=3))
    out.append(path("M 80,52 C 80,30 104,36 108,22", "none", stroke=INK, sw=6))
    out.append(path("M 80,52 C 80,30 104,36 108,22", "none", stroke=SAND, sw=3))
    out.append(poly(star(110, 18, 13, 6, 8), FLAME, stroke=FIRE, sw=2.5))
    return "".join(out)


def camera():
    out = [_ground(60)]
    out.append(rect(50, 32, 40, 20, GREY, rx=4))
    out.append(rect(16, 46, 128, 86, NIGHT, rx=10))
    out.append(rect(16, 60, 128, 56, GREY_LT, stroke=None))
    out.append(rect(16, 46, 128, 86, "none", rx=10))
    out.append(circle(80, 88, 34, GREY) + circle(80, 88, 24, INK_SOFT) + circle(80, 88, 14, BLUE_DK, sw=2))
    out.append(circle(72, 80, 5, WHITE, stroke=None, opacity=0.8))
    out.append(rect(114, 52, 20, 10, FLAME, rx=2, sw=2.5))
    out.append(rect(24, 36, 18, 12, RED, rx=3, sw=2.5))
    return "".join(out)


def car():
    out = [_ground(64)]
    out.append(path("M 12,110 L 12,90 C 12,80 22,76 34,74 L 48,50 C 52,44 58,42 66,42 L 102,42 "
                    "C 110,42 116,46 120,52 L 132,74 C 144,76 150,82 150,92 L 150,110 Z", RED))
    out.append(path("M 54,72 L 64,52 L 82,52 L 82,72 Z", SKY_LT, sw=2.5))
    out.append(path("M 92,72 L 92,52 L 106,52 L 118,72 Z", SKY_LT, sw=2.5))
    out.append(rect(140, 88, 10, 10, FLAME, rx=2, sw=2) + rect(12, 88, 10, 10, WHITE, rx=2, sw=2))
    out.append(path("M 30,92 L 134,92", "none", stroke=RED_DK, sw=2.5))
    for x in (44, 118):
        out.append(circle(x, 112, 17, INK_SOFT) + circle(x, 112, 8, GREY_LT, sw=2))
    out.append(shine(80, 48, 22, 3, 0.5, rot=0))
    return "".join(out)


def robot():
    out = [_ground(44)]
    out.append(limb([(80, 28), (80, 14)], 3, GREY) + circle(80, 12, 6, RED, sw=2.5))
    for x in (44, 116):
        out.append(limb([(x, 84), (x + (-10 if x < 80 else 10), 110)], 10, GREY_LT))
        out.append(circle(x + (-10 if x < 80 else 10), 114, 8, GREY, sw=2.5))
    out.append(rect(62, 116, 14, 20, GREY, rx=3) + rect(84, 116, 14, 20, GREY, rx=3))
    out.append(rect(50, 72, 60, 48, GREY_LT, rx=10))
    out.append(rect(62, 84, 36, 20, SKY, rx=3, sw=2.5))
    out.append(circle(70, 94, 3, RED, stroke=None) + circle(80, 94, 3, FLAME, stroke=None) + circle(90, 94, 3, LEAF, stroke=None))
    out.append(rect(44, 26, 72, 48, GREY_LT, rx=14))
    out.append(rect(52, 36, 56, 26, INK_SOFT, rx=8, sw=2.5))
    out.append(circle(66, 49, 6, SKY_LT, stroke=None) + circle(94, 49, 6, SKY_LT, stroke=None))
    out.append(rect(36, 42, 8, 16, GREY, rx=3, sw=2.5) + rect(116, 42, 8, 16, GREY, rx=3, sw=2.5))
    out.append(shine(58, 32, 8, 3, 0.6, rot=0))
    return "".join(out)


def rocket():
    out = [_ground(40)]
    out.append(path("M 68,118 C 62,134 74,150 80,156 C 86,150 98,134 92,118 Z", FIRE))
    out.append(path("M 74,118 C 72,130 78,140 80,144 C 82,140 88,130 86,118 Z", FLAME, stroke=None))
    out.append(path("M 56,92 L 34,122 L 58,116 Z", RED) + path("M 104,92 L 126,122 L 102,116 Z", RED))
    out.append(path("M 80,8 C 104,30 108,80 102,120 L 58,120 C 52,80 56,30 80,8 Z", WHITE))
    out.append(path("M 80,8 C 92,18 98,30 100,40 L 60,40 C 62,30 68,18 80,8 Z", RED))
    out.append(circle(80, 66, 12, SKY) + circle(76, 62, 4, WHITE, stroke=None, opacity=0.8))
    out.append(path("M 76,94 L 76,120 L 84,120 L 84,94 Z", RED, sw=2.5))
    return "".join(out)


# --- book ------------------------------------------------------------------------------

def paints():
    out = [_ground(60)]
    out.append(path("M 80,28 C 132,28 150,60 146,86 C 142,112 118,108 110,120 C 102,134 88,136 70,134 "
                    "C 34,132 14,110 14,82 C 14,50 44,28 80,28 Z", SAND))
    out.append(ellipse(104, 108, 11, 9, "#f6e9c8"))
    for x, y, c in ((44, 66, RED), (70, 50, GOLD), (100, 50, LEAF), (124, 70, BLUE), (40, 98, PURPLE), (72, 112, WHITE)):
        out.append(ellipse(x, y, 12, 10, c, sw=2.5))
    out.append(limb([(92, 92), (140, 144)], 6, WOOD))
    out.append(path("M 84,84 C 80,74 90,70 96,78 L 98,92 L 90,96 Z", INK_SOFT, sw=2.5))
    return "".join(out)


def stone_money():
    out = [_ground(58)]
    # the hole goes right through the stone
    out.append(path("M 22,80 A 58,58 0 1 0 138,80 A 58,58 0 1 0 22,80 Z "
                    "M 62,80 A 18,18 0 1 1 98,80 A 18,18 0 1 1 62,80 Z", STONE, fill_rule="evenodd"))
    out.append(path("M 40,58 C 48,44 60,36 72,34", "none", stroke=STONE_LT, sw=5))
    for x, y, r in ((48, 104, 4), (110, 46, 3.5), (118, 104, 5), (60, 50, 3)):
        out.append(circle(x, y, r, STONE_DK, stroke=None))
    out.append(path("M 96,122 L 104,110 L 112,116", "none", stroke=STONE_DK, sw=2.5))
    return "".join(out)


def waste_bin():
    out = [_ground(40)]
    out.append(path("M 34,44 L 126,44 L 114,136 L 46,136 Z", GREY_LT))
    for x in (56, 80, 104):
        out.append(line(x, 56, x - (x - 80) * 0.2, 126, stroke=GREY, sw=3))
    out.append(rect(28, 36, 104, 14, GREY, rx=6))
    out.append(path("M 52,36 C 46,20 62,14 70,24 C 74,14 92,14 96,26 C 104,18 116,26 110,36 Z", CREAM))
    out.append(path("M 60,28 L 70,32 M 86,24 L 90,32", "none", stroke=SAND_DK, sw=2.5))
    out.append(path("M 112,26 L 124,12 L 130,20 Z", OCHRE_LT, sw=2.5))
    return "".join(out)


def plant_seeds():
    out = [_ground(52)]
    out.append(rect(34, 24, 80, 108, CREAM, rx=4, transform="rotate(-6 74 78)"))
    pack = (rect(42, 36, 64, 52, SKY_LT, rx=3, sw=2.5)
            + path("M 56,88 C 54,70 62,58 74,52", "none", stroke=MOSS_DK, sw=4)
            + ellipse(64, 62, 10, 5, LEAF, transform="rotate(-30 64 62)")
            + circle(78, 50, 9, GOLD, sw=2.5) + circle(78, 50, 4, OCHRE_DK, stroke=None)
            + text(74, 116, "たね", 16, MOSS_DK))
    out.append(g(pack, transform="rotate(-6 74 78)"))
    for x, y in ((116, 118), (128, 110), (124, 128), (138, 124), (108, 132)):
        out.append(ellipse(x, y, 5, 3.5, WOOD, sw=2))
    return "".join(out)


def adult_book():
    out = [_ground(52)]
    book = (rect(-44, -56, 88, 112, PINK, rx=5)
            + rect(-44, -56, 12, 112, RED, rx=3)
            + path("M 8,-16 C -8,-36 -26,-14 -8,2 L 8,18 L 24,2 C 42,-14 24,-36 8,-16 Z", RED, sw=2.5)
            + circle(28, 34, 14, WHITE) + text(28, 40, "秘", 16, RED_DK)
            + rect(-24, -46, 58, 10, WHITE, rx=3, stroke=None, opacity=0.7))
    out.append(g(book, transform="translate(80,80) rotate(8)"))
    return "".join(out)


def arithmetic_primer():
    out = [_ground(58)]
    out.append(path("M 80,46 C 60,36 34,34 14,40 L 14,126 C 34,120 60,122 80,132 Z", WHITE))
    out.append(path("M 80,46 C 100,36 126,34 146,40 L 146,126 C 126,120 100,122 80,132 Z", WHITE))
    out.append(path("M 14,126 L 14,132 C 34,126 60,128 80,138 C 100,128 126,126 146,132 L 146,126", "none", sw=3))
    out.append(text(46, 90, "1+1", 22, BLUE_DK))
    out.append(text(48, 114, "=2", 22, RED))
    for i, c in enumerate((RED, GOLD, LEAF)):
        out.append(circle(100 + i * 16, 74, 6, c, sw=2))
    out.append(poly([(100, 108), (112, 92), (124, 108)], SKY, sw=2.5) + rect(126, 96, 12, 12, OCHRE_LT, sw=2.5))
    out.append(rect(112, 24, 10, 28, RED, stroke=None) + poly([(112, 52), (117, 46), (122, 52)], "#e8e0d0", stroke=None))
    return "".join(out)


def clock():
    out = [_ground(44)]
    out.append(limb([(50, 118), (40, 136)], 6, GREY) + limb([(110, 118), (120, 136)], 6, GREY))
    out.append(circle(46, 30, 16, GOLD) + circle(114, 30, 16, GOLD))
    out.append(limb([(80, 26), (80, 18)], 5, GREY) + circle(80, 16, 6, GOLD, sw=2.5))
    out.append(circle(80, 80, 48, RED))
    out.append(circle(80, 80, 38, CREAM))
    for i in range(12):
        a = math.radians(i * 30)
        r1 = 30 if i % 3 else 26
        out.append(line(80 + r1 * math.sin(a), 80 - r1 * math.cos(a), 80 + 34 * math.sin(a), 80 - 34 * math.cos(a),
                        stroke=INK, sw=2.5 if i % 3 else 3.5))
    out.append(line(80, 80, 80, 54, sw=5) + line(80, 80, 100, 90, sw=5))
    out.append(circle(80, 80, 4, RED, sw=2))
    out.append(shine(62, 56, 10, 5, 0.5))
    return "".join(out)


def globe():
    out = [_ground(40)]
    out.append(rect(52, 128, 56, 10, WOOD_DK, rx=4))
    out.append(limb([(80, 128), (80, 114)], 8, WOOD))
    out.append(path("M 34,26 C 10,60 24,114 80,120", "none", stroke=INK, sw=10))
    out.append(path("M 34,26 C 10,60 24,114 80,120", "none", stroke=GOLD, sw=5))
    out.append(circle(84, 70, 44, WATER))
    out.append(path("M 60,40 C 72,34 86,40 82,52 C 76,60 84,70 74,78 C 64,84 54,72 50,60 C 48,50 52,44 60,40 Z", LEAF, sw=2.5))
    out.append(path("M 96,62 C 110,56 124,66 120,84 C 116,100 100,108 94,96 C 92,86 86,70 96,62 Z", LEAF, sw=2.5))
    out.append(path("M 72,96 C 80,94 84,100 80,106 C 74,108 70,102 72,96 Z", LEAF, sw=2.5))
    out.append(circle(84, 70, 44, "none"))
    out.append(shine(66, 46, 12, 6, 0.5))
    return "".join(out)


def puzzle_cube():
    out = [_ground(50)]
    top = [(80, 22), (134, 46), (80, 70), (26, 46)]
    left = [(26, 46), (80, 70), (80, 138), (26, 112)]
    right = [(80, 70), (134, 46), (134, 112), (80, 138)]
    cols_top = (WHITE, RED, GOLD, LEAF, WHITE, BLUE, RED, GOLD, WHITE)
    cols_l = (BLUE, LEAF, RED, GOLD, BLUE, WHITE, LEAF, RED, BLUE)
    cols_r = (FIRE, GOLD, BLUE, RED, FIRE, LEAF, GOLD, WHITE, FIRE)

    def face(q, cols):
        (ax, ay), (bx, by), (cx, cy), (dx, dy) = q
        parts = [poly(q, INK_SOFT)]
        for i in range(3):
            for j in range(3):
                def pt(u, v):
                    x0 = ax + (bx - ax) * u + (dx - ax) * v
                    y0 = ay + (by - ay) * u + (dy - ay) * v
                    return (x0, y0)
                m = 0.08
                cell = [pt(i / 3 + m / 3, j / 3 + m / 3), pt((i + 1) / 3 - m / 3, j / 3 + m / 3),
                        pt((i + 1) / 3 - m / 3, (j + 1) / 3 - m / 3), pt(i / 3 + m / 3, (j + 1) / 3 - m / 3)]
                parts.append(poly(cell, cols[i * 3 + j], stroke=None))
        return "".join(parts)

    out.append(face(top, cols_top) + face(left, cols_l) + face(right, cols_r))
    out.append(path("M 26,46 L 80,70 L 134,46 M 80,70 L 80,138", "none", sw=3))
    out.append(poly([(80, 22), (134, 46), (134, 112), (80, 138), (26, 112), (26, 46)], "none"))
    out.append(path("M 26,112 L 80,138 L 134,112 L 134,46", "none", stroke=None))
    out.append(poly(left, INK, stroke=None, opacity=0.12) + poly(right, INK, stroke=None, opacity=0.22))
    return "".join(out)


def television():
    out = [_ground(56)]
    out.append(limb([(70, 34), (50, 10)], 3, GREY) + limb([(90, 34), (112, 12)], 3, GREY))
    out.append(circle(50, 10, 4, GREY, sw=2) + circle(112, 12, 4, GREY, sw=2))
    out.append(limb([(44, 124), (36, 140)], 6, WOOD_DK) + limb([(116, 124), (124, 140)], 6, WOOD_DK))
    out.append(rect(16, 34, 128, 94, WOOD, rx=14))
    out.append(rect(26, 44, 84, 72, SKY, rx=14))
    out.append(path("M 26,96 C 46,84 70,92 110,80 L 110,102 C 110,110 104,116 96,116 L 40,116 C 32,116 26,110 26,102 Z",
                    GRASS, stroke=None))
    out.append(circle(54, 66, 8, FLAME, stroke=None))
    out.append(rect(26, 44, 84, 72, "none", rx=14))
    out.append(shine(44, 56, 10, 4, 0.6))
    out.append(circle(128, 60, 7, GOLD_DK, sw=2.5) + circle(128, 82, 7, GOLD_DK, sw=2.5))
    out.append(path("M 120,98 L 136,98 M 120,106 L 136,106 M 120,114 L 136,114", "none", stroke=WOOD_DK, sw=2.5))
    return "".join(out)


def famous_painting():
    out = [_ground(50)]
    out.append(limb([(80, 22), (40, 134)], 5, WOOD_DK) + limb([(80, 22), (120, 134)], 5, WOOD_DK))
    out.append(rect(30, 18, 100, 118, GOLD))
    out.append(rect(40, 28, 80, 98, "#b7c98a", sw=2.5))
    out.append(path("M 40,70 C 60,60 90,64 120,56 L 120,126 L 40,126 Z", "#8fa86a", stroke=None))
    out.append(path("M 52,126 C 52,98 60,88 80,88 C 100,88 108,98 108,126 Z", "#4a3a2c", sw=2.5))
    out.append(path("M 64,76 C 58,50 64,40 80,40 C 96,40 102,50 96,76 C 94,86 66,86 64,76 Z", "#3a2a1c", sw=2.5))
    out.append(ellipse(80, 62, 12, 16, "#e8c79a", sw=2.5))
    out.append(path("M 74,70 Q 80,74 86,70", "none", sw=2))
    out.append(path("M 72,104 C 78,100 86,100 92,104", "none", stroke="#e8c79a", sw=6))
    out.append(rect(30, 18, 100, 118, "none"))
    for x, y in ((30, 18), (130, 18), (30, 136), (130, 136)):
        out.append(circle(x, y, 5, GOLD_DK, sw=2))
    return "".join(out)


def prayer():
    out = [_ground(44)]
    for i in range(12):
        a = math.radians(i * 30)
        out.append(line(80 + 50 * math.cos(a), 64 + 50 * math.sin(a), 80 + 64 * math.cos(a), 64 + 64 * math.sin(a),
                        stroke=GOLD, sw=4))
    out.append(circle(80, 64, 44, FLAME, stroke=None, opacity=0.35))
    out.append(path("M 80,48 C 66,22 32,34 40,62 C 46,80 64,94 80,106 C 96,94 114,80 120,62 "
                    "C 128,34 94,22 80,48 Z", PINK))
    out.append(shine(58, 52, 10, 6, 0.7))
    # hands pressed together below the heart
    out.append(path("M 80,140 L 60,140 C 52,124 56,108 66,96 C 72,90 78,94 80,100 Z", SKIN))
    out.append(path("M 80,140 L 100,140 C 108,124 104,108 94,96 C 88,90 82,94 80,100 Z", SKIN))
    out.append(path("M 80,100 L 80,140", "none", sw=2.5))
    return "".join(out)


def secret():
    """A sealed stone tablet with a question mark: the item is still unknown."""
    return (_ground(48)
            + path("M 30,44 C 30,26 44,20 80,20 C 116,20 130,26 130,44 L 134,120 C 134,134 120,138 80,138 "
                   "C 40,138 26,134 26,120 Z", STONE)
            + path("M 40,50 C 40,36 50,32 80,32 C 110,32 120,36 120,50 L 122,114 C 122,124 112,126 80,126 "
                   "C 48,126 38,124 38,114 Z", STONE_LT, sw=2.5)
            + text(80, 106, "?", 72, STONE_DK)
            + circle(46, 118, 3, STONE_DK, stroke=None) + circle(116, 42, 3.5, STONE_DK, stroke=None)
            + path("M 118,96 L 126,104 L 122,112", "none", stroke=STONE_DK, sw=2.5))


GENRES = {
    "food": (banana, egg, meat, milk, grapes, chocolate, cake, herbal_medicine, coffee, canned_food,
             cup_noodles, osechi),
    "goods": (ball, toy_hammer, bouquet, futon, radio_cassette, bathtub, playing_cards, letter, doll,
              business_suit, gravestone, crown),
    "mecha": (spear, fishing_rod, matches, bow, umbrella, motorboat, light_bulb, dynamite, camera, car,
              robot, rocket),
    "book": (paints, stone_money, waste_bin, plant_seeds, adult_book, arithmetic_primer, clock, globe,
             puzzle_cube, television, famous_painting, prayer),
}


def pictures():
    yield "secret", SIZE, SIZE, secret()
    for genre, drawings in GENRES.items():
        for n, draw in enumerate(drawings, start=1):
            yield f"{genre}{n}", SIZE, SIZE, draw()
