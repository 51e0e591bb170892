#!/usr/bin/env python3
"""Makes a release folder of the browser build installable and playable offline: the web app
manifest with the game's icons, and the service worker with this release's version and the
list of its files (written into sw.js). Run after package.py, on its output.

Usage: offline.py --site DIR --icons DIR   (DIR of the icons: <size>x<size>/ravun.png)
"""
import argparse
import hashlib
import json
import os
import shutil

ICON_SIZES = (128, 256, 512)
# What the game needs before anything else; the assets follow by picture scale.
SHELL = ["./", "index.html", "page.js", "frames.js", "install.js", "ravun.js", "ravun.wasm",
         "manifest.webmanifest", "assets/core.pack"]


def manifest(icons):
    return {
        "name": "ラヴン",
        "short_name": "ラヴン",
        "id": "./?app=ravu",
        "description": "石器時代の人びとに、現代のアイテムを。のんびり見守るゲーム。",
        "lang": "ja",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "display_override": ["fullscreen", "standalone"],
        "orientation": "portrait",
        "theme_color": "#000000",
        "background_color": "#000000",
        "categories": ["games"],
        "icons": icons,
    }


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--site", required=True)
    ap.add_argument("--icons", required=True)
    args = ap.parse_args()
    site = args.site
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "page")

    shutil.copyfile(os.path.join(here, "install.js"), os.path.join(site, "install.js"))
    os.makedirs(os.path.join(site, "icons"), exist_ok=True)
    icons = []
    for size in ICON_SIZES:
        name = f"icons/ravun-{size}.png"
        shutil.copyfile(os.path.join(args.icons, f"{size}x{size}", "ravun.png"),
                        os.path.join(site, name))
        icons.append({"src": name, "sizes": f"{size}x{size}", "type": "image/png",
                      "purpose": "any"})
    with open(os.path.join(site, "manifest.webmanifest"), "w", encoding="utf-8") as f:
        json.dump(manifest(icons), f, ensure_ascii=False, indent=1)
        f.write("\n")

    files = []
    for d, _, names in os.walk(site):
        for n in names:
            rel = os.path.relpath(os.path.join(d, n), site).replace(os.sep, "/")
            if rel != "sw.js":
                files.append(rel)
    files.sort()
    digest = hashlib.sha256()
    for rel in files:
        digest.update(rel.encode() + b"\0")
        with open(os.path.join(site, rel), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    shell = SHELL + [i["src"] for i in icons]
    # The map's zoom fetches its sharper pictures when zoomed; offline the plain ones do.
    assets = [r for r in files if r.startswith("assets/") and r not in shell
              and not r.startswith("assets/art/zoom/")]
    scales = {
        "1": [r for r in assets if not r.endswith("@2x.png")],
        "2": [r for r in assets if not r.endswith("@1x.png")],
    }
    release = {"version": digest.hexdigest()[:16], "shell": shell, "scales": scales}
    with open(os.path.join(here, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker.replace("__RELEASE__", json.dumps(release, separators=(",", ":"))))
    print(f"offline release {release['version']}: {len(shell)} files and "
          f"{len(scales['1'])} / {len(scales['2'])} assets at scale 1 / 2")


if __name__ == "__main__":
    main()
