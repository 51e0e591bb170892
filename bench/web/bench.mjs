// The browser build's costs in headless Chromium on the phone screens of tests/web:
//   - download: the release folder compressed as served (gzip), by part, and what a first
//     visit really transfers up to the title and on into the field (goal: 15 MB at most);
//   - the time from the start of the page's navigation to the first title frame, on a fresh
//     profile (median of three; goal: 3 s at most on a machine like ours);
//   - the time the animation frames spend stepping the game and drawing, per drawn frame,
//     at the title, in the field, with the shop open and with a reaction sliding in;
//   - the page's memory: the wasm heap and the JavaScript heap, at the title and in the field.
// Usage: node bench/web/bench.mjs --site RELEASE_FOLDER   (scripts/web --out builds one)
import {readdirSync, readFileSync, statSync} from "node:fs";
import {join} from "node:path";
import {gzipSync} from "node:zlib";
import {Game, PHONES, launch, serve} from "../../tests/web/game.mjs";

const args = Object.fromEntries(process.argv.slice(2).reduce(
    (pairs, a, i, all) => a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs, []));
if (!args.site) {
  console.error("usage: node bench/web/bench.mjs --site DIR");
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

const server = await serve(site);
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
// Bytes the network delivered, compressed, since the last call.
function transfers(page) {
  let total = 0;
  const onResponse = async r => {
    try {
      const len = Number(r.headers()["content-length"] || 0);
      total += len || (await r.buffer()).length;
    } catch { /* a request that never finished */ }
  };
  page.on("response", onResponse);
  return () => { const t = total; total = 0; return t; };
}

try {
  for (const phone of PHONES) {
    console.log(`\n${phone.name}`);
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
    const sent = transfers(page);
    const game = new Game(page, phone);
    await game.load(server.url);
    await game.waitShown("HomeScene._touch", 30000);
    console.log(`  first visit to the title: ${mb(sent())} transferred`);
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
    console.log(`  on into the field: ${mb(sent())} more transferred`);
    console.log(`  field: ${await stats(game, 3000)}; ${await memory(game)}`);
    await game.tap("RavunScene.food_btn");
    console.log(`  shop open: ${await stats(game, 3000)}`);
    await game.tap("RavunScene._multiArea.ItemMenu.icon1");
    await game.tap("RavunScene._multiArea.ItemMenu.kounyu_pop.ok_btn");
    await game.waitShown("RavunScene.movie_pop", 60000);
    console.log(`  reaction: ${await stats(game, 2000)}; ${await memory(game)}`);
    console.log(`  after the first drop: ${mb(sent())} more transferred`);
    await ctx.close();
  }
} finally {
  await browser.close();
  server.stop();
}
