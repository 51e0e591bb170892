"""Artwork for the field clips: the land of each field, the decorations that appear on it,
and the frames of the small looping clips (bonfire, tree, windmill, seaweed, sleepers, the
hunters' chase). assets/art/README.md lists the sizes and anchor points.
"""

from lib import *  # noqa: F401,F403
import features as F
import people
import scenes

LAND_SCALE = 1.5
# The land picture crops the diary drawing of a field to its floating piece of land.
_CROP_X, _CROP_Y, _CROP_W, _CROP_H = 20, 120, 360, 184
LAND_W, LAND_H = int(_CROP_W * LAND_SCALE), int(_CROP_H * LAND_SCALE)


def land_picture(field):
    with scaled(LAND_SCALE):
        body = scenes.land(field)
    return g(body, transform=f"scale({LAND_SCALE}) translate({-_CROP_X},{-_CROP_Y})")


def magma():
    return (ellipse(0, -10, 46, 12, "#4a413a")
            + ellipse(0, -11, 38, 8, F.LAVA)
            + ellipse(-10, -13, 12, 3, FLAME, stroke=None)
            + circle(22, -22, 4, F.LAVA, sw=2) + circle(-26, -24, 3, F.LAVA, sw=2))


def sleeper(sex, frame):
    """Asleep on a fur blanket, with the Zs drifting up."""
    fig = people.person(sex, 0, hands=((-12, -30), (12, -30)))
    # after turning the standing figure onto its back the eyes sit at (-58, -6.5) and (-58, 6.5)
    lids = "".join(ellipse(-58, y, 3.4, 4, SKIN, stroke=None)
                   + path(f"M -60,{y - 3} Q -56,{y} -60,{y + 3}", "none", sw=2) for y in (-6.5, 6.5))
    body = g(fig, transform="rotate(-90)") + g(lids)
    blanket = path("M -40,-22 C -30,-30 20,-30 30,-22 L 34,20 C 10,26 -30,26 -40,20 Z", FUR)
    blanket += ellipse(-10, -4, 4, 3, FUR_DK, stroke=None) + ellipse(12, 8, 3.5, 2.6, FUR_DK, stroke=None)
    lying = g(body + blanket, transform="translate(14,-24)")
    lift = 0 if frame == 1 else -8
    zs = (text(38, -58 + lift, "Z", 16, BLUE_DK) + text(50, -74 + lift, "z", 13, BLUE_DK)
          + text(60, -88 + lift, "z", 10, BLUE_DK))
    return shadow(4, 0, 52, 6) + ellipse(4, -6, 56, 9, SAND_DK) + lying + zs


def hunter(frame):
    """A hunter running after game with a spear raised, facing left."""
    hands = ((-24, -56), (14, -62)) if frame == 1 else ((-22, -48), (16, -56))
    spear = limb([(26, -70), (-34, -58)], 4, WOOD) + poly([(-34, -64), (-48, -56), (-34, -52)], STONE_LT, sw=2.5)
    return people.person(1, frame, hands=hands, look=-3) + spear


def pictures():
    for field in range(1, 10):
        yield f"FieldLand{field}", LAND_W, LAND_H, land_picture(field)
    decorations = {
        "stone": (F.boulder, 1.4, 172, 124), "island": (F.island, 1.4, 260, 140),
        "magma": (magma, 1.4, 140, 60), "kaseki": (F.fossil, 1.4, 80, 46),
        "sphinx": (F.sphinx, 1.4, 200, 134), "pyramid": (F.pyramid, 1.4, 210, 170),
        "lake": (F.lake, 1.4, 280, 90),
    }
    for name, (fn, k, w, h) in decorations.items():
        yield f"FieldDeco-{name}", w, h, at(w / 2, h - 8, k, fn)
    for frame in (1, 2):
        yield f"FieldDeco-volcanic-{frame}", 250, 250, at(125, 244, 1.1, F.volcano, frame)
        yield f"Bonfire-{frame}", 100, 100, at(50, 92, 1.2, F.bonfire, frame)
        yield f"Windmill-{frame}", 180, 220, at(90, 210, 1.6, F.windmill, frame)
        yield f"SeaWeed-{frame}", 70, 110, at(35, 104, 1.4, F.seaweed, frame)
        yield f"Hunter-{frame}", 100, 100, at(56, 94, 1.0, hunter, frame)
        for sex in (1, 2):
            yield f"Sleep-{sex}-{frame}", 140, 120, at(66, 110, 1.0, sleeper, sex, frame)
    yield "XTree", 100, 150, at(50, 140, 1.2, F.fir_tree)
