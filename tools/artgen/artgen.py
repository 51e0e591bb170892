#!/usr/bin/env python3
"""Writes every preloaded picture of the game as an SVG file.

Usage: artgen.py --out DIR [--list FILE] [--zoom FILE] [--only PREFIX]

Files whose content did not change are left untouched, so the build rasterises only what
changed. --list writes the absolute paths of all SVGs, one per line, for the build; --zoom
the extra renderings of the world's pictures (zoom.py), "name scale width height tile" a line.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import lib  # noqa: E402
import members  # noqa: E402
import items  # noqa: E402
import scenes  # noqa: E402
import features  # noqa: E402
import reactions  # noqa: E402
import fieldart  # noqa: E402
import walls  # noqa: E402
import adart  # noqa: E402
import stageart  # noqa: E402
import sceneui  # noqa: E402
import zoom  # noqa: E402


def all_pictures():
    for module in (items, members, scenes, features, reactions, fieldart, walls, adart, stageart, sceneui):
        for entry in module.pictures():
            name, w, h, body = entry[:4]
            defs = entry[4] if len(entry) > 4 else ""
            yield name, w, h, lib.svg(w, h, body, defs)


def write_if_changed(path, content):
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    if old != content:
        with open(path, "w", encoding="utf-8") as f:
            f.write(content)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--list")
    ap.add_argument("--zoom")
    ap.add_argument("--only", default="")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    paths = []
    seen = set()
    sizes = []
    for name, w, h, text in all_pictures():
        if name in seen:
            sys.exit(f"artgen: picture {name} drawn twice")
        seen.add(name)
        sizes.append((name, w, h))
        if args.only and not name.startswith(args.only):
            continue
        p = os.path.join(os.path.abspath(args.out), name + ".svg")
        paths.append(p)
        try:
            with open(p, encoding="utf-8") as f:
                if f.read() == text:
                    continue
        except FileNotFoundError:
            pass
        with open(p, "w", encoding="utf-8") as f:
            f.write(text)
    if args.list:
        write_if_changed(args.list, "\n".join(paths) + "\n")
    if args.zoom:
        write_if_changed(args.zoom, "\n".join(zoom.plan(sizes)) + "\n")


if __name__ == "__main__":
    main()
