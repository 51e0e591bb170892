"""The development diary: one picture of the world per level, a close-up of what the level
brought, and the diary's thumbnails.

Each level raises one field by one field level. The diary picture shows that field as a
floating piece of land with everything it holds at its new level; the close-up shows the
newcomer: the freshly opened land, a new building or crop, new people or a new animal.
"""

import random

from lib import *  # noqa: F401,F403
import animals
import items
import features as F
import people

DIARY_W, DIARY_H = 400, 300
DETAIL_W, DETAIL_H = 240, 180
THUMB_W, THUMB_H = 120, 90

ROCK, FARM, SNOW, HUNT, VILLAGE, SEA, VOLCANO, DESERT, FOREST = range(1, 10)

# Field levels of the nine fields at every development level 0..50.
FIELD_LEVELS = """
000010000 000010000 000020000 000030000 010030000 020030000 030030000 030040000 030140000 030240000
030340000 040340000 050340000 050341000 050441000 050442000 050452000 060452000 060452010 060453010
060453020 060453030 060454030 060454040 060454041 060455041 060455042 060455052 060455053 060465053
061465053 061465054 062465054 063465054 064465054 064465055 064465155 064465255 065465255 065465256
065465356 066465356 066465456 166465456 266465456 366465456 466465456 567475456 567475456 567475466
567575466""".split()

# People and animals living on each field, by field level.
HUMANS = {ROCK: (0, 0, 1, 1, 2, 2), FARM: (0, 0, 1, 2, 3, 4, 4), SNOW: (0, 0, 2, 3, 3, 4, 4),
          HUNT: (0, 0, 1, 2, 2, 2), VILLAGE: (0, 2, 3, 3, 4, 4, 6, 6), SEA: (0, 0, 0, 1, 3, 3),
          VOLCANO: (0, 0, 1, 1, 2), DESERT: (0, 0, 0, 2, 4, 4, 4), FOREST: (0, 0, 0, 2, 4, 5, 6)}

# Objects in the target slots 1..9 of each field, from the field level on which a row is given.
_ROWS = {
    (ROCK, 2): (0, 0, 31, 0, 0, 0, 0, 0, 0), (ROCK, 3): (0, 0, 31, 32, 0, 32, 0, 0, 0),
    (ROCK, 5): (33, 0, 31, 32, 33, 32, 33, 0, 0),
    (FARM, 3): (6, 6, 6, 6, 0, 6, 6, 6, 6), (FARM, 4): (7, 7, 7, 7, 0, 7, 14, 14, 14),
    (FARM, 5): (8, 8, 8, 8, 0, 8, 15, 15, 15), (FARM, 6): (9, 10, 11, 12, 34, 12, 16, 17, 18),
    (SNOW, 4): (0, 28, 0, 0, 0, 28, 0, 0, 0), (SNOW, 6): (0, 28, 29, 29, 0, 28, 0, 29, 0),
    (HUNT, 2): (0, 0, 2, 0, 0, 0, 0, 0, 0), (HUNT, 4): (20, 0, 2, 0, 0, 0, 0, 0, 0),
    (HUNT, 5): (20, 0, 2, 0, 21, 0, 0, 0, 0),
    (VILLAGE, 2): (1, 0, 0, 0, 0, 1, 0, 1, 0), (VILLAGE, 3): (1, 0, 0, 0, 0, 1, 2, 1, 0),
    (VILLAGE, 4): (1, 3, 3, 3, 0, 1, 2, 1, 0), (VILLAGE, 5): (4, 3, 3, 3, 0, 1, 2, 1, 0),
    (VILLAGE, 7): (4, 3, 3, 3, 5, 1, 2, 1, 0),
    (SEA, 2): (0, 36, 0, 35, 22, 0, 22, 0, 36), (SEA, 5): (0, 36, 0, 35, 22, 0, 22, 23, 36),
    (VOLCANO, 3): (30, 0, 0, 0, 0, 0, 0, 0, 0),
    (DESERT, 2): (0, 0, 24, 0, 0, 0, 24, 0, 24), (DESERT, 5): (0, 0, 24, 25, 0, 0, 24, 0, 24),
    (DESERT, 6): (26, 0, 24, 25, 0, 0, 24, 0, 24),
    (FOREST, 2): (27, 0, 0, 0, 0, 0, 0, 0, 0),
}


def field_level(level, field):
    return int(FIELD_LEVELS[level][field - 1])


def objects(field, lv):
    """The slot row of a field at a field level: a level without its own row keeps the last one."""
    row = (0,) * 9
    for k in range(2, lv + 1):
        row = _ROWS.get((field, k), row)
    return row


def changes(level):
    """The (field, new field level) pairs that a development level brought."""
    if level == 1:
        return [(VILLAGE, 1)]
    return [(f, field_level(level, f)) for f in range(1, 10)
            if field_level(level, f) != field_level(level - 1, f)]


# --- the look of each field ----------------------------------------------------------------

#        sky top, sky bottom, land top, land rim, earth, earth dark
LOOK = {
    ROCK: ("#9fc9e6", "#e8eef0", "#b9ab92", "#958670", "#8d7a62", "#6e5d49"),
    FARM: ("#8fd0ee", "#e3f6d8", "#a9c95a", "#7fa343", "#b0722a", "#8a5420"),
    SNOW: ("#b7d8f0", "#f4f8fb", "#f4f8fb", "#cfe6f2", "#9fb7c8", "#7890a4"),
    HUNT: ("#f6c48a", "#fbe6b8", "#c9bd62", "#a39a46", "#b0722a", "#8a5420"),
    VILLAGE: ("#8fd0ee", "#dff3f8", "#a9c95a", "#7fa343", "#b0722a", "#8a5420"),
    SEA: ("#6fc2ec", "#d2f0fb", "#f3dca6", "#e2bf7c", "#c99a5c", "#a57840"),
    VOLCANO: ("#e9865a", "#f6c48a", "#7a6a5e", "#5b5249", "#5b5249", "#3e3832"),
    DESERT: ("#f5c76e", "#fbeac2", "#f0cf8a", "#d9aa5e", "#c98e4a", "#a56e34"),
    FOREST: ("#9cd6c8", "#e6f6ea", "#6fa543", "#4f8a30", "#8d5a2c", "#6a401c"),
}

CX, TOP_Y, RX, RY = 200, 182, 172, 54
SLOTS = ((-0.55, -0.5), (0.0, -0.62), (0.55, -0.5), (-0.72, 0.0), (0.0, -0.05), (0.72, 0.0),
         (-0.45, 0.5), (0.08, 0.58), (0.58, 0.48))
FREE = ((-0.25, -0.18), (0.3, -0.2), (-0.28, 0.24), (0.34, 0.22), (-0.6, 0.26), (0.62, -0.22),
        (0.0, 0.3), (-0.05, -0.35))

SCALE = {1: 0.8, 2: 0.7, 4: 0.85, 5: 0.7, 21: 0.8, 22: 0.75, 23: 0.32, 25: 0.75, 26: 0.9, 27: 1.0,
         28: 0.8, 29: 0.7, 30: 1.1, 31: 0.75, 32: 0.7, 33: 0.75}


def slot_xy(u, v):
    return CX + u * RX * 0.86, TOP_Y + v * RY * 0.86


def backdrop(field, gid):
    sky_top, sky_bottom = LOOK[field][:2]
    out = [rect(0, 0, DIARY_W, DIARY_H, f"url(#{gid})", stroke=None)]
    if field == SEA:
        out.append(rect(0, 150, DIARY_W, 150, WATER, stroke=None))
        out.append(path("M 0,160 q 20,-6 40,0 t 40,0 t 40,0 t 40,0 t 40,0 t 40,0 t 40,0 t 40,0 t 40,0 t 40,0",
                        "none", stroke=WATER_LT, sw=3))
    elif field == SNOW:
        out.append(path("M -10,170 L 70,70 L 120,120 L 190,40 L 270,130 L 320,90 L 410,170 Z", "#dbe9f3", stroke=None))
        out.append(path("M 56,88 L 70,70 L 84,90 L 76,86 L 70,94 Z M 176,58 L 190,40 L 206,60 L 196,56 L 188,66 Z",
                        WHITE, stroke=None))
    elif field == DESERT:
        out.append(path("M -10,170 C 60,120 130,130 200,160 C 260,120 340,110 410,150 L 410,300 L -10,300 Z",
                        "#f3d79a", stroke=None))
        out.append(circle(330, 60, 26, "#fff2c2", stroke=None))
    elif field == VOLCANO:
        out.append(path("M -10,180 L 60,110 L 110,150 L 170,90 L 250,170 Z", "#b76a4a", stroke=None, opacity=0.7))
        out.append(circle(330, 64, 22, "#ffd9a0", stroke=None, opacity=0.8))
    elif field == FOREST:
        for x in range(-10, 420, 34):
            h = 70 + (x * 37) % 40
            out.append(poly([(x - 22, 190), (x, 190 - h), (x + 22, 190)], "#9cc8a4", stroke=None))
    elif field == ROCK:
        out.append(path("M -10,190 L 50,100 L 100,140 L 170,70 L 240,150 L 300,100 L 410,190 Z", "#c9c2b5", stroke=None))
    else:
        out.append(path("M -10,190 C 60,120 140,120 210,170 C 270,130 350,120 410,160 L 410,300 L -10,300 Z",
                        "#cde7b0" if field != HUNT else "#ecd59a", stroke=None))
    if field in (FARM, VILLAGE, SEA, FOREST, ROCK, SNOW):
        for x, y, s in ((70, 50, 1.0), (300, 36, 0.8)):
            out.append(g(circle(-18, 4, 14, WHITE, stroke=None) + circle(0, -4, 18, WHITE, stroke=None)
                         + circle(20, 4, 13, WHITE, stroke=None) + rect(-30, 4, 62, 12, WHITE, rx=6, stroke=None),
                         transform=f"translate({x},{y}) scale({s})", opacity=0.9))
    return "".join(out), lin_grad(gid, [(0, sky_top), (1, sky_bottom)])


def land(field):
    """The floating piece of land of a field, top surface and earth below."""
    top, rim, earth, earth_dk = LOOK[field][2:]
    out = [shadow(CX, 290, 120, 8, 0.12)]
    bottom = (f"M {CX - RX},{TOP_Y} C {CX - RX + 10},{TOP_Y + 60} {CX - 90},{TOP_Y + 70} {CX - 60},{TOP_Y + 88} "
              f"L {CX - 30},{TOP_Y + 104} L {CX},{TOP_Y + 96} L {CX + 30},{TOP_Y + 108} L {CX + 70},{TOP_Y + 84} "
              f"C {CX + 100},{TOP_Y + 70} {CX + RX - 10},{TOP_Y + 60} {CX + RX},{TOP_Y} Z")
    out.append(path(bottom, earth))
    out.append(path(f"M {CX - 120},{TOP_Y + 64} C {CX - 60},{TOP_Y + 80} {CX + 60},{TOP_Y + 80} {CX + 120},{TOP_Y + 62}",
                    "none", stroke=earth_dk, sw=4))
    out.append(ellipse(CX - 70, TOP_Y + 84, 8, 5, earth_dk, stroke=None) + ellipse(CX + 50, TOP_Y + 90, 6, 4, earth_dk, stroke=None))
    if field == SEA:  # the sea laps round the beach
        out.append(ellipse(CX, TOP_Y + 8, RX, RY, WATER))
        out.append(path(f"M {CX - RX + 6},{TOP_Y + 18} C {CX - 120},{TOP_Y + 73} {CX + 120},{TOP_Y + 73} {CX + RX - 6},{TOP_Y + 18}",
                        "none", stroke=WATER_LT, sw=2.5, stroke_dasharray="14 8"))
    else:
        out.append(ellipse(CX, TOP_Y + 8, RX, RY, rim))
    out.append(ellipse(CX, TOP_Y, RX, RY, top))
    # what covers the ground of this field
    if field == SEA:
        out.append(sea_ground())
    elif field == FARM:
        for dy in (-26, -6, 14, 34):
            w = RX * 0.8 * math.sqrt(max(0.0, 1 - (dy / RY) ** 2))
            out.append(line(CX - w, TOP_Y + dy, CX + w, TOP_Y + dy, stroke=OCHRE_DK, sw=3, opacity=0.55))
    elif field == SNOW:
        for x, y in ((-110, -10), (90, 20), (20, -30)):
            out.append(ellipse(CX + x, TOP_Y + y, 26, 8, ICE, stroke=None))
    elif field == VOLCANO:
        for x, y in ((-100, 10), (110, -8), (30, 30)):
            out.append(path(f"M {CX + x - 20},{TOP_Y + y} L {CX + x},{TOP_Y + y - 4} L {CX + x + 16},{TOP_Y + y + 4}",
                            "none", stroke="#4a413a", sw=3))
    elif field == DESERT:
        for x, y in ((-90, -14), (60, 20)):
            out.append(path(f"M {CX + x - 40},{TOP_Y + y} C {CX + x - 10},{TOP_Y + y - 12} {CX + x + 10},{TOP_Y + y - 12} "
                            f"{CX + x + 40},{TOP_Y + y}", "none", stroke=SAND_DK, sw=3))
    else:
        tuft = MOSS_DK if field != HUNT else OCHRE_DK
        if field == ROCK:
            tuft = STONE_DK
        for x, y in ((-120, -6), (-40, 30), (70, -30), (130, 14), (10, 40), (-90, -34)):
            px, py = CX + x, TOP_Y + y
            out.append(path(f"M {px - 6},{py} L {px - 3},{py - 8} L {px},{py} L {px + 3},{py - 9} L {px + 6},{py}",
                            "none", stroke=tuft, sw=2.5))
    return "".join(out)


# --- the sea field's beach ---------------------------------------------------------------------

# Everyone on the map walks within the diamond inscribed in the top ellipse; a member's place is
# the middle of its picture, so its feet come down to FEET below it. The beach covers both.
FEET = 14


def _walk_hull():
    return [(-RX, 0), (0, -RY), (RX, 0), (RX, FEET), (0, RY + FEET), (-RX, FEET)]


def _grown(points, margin):
    """The convex outline pushed out by margin(t) (t from 0 to 1 round it), corners rounded."""
    out, n = [], len(points)
    total = sum(math.dist(points[i], points[(i + 1) % n]) for i in range(n))
    walked = 0.0
    for i in range(n):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
        (xp, yp) = points[i - 1]
        length = math.dist((x0, y0), (x1, y1))
        nx, ny = (y1 - y0) / length, -(x1 - x0) / length
        px, py = (y0 - yp) / math.dist((xp, yp), (x0, y0)), -(x0 - xp) / math.dist((xp, yp), (x0, y0))
        a0, a1 = math.atan2(py, px), math.atan2(ny, nx)
        if a1 < a0:
            a1 += 2 * math.pi
        m = margin(walked / total)
        for k in range(9):  # round the corner between the two edges
            a = a0 + (a1 - a0) * k / 8
            out.append((x0 + m * math.cos(a), y0 + m * math.sin(a)))
        steps = max(2, int(length / 3))
        for k in range(1, steps):
            t = k / steps
            m = margin((walked + t * length) / total)
            out.append((x0 + (x1 - x0) * t + m * nx, y0 + (y1 - y0) * t + m * ny))
        walked += length
    return out


def _clip(points, ring):
    """The outline cut to the convex ring (counter-clockwise on screen), edge by edge."""
    for i in range(len(ring)):
        (ax, ay), (bx, by) = ring[i], ring[(i + 1) % len(ring)]

        def side(p):
            return (bx - ax) * (p[1] - ay) - (by - ay) * (p[0] - ax)

        kept = []
        for j in range(len(points)):
            p, q = points[j - 1], points[j]
            sp, sq = side(p), side(q)
            if (sp < 0) != (sq < 0):
                kept.append((p[0] + (q[0] - p[0]) * sp / (sp - sq), p[1] + (q[1] - p[1]) * sp / (sp - sq)))
            if sq >= 0:
                kept.append(q)
        points = kept
    return points


def _inside_top(points, inset):
    """The outline cut to the top ellipse shrunk by inset."""
    rx, ry = RX - inset, RY - inset
    return _clip(points, [(rx * math.cos(2 * math.pi * k / 180), ry * math.sin(2 * math.pi * k / 180))
                          for k in range(180)])


def _outline(points):
    return "M " + " L ".join(f"{CX + x:.1f},{TOP_Y + y:.1f}" for x, y in points) + " Z"


def _shore(t):
    return 5 + 2.5 * math.sin(2 * math.pi * 5 * t) + 1.5 * math.sin(2 * math.pi * 11 * t + 1)


# Open water of the sea field, well off the beach: waves, seaweed and rocks go here.
SEA_WAVES = ((-112, -33), (-30, -50), (112, -33), (40, -49))
SEA_WEED = ((-88, -36, 0.28, False), (-132, -24, 0.24, True), (92, -36, 0.27, True), (136, -22, 0.22, False))
SEA_ROCKS = ((-152, -18), (-58, -45))
# Where the island stands (the Field6 clip's island, in these units).
SEA_ISLAND = (93, -33)


def sea_ground():
    """A sandy beach over the walking area with the sea all round it: shallows along the shore,
    waves, seaweed and rocks in the open water, and the wet sand where the sea laps the front."""
    hull = _walk_hull()
    shallows = _inside_top(_grown(hull, lambda t: _shore(t) + 9), 1.5)
    beach = _inside_top(_grown(hull, _shore), 1.5)
    out = [ellipse(CX, TOP_Y, RX, RY, WATER),
           path(_outline(shallows), WATER_LT, stroke=None),
           path(_outline(beach), SAND, sw=2.5)]
    # the wet sand of the front, where the canoe lies in the shallows, with the foam of the last wave
    wet = _clip(beach, [(-RX, 24), (RX, 24), (RX, RY + FEET + 20), (-RX, RY + FEET + 20)])
    out.append(path(_outline(wet), SAND_DK, stroke=None, opacity=0.55))
    out.append(path(f"M {CX - 140},{TOP_Y + 26} q 14,-5 28,0 t 28,0 t 28,0 t 28,0 t 28,0 t 28,0 t 28,0 t 28,0 t 28,0 t 28,0",
                    "none", stroke=WHITE, sw=2.5, opacity=0.85))
    for x, y in SEA_WAVES:
        out.append(path(f"M {CX + x - 12},{TOP_Y + y} q 6,-4 12,0 t 12,0", "none", stroke=WATER_LT, sw=2.5))
    for x, y in SEA_ROCKS:
        out.append(ellipse(CX + x, TOP_Y + y, 7, 4, STONE) + ellipse(CX + x - 2, TOP_Y + y - 1.5, 3, 1.4, STONE_LT, stroke=None))
    for x, y, k, mirror in SEA_WEED:
        out.append(at(CX + x, TOP_Y + y, k, F.seaweed, mirror=mirror))
    return "".join(out)


# --- who lives where ------------------------------------------------------------------------

def member(field, no, rng):
    """(drawing, scale, on water) of member number no of a field, as the map populates it."""
    sex = rng.choice((1, 2))
    frame = rng.choice((1, 2))
    animal = {(ROCK, 1): (1, 1), (FARM, 3): (2, 1), (SNOW, 2): (3, 2), (SNOW, 3): (3, 1), (HUNT, 0): (4, 1),
              (VILLAGE, 4): (5, 1), (VILLAGE, 5): (5, 2), (SEA, 0): (6, 1), (VOLCANO, 0): (7, 1),
              (VOLCANO, 1): (7, 2), (DESERT, 2): (8, 1), (DESERT, 3): (8, 1), (FOREST, 1): (9, 1),
              (FOREST, 2): (9, 2), (FOREST, 3): (9, 2), (FOREST, 4): (9, 3), (FOREST, 5): (9, 4)}.get((field, no))
    if animal:
        for f, k, _, _, fn in animals.KINDS:
            if (f, k) == animal:
                return (lambda fn=fn: fn(frame)), 0.55, False
    if (field, no) in ((SEA, 2), (FOREST, 0)):
        return (lambda: people.sea_boat(frame)), 0.55, True
    if field == FARM:
        kind = rng.choice((1, 2))
        return (lambda: people.farmer(sex, kind, frame)), 0.66, False
    if field == SNOW:
        return (lambda: people.snow_person(sex, frame)), 0.66, False
    if field == SEA:
        return (lambda: people.beach_person(sex, frame)), 0.66, False
    if field == DESERT:
        return (lambda: people.desert_person(sex, frame)), 0.66, False
    return (lambda: people.person(sex, frame)), 0.66, False


def world(field, lv, seed=0):
    """Everything standing on a field at a field level, drawn back to front."""
    rng = random.Random(field * 100 + lv + seed)
    things = []
    row = objects(field, lv)
    for slot, number in enumerate(row):
        if number:
            x, y = slot_xy(*SLOTS[slot])
            if number == 27:  # the lake lies flat and wide between the back slots
                x, y = CX - 40, TOP_Y - 8
            if number == 30:
                x, y = CX + 20, TOP_Y - 30
            if number == 23:  # the island lies out at sea behind the beach, as on the map
                x, y = CX + SEA_ISLAND[0], TOP_Y + SEA_ISLAND[1]
            things.append((y, x, SCALE.get(number, 0.62), F.BY_NUMBER[number], rng.random() < 0.4))
            if number == 30:
                for u, v, m in ((-0.5, 0.2, False), (0.45, 0.32, True), (-0.1, 0.46, False)):
                    fx, fy = slot_xy(u, v)
                    things.append((fy, fx, 0.55, F.fossil, m))
    free = list(FREE)
    rng.shuffle(free)
    for no in range(HUMANS[field][lv]):
        draw, s, water = member(field, no, rng)
        if field == SEA and water:
            x, y = slot_xy(*SLOTS[7])
            y -= 4
        elif field == FOREST and water:
            x, y = CX - 40, TOP_Y - 26
        else:
            x, y = slot_xy(*free[no % len(free)])
            if field == SEA:
                y -= 12
        things.append((y, x, s, draw, rng.random() < 0.5))
    things.sort(key=lambda t: (t[0], t[1]))
    return "".join(at(x, y, s, fn, mirror=m) for y, x, s, fn, m in things)


# The finale: level 50 completes the world. The diary shows all nine fields at their last
# level floating together in the festive dusk, the close-up the peoples of every field
# cheering round the mammoth.
FINALE_ISLANDS = ((ROCK, 52, 58, 0.25), (SNOW, 148, 34, 0.22), (DESERT, 252, 34, 0.22), (VOLCANO, 348, 58, 0.25),
                  (FARM, 40, 148, 0.27), (SEA, 360, 148, 0.27), (FOREST, 96, 214, 0.24), (VILLAGE, 308, 214, 0.26))


# What each field is known by, on its island in the finale: (object number, dx, dy, scale).
FINALE_SIGNS = {ROCK: ((33, -50, 6, 1.3), (32, 60, 10, 1.3)), SNOW: ((28, -40, 10, 1.6), (29, 70, 4, 1.3)),
                DESERT: ((26, -20, 10, 1.5), (24, 90, 14, 1.4)), VOLCANO: ((30, 0, 20, 1.0),),
                FARM: ((16, -60, 10, 1.5), (17, 50, 10, 1.5)), SEA: ((22, -50, 10, 1.5), (22, 60, 4, 1.3)),
                FOREST: ((29, -70, 4, 1.4), (29, 70, 10, 1.4), (27, 0, 10, 0.8)), VILLAGE: ((4, -40, 6, 1.3), (5, 70, 10, 1.4))}


def _firework(x, y, r, color):
    out = []
    for i in range(12):
        a = math.radians(i * 30)
        out.append(line(x + r * 0.25 * math.cos(a), y + r * 0.25 * math.sin(a), x + r * math.cos(a), y + r * math.sin(a),
                        stroke=color, sw=3))
        out.append(circle(x + r * 1.15 * math.cos(a), y + r * 1.15 * math.sin(a), 2.2, FLAME, stroke=None))
    return "".join(out)


def _rainbow(cx, cy, r):
    return "".join(path(f"M {cx - rr},{cy} A {rr},{rr} 0 0 1 {cx + rr},{cy}", "none", stroke=c, sw=7, opacity=0.7)
                   for rr, c in ((r, RED), (r - 7, FIRE), (r - 14, FLAME), (r - 21, LEAF), (r - 28, SKY), (r - 35, PURPLE)))


def finale_diary():
    gid = "sky50"
    defs = lin_grad(gid, [(0, NIGHT), (0.5, "#9a5f8e"), (0.8, "#f59b62"), (1, "#fcd79a")])
    body = rect(0, 0, DIARY_W, DIARY_H, f"url(#{gid})", stroke=None)
    body += "".join(poly(star(x, y, 4, 1.8), CREAM, stroke=None) for x, y in ((20, 16), (110, 12), (200, 22), (290, 10), (380, 18)))
    body += _rainbow(200, 250, 190)
    body += _firework(200, 60, 34, GOLD) + _firework(96, 96, 22, RED) + _firework(306, 100, 24, BLUE)
    for field, x, y, k in FINALE_ISLANDS:
        with scaled(k):
            island = land(field) + "".join(at(CX + dx, TOP_Y + dy, sk, F.BY_NUMBER[n]) for n, dx, dy, sk in FINALE_SIGNS[field])
        body += g(island, transform=f"translate({x},{y}) scale({k}) translate({-CX},{-TOP_Y})")
    k = 0.62
    with scaled(k):
        hunt = land(HUNT) + world(HUNT, field_level(50, HUNT))
    body += g(hunt, transform=f"translate(200,{196}) scale({k}) translate({-CX},{-TOP_Y})")
    return body, defs


def finale_detail():
    gid = "d50"
    defs = lin_grad(gid, [(0, "#5a4a8a"), (0.6, "#f59b62"), (1, "#fcd79a")])
    body = rect(0, 0, DETAIL_W, DETAIL_H, f"url(#{gid})", stroke=None)
    body += _firework(56, 40, 24, RED) + _firework(186, 34, 26, GOLD) + _firework(124, 22, 14, BLUE)
    top, rim = LOOK[HUNT][2:4]
    body += ellipse(120, 176, 150, 42, rim, stroke=None) + ellipse(120, 172, 146, 38, top, stroke=None)
    body += at(120, 138, 0.82, animals.mammoth, 1)
    crowd = ((26, 172, lambda: people.person(1, 0, "snow", arms=people.CHEER_ARMS)), (66, 178, lambda: people.person(2, 0, "desert", arms=people.CHEER_ARMS)),
             (120, 182, lambda: people.person(1, 0, "fur", arms=people.CHEER_ARMS)), (174, 178, lambda: people.person(2, 0, "beach", arms=people.CHEER_ARMS)),
             (214, 172, lambda: people.person(2, 0, "fur", arms=people.CHEER_ARMS)))
    for x, y, draw in crowd:
        body += at(x, y, 0.62, draw, mirror=x > 120)
    body += "".join(poly(star(x, y, r, r * 0.42, 4), GOLD, sw=2) for x, y, r in ((18, 80, 8), (222, 84, 9), (100, 70, 6), (150, 66, 7)))
    return body, defs


def diary(level):
    if level == 50:
        return finale_diary()
    field, lv = changes(level)[0] if level != 48 else (VILLAGE, 7)
    sky, defs = backdrop(field, f"sky{level}")
    body = sky + land(field) + world(field, lv)
    if level == 48:  # a quiet level: the village holds a night feast
        body = rect(0, 0, DIARY_W, DIARY_H, NIGHT, stroke=None, opacity=0.55) + body
        body += rect(0, 0, DIARY_W, DIARY_H, NIGHT, stroke=None, opacity=0.25)
        body += "".join(poly(star(x, y, 5, 2), FLAME, stroke=None) for x, y in ((40, 40), (120, 24), (260, 50), (350, 30), (310, 90)))
        body += circle(80, 80, 20, CREAM, stroke=None)
    return body, defs


# --- close-ups ------------------------------------------------------------------------------

def _panel(field, gid):
    sky_top, sky_bottom = LOOK[field][:2]
    top, rim = LOOK[field][2:4]
    body = (rect(0, 0, DETAIL_W, DETAIL_H, f"url(#{gid})", stroke=None)
            + ellipse(120, 176, 150, 42, rim, stroke=None)
            + ellipse(120, 172, 146, 38, top, stroke=None))
    if field == SEA:
        body += path("M 0,150 C 60,136 180,136 240,150 L 240,180 L 0,180 Z", WATER, stroke=None)
    return body, lin_grad(gid, [(0, sky_top), (1, sky_bottom)])


def detail(level):
    gid = f"d{level}"
    if level == 50:
        return finale_detail()
    if level == 48:
        body, defs = _panel(VILLAGE, gid)
        body = body + rect(0, 0, DETAIL_W, DETAIL_H, NIGHT, stroke=None, opacity=0.6)
        body += at(120, 156, 1.1, F.bonfire)
        body += at(58, 160, 1.0, people.person, 1, 0, arms=people.CHEER_ARMS)
        body += at(182, 160, 1.0, people.person, 2, 0, arms=people.CHEER_ARMS, mirror=True)
        body += "".join(poly(star(x, y, 6, 2.4), FLAME, stroke=None) for x, y in ((30, 30), (200, 24), (150, 50)))
        return body, defs
    if level == 47:  # windmills on the rocks and the village's totem, both at once
        body, defs = _panel(ROCK, gid)
        return body + at(74, 164, 1.2, F.windmill) + at(170, 164, 1.1, F.totem), defs
    field, lv = changes(level)[0]
    body, defs = _panel(field, gid)
    if level == 1:
        body += at(84, 164, 1.25, people.person, 1, 0, arms=people.WAVE_RIGHT_ARMS)
        body += at(156, 164, 1.25, people.person, 2, 0, arms=people.WAVE_LEFT_ARMS)
        return body, defs
    if lv == 1:  # a new field opens: show the land itself
        with scaled(0.62):
            island = land(field)
        body += g(island, transform=f"translate(120,{112 - 0.62 * TOP_Y}) scale(0.62) translate({-CX},0)")
        body += "".join(poly(star(x, y, r, r * 0.4, 4), WHITE, sw=2) for x, y, r in ((30, 40, 9), (206, 56, 11), (190, 24, 6)))
        return body, defs
    old, new = objects(field, lv - 1), objects(field, lv)
    added = [n for n in dict.fromkeys(new) if n and n not in old]
    if added:
        picks = added[:2]
        if len(picks) == 1:
            n = picks[0]
            s = {27: 1.0, 30: 0.85, 23: 1.3, 26: 1.1}.get(n, 1.3)
            return body + at(120, 160, s, F.BY_NUMBER[n]), defs
        return body + at(76, 162, 1.1, F.BY_NUMBER[picks[0]]) + at(166, 162, 1.1, F.BY_NUMBER[picks[1]]), defs
    first, last = HUMANS[field][lv - 1], HUMANS[field][lv]
    rng = random.Random(level)
    newcomers = [member(field, no, rng) for no in range(first, last)][:2]
    if not newcomers:
        return body + at(120, 160, 1.2, F.bonfire), defs
    xs = (120,) if len(newcomers) == 1 else (78, 166)
    for x, (draw, s, water) in zip(xs, newcomers):
        k = (s / 0.66) * (1.3 if len(newcomers) == 1 else 1.05)
        body += at(x, 164 if not water else 150, k, draw)
    return body, defs


def thumb(draw, tag):
    """A diary thumbnail: a close-up at half size inside a chunky frame. The close-up is drawn
    again for it so that its outlines stay 2 px thick at the small size."""
    with scaled(0.5), thinner(0.67):
        body, defs = draw()
    inner = g(body, transform="scale(0.5)")
    frame = rect(3, 3, THUMB_W - 6, THUMB_H - 6, "none", rx=10, stroke=WOOD_DK, sw=4)
    clip = f'<clipPath id="c{tag}"><rect x="3" y="3" width="{THUMB_W - 6}" height="{THUMB_H - 6}" rx="10"/></clipPath>'
    return g(inner, clip_path=f"url(#c{tag})") + frame, defs + clip


def locked_thumb():
    body = (rect(3, 3, THUMB_W - 6, THUMB_H - 6, STONE_LT, rx=10, stroke=WOOD_DK, sw=4)
            + path("M 48,40 L 48,30 C 48,16 72,16 72,30 L 72,40", "none", stroke=INK, sw=9)
            + path("M 48,40 L 48,30 C 48,16 72,16 72,30 L 72,40", "none", stroke=GREY_LT, sw=5)
            + rect(40, 38, 40, 32, GOLD, rx=6)
            + circle(60, 50, 5, INK, stroke=None) + rect(58, 52, 4, 10, INK, stroke=None))
    return body


def _burger():
    return (path("M -34,-6 C -34,-40 34,-40 34,-6 Z", OCHRE)
            + "".join(ellipse(x, y, 3, 1.8, CREAM, stroke=None) for x, y in ((-14, -24), (0, -30), (14, -22)))
            + path("M -38,-4 C -26,4 -14,-6 0,2 C 14,-6 26,4 38,-4 L 36,2 L -36,2 Z", LEAF, sw=2.5)
            + rect(-34, 2, 68, 10, CHOCO, rx=5)
            + path("M -34,14 L 34,14 C 34,26 -34,26 -34,14 Z", OCHRE))


def _falling(fn, *args):
    return (path("M -8,-60 L -8,-30 M 8,-66 L 8,-34", "none", stroke=WHITE, sw=4, opacity=0.8)
            + fn(*args))


def opening_thumb():
    """Modern things come falling out of the sky onto the village."""
    body, defs = _panel(VILLAGE, "op")
    body += at(120, 70, 0.95, _falling, _burger)
    body += at(44, 50, 0.34, lambda: g(items.robot(), transform="translate(-80,-80)"), rot=-20)
    body += at(198, 46, 0.32, lambda: g(items.arithmetic_primer(), transform="translate(-80,-80)"), rot=15)
    body += at(58, 170, 0.9, people.person, 1, 0, arms=people.PUZZLED_ARMS)
    body += at(184, 170, 0.9, people.person, 2, 0, arms=people.CHEER_ARMS, mirror=True)
    return body, defs


def ending_thumb():
    """The village at sunset, everyone round the fire."""
    gid = "ed"
    body = (rect(0, 0, DETAIL_W, DETAIL_H, f"url(#{gid})", stroke=None)
            + circle(120, 118, 34, GOLD, stroke=None, opacity=0.9)
            + path("M -10,124 C 60,96 170,100 250,122 L 250,190 L -10,190 Z", MOSS, stroke=None)
            + ellipse(120, 176, 150, 42, SAND_DK, stroke=None))
    defs = lin_grad(gid, [(0, NIGHT), (0.55, "#e9865a"), (1, SKY_DUSK)])
    body += "".join(poly(star(x, y, 4, 1.8), CREAM, stroke=None) for x, y in ((30, 20), (90, 12), (200, 26), (160, 10)))
    body += at(40, 128, 0.5, F.hut) + at(200, 126, 0.5, F.hut) + at(150, 112, 0.36, F.hut)
    body += at(120, 166, 1.0, F.bonfire)
    for x, y, sex, m in ((30, 170, 1, False), (70, 176, 2, False), (172, 176, 1, True), (212, 170, 2, True)):
        body += at(x, y, 0.62, people.person, sex, 0, arms=people.CHEER_ARMS, mirror=m)
    return body, defs


def pictures():
    for level in range(1, 51):
        body, defs = diary(level)
        yield f"D-{level}-1", DIARY_W, DIARY_H, body, defs
        body, defs = detail(level)
        yield f"D-{level}-2", DETAIL_W, DETAIL_H, body, defs
        yield (f"DS-{level}", THUMB_W, THUMB_H) + thumb(lambda: detail(level), level)
    yield "DS-0", THUMB_W, THUMB_H, locked_thumb()
    yield ("DS-51", THUMB_W, THUMB_H) + thumb(opening_thumb, "op")
    yield ("DS-52", THUMB_W, THUMB_H) + thumb(ending_thumb, "ed")
