// The browser build on a desktop browser: no touch, a mouse. A click taps a button, the wheel
// zooms the map and a drag pans it. The page is opened as a phone by the runner and turned into
// a desktop one here, then the game's taps go through the mouse.
const DESKTOP_UA = "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) " +
                   "Chrome/124.0.0.0 Safari/537.36";
export const DESKTOP = {name: "desktop 1280x800", width: 1280, height: 800, deviceScaleFactor: 1};
const pause = ms => new Promise(r => setTimeout(r, ms));

async function asDesktop(game) {
  const page = game.page;
  await page.setUserAgent(DESKTOP_UA);
  await page.setViewport({width: DESKTOP.width, height: DESKTOP.height, deviceScaleFactor: 1,
                          isMobile: false, hasTouch: false});
  await game.load();
  game.tapAt = async (sx, sy) => {
    const p = await game.toPage(sx, sy);
    await page.mouse.click(p.x, p.y);
  };
  const touch = await page.evaluate(() => navigator.maxTouchPoints > 0 || "ontouchstart" in window);
  if (touch) throw new Error("the page still offers touch");
}

// A point of the map (stage units, and the page's) at least `margin` from every villager.
async function clearOfPeople(game, map, margin = 60) {
  const people = (await game.childBoxes(map)).filter(b => b.name === "human" && b.shown);
  for (let sy = 420; sy <= 720; sy += 30)
    for (let sx = 160; sx <= 480; sx += 40) {
      const near = people.some(b => sx > b.x - margin && sx < b.x + b.w + margin &&
                                    sy > b.y - margin && sy < b.y + b.h + margin);
      if (!near) return {sx, sy, ...(await game.toPage(sx, sy))};
    }
  throw new Error(`no place on the map clear of ${people.length} villagers`);
}

// firstStart(game): the new game's start as far as the field, by the game's own taps.
export function mouseChecks(firstStart) {
  return [["desktop with a mouse: a click starts the game, the wheel zooms, a drag pans",
           DESKTOP, async game => {
    await asDesktop(game);
    await firstStart(game);  // the title's start and every button since, clicked
    const map = "RavunScene.StageParts.mapField";
    const before = await game.box(map);
    const centre = await game.toPage(320, 560);
    await game.page.mouse.move(centre.x, centre.y);
    for (let k = 0; k < 5; k++) {
      await game.page.mouse.wheel({deltaY: -100});
      await pause(60);
    }
    await game.until("the wheel to zoom the map in", async () =>
        (await game.box(map)).w > before.w * 1.4, 5000);
    const zoomed = await game.box(map);
    // Pressed, moved and let go with the button down: the map follows the pointer. A press on
    // a villager picks the villager up instead, so the drag starts where nobody walks.
    const from = await clearOfPeople(game, map);
    await game.page.mouse.move(from.x, from.y);
    const to = await game.toPage(from.sx + 120, from.sy + 90);
    await game.page.mouse.down();
    await game.page.mouse.move(to.x, to.y, {steps: 8});
    await game.page.mouse.up();
    await pause(300);
    const panned = await game.box(map);
    const dx = panned.x - zoomed.x, dy = panned.y - zoomed.y;
    if (!(dx > 60 && dy > 45)) throw new Error(`dragged by 120, 90: the map moved by ${dx}, ${dy}`);
  }]];
}
