// The browser build's costs in headless Chromium on the phone screens of tests/web:
//   - download: the release folder compressed as served (gzip), by part, and what a first
//     visit really transfers (counted by the server, the service worker's requests included)
//     up to the title and on into the field (goal: 15 MB at most), and the offline copy that
//     the worker keeps after a while of play;
//   - the time from the start of the page's navigation to the first title frame, on a fresh
//     profile (median of three; goal: 3 s at most on a machine like ours);
//   - the time the animation frames spend stepping the game and drawing, per drawn frame,
//     at the title, in the field, with the shop open and with a reaction sliding in;
//   - the page's memory: the wasm heap and the JavaScript heap, at the title and in the field;
//   - the busiest frame against the same draw with bare SDL, at level 1 and 50 (bare.mjs).
// Usage: node bench/web/bench.mjs --site RELEASE_FOLDER [--bare DIR] [--tool RAVU_TOOL]
//        [--only bare]   (only the busiest frames against bare SDL)
// (scripts/web --out builds the folder; DIR holds bench_web_bare.js and .wasm, default
// build/web/game/bin; ravu-tool writes the level-50 save, default from build/dev, test or
// release)
import {execFileSync} from "node:child_process";
import {existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync}
    from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {gzipSync} from "node:zlib";
import {Game, PHONES, launch, serve} from "../../tests/web/game.mjs";
import {againstBare} from "./bare.mjs";

const args = Object.fromEntries(process.argv.slice(2).reduce(
    (pairs, a, i, all) => a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs, []));
if (!args.site) {
  console.error("usage: node bench/web/bench.mjs --site DIR [--bare DIR] [--tool PATH]");
  process.exit(2);
}
const site = args.site;
const mb = n => (n / 1e6).toFixed(2) + " MB";

// --- the release folder as a server sends it ---
function files(dir) {
  return readdirSync(dir).flatMap(n => {
    const p = join(dir, n);
    return statSync(p).isDirectory() ? files(p) : [p];
  });
}
const compressed = new Set([".png", ".ogg"]);
const parts = {};
for (const f of files(site)) {
  const rel = f.slice(site.length + 1);
  const raw = statSync(f).size;
  const ext = rel.slice(rel.lastIndexOf("."));
  const sent = compressed.has(ext) ? raw : gzipSync(readFileSync(f), {level: 9}).length;
  const part = rel.endsWith("@1x.png") ? "art at 1x" : rel.endsWith("@2x.png") ? "art at 2x"
             : rel.startsWith("assets/sound/") ? "sound" : rel;
  parts[part] = parts[part] || {raw: 0, sent: 0};
  parts[part].raw += raw;
  parts[part].sent += sent;
}
console.log("release folder (raw → as sent):");
for (const [k, v] of Object.entries(parts).sort((a, b) => b[1].sent - a[1].sent))
  console.log(`  ${k.padEnd(22)} ${mb(v.raw).padStart(10)} → ${mb(v.sent).padStart(10)}`);

// A saved game at level 50 with the ending seen, as ravu-tool writes it.
const tool = args.tool || ["dev", "test", "release"].map(
    b => new URL(`../../build/${b}/bin/ravu-tool`, import.meta.url).pathname).find(existsSync);
if (!tool) {
  console.error("bench.mjs: no ravu-tool built (cmake --build build/dev), or --tool PATH");
  process.exit(2);
}
const level50 = mkdtempSync(join(tmpdir(), "ravun-level50-"));
writeFileSync(join(level50, "record.json"), JSON.stringify(
    {growLv: 50, endingPlayFlg: 1, shokaiKidou: 2, money: 123456789}));
execFileSync(tool, ["--dir", join(level50, "save"), "save", "import", join(level50, "record.json")]);

const server = await serve(site, {count: true});
const browser = await launch(args.chromium || "/usr/bin/chromium");

async function stats(game, ms) {
  await game.page.evaluate(() => Module.ccall("ravun_frame_stats", "string", [], []));
  await new Promise(r => setTimeout(r, ms));
  const [frames, steps, draws, stepMs, drawMs, maxMs] = (await game.page.evaluate(
      () => Module.ccall("ravun_frame_stats", "string", [], []))).split(" ").map(Number);
  return `${(frames / (ms / 1000)).toFixed(0)} frames/s, ${steps} steps ` +
         `${(stepMs / Math.max(steps, 1)).toFixed(2)} ms, ${draws} draws ` +
         `${(drawMs / Math.max(draws, 1)).toFixed(2)} ms, slowest frame ${maxMs.toFixed(1)} ms`;
}
async function memory(game) {
  const cdp = await game.page.createCDPSession();
  const heap = await cdp.send("Runtime.getHeapUsage");
  await cdp.detach();
  const wasm = await game.page.evaluate(() => Module.HEAP8.buffer.byteLength);
  return `wasm heap ${mb(wasm)}, JS heap ${mb(heap.usedSize)} used of ${mb(heap.totalSize)}`;
}
// What the server sent since the last call: the page's own requests, and the worker's keeping
// the release for offline play.
function sent() {
  const {page, keep} = server.served();
  return `${mb(page.bytes + keep.bytes)} (${page.paths.length} files` +
         (keep.paths.length ? `, ${mb(keep.bytes)} of it kept by the worker)` : ")");
}

try {
  for (const phone of PHONES) {
    console.log(`\n${phone.name}`);
    if (args.only !== "bare") await visit(phone);
    const bareDir = args.bare || new URL("../../build/web/game/bin", import.meta.url).pathname;
    await againstBare(browser, server, phone, bareDir, console.log);
    await againstBare(browser, server, phone, bareDir, console.log,
                      {save: join(level50, "save"), level: 50});
  }
} finally {
  await browser.close();
  server.stop();
  rmSync(level50, {recursive: true, force: true});
}

// A first visit on a fresh profile: what it downloads, how fast its frames are, its memory.
async function visit(phone) {
  const titles = [];
  for (let k = 0; k < 3; k++) {
    const ctx = await browser.createBrowserContext();
    const game = await Game.open(ctx, server.url, phone);
    titles.push(await game.page.evaluate(() => window.ravunTitleMs));
    await ctx.close();
  }
  titles.sort((a, b) => a - b);
  console.log(`  first title frame: ${titles[1].toFixed(0)} ms (of ${titles.map(t => t.toFixed(0)).join(", ")})`);

  const ctx = await browser.createBrowserContext();
  const page = await ctx.newPage();
  await page.setViewport({width: phone.width, height: phone.height,
                          deviceScaleFactor: phone.deviceScaleFactor, isMobile: true,
                          hasTouch: true});
  // The offline copy waits until asked below, so that the first session is measured alone.
  await page.evaluateOnNewDocument(() => { window.ravunKeepAfterMs = Infinity; });
  await new Promise(r => setTimeout(r, 1000));
  server.served();
  const game = new Game(page, phone);
  await game.load(server.url);
  await game.waitShown("HomeScene._touch", 30000);
  await new Promise(r => setTimeout(r, 1000));
  console.log(`  first visit to the title: ${sent()} transferred`);
  console.log(`  title: ${await stats(game, 3000)}; ${await memory(game)}`);
  // Into the field through the opening, a page a tap.
  await game.until("the opening", async () => {
    if (await game.shown("RavunScene.nextMonth_pop.close_btn")) return true;
    await game.tapAt(320, 480);
    await new Promise(r => setTimeout(r, 250));
    return false;
  }, 120000);
  for (const b of ["RavunScene.nextMonth_pop.close_btn", "RavunScene.tutorial_pop.close_btn"]) {
    await game.tap(b);
    await new Promise(r => setTimeout(r, 500));
  }
  await new Promise(r => setTimeout(r, 1000));
  console.log(`  on into the field: ${sent()} more transferred`);
  console.log(`  field: ${await stats(game, 3000)}; ${await memory(game)}`);
  await game.tap("RavunScene.food_btn");
  console.log(`  shop open: ${await stats(game, 3000)}`);
  await game.tap("RavunScene._multiArea.ItemMenu.icon1");
  await game.tap("RavunScene._multiArea.ItemMenu.kounyu_pop.ok_btn");
  await game.waitShown("RavunScene.movie_pop", 60000);
  console.log(`  reaction: ${await stats(game, 2000)}; ${await memory(game)}`);
  console.log(`  after the first drop: ${sent()} more transferred`);
  await page.evaluate(() => window.ravunKeep());
  console.log(`  the offline copy, kept when asked: ${sent()} more transferred`);
  await ctx.close();
}
