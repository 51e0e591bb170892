// Serves a release folder of the browser build on this machine, compressed as a web server
// in front of it would: `node serve.mjs --root DIR [--port N] [--host H]` prints the address
// once it listens (port 0 picks a free one). Nothing but files under the root is served.
// --count: after the address, one line a finished answer, "<body bytes sent> <status> <path>
// <page|keep>", keep for the service worker keeping the release (what a visit costs the
// network; bench/web reads it).
import {createServer} from "node:http";
import {createReadStream, promises as fs} from "node:fs";
import {extname, join, normalize, resolve, sep} from "node:path";
import {gzipSync} from "node:zlib";

const args = Object.fromEntries(
    process.argv.slice(2).reduce((pairs, a, i, all) =>
        a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs, []));
const root = resolve(args.root || ".");
const host = args.host || "127.0.0.1";
const port = Number(args.port || 0);
const count = "count" in args;

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".json": "application/json", ".webmanifest": "application/manifest+json",
  ".png": "image/png", ".ogg": "audio/ogg", ".wav": "audio/wav", ".otf": "font/otf",
  ".txt": "text/plain; charset=utf-8", ".pack": "application/octet-stream",
};
// Already compressed formats go as they are.
const compressible = new Set([".html", ".js", ".mjs", ".wasm", ".json", ".webmanifest",
                              ".wav", ".txt", ".pack", ".otf"]);
const gzipped = new Map();  // path → {mtimeMs, body}

const server = createServer(async (req, res) => {
  if (count) {
    let sent = 0;
    const write = res.write, end = res.end;
    const add = chunk => { if (chunk && typeof chunk !== "function") sent += chunk.length; };
    res.write = function(chunk, ...rest) { add(chunk); return write.call(this, chunk, ...rest); };
    res.end = function(chunk, ...rest) { add(chunk); return end.call(this, chunk, ...rest); };
    const who = req.headers["x-ravun-keep"] ? "keep" : "page";
    res.on("finish", () => console.log(`${sent} ${res.statusCode} ${req.url} ${who}`));
  }
  try {
    const url = new URL(req.url, "http://x");
    let path = normalize(join(root, decodeURIComponent(url.pathname)));
    if (path !== root && !path.startsWith(root + sep)) return send(res, 403, "forbidden");
    let st = await fs.stat(path).catch(() => null);
    if (st && st.isDirectory()) {
      path = join(path, "index.html");
      st = await fs.stat(path).catch(() => null);
    }
    if (!st || !st.isFile()) return send(res, 404, "not found");
    const ext = extname(path);
    const etag = `"${st.size}-${Math.floor(st.mtimeMs)}"`;
    const headers = {
      "Content-Type": types[ext] || "application/octet-stream",
      // Every load asks whether a file changed, so a new release shows at the next visit.
      "Cache-Control": "no-cache",
      "ETag": etag,
      "X-Content-Type-Options": "nosniff",
    };
    if (req.headers["if-none-match"] === etag) {
      res.writeHead(304, headers);
      return res.end();
    }
    const wantsGzip = /\bgzip\b/.test(req.headers["accept-encoding"] || "");
    if (wantsGzip && compressible.has(ext)) {
      let g = gzipped.get(path);
      if (!g || g.mtimeMs !== st.mtimeMs) {
        g = {mtimeMs: st.mtimeMs, body: gzipSync(await fs.readFile(path), {level: 9})};
        gzipped.set(path, g);
      }
      res.writeHead(200, {...headers, "Content-Encoding": "gzip", "Vary": "Accept-Encoding",
                          "Content-Length": g.body.length});
      return res.end(req.method === "HEAD" ? undefined : g.body);
    }
    res.writeHead(200, {...headers, "Content-Length": st.size});
    if (req.method === "HEAD") return res.end();
    createReadStream(path).pipe(res);
  } catch (e) {
    send(res, 500, String(e));
  }
});

function send(res, status, text) {
  res.writeHead(status, {"Content-Type": "text/plain; charset=utf-8"});
  res.end(text + "\n");
}

server.listen(port, host, () => {
  const a = server.address();
  console.log(`http://${host}:${a.port}/`);
});
for (const sig of ["SIGINT", "SIGTERM"]) process.on(sig, () => server.close(() => process.exit(0)));
