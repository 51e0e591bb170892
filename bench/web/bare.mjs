// The game's busiest frame against the same draw with bare SDL in the same browser (goal: at
// most 1.3 times). In the field, a drop is made with every WebGL draw recorded (glwatch.js):
// the frame with the most copies, from the shop's purchase to the reaction slid in, is the
// busiest. The bare SDL page (bare/, built with the game's libraries and link options)
// replays that frame's list (the same textures by size, the same stage target, the same copies
// and fills to the same boxes) every frame on a canvas of the same size and density. Both are
// timed alike: the time each animation frame's callback takes, the GPU's work on it included,
// less what the recording itself took. A machine's load drifts, so the two take turns (after a
// first drop unmeasured), several pairs of a drop and then its replay, the game's frame loop
// paused while the bare page runs;
// each pair gives a ratio: the median of the drop's busiest frames (those of at least nine
// tenths of its most draws) against the bare page's median frame over three seconds. The
// figure is the pairs' median ratio, with their spread. The field is measured at level 1 (a
// new game through its opening) and at level 50 (a save made by ravu-tool, written into the
// page's storage before the game starts).
import {copyFileSync, mkdtempSync, readFileSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {dirname, join} from "node:path";
import {fileURLToPath} from "node:url";
import {Game, changeSaveFiles, serve} from "../../tests/web/game.mjs";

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

// Whatever the field has put up in front (a level's pop-ups, which come a moment after the
// reaction, a rank's, the day's end): the top one's button, or false when there is none.
const S = "RavunScene.";
async function closeOne(game) {
  for (const p of ["movie_pop", "rankup_pop", "zouka_pop.close_btn", "nextMonth_pop.close_btn",
                   "whiteOut.ok_btn"])
    if (await game.shown(S + p)) {
      const b = await game.box(S + p);  // it may be gone again by now: a tap then does nothing
      await game.tapAt(b.x + b.w / 2, b.y + b.h / 2);
      await pause(300);
      return true;
    }
  return false;
}

// The first food bought and dropped, whatever came up in between; until it has slid in.
async function drop(game) {
  const menu = S + "_multiArea.ItemMenu.";
  await game.until("a drop's reaction", async () => {
    if (await game.shown(menu + "kounyu_pop.ok_btn")) {
      await game.tap(menu + "kounyu_pop.ok_btn");
      return game.until("the reaction", () => game.shown(S + "movie_pop"), 60000).then(() => true);
    }
    if (await game.shown(menu + "icon1")) await game.tap(menu + "icon1");
    else if (!(await closeOne(game)) && await game.shown(S + "food_btn"))
      await game.tap(S + "food_btn");
    await pause(500);
    return false;
  }, 90000);
  await pause(1500);  // slid in
}
async function tapAway(game) {
  await game.until("the reaction to be tapped away", async () => {
    if (!(await game.shown(S + "movie_pop"))) return true;
    await game.tap(S + "movie_pop");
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

// The saved game of `save` (ravu-tool's folder: the primary file and the master) put into
// the page's IndexedDB from a page of the site without the game, the secondary copy cleared:
// the game then starts from that file and mends the other copy from it.
async function putSave(p, save) {
  const files = {};
  for (const name of ["ravu_prim", "ravu_master"])
    files[`/save/${name}`] = [...readFileSync(join(save, name))];
  await p.goto(new URL("no-game-here", p.url()).href);
  await pause(500);
  await p.evaluate(() => localStorage.clear());
  await p.evaluate(changeSaveFiles, files);
}

async function intoField(game, server, save) {
  await game.load(server.url);
  if (save) {
    // The game has made its storage; the saved game replaces what it stored.
    await game.waitShown("HomeScene._touch", 30000);
    await putSave(game.page, save);
    await game.load(server.url);
  }
  await game.until("the field", async () => {
    if (await game.shown(save ? "RavunScene.food_btn" : "RavunScene.nextMonth_pop.close_btn"))
      return true;
    await game.tapAt(320, 480);
    await pause(250);
    return false;
  }, 120000);
  if (!save)
    for (const b of ["RavunScene.nextMonth_pop.close_btn", "RavunScene.tutorial_pop.close_btn"]) {
      await game.tap(b);
      await pause(500);
    }
  await pause(1500);
}

// A page not being measured stops its frame loop (Emscripten's main loop) altogether.
async function hold(p, held) {
  await p.evaluate(on => on ? Module.pauseMainLoop() : Module.resumeMainLoop(), held);
}

const spread = xs => `${Math.min(...xs).toFixed(2)}–${Math.max(...xs).toFixed(2)}`;

// The bare page, serving from `dir`, replaying `list` (bareList); null when its frame loop
// has not started.
async function barePage(browser, phone, dir, list) {
  const bareServer = await serve(dir);
  const b = await page(browser, phone, `window.bareList = ${JSON.stringify(list.flat)};`);
  try {
    await b.page.goto(bareServer.url, {waitUntil: "load"});
    await b.page.waitForFunction(() => window.bareReady === true, {timeout: 30000});
    await pause(500);
    await frames(b.page);
    await pause(3000);
    const all = await frames(b.page);
    const canvas = await b.page.evaluate(() => {
      const c = document.getElementById("canvas");
      return `${c.width}x${c.height}`;
    });
    return {ms: median(all.map(f => f.ms)), gl: median(all.map(f => f.glMs)), frames: all.length,
            draws: median(all.map(f => f.draws)), canvas};
  } finally {
    await b.ctx.close();
    bareServer.stop();
  }
}

// One screen: the game in the field (level 1, or the level of `save`), `pairs` turns of a
// drop's busiest frames and then their bare replay.
export async function againstBare(browser, server, phone, bareDir, log,
                                  {save = null, level = 1, pairs = 5} = {}) {
  const g = await page(browser, phone, "window.ravunKeepAfterMs = Infinity;");
  const dir = mkdtempSync(join(tmpdir(), "ravun-bare-"));
  copyFileSync(join(here, "bare/index.html"), join(dir, "index.html"));
  for (const f of ["bench_web_bare.js", "bench_web_bare.wasm"])
    copyFileSync(join(bareDir, f), join(dir, f));
  const rows = [];
  try {
    const game = new Game(g.page, phone);
    await intoField(game, server, save);
    const shownLevel = await game.record("growLv");
    if (shownLevel !== level) throw new Error(`the field is at level ${shownLevel}, not ${level}`);
    // A first drop unmeasured: the pictures it shows for the first time are fetched, decoded
    // and uploaded then, as they are once in a game.
    await drop(game);
    for (let k = 0; k < pairs; k++) {
      await tapAway(game);
      await g.page.evaluate(() => { window.ravunGl.capture = true; });
      await frames(g.page);
      await drop(game);
      await g.page.evaluate(() => { window.ravunGl.capture = false; });
      const timed = await frames(g.page);
      const busiest = timed.reduce((a, f) => f.list.length > a.list.length ? f : a);
      const most = Math.max(...timed.map(f => f.draws));
      const topFrames = timed.filter(f => f.draws >= 0.9 * most);
      const top = topFrames.map(f => f.ms - f.watchMs);
      const gl = median(topFrames.map(f => f.glMs));
      // Pictures and texts made into textures in those frames (a text that changed, say).
      const uploads = topFrames.reduce(
          (n, f) => n + (f.calls.texImage2D || 0) + (f.calls.texSubImage2D || 0), 0);
      const list = bareList(busiest.list);
      await hold(g.page, true);
      const bare = await barePage(browser, phone, dir, list);
      await hold(g.page, false);
      rows.push({game: median(top), gl, top: top.length, most, uploads, busiest, list, bare});
    }
  } catch (e) {
    const shot = join(tmpdir(), "ravun-bare-failed.png");
    await g.page.screenshot({path: shot}).catch(() => {});
    log(`  (the game's page as it failed: ${shot})`);
    throw e;
  } finally {
    await g.ctx.close();
    rmSync(dir, {recursive: true, force: true});
  }
  const ratios = rows.map(r => r.game / r.bare.ms);
  const r0 = rows[rows.length - 1];
  log(`  busiest frame at level ${level} (the reaction coming in), the last pair's: ` +
      `${r0.busiest.list.length} copies and fills in ${r0.busiest.draws} WebGL draws, ` +
      `${r0.list.textures} textures, stage target ` +
      `${r0.list.target ? r0.list.target.join("x") : "none"}, canvas ${r0.bare.canvas}`);
  log(`    ${rows.length} pairs, game/bare SDL: ` +
      rows.map(r => `${r.game.toFixed(1)}/${r.bare.ms.toFixed(1)}`).join(", ") + " ms " +
      `(game: ${rows.map(r => `${r.top}×${r.most}`).join(" ")} frames×draws, ` +
      `${rows.map(r => r.uploads).join("+")} texture uploads in them; ` +
      `bare: ${rows.map(r => `${r.bare.frames}×${r.bare.draws}`).join(" ")})`);
  // In WebGL's calls (the GPU's wait included) and outside them (the game's step, its walk of
  // the display tree, SDL's batching, text made into pictures).
  const split = (all, gl) => `${gl.toFixed(1)} in WebGL + ${(all - gl).toFixed(1)} outside`;
  log(`    where it goes (medians): game ${split(median(rows.map(r => r.game)),
                                             median(rows.map(r => r.gl)))}, bare ` +
      `${split(median(rows.map(r => r.bare.ms)), median(rows.map(r => r.bare.gl)))} ms`);
  log(`    game median ${median(rows.map(r => r.game)).toFixed(2)} ms, bare median ` +
      `${median(rows.map(r => r.bare.ms)).toFixed(2)} ms; ratio median ` +
      `${median(ratios).toFixed(2)}, spread ${spread(ratios)} (goal: at most 1.3)`);
}
