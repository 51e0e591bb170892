// The game's busiest frame against the same draw with bare SDL in the same browser (goal: at
// most 1.3 times). In the field, the first drop is made with every WebGL draw recorded
// (glwatch.js): the frame with the most copies, from the shop's purchase to the reaction slid
// in, is the busiest. Two more drops, not recorded, time the game's frames; the bare SDL page
// (bare/, built with the game's libraries and link options) then replays that frame's list
// (the same textures by size, the same stage target, the same copies and fills to the same
// boxes) every frame on a canvas of the same size and density. Both are timed alike: the
// time each animation frame's callback takes, the GPU's work on it included. The game's
// busiest frames are those of at least nine tenths of its most draws; the ratio is their
// median against the bare page's median frame.
import {copyFileSync, mkdtempSync, readFileSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {dirname, join} from "node:path";
import {fileURLToPath} from "node:url";
import {Game, serve} from "../../tests/web/game.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const watch = readFileSync(join(here, "glwatch.js"), "utf8");
const pause = ms => new Promise(r => setTimeout(r, ms));
const median = xs => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
};

async function page(browser, phone, before) {
  const ctx = await browser.createBrowserContext();
  const p = await ctx.newPage();
  await p.setViewport({width: phone.width, height: phone.height,
                       deviceScaleFactor: phone.deviceScaleFactor, isMobile: true,
                       hasTouch: true});
  if (before) await p.evaluateOnNewDocument(before);
  await p.evaluateOnNewDocument(watch);
  return {ctx, page: p};
}

// Frames drawn since the last call: [{draws, ms, list}].
async function frames(p) {
  return p.evaluate(() => {
    const f = window.ravunGl.frames;
    window.ravunGl.frames = [];
    return f;
  });
}

async function drop(game) {
  await game.tap("RavunScene.food_btn");
  await game.tap("RavunScene._multiArea.ItemMenu.icon1");
  await game.tap("RavunScene._multiArea.ItemMenu.kounyu_pop.ok_btn");
  await game.waitShown("RavunScene.movie_pop", 60000);
  await pause(1500);  // slid in
}
async function tapAway(game) {
  await game.until("the reaction to be tapped away", async () => {
    if (!(await game.shown("RavunScene.movie_pop"))) return true;
    await game.tap("RavunScene.movie_pop");
    await pause(300);
    return false;
  }, 60000);
  await pause(1000);
}

// The busiest frame's list as the bare page reads it (see bare/BareSdl.cpp).
function bareList(list) {
  const targets = list.filter(d => d.target !== null);
  const target = targets.length ? targets[0] : null;
  const textures = new Map();
  const out = [];
  for (const d of list)
    if (d.tex !== null && (!target || d.tex !== target.target) && !textures.has(d.tex))
      textures.set(d.tex, [textures.size, d.size]);
  out.push(textures.size);
  for (const [, [, size]] of textures) out.push(size[0], size[1]);
  out.push(...(target ? target.targetSize : [0, 0]), list.length);
  for (const d of list) {
    const tex = d.tex === null ? -2 : target && d.tex === target.target ? -1 : textures.get(d.tex)[0];
    out.push(tex, d.target !== null ? 1 : 0, ...d.box);
  }
  return {flat: out, textures: textures.size, target: target ? target.targetSize : null};
}

export async function againstBare(browser, server, phone, bareDir, log) {
  // The game: the first drop recorded, the next two timed.
  const g = await page(browser, phone);
  let busiest, timed;
  try {
    const game = new Game(g.page, phone);
    await game.load(server.url);
    await game.until("the field", async () => {
      if (await game.shown("RavunScene.nextMonth_pop.close_btn")) return true;
      await game.tapAt(320, 480);
      await pause(250);
      return false;
    }, 120000);
    for (const b of ["RavunScene.nextMonth_pop.close_btn", "RavunScene.tutorial_pop.close_btn"]) {
      await game.tap(b);
      await pause(500);
    }
    await g.page.evaluate(() => { window.ravunGl.capture = true; });
    await frames(g.page);
    await drop(game);
    await g.page.evaluate(() => { window.ravunGl.capture = false; });
    busiest = (await frames(g.page)).reduce((a, f) => f.list.length > a.list.length ? f : a);
    timed = [];
    for (let k = 0; k < 2; k++) {
      await tapAway(game);
      await frames(g.page);
      await drop(game);
      timed.push(...await frames(g.page));
    }
  } finally {
    await g.ctx.close();
  }
  const most = Math.max(...timed.map(f => f.draws));
  const top = timed.filter(f => f.draws >= 0.9 * most).map(f => f.ms);
  const list = bareList(busiest.list);

  // The bare page, served from a folder of its own.
  const dir = mkdtempSync(join(tmpdir(), "ravun-bare-"));
  copyFileSync(join(here, "bare/index.html"), join(dir, "index.html"));
  for (const f of ["bench_web_bare.js", "bench_web_bare.wasm"])
    copyFileSync(join(bareDir, f), join(dir, f));
  const bareServer = await serve(dir);
  const b = await page(browser, phone,
                       `window.bareList = ${JSON.stringify(list.flat)};`);
  let bare, canvases;
  try {
    await b.page.goto(bareServer.url, {waitUntil: "load"});
    await b.page.waitForFunction(() => window.bareReady === true, {timeout: 30000});
    await pause(500);
    await frames(b.page);
    await pause(3000);
    bare = await frames(b.page);
    canvases = await b.page.evaluate(() => {
      const c = document.getElementById("canvas");
      return `${c.width}x${c.height}`;
    });
  } finally {
    await b.ctx.close();
    bareServer.stop();
    rmSync(dir, {recursive: true, force: true});
  }
  const gameMs = median(top), bareMs = median(bare.map(f => f.ms));
  log(`  busiest frame (the reaction coming in): ${busiest.list.length} copies and fills in ` +
      `${busiest.draws} WebGL draws, ${list.textures} textures, stage target ` +
      `${list.target ? list.target.join("x") : "none"}, canvas ${canvases}`);
  log(`    game: ${top.length} frames of ${most} draws or near it, median ${gameMs.toFixed(2)} ms ` +
      `(all ${timed.length} drawn frames: median ${median(timed.map(f => f.ms)).toFixed(2)} ms)`);
  log(`    bare SDL: ${bare.length} frames of ${median(bare.map(f => f.draws))} draws, median ` +
      `${bareMs.toFixed(2)} ms`);
  log(`    ratio ${(gameMs / bareMs).toFixed(2)} (goal: at most 1.3)`);
}
