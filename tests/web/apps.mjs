// The browser build as a phone's app: installable from its manifest, kept for offline play by
// its service worker, and its ads in frames against the stand-in server, which the browser
// reaches under the game's own server name, another origin than the game's page. Usage:
//   node apps.mjs --site RELEASE_FOLDER --devserver PATH [--shots DIR] [--chromium PATH]
//                 [--only TEXT]
// Prints one line per check and "N passed, N failed" last; exit status 1 when any failed.
import {cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {GAME_SERVER, devserver, launchWith, playIn, tapIfShown} from "./adserver.mjs";
import {Game, PHONES, serve} from "./game.mjs";

const args = Object.fromEntries(process.argv.slice(2).reduce(
    (pairs, a, i, all) => a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs, []));
if (!args.site || !args.devserver) {
  console.error("usage: node apps.mjs --site DIR --devserver PATH [--shots DIR] [--chromium PATH]" +
                " [--only TEXT]");
  process.exit(2);
}
const shots = args.shots;
if (shots) mkdirSync(shots, {recursive: true});
const phone = PHONES[0];
const sleep = ms => new Promise(r => setTimeout(r, ms));

// From the title of a game already begun to the field. The full-screen wall may come first:
// within its three seconds it shows with its close button or has gone. The title is tapped
// once, as a player would, and again only if the field has not come within a while.
async function backToField(game) {
  await game.waitShown("HomeScene._touch", 30000);
  await sleep(3500);
  if (await tapIfShown(game, "overlays.ad_zengamen.haikei.close_btn")) await sleep(1000);
  let tapped = 0;
  await game.until("the field", async () => {
    if (await game.shown("RavunScene.food_btn")) return true;
    if (Date.now() - tapped > 10000 && await tapIfShown(game, "HomeScene._touch"))
      tapped = Date.now();
    await sleep(250);
    return false;
  }, 60000);
  await sleep(1500);  // the field's first frames
}

// The saved game's progress as the page sees it (the money goes on growing), as one text.
const kept = ["growLv", "growExp", "oddMonth", "oddWeek", "shokaiKidou", "install"];
const snapshot = async game =>
    (await Promise.all(kept.map(async k => `${k}=${await game.record(k)}`))).join(" ");
function expectSame(before, after, what) {
  if (before !== after) throw new Error(`${what}: ${before} became ${after}`);
}

async function worker(game) {
  return game.page.evaluate(async () => {
    const reg = await window.ravunOffline;
    if (!reg) return {};
    return {active: !!reg.active, waiting: !!reg.waiting, installing: !!reg.installing,
            controlled: !!navigator.serviceWorker.controller, caches: await caches.keys()};
  });
}
// The worker running, and the whole release kept (the page would ask after a while of play).
async function untilKept(game) {
  await game.until("the worker running", async () => (await worker(game)).active, 120000);
  await game.page.evaluate(() => window.ravunKeep());
}

// The frame whose address holds `part`, as frames.js lists it.
async function frame(game, part) {
  const all = await game.page.evaluate(() => ravunFrames.list());
  return all.find(f => f.src.includes(part)) || null;
}
async function untilFrame(game, part, shown, timeoutMs = 30000) {
  await game.until(`the frame of ${part} ${shown ? "shown" : "hidden"}`,
                   async () => { const f = await frame(game, part); return !!f && f.shown === shown; },
                   timeoutMs);
  return frame(game, part);
}
// The frame lies over the stage rectangle, as the canvas shows the stage.
async function expectAt(game, f, box) {
  if (f.box.x !== box.x || f.box.y !== box.y || f.box.w !== box.w || f.box.h !== box.h)
    throw new Error(`${f.src}: stage box ${JSON.stringify(f.box)}, not ${JSON.stringify(box)}`);
  const a = await game.toPage(box.x, box.y), b = await game.toPage(box.x + box.w, box.y + box.h);
  const near = (u, v) => Math.abs(u - v) < 1.5;
  if (!near(f.rect.x, a.x) || !near(f.rect.y, a.y) || !near(f.rect.w, b.x - a.x) ||
      !near(f.rect.h, b.y - a.y))
    throw new Error(`${f.src}: on the page at ${JSON.stringify(f.rect)}, not at ${a.x},${a.y}` +
                    ` to ${b.x},${b.y}`);
}
// A finger on the middle of a frame's rectangle (stage units).
async function tapFrame(game, f) {
  await game.tapAt(f.box.x + f.box.w / 2, f.box.y + f.box.h / 2);
}

const FOOTER = "ravu_fotter.php", RECT = "ravu_600_500.php", WALL = "300x250_disp_ver2.php",
      APPS = "index_ver3.php";

const checks = [];

// Chromium checks installability only outside a private window: this check has the browser's
// own profile.
checks.push(["Chromium finds the game installable: manifest, icons, worker", "profile", async game => {
  await untilKept(game);
  const cdp = await game.page.createCDPSession();
  const {installabilityErrors} = await cdp.send("Page.getInstallabilityErrors");
  if (installabilityErrors.length)
    throw new Error(installabilityErrors.map(e => e.errorId).join(", "));
  const {data} = await cdp.send("Page.getAppManifest");
  const m = JSON.parse(data || "{}");
  if (m.name !== "ラヴン" || m.display !== "standalone" || m.orientation !== "portrait" ||
      !m.icons || !m.icons.some(i => i.sizes === "512x512"))
    throw new Error(`manifest ${data}`);
  await cdp.detach();
}]);

checks.push(["after one visit the game starts and plays offline with its save", false,
             async (game, env) => {
  await playIn(game);
  await untilKept(game);
  const before = await snapshot(game);
  // The network cut: the server gone, and the browser offline.
  env.site.stop();
  await game.page.setOfflineMode(true);
  await game.load();
  if (!(await worker(game)).controlled) throw new Error("the page is not the worker's");
  await backToField(game);
  expectSame(before, await snapshot(game), "offline");
  // Play on: the shop's pictures and the drop's reaction come from the kept release.
  await game.tap("RavunScene.food_btn");
  await game.tap("RavunScene._multiArea.ItemMenu.icon1");
  await game.tap("RavunScene._multiArea.ItemMenu.kounyu_pop.ok_btn");
  await game.waitShown("RavunScene.movie_pop", 60000);
  await game.shot(shots, "offline-reaction");
  const frames = await game.page.evaluate(() => ravunFrames.list());
  if (frames.some(f => f.shown)) throw new Error("an ad frame shows offline");
}]);

checks.push(["a new release replaces the kept one whole and keeps the save", true,
             async (game, env) => {
  await playIn(game);
  await untilKept(game);
  const before = await snapshot(game);
  const old = (await worker(game)).caches;
  // The next release on the server: another page and another version.
  const page = join(env.folder, "index.html"), sw = join(env.folder, "sw.js");
  writeFileSync(page, readFileSync(page, "utf8").replace("<title>", "<!-- release 2 --><title>"));
  writeFileSync(sw, readFileSync(sw, "utf8").replace(/"version":"([0-9a-f]+)"/, '"version":"$1-2"'));
  await game.page.evaluate(async () => (await window.ravunOffline).update());
  await game.until("the new release kept and waiting", async () => (await worker(game)).waiting,
                   120000);
  // Still the old release until the game starts afresh.
  await game.load();
  const now = await worker(game);
  if (now.waiting || now.caches.length !== 1 || now.caches[0] === old[0])
    throw new Error(`after the restart: ${JSON.stringify(now)} (before: ${old})`);
  if (!(await game.page.content()).includes("release 2")) throw new Error("the old page still");
  await backToField(game);
  expectSame(before, await snapshot(game), "after the update");
}]);

checks.push(["the ad frames lie at their rectangles, open links in a tab and close by touch",
             false, async (game, env) => {
  await playIn(game);
  // The footer band, clear of the field's controls.
  const footer = await untilFrame(game, FOOTER, true);
  await expectAt(game, footer, {x: 0, y: 860, w: 640, h: 100});
  for (const b of ["period_btn", "sound_btn", "food_btn", "goods_btn", "mecha_btn", "book_btn"]) {
    const box = await game.box(`RavunScene.${b}`);
    if (!box || box.y + box.h > 860) throw new Error(`${b} reaches into the banner: ${JSON.stringify(box)}`);
  }
  await game.shot(shots, "footer");
  if (!/^allow-scripts allow-popups allow-popups-to-escape-sandbox allow-same-origin$/.test(footer.sandbox))
    throw new Error(`sandbox ${footer.sandbox}`);
  if (!env.dev.seen.some(r => r.startsWith("/install/ravu_install.php")) ||
      await game.record("install") !== 1)
    throw new Error("the installation was not registered");

  // A tap on the banner opens the advertised app in a tab of its own; the game stays.
  const gameUrl = game.page.url();
  const opened = game.page.browserContext().waitForTarget(t => t.url().includes("/apps/"),
                                                          {timeout: 15000});
  await tapFrame(game, footer);
  const tab = await (await opened).page();
  await tab.close();
  if (game.page.url() !== gameUrl) throw new Error(`the game's page went to ${game.page.url()}`);
  if ((await frame(game, FOOTER)).src !== footer.src) throw new Error("the banner left its page");

  // Back from the tab, or from any short absence: the interstitial, its page over the
  // placeholder.
  await game.page.bringToFront();
  await game.away(5 * 60 * 1000);
  await game.waitShown("overlays.interAdMC.close_btn");
  const inter = (await game.page.evaluate(() => ravunFrames.list()))
                    .find(f => f.src.includes(RECT) && f.shown && f.box.y > 0 && f.box.w === 600);
  if (!inter) throw new Error("no interstitial page shows");
  const placeholder = await game.box("overlays.interAdMC.ad_dummy");
  await expectAt(game, inter, {x: Math.round(placeholder.x), y: Math.round(placeholder.y),
                               w: Math.round(placeholder.w), h: Math.round(placeholder.h)});
  if ((await frame(game, FOOTER)).shown) throw new Error("the banner shows under the interstitial");
  await game.shot(shots, "interstitial");
  await game.tap("overlays.interAdMC.close_btn");
  await untilFrame(game, FOOTER, true);
  if ((await game.page.evaluate(() => ravunFrames.list())).some(f => f.src.includes(RECT) && f.shown))
    throw new Error("the interstitial's page stays");

  // The next start of the game: the full-screen wall at the title, closed by touch.
  await game.load();
  await game.waitShown("HomeScene._touch", 30000);
  const wall = await untilFrame(game, WALL, true);
  await expectAt(game, wall, {x: 80, y: 283, w: 480, h: 400});
  await game.waitShown("overlays.ad_zengamen.haikei.close_btn");
  await game.shot(shots, "wall");
  await game.tap("overlays.ad_zengamen.haikei.close_btn");
  await untilFrame(game, WALL, false);

  // The recommendation wall from the title's button, closed by touch.
  await game.tap("HomeScene.jisha_btn");
  const apps = await untilFrame(game, APPS, true);
  if (!apps.src.includes("width=620") || !apps.src.includes("height=840"))
    throw new Error(`recommendation page ${apps.src}`);
  const place = await game.box("overlays.ad_appTasha._in");
  await expectAt(game, apps, {x: Math.round(place.x), y: Math.round(place.y),
                              w: Math.round(place.w), h: Math.round(place.h)});
  await game.shot(shots, "recommendations");
  await game.tap("overlays.ad_appTasha.close_btn");
  await untilFrame(game, APPS, false);
  // The title tapped every 300 ms from then on starts the game, wherever the frames lay.
  await game.until("the field after the walls", async () => {
    if (await game.shown("RavunScene.food_btn")) return true;
    await game.tapAt(320, 480);
    await sleep(300);
    return false;
  }, 15000);
}]);

checks.push(["pages that fail, say they are errors, or never answer show nothing", false,
             async (game, env) => {
  await playIn(game);
  await untilFrame(game, FOOTER, true);
  // Each case: the footer's page, asked for afresh at the next start of the game.
  const cases = [["404"], ["500"], ["ja-ng"], ["not-title"], ["no-title"], ["garbage"],
                 ["hang", {retry: true}], ["slow:1500", {shows: true}]];
  for (const [mode, expect = {}] of cases) {
    await env.dev.fault(`${mode}@/ad/ravu/ravu_fotter`);
    const asked = () => env.dev.seen.filter(r => r.startsWith("/ad/ravu/ravu_fotter")).length;
    const before = asked();
    await game.load();
    await backToField(game);
    await game.until(`${mode}: the banner asked for`, async () => asked() > before);
    if (expect.shows) {
      await untilFrame(game, FOOTER, true, 10000);
      continue;
    }
    if (expect.retry) {
      // The frames give up at the time limit (3 seconds here); the slot tries again 10 seconds on.
      await game.until(`${mode}: the banner asked for again`, async () => asked() > before + 1,
                       30000);
    } else {
      await sleep(2500);  // the page's word, or the wait for it, is over
    }
    if ((await frame(game, FOOTER)).shown) throw new Error(`${mode}: the banner shows`);
  }
  await env.dev.fault(null);
}]);

checks.push(["an ad page cannot script, navigate or open windows from the game's page", false,
             async (game, env) => {
  await playIn(game);
  const gameUrl = game.page.url();
  await game.page.setRequestInterception(true);
  game.page.on("request", r => {
    if (!r.url().includes("/evil")) return r.continue();
    r.respond({status: 200, contentType: "text/html", body: `<!doctype html><title>Evil</title><script>
      const tried = [];
      try { parent.document.title = "x"; tried.push("read the game"); } catch (e) {}
      try { top.location.href = "about:blank#taken"; } catch (e) {}
      try { if (window.open("/apps/bonfire-chef")) tried.push("opened a window"); } catch (e) {}
      addEventListener("load", () => parent.postMessage({ravunAd: 1, title: tried.join() || "none"}, "*"));
    </script>`});
  });
  const before = (await game.page.browserContext().pages()).length;
  const title = await game.page.title();
  await game.page.evaluate(url => {
    ravunFrames.create(900);
    ravunFrames.place(900, 0, 200, 640, 300, true);
    ravunFrames.load(900, 1, url);
  }, `http://${GAME_SERVER}/evil`);
  await sleep(2000);
  const pages = await game.page.browserContext().pages();
  await game.page.evaluate(() => ravunFrames.destroy(900));
  await game.page.setRequestInterception(false);
  if (game.page.url() !== gameUrl) throw new Error(`the game's page went to ${game.page.url()}`);
  if (pages.length !== before) throw new Error("a window opened without a tap");
  if (await game.page.title() !== title) throw new Error("the game's page was changed");
}]);

const dev = await devserver(args.devserver);
const browser = await launchWith(dev.host, args.chromium);
let passed = 0, failed = 0;
try {
  for (const check of checks) {
    // ownFolder: true for a copy of the release of the check's own, "profile" for the
    // browser's own profile instead of a private one.
    const [name, ownFolder, fn] = check;
    if (args.only && !name.includes(args.only)) continue;
    // Each check has a server of its own (some cut it or change the release it serves).
    const copy = ownFolder === true;
    const folder = copy ? mkdtempSync(join(tmpdir(), "ravun-site-")) : args.site;
    if (copy) cpSync(args.site, folder, {recursive: true});
    const site = await serve(folder);
    const context = ownFolder === "profile" ? browser.defaultBrowserContext()
                                            : await browser.createBrowserContext();
    const started = Date.now();
    let error = null;
    try {
      const game = await Game.open(context, site.url, phone);
      if (process.env.RAVUN_DEBUG)
        game.page.on("console", m => console.log("  page:", m.type(), m.text()));
      // A frame gives up on a server that never answers sooner than in play.
      await game.page.evaluateOnNewDocument(() => { window.ravunFrameTimeLimitMs = 3000; });
      await game.load();
      await fn(game, {site, folder, dev});
      if (game.errors.length) throw new Error(`page error: ${game.errors.join("; ")}`);
    } catch (e) {
      error = e;
      // What the screen showed when it failed, for a look.
      const pages = shots ? await context.pages() : [];
      await Promise.all(pages.map(p => p.screenshot(
          {path: `${shots}/FAILED-apps-${checks.indexOf(check)}.png`}).catch(() => {})));
    } finally {
      const took = ((Date.now() - started) / 1000).toFixed(1);
      console.log(error ? `FAILED ${name}: ${error.message}` : `ok ${name} (${took} s)`);
      if (error) failed++;
      else passed++;
      if (ownFolder === "profile")
        for (const p of await context.pages()) await p.close();
      else
        await context.close();
      site.stop();
      if (copy) rmSync(folder, {recursive: true, force: true});
    }
  }
} finally {
  await browser.close();
  dev.stop();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
