"""The interstitial's frame and close button, the full-screen wall's two frames, its close
button, and the loading indicator every wall shows while its page is on the way.

The web view covers the ad's own rectangle, so every frame leaves it empty and every close
button sits outside it.
"""

from lib import *  # noqa: F401,F403

# The interstitial: a 600 x 500 ad at (20, 250) of the stage; the frame is drawn at (0, 196).
INTER_W, INTER_H = 640, 580
INTER_AD = (20, 54, 600, 500)  # the ad's rectangle inside the frame picture
CLOSE = 72

# The full-screen wall: a 480 x 400 ad at (80, 283); the frame is drawn at (56, 203).
ZEN_W, ZEN_H = 528, 504
ZEN_AD = (24, 80, 480, 400)

LOADING = 96


def _frame(w, h, hole, face, edge, band_label):
    hx, hy, hw, hh = hole
    return (shadow(w / 2, h - 6, w / 2 - 24, 8, 0.25)
            + rect(4, 4, w - 8, h - 16, face, rx=30, stroke=edge, sw=6)
            + rect(14, 14, w - 28, hy - 22, WOOD, rx=18, stroke=WOOD_DK, sw=3)
            + circle(34, 14 + (hy - 22) / 2, 7, STONE_LT, sw=2.5)
            + text(w / 2 + 2, hy / 2 + 13, band_label, 30, INK)
            + text(w / 2, hy / 2 + 11, band_label, 30, CREAM)
            # the ad's own rectangle: a dark slot the web view lies over
            + rect(hx - 4, hy - 4, hw + 8, hh + 8, INK_SOFT, rx=6, stroke=edge, sw=3)
            + rect(hx, hy, hw, hh, CHOCO_DK, stroke=None))


def inter_frame():
    return _frame(INTER_W, INTER_H, INTER_AD, "url(#interFace)", WOOD_DK, "おしらせ"), \
        lin_grad("interFace", [(0, OCHRE_LT), (1, OCHRE)])


def zengamen_frame(variant):
    face, edge = (("url(#zenFace1)", WOOD_DK) if variant == 1 else ("url(#zenFace2)", BLUE_DK))
    stops = [(0, SAND), (1, OCHRE_LT)] if variant == 1 else [(0, SKY_LT), (1, SKY)]
    return _frame(ZEN_W, ZEN_H, ZEN_AD, face, edge, "おすすめ"), \
        lin_grad(f"zenFace{variant}", stops)


def close_button(fill, dark):
    c = CLOSE / 2
    return (shadow(c, c + 4, c - 4, c - 6, 0.25)
            + circle(c, c, c - 5, fill, stroke=dark, sw=3.5)
            + shine(c - 10, c - 12, 12, 6, 0.45)
            + line(c - 12, c - 12, c + 12, c + 12, stroke=WHITE, sw=7)
            + line(c + 12, c - 12, c - 12, c + 12, stroke=WHITE, sw=7))


def loading():
    c = LOADING / 2
    out = [circle(c, c, c - 4, INK, stroke=None, opacity=0.35)]
    for k in range(8):
        a = math.radians(k * 45 - 90)
        out.append(circle(c + math.cos(a) * 28, c + math.sin(a) * 28, 4 + k * 0.6, FLAME,
                          stroke=None, opacity=0.3 + k * 0.09))
    return "".join(out)


def pictures():
    yield ("interWaku", INTER_W, INTER_H) + inter_frame()
    yield "interClose", CLOSE, CLOSE, close_button(RED, RED_DK)
    yield ("zengamenWaku1", ZEN_W, ZEN_H) + zengamen_frame(1)
    yield ("zengamenWaku2", ZEN_W, ZEN_H) + zengamen_frame(2)
    yield "zengamenClose", CLOSE, CLOSE, close_button(RED, RED_DK)
    yield "wallLoading", LOADING, LOADING, loading()
