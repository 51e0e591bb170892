// Driving the browser build in headless Chromium: the page served from a release folder, a
// phone's screen and touch, and the game's nodes found by their names as the C++ tests do.
import {spawn} from "node:child_process";
import {dirname, join} from "node:path";
import {fileURLToPath} from "node:url";
import puppeteer from "puppeteer-core";

const here = dirname(fileURLToPath(import.meta.url));
export const STAGE = {w: 640, h: 960};

// A phone as Chrome on Android reports itself.
const PHONE_UA = "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 " +
                 "(KHTML, like Gecko) Chrome/124.0.0.0 Mobile Safari/537.36";
export const PHONES = [
  {name: "360x640@2", width: 360, height: 640, deviceScaleFactor: 2},
  {name: "390x844@3", width: 390, height: 844, deviceScaleFactor: 3},
];

// Serves the release folder on a free port of 127.0.0.1. With {count: true}, served() gives
// what the server sent since its last call, as {page, keep}: each {bytes, paths}, keep being
// the service worker keeping the release for offline play, page everything else.
export async function serve(site, {count = false} = {}) {
  const child = spawn(process.execPath, [join(here, "../../hosts/web/serve.mjs"), "--root", site,
                                         "--port", "0", ...(count ? ["--count"] : [])],
                      {stdio: ["ignore", "pipe", "inherit"]});
  const fresh = () => ({page: {bytes: 0, paths: []}, keep: {bytes: 0, paths: []}});
  let rest = "", sent = fresh();
  const url = await new Promise((resolve, reject) => {
    child.stdout.on("data", d => {
      const lines = (rest + d).split("\n");
      rest = lines.pop();
      for (const line of lines) {
        if (line.startsWith("http")) { resolve(line.trim()); continue; }
        const [n, , path, who] = line.split(" ");
        const to = sent[who] || sent.page;
        to.bytes += Number(n) || 0;
        to.paths.push(path);
      }
    });
    child.once("exit", code => reject(new Error(`server ended (${code})`)));
  });
  return {
    url,
    stop: () => child.kill("SIGTERM"),
    // An answer counts once it has been sent whole.
    served: () => { const out = sent; sent = fresh(); return out; },
  };
}

// Run in a page of the game's site where the game is not (page.evaluate): changes the save
// files the game keeps in IndexedDB (its folder "/save" as Emscripten's IDBFS stores it).
// files: {path: bytes (an array) to write, or null to remove the file}.
export function changeSaveFiles(files) {
  return new Promise((resolve, reject) => {
    const open = indexedDB.open("/save");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const tx = db.transaction(["FILE_DATA"], "readwrite");
      const store = tx.objectStore("FILE_DATA");
      for (const [key, bytes] of Object.entries(files)) {
        if (bytes === null) {
          store.delete(key);
          continue;
        }
        store.get(key).onsuccess = e => {
          const v = e.target.result || {mode: 0o100600};
          v.contents = new Uint8Array(bytes);
          v.timestamp = new Date();
          store.put(v, key);
        };
      }
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  });
}

export async function launch(executablePath) {
  return puppeteer.launch({
    executablePath,
    headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--mute-audio", "--no-first-run", "--disable-background-networking"],
  });
}

// Whether a node's box shows as the player sees it: visible and on the stage. A wall out of
// sight keeps its parts visible far off the stage, and a tap there lands on nothing of the game.
export function seen(b) {
  return !!b && b.shown && b.x <= STAGE.w && b.x + b.w >= 0 && b.y <= STAGE.h && b.y + b.h >= 0;
}

export class Game {
  constructor(page, phone) {
    this.page = page;
    this.phone = phone;
    this.errors = [];
    page.on("pageerror", e => this.errors.push(String(e)));
    page.on("console", m => {
      // A page of the site that does not exist is a check's own doing.
      if (m.type() === "error" && !m.text().startsWith("Failed to load resource"))
        this.errors.push(m.text());
    });
  }

  static async open(context, url, phone) {
    const page = await context.newPage();
    await page.setUserAgent(PHONE_UA);
    await page.setViewport({width: phone.width, height: phone.height,
                            deviceScaleFactor: phone.deviceScaleFactor, isMobile: true,
                            hasTouch: true});
    const game = new Game(page, phone);
    await game.load(url);
    return game;
  }

  async load(url) {
    if (url)
      await this.page.goto(url, {waitUntil: "load"});
    else
      await this.page.reload({waitUntil: "load"});
    await this.page.waitForFunction(() => window.ravunTitleMs !== undefined, {timeout: 60000});
  }

  // The node's box on the stage and whether it shows; null when there is none.
  async box(path) {
    const text = await this.page.evaluate(
        p => Module.ccall("ravun_node_box", "string", ["string"], [p]), path);
    if (!text) return null;
    const [x, y, w, h, shown] = text.split(" ").map(Number);
    return {x, y, w, h, shown: shown === 1};
  }
  // The boxes of a node's children, each with its name.
  async childBoxes(path) {
    const text = await this.page.evaluate(
        p => Module.ccall("ravun_child_boxes", "string", ["string"], [p]), path);
    return text.split("\n").filter(Boolean).map(line => {
      const [name, x, y, w, h, shown] = line.split(" ");
      return {name, x: +x, y: +y, w: +w, h: +h, shown: shown === "1"};
    });
  }
  async shown(path) {
    return seen(await this.box(path));
  }
  async record(key) {
    return this.page.evaluate(k => Module.ccall("ravun_record_number", "number", ["string"], [k]),
                              key);
  }

  // Waits until pred() holds, polling; throws with what it waited for.
  async until(what, pred, timeoutMs = 30000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      if (await pred()) return;
      if (this.errors.length) throw new Error(`page error: ${this.errors.join("; ")}`);
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await new Promise(r => setTimeout(r, 50));
    }
  }
  async waitShown(path, timeoutMs) {
    await this.until(`${path} to show`, () => this.shown(path), timeoutMs);
  }

  // Stage units to the page's CSS pixels, through the same letterbox the game draws in.
  async toPage(sx, sy) {
    const {w, h} = await this.page.evaluate(() => ({w: innerWidth, h: innerHeight}));
    const s = Math.min(w / STAGE.w, h / STAGE.h);
    return {x: (w - STAGE.w * s) / 2 + sx * s, y: (h - STAGE.h * s) / 2 + sy * s};
  }
  async tapAt(sx, sy) {
    const p = await this.toPage(sx, sy);
    await this.page.touchscreen.tap(p.x, p.y);
  }
  async tap(path, timeoutMs) {
    await this.waitShown(path, timeoutMs);
    const b = await this.box(path);
    await this.tapAt(b.x + b.w / 2, b.y + b.h / 2);
  }

  // Two fingers from `from` apart to `to` apart (stage units), about (cx, cy).
  async pinch(cx, cy, from, to, steps = 8) {
    const cdp = await this.page.createCDPSession();
    const at = async d => {
      const a = await this.toPage(cx - d / 2, cy), b = await this.toPage(cx + d / 2, cy);
      return [{x: a.x, y: a.y, id: 1}, {x: b.x, y: b.y, id: 2}];
    };
    await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: await at(from)});
    for (let k = 1; k <= steps; k++) {
      await cdp.send("Input.dispatchTouchEvent",
                     {type: "touchMove", touchPoints: await at(from + (to - from) * k / steps)});
      await new Promise(r => setTimeout(r, 30));
    }
    await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
    await cdp.detach();
  }

  // The page goes out of sight, as when the player switches apps, for awayMs of the wall
  // clock (the page's clock is moved on by that much), then comes back.
  async away(awayMs) {
    await this.page.evaluate(ms => {
      const setState = hidden => {
        Object.defineProperty(document, "visibilityState",
                              {configurable: true, get: () => hidden ? "hidden" : "visible"});
        Object.defineProperty(document, "hidden", {configurable: true, get: () => hidden});
        document.dispatchEvent(new Event("visibilitychange"));
      };
      setState(true);
      const now = Date.now.bind(Date);
      const shift = (window.ravunClockShift || 0) + ms;
      window.ravunClockShift = shift;
      Date.now = () => now() + ms;
      setState(false);
    }, awayMs);
  }

  async shot(dir, name) {
    if (dir) await this.page.screenshot({path: join(dir, `${this.phone.name}-${name}.png`)});
  }
}
