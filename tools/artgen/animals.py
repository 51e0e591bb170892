"""Animals, drawn facing left around their feet: (0, 0) is the middle of the ground line.

Frame 1 and 2 are the two walking steps. The game mirrors them when an animal walks right.
"""

import math

from lib import *  # noqa: F401,F403

TAN = "#c9a57a"
TAN_DK = "#9c7a52"
BEAR_BROWN = "#9a6238"
PENGUIN = "#36425e"
ORANGE = "#f59b2e"


def arc_pts(cx, cy, r, a0, a1, n=8):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def legs4(xs, top, w, color, frame, far_color=None, foot=None, swing=4):
    """Four legs; xs = (near front, far front, near back, far back). Diagonal pairs swing together."""
    out = []
    far_color = far_color or color
    order = ((1, far_color, 1), (3, far_color, -1), (0, color, -1), (2, color, 1))
    for idx, c, phase in order:
        d = swing * phase * (1 if frame == 1 else -1)
        x = xs[idx]
        out.append(limb([(x, top), (x + d, -w / 2 - 1)], w, c))
        if foot:
            out.append(ellipse(x + d - 1, -w / 2 + 0.5, w / 2 + 1.5, w / 2.6, foot, sw=2))
    return "".join(out)


def eye(x, y, r=2.6):
    return circle(x, y, r, INK, stroke=None) + circle(x - r * 0.35, y - r * 0.4, r * 0.35, WHITE, stroke=None)


def blush(x, y, r=3.2):
    return circle(x, y, r, PINK, stroke=None, opacity=0.7)


def ibex(frame):
    out = [shadow(4, 0, 34, 5)]
    out.append(limb([(24, -44), (34, -48)], 5, TAN_DK))
    out.append(legs4((-16, -8, 16, 24), -34, 7, TAN, frame, TAN_DK, foot=INK_SOFT))
    out.append(ellipse(4, -42, 30, 16, TAN))
    out.append(path("M -14,-50 C -22,-58 -26,-66 -28,-72 L -16,-76 C -12,-64 -6,-58 0,-54 Z", TAN))
    horn = arc_pts(-12, -78, 16, 200, 360 + 20, 10)
    out.append(limb(horn, 6, STONE_DK))
    out.append(ellipse(-28, -74, 12, 9.5, TAN))
    out.append(ellipse(-37, -70, 6, 5, SAND))
    out.append(poly([(-34, -66), (-30, -54), (-26, -64)], TAN_DK, sw=2.5))
    out.append(ellipse(-18, -80, 6, 3, TAN_DK, transform="rotate(-30 -18 -80)"))
    out.append(eye(-30, -77) + blush(-34, -70, 2.5))
    out.append(ellipse(0, -35, 18, 6, SAND, stroke=None, opacity=0.6))
    return "".join(out)


def sheep(frame):
    out = [shadow(2, 0, 30, 5)]
    out.append(legs4((-14, -6, 14, 22), -26, 6, INK_SOFT, frame, INK, foot=None))
    puffs = [(-14, -38, 11), (-2, -44, 13), (12, -42, 12), (22, -34, 10), (8, -28, 12), (-8, -28, 11)]
    out.append(g(*[circle(x, y, r + 1.5, INK, stroke=None) for x, y, r in puffs]))
    out.append(g(*[circle(x, y, r, WHITE, stroke=None) for x, y, r in puffs]))
    out.append(circle(26, -40, 5, WHITE))
    out.append(ellipse(-26, -40, 10, 12, INK_SOFT))
    out.append(ellipse(-17, -48, 7, 3.5, INK_SOFT, transform="rotate(25 -17 -48)"))
    out.append(circle(-24, -52, 6, WHITE, stroke=None) + circle(-20, -53, 5, WHITE, stroke=None))
    out.append(eye(-29, -41, 2.2) + circle(-31, -36, 1.3, INK, stroke=None))
    out.append(shine(-2, -50, 7, 3.5, 0.6))
    return "".join(out)


def bear(frame, fur=SNOW, shade=ICE, snout=WHITE):
    out = [shadow(4, 0, 46, 6)]
    out.append(legs4((-24, -14, 22, 32), -30, 13, fur, frame, shade, swing=3))
    out.append(ellipse(6, -44, 44, 26, fur))
    out.append(circle(42, -48, 5, fur))
    out.append(circle(-38, -66, 7, fur) + circle(-38, -66, 3.5, shade, stroke=None))
    out.append(circle(-42, -52, 17, fur))
    out.append(ellipse(-54, -46, 9, 7, snout))
    out.append(ellipse(-61, -48, 3.5, 2.8, INK, stroke=None))
    out.append(eye(-46, -57) + blush(-50, -48))
    out.append(path("M -20,-30 Q 6,-22 36,-32", "none", stroke=shade, sw=4))
    out.append(shine(0, -58, 16, 5, 0.5, rot=-8))
    return "".join(out)


def penguin(frame):
    tilt = -6 if frame == 1 else 6
    out = [shadow(0, 0, 20, 4)]
    feet = (ellipse(-10, -2, 8, 3.5, ORANGE, sw=2.5) + ellipse(6, -4 if frame == 1 else -1, 7, 3.5, ORANGE, sw=2.5))
    body = [
        ellipse(0, -34, 19, 29, PENGUIN),
        ellipse(-3, -30, 12, 21, WHITE, stroke=None),
        path("M 14,-44 Q 26,-30 18,-18", PENGUIN),
        poly([(-16, -52), (-27, -48), (-16, -45)], ORANGE, sw=2.5),
        eye(-8, -53, 2.6),
        blush(-10, -45, 2.8),
        shine(6, -52, 5, 3, 0.35),
    ]
    out.append(feet)
    out.append(g(*body, transform=f"rotate({tilt} 0 -4)"))
    return "".join(out)


def mammoth(frame):
    out = [shadow(6, 0, 62, 8)]
    out.append(legs4((-36, -22, 26, 42), -40, 17, FUR_DK, frame, CHOCO, foot=STONE_LT, swing=3))
    out.append(path("M 62,-62 Q 74,-50 68,-40", "none", stroke=INK, sw=5))
    body = "M -54,-70 C -50,-112 40,-118 62,-80 C 72,-60 64,-40 52,-34 " + \
        "L 44,-28 L 38,-35 L 30,-27 L 22,-35 L 14,-27 L 6,-35 L -2,-27 L -10,-35 L -18,-27 L -26,-35 L -34,-28 " + \
        "C -46,-34 -56,-50 -54,-70 Z"
    out.append(path(body, FUR))
    out.append(path("M -30,-96 C -10,-108 20,-108 40,-96", "none", stroke=FUR_DK, sw=4))
    out.append(path("M -20,-86 C 0,-94 20,-94 36,-84", "none", stroke=FUR_DK, sw=3.5))
    out.append(circle(-50, -86, 25, FUR))
    out.append(poly([(-56, -112), (-52, -100), (-44, -110), (-42, -100), (-34, -108), (-40, -96), (-56, -98)], FUR_DK, sw=2.5))
    trunk = [(-68, -80), (-76, -62), (-78, -44), (-74, -30), (-66, -28)]
    out.append(limb(trunk, 13, FUR))
    tusk = "M -58,-66 C -66,-48 -86,-46 -92,-58 C -82,-54 -70,-56 -64,-70 Z"
    out.append(path(tusk, CREAM))
    out.append(ellipse(-32, -84, 11, 16, FUR_DK))
    out.append(eye(-60, -90, 3) + blush(-58, -78, 3.5))
    out.append(shine(0, -96, 22, 6, 0.35, rot=-6))
    return "".join(out)


def dog(frame):
    out = [shadow(2, 0, 28, 4.5)]
    wag = -52 if frame == 1 else -44
    out.append(limb([(22, -36), (32, -44), (30, wag)], 6, OCHRE))
    out.append(legs4((-14, -6, 14, 22), -26, 7, OCHRE, frame, OCHRE_DK, swing=4))
    out.append(ellipse(4, -32, 24, 13, OCHRE))
    out.append(ellipse(2, -27, 14, 6, OCHRE_LT, stroke=None))
    out.append(circle(-22, -44, 13, OCHRE))
    out.append(ellipse(-33, -40, 8, 6, OCHRE_LT))
    out.append(ellipse(-40, -42, 3.2, 2.6, INK, stroke=None))
    out.append(ellipse(-14, -44, 6, 10, OCHRE_DK, transform="rotate(20 -14 -44)"))
    out.append(eye(-25, -48) + blush(-28, -39, 2.6))
    out.append(path("M -36,-35 Q -33,-30 -30,-35", RED, sw=2))
    return "".join(out)


def chicken(frame):
    bob = 0 if frame == 1 else 3
    out = [shadow(0, 0, 18, 4)]
    l1 = (-6, -2) if frame == 1 else (-2, -2)
    l2 = (4, -2) if frame == 1 else (8, -2)
    out.append(limb([(-3, -16), l1], 3.5, ORANGE) + limb([(4, -16), l2], 3.5, ORANGE))
    body = [
        path("M 12,-26 L 26,-40 L 24,-24 L 28,-32 L 20,-14 Z", WHITE),
        ellipse(2, -24, 16, 13, WHITE),
        circle(-10, -38, 10, WHITE),
        path("M -14,-47 L -12,-54 L -8,-49 L -5,-55 L -3,-47 Z", RED, sw=2.5),
        poly([(-19, -40), (-26, -37), (-19, -34)], ORANGE, sw=2.5),
        ellipse(-17, -31, 2.6, 3.6, RED, sw=2),
        eye(-11, -40, 2.3),
        path("M 0,-28 Q 8,-22 14,-28", "none", stroke=STONE_LT, sw=2.5),
    ]
    out.append(g(*body, transform=f"translate(0,{bob})"))
    return "".join(out)


def crab(frame):
    out = [shadow(0, 0, 32, 4.5)]
    for side in (-1, 1):
        for i in range(3):
            lift = (3 if (i + frame) % 2 else -1)
            x0 = side * (10 + i * 6)
            out.append(limb([(x0, -14), (x0 + side * 10, -18 + lift), (x0 + side * 14, -2 - (lift > 0) * 3)], 4, RED))
    claw_open = 10 if frame == 1 else 4
    for side in (-1, 1):
        out.append(limb([(side * 16, -20), (side * 26, -30)], 5, RED))
        cx = side * 30
        out.append(path(f"M {cx},-30 C {cx - 12},-34 {cx - 12},-50 {cx},-52 L {cx + side * 2},-42 Z", RED))
        out.append(path(f"M {cx},-30 C {cx + 12},-34 {cx + 10},-48 {cx + side * (claw_open / 2)},-52 L {cx + side * 1},-40 Z", RED))
    out.append(ellipse(0, -20, 22, 13, RED))
    out.append(limb([(-6, -28), (-8, -38)], 3, RED) + limb([(6, -28), (8, -38)], 3, RED))
    out.append(circle(-8, -40, 5, WHITE) + circle(-9, -40, 2.5, INK, stroke=None))
    out.append(circle(8, -40, 5, WHITE) + circle(7, -40, 2.5, INK, stroke=None))
    out.append(path("M -5,-16 Q 0,-12 5,-16", "none", sw=2))
    out.append(blush(-13, -17, 2.6) + blush(13, -17, 2.6))
    out.append(shine(-6, -26, 7, 3, 0.4))
    return "".join(out)


def boar(frame):
    out = [shadow(4, 0, 40, 5.5)]
    out.append(limb([(34, -40), (42, -44), (40, -36)], 3.5, CHOCO))
    out.append(legs4((-20, -10, 18, 28), -28, 9, CHOCO, frame, CHOCO_DK, foot=INK_SOFT))
    out.append(ellipse(4, -40, 36, 20, CHOCO))
    mane = "M -26,-54 L -22,-66 L -16,-57 L -10,-70 L -4,-59 L 2,-70 L 8,-59 L 14,-66 L 18,-56 Z"
    out.append(path(mane, CHOCO_DK))
    out.append(path("M -20,-56 C -34,-60 -44,-48 -48,-38 L -50,-30 C -40,-26 -28,-28 -20,-30 Z", CHOCO))
    out.append(ellipse(-50, -34, 6, 7, PINK))
    out.append(circle(-51, -36, 1.3, INK, stroke=None) + circle(-51, -31, 1.3, INK, stroke=None))
    out.append(path("M -42,-30 C -46,-38 -50,-42 -48,-48 C -44,-42 -40,-38 -38,-32 Z", CREAM, sw=2.5))
    out.append(ellipse(-22, -58, 5, 8, CHOCO_DK, transform="rotate(-25 -22 -58)"))
    out.append(eye(-34, -46, 2.4) + blush(-38, -38, 2.8))
    out.append(shine(0, -50, 14, 4, 0.3, rot=-5))
    return "".join(out)


def dino(frame):
    out = [shadow(4, 0, 52, 6)]
    out.append(path("M 30,-44 C 50,-46 66,-34 72,-20 C 60,-26 44,-28 30,-26 Z", MOSS))
    out.append(legs4((-22, -10, 20, 32), -28, 13, MOSS, frame, MOSS_DK, foot=GRASS_LT, swing=3))
    out.append(ellipse(6, -42, 38, 24, MOSS))
    out.append(ellipse(4, -34, 28, 10, GRASS_LT, stroke=None, opacity=0.8))
    out.append("".join(circle(x, y, r, MOSS_DK, stroke=None) for x, y, r in ((6, -56, 4), (18, -50, 3.2), (-4, -52, 3))))
    frill = "M -24,-80 C -10,-84 2,-70 -2,-52 C -10,-46 -20,-48 -26,-52 Z"
    out.append(path(frill, OCHRE))
    out.append("".join(circle(x, y, 2.4, OCHRE_DK, stroke=None) for x, y in ((-12, -74), (-6, -64), (-8, -54))))
    out.append(ellipse(-40, -50, 20, 15, MOSS))
    out.append(poly([(-52, -46), (-68, -46), (-54, -38)], CREAM, sw=2.5))
    out.append(poly([(-40, -64), (-54, -80), (-46, -60)], CREAM, sw=2.5))
    out.append(poly([(-28, -62), (-36, -80), (-34, -58)], CREAM, sw=2.5))
    out.append(eye(-44, -54, 2.8) + blush(-46, -44, 3))
    out.append(path("M -56,-40 Q -48,-36 -40,-40", "none", sw=2))
    out.append(shine(8, -56, 16, 5, 0.35, rot=-8))
    return "".join(out)


def camel(frame):
    out = [shadow(4, 0, 48, 6)]
    out.append(limb([(38, -72), (46, -64), (44, -54)], 3.5, SAND_DK))
    out.append(legs4((-22, -12, 22, 32), -62, 8, SAND_DK, frame, OCHRE_DK, foot=OCHRE_DK, swing=6))
    out.append(ellipse(6, -74, 36, 18, SAND_DK))
    out.append(path("M -10,-86 C -4,-118 24,-118 30,-86 Z", SAND_DK))
    neck = [(-24, -76), (-40, -92), (-46, -112)]
    out.append(limb(neck, 16, SAND_DK))
    out.append(ellipse(-54, -116, 15, 10, SAND_DK))
    out.append(ellipse(-66, -112, 6, 5, SAND, stroke=None))
    out.append(ellipse(-44, -124, 3, 5, SAND_DK, transform="rotate(-20 -44 -124)"))
    out.append(eye(-56, -120, 2.4) + path("M -66,-108 Q -62,-106 -58,-108", "none", sw=2))
    out.append(path("M -4,-100 Q 8,-108 22,-98", "none", stroke=OCHRE_LT, sw=4))
    out.append(path("M -24,-72 L 28,-72 L 24,-62 L -20,-62 Z", RED, sw=2.5))
    out.append(path("M -20,-66 L 24,-66", "none", stroke=FLAME, sw=2.5))
    return "".join(out)


def deer(frame):
    out = [shadow(2, 0, 34, 5)]
    out.append(ellipse(30, -58, 5, 6, CREAM))
    out.append(legs4((-18, -10, 16, 24), -48, 6, OCHRE_DK, frame, FUR_DK, foot=INK_SOFT, swing=5))
    out.append(ellipse(4, -58, 30, 15, OCHRE_DK))
    out.append("".join(circle(x, y, 2.3, CREAM, stroke=None) for x, y in ((0, -64), (10, -60), (18, -64), (-8, -60), (6, -68))))
    out.append(limb([(-18, -64), (-28, -82)], 12, OCHRE_DK))
    out.append(limb([(-28, -94), (-34, -112), (-30, -122)], 4, WOOD_DK) + limb([(-33, -110), (-42, -116)], 4, WOOD_DK))
    out.append(limb([(-22, -96), (-14, -112), (-18, -122)], 4, WOOD_DK) + limb([(-15, -108), (-6, -114)], 4, WOOD_DK))
    out.append(ellipse(-34, -90, 13, 10, OCHRE_DK))
    out.append(ellipse(-45, -86, 6, 5, CREAM, stroke=None) + circle(-49, -88, 2.2, INK, stroke=None))
    out.append(ellipse(-20, -98, 7, 3.5, OCHRE_DK, transform="rotate(-20 -20 -98)"))
    out.append(eye(-36, -94, 2.4) + blush(-40, -86, 2.4))
    return "".join(out)


def rabbit(frame):
    out = [shadow(0, 0, 18, 3.5)]
    dy = 0 if frame == 1 else -6
    parts = [
        ellipse(8, -10, 9, 5, WHITE) if frame == 1 else ellipse(12, -12, 9, 4, WHITE, transform="rotate(20 12 -12)"),
        circle(16, -20, 5, WHITE),
        ellipse(2, -20, 14, 11, WHITE),
        ellipse(-12, -48, 4.5, 13, WHITE, transform="rotate(-15 -12 -48)"),
        ellipse(-12, -48, 2, 9, PINK, stroke=None, transform="rotate(-15 -12 -48)"),
        ellipse(-4, -46, 4.5, 13, WHITE, transform="rotate(15 -4 -46)"),
        circle(-10, -28, 10, WHITE),
        ellipse(-12, -12, 6, 3, WHITE) if frame == 1 else ellipse(-16, -16, 6, 3, WHITE, transform="rotate(-25 -16 -16)"),
        eye(-14, -30, 2.2),
        circle(-19, -25, 1.6, PINK, stroke=None),
        blush(-12, -23, 2.4),
    ]
    out.append(g(*parts, transform=f"translate(0,{dy})"))
    return "".join(out)


def squirrel(frame):
    out = [shadow(0, 0, 22, 4)]
    sway = 0 if frame == 1 else 4
    out.append(path(f"M 8,-14 C 30,-12 {36 + sway},-30 {28 + sway},-46 C {22 + sway},-58 {6 + sway},-56 {10 + sway},-44 "
                    f"C {20 + sway},-44 {22 + sway},-32 12,-26 Z", OCHRE))
    out.append(path(f"M 12,-20 C 26,-22 {30 + sway},-34 {26 + sway},-42", "none", stroke=OCHRE_LT, sw=3))
    f1, f2 = ((-10, -2), (6, -2)) if frame == 1 else ((-6, -2), (10, -2))
    out.append(ellipse(f1[0], f1[1], 6, 3, OCHRE_DK) + ellipse(f2[0], f2[1], 6, 3, OCHRE_DK))
    out.append(ellipse(0, -16, 12, 13, OCHRE_DK))
    out.append(ellipse(-3, -14, 6, 9, CREAM, stroke=None))
    out.append(circle(-10, -34, 10, OCHRE_DK))
    out.append(poly([(-14, -42), (-12, -52), (-6, -42)], OCHRE_DK, sw=2.5))
    out.append(ellipse(-12, -20, 5, 4.5, WOOD))
    out.append(path("M -17,-22 Q -12,-27 -7,-22 Z", WOOD_DK, sw=2))
    out.append(eye(-13, -36, 2.3) + circle(-20, -31, 1.6, INK, stroke=None) + blush(-12, -29, 2.4))
    return "".join(out)


# (field, kind, canvas width, canvas height, drawing)
KINDS = [
    (1, 1, 110, 112, ibex),
    (2, 1, 96, 76, sheep),
    (3, 1, 130, 96, bear),
    (3, 2, 64, 80, penguin),
    (4, 1, 200, 150, mammoth),
    (5, 1, 96, 72, dog),
    (5, 2, 64, 72, chicken),
    (6, 1, 96, 68, crab),
    (7, 1, 120, 90, boar),
    (7, 2, 160, 100, dino),
    (8, 1, 150, 140, camel),
    (9, 1, 110, 134, deer),
    (9, 2, 64, 74, rabbit),
    (9, 3, 130, 96, lambda f: bear(f, BEAR_BROWN, FUR_DK, OCHRE_LT)),
    (9, 4, 76, 70, squirrel),
]
