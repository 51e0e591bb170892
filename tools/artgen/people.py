"""People of the Ravun era: one figure drawn in many outfits and poses.

A figure is drawn around its feet: (0, 0) is the middle of the ground contact, the head
top is about 84 units above. Member pictures place it at (40, 90) on an 80 x 96 canvas.
"""

from lib import *  # noqa: F401,F403

PERSON_W, PERSON_H = 80, 96
FEET = (40, 90)

_OUTFITS = {
    # outfit: colours per sex (main, trim)
    "fur": {1: (FUR, FUR_DK), 2: (OCHRE_LT, OCHRE_DK)},
    "snow": {1: (RED, WHITE), 2: (PURPLE, WHITE)},
    "desert": {1: (CREAM, RED), 2: (CREAM, BLUE)},
    "beach": {1: (LEAF, MOSS_DK), 2: (LEAF, MOSS_DK)},
}


def _arms_for(frame):
    if frame == 1:
        return (-18, -27), (17, -33)
    if frame == 2:
        return (-17, -33), (18, -27)
    return (-17, -29), (17, -29)


def _legs(frame, skin=SKIN, foot=FUR_DK, long_robe=False):
    out = []
    for side, lift in ((-1, 4 if frame == 2 else 0), (1, 4 if frame == 1 else 0)):
        x = 6.5 * side
        if not long_robe:
            out.append(limb([(x, -24), (x, -5 - lift)], 8, skin))
        out.append(ellipse(x + side, -4 - lift, 6.5, 4, foot))
    return "".join(out)


def _hem(x_left, x_right, y, teeth=4, depth=3.5):
    step = (x_right - x_left) / (teeth * 2)
    pts = []
    for i in range(teeth * 2 + 1):
        pts.append(f"{x_right - i * step:.1f},{y + (depth if i % 2 else 0):.1f}")
    return " L ".join(pts)


def _body(sex, outfit):
    main, trim = _OUTFITS[outfit][sex]
    if outfit == "snow":
        return (path(f"M -13,-46 Q 0,-50 13,-46 L 18,-16 Q 0,-11 -18,-16 Z", main)
                + path("M -18,-18 Q 0,-13 18,-18 L 18,-14 Q 0,-9 -18,-14 Z", WHITE, sw=2)
                + line(0, -44, 0, -17, stroke=INK, sw=2))
    if outfit == "desert":
        return (path("M -13,-46 Q 0,-50 13,-46 L 19,-6 Q 0,-2 -19,-6 Z", main)
                + path("M -15,-30 L 15,-30 L 15,-25 L -15,-25 Z", trim, sw=2))
    if outfit == "beach":
        top = ""
        if sex == 2:
            top = path("M -12,-44 Q 0,-47 12,-44 L 12,-36 Q 0,-33 -12,-36 Z", OCHRE_LT, sw=2.5)
        chest = path("M -12,-46 Q 0,-49 12,-46 L 13,-26 L -13,-26 Z", SKIN)
        skirt = path(f"M -14,-28 L 14,-28 L {_hem(16, -16, -14, 5, 5)} Z", main)
        shells = "".join(circle(x, -41 if sex == 1 else -46, 2.2, WHITE, sw=2) for x in (-5, 0, 5)) if sex == 1 else ""
        return chest + top + skirt + shells
    # fur
    if sex == 1:
        d = f"M -13,-45 Q -2,-48 5,-45 L 13,-37 L 16,-20 L {_hem(16, -16, -20)} Z"
        spots = ellipse(-5, -33, 3, 2.2, trim, stroke=None) + ellipse(6, -27, 2.6, 2, trim, stroke=None) \
            + ellipse(-8, -24, 2.2, 1.8, trim, stroke=None)
        return path("M -12,-46 Q 0,-49 12,-46 L 13,-30 L -13,-30 Z", SKIN) + path(d, main) + spots
    d = f"M -12,-46 Q 0,-49 12,-46 L 18,-16 L {_hem(18, -18, -16, 5)} Z"
    spots = ellipse(-6, -36, 2.6, 2, trim, stroke=None) + ellipse(5, -30, 2.6, 2, trim, stroke=None) \
        + ellipse(-4, -23, 2.2, 1.8, trim, stroke=None) + ellipse(9, -21, 2, 1.6, trim, stroke=None)
    return path(d, main) + path("M -13,-30 L 13,-30 L 13.5,-27 L -13.5,-27 Z", RED, sw=2)


def _head(sex, outfit, look=0, hat=False, back=False):
    out = []
    hx = 0
    hy = -62
    if outfit == "snow":
        out.append(circle(hx, hy, 24, ICE))
        out.append(circle(hx, hy + 1, 16.5, SKIN))
        out.append(circle(hx, hy + 1, 18, "none", stroke=WHITE, sw=4.5))
    else:
        if sex == 2 and outfit != "desert":
            out.append(path("M -21,-62 C -23,-42 -19,-37 -12,-39 L 12,-39 C 19,-37 23,-42 21,-62 Z", HAIR_W))
        out.append(circle(-17, hy + 2, 4.5, SKIN))
        out.append(circle(17, hy + 2, 4.5, SKIN))
        out.append(circle(hx, hy, 18.5, SKIN))
        if outfit == "desert":
            main, trim = _OUTFITS[outfit][sex]
            out.append(path("M -21,-56 C -23,-80 -10,-83 0,-83 C 10,-83 23,-80 21,-56 L 24,-36 L 15,-40 "
                            "C 17,-52 16,-66 0,-68 C -16,-66 -17,-52 -15,-40 L -24,-36 Z", SAND))
            out.append(path("M -18,-70 Q 0,-76 18,-70 L 18,-66 Q 0,-72 -18,-66 Z", trim, sw=2))
        elif sex == 1:
            out.append(path("M -19,-60 C -21,-77 -9,-83 0,-82 C 10,-83 21,-77 19,-60 L 14,-67 L 9,-62 "
                            "L 4,-68 L -2,-63 L -7,-69 L -12,-63 Z", HAIR))
            if not hat:
                out.append(g(ellipse(0, 0, 8, 2.4, WHITE, sw=2), circle(-8, -2, 2.6, WHITE, sw=2),
                             circle(-8, 2, 2.6, WHITE, sw=2), circle(8, -2, 2.6, WHITE, sw=2),
                             circle(8, 2, 2.6, WHITE, sw=2), ellipse(0, 0, 7, 1.6, WHITE, stroke=None),
                             transform="translate(6,-80) rotate(-20)"))
        else:
            out.append(path("M -19,-60 C -21,-78 -8,-82 0,-81 C 8,-82 21,-78 19,-60 C 14,-69 6,-71 0,-67 "
                            "C -6,-71 -14,-69 -19,-60 Z", HAIR_W))
            if not hat:
                petals = "".join(circle(13 + 4.2 * math.cos(math.radians(a)), -73 + 4.2 * math.sin(math.radians(a)),
                                        3.3, PINK, sw=2) for a in range(0, 360, 72))
                out.append(petals + circle(13, -73, 2.6, FLAME, sw=2))
    if hat:
        out.append(ellipse(0, -76, 27, 7, SAND))
        out.append(path("M -13,-77 C -12,-92 12,-92 13,-77 Z", SAND))
        out.append(path("M -13,-80 Q 0,-76 13,-80 L 13,-77 Q 0,-73 -13,-77 Z", RED, sw=2))
    if back:  # seen from behind: all hair, no face
        out.append(circle(hx, hy - 1, 18.5, HAIR if sex == 1 else HAIR_W))
        if sex == 2:
            out.append(path("M -18,-60 C -20,-42 -14,-38 0,-38 C 14,-38 20,-42 18,-60 Z", HAIR_W))
        return "".join(out)
    # face
    ex = look
    out.append(ellipse(ex - 6.5, -58, 2.4, 3.1, INK, stroke=None))
    out.append(ellipse(ex + 6.5, -58, 2.4, 3.1, INK, stroke=None))
    out.append(circle(ex - 5.8, -59.2, 0.9, WHITE, stroke=None))
    out.append(circle(ex + 7.2, -59.2, 0.9, WHITE, stroke=None))
    out.append(circle(ex - 11.5, -52, 3.2, PINK, stroke=None, opacity=0.75))
    out.append(circle(ex + 11.5, -52, 3.2, PINK, stroke=None, opacity=0.75))
    out.append(path(f"M {ex - 3},-51.5 Q {ex},-48.5 {ex + 3},-51.5", "none", sw=2))
    return "".join(out)


# Both arms thrown up, elbows wide so that the forearms stand clear of the head (straight arms
# to raised hands would hide behind it and read as ears); and one arm up, the other down.
CHEER_ARMS = ([(-11, -42), (-26, -54), (-32, -80)], [(11, -42), (26, -54), (32, -80)])
WAVE_LEFT_ARMS = ([(-11, -42), (-26, -54), (-32, -78)], [(11, -42), (18, -30)])
WAVE_RIGHT_ARMS = ([(-11, -42), (-18, -30)], [(11, -42), (26, -54), (32, -78)])
PUZZLED_ARMS = ([(-11, -42), (-28, -50), (-22, -72)], [(11, -42), (16, -30)])  # scratching the head


def person(sex=1, frame=0, outfit="fur", pose=None, look=0, hat=False, hands=None, arms=None):
    """One figure. frame 1/2 are the two walking steps, 0 stands still. pose "sit" leaves out
    the legs and the shadow (the caller seats the figure); pose "back" shows it from behind.
    arms, two point lists from each shoulder through the elbow to the hand, bends the arms
    and draws them over the body (hands on the hips, arms raised clear of the head)."""
    skin_arm = SKIN
    if outfit == "snow":
        skin_arm = _OUTFITS["snow"][sex][0]
    hl, hr = hands or _arms_for(frame)
    out = []
    pose = pose or ""
    if "sit" not in pose:
        out.append(shadow(0, 0, 19, 4.5))
        out.append(_legs(frame, long_robe=(outfit == "desert"),
                         foot=(WHITE if outfit == "snow" else FUR_DK)))
    if outfit == "snow":
        out.append(limb([(-6.5, -18), (-6.5, -6 - (4 if frame == 2 else 0))], 9, FUR_DK))
        out.append(limb([(6.5, -18), (6.5, -6 - (4 if frame == 1 else 0))], 9, FUR_DK))
    bent = ""
    if arms:
        bent = "".join(limb(list(a), 7, skin_arm) for a in arms)
        hl, hr = arms[0][-1], arms[1][-1]
    else:
        out.append(limb([(-11, -42), hl], 7, skin_arm))
        out.append(limb([(11, -42), hr], 7, skin_arm))
    mittens = ""
    if outfit == "snow":
        mittens = circle(hl[0], hl[1], 4.5, WHITE, sw=2.5) + circle(hr[0], hr[1], 4.5, WHITE, sw=2.5)
    if not arms:
        out.append(mittens)
    out.append(_body(sex, outfit))
    if arms:
        out.append(bent + mittens)
    out.append(_head(sex, outfit, look=look, hat=hat, back=("back" in pose)))
    return "".join(out)


def outfit_colour(sex, outfit="fur"):
    """The main colour of an outfit."""
    return _OUTFITS[outfit][sex][0]


def seated_legs():
    """Crossed legs of a seated figure."""
    return (ellipse(-9, -7, 13, 6.5, SKIN) + ellipse(9, -7, 13, 6.5, SKIN)
            + ellipse(-18, -4, 6, 4, FUR_DK) + ellipse(18, -4, 6, 4, FUR_DK))


def seated(sex, facing=True, hands=None, outfit="fur"):
    """Sitting cross-legged on the ground, seen from the front or from behind."""
    legs = seated_legs()
    if facing:
        fig = person(sex, 0, outfit, pose="sit", hands=hands or ((-10, -32), (10, -32)))
        return shadow(0, 0, 22, 5) + g(fig, transform="translate(0,14)") + legs
    fig = person(sex, 0, outfit, pose="sit-back", hands=hands or ((-17, -30), (17, -30)))
    return shadow(0, 0, 22, 5) + legs + g(fig, transform="translate(0,14)")


def buried(sex):
    """Buried in the sand up to the neck, only the head looking out."""
    head = _head(sex, "fur", look=0)
    mound = (path("M -34,0 C -30,-22 -14,-30 0,-30 C 14,-30 30,-22 34,0 Z", SAND)
             + path("M -20,-12 L -14,-14 M 10,-8 L 16,-10 M -4,-20 L 2,-21", "none", stroke=SAND_DK, sw=2.5))
    return shadow(0, 0, 36, 5) + mound + g(head, transform="translate(0,30)") \
        + path("M -22,-26 C -10,-32 10,-32 22,-26 L 20,-20 C 8,-24 -8,-24 -20,-20 Z", SAND, sw=2.5) \
        + circle(24, -6, 4, PINK, sw=2) + poly(star(-26, -6, 6, 2.6), FIRE, sw=2)


def lake_boat(frame):
    """A log raft on the forest lake with someone fishing; drawn around the raft's middle."""
    out = []
    dx = 0 if frame == 1 else 5
    out.append(path(f"M {-64 + dx},8 q 10,-6 20,0 t 20,0 t 20,0 t 20,0 t 20,0 t 20,0",
                    "none", stroke=WATER_LT, sw=4))
    rod_tip = (56, -70) if frame == 1 else (52, -66)
    out.append(g(seated(2, hands=((8, -36), (16, -40))), transform="translate(-4,-10)"))
    out.append(limb([(14, -30), rod_tip], 3.5, WOOD))
    out.append(path(f"M {rod_tip[0]},{rod_tip[1]} L {rod_tip[0] + 4},2", "none", stroke=INK, sw=2))
    out.append(circle(rod_tip[0] + 4, 2, 4, RED, sw=2))
    for y in (-8, 0):
        out.append(rect(-50, y - 6, 100, 9, WOOD, rx=4.5, sw=2.5))
    out.append(line(-36, -14, -36, 4, stroke=WOOD_DK, sw=3) + line(36, -14, 36, 4, stroke=WOOD_DK, sw=3))
    out.append(path(f"M {-70 + dx},14 q 10,-6 20,0 t 20,0 t 20,0 t 20,0 t 20,0 t 20,0 t 20,0",
                    "none", stroke=WATER, sw=4))
    return "".join(out)


# --- tools and props held by figures -------------------------------------------------

def hoe(x1, y1, x2, y2):
    """Handle from (x1, y1) to the blade end (x2, y2); the stone blade points down-left."""
    return limb([(x1, y1), (x2, y2)], 4.5, WOOD) + \
        poly([(x2 - 2, y2 - 4), (x2 - 15, y2 + 2), (x2 - 4, y2 + 6)], STONE_LT, sw=2.5)


def basket(cx, cy, w=20, h=14, fill=OCHRE, content=None):
    out = []
    if content:
        out.append(content)
    out.append(path(f"M {cx - w / 2},{cy - h / 2} L {cx + w / 2},{cy - h / 2} L {cx + w / 2 - 3},{cy + h / 2} "
                    f"L {cx - w / 2 + 3},{cy + h / 2} Z", fill))
    out.append(line(cx - w / 2 + 2, cy, cx + w / 2 - 2, cy, stroke=OCHRE_DK, sw=2))
    return "".join(out)


def fish(cx, cy, length=20, color=WATER, angle=0):
    L = length
    body = ellipse(0, 0, L / 2, L / 4.2, color) + poly([(L / 2 - 2, 0), (L / 2 + 7, -L / 5), (L / 2 + 7, L / 5)], color, sw=2.5) \
        + circle(-L / 4, -1, 1.6, INK, stroke=None)
    return g(body, transform=f"translate({cx},{cy}) rotate({angle})")


def farmer(sex, kind, frame):
    """Field work, facing left: kind 1 hoes the soil, kind 2 sows seed from a basket."""
    if kind == 1:
        if frame == 1:
            hands = ((-10, -52), (-2, -46))
            tool = hoe(6, -36, -20, -78)
            extra = ""
        else:
            hands = ((-22, -30), (-14, -36))
            tool = hoe(-6, -48, -30, -10)
            extra = (ellipse(-34, -1, 9, 3.5, WOOD_DK, sw=2)
                     + circle(-40, -10, 1.8, WOOD_DK, stroke=None) + circle(-28, -13, 1.6, WOOD_DK, stroke=None))
        fig = person(sex, 0, "fur", look=-3, hat=True, hands=hands)
        if frame == 1:
            return tool + fig
        return extra + fig + tool
    seeds = OCHRE_LT
    bask = basket(17, -25, 20, 13, OCHRE, content="".join(
        circle(17 + dx, -32 + dy, 2.2, seeds, sw=2) for dx, dy in ((-5, 1), (0, -1), (5, 1))))
    if frame == 1:
        hands = ((-25, -50), (16, -30))
        scatter = "".join(circle(-30 + dx, -44 + dy, 2, seeds, sw=2)
                          for dx, dy in ((-4, 2), (-9, 9), (-2, 12), (-12, 18), (-6, 22)))
    else:
        hands = ((9, -33), (16, -30))
        scatter = "".join(circle(-30 + dx, -8 + dy, 2, seeds, sw=2) for dx, dy in ((-4, 0), (3, 2), (-10, 3)))
    return scatter + person(sex, 0, "fur", look=-3, hat=True, hands=hands) + bask


def snow_person(sex, frame):
    return person(sex, frame, "snow")


def desert_person(sex, frame):
    if sex == 1:
        hl, hr = _arms_for(frame)
        staff_y = -2 if frame == 1 else -6
        return person(1, frame, "desert", hands=(hl, (19, -32))) + limb([(21, -60), (21, staff_y)], 4.5, WOOD)
    hl, hr = _arms_for(frame)
    jar = (ellipse(20, -26, 9, 10, OCHRE_DK) + rect(16, -39, 8, 6, OCHRE_DK, rx=2, sw=2.5)
           + path("M 12,-26 Q 20,-22 28,-26", "none", stroke=OCHRE_LT, sw=2))
    return person(2, frame, "desert", hands=(hl, (17, -28))) + jar


def beach_person(sex, frame):
    hl, hr = _arms_for(frame)
    if sex == 1:
        top = -78 if frame == 1 else -80
        spear = limb([(20, top), (20, -4)], 4, WOOD) + poly([(20, top - 12), (16, top), (24, top)], STONE_LT, sw=2.5)
        catch = fish(26, -46, 18, WATER, angle=90)
        return spear + person(1, frame, "beach", hands=(hl, (19, -36))) + catch
    shells = "".join(circle(15 + dx, -34 + dy, 3, c, sw=2) for dx, dy, c in
                     ((-5, 0, PINK), (1, -2, WHITE), (6, 0, SAND)))
    return person(2, frame, "beach", hands=(hl, (16, -27))) + basket(16, -26, 22, 14, OCHRE, content=shells)


def sea_boat(frame):
    """A dugout canoe with one paddler; drawn around the boat's keel centre."""
    out = []
    wave_dx = 0 if frame == 1 else 6
    out.append(path(f"M {-70 + wave_dx},6 q 10,-6 20,0 t 20,0 t 20,0 t 20,0 t 20,0 t 20,0 t 20,0",
                    "none", stroke=WATER_LT, sw=4))
    paddle_top = (22, -58) if frame == 1 else (6, -60)
    paddle_end = (42, 2) if frame == 1 else (-34, 2)
    fig = person(1 if frame else 1, 0, "fur", hands=((paddle_top[0] - 14, -36), (paddle_top[0] - 6, -44)), look=-2)
    out.append(g(fig, transform="translate(4,-14)"))
    out.append(limb([paddle_top, paddle_end], 4, WOOD))
    out.append(ellipse(paddle_end[0], paddle_end[1] - 4, 4.5, 9, WOOD,
                       transform=f"rotate({-20 if frame == 1 else 25} {paddle_end[0]} {paddle_end[1] - 4})"))
    out.append(path("M -62,-22 Q -58,4 -30,6 L 36,6 Q 62,4 66,-22 Q 44,-16 0,-16 Q -40,-16 -62,-22 Z", WOOD))
    out.append(path("M -54,-16 Q 0,-10 58,-16", "none", stroke=WOOD_DK, sw=2.5))
    out.append(ellipse(-10, -9, 5, 2, WOOD_DK, stroke=None) + ellipse(24, -8, 4, 1.6, WOOD_DK, stroke=None))
    out.append(path(f"M {-74 + wave_dx},12 q 10,-6 20,0 t 20,0 t 20,0 t 20,0 t 20,0 t 20,0 t 20,0",
                    "none", stroke=WATER, sw=4))
    return "".join(out)
