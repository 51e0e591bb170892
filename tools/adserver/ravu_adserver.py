#!/usr/bin/env python3
"""A stand-in for our application server, on 127.0.0.1, for playing and testing the ads.

It answers the paths the game asks for with our own sample pages: the footer banner, the
rectangle, the full-screen wall, the recommendation page (made-up apps of ours), and the two
registration answers. Switches make it fail the way a real server can.

Usage: ravu_adserver.py [--port 8090] [--fault NAME] [--delay SECONDS] [--only PATH-PART]

Faults: error-title (a page titled "404 Not Found"), empty-title, not-found (status 404),
garbage (bytes that are no page), huge (a 4 MiB page), hang (accepts and never answers),
reset (closes the connection at once). --only limits the fault (and the delay) to paths
containing that text, e.g. --only app_cm.

Build the game against it:
  cmake -S . -B build/dev -DRAVU_DOMAIN=127.0.0.1:8090 -DRAVU_PUSH_DOMAIN=127.0.0.1:8090
"""

import argparse
import html
import http.server
import socketserver
import sys
import threading
import time
from urllib.parse import parse_qs, urlparse

STYLE = """
body { margin: 0; font-family: sans-serif; background: #f3dca6; color: #4b3324; overflow: hidden; }
a { color: inherit; text-decoration: none; }
.band { display: flex; align-items: center; gap: 16px; height: 100vh; padding: 0 20px;
        background: linear-gradient(#f0c27a, #d99a3e); box-sizing: border-box; }
.icon { width: 64px; height: 64px; border-radius: 16px; background: #7fa343;
        border: 3px solid #4b3324; flex: none; }
.big { display: flex; flex-direction: column; justify-content: center; align-items: center;
       height: 100vh; gap: 18px; background: linear-gradient(#cdeefa, #8fd0ee); }
.big .icon { width: 140px; height: 140px; border-radius: 32px; }
.btn { background: #e0503a; color: #fff; padding: 12px 28px; border-radius: 24px;
       border: 3px solid #4b3324; font-weight: bold; }
.list { padding: 12px; }
.app { display: flex; gap: 14px; align-items: center; background: #fff6e0; margin: 10px 0;
       padding: 12px; border-radius: 14px; border: 2px solid #a8703f; }
"""

APPS = [
    ("Ravun Fishing", "Catch the fish of the stone-age sea", "#4aa8d8"),
    ("Mammoth Farm", "Raise a mammoth from a calf", "#b97a45"),
    ("Cave Painter", "Draw on the walls of your cave", "#f27c2a"),
    ("Fire Keeper", "Keep the village fire burning all night", "#e0503a"),
    ("Stone Wheel", "Invent the wheel, then the cart", "#9c958a"),
    ("Berry Hunt", "Pick berries before the birds do", "#8a5bb8"),
]


def page(title, body):
    return ("<!doctype html><html><head><meta charset='utf-8'>"
            f"<title>{html.escape(title)}</title><style>{STYLE}</style></head>"
            f"<body>{body}</body></html>")


def footer(q):
    return page("Ravun banner", "<a class='band' href='https://example.org/ravun-fishing'>"
                "<div class='icon'></div><div><b>Ravun Fishing</b><br>Catch the fish of the "
                "stone-age sea: free!</div></a>")


def rectangle(q):
    return page("Ravun ad", "<a class='big' href='https://example.org/mammoth-farm'>"
                "<div class='icon' style='background:#b97a45'></div><h2>Mammoth Farm</h2>"
                "<span class='btn'>Play free</span></a>")


def wall(q):
    return page("Ravun wall", "<a class='big' href='https://example.org/cave-painter'>"
                "<div class='icon' style='background:#f27c2a'></div><h2>Cave Painter</h2>"
                "<span class='btn'>Get it</span></a>")


def recommendations(q):
    rows = "".join(
        f"<a class='app' href='https://example.org/{name.lower().replace(' ', '-')}'>"
        f"<div class='icon' style='background:{color}'></div><div><b>{html.escape(name)}</b>"
        f"<br>{html.escape(text)}</div></a>" for name, text, color in APPS)
    size = f"{q.get('width', ['?'])[0]} x {q.get('height', ['?'])[0]}"
    return page("Ravun apps", f"<div class='list'>{rows}<p>page for {html.escape(size)}</p></div>")


ROUTES = {
    "/ad/ravu/ravu_fotter.php": footer,
    "/ad/ravu/ravu_600_500.php": rectangle,
    "/app_cm/300x250_disp_ver2.php": wall,
    "/prof/index_ver3.php": recommendations,
    "/install/ravu_install.php": lambda q: "OK",
    "/APN/regist.php": lambda q: "OK",
}


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "RavuStandIn/1"

    def log_message(self, fmt, *args):
        sys.stderr.write("%s %s\n" % (time.strftime("%H:%M:%S"), fmt % args))

    def send(self, status, body, ctype="text/html; charset=utf-8"):
        data = body if isinstance(body, bytes) else body.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        url = urlparse(self.path)
        route = ROUTES.get(url.path)
        if route is None:
            return self.send(404, page("404 Not Found", "<h1>Not Found</h1>"))
        opts = self.server.opts
        hit = not opts.only or opts.only in self.path
        if hit and opts.delay:
            time.sleep(opts.delay)
        fault = opts.fault if hit else None
        if fault == "hang":
            time.sleep(3600)
            return
        if fault == "reset":
            self.close_connection = True
            self.connection.close()
            return
        if fault == "not-found":
            return self.send(404, page("404 Not Found", "<h1>Not Found</h1>"))
        if fault == "garbage":
            return self.send(200, bytes(range(256)) * 8, "application/octet-stream")
        if fault == "huge":
            return self.send(200, page("Ravun ad", "x" * (4 << 20)))
        body = route(parse_qs(url.query))
        if fault == "error-title":
            body = page("404 Not Found", "<h1>Not Found</h1>")
        elif fault == "empty-title":
            body = "<!doctype html><html><head></head><body>no title</body></html>"
        self.send(200, body)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--port", type=int, default=8090)
    ap.add_argument("--fault", choices=["error-title", "empty-title", "not-found", "garbage",
                                        "huge", "hang", "reset"])
    ap.add_argument("--delay", type=float, default=0)
    ap.add_argument("--only", default="")
    opts = ap.parse_args()
    server = Server(("127.0.0.1", opts.port), Handler)
    server.opts = opts
    print(f"ravu stand-in server on http://127.0.0.1:{server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
