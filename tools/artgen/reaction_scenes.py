"""One short scene per reaction text: what the people do with each item at each rank.

Rank 1 they have got it wrong or play with it, rank 2 they use it as meant, rank 3 it has
become a custom or a trade of the village. Each entry is a setting and a list of parts from
`staging`, drawn back to front.
"""

from lib import *  # noqa: F401,F403
from staging import P, I, Items, X, T, Say, FX, Focus, Group

SCENES = {}


def scene(genre, n, rank, about, setting, *parts):
    flat = []
    for p in parts:
        flat.extend(p if isinstance(p, list) else [p])
    SCENES[(genre, n, rank)] = (about, setting, flat)


# --- food ------------------------------------------------------------------------------

scene("food", 1, 1, "a banana held to the ear like a telephone", "meadow",
      P(200, 326, "ear", "grin", s=1.35, item=0.42, irot=-70, dx=-4),
      P(356, 322, "puzzled", "puzzled", flip=True, look=-3), Say(110, 110, "もしもし"), FX("?", 384, 170))
scene("food", 1, 2, "peeled and eaten with delight", "meadow",
      P(170, 326, "eat", "chew", s=1.35, item=0.4, irot=-20), P(330, 326, "hold", "bliss", s=1.3, item=0.4),
      FX("hearts", 250, 120), T(96, 150, "もぐもぐ", 24))
scene("food", 1, 3, "a banana grove and a stall selling the village's own bananas", "village",
      X("banana_tree", 70, 290, 1.2), X("banana_tree", 410, 286, 1.2),
      P(240, 300, "wave", "grin", s=1.1), X("stall", 240, 340, 0.95, label="バナナ", color=GOLD),
      Items(((200, 268), (240, 264), (280, 268)), 0.32), P(110, 346, "hold", None, s=1.05, item=0.3),
      P(380, 346, "point", "wow", s=1.05, flip=True))

scene("food", 2, 1, "sitting on the egg, waiting for a chick", "meadow",
      I(240, 280, 0.85, grounded=True), P(240, 240, "sit", "think", s=1.1),
      P(90, 330, "look", "wow", s=1.1), P(390, 330, "puzzled", "puzzled", s=1.1, flip=True),
      T(330, 150, "…まだ？", 22, BLUE_DK), Focus(240, 230))
scene("food", 2, 2, "frying an egg on a hot stone", "meadow",
      X("fire", 250, 336, 1.1), X("fried_egg", 250, 300, 1.2), P(110, 330, "hold", "wow", s=1.25, item=0.3),
      P(390, 330, "clap", "grin", s=1.2, flip=True), FX("steam", 250, 262, 0.8), Focus(250, 270))
scene("food", 2, 3, "chickens raised behind an egg shop", "village",
      X("fence", 40, 300, 0.8), X("chicken", 80, 298), X("chicken", 150, 296, flip=True), X("chick", 116, 300),
      X("stall", 310, 340, 0.95, label="タマゴ", color=LEAF), Items(((270, 270), (310, 266), (350, 270)), 0.3),
      P(380, 346, "offer", "grin", s=1.05, flip=True), P(190, 350, "hold", "happy", s=1.05, item=0.28))

scene("food", 3, 1, "sleeping soundly with the meat as a pillow", "meadow",
      P(270, 318, "lie", "sleep", s=1.4, item=0.55, behind=True, dx=10, dy=-4), FX("zzz", 120, 170, 1.2),
      P(420, 320, "puzzled", "puzzled", s=1.0, flip=True), Focus(220, 260))
scene("food", 3, 2, "roasting the meat over the fire", "meadow",
      X("fire", 240, 330, 1.3), I(240, 228, 0.55, rot=20), X("smoke", 250, 180, 0.6),
      P(120, 330, "sit_hold", "bliss", s=1.25), P(370, 330, "sit", "chew", s=1.25, flip=True),
      T(240, 120, "じゅうじゅう", 24))
scene("food", 3, 3, "a meat feast with fires and dancing", "festival",
      X("fire", 160, 320, 1.0), X("fire", 330, 320, 1.0), I(160, 230, 0.45), I(330, 230, 0.45, focus=False),
      P(70, 340, "hold_up", "grin", s=1.1, item=0.34), P(245, 346, "dance", "bliss", s=1.1),
      P(420, 340, "eat", "chew", s=1.1, flip=True, item=0.34), Say(240, 120, "やきにくまつり", 18))

scene("food", 4, 1, "wearing the milk carton as a hat", "meadow",
      P(240, 330, "hat", "smug", s=1.45, item=0.5), P(90, 326, "clap", "grin", s=1.15),
      P(390, 326, "point", "wow", s=1.15, flip=True), T(96, 170, "あはは", 24))
scene("food", 4, 2, "hands on hips, drinking it down in one go", "meadow",
      P(240, 330, "drink", "sleep", s=1.45, item=0.42, irot=150), P(90, 326, "clap", "wow", s=1.15),
      P(390, 326, "cheer", "grin", s=1.15, flip=True), T(380, 150, "ごくごく", 24), Focus(240, 220))
scene("food", 4, 3, "keeping a cow and making cheese", "village",
      X("fence", 20, 290, 0.8), X("cow", 150, 300, 1.3), P(300, 330, "hold_up", "grin", s=1.2),
      X("cheese", 300, 196, 1.0), X("table", 400, 340, 0.7), I(390, 290, 0.35), X("cheese", 420, 306, 0.6),
      Focus(260, 250))

scene("food", 5, 1, "grapes worn as a necklace", "meadow",
      P(240, 330, "hips", "smug", s=1.5, item=0.42, dy=8), FX("sparkles", 340, 150),
      P(90, 326, "clap", "love", s=1.15), P(400, 326, "look", "wow", s=1.1, flip=True), T(110, 150, "おしゃれ！", 22))
scene("food", 5, 2, "savouring the grapes one by one", "meadow",
      X("mat", 240, 330), P(200, 320, "sit_eat", "bliss", s=1.3, item=0.2), I(300, 300, 0.45, grounded=True),
      FX("hearts", 120, 150), T(330, 170, "あまーい", 22))
scene("food", 5, 3, "a harvest festival in the vineyard", "festival",
      X("vines", 240, 300, 1.3), P(110, 340, "carry", "grin", s=1.1, item=0.4), P(240, 346, "dance", "bliss", s=1.1),
      P(370, 340, "hold", "grin", s=1.1, flip=True), X("basket", 300, 346, 1.2), Items(((292, 316), (312, 318)), 0.22),
      FX("notes", 40, 120))

scene("food", 6, 1, "flashing the shiny wrapper in the sun", "meadow",
      X("sun", 420, 60, 0.9), P(220, 330, "hold_up", "grin", s=1.4, item=0.42), FX("sparkles", 230, 110, 1.3),
      P(90, 330, "look", "wow", s=1.1), P(380, 330, "shrug", "wow", s=1.1, flip=True), T(90, 150, "ピカピカ", 22))
scene("food", 6, 2, "melting away at the sweetness", "meadow",
      P(240, 330, "sit_eat", "bliss", s=1.5, item=0.32), FX("hearts", 330, 120, 1.2), FX("heart", 130, 140),
      T(120, 230, "とろ〜ん", 24, PINK), X("puddle", 240, 334, 0.8))
scene("food", 6, 3, "the day chocolate is given to someone you like", "village",
      P(190, 334, "offer", "love", s=1.35, item=0.36), P(320, 334, "hug", "love", s=1.35, flip=True),
      FX("hearts", 230, 110, 1.4), FX("heart", 90, 190), FX("heart", 410, 180), T(250, 60, "すき♡", 26, RED))

scene("food", 7, 1, "diving face-first into the cake", "meadow",
      I(250, 286, 0.9, grounded=True), P(160, 276, "flee", "shock", s=1.2, rot=70),
      FX("dust", 300, 230, 1.0), P(400, 330, "shrug", "wow", s=1.1, flip=True), T(340, 140, "ずぼっ！", 26))
scene("food", 7, 2, "cutting it up and sharing it round the table", "meadow",
      X("table", 240, 300, 1.2), I(240, 236, 0.55), P(90, 330, "sit_hold", "chew", s=1.15), X("slice", 90, 300),
      P(390, 330, "sit_hold", "bliss", s=1.15, flip=True), X("slice", 390, 300), P(240, 350, "sit_back", None, s=1.1),
      T(240, 120, "いただきます", 22))
scene("food", 7, 3, "a birthday celebrated with cake and candles", "festival",
      X("table", 240, 310, 1.1), I(240, 246, 0.55), X("candles", 240, 212, 1.1),
      P(90, 336, "clap", "grin", s=1.15), P(390, 336, "clap", "grin", s=1.15, flip=True),
      P(240, 356, "cheer", "bliss", s=0.9), Say(240, 100, "おたんじょうび おめでとう", 16))

scene("food", 8, 1, "rolling about at how bitter it is", "meadow",
      P(200, 310, "lie", "cry", s=1.3, rot=-20), I(370, 300, 0.45, rot=-30, grounded=True),
      FX("lines", 60, 220), FX("sweat", 150, 190), T(240, 120, "にがーっ！", 30), P(420, 320, "look", "shock", s=1.0, flip=True))
scene("food", 8, 2, "brewing it over the fire and feeling strong again", "meadow",
      X("fire", 150, 330, 1.0), X("pots", 150, 296, 0.8), FX("steam", 140, 240, 0.8),
      P(320, 330, "cheer", "grin", s=1.4, item=0.0), I(230, 300, 0.38, grounded=True), FX("sparkles", 360, 130),
      T(330, 110, "げんき！", 26))
scene("food", 8, 3, "an herb garden and the village's first medicine shop", "village",
      X("rows", 110, 320, 0.6), X("sprouts", 110, 300, 0.8), X("shop", 320, 322, 0.85, label="くすり", color=LEAF),
      P(320, 350, "offer", "happy", s=1.05, flip=True, item=0.3), P(200, 350, "hold", "wow", s=1.0))

scene("food", 9, 1, "staring nervously at the black water", "meadow",
      I(260, 290, 0.6, grounded=True), P(140, 330, "look", "shock", s=1.25), P(380, 330, "hug", "puzzled", s=1.15, flip=True),
      FX("?", 260, 180), FX("sweat", 190, 196))
scene("food", 9, 2, "a quiet coffee break, enjoying the smell", "meadow",
      X("rock", 220, 330, 0.7), P(220, 296, "sit_eat", "smug", s=1.25, item=0.3), FX("steam", 240, 220, 0.6),
      T(360, 170, "ふう…", 26, INK_SOFT), X("tree", 410, 320, 1.0))
scene("food", 9, 3, "the village's first coffee shop", "village",
      X("shop", 240, 300, 0.9, label="きっさ", color=CHOCO), X("table", 130, 340, 0.8), I(130, 280, 0.32),
      P(70, 346, "sit_eat", "smug", s=1.0, item=0.22), X("table", 360, 344, 0.8), I(360, 286, 0.32, focus=False),
      P(420, 350, "sit_eat", "bliss", s=1.0, flip=True, item=0.22), P(250, 350, "offer", "grin", s=1.05))

scene("food", 10, 1, "bashing the can with a stone, not knowing how to open it", "meadow",
      I(240, 290, 0.6, grounded=True), P(150, 330, "throw", "serious", s=1.3), X("stones", 170, 192, 0.6),
      FX("bang", 260, 240, 0.8), P(380, 330, "puzzled", "puzzled", s=1.1, flip=True), T(300, 150, "カーン！", 26))
scene("food", 10, 2, "the can open and its contents shared out", "meadow",
      I(240, 300, 0.55, grounded=True), P(130, 330, "sit_hold", "chew", s=1.2), X("bowl", 130, 322, 1.0),
      P(350, 330, "sit_hold", "grin", s=1.2, flip=True), X("bowl", 350, 322, 1.0), T(240, 140, "はんぶんこ", 24))
scene("food", 10, 3, "cans stacked up in the village storehouse", "village",
      X("shelf", 200, 330, 1.1), Items(((160, 210), (200, 210), (240, 210), (160, 255), (200, 255), (240, 255),
                                         (160, 300), (200, 300), (240, 300)), 0.24),
      P(360, 340, "carry", "grin", s=1.15, flip=True, item=0.3), X("sign", 420, 240, 0.7, label="しょくりょうこ", size=16))

scene("food", 11, 1, "crunching the dry noodles without any water", "meadow",
      P(220, 330, "eat", "chew", s=1.45, item=0.42), T(330, 150, "バリバリ", 28), X("nuts", 300, 330, 0.5),
      P(400, 330, "look", "wow", s=1.0, flip=True))
scene("food", 11, 2, "water poured in, waiting three minutes", "meadow",
      X("table", 240, 310, 0.9), I(240, 250, 0.5), FX("steam", 240, 210, 0.6),
      P(100, 330, "sit", "serious", s=1.15), P(380, 330, "sit", "serious", s=1.15, flip=True),
      T(240, 110, "3ぷん まつ…", 26, BLUE_DK))
scene("food", 11, 3, "a cup noodle speed-eating contest", "festival",
      X("banner", 240, 230, 0.9, label="はやぐいたいかい", size=18),
      P(120, 320, "eat", "chew", s=1.05, item=0.3), P(240, 320, "eat", "cry", s=1.05, item=0.3),
      P(360, 320, "eat", "chew", s=1.05, item=0.3, flip=True), X("table", 240, 350, 1.9), FX("sweat", 290, 226))

scene("food", 12, 1, "the lacquer boxes stacked up like building blocks", "meadow",
      Items(((250, 300), (250, 256), (250, 212)), 0.42), P(120, 330, "cheer", "grin", s=1.1),
      P(380, 330, "hold_up", "serious", s=1.1, flip=True, item=0.34), FX("sweat", 420, 180))
scene("food", 12, 2, "gathered round the New Year boxes", "room",
      X("banner", 240, 170, 0.8, label="がしょう", color=RED), X("table", 240, 316, 1.2), I(240, 254, 0.55),
      P(90, 336, "sit", "bliss", s=1.15), P(390, 336, "sit", "grin", s=1.15, flip=True), P(240, 356, "sit_back", None, s=1.1))
scene("food", 12, 3, "teaching the children to make the New Year boxes", "room",
      X("table", 240, 316, 1.3), I(240, 256, 0.5), P(110, 336, "point", "smug", s=1.3),
      P(330, 350, "sit_hold", "wow", s=0.9, flip=True), P(420, 350, "sit_hold", "grin", s=0.9, flip=True),
      FX("sparkles", 300, 150))
