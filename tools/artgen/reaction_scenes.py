"""One short scene per reaction text: what the people do with each item at each rank.

Rank 1 they have got it wrong or play with it, rank 2 they use it as meant, rank 3 it has
become a custom or a trade of the village. Each entry is a setting and a list of parts from
`staging`, drawn back to front.
"""

from lib import *  # noqa: F401,F403
from staging import P, I, Items, X, T, Say, FX, Focus, Group, Clip, Squash, Crop

SCENES = {}


def scene(genre, n, rank, about, setting, *parts):
    flat = []
    for p in parts:
        flat.extend(p if isinstance(p, list) else [p])
    SCENES[(genre, n, rank)] = (about, setting, flat)


# --- food ------------------------------------------------------------------------------

scene("food", 1, 1, "a banana held to the ear like a telephone", "meadow", Crop(53, 165, 260),
      P(200, 326, "ear", "grin", s=1.4, item=0.5, irot=-70, dx=-6),
      P(356, 322, "puzzled", "puzzled", flip=True, look=-3), Say(110, 110, "もしもし"), FX("?", 384, 170))
scene("food", 1, 2, "peeled and eaten with delight", "meadow", Crop(119, 165, 260),
      P(170, 326, "eat", "chew", s=1.35, item=0.4, irot=-20), P(330, 326, "hold", "bliss", s=1.3, item=0.4),
      X("peel", 250, 336, 1.2), X("peel", 420, 330, 0.9),
      FX("hearts", 250, 120), T(96, 150, "もぐもぐ", 24))
scene("food", 1, 3, "a banana grove and a stall selling the village's own bananas", "grove", Crop(78, 165, 260),
      X("banana_tree", 60, 300, 1.05), X("banana_tree", 440, 304, 1.05), X("banana_tree", 150, 270, 0.8),
      X("stall", 270, 346, 0.8, label="バナナ", color=GOLD),
      Items(((236, 290), (270, 286), (304, 290)), 0.3), P(110, 350, "carry", "grin", s=1.0, item=0.32),
      P(400, 350, "point", "wow", s=1.0, flip=True))

scene("food", 2, 1, "sitting on the egg, waiting for a chick", "meadow", Crop(130, 109, 260),
      I(240, 280, 0.85, grounded=True), P(240, 240, "sit", "think", s=1.1),
      P(90, 330, "look", "wow", s=1.1), P(390, 330, "puzzled", "puzzled", s=1.1, flip=True),
      T(330, 150, "…まだ？", 22, BLUE_DK), Focus(240, 230))
scene("food", 2, 2, "frying an egg on a hot stone", "meadow", Crop(70, 90, 359),
      X("fire", 250, 336, 1.1), X("fried_egg", 250, 300, 1.2), P(110, 330, "hold", "wow", s=1.25, item=0.3),
      P(390, 330, "clap", "grin", s=1.2, flip=True), FX("steam", 250, 262, 0.8), Focus(250, 270))
scene("food", 2, 3, "chickens raised behind an egg shop", "farm", Crop(175, 158, 260),
      X("chicken", 70, 300), X("chicken", 150, 296, flip=True), X("chick", 110, 304), X("chick", 190, 306),
      X("stall", 320, 340, 0.9, label="タマゴ", color=LEAF), Items(((282, 272), (320, 268), (358, 272)), 0.3),
      P(390, 348, "offer", "grin", s=1.05, flip=True), P(220, 350, "hold", "happy", s=1.05, item=0.28))

scene("food", 3, 1, "sleeping soundly with the meat as a pillow", "meadow", Crop(120, 122, 260),
      I(150, 300, 0.7, rot=-10), P(290, 314, "lie", "sleep", s=1.5), FX("zzz", 170, 200, 1.2),
      P(420, 320, "puzzled", "puzzled", s=1.0, flip=True), Focus(220, 260))
scene("food", 3, 2, "roasting the meat over the fire", "meadow", Crop(80, 81, 331),
      X("fire", 240, 330, 1.3), X("spit", 240, 230, 1.0), I(240, 228, 0.55, rot=20), X("smoke", 250, 180, 0.6),
      P(120, 330, "sit_hold", "bliss", s=1.25), P(370, 330, "sit", "chew", s=1.25, flip=True),
      T(240, 120, "じゅうじゅう", 24))
scene("food", 3, 3, "a meat feast with fires and dancing", "plaza", Crop(23, 165, 260),
      X("fire", 150, 326, 1.0), X("fire", 340, 326, 1.0), I(150, 236, 0.45), I(340, 236, 0.45, focus=False),
      P(60, 346, "hold_up", "grin", s=1.05, item=0.32), P(245, 348, "dance", "bliss", s=1.1),
      P(430, 346, "eat", "chew", s=1.05, flip=True, item=0.3), Say(240, 112, "やきにくまつり", 18))

scene("food", 4, 1, "wearing the milk carton as a hat", "meadow", Crop(160, 149, 260),
      P(240, 330, "hat", "smug", s=1.45, item=0.5), P(90, 326, "clap", "grin", s=1.15),
      P(390, 326, "point", "wow", s=1.15, flip=True), T(96, 170, "あはは", 24))
scene("food", 4, 2, "hands on hips, drinking it down in one go", "meadow", Crop(110, 164, 260),
      P(240, 330, "drink", "sleep", s=1.45, item=0.34, irot=118, dx=-2, dy=22), P(90, 326, "clap", "wow", s=1.15),
      P(390, 326, "cheer", "grin", s=1.15, flip=True), T(380, 150, "ごくごく", 24), Focus(240, 230))
scene("food", 4, 3, "keeping a cow and making cheese", "farm", Crop(130, 165, 260),
      X("cow", 130, 310, 1.3), P(280, 336, "hold_up", "grin", s=1.15), X("cheese", 280, 208, 1.0),
      X("table", 400, 346, 0.7), I(390, 296, 0.35), X("cheese", 424, 312, 0.6), Focus(260, 250))

scene("food", 5, 1, "grapes worn as a necklace", "meadow", Crop(110, 165, 260),
      P(240, 330, "wear", "smug", s=1.5, item=0.3, wear="necklace"), FX("sparkles", 330, 150),
      P(90, 326, "clap", "love", s=1.15), P(400, 326, "look", "wow", s=1.1, flip=True), T(110, 150, "おしゃれ！", 22),
      Focus(240, 250))
scene("food", 5, 2, "savouring the grapes one by one", "meadow", Crop(128, 137, 260),
      X("mat", 240, 330), P(200, 320, "sit_eat", "bliss", s=1.3, item=0.2), I(300, 300, 0.45, grounded=True),
      FX("hearts", 120, 150), T(330, 170, "あまーい", 22))
scene("food", 5, 3, "a harvest festival in the vineyard", "orchard", Crop(45, 165, 260),
      X("vines", 240, 306, 1.2), P(110, 344, "carry", "grin", s=1.05, item=0.36), P(240, 348, "dance", "bliss", s=1.05),
      P(370, 344, "hold", "grin", s=1.05, flip=True), X("basket", 300, 350, 1.2), Items(((292, 320), (312, 322)), 0.22),
      FX("notes", 40, 120))

scene("food", 6, 1, "flashing the shiny wrapper in the sun", "meadow", Crop(29, 110, 260),
      X("sun", 420, 60, 0.9), P(220, 330, "hold_up", "grin", s=1.4, item=0.42), FX("sparkles", 230, 110, 1.3),
      P(90, 330, "look", "wow", s=1.1), P(380, 330, "shrug", "wow", s=1.1, flip=True), T(90, 150, "ピカピカ", 22))
scene("food", 6, 2, "melting away at the sweetness", "meadow", Crop(52, 165, 260),
      P(240, 330, "sit_eat", "bliss", s=1.5, item=0.32), FX("hearts", 330, 120, 1.2), FX("heart", 130, 140),
      T(120, 230, "とろ〜ん", 24, PINK), X("puddle", 240, 334, 0.8))
scene("food", 6, 3, "the day chocolate is given to someone you like", "garden", Crop(115, 165, 260),
      P(180, 334, "offer", "love", s=1.3, item=0.34), P(310, 334, "hug", "love", s=1.3, flip=True),
      FX("hearts", 230, 120, 1.3), FX("heart", 80, 200), T(240, 70, "すき♡", 26, RED))

scene("food", 7, 1, "diving face-first into the cake", "meadow", Crop(46, 92, 260),
      P(240, 204, "flee", "shock", s=1.2, rot=172), I(250, 272, 0.95, grounded=True), X("splash", 250, 236, 1.1),
      P(400, 330, "shrug", "wow", s=1.1, flip=True), T(110, 140, "ずぼっ！", 26), Focus(246, 240))
scene("food", 7, 2, "cutting it up and sharing it round the table", "meadow", Crop(110, 148, 260),
      X("table", 240, 310, 1.2), I(240, 246, 0.55), X("slice", 190, 262, 1.4), X("slice", 290, 262, 1.4),
      P(90, 330, "sit_hold", "chew", s=1.15), X("slice", 90, 312, 1.4),
      P(390, 330, "sit_hold", "bliss", s=1.15, flip=True), X("slice", 390, 312, 1.4),
      T(240, 120, "いただきます", 22))
scene("food", 7, 3, "a birthday celebrated with cake and candles", "plaza", Crop(110, 165, 260),
      X("table", 240, 326, 1.1), I(240, 262, 0.55), X("candles", 240, 242, 0.8),
      P(90, 340, "clap", "grin", s=1.1), P(390, 340, "clap", "grin", s=1.1, flip=True),
      P(240, 358, "cheer", "bliss", s=0.8), Say(240, 112, "おたんじょうび おめでとう", 16))

scene("food", 8, 1, "rolling about at how bitter it is", "meadow", Crop(110, 136, 260),
      P(230, 300, "lie", "cry", s=1.55, rot=-25), I(360, 310, 0.55, rot=-30, grounded=True),
      FX("lines", 40, 230), FX("lines", 330, 200), FX("sweat", 160, 170), T(240, 110, "にがーっ！", 32),
      P(440, 330, "look", "shock", s=1.0, flip=True), Focus(240, 250))
scene("food", 8, 2, "brewing it over the fire and feeling strong again", "meadow", Crop(153, 165, 260),
      X("fire", 150, 330, 1.0), X("pots", 150, 296, 0.8), FX("steam", 140, 240, 0.8),
      P(320, 330, "cheer", "grin", s=1.4, item=0.0), I(230, 300, 0.38, grounded=True), FX("sparkles", 360, 130),
      T(330, 110, "げんき！", 26))
scene("food", 8, 3, "an herb garden and the village's first medicine shop", "market", Crop(135, 165, 260),
      X("rows", 110, 330, 0.55), X("sprouts", 110, 316, 0.7), X("shop", 330, 330, 0.8, label="くすり", color=LEAF),
      P(330, 354, "offer", "happy", s=1.0, flip=True, item=0.3), P(200, 354, "hold", "wow", s=1.0))

scene("food", 9, 1, "staring nervously at the black water", "meadow", Crop(100, 120, 318),
      I(260, 290, 0.6, grounded=True), P(140, 330, "look", "shock", s=1.25), P(380, 330, "hug", "puzzled", s=1.15, flip=True),
      FX("?", 260, 180), FX("sweat", 190, 196))
scene("food", 9, 2, "a quiet coffee break, enjoying the smell", "meadow", Crop(151, 126, 260),
      X("rock", 220, 330, 0.7), P(220, 296, "sit_eat", "smug", s=1.25, item=0.3), FX("steam", 240, 220, 0.6),
      T(360, 170, "ふう…", 26, INK_SOFT), X("tree", 410, 320, 1.0))
scene("food", 9, 3, "the village's first coffee shop", "market", Crop(35, 165, 260),
      X("shop", 240, 304, 0.85, label="きっさ", color=CHOCO), X("table", 120, 344, 0.8), I(120, 284, 0.3),
      P(60, 350, "sit_eat", "smug", s=1.0, item=0.22), X("table", 370, 346, 0.8), I(370, 288, 0.3, focus=False),
      P(430, 352, "sit_eat", "bliss", s=1.0, flip=True, item=0.22), P(250, 354, "offer", "grin", s=1.0))

scene("food", 10, 1, "bashing the can with a stone, not knowing how to open it", "meadow", Crop(108, 109, 308),
      I(240, 290, 0.6, grounded=True), P(150, 330, "throw", "serious", s=1.3), X("stones", 170, 192, 0.6),
      FX("bang", 260, 240, 0.8), P(380, 330, "puzzled", "puzzled", s=1.1, flip=True), T(300, 150, "カーン！", 26))
scene("food", 10, 2, "the can open and its contents shared out", "meadow", Crop(91, 97, 298),
      I(240, 300, 0.55, grounded=True), X("can_open", 240, 276, 0.5), X("can_lid", 262, 262, 0.7),
      P(130, 330, "sit_eat", "chew", s=1.2, prop="chunk_bowl", item=0.9), X("chunk_bowl", 130, 330, 1.0),
      P(350, 330, "sit_hold", "grin", s=1.2, flip=True), X("chunk_bowl", 350, 330, 1.0), T(240, 140, "はんぶんこ", 24),
      Focus(240, 270))
scene("food", 10, 3, "cans stacked up in the village storehouse", "storehouse", Crop(30, 112, 260),
      X("shelf", 200, 330, 1.1), Items(((160, 210), (200, 210), (240, 210), (160, 255), (200, 255), (240, 255),
                                         (160, 300), (200, 300), (240, 300)), 0.24),
      P(360, 340, "carry", "grin", s=1.15, flip=True, item=0.3), X("sign", 400, 110, 0.7, label="しょくりょうこ", size=16))

scene("food", 11, 1, "crunching the dry noodles without any water", "meadow", Crop(96, 165, 260),
      P(200, 330, "eat", "chew", s=1.45, prop="dry_noodles", item=0.9), X("dry_cup", 290, 334, 0.55),
      FX("dust", 268, 214, 0.35), T(330, 130, "バリバリ", 28),
      P(410, 330, "hold", "shock", s=1.05, flip=True, prop="jug", item=0.8, dy=18), Say(420, 190, "おゆは？", 16),
      Focus(240, 250))
scene("food", 11, 2, "water poured in, waiting three minutes", "meadow", Crop(62, 65, 355),
      X("table", 240, 310, 0.9), I(240, 250, 0.5), FX("steam", 240, 210, 0.6),
      P(100, 330, "sit", "serious", s=1.15), P(380, 330, "sit", "serious", s=1.15, flip=True),
      T(240, 110, "3ぷん まつ…", 26, BLUE_DK))
scene("food", 11, 3, "a cup noodle speed-eating contest", "stage", Crop(73, 128, 260),
      X("sign", 240, 230, 0.9, label="はやぐいたいかい", size=18, color=GOLD),
      P(130, 300, "eat", "chew", s=1.0, item=0.24), P(240, 300, "eat", "cry", s=1.0, item=0.24),
      P(350, 300, "eat", "chew", s=1.0, item=0.24), X("table", 240, 328, 1.7), FX("sweat", 278, 212),
      P(60, 356, "cheer", "grin", s=0.8), P(420, 356, "cheer", "wow", s=0.8, flip=True))

scene("food", 12, 1, "the lacquer boxes stacked up like building blocks", "meadow", Crop(84, 110, 333),
      Items(((250, 300), (250, 256), (250, 212)), 0.42), P(120, 330, "cheer", "grin", s=1.1),
      P(380, 330, "hold_up", "serious", s=1.1, flip=True, item=0.34), FX("sweat", 420, 180))
scene("food", 12, 2, "gathered round the New Year boxes", "room", Crop(40, 50, 400),
      X("banner", 240, 170, 0.8, label="がしょう", color=RED), X("table", 240, 316, 1.2), I(240, 254, 0.55),
      P(90, 336, "sit_hold", "bliss", s=1.15), P(390, 336, "sit_hold", "grin", s=1.15, flip=True),
      P(170, 346, "sit_eat", "chew", s=0.9), P(320, 346, "sit", "bliss", s=0.9, flip=True))
scene("food", 12, 3, "teaching the children to make the New Year boxes", "room", Crop(68, 140, 293),
      X("table", 240, 316, 1.3), I(240, 256, 0.5), P(110, 336, "point", "smug", s=1.3),
      P(330, 350, "sit_hold", "wow", s=0.9, flip=True), P(420, 350, "sit_hold", "grin", s=0.9, flip=True),
      FX("sparkles", 300, 150))


# --- goods -----------------------------------------------------------------------------

scene("goods", 1, 1, "a face drawn on the ball, a new friend", "meadow", Crop(102, 165, 260),
      I(290, 280, 0.7, grounded=True), X("face_on", 290, 280, 1.1), P(170, 330, "hug", "love", s=1.35),
      FX("hearts", 340, 140), T(130, 150, "ともだち！", 22))
scene("goods", 1, 2, "kicking the ball and running after it", "meadow", Crop(220, 165, 260),
      P(170, 330, "run", "grin", s=1.35), I(320, 220, 0.5, rot=30), FX("lines", 230, 210), FX("dust", 120, 320),
      P(420, 330, "cheer", "grin", s=1.05, flip=True))
scene("goods", 1, 3, "the ball game tournament between villages", "track", Crop(135, 165, 260),
      X("goal", 410, 320, 1.0), X("sign", 80, 250, 0.7, label="たまけりたいかい", size=16),
      P(170, 340, "run", "serious", s=1.1), I(270, 326, 0.32), P(340, 340, "run", "grin", s=1.1, flip=True, outfit="beach"))

scene("goods", 2, 1, "squeaking it again and again, unable to stop", "meadow", Crop(110, 151, 260),
      P(240, 330, "throw", "grin", s=1.4, item=0.45, irot=-20), T(360, 140, "ピコピコ", 28), FX("notes", 90, 150),
      P(90, 330, "clap", "bliss", s=1.05))
scene("goods", 2, 2, "bopping heads with it and laughing", "meadow", Crop(134, 114, 260),
      P(180, 330, "throw", "grin", s=1.35, item=0.45, irot=-40, dx=20), P(330, 330, "stand", "bliss", s=1.3, flip=True),
      FX("bang", 330, 196, 0.5), T(330, 150, "ピコッ！", 26), T(100, 150, "あはは", 22))
scene("goods", 2, 3, "training hard at the toy hammer dojo", "dojo", Crop(182, 158, 260),
      P(240, 340, "throw", "serious", s=1.25, item=0.4),
      P(90, 334, "hold_up", "serious", s=1.0, item=0.3), P(390, 334, "hold_up", "serious", s=1.0, flip=True, item=0.3),
      T(350, 200, "えいっ！", 26))

scene("goods", 3, 1, "munching the flowers of the bouquet", "meadow", Crop(174, 163, 262),
      P(220, 330, "eat", "chew", s=1.45, item=0.45), T(340, 150, "むしゃむしゃ", 24),
      P(400, 330, "look", "shock", s=1.1, flip=True), X("flowers", 60, 330, 0.6))
scene("goods", 3, 2, "handing the bouquet to the one they love", "meadow", Crop(125, 165, 260),
      P(180, 334, "offer", "love", s=1.35, item=0.45), P(330, 334, "clap", "love", s=1.35, flip=True),
      FX("hearts", 250, 110, 1.2))
scene("goods", 3, 3, "flower fields planted and the whole village decked with flowers", "village", Crop(95, 130, 290),
      X("garland", 240, 150, 1.0, w=380), X("flower_field", 240, 296, 1.0),
      P(250, 340, "dance", "bliss", s=1.05), P(130, 346, "hold", "grin", s=1.0, item=0.32),
      P(370, 346, "carry", "grin", s=1.0, flip=True, item=0.3))

scene("goods", 4, 1, "the futon worn as a cape, running round", "meadow", Crop(113, 165, 260),
      P(270, 330, "run", "grin", s=1.4, item=1.0, irot=-16, wear="cape", prop="futon_cape", dx=-4), FX("lines", 50, 250),
      T(370, 140, "マント！", 26), Focus(230, 260))
scene("goods", 4, 2, "fast asleep under the soft futon", "room", Crop(150, 172, 250),
      I(250, 296, 1.1, grounded=True), P(266, 300, "lie", "sleep", s=1.2), X("quilt", 276, 323, 1.0, w=112, h=66),
      FX("zzz", 130, 170, 1.2), Focus(250, 280))
scene("goods", 4, 3, "futons laid out and a pillow fight", "room", Crop(39, 165, 260),
      I(110, 326, 0.62, grounded=True), I(240, 330, 0.62, grounded=True, focus=False), I(370, 326, 0.62, grounded=True, focus=False),
      P(110, 318, "throw", "grin", s=1.1, prop="pillow", item=1.3), X("pillow", 220, 200, 1.5, rot=-20),
      P(370, 318, "flee", "shock", s=1.1, flip=True), X("pillow", 300, 236, 1.3, rot=25), FX("lines", 160, 180),
      P(240, 322, "cheer", "bliss", s=0.9), T(380, 120, "ぼふっ！", 26))

scene("goods", 5, 1, "jumping with surprise at every button", "meadow", Crop(40, 116, 300),
      I(240, 286, 0.7, grounded=True), FX("notes", 210, 150), P(110, 330, "flee", "shock", s=1.2),
      P(380, 330, "point", "wow", s=1.1, flip=True), FX("!", 110, 170), Focus(220, 260))
scene("goods", 5, 2, "dancing happily to the music", "meadow", Crop(70, 104, 341),
      I(240, 300, 0.55, grounded=True), P(110, 330, "dance", "bliss", s=1.25), P(370, 330, "dance2", "grin", s=1.25),
      FX("notes", 200, 170), FX("notes", 60, 130))
scene("goods", 5, 3, "a village radio station on the air", "studio", Crop(30, 100, 340),
      P(250, 298, "sit", "grin", s=1.25), X("box", 240, 352, 1.0, w=300, h=66, color=WOOD), I(160, 262, 0.5), X("microphone", 290, 288, 0.75),
      FX("notes", 340, 170), X("sign", 110, 200, 0.7, label="むらのほうそうきょく", size=14),
      P(440, 346, "look", "bliss", s=0.9, flip=True))

scene("goods", 6, 1, "sailing the bathtub down the river", "river", Crop(110, 154, 260),
      X("wide_river", 0, 0), I(240, 236, 0.72, grounded=False), P(226, 246, "paddle", "grin", s=0.95),
      X("ripples", 240, 284, 1.2),
      FX("lines", 80, 230), T(380, 150, "どんぶらこ", 24), P(60, 340, "wave", "wow", s=0.9), Focus(240, 240))
scene("goods", 6, 2, "a hot bath, soaking up to the shoulders", "meadow", Crop(110, 162, 260),
      P(240, 300, "sit", "bliss", s=1.2), I(240, 300, 1.0), FX("steam", 200, 210, 0.8), T(360, 150, "ごくらく", 24),
      Focus(240, 260))
scene("goods", 6, 3, "the village bathhouse, busy every night", "nightvillage", Crop(150, 150, 280),
      X("shop", 240, 310, 1.0, label="せんとう", color=BLUE), X("banner", 240, 318, 0.5, label="ゆ", size=30, color=BLUE),
      FX("steam", 240, 130, 1.0), I(336, 336, 0.35, grounded=True),
      P(90, 340, "hold", "grin", s=1.0), X("towel", 112, 336, 1.0), P(410, 346, "wave", "bliss", s=1.0, flip=True))

scene("goods", 7, 1, "trying to build a house of cards", "meadow", Crop(0, 165, 260),
      X("card_house", 250, 320, 1.3), P(110, 330, "hold", "serious", s=1.25, item=0.3),
      P(380, 330, "hug", "puzzled", s=1.1, flip=True), FX("sweat", 150, 180), T(240, 140, "そーっと…", 22, BLUE_DK))
scene("goods", 7, 2, "a lively game of old maid", "meadow", Crop(10, 165, 260),
      X("mat", 240, 330), P(140, 320, "sit_hold", "grin", s=1.2, item=0.3), P(340, 320, "sit_hold", "shock", s=1.2, flip=True, item=0.3),
      I(240, 312, 0.3), T(240, 140, "ババぬき！", 24))
scene("goods", 7, 3, "deciding the village's best card player", "stage", Crop(40, 132, 304),
      P(170, 296, "sit_hold", "serious", s=1.0, item=0.3), P(310, 296, "sit_hold", "smug", s=1.0, flip=True, item=0.3),
      I(240, 280, 0.32), X("sign", 240, 250, 0.8, label="トランプめいじん", size=16, color=GOLD),
      P(70, 356, "clap", "grin", s=0.85), P(410, 356, "clap", "wow", s=0.85, flip=True))

scene("goods", 8, 1, "folding the letter into a paper plane", "meadow", Crop(37, 165, 260),
      P(150, 330, "throw", "grin", s=1.35), X("plane", 310, 150, 1.8), I(200, 300, 0.35, grounded=True),
      FX("lines", 230, 150), P(400, 330, "look", "wow", s=1.05, flip=True))
scene("goods", 8, 2, "writing a letter to a friend far away", "meadow", Crop(91, 165, 260),
      X("rock", 240, 330, 0.8), I(270, 272, 0.4), P(180, 326, "sit_hold", "think", s=1.2), X("brush", 220, 300, 0.8),
      X("hut", 420, 230, 0.4), T(360, 150, "げんき？", 22))
scene("goods", 8, 3, "a postman delivering the letters", "road", Crop(121, 165, 260),
      X("post_box", 390, 320, 1.1), P(200, 336, "run", "grin", s=1.3, item=0.38), X("mailbag", 176, 302, 1.2),
      P(310, 330, "wave", "wow", s=1.0), X("hut", 460, 300, 0.7))

scene("goods", 9, 1, "talking to the doll and waiting for a reply", "meadow", Crop(195, 130, 280),
      I(300, 290, 0.6, grounded=True), P(170, 330, "sit_hold", "think", s=1.3), T(300, 180, "…", 40, INK_SOFT),
      Say(130, 150, "こんにちは", 18), FX("?", 380, 200))
scene("goods", 9, 2, "hugging the doll and sleeping together", "room", Crop(150, 161, 260),
      X("mat", 240, 322, 1.2), X("quilt", 340, 320, 1.0, w=90, color=PINK),
      P(290, 314, "lie_hug", "sleep", s=1.3, item=0.46, irot=-75, dx=18, dy=-24), FX("zzz", 120, 170))
scene("goods", 9, 3, "the dolls set out for the dolls' festival", "room", Crop(1, 152, 264),
      X("tiers", 240, 300, 1.2), Items(((200, 170), (280, 170), (180, 210), (240, 210), (300, 210), (170, 250), (310, 250)), 0.22),
      P(80, 340, "clap", "bliss", s=1.05), P(400, 340, "pray", "smug", s=1.05, flip=True), X("flowers", 240, 350, 0.5))

scene("goods", 10, 1, "a leg pushed into the suit's sleeve", "meadow", Crop(57, 118, 280),
      P(150, 330, "sit", "puzzled", s=1.35), X("suit_leg", 160, 324, 1.25),
      FX("?", 250, 170), P(420, 330, "clap", "grin", s=1.0, flip=True), Focus(230, 280))
scene("goods", 10, 2, "wearing the suit, standing tall", "meadow", Crop(110, 165, 260),
      P(240, 330, "hips", "smug", s=1.5), X("suit_on", 240, 330, 1.5), FX("sparkles", 340, 130),
      I(400, 300, 0.3, grounded=True, focus=False), P(90, 330, "clap", "wow", s=1.05), Focus(240, 250))
scene("goods", 10, 3, "a meeting held in smart suits", "hall", Crop(86, 126, 308),
      X("blackboard", 240, 250, 0.9, label="かいぎ"), X("table", 240, 340, 1.8),
      P(120, 320, "sit_hold", "serious", s=1.0), X("suit_on", 120, 334, 1.0),
      P(240, 320, "point", "serious", s=1.0), X("suit_on", 240, 320, 1.0),
      P(360, 320, "sit_hold", "serious", s=1.0, flip=True), X("suit_on", 360, 334, 1.0), I(420, 300, 0.3, focus=False),
      Focus(240, 260))

scene("goods", 11, 1, "sunbathing on top of the gravestone", "meadow", Crop(110, 157, 260),
      X("sun", 400, 60, 1.0), I(240, 280, 0.8, grounded=True), P(240, 232, "sit", "smug", s=1.0),
      T(120, 150, "ぽかぽか", 24, RED_DK))
scene("goods", 11, 2, "flowers laid at the grave and prayers said", "meadow", Crop(109, 165, 260),
      I(300, 286, 0.75, grounded=True), X("flowers", 300, 330, 0.5), P(170, 330, "pray", "sleep", s=1.3),
      FX("steam", 300, 200, 0.5))
scene("goods", 11, 3, "the ancestors' stories told to the children", "hilltop", Crop(180, 165, 260),
      I(380, 296, 0.7, grounded=True), P(240, 330, "sit", "smug", s=1.2), P(110, 346, "sit", "wow", s=0.85),
      P(170, 354, "sit", "wow", s=0.85), Say(250, 130, "むかしむかし", 18))

scene("goods", 12, 1, "the crown used as a pot to cook soup", "meadow", Crop(71, 108, 335),
      X("fire", 240, 330, 1.1), I(240, 264, 0.55, rot=180), FX("steam", 240, 214, 0.6),
      P(110, 330, "hold", "grin", s=1.2), P(370, 330, "sit_eat", "bliss", s=1.1, flip=True))
scene("goods", 12, 2, "wearing the crown, now the king", "meadow", Crop(110, 158, 260),
      P(240, 330, "hips", "smug", s=1.5), I(240, 200, 0.42), FX("sparkles", 340, 120),
      P(90, 330, "pray", "bliss", s=1.0), P(400, 330, "pray", "bliss", s=1.0, flip=True), T(240, 70, "おうさま！", 26))
scene("goods", 12, 3, "the king at the centre, building a country", "village", Crop(110, 81, 260),
      X("stage", 240, 300, 0.8), P(240, 272, "point", "smug", s=1.1), I(240, 178, 0.3),
      X("flags", 0, 0), P(90, 346, "carry", "grin", s=1.0), X("box", 90, 262, 0.8),
      P(400, 346, "hold", "serious", s=1.0, flip=True), X("hoe", 420, 320, 0.8), T(240, 120, "くにづくり", 22))


# --- mecha -----------------------------------------------------------------------------

scene("mecha", 1, 1, "the spear used as a pole to dry the washing", "meadow", Crop(92, 70, 297),
      X("tree", 80, 320, 1.0), X("tree", 400, 320, 1.0), I(240, 200, 1.2, rot=45),
      X("cloth", 170, 192, 1.2), X("cloth", 240, 192, 1.2, color=PINK), X("cloth", 310, 192, 1.2, color=SKY_LT),
      P(240, 340, "hips", "smug", s=1.1), T(240, 110, "よく かわく", 22, BLUE_DK))
scene("mecha", 1, 2, "chasing game with the spear", "meadow", Crop(67, 165, 260),
      X("boar", 380, 320, 1.3, flip=True), FX("dust", 460, 310), P(180, 330, "run", "serious", s=1.35, item=0.6, irot=45),
      P(60, 334, "run", "grin", s=1.05), FX("lines", 300, 220))
scene("mecha", 1, 3, "the javelin throwing contest", "track", Crop(90, 67, 390),
      I(330, 170, 0.6, rot=20), FX("lines", 250, 180), P(140, 330, "throw", "serious", s=1.3),
      X("sign", 420, 340, 0.7, label="50m", size=18), P(60, 346, "cheer", "grin", s=0.9), P(260, 350, "clap", "wow", s=0.9))

scene("mecha", 2, 1, "trying to fish nuts from a tree with the rod", "meadow", Crop(43, 112, 260),
      X("tree", 340, 320, 1.5, fruit=CHOCO), P(150, 330, "hold_up", "serious", s=1.3, item=0.7, irot=10, dx=40, dy=10),
      FX("?", 80, 170))
scene("mecha", 2, 2, "a fish caught in the river, great joy", "river", Crop(45, 150, 260),
      P(160, 330, "hold_up", "grin", s=1.3, item=0.6, irot=20, dx=30), X("fish_hung", 228, 258, 1.5),
      T(330, 130, "つれた！", 28), P(420, 336, "cheer", "wow", s=1.0, flip=True))
scene("mecha", 2, 3, "the master angler teaching the children", "riverside", Crop(28, 165, 260),
      P(150, 336, "hold", "smug", s=1.3, item=0.55, irot=20, dx=20), X("fish_pile", 240, 346, 1.0),
      P(320, 346, "hold", "wow", s=0.9, item=0.35, irot=20), P(410, 346, "hold", "grin", s=0.9, item=0.35, irot=20),
      Say(120, 130, "こうやるんじゃ", 16))

scene("mecha", 3, 1, "matchsticks laid out into a picture", "meadow", Crop(220, 165, 260),
      X("match_art", 260, 300, 1.1), I(390, 300, 0.4, grounded=True), P(130, 330, "sit_hold", "think", s=1.2),
      T(260, 150, "できた！", 24))
scene("mecha", 3, 2, "a fire lit with a match, warming up", "meadow", Crop(80, 120, 320),
      X("fire", 240, 320, 1.3), P(110, 330, "sit_up", "bliss", s=1.15), P(370, 330, "sit_up", "bliss", s=1.15, flip=True),
      I(250, 340, 0.3, grounded=True), T(240, 110, "ぬくぬく", 24))
scene("mecha", 3, 3, "fire keepers guarding the fire and passing it on", "night", Crop(79, 165, 260),
      X("fire", 240, 320, 1.5), X("sign", 380, 330, 0.8, label="ひのばん", size=18), I(130, 326, 0.3, grounded=True),
      P(160, 336, "hold_up", "serious", s=1.2, item=0.0), X("torch", 160, 224, 1.0), P(320, 340, "hips", "serious", s=1.1, flip=True),
      Focus(240, 260))

scene("mecha", 4, 1, "plucking the bow string and singing", "meadow", Crop(86, 165, 260),
      P(220, 330, "strum", "bliss", s=1.4, item=0.5, irot=-80, dx=-8, dy=14), FX("notes", 330, 160), T(110, 150, "ボロロン", 22),
      P(400, 330, "clap", "grin", s=1.0, flip=True))
scene("mecha", 4, 2, "hunting with bow and arrow", "meadow", Crop(28, 165, 260),
      P(140, 330, "point", "serious", s=1.35, item=0.6, dx=4), X("arrow", 300, 240, 1.0), FX("lines", 220, 230),
      X("deer", 420, 320, 1.0, flip=True))
scene("mecha", 4, 3, "an archery school for future masters", "track", Crop(14, 165, 260),
      X("sign", 80, 250, 0.7, label="ゆみのどうじょう", size=16), X("target", 410, 330, 1.1),
      P(200, 344, "point", "serious", s=1.2, item=0.5, dx=-16), P(90, 350, "clap", "wow", s=0.9), X("arrow", 300, 250, 0.7))

scene("mecha", 5, 1, "the umbrella upside down, catching nuts", "meadow", Crop(70, 161, 260),
      X("tree", 300, 320, 1.5, fruit=CHOCO), P(200, 336, "hold_up", "grin", s=1.3, item=0.6, irot=180, dy=10),
      X("nuts", 212, 214, 0.7), X("nuts", 262, 150, 0.4), T(90, 150, "たくさん！", 22))
scene("mecha", 5, 2, "a walk in the rain under the umbrella", "rain", Crop(110, 145, 260),
      P(240, 330, "hold_up", "bliss", s=1.35, item=0.8, dy=6), FX("notes", 360, 170), X("puddle", 240, 340, 1.0),
      X("puddle", 90, 320, 0.4))
scene("mecha", 5, 3, "umbrellas lent from one to another", "rain", Crop(208, 165, 260),
      X("sign", 400, 330, 0.8, label="かさ かします", size=16), Items(((370, 320), (430, 320)), 0.3),
      P(150, 330, "offer", "grin", s=1.25, item=0.45), P(300, 330, "reach", "love", s=1.2, flip=True))

scene("mecha", 6, 1, "the boat turned over as a roof against the rain", "rain", Crop(100, 130, 280),
      X("post", 140, 330), X("post", 340, 330), I(240, 214, 1.4, rot=180), P(190, 330, "sit", "smug", s=1.0),
      P(290, 330, "sit", "bliss", s=1.0, flip=True))
scene("mecha", 6, 2, "rowing out to sea", "sea", Crop(110, 140, 260),
      P(240, 250, "sit_hold", "grin", s=1.0), I(240, 258, 1.0), X("oar", 228, 246, 1.0, x1=0, y1=0, x2=-70, y2=60),
      X("oar", 252, 246, 1.0, x1=0, y1=0, x2=70, y2=60), FX("notes", 360, 140), X("palm", 60, 350, 0.8),
      X("ripples", 160, 312, 0.5), X("ripples", 322, 312, 0.5))
scene("mecha", 6, 3, "a boat race, everyone cheering", "sea", Crop(105, 165, 260),
      X("flags", 0, 0), I(140, 240, 0.7), I(330, 250, 0.7, focus=False), P(140, 236, "sit_up", "serious", s=0.7),
      P(330, 246, "sit_up", "grin", s=0.7), Group((60, 180, 300, 420), 352, "cheer", "grin", s=0.9), Focus(240, 240))

scene("mecha", 7, 1, "the bulb on the head: a bright idea", "meadow", Crop(50, 150, 260),
      P(240, 330, "hips", "wow", s=1.45), I(240, 186, 0.45), FX("idea", 240, 176, 1.6), I(240, 186, 0.45, focus=False),
      T(370, 150, "ピカーン！", 24), P(90, 330, "clap", "wow", s=1.0))
scene("mecha", 7, 2, "a lamp lit, bright into the night", "night", Crop(64, 89, 353),
      X("glow", 240, 130, 2.6), X("rope", 240, 60, 1.0), I(240, 130, 0.5), X("table", 240, 330, 1.1), X("bowl", 200, 286),
      P(100, 336, "sit_eat", "bliss", s=1.1), P(380, 336, "sit_hold", "grin", s=1.1, flip=True))
scene("mecha", 7, 3, "a night school under the light", "night", Crop(57, 59, 388),
      X("glow", 240, 100, 2.2), I(240, 100, 0.45), X("blackboard", 240, 270, 1.0, label="あいうえお"),
      P(380, 306, "point", "smug", s=1.05, flip=True), Group((120, 220, 320), 350, "sit_back", None, s=0.95, flip_right=False))

scene("mecha", 8, 1, "the fuse lit, everyone running away", "meadow", Crop(61, 75, 358),
      I(240, 280, 0.6, grounded=True), FX("sparkles", 262, 226, 0.6, color=FIRE), P(100, 330, "flee", "shock", s=1.2, flip=True),
      P(380, 330, "flee", "cry", s=1.2), FX("sweat", 150, 200), T(240, 120, "にげろー！", 28))
scene("mecha", 8, 2, "blasting the rock to clear a road", "meadow", Crop(170, 165, 260),
      X("road", 240, 320), X("rock", 370, 300, 1.0), FX("bang", 370, 240, 1.6), X("stones", 420, 180, 0.8),
      I(300, 296, 0.35, grounded=True), P(100, 330, "look", "wow", s=1.2), T(240, 110, "ドーン！", 30))
scene("mecha", 8, 3, "a fireworks display lighting the night sky", "night", Crop(91, 104, 328),
      FX("firework", 140, 110, 1.2, color=RED), FX("firework", 340, 90, 1.4, color=GOLD), FX("firework", 250, 170, 0.7, color=BLUE),
      Group((90, 200, 310, 410), 350, "sit_back", None, s=0.95, flip_right=False), I(460, 330, 0.3, grounded=True, focus=False),
      T(240, 240, "たまやー", 24, FLAME), Focus(240, 160))

scene("mecha", 9, 1, "knocked flat by the flash", "meadow", Crop(200, 165, 260),
      I(330, 270, 0.6), FX("bang", 320, 260, 1.8), I(330, 270, 0.6, focus=False), P(180, 320, "lie", "shock", s=1.2),
      T(330, 130, "ピカッ！", 28), FX("sweat", 150, 230))
scene("mecha", 9, 2, "the whole family in a photograph", "meadow", Crop(202, 146, 260),
      X("tripod", 400, 330, 1.3), I(400, 262, 0.4),
      Group((110, 190, 270), 330, "cheer", "grin", s=1.1, flip_right=False), P(150, 344, "clap", "bliss", s=0.8),
      T(380, 180, "はい チーズ", 18))
scene("mecha", 9, 3, "the photographs gathered in a village album", "hall", Crop(80, 120, 320),
      X("table", 240, 336, 1.3), X("album", 240, 282, 1.3), P(110, 340, "point", "grin", s=1.1),
      P(370, 340, "hold", "bliss", s=1.1, flip=True, item=0.3), FX("hearts", 300, 150))

scene("mecha", 10, 1, "living in the car as a house", "meadow", Crop(64, 150, 268),
      I(240, 250, 1.5, grounded=True), X("rope", 240, 150, 1.0), X("cloth", 200, 150), X("cloth", 270, 150, color=PINK),
      X("pots", 400, 330, 0.7), P(100, 330, "wave", "grin", s=1.1), T(240, 80, "マイホーム", 24))
scene("mecha", 10, 2, "driving round the meadow in the car", "meadow", Crop(110, 160, 260),
      I(240, 260, 1.2), Clip(252, 226, 36, 25, P(270, 290, "hold", "grin", s=0.85)),
      FX("lines", 50, 230), FX("dust", 60, 300), T(360, 110, "ブーン！", 26))
scene("mecha", 10, 3, "carrying goods from village to village", "road", Crop(80, 165, 260),
      I(210, 270, 1.1), X("box", 180, 228, 0.8), X("box", 228, 228, 0.7, color=OCHRE),
      X("rope_tie", 204, 228, 1.0, w=70), Clip(222, 239, 32, 23, P(238, 302, "hold", "grin", s=0.8)),
      FX("lines", 60, 264), X("sign", 400, 300, 0.7, label="となりむら", size=16))

scene("mecha", 11, 1, "worshipping the robot as a god", "meadow", Crop(110, 165, 260),
      X("stage", 240, 280, 0.8), I(240, 210, 0.8), FX("sparkles", 320, 110),
      P(80, 346, "bow", "sleep", s=1.0), P(160, 346, "bow", "sleep", s=1.0),
      P(320, 346, "bow", "sleep", s=1.0, flip=True), P(400, 346, "bow", "sleep", s=1.0, flip=True), T(100, 130, "ははーっ", 26),
      Focus(240, 220))
scene("mecha", 11, 2, "the robot lending a hand in the fields", "field", Crop(170, 165, 260),
      I(300, 270, 0.75), X("hoe", 340, 300, 1.0), P(140, 330, "hold", "grin", s=1.2),
      X("hoe", 150, 330, 1.0), X("sprouts", 420, 330, 0.6), T(240, 110, "たすかる〜", 22))
scene("mecha", 11, 3, "the robot running in the sports day too", "track", Crop(104, 134, 301),
      X("tape", 250, 340, 1.6), I(250, 296, 0.55), P(140, 344, "run", "serious", s=1.1),
      P(370, 344, "run", "grin", s=1.05), FX("lines", 60, 270), T(240, 190, "よーい どん！", 22))

scene("mecha", 12, 1, "the rocket used as a slide", "meadow", Crop(120, 153, 260),
      I(276, 256, 1.4, rot=118), X("rock", 168, 304, 1.65), X("ladder_short", 96, 306, 1.2),
      P(276, 250, "sit_up", "grin", s=0.9, rot=30), P(56, 336, "cheer", "grin", s=0.9),
      T(380, 140, "わーい！", 24), Focus(250, 250))
scene("mecha", 12, 2, "blasting off into the sky in the rocket", "meadow", Crop(130, 30, 340),
      I(300, 110, 0.8, rot=20), X("smoke", 280, 180, 1.2), Group((100, 200, 400), 336, "wave", "wow", s=1.05), Focus(280, 150))
scene("mecha", 12, 3, "training for the day they fly to the moon", "night", Crop(40, 100, 346),
      I(420, 260, 0.7, grounded=True, focus=False), P(120, 336, "run", "serious", s=1.15),
      X("helmet", 120, 336, 1.15), P(250, 336, "cheer", "grin", s=1.15), X("helmet", 250, 336, 1.15), Focus(240, 220),
      T(240, 140, "めざせ つき！", 22, FLAME))


# --- book ------------------------------------------------------------------------------

scene("book", 1, 1, "paint smeared on the face, dancing", "meadow", Crop(95, 165, 260),
      I(380, 300, 0.5, grounded=True), P(160, 330, "dance", "grin", s=1.4), X("painted_face", 160, 330, 1.4, rot_fix=8),
      FX("notes", 280, 150), P(300, 330, "dance2", "bliss", s=1.05), X("painted_face", 300, 330, 1.05, rot_fix=-8), Focus(240, 240))
scene("book", 1, 2, "animals painted on the cave wall", "cave", Crop(40, 40, 400),
      X("wall_animal", 290, 150, 1.4), X("wall_animal", 150, 100, 0.7), P(160, 330, "point", "serious", s=1.3),
      X("brush", 222, 260, 1.0), I(360, 310, 0.45, grounded=True), Focus(250, 200))
scene("book", 1, 3, "every house in the village painted", "village", Crop(56, 135, 286),
      X("hut_painted", 240, 300, 1.3), X("ladder", 300, 300, 1.0), P(300, 220, "point", "grin", s=0.9),
      I(160, 320, 0.4, grounded=True), P(100, 340, "hold", "bliss", s=1.0), X("hut_painted", 420, 300, 0.8, color=BLUE))

scene("book", 2, 1, "rolling the big stone coin about", "meadow", Crop(107, 102, 344),
      I(280, 270, 1.0, rot=30), FX("lines", 360, 250), P(150, 330, "push", "grin", s=1.35), P(420, 336, "cheer", "grin", s=0.9),
      FX("dust", 220, 330))
scene("book", 2, 2, "trading stone money for meat", "village", Crop(145, 158, 260),
      X("stall", 330, 340, 0.9, label="おにく", color=RED), X("other", 300, 270, 0.35, genre="food", n=3),
      X("other", 350, 270, 0.35, genre="food", n=3), P(330, 306, "reach", "grin", s=0.9, flip=True),
      P(150, 336, "offer", "smug", s=1.3, item=0.5))
scene("book", 2, 3, "a bank that looks after the stone money", "market", Crop(57, 154, 260),
      X("shop", 240, 316, 1.0, label="ぎんこう", color=GOLD), Items(((100, 320), (100, 282), (380, 320)), 0.4),
      P(300, 350, "hips", "serious", s=1.0), P(190, 354, "offer", "grin", s=1.0, item=0.3))

scene("book", 3, 1, "hiding under the waste bin, playing hide and seek", "meadow", Crop(86, 165, 260),
      P(300, 330, "stand", None, s=1.3), I(300, 250, 0.85), P(130, 330, "look", "sleep", s=1.25),
      T(130, 150, "もういいかい", 20), Focus(240, 240))
scene("book", 3, 2, "tidying the litter into the waste bin", "meadow", Crop(112, 165, 260),
      I(300, 290, 0.65, grounded=True), X("trash", 160, 340, 1.0), X("trash", 400, 336, 0.8),
      P(180, 330, "throw", "grin", s=1.25), X("trash", 260, 210, 0.6), FX("sparkles", 380, 180))
scene("book", 3, 3, "the litter-picking day, the village spotless", "road", Crop(24, 165, 260),
      X("sign", 410, 260, 0.7, label="ゴミひろいのひ", size=16), I(110, 306, 0.5, grounded=True),
      Group((200, 290), 346, "hold", "grin", s=1.0, item=0.3), X("trash", 340, 346, 0.8),
      FX("sparkles", 90, 180), FX("sparkles", 300, 150))

scene("book", 4, 1, "a seed-spitting contest", "meadow", Crop(100, 90, 360),
      I(400, 300, 0.45, grounded=True), P(110, 330, "hips", "grin", s=1.2), P(210, 330, "hips", "wow", s=1.2),
      X("seeds_fly", 140, 256, 1.0), X("seeds_fly", 240, 256, 0.8), T(260, 140, "ぷっ！", 28))
scene("book", 4, 2, "sowing seeds and watering them", "meadow", Crop(36, 165, 260),
      X("furrows", 240, 330, 1.0), P(150, 320, "offer", "smug", s=1.2, item=0.36), X("seeds_fly", 196, 262, 0.8),
      P(410, 322, "offer", "grin", s=1.2, flip=True), X("watering", 352, 272, 0.85, flip=True), T(250, 120, "おおきくなあれ", 22))
scene("book", 4, 3, "the seeds grown into a small forest", "forest", Crop(72, 165, 260),
      X("tree", 80, 300, 1.2), X("tree", 200, 284, 1.4), X("tree", 340, 290, 1.3), X("tree", 440, 310, 1.0),
      X("sprouts", 280, 344, 0.7), Group((140, 390), 350, "cheer", "grin", s=1.0), I(260, 334, 0.3, grounded=True),
      Focus(240, 220))

scene("book", 5, 1, "the book held upside down, head tilted", "meadow", Crop(110, 165, 260),
      P(240, 330, "hold", "puzzled", s=1.45, item=0.42, irot=180, dy=6, rot=-8), FX("?", 340, 150),
      P(90, 330, "look", "puzzled", s=1.0))
scene("book", 5, 2, "reading in secret and blushing", "meadow", Crop(90, 165, 260),
      P(210, 330, "sit_eat", "love", s=1.35, item=0.32), X("rock", 320, 336, 1.3), FX("heart", 130, 170), FX("sweat", 270, 190),
      Focus(220, 270))
scene("book", 5, 3, "more people, a livelier village", "plaza", Crop(89, 165, 260),
      Group((90, 180, 300, 390), 344, "cheer", "grin", s=1.0), P(240, 354, "clap", "bliss", s=0.75),
      P(130, 358, "wave", "grin", s=0.7), FX("hearts", 230, 160), I(450, 334, 0.3, grounded=True, focus=False), Focus(240, 270))

scene("book", 6, 1, "gymnastics copying the shapes of the numbers", "meadow", Crop(71, 95, 338),
      X("numbers", 110, 150, 1.0, label="1"), P(110, 330, "attention", "serious", s=1.2),
      X("numbers", 240, 150, 1.0, label="7"), P(230, 330, "arm7", "grin", s=1.2, rot=8),
      X("numbers", 370, 150, 1.0, label="8"), P(370, 330, "ring", "smug", s=1.2),
      I(450, 320, 0.35, grounded=True, focus=False), T(240, 70, "いち、に！", 24), Focus(240, 250))
scene("book", 6, 2, "counting on fingers: one and one", "meadow", Crop(220, 165, 260),
      I(350, 304, 0.5, grounded=True), P(190, 330, "count", "think", s=1.45), T(250, 120, "1+1=2", 34, BLUE_DK))
scene("book", 6, 3, "counting the village's nuts into a ledger", "storehouse", Crop(31, 165, 260),
      X("nuts", 320, 334, 1.3), X("basket", 380, 340, 1.2), P(200, 330, "sit_hold", "serious", s=1.2), X("ledger", 200, 334, 1.0),
      I(110, 320, 0.35, grounded=True), T(320, 150, "いち、に、さん…", 20, CREAM))

scene("book", 7, 1, "nodding along to the ticking", "meadow", Crop(72, 95, 335),
      I(240, 260, 0.6), P(110, 330, "hips", "bliss", s=1.15, rot=-12), P(370, 330, "hips", "bliss", s=1.15, rot=12),
      T(240, 140, "チクタク", 26), FX("notes", 380, 170))
scene("book", 7, 2, "watching the clock, waiting for lunch", "meadow", Crop(220, 162, 260),
      X("post", 360, 330, 1.0), I(360, 220, 0.5), P(180, 312, "sit", "think", s=1.0), X("table", 180, 340, 1.0), X("bowl", 180, 300),
      T(180, 150, "まだかな", 22), FX("sweat", 230, 200))
scene("book", 7, 3, "a morning assembly started on the clock", "schoolyard", Crop(53, 155, 273),
      X("post", 120, 300, 1.0), I(120, 190, 0.45), P(330, 300, "wave", "smug", s=1.0, flip=True),
      Group((140, 220, 300, 380), 354, "back", None, s=0.95, flip_right=False), T(400, 130, "おはよう！", 22))

scene("book", 8, 1, "the globe rolled along like a ball", "meadow", Crop(118, 110, 333),
      I(300, 280, 0.65, rot=40, grounded=True), FX("lines", 380, 260), P(160, 330, "run", "grin", s=1.3), P(420, 336, "look", "wow", s=0.9))
scene("book", 8, 2, "spinning the globe, looking for far countries", "meadow", Crop(76, 165, 260),
      X("table", 260, 330, 0.8), I(260, 254, 0.6), P(150, 330, "point", "think", s=1.25), FX("?", 360, 180))
scene("book", 8, 3, "packing for a journey round the world", "sea", Crop(75, 165, 260),
      X("other", 380, 270, 0.7, genre="mecha", n=6), X("pack", 132, 300, 1.3), P(160, 336, "wave", "grin", s=1.25),
      I(260, 326, 0.4, grounded=True), T(240, 110, "せかいへ！", 26))

scene("book", 9, 1, "shaking the box to guess what's inside", "meadow", Crop(110, 165, 260),
      P(240, 330, "hold", "think", s=1.45, item=0.4), FX("lines", 310, 260), FX("lines", 140, 260),
      T(240, 120, "カラカラ？", 24), FX("?", 360, 160))
scene("book", 9, 2, "groaning over getting the colours to match", "meadow", Crop(110, 165, 260),
      P(240, 330, "sit_hold", "serious", s=1.45, item=0.36), FX("sweat", 300, 200), T(240, 110, "うーん…", 28, BLUE_DK))
scene("book", 9, 3, "a speed contest for the puzzle box", "stage", Crop(63, 138, 260),
      X("sign", 240, 230, 0.8, label="はやときたいかい", size=16, color=GOLD),
      P(160, 298, "hold", "serious", s=1.0, item=0.28), P(320, 298, "hold_up", "grin", s=1.0, item=0.28),
      P(60, 356, "clap", "wow", s=0.8), P(420, 356, "clap", "wow", s=0.8, flip=True))

scene("book", 10, 1, "going round behind the TV to find the people", "meadow", Crop(46, 165, 260),
      P(250, 290, "back", None, s=1.1), I(220, 280, 0.8, grounded=True), FX("?", 320, 150), T(330, 110, "だれかいる？", 20),
      P(100, 330, "point", "wow", s=1.0), P(400, 330, "look", "puzzled", s=1.0, flip=True))
scene("book", 10, 2, "everyone gathered in front of the TV", "room", Crop(96, 129, 308),
      I(240, 210, 0.8), Group((130, 210, 290, 370), 350, "sit_back", None, s=1.0, flip_right=False))
scene("book", 10, 3, "making the village news programme", "studio", Crop(87, 132, 260),
      X("sign", 160, 230, 0.8, label="ニュース", color=BLUE), P(160, 316, "sit", "serious", s=1.0), X("desk", 160, 344, 1.0),
      X("other", 380, 250, 0.5, genre="mecha", n=9), X("tripod", 380, 330, 1.3), I(430, 130, 0.35, focus=False),
      Focus(250, 240))

scene("book", 11, 1, "the painting used as a plank across the river", "meadow", Crop(100, 150, 280),
      X("gully", 240, 292, 1.05), Squash(240, 292, 1.2, 0.34, rot=90), P(240, 290, "shrug", "serious", s=1.05),
      FX("sweat", 280, 190), P(420, 340, "look", "wow", s=0.9, flip=True))
scene("book", 11, 2, "the painting hung up and gazed at", "room", Crop(80, 60, 320),
      I(240, 140, 0.8), P(170, 340, "look", "bliss", s=1.2), P(310, 340, "hug", "love", s=1.2, flip=True), FX("sparkles", 360, 70))
scene("book", 11, 3, "a small museum in the village", "gallery", Crop(60, 60, 360),
      I(240, 140, 0.7), P(130, 346, "point", "wow", s=1.05), P(340, 346, "hug", "bliss", s=1.05, flip=True),
      X("sign", 240, 330, 0.6, label="びじゅつかん", size=16), FX("sparkles", 330, 70))

scene("book", 12, 1, "pretending to pray, secretly napping", "meadow", Crop(110, 165, 260),
      P(240, 330, "pray", "sleep", s=1.4, rot=8), FX("zzz", 300, 170), I(400, 200, 0.35), P(90, 330, "look", "puzzled", s=1.0),
      Focus(240, 240))
scene("book", 12, 2, "hands together, praying for everyone's happiness", "meadow", Crop(40, 60, 400),
      X("glow", 240, 120, 2.6), I(240, 120, 0.5), Group((100, 190, 290, 380), 340, "pray", "sleep", s=1.05))
scene("book", 12, 3, "the prayer handed on to the next generation", "hilltop", Crop(120, 165, 260),
      X("shrine", 330, 300, 1.2), I(330, 222, 0.38), P(160, 340, "pray", "smug", s=1.3),
      P(230, 350, "pray", "sleep", s=0.8), P(96, 350, "pray", "wow", s=0.75), FX("heart", 240, 180, 0.7))
