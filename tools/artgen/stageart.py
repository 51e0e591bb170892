"""Artwork of the field stage: the four skies of a day, the sun and the moon, the zoom
slider and the streak behind a falling item. assets/art/README.md lists sizes and anchors.
"""

import random as _random

from lib import *  # noqa: F401,F403

# Skies are larger than the stage so that taller and wider screens are covered too.
SKY_W, SKY_H = 800, 1500

# Top, middle and horizon colours of the four times of day: morning, noon, evening, night.
_SKIES = {
    1: ("#9fd6f2", "#cdeefa", "#fbe7c0"),
    2: ("#5fb4ea", "#8fd0ee", "#cdeefa"),
    3: ("#6f78b8", "#f0a070", "#f6c48a"),
    4: ("#121c3c", "#22305c", "#3a4a7a"),
}


def cloud(cx, cy, k, fill=WHITE, opacity=0.9):
    parts = [(-40, 6, 34, 20), (0, -8, 42, 30), (42, 4, 36, 22), (10, 14, 58, 18)]
    return g(*(ellipse(cx + x * k, cy + y * k, rx * k, ry * k, fill, stroke=None) for x, y, rx, ry in parts),
             opacity=opacity)


def sky(t):
    top, mid, low = _SKIES[t]
    grad = lin_grad(f"sky{t}", [(0, top), (0.55, mid), (1, low)])
    body = rect(0, 0, SKY_W, SKY_H, f"url(#sky{t})", stroke=None)
    rnd = _random.Random(40 + t)
    if t == 4:
        for _ in range(90):
            x, y = rnd.uniform(0, SKY_W), rnd.uniform(0, SKY_H * 0.8)
            r = rnd.choice((1.2, 1.6, 2.2))
            body += circle(x, y, r, CREAM, stroke=None, opacity=rnd.uniform(0.5, 1))
        for x, y in ((150, 300), (620, 520), (260, 860)):
            body += poly(star(x, y, 7, 3), CREAM, stroke=None, opacity=0.9)
        tint, op = "#5a6a9a", 0.45
    elif t == 3:
        tint, op = "#ffd9b0", 0.8
    else:
        tint, op = WHITE, 0.85
    for x, y, k in ((140, 260, 1.1), (600, 420, 0.9), (330, 700, 1.3), (680, 1000, 1.0), (110, 1180, 0.8)):
        body += cloud(x + rnd.uniform(-30, 30), y, k, tint, op)
    return body, grad


def sun():
    rays = "".join(path(f"M {35 * c:.1f},{35 * s:.1f} L {56 * c:.1f},{56 * s:.1f}", "none", stroke=GOLD_DK, sw=5)
                   for c, s in ((math.cos(math.radians(a)), math.sin(math.radians(a))) for a in range(0, 360, 30)))
    face = (circle(0, 0, 34, FLAME, stroke=GOLD_DK) + shine(-10, -12, 12, 7)
            + ellipse(-11, -2, 3, 4, INK, stroke=None) + ellipse(11, -2, 3, 4, INK, stroke=None)
            + path("M -10,10 Q 0,18 10,10", "none", sw=3)
            + ellipse(-20, 8, 5, 3, PINK, stroke=None, opacity=0.7) + ellipse(20, 8, 5, 3, PINK, stroke=None, opacity=0.7))
    return circle(0, 0, 58, FLAME, stroke=None, opacity=0.25) + rays + face


def moon():
    d = "M 10,-42 A 42,42 0 1 0 40,18 A 34,34 0 1 1 10,-42 Z"
    return (circle(0, 0, 50, CREAM, stroke=None, opacity=0.18)
            + path(d, "#fff2b0", stroke=GOLD_DK)
            + circle(-14, 20, 4, "#efd98a", stroke=None) + circle(-24, -6, 3, "#efd98a", stroke=None)
            + ellipse(-6, 2, 2.5, 3.2, INK, stroke=None) + path("M -12,14 Q -6,18 -1,14", "none", sw=2.5))


ZOOM_W, ZOOM_H = 64, 304  # the track's middle is at x 42: the signs stand on its left


def zoom_track():
    body = rect(28, 0, 28, 300, "#fff6e0", rx=14, stroke=INK, opacity=0.85)
    body += line(42, 22, 42, 278, stroke=WOOD_DK, sw=4)
    for y in (22, 86, 150, 214, 278):
        body += line(34, y, 50, y, stroke=WOOD_DK, sw=3)
    # Plus beside the top end (closer), minus beside the bottom end (farther): above and
    # below the track they would reach into the morning sun and the bottom controls.
    body += line(11, 4, 11, 20, stroke=INK, sw=4) + line(3, 12, 19, 12, stroke=INK, sw=4)
    body += line(3, 288, 19, 288, stroke=INK, sw=4)
    return g(body, transform="translate(0,2)")


def zoom_knob():
    return rect(4, 4, 48, 28, OCHRE, rx=10) + shine(20, 12, 12, 4) + line(20, 18, 36, 18, stroke=OCHRE_DK, sw=3)


def fall_trail():
    return (path("M 30,0 L 50,0 L 44,150 L 36,150 Z", WHITE, stroke=None, opacity=0.55)
            + path("M 6,20 L 16,20 L 14,120 L 10,120 Z", WHITE, stroke=None, opacity=0.35)
            + path("M 64,30 L 74,30 L 70,110 L 66,110 Z", WHITE, stroke=None, opacity=0.35))


def pictures():
    for t in (1, 2, 3, 4):
        body, grad = sky(t)
        yield f"Sky-{t}", SKY_W, SKY_H, body, grad
    yield "StageSun", 120, 120, at(60, 60, 1.0, sun)
    yield "StageMoon", 104, 104, at(52, 52, 1.0, moon)
    yield "ZoomTrack", ZOOM_W, ZOOM_H, zoom_track()
    yield "ZoomKnob", 56, 36, zoom_knob()
    yield "FallTrail", 80, 150, fall_trail()
