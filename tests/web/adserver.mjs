// What the checks of the page as an app and its benchmark share: the stand-in of the maker's
// servers (ravu-devserver on a free port, and Chromium sending what the game asks of its own
// server name there, another origin than the game's page, as the maker's servers are), and the
// way from a new game to the field.
import {spawn} from "node:child_process";
import {createServer} from "node:net";
import puppeteer from "puppeteer-core";
import {seen} from "./game.mjs";

// The server name the game is built with (cmake/RavuSettings.cmake's default).
export const GAME_SERVER = "ravu-app.invalid";

export async function freePort() {
  return new Promise(resolve => {
    const s = createServer();
    s.listen(0, "127.0.0.1", () => {
      const port = s.address().port;
      s.close(() => resolve(port));
    });
  });
}

// ravu-devserver on a free port, with the requests it saw and its faults switched by address.
export async function devserver(path) {
  const port = await freePort();
  const child = spawn(path, ["--port", String(port)], {stdio: ["ignore", "pipe", "inherit"]});
  const seen = [];
  let buffer = "";
  await new Promise((resolve, reject) => {
    child.stdout.on("data", d => {
      buffer += d;
      for (let nl; (nl = buffer.indexOf("\n")) >= 0; buffer = buffer.slice(nl + 1)) {
        const line = buffer.slice(0, nl);
        if (line.startsWith("GET ")) seen.push(line.slice(4));
        else if (line.startsWith("ravu-devserver on")) resolve();
      }
    });
    child.once("exit", code => reject(new Error(`ravu-devserver ended (${code})`)));
  });
  const host = `127.0.0.1:${port}`;
  return {
    host, seen,
    async fault(mode) {
      const q = mode ? `set=${encodeURIComponent(mode)}` : "clear=1";
      const res = await fetch(`http://${host}/_fault?clear=1&${q}`);
      if (!res.ok) throw new Error(`fault ${mode}: ${res.status}`);
    },
    stop: () => child.kill("SIGTERM"),
  };
}

export async function launchWith(devHost, chromium) {
  return puppeteer.launch({
    executablePath: chromium || "/usr/bin/chromium",
    headless: true,
    // Windows opened without a tap are refused, as in any browser.
    ignoreDefaultArgs: ["--disable-popup-blocking"],
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--mute-audio", "--no-first-run", "--disable-background-networking",
           `--host-resolver-rules=MAP ${GAME_SERVER} ${devHost}`],
  });
}

const sleep = ms => new Promise(r => setTimeout(r, ms));

// Taps the node's middle if it shows now; false when it does not.
export async function tapIfShown(game, path) {
  const b = await game.box(path);
  if (!seen(b)) return false;
  await game.tapAt(b.x + b.w / 2, b.y + b.h / 2);
  return true;
}

// From a new game to the field with its tutorial closed, tapping whatever the game offers
// next (the opening turns a page per tap in the middle of the screen).
export async function playIn(game) {
  const offered = ["RavunScene.tutorial_pop.close_btn", "RavunScene.nextMonth_pop.close_btn",
                   "HomeScene._touch"];
  await game.until("the field with the tutorial closed", async () => {
    if (await game.record("shokaiKidou") === 2 && await game.shown("RavunScene.food_btn"))
      return true;
    let tapped = false;
    for (const p of offered) if (!tapped) tapped = await tapIfShown(game, p);
    if (!tapped) await game.tapAt(320, 480);
    await sleep(250);
    return false;
  }, 180000);
}

