// Memory of the browser build's page with every ad frame loaded, beside the same page whose
// frames never load anything (as with no ads at all). Usage:
//   node bench/web/ads_memory.mjs --site RELEASE_FOLDER --devserver PATH [--chromium PATH]
// Each case runs in a fresh Chromium on the first phone screen of tests/web: a game is begun,
// started again (the full-screen wall shows and is closed), the recommendation wall opened and
// closed, then the field with its footer; then the proportional set size of all of Chromium's
// processes (the frames of another site have processes of their own) and the page's heaps.
import {readFileSync, readdirSync} from "node:fs";
import {devserver, launchWith, playIn, tapIfShown} from "../../tests/web/adserver.mjs";
import {Game, PHONES, serve} from "../../tests/web/game.mjs";

const args = Object.fromEntries(process.argv.slice(2).reduce(
    (pairs, a, i, all) => a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs, []));
if (!args.site || !args.devserver) {
  console.error("usage: node ads_memory.mjs --site DIR --devserver PATH [--chromium PATH]");
  process.exit(2);
}
const sleep = ms => new Promise(r => setTimeout(r, ms));

// The processes below pid, and pid itself.
function tree(pid) {
  const parent = new Map();
  for (const p of readdirSync("/proc").filter(n => /^\d+$/.test(n))) {
    try {
      const stat = readFileSync(`/proc/${p}/stat`, "utf8");
      parent.set(Number(p), Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]));
    } catch (e) { /* gone */ }
  }
  const out = [pid];
  for (let i = 0; i < out.length; i++)
    for (const [p, pp] of parent) if (pp === out[i]) out.push(p);
  return out;
}
function pssMiB(pids) {
  let kb = 0;
  for (const p of pids) {
    try {
      const m = readFileSync(`/proc/${p}/smaps_rollup`, "utf8").match(/^Pss:\s+(\d+)/m);
      if (m) kb += Number(m[1]);
    } catch (e) { /* gone */ }
  }
  return kb / 1024;
}

async function tapWhen(game, path, timeoutMs = 60000) {
  await game.waitShown(path, timeoutMs);
  await game.tap(path);
}

async function run(site, host, ads) {
  const browser = await launchWith(host, args.chromium);
  try {
    const game = await Game.open(await browser.createBrowserContext(), site.url, PHONES[0]);
    // Without ads: from the next load on, the frames exist but none is pointed at a page.
    if (!ads) await game.page.evaluateOnNewDocument(() => {
      let frames;
      Object.defineProperty(window, "ravunFrames", {
        configurable: true, get: () => frames,
        set: v => { frames = v; frames.load = () => {}; },
      });
    });
    await game.load();
    await playIn(game);
    // Started again: the wall, then the recommendation wall, then the field.
    await game.load();
    await game.waitShown("HomeScene._touch", 30000);
    await sleep(3500);
    await tapIfShown(game, "overlays.ad_zengamen.haikei.close_btn");
    await sleep(1000);
    await tapWhen(game, "HomeScene.jisha_btn");
    await sleep(3000);
    await tapWhen(game, "overlays.ad_appTasha.close_btn");
    await sleep(1000);
    await game.tap("HomeScene._touch");
    await game.waitShown("RavunScene.food_btn", 60000);
    await sleep(5000);
    const frames = await game.page.evaluate(() => ravunFrames.list().filter(f => f.src).length);
    const metrics = await game.page.metrics();
    const wasm = await game.page.evaluate(() => Module.HEAPU8.length);
    return {pss: pssMiB(tree(browser.process().pid)), js: metrics.JSHeapUsedSize / 1048576,
            wasm: wasm / 1048576, frames};
  } finally {
    await browser.close();
  }
}

const dev = await devserver(args.devserver);
const site = await serve(args.site);
try {
  // Twice each, alternating, as the machine's other work moves the figures.
  const rows = [];
  for (let round = 1; round <= 2; round++) {
    rows.push([`every ad frame loaded (${round})`, await run(site, dev.host, true)]);
    rows.push([`no ad page loaded (${round})`, await run(site, dev.host, false)]);
  }
  console.log("| page | Chromium's processes (PSS, MiB) | JS heap (MiB) | wasm memory (MiB) | frames with a page |");
  console.log("|---|---|---|---|---|");
  for (const [name, r] of rows)
    console.log(`| ${name} | ${r.pss.toFixed(0)} | ${r.js.toFixed(1)} | ${r.wasm.toFixed(0)} | ${r.frames} |`);
  const mean = k => (rows[k][1].pss + rows[k + 2][1].pss) / 2;
  console.log(`the ads add ${(mean(0) - mean(1)).toFixed(0)} MiB on average`);
} finally {
  site.stop();
  dev.stop();
}
