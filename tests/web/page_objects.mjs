// The game's object trees as the page gives them (window.toontiles.objects(), the text of
// --list-objects), and touches at an object's place on the canvas, as a finger makes them.

// The board's canvas, in the pixels the trees give bounds in.
const board = { width: 1080, height: 1920 };
const line = /^( *)(\S+) (on|off)( tap)? @(-?\d+),(-?\d+) (\d+)x(\d+)(?: "(.*)")?$/;

// Every object of the trees, in order: name, shown (on, and every parent on), tap, bounds,
// label (its own or, as expect-text reads it, its first descendant's).
export function parseObjects(text) {
  const objects = [];
  let chain = [];
  for (const row of text.split('\n')) {
    if (row.startsWith('#')) {
      chain = [];
      continue;
    }
    const found = line.exec(row);
    if (!found) {
      continue;
    }
    const depth = found[1].length / 2;
    chain.length = depth;
    const parent = chain[depth - 1];
    const object = {
      name: found[2], shown: found[3] === 'on' && (!parent || parent.shown), tap: !!found[4],
      x: Number(found[5]), y: Number(found[6]), w: Number(found[7]), h: Number(found[8]),
      label: found[9],
    };
    if (object.label !== undefined) {
      for (const ancestor of chain) {
        ancestor.label ??= object.label;
      }
    }
    chain.push(object);
    objects.push(object);
  }
  return objects;
}

export async function objectsOf(page) {
  return parseObjects(await page.evaluate(() => window.toontiles.objects()));
}

export function shown(objects, name) {
  return objects.find((object) => object.name === name && object.shown);
}

// Polls the trees until `test` gives something, and gives it; fails naming `what` after the limit.
export async function waitForObjects(page, test, what, limitMs = 30000) {
  const giveUp = Date.now() + limitMs;
  for (;;) {
    const found = test(await objectsOf(page));
    if (found) {
      return found;
    }
    if (Date.now() > giveUp) {
      throw new Error(`no ${what} within ${limitMs / 1000} s`);
    }
    await page.waitForTimeout(100);
  }
}

// A finger's tap at the centre of the object's bounds, through the page's touch events.
export async function touch(page, object) {
  const canvas = await page.locator('#canvas').boundingBox();
  const x = canvas.x + (object.x + object.w / 2) * canvas.width / board.width;
  const y = canvas.y + (object.y + object.h / 2) * canvas.height / board.height;
  await page.touchscreen.tap(x, y);
}

// Touches the shown object named `name` until `done` holds: a touch in the frames of a screen's
// transition is not taken (as a player's is not), and the player touches again while the object
// is still there. Once it has gone, the touch was taken: `done` then has the whole limit.
export async function touchUntil(page, name, done, what) {
  for (let attempt = 0; attempt < 5; attempt += 1) {
    await touch(page, await waitForObjects(page, (objects) => shown(objects, name), name + ' shown'));
    await waitForObjects(page, (objects) => done(objects) || !shown(objects, name), what, 4000)
      .catch(() => null);
    const objects = await objectsOf(page);
    if (done(objects) || !shown(objects, name)) {
      return waitForObjects(page, done, what);
    }
  }
  throw new Error(`touching ${name} never brought ${what}`);
}
