"""The parts reaction scenes are built from: faces, poses, props, settings and marks.

A scene is a setting plus a list of parts drawn in order (back to front). Each part is a
small function of the scene context: `P` a person in a pose with a face (and perhaps the
item in hand), `I` the item on its own, `X` a prop, `T` lettering, `Say` a speech bubble,
`FX` a mark such as "?", notes, z's, hearts or sparkles, `Clip` parts seen through a
window, `Squash` the item lying flat, and `Crop` the box the thumbnail shows. Parts place
themselves in scene units (480 x 360, ground around y 300..350) and note where the people,
the subject and the lettering are, so that the thumbnail's box can be checked against them.
Rank 3 scenes use the places of `OUTDOORS` and `INTERIORS`.
"""

import math
import random

from lib import *  # noqa: F401,F403
import animals
import features as F
import items
import people

W, H = 480, 360

# --- faces ----------------------------------------------------------------------------
# The standing figure's face: eyes at (look -+ 6.5, -58), mouth at -50. A face other than
# the plain smile is painted over a skin patch in the same place.


def _eyes_arc(look, up):
    d = -3 if up else 3
    return "".join(path(f"M {look + x - 3},-57 Q {look + x},{-57 + d} {look + x + 3},-57", "none", sw=2.2)
                   for x in (-6.5, 6.5))


def _round_eyes(look, r=3.2):
    return "".join(circle(look + x, -58, r, WHITE, sw=2) + circle(look + x, -58, 1.5, INK, stroke=None)
                   for x in (-6.5, 6.5))


def _dot_eyes(look):
    return "".join(ellipse(look + x, -58, 2.4, 3.1, INK, stroke=None) + circle(look + x + 0.7, -59.2, 0.9, WHITE, stroke=None)
                   for x in (-6.5, 6.5))


def _cheeks(look, r=3.2, o=0.75):
    return circle(look - 11.5, -52, r, PINK, stroke=None, opacity=o) + circle(look + 11.5, -52, r, PINK, stroke=None, opacity=o)


def _drop(x, y, color=WATER_LT):
    return path(f"M {x},{y - 5} C {x - 4},{y + 1} {x - 3},{y + 4} {x},{y + 4} C {x + 3},{y + 4} {x + 4},{y + 1} {x},{y - 5} Z",
                color, sw=2)


def face(expr, look=0):
    """A face painted over a figure's plain smile; "happy" keeps the smile."""
    if expr in (None, "happy"):
        return ""
    x = look
    out = [ellipse(x, -54.5, 10.6, 7, SKIN, stroke=None)]
    if expr == "grin":
        out += [_dot_eyes(x), _cheeks(x), path(f"M {x - 5},-52 Q {x},-43 {x + 5},-52 Z", RED_DK, sw=2)]
    elif expr == "wow":
        out += [_round_eyes(x), ellipse(x, -49.5, 2.6, 3.4, RED_DK, sw=2)]
    elif expr == "puzzled":
        out += [_dot_eyes(x), path(f"M {x - 3},-50 Q {x - 1},-52 {x + 1},-50 T {x + 4},-50", "none", sw=2),
                _drop(x + 16, -72)]
    elif expr == "sleep":
        out += [_eyes_arc(x, False), _cheeks(x), ellipse(x, -49.5, 1.8, 1.4, RED_DK, stroke=None)]
    elif expr == "bliss":
        out += [_eyes_arc(x, True), _cheeks(x, 4, 0.95), path(f"M {x - 4.5},-51.5 Q {x},-45 {x + 4.5},-51.5 Z", RED_DK, sw=2)]
    elif expr == "shock":
        out += [_round_eyes(x, 3.6), path(f"M {x - 5},-48 L {x - 2.5},-51 L 0,-48 L {x + 2.5},-51 L {x + 5},-48", "none", sw=2),
                path(f"M {x - 10},-76 L {x - 10},-68 M {x - 4},-78 L {x - 4},-70 M {x + 2},-78 L {x + 2},-70",
                     "none", stroke=BLUE_DK, sw=2)]
    elif expr == "cry":
        out += [path(f"M {x - 10},-58 L {x - 4},-56 L {x - 10},-54 M {x + 10},-58 L {x + 4},-56 L {x + 10},-54", "none", sw=2.2),
                ellipse(x, -49, 3.6, 3, RED_DK, sw=2), _drop(x - 12, -48), _drop(x + 12, -48)]
    elif expr == "serious":
        out += [_dot_eyes(x), path(f"M {x - 10},-64 L {x - 3},-62 M {x + 3},-62 L {x + 10},-64", "none", sw=2.2),
                path(f"M {x - 3},-50 L {x + 3},-50", "none", sw=2)]
    elif expr == "smug":
        out += [_eyes_arc(x, False), _cheeks(x), path(f"M {x - 4},-51 Q {x + 1},-47 {x + 5},-52", "none", sw=2)]
    elif expr == "love":
        out += ["".join(poly([(x + dx - 3.4, -59.5), (x + dx, -55), (x + dx + 3.4, -59.5), (x + dx, -61)], RED, sw=1.6)
                        + circle(x + dx - 1.7, -60, 1.9, RED, stroke=None) + circle(x + dx + 1.7, -60, 1.9, RED, stroke=None)
                        for dx in (-6.5, 6.5)),
                _cheeks(x, 4, 0.95), path(f"M {x - 4},-51.5 Q {x},-46 {x + 4},-51.5 Z", RED_DK, sw=2)]
    elif expr == "chew":
        out += [_eyes_arc(x, True), circle(x - 9, -50, 5, SKIN_DK, stroke=None, opacity=0.5),
                circle(x + 9, -50, 5, SKIN_DK, stroke=None, opacity=0.5), path(f"M {x - 3},-50 L {x + 3},-50", "none", sw=2)]
    elif expr == "think":
        out += [_dot_eyes(x + 2), path(f"M {x - 2},-50 L {x + 3},-51", "none", sw=2),
                path(f"M {x - 9},-65 L {x - 3},-63", "none", sw=2)]
    else:
        raise ValueError(f"no face {expr}")
    return "".join(out)


# --- poses ----------------------------------------------------------------------------
# name: (hands, where a held item sits, body, tilt). Hands are in figure units around the
# feet; directional poses face right (a part flips them to face left).

POSES = {
    "stand": (((-17, -29), (17, -29)), (26, -26), "stand", 0),
    "cheer": (((-22, -74), (22, -74)), (0, -98), "stand", 0),
    "puzzled": (((-14, -74), (16, -30)), (24, -28), "stand", 0),
    "hold_up": (((-12, -90), (12, -90)), (0, -104), "stand", 0),
    "hold": (((-13, -30), (13, -30)), (0, -28), "stand", 0),
    "hug": (((-8, -40), (10, -34)), (0, -34), "stand", 0),
    "offer": (((10, -38), (24, -44)), (36, -48), "stand", 0),
    "eat": (((-16, -30), (22, -52)), (32, -56), "stand", 0),
    "ear": (((-17, -29), (-20, -60)), (-26, -62), "stand", 0),
    "point": (((-17, -29), (30, -58)), (42, -64), "stand", 0),
    "pray": (((-2, -47), (2, -47)), (0, -52), "stand", 0),
    "clap": (((-4, -54), (4, -54)), (0, -60), "stand", 0),
    "dance": (((-26, -70), (24, -36)), (-30, -80), "stand", 8),
    "dance2": (((-24, -38), (26, -70)), (30, -80), "stand", -8),
    "carry": (((-16, -84), (16, -84)), (0, -100), "stand", 0),
    "reach": (((-16, -30), (26, -54)), (34, -58), "stand", 0),
    "run": (((-22, -52), (24, -26)), (30, -24), "walk", -8),
    "flee": (((-22, -78), (22, -72)), (0, -96), "walk", -10),
    "shrug": (((-26, -46), (26, -46)), (0, -40), "stand", 0),
    "throw": (((-22, -40), (12, -88)), (14, -100), "stand", -6),
    "push": (((18, -40), (22, -32)), (34, -36), "stand", -10),
    "hips": (((-15, -26), (15, -26)), (0, -40), "stand", 0),
    "drink": (((-14, -25), (18, -64)), (24, -72), "stand", 0),
    "wave": (((-17, -29), (24, -76)), (28, -84), "stand", 0),
    "look": (((-17, -29), (-2, -66)), (26, -26), "stand", 0),
    "sit": (((-10, -32), (10, -32)), (0, -20), "sit", 0),
    "sit_hold": (((-8, -36), (8, -36)), (0, -24), "sit", 0),
    "sit_eat": (((-12, -30), (22, -52)), (30, -54), "sit", 0),
    "sit_up": (((-20, -74), (20, -74)), (0, -84), "sit", 0),
    "sit_back": (((-17, -30), (17, -30)), (0, -24), "sitback", 0),
    "back": (((-17, -30), (17, -30)), (0, -36), "back", 0),
    "hat": (((-17, -29), (17, -29)), (0, -98), "stand", 0),
    "lie": (((-6, -26), (6, -26)), (-70, 4), "lie", 0),
    "lie_hug": (((-4, -40), (6, -38)), (-36, -14), "lie", 0),
    "count": (((-25, -52), (25, -52)), (0, -40), "stand", 0),
    "strum": (((-32, -52), (4, -28)), (-6, -36), "stand", 0),
    "paddle": (((-14, -58), (10, -24)), (0, -24), "sit", 0),
    "wear": (((-14, -25), (14, -25)), (0, -40), "stand", 0),
    "bow": (((-6, -28), (6, -28)), (30, -40), "bow", 0),
    "attention": (((-14, -22), (14, -22)), (0, -40), "stand", 0),
    "arm7": (((-17, -29), (40, -66)), (0, -40), "stand", 0),
    "ring": (((-3, -100), (3, -100)), (0, -110), "stand", 0),
}


# Bent arms, shoulder -> elbow -> hand, drawn over the body: raised arms keep their elbows
# wide so the forearms stand clear of the head. A pose named here uses these arms in place
# of its straight ones (its hands in POSES stay the ends of these arms).
ARMS = {
    "cheer": people.CHEER_ARMS,
    "sit_up": people.CHEER_ARMS,
    "hold_up": ([(-11, -42), (-27, -62), (-14, -94)], [(11, -42), (27, -62), (14, -94)]),
    "carry": ([(-11, -42), (-28, -60), (-18, -90)], [(11, -42), (28, -60), (18, -90)]),
    "flee": ([(-11, -42), (-28, -54), (-34, -78)], [(11, -42), (28, -52), (36, -74)]),
    "puzzled": people.PUZZLED_ARMS,
    "dance": ([(-11, -42), (-26, -52), (-32, -74)], [(11, -42), (24, -36)]),
    "dance2": ([(-11, -42), (-24, -38)], [(11, -42), (26, -52), (32, -74)]),
    "wave": ([(-11, -42), (-17, -29)], [(11, -42), (26, -52), (30, -78)]),
    "throw": ([(-11, -42), (-22, -40)], [(11, -42), (26, -60), (18, -92)]),
    "hips": ([(-11, -42), (-27, -34), (-14, -25)], [(11, -42), (27, -34), (14, -25)]),
    "drink": ([(-11, -42), (-27, -34), (-14, -25)], [(11, -42), (24, -50), (18, -64)]),
    "hold": ([(-11, -42), (-21, -34), (-13, -29)], [(11, -42), (21, -34), (13, -29)]),
    "hug": ([(-11, -42), (-22, -32), (-3, -30)], [(11, -42), (22, -36), (3, -38)]),
    "pray": ([(-11, -42), (-16, -30), (-3, -36)], [(11, -42), (16, -30), (3, -36)]),
    "count": ([(-11, -42), (-25, -36), (-25, -52)], [(11, -42), (25, -36), (25, -52)]),
    "strum": ([(-11, -42), (-24, -40), (-32, -52)], [(11, -42), (18, -28), (4, -28)]),
    "paddle": ([(-11, -42), (-20, -44), (-14, -58)], [(11, -42), (18, -32), (10, -24)]),
    "wear": ([(-11, -42), (-27, -34), (-14, -25)], [(11, -42), (27, -34), (14, -25)]),
    "eat": ([(-11, -42), (-17, -29)], [(11, -42), (24, -38), (22, -52)]),
    "sit_eat": ([(-11, -42), (-12, -30)], [(11, -42), (24, -38), (22, -52)]),
    "bow": ([(-11, -42), (-6, -28)], [(11, -42), (6, -28)]),
    "attention": ([(-11, -42), (-14, -22)], [(11, -42), (14, -22)]),
    "arm7": ([(-11, -42), (-17, -29)], [(11, -42), (26, -58), (42, -66)]),
    "ring": ([(-11, -42), (-30, -64), (-3, -100)], [(11, -42), (30, -64), (3, -100)]),
}
# Poses whose hands hold the item from in front: the arms are drawn again over it.
WRAP = {"hold", "hug", "strum", "sit_hold", "lie_hug"}


def _palms():
    """Two hands pressed together in front of the chest, fingers up."""
    return (path("M -4.5,-30 C -6,-38 -4,-46 0,-50 C 4,-46 6,-38 4.5,-30 Z", SKIN, sw=2.2)
            + line(0, -48, 0, -31, stroke=INK, sw=1.6))


def _fingers(hand, n, side):
    """n fingers held up from a hand (counting), the thumb folded."""
    x, y = hand
    out = [circle(x, y, 5, SKIN, sw=2.2)]
    for k in range(n):
        fx = x + (k - (n - 1) / 2) * 3.4 * side
        out.append(limb([(fx, y - 3), (fx, y - 12)], 2.6, SKIN, ink_px=2))
    return "".join(out)


def _oar():
    """A paddle held across the body, its blade low on the figure's right."""
    return (limb([(-22, -72), (30, 18)], 4, WOOD) + ellipse(32, 22, 5.5, 13, WOOD, transform="rotate(-30 32 22)")
            + "")


def _arms_only(pose, fingers=(1, 1)):
    arms = ARMS[pose]
    out = "".join(limb(list(a), 7, SKIN) for a in arms)
    if pose == "count":
        out += _fingers(arms[0][-1], fingers[0], -1) + _fingers(arms[1][-1], fingers[1], 1)
    if pose == "pray":
        out += _palms()
    return out


def figure(pose, sex, expr=None, look=0, outfit="fur", fingers=(1, 1)):
    """A person in a pose, drawn around the feet; returns (drawing, item anchor, overlay):
    the overlay (hands over a held item) goes on top of the item."""
    hands, anchor, body, tilt = POSES[pose]
    arms = ARMS.get(pose)
    extra = _arms_only(pose, fingers) if pose in ("count", "pray") else ""
    over = ""
    if body == "stand":
        fig = people.person(sex, 0, outfit, look=look, hands=hands, arms=arms) + face(expr, look) + extra
    elif body == "walk":
        fig = people.person(sex, 1, outfit, look=look, hands=hands, arms=arms) + face(expr, look)
    elif body == "back":
        fig = people.person(sex, 0, outfit, pose="back", hands=hands)
    elif body == "sit":
        fig = people.seated(sex, True, hands, outfit) if not arms else (
            shadow(0, 0, 22, 5) + g(people.person(sex, 0, outfit, pose="sit", hands=hands, arms=arms), transform="translate(0,14)")
            + people.seated_legs())
        fig += g(face(expr, look), transform="translate(0,14)")
        if pose == "paddle":
            fig = fig + g(_oar() + "".join(limb([a[-2], a[-1]], 7, SKIN) for a in arms), transform="translate(0,14)")
        anchor = (anchor[0], anchor[1] + 14)
    elif body == "sitback":
        fig = people.seated(sex, False, hands, outfit)
        anchor = (anchor[0], anchor[1] + 14)
    elif body == "bow":  # standing, bent forward at the hips towards the right
        legs = shadow(0, 0, 19, 4.5) + people._legs(0)
        upper = people.person(sex, 0, outfit, pose="sit", look=2, hands=hands, arms=arms) + face(expr, 2)
        cover = path("M -13,-32 L 13,-32 L 16,-16 L -16,-16 Z", people.outfit_colour(sex, outfit), sw=2.5)
        fig = legs + cover + g(upper, transform="rotate(42 0 -24)")
    else:  # lying on the back, head to the left
        legs = "".join(limb([(x, -24), (x, -6)], 8, SKIN) + ellipse(x, -4, 6.5, 4, FUR_DK) for x in (-6.5, 6.5))
        who = people.person(sex, 0, outfit, pose="sit", look=look, hands=hands) + face(expr, look)
        fig = shadow(-30, 0, 52, 6) + g(legs + who, transform="translate(6,-17) rotate(-90)")
        if pose == "lie_hug":
            over = g(limb([(4, -30), (-2, -22)], 7, SKIN), transform="translate(6,-17) rotate(-90)")
    if pose in WRAP and arms and body == "stand":
        over = _arms_only(pose, fingers)
    if pose == "sit_hold":
        over = g("".join(limb(list(a), 7, SKIN) for a in (((-11, -42), (-20, -30), (-12, -34)), ((11, -42), (20, -30), (12, -34)))),
                 transform="translate(0,14)")
    if tilt:
        fig = g(fig, transform=f"rotate({tilt})")
        over = g(over, transform=f"rotate({tilt})") if over else ""
        a = math.radians(tilt)
        anchor = (anchor[0] * math.cos(a) - anchor[1] * math.sin(a), anchor[0] * math.sin(a) + anchor[1] * math.cos(a))
    return fig, anchor, over


# --- the scene context and its parts ----------------------------------------------------

class Ctx:
    def __init__(self, draw, rank, seed):
        self.draw = draw
        self.rank = rank
        self.rng = random.Random(seed)
        self.focus = []
        self.people = []  # boxes (x0, y0, x1, y1) of the people drawn
        self.words = []  # boxes of the lettering: sound words, speech, signs
        self.subjects = []  # boxes of the item wherever it is the point of the scene
        self.crop = None  # the thumbnail's box (left, top, width)


def _item(draw, grounded=False):
    with items.ground_shadow(grounded):
        body = draw()
    return g(body, transform=f"translate({-items.CX},{-items.CY})")


def _place_item(ctx, x, y, s, rot=0, grounded=False, focus=True):
    if focus:
        ctx.focus.append((x, y))
        ctx.subjects.append((x - 56 * s, y - 56 * s, x + 56 * s, y + 56 * s))
    return at(x, y, s, _item, ctx.draw, grounded, rot=rot)


def P(x, y, pose="stand", ex=None, s=1.25, sex=None, flip=False, look=None, item=0, irot=0, behind=False,
      outfit="fur", dx=0, dy=0, rot=0, wear=None, fingers=(1, 1), prop=None):
    """A person with feet at (x, y). item > 0 puts the item in the pose's hand at that scale
    (dx, dy move it; behind draws it behind the figure). wear "cape" hangs the item from the
    shoulders behind the figure, tied at the neck; "necklace" hangs it on a cord at the chest.
    prop (a PROPS name, or a (name, kwargs) pair) is held in place of the item, at scale item."""
    def part(ctx):
        who = sex or ctx.rng.choice((1, 2))
        lk = look if look is not None else 2
        drawn = []
        body = at(x, y, s, lambda: drawn.append(figure(pose, who, ex, lk, outfit, fingers)) or drawn[0][0], mirror=flip, rot=rot)
        ax, ay = drawn[0][1]
        over = drawn[0][2]
        ctx.people.append((x - 26 * s, y - 88 * s, x + 26 * s, y + 4))
        if over:
            over = at(x, y, s, lambda: over, mirror=flip, rot=rot)
        if not item:
            return body + over
        if wear == "cape":
            ax, ay = 0, -44
        elif wear == "necklace":
            ax, ay = 0, -34
        ix = x + (-ax if flip else ax) * s + dx
        iy = y + ay * s + dy
        if prop:
            name, kw = (prop, {}) if isinstance(prop, str) else prop
            held = at(ix, iy, item, PROPS[name], rot=irot, **kw)
            ctx.focus.append((ix, iy))
        else:
            held = _place_item(ctx, ix, iy, item, irot)
        if wear == "cape":
            knot = at(x, y, s, lambda: circle(-5, -43, 3.4, RED, sw=2) + circle(5, -43, 3.4, RED, sw=2), mirror=flip, rot=rot)
            return held + body + knot
        if wear == "necklace":
            def beads():
                loop = path("M -12,-45 Q -10,-30 0,-30 Q 10,-30 12,-45", "none", stroke=MOSS_DK, sw=3)
                return loop + "".join(circle(bx, by, 2.6, PURPLE, sw=1.6) for bx, by in ((-11, -40), (-8, -34), (8, -34), (11, -40)))
            cord = at(x, y, s, beads, mirror=flip, rot=rot)
            return body + cord + held
        return held + body + over if behind else body + held + over
    return part


def I(x, y, s=0.6, rot=0, grounded=False, focus=True):
    """The item on its own, centred at (x, y)."""
    return lambda ctx: _place_item(ctx, x, y, s, rot, grounded, focus)


def Items(points, s=0.4, rot=0):
    """Several of the item (a stock, a harvest)."""
    return lambda ctx: "".join(_place_item(ctx, x, y, s, rot, False, i == 0) for i, (x, y) in enumerate(points))


# Where the lettering of a labelled prop sits, from its foot: (middle above the foot, height,
# extra width beside the letters), in prop units.
_LABELS = {"banner": (97, 38, 30), "sign": (76, 40, 26), "stall": (165, 34, 24), "shop": (126, 36, 30),
           "blackboard": (78, 84, 40), "numbers": (16, 40, 0)}


def X(name, x, y, s=1.0, flip=False, **kw):
    """A prop from PROPS standing at (x, y)."""
    def part(ctx):
        if name in _LABELS and kw.get("label"):
            up, h, extra = _LABELS[name]
            size = kw.get("size", {"blackboard": 24, "numbers": 44}.get(name, 22))
            w = kw.get("w") or text_width(kw["label"], size) + extra
            if name == "stall":
                w = max(w, 120)
            if name == "banner":  # the cloth and both poles: a crop takes the whole banner or none of it
                w += 24
            ctx.words.append((x - w * s / 2, y - (up + h / 2) * s, x + w * s / 2, y - (up - h / 2) * s))
        return at(x, y, s, PROPS[name], mirror=flip, **kw)
    return part


def Crop(x, y, w):
    """The thumbnail's box: left, top and width in scene units (the height is 3/4 of it)."""
    def part(ctx):
        ctx.crop = (x, y, w)
        return ""
    return part


def text_width(s, size):
    """About how wide a line of lettering comes out: full width for kana and kanji."""
    return sum(size if ord(c) > 0x2000 else size * 0.62 for c in s)


def T(x, y, s, size=24, color=RED_DK, rot=0):
    tr = f"rotate({rot} {x} {y})" if rot else None

    def part(ctx):
        w = text_width(s, size)
        ctx.words.append((x - w / 2, y - size * 0.9, x + w / 2, y + size * 0.15))
        return text(x, y, s, size, color, transform=tr)
    return part


def Say(x, y, word, size=20):
    def part(ctx):
        w = size * 1.1 * len(word) + 20
        ctx.words.append((x - w / 2, y - 20, x + w / 2, y + 18))
        return (path(f"M {x - 8},{y + 16} L {x - 18},{y + 32} L {x + 6},{y + 16} Z", WHITE, sw=2.5)
                + rect(x - w / 2, y - 20, w, 38, WHITE, rx=19, sw=2.5)
                + path(f"M {x - 10},{y + 15} L {x + 4},{y + 15}", "none", stroke=WHITE, sw=4)
                + text(x, y + 8, word, size, RED_DK))
    return part


def Focus(x, y):
    """Where the thumbnail looks, if not at the item."""
    def part(ctx):
        ctx.focus.insert(0, (x, y))
        ctx.subjects.insert(0, (x - 50, y - 40, x + 50, y + 40))
        return ""
    return part


# Marks that carry lettering, as boxes around their anchor in mark units.
_MARK_BOXES = {"?": (-24, -38, 24, 10), "!": (-24, -38, 24, 10), "!?": (-24, -38, 24, 10), "zzz": (-10, -54, 40, 4)}


def FX(kind, x, y, s=1.0, color=None):
    def part(ctx):
        if kind in _MARK_BOXES:
            x0, y0, x1, y1 = _MARK_BOXES[kind]
            ctx.words.append((x + x0 * s, y + y0 * s, x + x1 * s, y + y1 * s))
        return at(x, y, s, MARKS[kind], color) if color else at(x, y, s, MARKS[kind])
    return part


def Group(xs, y, pose, ex=None, s=1.15, flip_right=True, **kw):
    """A row of people; those right of the middle face left."""
    return [P(x, y, pose, ex, s, flip=flip_right and x > 240, **kw) for x in xs]


# --- marks ----------------------------------------------------------------------------

def _mark(ch, color=BLUE_DK):
    return circle(0, -14, 22, WHITE, sw=2.5) + text(0, 0, ch, 40, color)


def _zzz():
    return text(0, 0, "Z", 26, BLUE_DK) + text(18, -20, "z", 20, BLUE_DK) + text(32, -36, "z", 16, BLUE_DK)


def _notes(color=RED_DK):
    return text(0, 0, "♪", 34, color, weight="normal") + text(30, -18, "♫", 28, BLUE_DK, weight="normal")


def _heart(color=PINK):
    return path("M 0,0 C -10,-14 -26,6 0,18 C 26,6 10,-14 0,0 Z", color, sw=2.5)


def _hearts(color=PINK):
    return _heart(color) + at(28, -22, 0.7, _heart, RED)


def _sparkles(color=GOLD):
    return "".join(poly(star(x, y, r, r * 0.42, 4), color, sw=2) for x, y, r in ((0, 0, 16), (34, 18, 10), (-26, 26, 9)))


def _sweat():
    return _drop(0, 0) + _drop(12, 10)


def _lines(color=INK):
    return "".join(path(f"M {x},{y} L {x + 26},{y}", "none", stroke=color, sw=3) for x, y in ((0, 0), (8, 14), (-4, 28)))


def _bang(color=FLAME):
    pts = []
    for i in range(16):
        r = 34 if i % 2 == 0 else 18
        a = math.radians(i * 22.5)
        pts.append((r * math.cos(a), r * math.sin(a)))
    return poly(pts, color, sw=2.5)


def _steam():
    return "".join(path(f"M {x},0 C {x - 8},-10 {x + 8},-20 {x},-30 C {x - 8},-40 {x + 6},-48 {x},-56", "none",
                        stroke=WHITE, sw=4, opacity=0.9) for x in (-14, 0, 14))


def _idea():
    return (circle(0, 0, 16, FLAME, sw=2.5)
            + "".join(line(22 * math.cos(math.radians(a)), 22 * math.sin(math.radians(a)),
                           32 * math.cos(math.radians(a)), 32 * math.sin(math.radians(a)), stroke=GOLD_DK, sw=3)
                      for a in range(0, 360, 45)))


def _firework(color=RED):
    out = []
    for i in range(12):
        a = math.radians(i * 30)
        out.append(line(10 * math.cos(a), 10 * math.sin(a), 40 * math.cos(a), 40 * math.sin(a), stroke=color, sw=4))
        out.append(circle(46 * math.cos(a), 46 * math.sin(a), 3.5, FLAME, stroke=None))
    return "".join(out)


def _rain():
    return "".join(line(x, y, x - 6, y + 18, stroke=WATER_LT, sw=3)
                   for x, y in ((20, 10), (90, 40), (150, 0), (220, 30), (290, 8), (350, 44), (420, 16), (60, 90),
                                (190, 86), (320, 96), (450, 80), (120, 140), (400, 150)))


def _stars():
    return "".join(poly(star(x, y, r, r * 0.45), FLAME, sw=2) for x, y, r in
                   ((40, 40, 8), (120, 80, 6), (200, 30, 7), (300, 60, 6), (380, 30, 8), (440, 100, 6)))


def _dust():
    return "".join(circle(x, y, r, SAND, sw=2) for x, y, r in ((0, 0, 10), (16, -8, 8), (30, 2, 9), (-14, -6, 7)))


MARKS = {
    "?": lambda color=BLUE_DK: _mark("?", color), "!": lambda color=RED: _mark("!", color),
    "!?": lambda color=RED: _mark("!?", color), "zzz": _zzz, "notes": _notes, "hearts": _hearts, "heart": _heart,
    "sparkles": _sparkles, "sweat": _sweat, "lines": _lines, "bang": _bang, "steam": _steam, "idea": _idea,
    "firework": _firework, "rain": _rain, "stars": _stars, "dust": _dust,
}


# --- props ----------------------------------------------------------------------------
# Drawn around their foot, like the field scenery.

def table(w=140, cloth=None):
    top = cloth or WOOD
    return (shadow(0, 0, w / 2 + 6, 7) + rect(-w / 2 + 10, -30, 10, 30, WOOD_DK, sw=2.5) + rect(w / 2 - 20, -30, 10, 30, WOOD_DK, sw=2.5)
            + rect(-w / 2, -40, w, 12, top, rx=4))


def mat(w=170, color=OCHRE_LT):
    return (ellipse(0, -4, w / 2, 14, color)
            + "".join(path(f"M {x},-16 L {x},8", "none", stroke=OCHRE, sw=2) for x in range(int(-w / 2) + 20, int(w / 2) - 10, 22)))


def tree(fruit=None):
    out = [shadow(0, 0, 36, 6), path("M -8,0 C -6,-30 -6,-50 -4,-70 L 6,-70 C 8,-50 8,-30 10,0 Z", WOOD)]
    out.append(circle(-22, -84, 26, MOSS) + circle(20, -86, 28, MOSS) + circle(0, -108, 30, LEAF))
    if fruit:
        out.append("".join(circle(x, y, 5, fruit, sw=2) for x, y in ((-20, -80), (14, -96), (26, -76), (-4, -112))))
    return "".join(out)


def sign(label="", w=None, color=CREAM, size=22):
    w = w or size * len(label) + 26
    return (limb([(0, 0), (0, -60)], 6, WOOD) + rect(-w / 2, -96, w, 40, color, rx=6)
            + text(0, -68, label, size, RED_DK))


def banner(label="", w=None, color=RED, size=22, ink=WHITE):
    """A cloth hung between two poles, with lettering."""
    w = w or size * len(label) + 30
    return (limb([(-w / 2 - 6, 0), (-w / 2 - 6, -120)], 6, WOOD) + limb([(w / 2 + 6, 0), (w / 2 + 6, -120)], 6, WOOD)
            + rect(-w / 2, -116, w, 38, color, rx=4) + text(0, -88, label, size, ink))


def stall(label="", color=RED):
    """A market stall: counter, posts and a striped awning with the shop's name."""
    out = [shadow(0, 0, 100, 8), limb([(-86, 0), (-86, -120)], 6, WOOD), limb([(86, 0), (86, -120)], 6, WOOD)]
    out.append(rect(-96, -60, 192, 60, WOOD, rx=4) + line(-96, -40, 96, -40, stroke=WOOD_DK, sw=2.5))
    for i in range(6):
        c = color if i % 2 == 0 else CREAM
        out.append(path(f"M {-96 + i * 32},-148 L {-64 + i * 32},-148 L {-64 + i * 32},-124 Q {-80 + i * 32},-112 {-96 + i * 32},-124 Z", c))
    if label:
        out.append(rect(-60, -182, 120, 34, CREAM, rx=6) + text(0, -157, label, 22, RED_DK))
    return "".join(out)


def shop_front(label="", color=BLUE, door=True):
    """A wooden building with a noren curtain and a sign over the door."""
    out = [shadow(0, 0, 110, 8), rect(-100, -150, 200, 150, WOOD), path("M -112,-150 L 0,-196 L 112,-150 Z", F.THATCH_DK)]
    out.append(rect(-40, -96, 80, 96, CHOCO_DK, sw=2.5) if door else "")
    out.append("".join(rect(-40 + i * 27, -100, 26, 36, color, sw=2) for i in range(3)))
    if label:
        out.append(rect(-70, -144, 140, 36, CREAM, rx=5) + text(0, -118, label, 22, RED_DK))
    return "".join(out)


def flags(n=9, w=480):
    """Festival bunting strung across the top."""
    out = [path(f"M 0,30 Q {w / 2},70 {w},30", "none", stroke=INK, sw=2.5)]
    for i in range(n):
        t = (i + 0.5) / n
        x = w * t
        y = 30 + 80 * t * (1 - t)
        c = (RED, GOLD, BLUE, LEAF, PINK)[i % 5]
        out.append(poly([(x - 14, y - 4), (x + 14, y - 4), (x, y + 22)], c, sw=2.5))
    return "".join(out)


def lanterns(n=5):
    return "".join(g(line(0, -30, 0, 0, stroke=INK, sw=2) + ellipse(0, 14, 12, 16, RED) + rect(-8, -2, 16, 4, GOLD, sw=2),
                     transform=f"translate({60 + i * 90},40)") for i in range(n))


def river_band(y=230, h=56):
    return (path(f"M -10,{y} C 120,{y - 10} 340,{y + 10} 490,{y} L 490,{y + h} C 340,{y + h + 10} 120,{y + h - 10} -10,{y + h} Z", WATER)
            + path(f"M 30,{y + 18} q 12,-6 24,0 M 200,{y + 34} q 12,-6 24,0 M 380,{y + 20} q 12,-6 24,0", "none",
                   stroke=WATER_LT, sw=3))


def cow():
    out = [shadow(4, 0, 46, 6)]
    out.append(animals.legs4((-26, -12, 18, 32), -30, 10, WHITE, 1, STONE_LT, foot=INK_SOFT))
    out.append(ellipse(6, -44, 42, 22, WHITE))
    out.append(ellipse(16, -50, 12, 9, INK_SOFT, stroke=None) + ellipse(-10, -38, 9, 7, INK_SOFT, stroke=None))
    out.append(limb([(46, -50), (54, -30)], 3, WHITE))
    out.append(ellipse(-40, -54, 16, 14, WHITE) + ellipse(-48, -46, 11, 8, PINK))
    out.append(path("M -42,-68 L -46,-78 L -36,-70 Z", CREAM, sw=2) + path("M -30,-66 L -26,-76 L -24,-64 Z", CREAM, sw=2))
    out.append(animals.eye(-38, -58, 2.4) + circle(-51, -46, 1.3, INK, stroke=None) + circle(-45, -46, 1.3, INK, stroke=None))
    out.append(ellipse(10, -20, 8, 5, PINK))
    return "".join(out)


def cheese():
    return (poly([(-30, 0), (30, 0), (30, -26), (-30, -14)], GOLD) + poly([(-30, -14), (30, -26), (14, -36)], FLAME)
            + circle(-10, -8, 4, GOLD_DK, stroke=None) + circle(14, -12, 5, GOLD_DK, stroke=None))


def chick():
    return (circle(0, -12, 11, FLAME) + poly([(10, -14), (17, -12), (10, -9)], "#f59b2e", sw=2)
            + circle(4, -15, 1.6, INK, stroke=None))


def fence_row(n=5):
    return "".join(g(F.fence(), transform=f"translate({i * 64},0)") for i in range(n))


def vines(fruit=PURPLE):
    """A trellis of vines with hanging bunches."""
    out = [limb([(-80, 0), (-80, -110)], 6, WOOD), limb([(80, 0), (80, -110)], 6, WOOD), limb([(-90, -108), (90, -108)], 6, WOOD)]
    for x in range(-70, 80, 28):
        out.append(ellipse(x, -112, 20, 12, LEAF))
    for x in (-56, -4, 48):
        out.append("".join(circle(x + dx, -92 + dy, 5, fruit, sw=2) for dx, dy in ((0, 0), (-6, 6), (6, 6), (0, 12), (-3, 18), (3, 18))))
    return "".join(out)


def banana_tree():
    return F.palm() + "".join(path(f"M {x},-78 q 4,14 12,14 q -10,-2 -12,-14 Z", FLAME, sw=2) for x in (6, 14, 22))


def crop_rows(n=4, plant=None):
    out = []
    for i in range(n):
        y = -i * 18
        out.append(ellipse(0, y, 150 - i * 16, 7, "#b98b55", stroke=None))
        for k in range(-3, 4):
            x = k * (36 - i * 4)
            out.append(path(f"M {x},{y} C {x - 8},{y - 10} {x - 10},{y - 16} {x - 2},{y - 20} M {x},{y} C {x + 6},{y - 10} {x + 10},{y - 14} {x + 4},{y - 18}",
                            "none", stroke=MOSS_DK, sw=3))
    return "".join(out)


def post_box():
    return (rect(-20, -70, 40, 70, RED, rx=6) + rect(-24, -78, 48, 12, RED_DK, rx=4) + rect(-12, -56, 24, 5, INK, sw=1)
            + text(0, -24, "〒", 22, WHITE))


def target():
    return (limb([(-14, 0), (0, -50)], 5, WOOD) + limb([(14, 0), (0, -50)], 5, WOOD)
            + circle(0, -70, 34, WHITE) + circle(0, -70, 24, RED) + circle(0, -70, 14, WHITE) + circle(0, -70, 6, RED))


def goal():
    return (limb([(-60, 0), (-60, -90), (60, -90), (60, 0)], 6, WHITE)
            + "".join(line(x, -88, x, -2, stroke=GREY_LT, sw=2) for x in range(-48, 60, 16))
            + "".join(line(-58, y, 58, y, stroke=GREY_LT, sw=2) for y in range(-76, 0, 16)))


def blackboard(label=""):
    return (limb([(-50, 0), (-44, -40)], 5, WOOD) + limb([(50, 0), (44, -40)], 5, WOOD)
            + rect(-70, -120, 140, 84, MOSS_DK, rx=4) + rect(-70, -120, 140, 84, "none", rx=4, stroke=WOOD, sw=6)
            + text(0, -70, label, 24, WHITE))


def shelf(rows=3):
    return (rect(-70, -130, 140, 130, WOOD) + "".join(line(-70, -130 + i * 43, 70, -130 + i * 43, stroke=WOOD_DK, sw=3)
                                                      for i in range(1, rows)))


def moon():
    return circle(0, 0, 34, CREAM) + circle(-10, -8, 6, SAND, stroke=None) + circle(12, 10, 8, SAND, stroke=None)


def fish_pile():
    return "".join(people.fish(x, y, 24, c, a) for x, y, c, a in ((-18, -8, WATER, 10), (12, -10, BLUE, -15), (-2, -22, WATER_DK, 5)))


def noodle_bowl():
    return ellipse(0, -10, 16, 8, WHITE) + path("M -16,-10 Q 0,10 16,-10 Z", RED)


def arrow(length=60):
    return (limb([(-length / 2, 0), (length / 2, 0)], 3, WOOD) + poly([(length / 2 + 10, 0), (length / 2, -5), (length / 2, 5)], STONE_LT, sw=2)
            + poly([(-length / 2, 0), (-length / 2 - 8, -6), (-length / 2 - 4, 0), (-length / 2 - 8, 6)], RED, sw=2))


def rope(w=160):
    return path(f"M {-w / 2},0 Q 0,24 {w / 2},0", "none", stroke=WOOD_DK, sw=3)


def cloth(color=WHITE):
    return path("M -16,0 L 16,0 L 14,36 L -14,36 Z", color, sw=2.5)


def desk(w=150):
    return table(w, CREAM)


def microphone():
    return limb([(0, 0), (0, -70)], 3, GREY) + ellipse(0, -78, 7, 10, GREY) + ellipse(0, 0, 14, 4, GREY)


def box(w=50, h=40, color=WOOD):
    return rect(-w / 2, -h, w, h, color, rx=3) + line(-w / 2, -h + 8, w / 2, -h + 8, stroke=WOOD_DK, sw=2)


def road():
    return path("M -240,0 L 240,0 L 240,30 L -240,30 Z", SAND_DK, stroke=None) + path("M -220,15 L -180,15 M -120,15 L -80,15 M -20,15 L 20,15 M 80,15 L 120,15 M 180,15 L 220,15",
                                                                                    "none", stroke=WHITE, sw=4)


def stage_box(w=200):
    """A raised wooden stage."""
    return shadow(0, 0, w / 2 + 6, 7) + rect(-w / 2, -36, w, 36, WOOD) + line(-w / 2, -24, w / 2, -24, stroke=WOOD_DK, sw=2.5)


PROPS = {
    "table": table, "mat": mat, "tree": tree, "sign": sign, "banner": banner, "stall": stall, "shop": shop_front,
    "cow": cow, "cheese": cheese, "chick": chick, "vines": vines, "banana_tree": banana_tree, "rows": crop_rows,
    "post_box": post_box, "target": target, "goal": goal, "blackboard": blackboard, "shelf": shelf, "moon": moon,
    "fish_pile": fish_pile, "bowl": noodle_bowl, "arrow": arrow, "rope": rope, "box": box, "road": road, "desk": desk,
    "stage": stage_box, "microphone": microphone, "fence": fence_row,
    "hut": F.hut, "fire": F.bonfire, "rock": F.boulder, "palm": F.palm, "well": F.well, "totem": F.totem,
    "sprouts": F.sprouts, "seedlings": F.seedlings, "wheat": F.wheat, "stone_circle": F.stone_circle, "menhir": F.menhir,
    "longhouse": F.longhouse, "pots": F.pots, "flowers": lambda: F.fence(True), "fir": lambda: F.fir_tree(False),
    "chicken": lambda: animals.chicken(1), "boar": lambda: animals.boar(1), "deer": lambda: animals.deer(1),
    "dog": lambda: animals.dog(1), "sheep": lambda: animals.sheep(1), "rabbit": lambda: animals.rabbit(1),
    "fish": lambda: people.fish(0, 0, 26, WATER), "fish_hung": lambda: people.fish(0, 0, 26, WATER, angle=-80), "basket": lambda: people.basket(0, -10, 40, 24),
    "hoe": lambda: people.hoe(0, 0, -20, -60),
}


# --- settings -------------------------------------------------------------------------

SKIES = {1: (SKY, SKY_LT), 2: ("#f3c680", "#fbe7c0"), 3: ("#f59b62", "#fcd79a")}


def _ground(color=GRASS, far="#cde7b0"):
    return (path("M -10,250 C 80,200 170,210 250,236 C 330,206 420,200 490,230 L 490,370 L -10,370 Z", far, stroke=None)
            + ellipse(240, 346, 300, 90, color, stroke=None)
            + path("M 40,300 L 44,292 L 48,300 M 420,290 L 424,282 L 428,290 M 300,334 L 304,326 L 308,334",
                   "none", stroke=MOSS_DK, sw=3))


def setting(name, rank, gid="sky"):
    """The backdrop of a scene: sky by rank (morning, afternoon, festive evening) over ground."""
    top, bottom = SKIES[rank]
    if name in ("night", "nightvillage"):
        top, bottom = NIGHT, "#5a6fa3"
    elif name == "rain":
        top, bottom = GREY_LT, "#dfe3e8"
    defs = lin_grad(gid, [(0, top), (1, bottom)])
    sky = rect(0, 0, W, H, f"url(#{gid})", stroke=None)
    if name == "cave":
        body = (rect(0, 0, W, H, STONE_DK, stroke=None) + path("M 0,0 L 480,0 L 480,250 C 360,236 120,236 0,250 Z", STONE, stroke=None)
                + ellipse(240, 330, 290, 70, "#8a7f70", stroke=None)
                + path("M 60,40 C 90,60 70,90 100,110 M 400,30 C 380,70 420,90 390,130", "none", stroke=STONE_DK, sw=3))
        return body, ""
    if name == "room":
        body = (rect(0, 0, W, H, "#d9b062", stroke=None)
                + "".join(line(x, 0, x, 250, stroke="#a97e36", sw=3) for x in range(30, 480, 60))
                + rect(0, 240, W, 120, "#c9a06a", stroke=None) + line(0, 240, W, 240, stroke=WOOD_DK, sw=3)
                + "".join(line(0, y, W, y, stroke="#b38956", sw=2) for y in (276, 316)))
        return body, ""
    if name in INTERIORS:
        return INTERIORS[name](), ""
    body = sky
    if name in OUTDOORS:
        return body + OUTDOORS[name](), defs
    if name in ("night", "nightvillage"):
        body += _stars() + at(420, 60, 0.7, moon)
    if name == "rain":
        body += _rain()
    if name == "sea":
        body += (rect(0, 190, W, 120, WATER, stroke=None) + path("M 0,190 L 480,190", "none", stroke=WATER_DK, sw=3)
                 + path("M 40,220 q 12,-6 24,0 M 200,250 q 12,-6 24,0 M 360,214 q 12,-6 24,0 M 120,280 q 12,-6 24,0",
                        "none", stroke=WATER_LT, sw=3)
                 + path("M -10,300 C 120,280 360,290 490,280 L 490,370 L -10,370 Z", SAND, stroke=None))
        return body, defs
    body += _ground("#6f8f4a" if name.startswith("night") else GRASS, "#4f6a3a" if name.startswith("night") else "#cde7b0")
    if name in ("village", "festival", "nightvillage"):
        body += at(50, 236, 0.7, F.hut) + at(430, 232, 0.75, F.hut)
    if name == "festival":
        body += flags()
    if name == "river":
        body += river_band()
    if name == "field":
        body += at(240, 262, 1.0, crop_rows)
    return body, defs


# The settings of the village's customs (rank 3): each text's own place, drawn over the sky.

def _far_hills(color="#cde7b0", y=236):
    return path(f"M -10,{y + 14} C 80,{y - 36} 170,{y - 26} 250,{y} C 330,{y - 30} 420,{y - 36} 490,{y - 6} L 490,370 L -10,370 Z",
                color, stroke=None)


def _grass_front(color=GRASS, top=270):
    return (path(f"M -10,{top} C 140,{top - 14} 340,{top - 14} 490,{top} L 490,370 L -10,370 Z", color, stroke=None)
            + path("M 40,320 L 44,312 L 48,320 M 420,312 L 424,304 L 428,312 M 300,344 L 304,336 L 308,344",
                   "none", stroke=MOSS_DK, sw=3))


def _market():
    """A market street: a row of awnings and a paved way."""
    out = [_far_hills(), _grass_front(GRASS_LT, 262)]
    for i, c in enumerate((RED, BLUE, LEAF, GOLD, PURPLE)):
        x = 20 + i * 100
        out.append(rect(x, 196, 80, 60, WOOD, sw=2.5) + rect(x + 10, 222, 60, 34, CHOCO_DK, sw=2))
        out.append("".join(path(f"M {x + k * 20},186 L {x + k * 20 + 20},186 L {x + k * 20 + 20},200 Q {x + k * 20 + 10},208 {x + k * 20},200 Z",
                                c if k % 2 == 0 else CREAM, sw=2) for k in range(4)))
    out.append(path("M -10,300 L 490,300 L 490,370 L -10,370 Z", SAND, stroke=None))
    out.append("".join(line(x, 300, x - 20, 370, stroke=SAND_DK, sw=3) for x in range(30, 520, 60)))
    out.append(line(-10, 300, 490, 300, stroke=SAND_DK, sw=3))
    return "".join(out)


def _farm():
    """Fields in patches on the hills, a barn and a fence."""
    out = [path("M -10,236 C 100,206 200,210 260,222 C 340,200 430,206 490,226 L 490,370 L -10,370 Z", "#cde7b0", stroke=None)]
    for pts, c in ((((-10, 236), (120, 214), (150, 246), (-10, 262)), GOLD), (((150, 246), (120, 214), (260, 222), (280, 250)), "#b98b55"),
                   (((280, 250), (260, 222), (400, 206), (420, 240)), MOSS), (((420, 240), (400, 206), (490, 226), (490, 250)), GOLD)):
        out.append(poly(pts, c, stroke=None, opacity=0.7))
    out.append(rect(372, 176, 70, 56, RED, sw=2.5) + path("M 364,178 L 407,146 L 450,178 Z", RED_DK)
               + rect(394, 200, 26, 32, CREAM, sw=2) + line(394, 200, 420, 232, stroke=RED, sw=2) + line(420, 200, 394, 232, stroke=RED, sw=2))
    out.append(_grass_front(GRASS, 262))
    out.append("".join(at(x, 262, 0.7, F.fence) for x in range(-20, 480, 45)))
    return "".join(out)


def _grove():
    """Banana plants in rows on the slopes."""
    out = [_far_hills("#d5ecb4", 230)]
    out += [at(x, y, sc, banana_tree) for x, y, sc in ((30, 244, 0.6), (120, 236, 0.55), (200, 232, 0.5), (290, 234, 0.55),
                                                        (370, 238, 0.6), (450, 244, 0.6))]
    out.append(_grass_front(GRASS, 268))
    return "".join(out)


def _orchard():
    """A vineyard: trellis rows running up the hill."""
    out = [_far_hills("#d8e9b4", 232)]
    for k, y in enumerate((224, 240, 258)):
        out.append(line(-10, y, 490, y - 6, stroke=WOOD_DK, sw=3))
        out.append("".join(ellipse(x, y - 10, 16, 10, LEAF if (x // 40 + k) % 2 else MOSS, sw=2) for x in range(10 + k * 12, 490, 40)))
        out.append("".join(circle(x + 6, y - 2, 4, PURPLE, sw=1.8) for x in range(10 + k * 12, 490, 80)))
    out.append(_grass_front(GRASS, 272))
    return "".join(out)


def _plaza():
    """The village square: packed earth, a ring of standing stones, the totem and bunting."""
    out = [_far_hills("#d2e6ae", 230)]
    out.append(at(70, 232, 0.55, F.hut) + at(410, 230, 0.55, F.longhouse))
    out.append(ellipse(240, 320, 300, 80, SAND_DK, stroke=None) + ellipse(240, 322, 250, 60, SAND, stroke=None))
    out.append("".join(at(x, y, 0.45, F.menhir) for x, y in ((330, 262), (60, 290), (420, 290))))
    out.append(at(150, 262, 0.5, F.totem))
    out.append(flags())
    return "".join(out)


def _stage_back():
    """An open-air stage: the boards, red curtains at both sides and a valance above."""
    out = [_far_hills("#d6e9b2", 246), _grass_front(GRASS, 300)]
    out.append(rect(20, 150, 440, 150, "#f6e3b8", stroke=None) + rect(20, 290, 440, 22, WOOD, sw=2.5)
               + line(20, 300, 460, 300, stroke=WOOD_DK, sw=2))
    for x, d in ((20, 1), (460, -1)):
        out.append(path(f"M {x},130 L {x + 70 * d},130 C {x + 50 * d},190 {x + 40 * d},250 {x + 30 * d},290 L {x},290 Z", RED))
        out.append(path(f"M {x + 20 * d},140 C {x + 16 * d},200 {x + 14 * d},250 {x + 12 * d},286", "none", stroke=RED_DK, sw=2.5))
    out.append(rect(10, 112, 460, 30, RED_DK) + "".join(circle(x, 127, 4, GOLD, sw=1.8) for x in range(40, 460, 40)))
    return "".join(out)


def _track():
    """The sports ground: a running track with lanes, pennants on a line, a tent."""
    out = [_far_hills("#d3e8b0", 240)]
    out.append(path("M 330,236 L 370,196 L 450,196 L 480,236 Z", WHITE) + path("M 330,236 L 370,196 L 410,236 Z", RED, sw=2.5)
               + line(344, 236, 344, 260, stroke=WOOD_DK, sw=3) + line(470, 236, 470, 260, stroke=WOOD_DK, sw=3))
    out.append(_grass_front(GRASS, 256))
    out.append(path("M -10,290 C 120,270 360,270 490,290 L 490,340 C 360,320 120,320 -10,340 Z", "#d9805a", stroke=None))
    out.append("".join(path(f"M -10,{290 + k * 16} C 120,{272 + k * 16} 360,{272 + k * 16} 490,{290 + k * 16}", "none", stroke=WHITE, sw=2.5)
                       for k in range(4)))
    out.append(path("M 0,120 L 480,120", "none", stroke=INK, sw=2)
               + "".join(poly([(x, 120), (x + 16, 120), (x + 8, 138)], (RED, WHITE, BLUE)[i % 3], sw=2)
                         for i, x in enumerate(range(10, 470, 36))))
    return "".join(out)


def _road_far():
    """A road winding over the hills to the next village, its huts small on the far hill."""
    out = [_far_hills("#cbe4ab", 230)]
    out.append(at(390, 214, 0.35, F.hut) + at(420, 212, 0.3, F.hut) + at(446, 216, 0.32, F.hut))
    out.append(_grass_front(GRASS, 258))
    out.append(path("M 420,222 C 360,240 300,250 250,268 C 180,292 60,300 -10,312 L -10,350 C 80,334 220,316 300,286 C 350,268 400,240 428,222 Z",
                    SAND_DK, stroke=None))
    return "".join(out)


def _riverside():
    """A wide river with reeds and stepping stones on the near bank."""
    out = [_far_hills("#cfe6ae", 220), river_band(216, 70)]
    out.append(_grass_front(GRASS, 296))
    out.append("".join(path(f"M {x},300 L {x - 4},270 M {x + 6},300 L {x + 8},276", "none", stroke=MOSS_DK, sw=3)
                       + ellipse(x - 4, 268, 3, 7, CHOCO, sw=1.5) for x in (20, 60, 440)))
    return "".join(out)


def _hilltop():
    """The top of a hill at the day's end, the land small below."""
    out = [path("M -10,270 C 100,254 200,260 300,250 C 380,244 440,250 490,256 L 490,370 L -10,370 Z", "#b9d49a", stroke=None)]
    out.append("".join(at(x, 258, 0.22, F.hut) for x in (90, 120, 300)))
    out.append(path("M -10,300 C 120,250 360,250 490,300 L 490,370 L -10,370 Z", GRASS, stroke=None))
    return "".join(out)


def _garden():
    """A flower garden with a bench and a tree full of hearts."""
    out = [_far_hills("#f3d6dc", 236), _grass_front(GRASS, 270)]
    out.append(at(410, 280, 1.1, tree, PINK))
    out.append("".join(at(x, y, 0.5, lambda: F.fence(True)) for x, y in ((30, 282), (90, 286), (150, 288))))
    return "".join(out)


def _forest():
    """Young trees close together."""
    out = [_far_hills("#c6e0a4", 226)]
    out.append("".join(at(x, y, sc, tree) for x, y, sc in ((20, 250, 0.6), (70, 240, 0.5), (130, 236, 0.45), (330, 236, 0.45),
                                                          (410, 242, 0.55), (468, 252, 0.6))))
    out.append(_grass_front(GRASS, 270))
    return "".join(out)


def _schoolyard():
    """The schoolhouse with its bell, a sandy yard."""
    out = [_far_hills("#d0e7ae", 230)]
    out.append(at(240, 250, 1.2, F.longhouse))
    out.append(limb([(404, 250), (404, 170)], 5, WOOD) + limb([(386, 172), (422, 172)], 5, WOOD) + path("M 396,176 C 396,196 412,196 412,176 Z", GOLD))
    out.append(path("M -10,262 C 140,250 340,250 490,262 L 490,370 L -10,370 Z", SAND, stroke=None))
    return "".join(out)


def _wall(base, pillar):
    return (rect(0, 0, W, H, base, stroke=None) + "".join(rect(x, 0, 16, 250, pillar, stroke=None) for x in (24, 440))
            + rect(0, 240, W, 120, "#c9a06a", stroke=None) + line(0, 240, W, 240, stroke=WOOD_DK, sw=3)
            + "".join(line(0, y, W, y, stroke="#b38956", sw=2) for y in (276, 316)))


def _dojo():
    """A practice hall: white plaster between dark pillars, a hanging scroll."""
    return (_wall(CREAM, WOOD_DK) + rect(200, 30, 80, 130, WHITE, sw=2.5) + text(240, 112, "道", 56, INK)
            + rect(194, 24, 92, 8, WOOD_DK, sw=2) + rect(194, 158, 92, 8, WOOD_DK, sw=2))


def _storehouse():
    """Inside the storehouse: dark boards, straw bundles and jars."""
    out = [rect(0, 0, W, H, WOOD_DK, stroke=None)]
    out.append("".join(line(x, 0, x, 250, stroke=CHOCO_DK, sw=3) for x in range(20, 480, 40)))
    out.append(rect(0, 240, W, 120, "#a57a4a", stroke=None) + line(0, 240, W, 240, stroke=CHOCO_DK, sw=3))
    out.append("".join(ellipse(x, 236, 26, 18, OCHRE_LT, sw=2) for x in (40, 90, 440)))
    out.append("".join(at(x, 250, 0.7, F.pots) for x in (350, 400)))
    return "".join(out)


def _studio():
    """A broadcasting room: padded walls and the ON AIR lamp."""
    out = [rect(0, 0, W, H, "#c7c0b0", stroke=None)]
    out.append("".join(circle(x, y, 3, "#a9a191", stroke=None) for x in range(20, 480, 40) for y in range(20, 240, 40)))
    out.append(rect(0, 240, W, 120, "#8a7f70", stroke=None) + line(0, 240, W, 240, stroke=STONE_DK, sw=3))
    out.append(rect(360, 30, 96, 34, RED, rx=6) + text(408, 55, "ON AIR", 18, WHITE))
    return "".join(out)


def _gallery():
    """The museum's room: pictures in frames on the walls, a rope to keep back."""
    out = [rect(0, 0, W, H, "#efe3cc", stroke=None), rect(0, 240, W, 120, "#b38956", stroke=None), line(0, 240, W, 240, stroke=WOOD_DK, sw=3)]
    for x, y, w, h, c in ((30, 70, 70, 56, SKY), (380, 60, 80, 64, LEAF), (40, 150, 50, 60, PINK), (400, 150, 56, 50, FLAME)):
        out.append(rect(x, y, w, h, c, sw=2) + rect(x, y, w, h, "none", stroke=GOLD_DK, sw=5))
    out.append(path("M 20,292 Q 240,310 460,292", "none", stroke=RED, sw=4) + limb([(20, 300), (20, 270)], 5, GOLD_DK) + limb([(460, 300), (460, 270)], 5, GOLD_DK))
    return "".join(out)


def _hall():
    """A meeting room with paper sliding windows."""
    out = [rect(0, 0, W, H, "#d9b062", stroke=None)]
    for x0 in (30, 290):
        out.append(rect(x0, 40, 160, 150, CREAM, sw=2.5) + "".join(line(x0 + k * 40, 40, x0 + k * 40, 190, stroke=WOOD_DK, sw=2) for k in range(1, 4))
                   + "".join(line(x0, 40 + k * 50, x0 + 160, 40 + k * 50, stroke=WOOD_DK, sw=2) for k in range(1, 3)))
    out.append(rect(0, 240, W, 120, "#bfae6a", stroke=None) + line(0, 240, W, 240, stroke=WOOD_DK, sw=3)
               + "".join(line(x, 240, x, 360, stroke="#a8974f", sw=2) for x in range(60, 480, 120)))
    return "".join(out)


# Lettering the places carry themselves, as boxes in scene units: a thumbnail keeps it whole or
# leaves it out like any other.
SETTING_WORDS = {"studio": [(360, 30, 456, 64)], "dojo": [(194, 24, 286, 166)]}

OUTDOORS = {"market": _market, "farm": _farm, "grove": _grove, "orchard": _orchard, "plaza": _plaza, "stage": _stage_back,
            "track": _track, "road": _road_far, "riverside": _riverside, "hilltop": _hilltop, "garden": _garden,
            "forest": _forest, "schoolyard": _schoolyard}
INTERIORS = {"dojo": _dojo, "storehouse": _storehouse, "studio": _studio, "gallery": _gallery, "hall": _hall}


# --- more props: small things the scenes hand around ------------------------------------

def other_item(genre, n, grounded=False):
    """Another of the shop's items used as a prop (meat to trade, a camera for the news)."""
    return _item(items.GENRES[genre][n - 1], grounded)


def suit_on():
    """A business suit worn over a standing figure's body (figure units)."""
    return (path("M -14,-47 Q 0,-50 14,-47 L 18,-12 L -18,-12 Z", NIGHT)
            + path("M -6,-47 L 0,-36 L 6,-47 Z", WHITE, sw=2) + path("M -2,-40 L 2,-40 L 3,-26 L 0,-22 L -3,-26 Z", RED, sw=1.8)
            + circle(4, -20, 1.6, GOLD, stroke=None))


def painted_face(rot_fix=0):
    """Warpaint over a standing figure's face: stripes on the cheeks, a dot on the brow."""
    return g(path("M -17,-55 L -8,-53 M -17,-49 L -8,-48", "none", stroke=RED, sw=4)
             + path("M 12,-53 L 21,-55 M 12,-48 L 21,-49", "none", stroke=BLUE, sw=4)
             + circle(2, -70, 3.5, GOLD, sw=2), transform=f"rotate({rot_fix})")


def fried_egg():
    return (rect(-44, -16, 88, 16, STONE, rx=6) + path("M -30,-16 C -34,-26 -14,-30 0,-28 C 16,-32 34,-26 28,-16 Z", WHITE, sw=2.5)
            + ellipse(0, -22, 9, 6, FLAME, sw=2))


def pillow(color=WHITE):
    return rect(-16, -10, 32, 20, color, rx=7, sw=2.5) + line(-8, -2, 8, -2, stroke=GREY_LT, sw=2)


def plane():
    return poly([(-22, 0), (24, -8), (-8, 10)], WHITE, sw=2.5) + poly([(-22, 0), (24, -8), (-10, -8)], CREAM, sw=2.5)


def mailbag():
    return path("M -16,-10 L 16,-10 L 14,14 L -14,14 Z", OCHRE_DK) + text(0, 9, "〒", 14, WHITE) + limb([(-16, -10), (14, -44)], 3, WOOD_DK)


def tiers(n=3, w=170):
    """The red-clothed steps a doll display stands on."""
    return "".join(rect(-w / 2 + i * 22, -30 * (i + 1), w - i * 44, 30, RED, sw=2.5) for i in range(n))


def tripod():
    return limb([(0, -40), (-16, 0)], 3.5, WOOD) + limb([(0, -40), (16, 0)], 3.5, WOOD) + limb([(0, -40), (0, 0)], 3.5, WOOD)


def album():
    return (rect(-46, -34, 92, 60, RED_DK, rx=4) + rect(-40, -28, 38, 48, CREAM, rx=2, sw=2) + rect(2, -28, 38, 48, CREAM, rx=2, sw=2)
            + rect(-36, -24, 30, 18, SKY, sw=2) + rect(6, -24, 30, 18, GRASS, sw=2) + rect(-36, -2, 30, 18, PINK, sw=2)
            + rect(6, -2, 30, 18, SKY_LT, sw=2))


def trash():
    return (path("M -20,0 L -10,-8 L -2,0 Z", GREY_LT, sw=2) + rect(8, -10, 12, 10, WHITE, rx=2, sw=2)
            + path("M 30,0 C 26,-8 40,-10 38,0 Z", OCHRE_LT, sw=2) + ellipse(-36, -3, 7, 3, CHOCO, sw=2))


def candles():
    return "".join(rect(x - 2.5, -20, 5, 20, c, sw=1.8) + path(f"M {x},-22 C {x - 4},-28 {x},-32 {x},-34 C {x + 2},-30 {x + 4},-26 {x},-22 Z", FLAME, sw=1.5)
                   for x, c in ((-14, PINK), (0, SKY), (14, GOLD)))


def slice_():
    return poly([(-12, 0), (12, 0), (12, -12), (-12, -4)], CREAM, sw=2) + poly([(-12, -4), (12, -12), (8, -16)], PINK, sw=2)


def brush():
    return limb([(0, 0), (0, -30)], 3.5, WOOD) + ellipse(0, -34, 4, 7, RED, sw=2)


def stones_heap():
    return "".join(ellipse(x, y, 14, 10, STONE) for x, y in ((-20, -8), (8, -10), (-6, -24), (22, -6)))


def nuts(n=6):
    return "".join(circle(-20 + (i % 3) * 14, -6 - (i // 3) * 10, 6, CHOCO, sw=2) for i in range(n))


def towel():
    return rect(-8, -40, 16, 30, WHITE, rx=3, sw=2)


def pack():
    return rect(-14, -26, 28, 30, OCHRE, rx=6) + line(-10, -14, 10, -14, stroke=OCHRE_DK, sw=2)


def wall_animal():
    """A boar painted in ochre on a rock wall."""
    return (ellipse(0, 0, 40, 22, OCHRE, stroke=RED_DK, sw=2.5) + path("M -40,-4 L -58,4 L -40,10 Z", OCHRE, stroke=RED_DK, sw=2.5)
            + "".join(line(x, 18, x + 2, 38, stroke=RED_DK, sw=4) for x in (-24, -10, 12, 26))
            + path("M -30,-20 L -26,-30 L -20,-20", "none", stroke=RED_DK, sw=2.5))


def sun():
    return (circle(0, 0, 26, FLAME) + "".join(line(34 * math.cos(math.radians(a)), 34 * math.sin(math.radians(a)),
                                                    46 * math.cos(math.radians(a)), 46 * math.sin(math.radians(a)), stroke=GOLD_DK, sw=3)
                                               for a in range(0, 360, 40)))


def numbers(label="123"):
    return text(0, 0, label, 44, BLUE_DK)


def puddle():
    return ellipse(0, 0, 60, 10, WATER_LT, stroke=None, opacity=0.8)


def finish_tape():
    return limb([(-90, 0), (-90, -90)], 5, WOOD) + limb([(90, 0), (90, -90)], 5, WOOD) + path("M -90,-60 Q 0,-50 90,-60", "none", stroke=RED, sw=4)


def ledger():
    return rect(-24, -16, 48, 32, CREAM, rx=3, sw=2) + "".join(line(-18, y, 18, y, stroke=STONE, sw=2) for y in (-8, 0, 8))


def smoke_trail():
    return "".join(circle(x, y, r, WHITE, sw=2, opacity=0.95) for x, y, r in ((0, 0, 22), (-20, 30, 18), (-46, 58, 16), (-80, 80, 14)))


def helmet_fishbowl():
    """A round space helmet over a standing figure's head."""
    return (circle(0, -62, 27, WHITE, stroke=None, opacity=0.18) + circle(0, -62, 27, "none", sw=2.5)
            + path("M -16,-74 Q -10,-82 -2,-84", "none", stroke=WHITE, sw=3) + rect(-14, -38, 28, 6, GREY_LT, rx=3, sw=2))


def ladder():
    return (limb([(-14, 0), (-8, -130)], 4, WOOD) + limb([(14, 0), (8, -130)], 4, WOOD)
            + "".join(line(-13 + k * 0.6, -y, 13 - k * 0.6, -y, stroke=WOOD_DK, sw=3) for k, y in enumerate(range(16, 130, 22))))


def face_on():
    """A face drawn on something round."""
    return (circle(-12, -8, 4, INK, stroke=None) + circle(12, -8, 4, INK, stroke=None)
            + path("M -14,8 Q 0,22 14,8", "none", sw=3))


def match_art():
    """Matchsticks laid on the ground in the shape of a little house."""
    sticks = ((-30, 0, 30, 0), (-30, 0, -30, -40), (30, 0, 30, -40), (-30, -40, 30, -40), (-36, -38, 0, -66), (36, -38, 0, -66))
    return "".join(line(a, b, c, d, stroke=WOOD, sw=4) + circle(c, d, 3.5, RED, stroke=None) for a, b, c, d in sticks)


def torch():
    return (limb([(0, 0), (0, 40)], 5, WOOD) + path("M -8,0 C -12,-16 -2,-24 0,-34 C 4,-22 14,-16 8,0 Z", FIRE)
            + path("M -3,-2 C -4,-10 0,-14 0,-20 C 3,-12 5,-8 3,-2 Z", FLAME, stroke=None))


def post():
    return limb([(0, 0), (0, -100)], 6, WOOD)


def glow():
    """Light shining out from a lamp: a warm halo and rays."""
    rays = "".join(path(f"M {14 * math.cos(math.radians(a))},{14 * math.sin(math.radians(a))} "
                        f"L {34 * math.cos(math.radians(a - 6))},{34 * math.sin(math.radians(a - 6))} "
                        f"L {34 * math.cos(math.radians(a + 6))},{34 * math.sin(math.radians(a + 6))} Z", FLAME, stroke=None,
                        opacity=0.85) for a in range(0, 360, 30))
    return rays + circle(0, 0, 17, CREAM, stroke=None, opacity=0.9)


def hut_painted(color=RED):
    """A hut with painted stripes and dots."""
    return (F.hut() + path("M -34,-24 L 34,-24", "none", stroke=color, sw=6) + path("M -24,-46 L 24,-46", "none", stroke=GOLD, sw=6)
            + "".join(circle(x, -64, 4, BLUE, stroke=None) for x in (-8, 8)))


def seeds_fly():
    return "".join(ellipse(x, y, 3, 2, CHOCO, sw=1.5) for x, y in ((10, 0), (30, 10), (52, 24), (76, 44)))


def water():
    return "".join(line(x, 0, x - 4, 24, stroke=WATER, sw=3) for x in (-12, 0, 12))


def peel():
    """An empty banana skin on the ground."""
    return (path("M 0,-4 C -6,-14 -22,-14 -28,-4 C -18,-8 -8,-6 0,-2 Z", FLAME, sw=2.2)
            + path("M 0,-4 C 8,-14 24,-12 28,-2 C 18,-6 8,-4 0,-2 Z", FLAME, sw=2.2)
            + path("M -4,-2 C -2,-10 4,-10 6,-2 Z", GOLD, sw=2.2) + rect(-2, -16, 5, 10, GOLD_DK, rx=2, sw=1.8))


def spit():
    """A stick across two forked posts, for roasting over the fire."""
    return (limb([(-70, 100), (-70, 0)], 5, WOOD) + limb([(70, 100), (70, 0)], 5, WOOD)
            + limb([(-90, 0), (90, 0)], 4, WOOD_DK))


def card_house():
    """Cards leaned against each other, three storeys high."""
    out = []
    for row, count in enumerate((3, 2, 1)):
        y = -row * 40
        for k in range(count):
            x = (k - (count - 1) / 2) * 40
            out.append(poly([(x - 18, y), (x - 4, y - 38), (x, y - 37), (x - 12, y)], WHITE, sw=2))
            out.append(poly([(x + 18, y), (x + 4, y - 38), (x, y - 37), (x + 12, y)], WHITE, sw=2))
            out.append(text(x - 8, y - 12, "♥", 10, RED, weight="normal") + text(x + 8, y - 12, "♠", 10, INK, weight="normal"))
        if row < 2:
            out.append(rect(-count * 20 + 18, y - 42, count * 40 - 36, 4, CREAM, sw=1.8))
    return "".join(out)


PROPS.update({
    "face_on": face_on, "peel": peel, "spit": spit, "card_house": card_house, "hut_painted": hut_painted, "seeds_fly": seeds_fly, "water": water, "match_art": match_art, "torch": torch, "post": post, "glow": glow,
    "other": other_item, "suit_on": suit_on, "painted_face": painted_face, "fried_egg": fried_egg, "pillow": pillow,
    "plane": plane, "mailbag": mailbag, "tiers": tiers, "tripod": tripod, "album": album, "trash": trash,
    "candles": candles, "slice": slice_, "brush": brush, "stones": stones_heap, "nuts": nuts, "towel": towel,
    "pack": pack, "wall_animal": wall_animal, "sun": sun, "numbers": numbers, "puddle": puddle, "tape": finish_tape,
    "ledger": ledger, "smoke": smoke_trail, "helmet": helmet_fishbowl, "ladder": ladder, "river": river_band,
    "flags": flags, "lanterns": lanterns, "cloth": cloth,
})


# --- props for the poses of the album: what the texts name and the item alone cannot show ---

def item_point(x, y, s, rot, px, py):
    """Where the point (px, py) of an item drawing (160 x 160 units) lands when the item is
    placed at (x, y), scale s, turned by rot degrees."""
    a = math.radians(rot)
    u, v = (px - items.CX) * s, (py - items.CY) * s
    return x + u * math.cos(a) - v * math.sin(a), y + u * math.sin(a) + v * math.cos(a)


def Clip(x, y, w, h, *parts, rx=4):
    """Parts seen only through the window (x, y, w, h): someone at a car's wheel."""
    def part(ctx):
        ctx.clips = getattr(ctx, "clips", 0) + 1
        cid = f"win{ctx.clips}"
        inner = "".join(p(ctx) for p in parts)
        return (f'<clipPath id="{cid}"><rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}"/></clipPath>'
                + g(inner, clip_path=f"url(#{cid})"))
    return part


def Squash(x, y, s, sy, rot=0, focus=True):
    """The item lying flat, seen from the side: squashed to sy of its height."""
    def part(ctx):
        if focus:
            ctx.focus.append((x, y))
        with scaled(s * sy):
            body = _item(ctx.draw)
        return g(body, transform=f"translate({x},{y}) scale({s},{s * sy}) rotate({rot})")
    return part


def dry_noodles():
    """A dry block of instant noodles, crinkled."""
    waves = "".join(path(f"M -20,{y} q 5,-5 10,0 t 10,0 t 10,0 t 10,0", "none", stroke=GOLD_DK, sw=2)
                    for y in (-22, -14, -6))
    return rect(-24, -30, 48, 30, "#f6d27a", rx=6) + waves


def dry_cup():
    """The cup with its lid peeled back and nothing poured in: no steam, no chopsticks."""
    return (path("M -44,-84 L 44,-84 L 32,0 L -32,0 Z", WHITE) + path("M -41,-62 L 41,-62 L 38,-40 L -38,-40 Z", RED, sw=2.5)
            + text(0, -45, "ヌードル", 14, WHITE) + ellipse(0, -84, 46, 10, "#f6d27a")
            + path("M -14,-88 q 4,-4 8,0 t 8,0 t 8,0", "none", stroke=GOLD_DK, sw=2)
            + path("M 30,-90 L 56,-120 L 66,-110 L 42,-82 Z", SAND, sw=2.5))


def jug():
    return (path("M -14,-40 C -20,-30 -22,-10 -16,0 L 16,0 C 22,-10 20,-30 14,-40 Z", OCHRE_DK)
            + rect(-9, -48, 18, 9, OCHRE_DK, rx=2, sw=2.5) + path("M -12,-26 Q 0,-20 12,-26", "none", stroke=OCHRE_LT, sw=2))


def can_lid():
    """The pulled-up lid of an opened can, ring first."""
    return ellipse(0, 0, 30, 8, STONE_LT, transform="rotate(-60)") + circle(-8, -18, 5, "none", stroke=GREY, sw=3)


def can_open(w=42):
    """The dark opening of a can seen from a little above, with fish showing."""
    return ellipse(0, 0, w, 9, STONE_DK) + ellipse(-8, -1, 12, 4, "#e8906e", stroke=None) + ellipse(10, 1, 10, 3.5, "#e8906e", stroke=None)


def chunk_bowl():
    return ellipse(0, -10, 16, 8, WHITE) + ellipse(-4, -14, 6, 3, "#e8906e", stroke=None) + ellipse(5, -13, 5, 3, "#e8906e", stroke=None) + path("M -16,-10 Q 0,10 16,-10 Z", BLUE)


def splash(color=WHITE):
    """Cream or water thrown up in blobs."""
    return "".join(circle(x, y, r, color, sw=2) for x, y, r in ((-40, -10, 8), (-26, -30, 6), (30, -26, 7), (44, -6, 9), (0, -40, 5), (-52, 6, 5)))


def quilt(w=120, color=BLUE, h=32):
    """A quilt drawn over a sleeper, up to the chin."""
    dots = "".join(circle(x, -h * f, 3, WHITE, stroke=None) for x, f in ((-w / 2 + 20, 0.7), (-10, 0.5), (14, 0.75), (w / 2 - 20, 0.45)))
    return path(f"M {-w / 2},0 C {-w / 2},{-h * 0.75} {-w / 2 + 10},{-h} {-w / 2 + 24},{-h} L {w / 2 - 10},{-h * 0.94} "
                f"C {w / 2},{-h * 0.88} {w / 2 + 4},{-h * 0.44} {w / 2},0 Z", color) + dots


def oar(x1=0, y1=0, x2=60, y2=60):
    """An oar from the hands (x1, y1) to its blade at (x2, y2)."""
    ang = math.degrees(math.atan2(y2 - y1, x2 - x1)) - 90
    return limb([(x1, y1), (x2, y2)], 4, WOOD) + ellipse(x2, y2, 6, 14, WOOD, transform=f"rotate({ang:.0f} {x2} {y2})")


def ripples(w=140):
    return path(f"M {-w / 2},0 q {w / 8},-8 {w / 4},0 t {w / 4},0 t {w / 4},0 t {w / 4},0", "none", stroke=WATER_LT, sw=4)


def wheel():
    return circle(0, 0, 11, "none", stroke=INK_SOFT, sw=4) + line(-10, 0, 10, 0, stroke=INK_SOFT, sw=3)


def rope_tie(w=60):
    return line(-w / 2, 0, w / 2, -30, stroke=WOOD_DK, sw=2.5) + line(-w / 2, -30, w / 2, 0, stroke=WOOD_DK, sw=2.5)


def suit_leg():
    """A suit jacket with a leg pushed into one sleeve: the bare foot sticks out of the cuff,
    the rest of the jacket hangs from the thigh."""
    return (path("M 8,-6 L 14,-56 L 52,-58 L 62,-6 Z", NIGHT) + path("M 22,-57 L 33,-36 L 44,-58 Z", WHITE, sw=2)
            + path("M 31,-52 L 35,-52 L 36,-40 L 33,-36 L 30,-40 Z", RED, sw=1.6)
            + circle(34, -26, 2, GOLD, stroke=None) + circle(34, -16, 2, GOLD, stroke=None)
            + limb([(50, -54), (64, -30), (70, -12)], 12, NIGHT)
            + limb([(0, -8), (104, -10)], 8, SKIN) + ellipse(108, -10, 6, 7.5, FUR_DK)
            + limb([(18, -8), (92, -10)], 15, NIGHT) + line(92, -18, 92, -2, stroke=WHITE, sw=2.5))


def futon_cape():
    """The quilt of the futon worn as a cape: tied at the neck, flying out behind a runner
    (who faces right), its white lining showing at the hem."""
    outer = "M 2,0 C -20,-8 -50,-10 -78,-2 C -84,14 -86,34 -80,56 C -64,50 -52,62 -38,56 C -26,64 -12,56 -2,62 C 4,40 6,18 2,0 Z"
    return (path("M -80,56 C -64,50 -52,62 -38,56 C -26,64 -12,56 -2,62 L -4,68 C -14,62 -26,70 -38,62 C -52,68 -64,56 -82,62 Z", WHITE, sw=2.5)
            + path(outer, "#7cc3ee") + "".join(circle(x, y, 3.4, WHITE, stroke=None) for x, y in ((-20, 10), (-50, 6), (-36, 30), (-64, 28), (-14, 40), (-56, 48))))


def garland(w=400):
    """Flowers strung on a line from hut to hut."""
    out = [path(f"M {-w / 2},0 Q 0,40 {w / 2},0", "none", stroke=MOSS_DK, sw=3)]
    for k in range(13):
        t = (k + 0.5) / 13
        x, y = -w / 2 + w * t, 80 * t * (1 - t) * 2
        c = (PINK, FLAME, WHITE, RED)[k % 4]
        out.append("".join(circle(x + 5.5 * math.cos(math.radians(a)), y + 5.5 * math.sin(math.radians(a)), 4.5, c, stroke=None)
                           for a in range(0, 360, 72)) + circle(x, y, 3, GOLD, stroke=None))
    return "".join(out)


def flower_field(w=420, rows=3):
    """A field of flowers in coloured rows."""
    out = []
    for r in range(rows):
        y = -r * 16
        c = (PINK, FLAME, PURPLE)[r % 3]
        out.append(ellipse(0, y, w / 2 - r * 30, 7, MOSS, stroke=None))
        out.append("".join(circle(x, y - 4, 5, c, stroke=None) + circle(x, y - 4, 1.8, GOLD, stroke=None)
                           for x in range(int(-w / 2) + 20 + r * 30, int(w / 2) - 10 - r * 30, 22)))
    return "".join(out)


def furrows(n=3, w=360):
    """Freshly dug soil in rows, nothing grown yet."""
    return "".join(ellipse(0, -i * 20, w / 2 - i * 30, 8, "#9a6a3c", stroke=INK_SOFT, sw=2)
                   + "".join(circle(x, -i * 20 - 2, 2.4, CHOCO_DK, stroke=None) for x in range(int(-w / 2) + 40 + i * 30, int(w / 2) - 30 - i * 30, 28))
                   for i in range(n))


def watering(flip=False):
    """A clay jar tipped to pour water."""
    jar = g(jug(), transform="rotate(-70)")
    stream = "".join(path(f"M {40 + k * 4},-12 Q {56 + k * 6},-4 {58 + k * 8},30", "none", stroke=WATER, sw=3) for k in range(3))
    return jar + stream


def shrine():
    """A small wooden shrine on a stone base, its doors open."""
    return (shadow(0, 0, 70, 8) + rect(-60, -24, 120, 24, STONE, rx=3) + rect(-40, -104, 80, 80, WOOD)
            + rect(-28, -94, 56, 66, CHOCO_DK, sw=2.5) + path("M -58,-100 L 0,-136 L 58,-100 Z", RED)
            + rect(-62, -106, 124, 8, RED_DK, rx=3, sw=2.5))


def gully():
    """A stream cut deep into the ground, seen from the side: earth walls, water at the bottom."""
    return (path("M -80,0 C -72,20 -62,40 -52,58 L 52,58 C 62,40 72,20 80,0 Z", "#9a6a3c")
            + path("M -60,44 C -30,38 30,38 60,44 L 52,58 L -52,58 Z", WATER, sw=2.5)
            + path("M -36,50 q 8,-4 16,0 M 8,51 q 8,-4 16,0", "none", stroke=WATER_LT, sw=3)
            + path("M -72,18 L -60,22 M 64,24 L 74,18 M -64,34 L -54,36", "none", stroke=CHOCO, sw=2.5)
            + "".join(path(f"M {x - 40 * d},-2 C {x - 20 * d},-8 {x},-6 {x + 6 * d},4 C {x - 10 * d},8 {x - 30 * d},6 {x - 40 * d},6 Z", GRASS, stroke=None)
                      for x, d in ((-76, 1), (76, -1))))


def ladder_short():
    return (limb([(-12, 0), (-8, -80)], 4, WOOD) + limb([(12, 0), (8, -80)], 4, WOOD)
            + "".join(line(-11, -y, 11, -y, stroke=WOOD_DK, sw=3) for y in range(14, 80, 18)))


PROPS.update({
    "dry_noodles": dry_noodles, "dry_cup": dry_cup, "jug": jug, "can_lid": can_lid, "can_open": can_open,
    "chunk_bowl": chunk_bowl, "splash": splash, "quilt": quilt, "oar": oar, "ripples": ripples, "wheel": wheel,
    "rope_tie": rope_tie, "suit_leg": suit_leg, "furrows": furrows, "watering": watering, "shrine": shrine,
    "gully": gully, "ladder_short": ladder_short, "futon_cape": futon_cape, "garland": garland,
    "flower_field": flower_field, "wide_river": lambda: river_band(190, 110),
})
