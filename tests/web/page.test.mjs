// The page as a player meets it in Chromium: the menu, an airport from its button, the on-screen
// joystick under a finger, the keyboard, a phone held upright, every airport with sound, touch and
// keys, the player's choices after a reload, a challenge in the logbook after a reload, and the
// autopilot's visit.
// Every test ends by checking that the page logged no error. Screenshots land in
// build/web/test-shots.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {after, before, describe, test} from 'node:test';
import {gameState, openPage, pictureStats, pixel, screenshot, startBrowser, waitForState} from './harness.mjs';

let session;
before(async () => {
  session = await startBrowser();
});
after(async () => {
  await session?.close();
});

const started = (s) => s.started && s.elements.length > 0;
const element = (s, test) => s.elements.find(test);
const centre = (e) => ({x: e.x + e.width / 2, y: e.y + e.height / 2});

// The menu, then the airport from its button, as a click: the airport's clearance on screen.
async function airportFromMenu(visit, code) {
  const menu = await waitForState(visit.page, (s) => started(s) && s.scene === 'Menu', 'the menu');
  const button = element(menu, (e) => e.name === `Button_${code}`);
  assert.ok(button, `the menu has a button for ${code}`);
  const at = centre(button);
  await visit.page.mouse.click(at.x, at.y);
  return waitForState(visit.page, (s) => s.scene === code && element(s, (e) => e.name === 'Instruction' && e.text),
                      `${code} with its clearance`, 120000);
}

// Holds a finger on the screen, moved from `from` by `by` (CSS pixels), for `holdMs`.
async function drag(visit, from, by, holdMs) {
  const cdp = await visit.context.newCDPSession(visit.page);
  const point = (k) => [{x: from.x + (by.x * k) / 10, y: from.y + (by.y * k) / 10, id: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(0)});
  for (let k = 1; k <= 10; k++) {
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: point(k)});
    await visit.page.waitForTimeout(20);
  }
  await visit.page.waitForTimeout(holdMs);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

// How many of the page's sounds play, and whether its audio runs.
const sound = (page) => page.evaluate(() => ({
  state: AL.currentCtx && AL.currentCtx.audioCtx.state,
  playing: AL.currentCtx ? Object.values(AL.currentCtx.sources).filter((s) => s.state === 0x1012).length : 0,
}));

const luminance = ([r, g, b]) => 0.3 * r + 0.59 * g + 0.11 * b;

// The game's own preferences as the page keeps them.
const storedPreferences = async (page) =>
  JSON.parse(await page.evaluate(() => localStorage.getItem('holdshort.preferences')) ?? 'null');

const rig = async (page) => (await page.evaluate(() => Module.page.state(['CameraRig']))).objects.CameraRig;
const distance = (a, b) => Math.hypot(a[0] - b[0], a[2] - b[2]);

describe('the page', () => {
  test('the menu renders', async () => {
    const visit = await openPage(session, '');
    // the splash leads to the menu by itself
    await waitForState(visit.page, (s) => started(s) && s.scene === 'Menu', 'the menu after the splash');
    await visit.page.waitForTimeout(1500); // the menu's fade-in
    const stats = await pictureStats(visit.page, await screenshot(visit.page, 'menu'));
    assert.ok(stats.colours > 40 && stats.spread > 15, `a drawn menu, not a blank canvas: ${JSON.stringify(stats)}`);
    const menu = await gameState(visit.page);
    const texts = menu.elements.map((e) => e.text).filter(Boolean);
    for (const code of ['CYBW', 'CYXX', 'CYPK', 'CYYJ']) assert.ok(texts.includes(code), `the menu names ${code}`);
    // "More apps" opens the promoted app's store page in a tab of its own (the store stays offline)
    await visit.context.route(/^https:\/\/play\.google\.com\//, (route) => route.fulfill({body: 'the store'}));
    const tab = visit.context.waitForEvent('page');
    const store = centre(element(menu, (e) => e.name === 'StoreButton'));
    await visit.page.mouse.click(store.x, store.y);
    assert.match((await tab).url(), /^https:\/\/play\.google\.com\/store\/apps\/details\?id=[\w.]+/);
    visit.expectNoProblems();
    await visit.close();
  });

  test('an airport button loads the airport, with its clearance and sound', async () => {
    const visit = await openPage(session, '?scene=Menu');
    const airport = await airportFromMenu(visit, 'CYBW');
    const clearance = element(airport, (e) => e.name === 'Instruction').text;
    assert.match(clearance, /Runway|taxi/i);
    await screenshot(visit.page, 'cybw');
    // the click was the player's first gesture: the page sounds from then on
    const audio = await sound(visit.page);
    assert.equal(audio.state, 'running');
    assert.ok(audio.playing > 0, 'sounds play at the airport');
    // out of view the sound holds, and goes on when the page shows again
    const show = (hidden) => visit.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
      document.dispatchEvent(new Event('visibilitychange'));
      return new Promise((resolve) => setTimeout(() => resolve(AL.currentCtx.audioCtx.state), 300));
    }, hidden);
    assert.equal(await show(true), 'suspended');
    assert.equal(await show(false), 'running');
    visit.expectNoProblems();
    await visit.close();
  });

  test('a touch drag on the on-screen joystick taxis the aircraft', async () => {
    const visit = await openPage(session, '?scene=CYBW', {viewport: {width: 1280, height: 720}, hasTouch: true});
    const airport = await waitForState(visit.page, (s) => started(s) && s.time > 3, 'CYBW running');
    const stick = element(airport, (e) => e.joystick === 'Movement');
    assert.ok(stick, 'the airport has the on-screen joystick');
    const before = await rig(visit.page);
    await drag(visit, centre(stick), {x: 0, y: -stick.height / 3}, 3000); // stick forward: taxi
    const moved = distance(before, await rig(visit.page));
    assert.ok(moved > 5, `the aircraft taxied ${moved.toFixed(1)} m`);
    await screenshot(visit.page, 'joystick');
    visit.expectNoProblems();
    await visit.close();
  });

  test('the arrow keys taxi the aircraft', async () => {
    const visit = await openPage(session, '?scene=CYBW');
    await waitForState(visit.page, (s) => started(s) && s.time > 3, 'CYBW running');
    const before = await rig(visit.page);
    await visit.page.keyboard.down('ArrowUp');
    await visit.page.waitForTimeout(3000);
    await visit.page.keyboard.up('ArrowUp');
    const moved = distance(before, await rig(visit.page));
    assert.ok(moved > 5, `the aircraft taxied ${moved.toFixed(1)} m`);
    visit.expectNoProblems();
    await visit.close();
  });

  test('a phone turned upright keeps the HUD on screen and usable', async () => {
    const phone = {viewport: {width: 844, height: 390}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
    const visit = await openPage(session, '?scene=CYBW', phone);
    await waitForState(visit.page, (s) => started(s) && s.time > 2, 'CYBW on a phone');
    await visit.page.setViewportSize({width: 390, height: 844});
    await visit.page.waitForTimeout(1000);
    const upright = await gameState(visit.page);
    await screenshot(visit.page, 'phone-upright');
    const size = await visit.page.evaluate(() => [innerWidth, innerHeight, Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(size, [390, 844, 390 * 3, 844 * 3], 'the canvas follows the viewport at the device pixel ratio');
    // the game hides a panel by moving it off the screen: what shows at all must show whole
    const inside = (e) => e.x >= -1 && e.y >= -1 && e.x + e.width <= 391 && e.y + e.height <= 845;
    const touching = (e) => e.x < 390 && e.y < 844 && e.x + e.width > 0 && e.y + e.height > 0;
    const hud = upright.elements.filter((e) => (e.button || e.joystick || e.name === 'Instruction') && touching(e));
    for (const e of hud) assert.ok(inside(e), `${e.name} is cut off: ${JSON.stringify(e)}`);
    assert.ok(hud.some((e) => e.joystick === 'Movement'), 'the joystick shows');
    assert.ok(hud.some((e) => e.name === 'Instruction'), 'the clearance shows');
    assert.ok(hud.filter((e) => e.button).length >= 4, 'the HUD buttons show');
    const controls = hud.filter((e) => e.button || e.joystick);
    for (const a of controls)
      for (const b of controls)
        if (a !== b && a.name !== b.name)
          assert.ok(a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y,
                    `${a.name} and ${b.name} overlap`);
    const stick = element(upright, (e) => e.joystick === 'Movement');
    assert.ok(stick.width >= 48, `the joystick is a thumb's target at least: ${stick.width} px`);
    const before = await rig(visit.page);
    await drag(visit, centre(stick), {x: 0, y: -stick.height / 3}, 3000);
    assert.ok(distance(before, await rig(visit.page)) > 5, 'the joystick still taxis upright');
    visit.expectNoProblems();
    await visit.close();
  });

  for (const code of ['CYBW', 'CYXX', 'CYPK', 'CYYJ']) {
    test(`${code} from its button plays with sound, touch and keys`, async () => {
      const visit = await openPage(session, '?scene=Menu', {viewport: {width: 1280, height: 720}, hasTouch: true});
      const arrived = await airportFromMenu(visit, code);
      const running = await waitForState(visit.page, (s) => s.time > arrived.time + 3, `${code} running`);
      const audio = await sound(visit.page);
      assert.equal(audio.state, 'running');
      assert.ok(audio.playing > 0, 'sounds play at the airport');
      const stick = element(running, (e) => e.joystick === 'Movement');
      assert.ok(stick, 'the airport has the on-screen joystick');
      let before = await rig(visit.page);
      await drag(visit, centre(stick), {x: 0, y: -stick.height / 3}, 3000);
      const byTouch = distance(before, await rig(visit.page));
      assert.ok(byTouch > 5, `the joystick taxied the aircraft ${byTouch.toFixed(1)} m`);
      before = await rig(visit.page);
      await visit.page.keyboard.down('ArrowUp');
      await visit.page.waitForTimeout(3000);
      await visit.page.keyboard.up('ArrowUp');
      const byKeys = distance(before, await rig(visit.page));
      assert.ok(byKeys > 5, `the arrow keys taxied the aircraft ${byKeys.toFixed(1)} m`);
      await screenshot(visit.page, `airport-${code}`);
      visit.expectNoProblems();
      await visit.close();
    });
  }

  test('the time of day and the view the player chose are there after a reload', async () => {
    const visit = await openPage(session, '?scene=Menu');
    const menu = await waitForState(visit.page, (s) => started(s) && s.scene === 'Menu', 'the menu');
    assert.equal(await storedPreferences(visit.page), null, 'a first visit has chosen nothing');
    const night = centre(element(menu, (e) => e.name === 'Night'));
    await visit.page.mouse.click(night.x, night.y);
    assert.deepEqual(await storedPreferences(visit.page), {timeOfDay: 'night'});
    await visit.page.reload();
    await waitForState(visit.page, (s) => started(s) && s.scene === 'Menu', 'the menu again');
    await visit.page.waitForTimeout(1500); // the menu's fade-in
    const sky = await pixel(visit.page, await screenshot(visit.page, 'menu-night-after-reload'), 1200, 30);
    assert.ok(luminance(sky) < 30, `a night sky over the menu: ${sky}`);

    const viewLabel = (s) => element(s, (e) => e.name === 'Label' && ['Chase', 'Cockpit'].includes(e.text))?.text;
    await visit.page.goto(session.url('?scene=CYBW'));
    const cockpit = await waitForState(visit.page, (s) => started(s) && viewLabel(s), 'CYBW with its view button');
    assert.equal(viewLabel(cockpit), 'Chase', 'a new player starts in the cockpit');
    await visit.page.keyboard.press('c');
    await waitForState(visit.page, (s) => viewLabel(s) === 'Cockpit', 'the chase view');
    assert.deepEqual(await storedPreferences(visit.page), {timeOfDay: 'night', cameraView: 'chase'});
    await visit.page.reload();
    const again = await waitForState(visit.page, (s) => started(s) && viewLabel(s), 'CYBW after the reload');
    assert.equal(viewLabel(again), 'Cockpit', 'the chase view again: its button offers the cockpit');
    visit.expectNoProblems();
    await visit.close();
  });

  test('a challenge played is in the logbook after a reload', async () => {
    const visit = await openPage(session, '?scene=Menu');
    await airportFromMenu(visit, 'CYBW');
    await visit.page.waitForTimeout(4000); // the fly-in
    const before = await rig(visit.page);
    await visit.page.keyboard.down('ArrowUp');
    await visit.page.waitForTimeout(3000);
    await visit.page.keyboard.up('ArrowUp');
    assert.ok(distance(before, await rig(visit.page)) > 5, 'the aircraft taxied');
    // back to the menu in the middle of the challenge, as a player leaves
    const airport = await gameState(visit.page);
    const quit = centre(element(airport, (e) => e.name === 'MenuButton'));
    await visit.page.mouse.click(quit.x, quit.y, {delay: 100}); // down and up in frames of their own
    const popup = await waitForState(visit.page, (s) => {
      const yes = element(s, (e) => e.name === 'Yes');
      return yes && yes.x > 0 && yes.x < 1280; // parked off to the left until asked
    }, 'the quit question');
    const yes = centre(element(popup, (e) => e.name === 'Yes'));
    await visit.page.mouse.click(yes.x, yes.y, {delay: 100});
    await waitForState(visit.page, (s) => started(s) && s.scene === 'Menu', 'the menu', 120000);
    const records = await visit.page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('holdshort-logbook', 1);
      open.onsuccess = () => {
        const all = open.result.transaction('challenges').objectStore('challenges').getAll();
        all.onsuccess = () => resolve(all.result.map((r) => JSON.parse(r)));
        all.onerror = () => reject(all.error);
      };
      open.onerror = () => reject(open.error);
    }));
    assert.equal(records.length, 1, 'one challenge in IndexedDB');
    assert.equal(records[0].airport, 'CYBW');
    assert.equal(records[0].level, 1);
    assert.equal(records[0].verdict, 'abandoned');
    assert.ok(records[0].path.length > 1, 'with the path taxied');

    await visit.page.reload();
    const menu = await waitForState(visit.page, (s) => started(s) && s.scene === 'Menu', 'the menu after a reload');
    assert.ok(element(menu, (e) => e.name === 'Progress' && e.text === '0 of 20 clean'), 'the airport buttons\' progress');
    const logbookButton = centre(element(menu, (e) => e.name === 'LogbookButton'));
    await visit.page.mouse.click(logbookButton.x, logbookButton.y, {delay: 100});
    await waitForState(visit.page, (s) => s.scene === 'Logbook' && element(s, (e) => /0\/1 clean/.test(e.text || '')),
                       'the visit on the logbook screen', 120000);
    await visit.page.waitForTimeout(500);
    await screenshot(visit.page, 'logbook');
    // the whole logbook as CSV, downloaded from the screen's button
    const exportButton = centre(element(await gameState(visit.page), (e) => e.name === 'ExportButton'));
    const [download] = await Promise.all([visit.page.waitForEvent('download'),
                                          visit.page.mouse.click(exportButton.x, exportButton.y, {delay: 100})]);
    assert.equal(download.suggestedFilename(), 'holdshort-logbook.csv');
    const rows = fs.readFileSync(await download.path(), 'utf8').trim().split('\r\n');
    assert.equal(rows.length, 2, 'a header and one challenge');
    assert.match(rows[1], /,CYBW,1,.*,abandoned,/);
    visit.expectNoProblems();
    await visit.close();
  });

  test('the autopilot visits an airport: 20/20, clean', async () => {
    const visit = await openPage(session, '?autopilot=CYPK&seed=1');
    const line = /^autopilot CYPK: (\d+)\/20 challenges, (\d+) taxi errors, (\d+) runway incursions, game time [\d.]+ s$/;
    await visit.page.waitForFunction(() => /^autopilot CYPK: /.test(document.getElementById('log').textContent),
                                     null, {timeout: 600000, polling: 500});
    const summary = await visit.page.textContent('#log');
    const match = summary.match(line);
    assert.ok(match, `the summary line: '${summary}'`);
    assert.deepEqual(match.slice(1, 4), ['20', '0', '0'], summary);
    assert.ok(visit.lines.includes(summary), 'the summary is on the console too');
    await screenshot(visit.page, 'autopilot');
    visit.expectNoProblems();
    await visit.close();
  });
});
