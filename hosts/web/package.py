#!/usr/bin/env python3
"""Lays out the browser build's release folder: the page, the game's .js and .wasm, and the
assets as the page loads them.

  index.html, page.js, ravun.js, ravun.wasm
  assets/core.pack          what the game needs before its first frame: layouts, clips,
                            the fonts (cut down to the characters the game uses) and the
                            lists of every file for each picture scale
  assets/art/*.png, assets/sound/*   fetched by name when the game first shows or plays
                            them (the lists give each picture's size beforehand)
  assets/art/zoom/*         the world's pictures for the map's zoom, fetched when zoomed
                            (listed in their own art/zoom/index.txt, not in core.pack)

Usage: package.py --game DIR --assets DIR --repo DIR --cache DIR --out DIR
"""
import argparse
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys

CORE_FOLDERS = ("layouts", "clips")
# Where the game's own texts live: every character in them is kept in the fonts.
TEXT_FOLDERS = ("assets", "ads", "common", "data", "field_scene", "modern_scene", "online",
                "save", "shell", "world")
TEXT_SUFFIXES = (".cpp", ".h", ".json", ".svg", ".txt")
FONT_DIRS = ("/usr/share/fonts/opentype/noto", "/usr/share/fonts/noto-cjk")
FACES = {"regular": "NotoSansCJK-Regular.ttc", "bold": "NotoSansCJK-Bold.ttc"}


def game_characters(repo):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    # Kana, the CJK punctuation and the full-width forms whole: cheap, and safe for any
    # text a table adds later.
    for lo, hi in ((0x3000, 0x30FF), (0xFF00, 0xFFEF)):
        chars.update(chr(c) for c in range(lo, hi + 1))
    for folder in TEXT_FOLDERS:
        for root, _, files in os.walk(os.path.join(repo, folder)):
            for name in files:
                if not name.endswith(TEXT_SUFFIXES):
                    continue
                with open(os.path.join(root, name), encoding="utf-8", errors="ignore") as f:
                    chars.update(c for c in f.read() if ord(c) >= 0x80)
    return "".join(sorted(chars))


def find_font(name):
    for d in FONT_DIRS:
        p = os.path.join(d, name)
        if os.path.exists(p):
            return p
    sys.exit(f"package.py: font {name} not found (Debian package fonts-noto-cjk)")


def subset_fonts(repo, cache):
    """The two faces cut down to the game's characters, kept in the cache by their input."""
    chars = game_characters(repo)
    key = hashlib.sha1(chars.encode()).hexdigest()[:12]
    out = {}
    for face, file in FACES.items():
        src = find_font(file)
        st = os.stat(src)
        k = hashlib.sha1(f"{key}{st.st_size}{st.st_mtime}".encode()).hexdigest()[:12]
        dst = os.path.join(cache, f"{face}-{k}.otf")
        if not os.path.exists(dst):
            os.makedirs(cache, exist_ok=True)
            text = os.path.join(cache, "chars.txt")
            with open(text, "w", encoding="utf-8") as f:
                f.write(chars)
            subprocess.run([sys.executable, "-m", "fontTools.subset", src, "--font-number=0",
                            f"--text-file={text}", "--layout-features=*", "--no-hinting",
                            f"--output-file={dst}.tmp"], check=True)
            os.replace(dst + ".tmp", dst)
        out[face] = dst
    return out


def png_size(path):
    """" W H" of a PNG, from its header (the game lays pictures out before it fetches them),
    else ""."""
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return ""
    w, h = struct.unpack(">II", head[16:24])
    return f" {w} {h}"


def files_under(root):
    for d, _, files in os.walk(root):
        for name in files:
            full = os.path.join(d, name)
            yield os.path.relpath(full, root).replace(os.sep, "/"), full


def main():
    ap = argparse.ArgumentParser()
    for a in ("game", "assets", "repo", "cache", "out"):
        ap.add_argument("--" + a, required=True)
    args = ap.parse_args()
    page = os.path.join(os.path.dirname(os.path.abspath(__file__)), "page")
    out = args.out
    os.makedirs(out, exist_ok=True)
    # A folder of this build's own: whatever an older release left goes.
    for stale in ("assets",):
        shutil.rmtree(os.path.join(out, stale), ignore_errors=True)
    for name in ("index.html", "page.js", "frames.js"):
        shutil.copyfile(os.path.join(page, name), os.path.join(out, name))
    for name in ("ravun.js", "ravun.wasm"):
        shutil.copyfile(os.path.join(args.game, name), os.path.join(out, name))

    core = []  # (path, bytes)
    fonts = subset_fonts(args.repo, args.cache)
    for face, path in fonts.items():
        with open(path, "rb") as f:
            core.append((f"fonts/{face}.otf", f.read()))
    by_name = {}
    for rel, full in sorted(files_under(args.assets)):
        by_name[rel] = full
    for rel, full in by_name.items():
        if rel.split("/")[0] in CORE_FOLDERS:
            with open(full, "rb") as f:
                core.append((rel, f.read()))
    fetched = [rel for rel in by_name if rel.split("/")[0] not in CORE_FOLDERS]
    for scale in (1, 2):
        lines = []
        for rel, data in core:
            lines.append(f"{rel} {len(data)}")
        other = "@2x.png" if scale == 1 else "@1x.png"
        for rel in fetched:
            if rel.endswith(other) or rel.startswith("art/zoom/"):
                continue
            lines.append(f"{rel} {os.path.getsize(by_name[rel])}{png_size(by_name[rel])}")
        core.append((f"index@{scale}x.txt", ("\n".join(sorted(lines)) + "\n").encode()))

    header = json.dumps([[p, len(d)] for p, d in core]).encode()
    os.makedirs(os.path.join(out, "assets"), exist_ok=True)
    with open(os.path.join(out, "assets", "core.pack"), "wb") as f:
        f.write(struct.pack("<I", len(header)))
        f.write(header)
        for _, d in core:
            f.write(d)
    for rel in fetched:
        dst = os.path.join(out, "assets", rel)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        shutil.copyfile(by_name[rel], dst)
    print(f"release folder: {out}")


if __name__ == "__main__":
    main()
