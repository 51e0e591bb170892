"""The app recommendation walls: backdrop, close button and the two header signs."""

from lib import *  # noqa: F401,F403

WALL_W, WALL_H = 640, 960
CLOSE = 72
HEADER_W, HEADER_H = 520, 88


def backdrop():
    out = [rect(0, 0, WALL_W, WALL_H, "url(#wall)", stroke=None)]
    for y in range(40, WALL_H, 120):
        for x in range(40 + (y // 120 % 2) * 60, WALL_W, 120):
            out.append(poly(star(x, y, 10, 4.5, 4), WHITE, stroke=None, opacity=0.35))
    out.append(rect(20, 20, WALL_W - 40, WALL_H - 40, "none", rx=28, stroke=WOOD_DK, sw=8))
    out.append(rect(32, 32, WALL_W - 64, WALL_H - 64, "none", rx=22, stroke=OCHRE_LT, sw=3))
    # a band of little stone-age patterns along the top and bottom
    for y in (64, WALL_H - 64):
        for x in range(70, WALL_W - 40, 50):
            out.append(poly([(x - 10, y + 6), (x, y - 8), (x + 10, y + 6)], OCHRE, sw=2.5))
    return "".join(out), lin_grad("wall", [(0, SAND), (1, OCHRE_LT)])


def close_button():
    c = CLOSE / 2
    return (shadow(c, c + 4, c - 4, c - 6, 0.25)
            + circle(c, c, c - 5, RED, sw=3.5)
            + shine(c - 10, c - 12, 12, 6, 0.45)
            + line(c - 12, c - 12, c + 12, c + 12, stroke=WHITE, sw=7)
            + line(c + 12, c - 12, c - 12, c + 12, stroke=WHITE, sw=7))


def header(label):
    return (shadow(HEADER_W / 2, HEADER_H - 6, HEADER_W / 2 - 20, 6, 0.2)
            + rect(8, 8, HEADER_W - 16, HEADER_H - 22, WOOD, rx=18)
            + path(f"M 26,30 L {HEADER_W - 26},30 M 26,52 L {HEADER_W - 26},52", "none", stroke=WOOD_DK, sw=2.5,
                   opacity=0.5)
            + circle(30, 41, 6, STONE_LT, sw=2.5) + circle(HEADER_W - 30, 41, 6, STONE_LT, sw=2.5)
            + text(HEADER_W / 2 + 2, 56, label, 34, INK)
            + text(HEADER_W / 2, 54, label, 34, CREAM))


def pictures():
    yield ("wallHaikei", WALL_W, WALL_H) + backdrop()
    yield "wallClose", CLOSE, CLOSE, close_button()
    yield "wallHeaderJisha", HEADER_W, HEADER_H, header("おすすめアプリ")
    yield "wallHeaderTasha", HEADER_W, HEADER_H, header("人気のアプリ")
