// Memory of the browser build's page with every ad frame loaded, beside the same page whose ads
// all fail (the stand-in server's name sent to a closed port). Usage:
//   node bench/web/ads_memory.mjs --site RELEASE_FOLDER --devserver PATH [--chromium PATH]
// Each case runs in a fresh Chromium on the first phone screen of tests/web: a game is begun,
// started again (the full-screen wall shows and is closed), the recommendation wall opened and
// closed, then the field with its footer; then the proportional set size of all of Chromium's
// processes (the frames of another site have processes of their own) and the page's heaps.
import {readFileSync, readdirSync} from "node:fs";
import {devserver, freePort, launchWith} from "../../tests/web/adserver.mjs";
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

async function run(site, host) {
  const browser = await launchWith(host, args.chromium);
  try {
    const game = await Game.open(await browser.createBrowserContext(), site.url, PHONES[0]);
    // A new game as far as the field.
    await game.until("the field", async () => {
      if (await game.record("shokaiKidou") === 2 && await game.shown("RavunScene.food_btn")) return true;
      for (const p of ["RavunScene.tutorial_pop.close_btn", "RavunScene.nextMonth_pop.close_btn",
                       "HomeScene._touch"])
        if (await game.shown(p)) { await game.tap(p); await sleep(250); return false; }
      await game.tapAt(320, 480);
      await sleep(250);
      return false;
    }, 180000);
    // Started again: the wall, then the recommendation wall, then the field.
    await game.load();
    await game.waitShown("HomeScene._touch", 30000);
    await sleep(3500);
    if (await game.shown("overlays.ad_zengamen.haikei.close_btn"))
      await game.tap("overlays.ad_zengamen.haikei.close_btn");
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
  const closed = `127.0.0.1:${await freePort()}`;
  const rows = [["every ad frame loaded", await run(site, dev.host)],
                ["no ads (server unreachable)", await run(site, closed)]];
  console.log("| page | Chromium's processes (PSS, MiB) | JS heap (MiB) | wasm memory (MiB) | frames with a page |");
  console.log("|---|---|---|---|---|");
  for (const [name, r] of rows)
    console.log(`| ${name} | ${r.pss.toFixed(0)} | ${r.js.toFixed(1)} | ${r.wasm.toFixed(0)} | ${r.frames} |`);
  console.log(`ads add ${(rows[0][1].pss - rows[1][1].pss).toFixed(0)} MiB`);
} finally {
  site.stop();
  dev.stop();
}
