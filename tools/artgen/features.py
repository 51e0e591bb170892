"""Scenery that grows on the fields: huts, crops, cacti, igloos, the volcano and so on.

Every piece is drawn around its foot: (0, 0) is the middle of where it stands on the ground,
and it rises to about 100 units. Pieces are keyed by the object number the map uses, so the
level pictures show exactly what the field holds.
"""

from lib import *  # noqa: F401,F403

THATCH = "#d9b062"
THATCH_DK = "#a97e36"
CLAY = "#c8703e"
CLAY_DK = "#97502a"
CACTUS = "#5f9e4a"
PALM = "#4f9a3c"
LAVA = "#f25c1e"
ROCK_DK = "#5b5249"


def hut():
    return (shadow(0, 0, 46, 8)
            + path("M -44,0 C -40,-50 -14,-78 0,-86 C 14,-78 40,-50 44,0 Z", THATCH)
            + path("M -30,-34 L 30,-34 M -38,-14 L 38,-14 M -18,-56 L 18,-56", "none", stroke=THATCH_DK, sw=3)
            + path("M -13,0 C -13,-26 13,-26 13,0 Z", CHOCO_DK)
            + limb([(-4, -86), (-10, -100)], 3.5, WOOD) + limb([(4, -86), (10, -100)], 3.5, WOOD))


def bonfire(frame=1):
    flick = 0 if frame == 1 else 4
    return (shadow(0, 0, 34, 7)
            + "".join(ellipse(x, -4, 8, 6, STONE) for x in (-26, -12, 12, 26))
            + limb([(-22, -4), (18, -16)], 7, WOOD) + limb([(22, -4), (-18, -16)], 7, WOOD)
            + path(f"M -16,-10 C -22,-34 {-6 - flick},-46 {2 - flick},-66 C 8,-50 26,-40 16,-10 Z", FIRE)
            + path(f"M -8,-10 C -10,-26 {-2 + flick},-32 {2 + flick},-44 C 6,-32 14,-26 8,-10 Z", FLAME, stroke=None))


def pots():
    return (shadow(0, 0, 36, 6)
            + path("M -34,-2 C -44,-20 -34,-38 -28,-42 L -10,-42 C -4,-38 6,-20 -4,-2 Z", CLAY)
            + rect(-30, -48, 22, 8, CLAY_DK, rx=3, sw=2.5)
            + path("M -34,-22 L -4,-22", "none", stroke=CLAY_DK, sw=3)
            + path("M 4,-2 C -2,-14 6,-28 12,-30 L 26,-30 C 32,-28 40,-14 34,-2 Z", OCHRE)
            + rect(10, -36, 18, 7, OCHRE_DK, rx=3, sw=2.5)
            + path("M 6,-14 L 32,-14", "none", stroke=OCHRE_DK, sw=2.5, stroke_dasharray="4 4"))


def longhouse():
    return (shadow(0, 0, 62, 9)
            + rect(-50, -42, 100, 42, WOOD, rx=4)
            + path("M -50,-28 L 50,-28 M -50,-14 L 50,-14", "none", stroke=WOOD_DK, sw=2.5)
            + path("M -64,-36 L 0,-92 L 64,-36 Z", THATCH)
            + path("M -40,-56 L 40,-56 M -22,-72 L 22,-72", "none", stroke=THATCH_DK, sw=3)
            + path("M -12,0 L -12,-26 C -12,-32 12,-32 12,-26 L 12,0 Z", CHOCO_DK)
            + rect(24, -30, 14, 12, SKY_DUSK, rx=2, sw=2.5)
            + limb([(30, -70), (30, -96)], 7, STONE) + path("M 26,-104 C 20,-114 36,-118 30,-128", "none", stroke=STONE_LT, sw=3))


def totem():
    faces = ""
    for i, (c, y) in enumerate(((RED, -24), (GOLD, -56), (LEAF, -88))):
        faces += (rect(-16, y - 16, 32, 32, c, rx=6)
                  + circle(-7, y - 4, 4, WHITE, sw=2) + circle(7, y - 4, 4, WHITE, sw=2)
                  + circle(-7, y - 4, 1.8, INK, stroke=None) + circle(7, y - 4, 1.8, INK, stroke=None)
                  + rect(-8, y + 5, 16, 5, INK_SOFT, rx=2, stroke=None))
    wings = path("M -16,-96 L -44,-108 L -40,-92 Z", SKY) + path("M 16,-96 L 44,-108 L 40,-92 Z", SKY)
    return shadow(0, 0, 26, 6) + rect(-18, -106, 36, 106, WOOD, rx=6) + faces + wings \
        + poly([(-12, -104), (0, -124), (12, -104)], FIRE, sw=2.5)


def sprouts():
    out = [shadow(0, 0, 34, 5), ellipse(0, -3, 32, 7, CHOCO, sw=2.5)]
    for x in (-18, 0, 18):
        out.append(limb([(x, -6), (x, -16)], 3, MOSS_DK))
        out.append(ellipse(x - 6, -18, 6, 3.5, LEAF, sw=2, transform=f"rotate(-25 {x - 6} -18)"))
        out.append(ellipse(x + 6, -18, 6, 3.5, LEAF, sw=2, transform=f"rotate(25 {x + 6} -18)"))
    return "".join(out)


def seedlings():
    out = [shadow(0, 0, 34, 5), ellipse(0, -3, 32, 7, CHOCO, sw=2.5)]
    for x in (-18, 0, 18):
        out.append(limb([(x, -6), (x, -34)], 3.5, MOSS_DK))
        for y, s in ((-16, -1), (-24, 1), (-32, -1)):
            out.append(ellipse(x + s * 7, y, 8, 4, LEAF, sw=2, transform=f"rotate({s * 30} {x + s * 7} {y})"))
    return "".join(out)


def wheat(ripe=False):
    stalk, ear = (OCHRE_DK, GOLD) if ripe else (MOSS_DK, GRASS)
    out = [shadow(0, 0, 34, 5), ellipse(0, -3, 32, 7, CHOCO, sw=2.5)]
    for x, h in ((-20, 46), (-8, 54), (6, 50), (20, 44)):
        out.append(limb([(x, -6), (x + 2, -h)], 3, stalk))
        out.append(ellipse(x + 3, -h - 8, 5, 11, ear, sw=2.5))
    return "".join(out)


def pumpkins():
    out = [shadow(0, 0, 38, 6)]
    for x, r in ((-16, 16), (18, 13)):
        out.append(ellipse(x, -r, r + 4, r, FIRE))
        out.append(path(f"M {x},{-2 * r} C {x - 6},{-r} {x - 6},{-r} {x},0 M {x},{-2 * r} C {x + 6},{-r} {x + 6},{-r} {x},0",
                        "none", stroke=OCHRE_DK, sw=2.5))
        out.append(limb([(x, -2 * r), (x + 3, -2 * r - 8)], 4, MOSS_DK))
    out.append(ellipse(2, -40, 10, 6, LEAF, sw=2.5, transform="rotate(-20 2 -40)"))
    return "".join(out)


def corn():
    out = [shadow(0, 0, 30, 5)]
    for x in (-14, 12):
        out.append(limb([(x, 0), (x, -72)], 4, MOSS))
        out.append(ellipse(x + 8, -44, 6, 14, GOLD, sw=2.5, transform=f"rotate(20 {x + 8} -44)"))
        out.append(path(f"M {x},-20 C {x - 20},-28 {x - 24},-40 {x - 24},-48 C {x - 12},-40 {x - 4},-34 {x},-30 Z", LEAF, sw=2.5))
        out.append(path(f"M {x},-56 C {x + 16},-64 {x + 20},-74 {x + 22},-82 C {x + 10},-76 {x + 4},-70 {x},-66 Z", LEAF, sw=2.5))
    return "".join(out)


def cabbages():
    out = [shadow(0, 0, 38, 6)]
    for x, r in ((-18, 15), (16, 17)):
        out.append(circle(x, -r, r, GRASS_LT))
        out.append(path(f"M {x - r},{-r} C {x - r / 2},{-r * 1.8} {x + r / 2},{-r * 1.8} {x + r},{-r}", "none", stroke=MOSS, sw=3))
        out.append(path(f"M {x},{-2 * r} L {x},{-4}", "none", stroke=MOSS, sw=2.5))
    return "".join(out)


def fence(flowers=False):
    out = [shadow(0, 0, 42, 5)]
    out.append(limb([(-40, -14), (40, -14)], 5, WOOD) + limb([(-40, -28), (40, -28)], 5, WOOD))
    for x in (-36, -12, 12, 36):
        out.append(rect(x - 5, -38, 10, 38, WOOD, rx=3, sw=2.5))
    if flowers:
        for x, c in ((-24, PINK), (0, GOLD), (24, RED)):
            out.append(limb([(x, 0), (x, -46)], 3, MOSS_DK))
            out.append("".join(circle(x + 6 * math.cos(math.radians(a)), -48 + 6 * math.sin(math.radians(a)), 5, c, sw=2)
                               for a in range(0, 360, 72)) + circle(x, -48, 4, FLAME, sw=2))
    return "".join(out)


def haystack():
    return (shadow(0, 0, 38, 6)
            + path("M -36,0 C -38,-40 -16,-60 0,-60 C 16,-60 38,-40 36,0 Z", GOLD)
            + path("M -28,-20 L -20,-26 M -6,-34 L 2,-42 M 14,-18 L 22,-26 M -16,-46 L -8,-50", "none", stroke=GOLD_DK, sw=3)
            + limb([(10, -52), (30, -86)], 3.5, WOOD))


def scarecrow():
    return (shadow(0, 0, 26, 5)
            + limb([(0, 0), (0, -70)], 5, WOOD) + limb([(-34, -54), (34, -54)], 5, WOOD)
            + path("M -18,-60 L 18,-60 L 22,-26 L -22,-26 Z", BLUE)
            + rect(-8, -52, 6, 8, GOLD, stroke=None) + rect(6, -40, 7, 7, RED, stroke=None)
            + circle(0, -78, 13, SAND)
            + circle(-5, -80, 2, INK, stroke=None) + circle(5, -80, 2, INK, stroke=None)
            + path("M -5,-73 Q 0,-70 5,-73", "none", sw=2)
            + ellipse(0, -90, 22, 5, THATCH) + path("M -11,-91 C -10,-104 10,-104 11,-91 Z", THATCH))


def well():
    return (shadow(0, 0, 34, 6)
            + rect(-28, -30, 56, 30, STONE_LT, rx=6)
            + path("M -28,-16 L 28,-16 M -10,-30 L -10,-16 M 12,-16 L 12,0", "none", stroke=STONE, sw=2.5)
            + ellipse(0, -30, 28, 7, WATER_DK)
            + limb([(-24, -30), (-24, -70)], 5, WOOD) + limb([(24, -30), (24, -70)], 5, WOOD)
            + path("M -34,-66 L 0,-90 L 34,-66 Z", RED)
            + line(0, -70, 0, -48, sw=2) + rect(-6, -50, 12, 10, WOOD, rx=2, sw=2.5))


def hide_rack():
    return (shadow(0, 0, 40, 6)
            + limb([(-34, 0), (-30, -64)], 5, WOOD) + limb([(34, 0), (30, -64)], 5, WOOD)
            + limb([(-38, -60), (38, -60)], 5, WOOD)
            + path("M -26,-58 C -32,-40 -26,-22 -20,-16 L -2,-16 C 4,-24 6,-44 0,-58 Z", FUR)
            + path("M 6,-58 C 2,-44 6,-30 10,-26 L 24,-26 C 28,-32 30,-46 26,-58 Z", SAND_DK)
            + ellipse(-14, -40, 4, 3, FUR_DK, stroke=None) + ellipse(-8, -28, 3, 2.4, FUR_DK, stroke=None))


def boulder():
    return (shadow(0, 0, 56, 9)
            + path("M -54,0 C -60,-40 -30,-74 4,-72 C 40,-70 62,-40 56,0 Z", STONE)
            + path("M -30,-52 C -20,-62 -4,-64 10,-60", "none", stroke=STONE_LT, sw=5)
            + path("M 24,-30 L 34,-18 L 30,-6", "none", stroke=STONE_DK, sw=3)
            + ellipse(-20, -20, 10, 6, MOSS, stroke=None, opacity=0.8))


def palm():
    out = [shadow(0, 0, 30, 5)]
    out.append(path("M -6,0 C -2,-30 6,-60 16,-88 L 24,-86 C 16,-60 8,-30 8,0 Z", WOOD))
    for y in (-20, -40, -60):
        out.append(path(f"M {-2 + (-y) / 6},{y} L {10 + (-y) / 6},{y - 4}", "none", stroke=WOOD_DK, sw=2.5))
    for a in (-160, -120, -60, -20, 20):
        r = math.radians(a)
        x2, y2 = 20 + 44 * math.cos(r), -88 + 30 * math.sin(r) + 20
        out.append(path(f"M 20,-88 Q {20 + 30 * math.cos(r)},{-108 + 20 * math.sin(r)} {x2:.1f},{y2:.1f} "
                        f"Q {20 + 20 * math.cos(r)},{-92 + 10 * math.sin(r)} 20,-88 Z", PALM, sw=2.5))
    out.append(circle(14, -84, 5, CHOCO, sw=2) + circle(24, -82, 5, CHOCO, sw=2))
    return "".join(out)


def shells():
    return (shadow(0, 0, 30, 5)
            + path("M -26,0 C -30,-20 -12,-28 -2,-22 C 6,-28 22,-22 18,0 Z", STONE_LT)
            + path("M -16,-4 C -18,-18 -4,-26 4,-10 Z", STONE, sw=2)
            + g(path("M 0,0 L -10,-16 C -6,-22 6,-22 10,-16 Z", PINK, sw=2.5)
                + path("M 0,0 L -4,-18 M 0,0 L 4,-18", "none", stroke=RED, sw=2), transform="translate(26,0)")
            + poly(star(-30, -8, 8, 3.5), FIRE, sw=2))


def seaweed(frame=1):
    sway = 4 if frame == 1 else -4
    out = [shadow(0, 0, 22, 4)]
    for x, h, c in ((-10, 56, MOSS), (4, 70, LEAF), (14, 44, MOSS_DK)):
        out.append(limb([(x, 0), (x + sway, -h / 3), (x - sway, -2 * h / 3), (x + sway, -h)], 7, c))
    return "".join(out)


def island():
    return (path("M -70,0 C -64,-18 -30,-24 0,-24 C 30,-24 64,-18 70,0 Z", SAND)
            + path("M -90,0 q 10,-6 20,0 t 20,0 t 20,0 t 20,0 t 20,0 t 20,0 t 20,0 t 20,0 t 20,0",
                   "none", stroke=WATER_LT, sw=3.5)
            + at(-10, -20, 0.6, palm) + at(22, -18, 0.45, palm, mirror=True))


def cactus():
    return (shadow(0, 0, 24, 5)
            + path("M -22,-46 C -24,-60 -12,-60 -12,-46 L -12,-34 L -6,-34", "none", stroke=INK, sw=12)
            + path("M -22,-46 C -24,-60 -12,-60 -12,-46 L -12,-34 L -6,-34", "none", stroke=CACTUS, sw=7)
            + path("M 22,-56 C 24,-70 12,-70 12,-56 L 12,-42 L 6,-42", "none", stroke=INK, sw=12)
            + path("M 22,-56 C 24,-70 12,-70 12,-56 L 12,-42 L 6,-42", "none", stroke=CACTUS, sw=7)
            + rect(-10, -80, 20, 80, CACTUS, rx=10)
            + path("M -3,-70 L -3,-8 M 4,-66 L 4,-6", "none", stroke=MOSS_DK, sw=2)
            + circle(0, -82, 6, PINK, sw=2))


def sphinx():
    """Lying lion body with a striped head-dress, facing left like the animals."""
    stripes = "".join(path(f"M {x},-66 L {x + 2},-34", "none", stroke=BLUE, sw=3.5) for x in (-45, -37, -19, -11))
    return (shadow(0, 0, 58, 8)
            + path("M 40,-22 C 56,-26 60,-10 52,-4", "none", stroke=INK, sw=7)
            + path("M 40,-22 C 56,-26 60,-10 52,-4", "none", stroke=SAND_DK, sw=3.5)
            + path("M -30,0 L -30,-30 C -18,-46 30,-46 46,-30 L 50,0 Z", SAND_DK)
            + rect(-68, -12, 46, 12, SAND_DK, rx=5)
            + path("M -54,-30 L -48,-68 C -42,-80 -14,-80 -8,-68 L -2,-30 Z", GOLD)
            + stripes
            + ellipse(-28, -50, 12, 14, SAND)
            + circle(-33, -53, 1.8, INK, stroke=None) + circle(-23, -53, 1.8, INK, stroke=None)
            + path("M -32,-44 Q -28,-41 -24,-44", "none", sw=2)
            + rect(-31, -38, 6, 8, BLUE, rx=2, sw=2))


def pyramid():
    return (shadow(0, 0, 70, 9)
            + poly([(-70, 0), (0, -96), (20, 0)], SAND)
            + poly([(20, 0), (0, -96), (70, 0)], SAND_DK)
            + path("M -52,-24 L 14,-24 M -34,-48 L 8,-48 M -18,-72 L 4,-72", "none", stroke=OCHRE_DK, sw=2.5)
            + poly([(-8, -96), (0, -108), (8, -96), (0, -92)], GOLD, sw=2.5))


def lake():
    return (ellipse(0, -24, 96, 26, SAND_DK)
            + ellipse(0, -24, 88, 21, WATER)
            + path("M -50,-28 L -28,-28 M 10,-20 L 40,-20 M -8,-34 L 8,-34", "none", stroke=WATER_LT, sw=3)
            + ellipse(-66, -16, 8, 5, LEAF, sw=2) + ellipse(70, -30, 7, 4, LEAF, sw=2))


def igloo():
    return (shadow(0, 0, 48, 7)
            + path("M -44,0 C -44,-60 44,-60 44,0 Z", SNOW)
            + path("M -40,-18 L 40,-18 M -30,-36 L 30,-36 M -12,0 L -12,-18 M 14,-18 L 14,-36 M -16,-36 L -22,-18 "
                   "M 26,-18 L 26,0", "none", stroke=ICE, sw=2.5)
            + path("M 28,0 C 28,-24 60,-24 60,0 Z", SNOW)
            + path("M 36,0 C 36,-14 52,-14 52,0 Z", NIGHT))


def fir_tree(lights=True):
    out = [shadow(0, 0, 32, 5), rect(-6, -16, 12, 16, WOOD_DK, rx=2, sw=2.5)]
    for y, w in ((-14, 34), (-40, 28), (-64, 20)):
        out.append(poly([(-w, y), (0, y - 36), (w, y)], MOSS_DK))
        out.append(path(f"M {-w + 6},{y - 2} Q 0,{y + 4} {w - 6},{y - 2}", "none", stroke=SNOW, sw=4))
    if lights:
        for x, y, c in ((-14, -24, RED), (10, -30, GOLD), (-6, -50, SKY), (8, -56, RED), (-16, -8, GOLD), (16, -12, SKY)):
            out.append(circle(x, y, 3.6, c, sw=2))
        out.append(poly(star(0, -100, 10, 4.4), GOLD, sw=2.5))
    return "".join(out)


def volcano(frame=1):
    puff = 0 if frame == 1 else 6
    return (path("M -110,0 L -40,-96 C -30,-106 30,-106 40,-96 L 110,0 Z", ROCK_DK)
            + path("M -36,-92 C -26,-100 26,-100 36,-92 L 24,-76 L 10,-84 L 0,-70 L -14,-84 L -26,-76 Z", LAVA)
            + path("M 2,-72 C -6,-50 10,-34 -2,0 L 14,0 C 22,-30 8,-50 14,-74 Z", LAVA, sw=2.5)
            + circle(-10 - puff, -118, 14 + puff / 2, STONE_LT) + circle(12, -132 - puff, 18, STONE_LT)
            + circle(-6 + puff, -150 - puff, 12, STONE_LT))


def fossil():
    return (ellipse(0, -10, 24, 12, SAND_DK)
            + limb([(-16, -10), (14, -10)], 4, CREAM)
            + "".join(limb([(x, -16), (x, -4)], 3, CREAM) for x in (-8, 0, 8))
            + circle(-18, -10, 5, CREAM, sw=2))


def stone_circle():
    out = [shadow(0, 0, 60, 9)]
    for x, h in ((-48, 36), (48, 36)):
        out.append(rect(x - 9, -h, 18, h, STONE, rx=4))
    out.append(rect(-20, -52, 16, 52, STONE, rx=4) + rect(6, -52, 16, 52, STONE, rx=4))
    out.append(rect(-28, -64, 58, 14, STONE_LT, rx=4))
    return "".join(out)


def menhir():
    return (shadow(0, 0, 22, 5)
            + path("M -16,0 C -20,-40 -12,-80 0,-86 C 14,-80 20,-40 16,0 Z", STONE)
            + path("M -6,-60 C -2,-50 -8,-40 -4,-30 M 6,-56 L 8,-44", "none", stroke=STONE_DK, sw=3)
            + circle(0, -70, 5, OCHRE, stroke=None, opacity=0.9))


def windmill(frame=1):
    rot = 0 if frame == 1 else 45
    blades = "".join(g(path("M 0,0 L -6,-48 L 6,-52 Z", CREAM) + path("M 0,-8 L 0,-48", "none", stroke=WOOD_DK, sw=2),
                       transform=f"rotate({a + rot})") for a in (0, 90, 180, 270))
    return (shadow(0, 0, 30, 6)
            + path("M -24,0 L -14,-70 L 14,-70 L 24,0 Z", WOOD)
            + path("M -8,0 L -8,-16 C -8,-24 8,-24 8,-16 L 8,0 Z", WOOD_DK)
            + path("M -20,-74 L 0,-96 L 20,-74 Z", RED)
            + g(blades + circle(0, 0, 5, GREY), transform="translate(0,-76)"))


def beehive():
    return (shadow(0, 0, 26, 5)
            + limb([(0, 0), (0, -30)], 5, WOOD)
            + path("M -20,-30 C -24,-56 -12,-70 0,-70 C 12,-70 24,-56 20,-30 Z", GOLD)
            + path("M -20,-42 L 20,-42 M -18,-54 L 18,-54", "none", stroke=GOLD_DK, sw=2.5)
            + ellipse(0, -34, 5, 4, CHOCO_DK, stroke=None)
            + "".join(g(ellipse(0, 0, 5, 3.5, GOLD, sw=2) + ellipse(-1, -4, 3, 2, WHITE, sw=2),
                        transform=f"translate({x},{y})") for x, y in ((26, -62), (-28, -52))))


# Object number → drawing, for every number the map places as a picture or clip.
BY_NUMBER = {
    1: hut, 2: bonfire, 3: pots, 4: longhouse, 5: totem,
    6: sprouts, 7: seedlings, 8: wheat, 9: pumpkins, 10: corn, 11: lambda: wheat(True), 12: cabbages,
    14: fence, 15: lambda: fence(True), 16: haystack, 17: scarecrow, 18: beehive,
    20: hide_rack, 21: boulder, 22: palm, 23: island, 24: cactus, 25: sphinx, 26: pyramid, 27: lake,
    28: igloo, 29: fir_tree, 30: volcano, 31: stone_circle, 32: menhir, 33: windmill, 34: well,
    35: shells, 36: seaweed,
}


# Natural extent of each still picture around its foot: (half width, height above the foot).
_EXTENT = {1: (50, 102), 3: (46, 50), 4: (66, 130), 5: (46, 126), 6: (36, 26), 7: (36, 42), 8: (36, 84),
           9: (42, 52), 10: (52, 86), 11: (36, 84), 12: (40, 36), 14: (44, 40), 15: (44, 58), 16: (40, 88),
           17: (38, 106), 18: (36, 74), 20: (42, 68), 22: (66, 124), 24: (28, 90), 28: (62, 46), 31: (62, 66),
           32: (24, 88), 34: (38, 92), 35: (40, 30)}
# The map shows these pictures at 0.4 (the hut at 0.8); drawing them this much larger keeps them
# in step with the people, who stand about 48 map units tall.
_PICTURE_SCALE = {1: 0.9, 28: 2.2, 31: 2.0}


def pictures():
    for number, (hw, h) in _EXTENT.items():
        k = _PICTURE_SCALE.get(number, 1.5)
        w = math.ceil(2 * hw * k) + 8
        foot = math.ceil(h * k) + 4
        height = foot + math.ceil(10 * k) + 2
        yield f"Object{number}", w, height, at(w / 2, foot, k, BY_NUMBER[number])
