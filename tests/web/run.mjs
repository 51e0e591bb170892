// The browser build in headless Chromium on phone screens. Usage:
//   node run.mjs --site RELEASE_FOLDER [--shots DIR] [--chromium PATH] [--only TEXT]
// Prints one line per check and "N passed, N failed" last; exit status 1 when any failed.
import {mkdirSync} from "node:fs";
import {Game, PHONES, changeSaveFiles, launch, serve} from "./game.mjs";
import {mouseChecks} from "./mouse.mjs";

const args = Object.fromEntries(process.argv.slice(2).reduce(
    (pairs, a, i, all) => a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs, []));
if (!args.site) {
  console.error("usage: node run.mjs --site DIR [--shots DIR] [--chromium PATH] [--only TEXT]");
  process.exit(2);
}
const shots = args.shots;
if (shots) mkdirSync(shots, {recursive: true});

// Taps `path` (or the middle of the stage) every few frames until `done` holds: a tap may
// come while a cover still hides the screen, and one page of the opening turns per tap.
async function tapUntil(game, what, path, done, timeoutMs = 60000) {
  await game.until(what, async () => {
    if (await done()) return true;
    if (!path) await game.tapAt(320, 480);
    else if (await game.shown(path)) await game.tap(path);
    await new Promise(r => setTimeout(r, 250));
    return false;
  }, timeoutMs);
}

// The first start of a new game, as far as the field with its tutorial closed.
async function firstStart(game) {
  await game.shot(shots, "title");
  await tapUntil(game, "the opening", "HomeScene._touch", () => game.shown("HomeScene.op_pop"));
  await tapUntil(game, "the opening to hand over to the field", null,
                 () => game.shown("RavunScene.nextMonth_pop.close_btn"), 120000);
  await game.shot(shots, "field-first");
  await tapUntil(game, "the tutorial", "RavunScene.nextMonth_pop.close_btn",
                 () => game.shown("RavunScene.tutorial_pop.close_btn"));
  await tapUntil(game, "the tutorial closed and stored", "RavunScene.tutorial_pop.close_btn",
                 async () => await game.record("shokaiKidou") === 2);
}

// Buys the first food and lets the people take it.
async function dropBanana(game) {
  const week = await game.record("oddWeek");
  await game.tap("RavunScene.food_btn");
  await game.tap("RavunScene._multiArea.ItemMenu.icon1");
  await game.shot(shots, "shop");
  await game.tap("RavunScene._multiArea.ItemMenu.kounyu_pop.ok_btn");
  await game.waitShown("RavunScene.movie_pop", 60000);
  await game.shot(shots, "reaction");
  // The reaction answers a tap once it has slid in.
  await game.until("the reaction to be tapped away", async () => {
    if (!(await game.shown("RavunScene.movie_pop"))) return true;
    await game.tap("RavunScene.movie_pop");
    await new Promise(r => setTimeout(r, 300));
    return false;
  }, 60000);
  await game.until("the use stored", async () => await game.record("oddWeek") === week - 1);
}

async function toField(game) {
  await tapUntil(game, "the field", "HomeScene._touch", () => game.shown("RavunScene.food_btn"));
}

const kept = ["growLv", "growExp", "money", "oddMonth", "oddWeek", "shokaiKidou"];
async function snapshot(game) {
  const r = {};
  for (const k of kept) r[k] = await game.record(k);
  return r;
}
function same(a, b, what) {
  for (const k of kept)
    if (a[k] !== b[k]) throw new Error(`${what}: ${k} was ${a[k]}, now ${b[k]}`);
}

const checks = [];
for (const phone of PHONES) {
  checks.push([`${phone.name}: first start, opening, tutorial, a drop, then a reload keeps the day`,
               phone, async (game, server) => {
    await firstStart(game);
    // Pictures come from the server as they are first shown, at this screen's scale only:
    // of the diary's, the level pop-up's two, not the thumbnails nor other levels'.
    const {paths} = server.served().page;
    // (The map's sharper renderings for its zoom are another matter.)
    const art = paths.filter(p => p.startsWith("/assets/art/") && p.endsWith(".png") &&
                                  !p.startsWith("/assets/art/zoom/"));
    const diary = art.filter(p => /\/DS?-\d/.test(p)).sort();
    if (diary.join() !== "/assets/art/D-1-1@2x.png,/assets/art/D-1-2@2x.png")
      throw new Error(`the first start fetched the diary's ${diary.join(", ")}`);
    if (art.some(p => !p.endsWith("@2x.png")))
      throw new Error(`pictures of the other scale: ${art.filter(p => !p.endsWith("@2x.png"))}`);
    // Browsers hold sound back until a tap; the first ones have let it start.
    const sound = await game.page.evaluate(
        () => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    if (sound !== "running") throw new Error(`the sound is ${sound}`);
    await dropBanana(game);
    await game.shot(shots, "after-drop");
    const before = await snapshot(game);
    if (before.oddWeek !== 3) throw new Error(`one use of four left ${before.oddWeek}`);
    await game.load();
    await toField(game);
    await game.shot(shots, "after-reload");
    const after = await snapshot(game);
    // The money may have grown by the seconds the reload took.
    for (const k of kept)
      if (k !== "money" && after[k] !== before[k])
        throw new Error(`after the reload ${k} was ${before[k]}, now ${after[k]}`);
    if (!(after.money >= before.money)) throw new Error(`money ${before.money} → ${after.money}`);
  }]);
}
const phone = PHONES[0];
checks.push(["a short absence credits the time away and stays in the field", phone, async game => {
  await firstStart(game);
  const money = await game.record("money");
  await game.away(5 * 60 * 1000);
  await game.until("the away credit", async () => await game.record("money") > money);
  await new Promise(r => setTimeout(r, 500));
  if (!(await game.shown("RavunScene.food_btn"))) throw new Error("the field is gone");
}]);
checks.push(["an absence of 15 minutes credits the time away and returns to the title", phone,
             async game => {
  await firstStart(game);
  const money = await game.record("money");
  await game.away(20 * 60 * 1000);
  await game.waitShown("HomeScene._touch", 30000);
  const credited = await game.record("money") - money;
  // A tenth of the rate for every started ten seconds: 120 units for 20 minutes.
  if (!(credited > 0)) throw new Error(`credited ${credited}`);
  await game.shot(shots, "back-at-title");
}]);
checks.push(["turned on its side and back, the stage is laid out again and taps still land",
             phone, async game => {
  await firstStart(game);
  for (const [w, h] of [[phone.height, phone.width], [phone.width, phone.height]]) {
    await game.page.setViewport({width: w, height: h, deviceScaleFactor: phone.deviceScaleFactor,
                                 isMobile: true, hasTouch: true});
    await new Promise(r => setTimeout(r, 500));
    const size = await game.page.evaluate(() => {
      const c = document.getElementById("canvas");
      return {w: c.width, h: c.height};
    });
    const want = {w: Math.floor(w * phone.deviceScaleFactor), h: Math.floor(h * phone.deviceScaleFactor)};
    if (size.w !== want.w || size.h !== want.h)
      throw new Error(`canvas ${size.w}x${size.h} on a ${w}x${h} page, not ${want.w}x${want.h}`);
    await game.shot(shots, `turned-${w}x${h}`);
    // The shop's button opens and closes the shop where the letterbox now puts it.
    const open = await game.shown("RavunScene._multiArea.ItemMenu");
    await game.tap("RavunScene.food_btn");
    await game.until("the shop to open or close",
                     async () => (await game.shown("RavunScene._multiArea.ItemMenu")) !== open);
  }
}]);
checks.push(["a pinch zooms the map", phone, async game => {
  await firstStart(game);
  const before = await game.box("RavunScene.StageParts.mapField");
  await game.pinch(320, 500, 120, 360);
  await new Promise(r => setTimeout(r, 500));
  const after = await game.box("RavunScene.StageParts.mapField");
  await game.shot(shots, "pinched");
  if (!(after.w > before.w * 1.2)) throw new Error(`map width ${before.w} → ${after.w}`);
}]);
// Damage done to the stored copies from a page of the same site without the game, which
// stored what it had as it went: see changeSaveFiles.
checks.push(["either save channel cleared or damaged, the other brings the game back", phone,
             async game => {
  await firstStart(game);
  await dropBanana(game);
  const before = await snapshot(game);
  const damage = [
    ["localStorage cleared", () => localStorage.clear()],
    ["localStorage damaged", () => {
      for (let i = 0; i < localStorage.length; i++)
        localStorage.setItem(localStorage.key(i), "ravun-kv 1\nnot base64\n");
    }],
    ["the file removed", changeSaveFiles, {"/save/ravu_prim": null}],
    ["the file damaged", changeSaveFiles, {"/save/ravu_prim": Array(40).fill(7)}],
  ];
  for (const [what, fn, arg] of damage) {
    await game.page.goto(new URL("no-game-here", game.page.url()).href);
    await game.page.evaluate(fn, arg);
    await game.load(new URL("./", game.page.url()).href);
    await toField(game);
    const now = await snapshot(game);
    for (const k of kept)
      if (k !== "money" && now[k] !== before[k])
        throw new Error(`${what}: ${k} was ${before[k]}, now ${now[k]}`);
  }
}]);
checks.push(...mouseChecks(firstStart));

const server = await serve(args.site, {count: true});
const browser = await launch(args.chromium || "/usr/bin/chromium");
let passed = 0, failed = 0;
try {
  for (const check of checks) {
    const [name, phone, fn] = check;
    if (args.only && !name.includes(args.only)) continue;
    const context = await browser.createBrowserContext();
    const started = Date.now();
    try {
      server.served();
      const game = await Game.open(context, server.url, phone);
      await fn(game, server);
      if (game.errors.length) throw new Error(`page error: ${game.errors.join("; ")}`);
      console.log(`ok ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
      passed++;
    } catch (e) {
      console.log(`FAILED ${name}: ${e.message}`);
      if (shots)
        for (const p of await context.pages())
          await p.screenshot({path: `${shots}/FAILED-${checks.indexOf(check)}.png`}).catch(() => {});
      failed++;
    } finally {
      await context.close();
    }
  }
} finally {
  await browser.close();
  server.stop();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
