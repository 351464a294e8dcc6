// The page on phones, tablets and desktops, on a bad connection and without one: the sizes of
// every control and text at five screens, the download that fails and comes back on the next
// tap, the game played again with the server gone, a new build's service worker taking over, a
// bad address told in plain words, and the keyboard reaching the page's buttons.
// Screenshots land in build/web/test-shots (screen-WIDTHxHEIGHT.png).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {serve} from '../../tools/web/serve.mjs';
import {gameState, openPage, pageRoot, screenshot, startBrowser, waitForState} from './harness.mjs';

let session;
before(async () => {
  session = await startBrowser();
});
after(async () => {
  await session?.close();
});

const started = (s) => s.started && s.elements.length > 0;
const centre = (e) => ({x: e.x + e.width / 2, y: e.y + e.height / 2});
const kTarget = 44, kText = 12; // CSS pixels

const phone = (width, height) => ({viewport: {width, height}, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
const screens = [
  ['320x568', phone(320, 568)],
  ['390x844', phone(390, 844)],
  ['844x390', phone(844, 390)],
  ['1024x768', {viewport: {width: 1024, height: 768}, deviceScaleFactor: 2, isMobile: true, hasTouch: true}],
  ['1920x1080', {viewport: {width: 1920, height: 1080}}],
];

// The page's own controls and texts that show, with their sizes (CSS pixels).
const pageParts = (page) => page.evaluate(() => {
  const shown = (e) => {
    const r = e.getBoundingClientRect();
    return r.width > 0 && r.height > 0 && getComputedStyle(e).visibility !== 'hidden';
  };
  const controls = [...document.querySelectorAll('button')].filter(shown)
      .map((e) => ({id: e.id, width: e.getBoundingClientRect().width, height: e.getBoundingClientRect().height}));
  const texts = [...document.querySelectorAll('body *')].filter((e) => shown(e) &&
      [...e.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim()))
      .map((e) => ({id: e.id || e.tagName, size: parseFloat(getComputedStyle(e).fontSize)}));
  const turn = document.getElementById('turn');
  return {controls, texts, turnShown: shown(turn)};
});

// The game's buttons and texts that show on the screen.
const gameParts = (state, width, height) => {
  const onScreen = (e) => e.x < width && e.y < height && e.x + e.width > 0 && e.y + e.height > 0;
  return {
    buttons: state.elements.filter((e) => e.button && onScreen(e)),
    texts: state.elements.filter((e) => e.text && e.text.trim() && onScreen(e)),
  };
};

describe('every screen from a small phone to a desktop', () => {
  for (const [name, options] of screens) {
    const {width, height} = options.viewport;
    const upright = height > width && width <= 700;
    test(`${name}: every control at least ${kTarget} px, every text at least ${kText} px`, async () => {
      const visit = await openPage(session, '?scene=CYBW', options);
      await waitForState(visit.page, (s) => started(s) && s.time > 2, `CYBW at ${name}`);
      await visit.page.waitForTimeout(500);
      await screenshot(visit.page, `screen-${name}`);
      const parts = await pageParts(visit.page);
      assert.equal(parts.turnShown, upright, upright ? 'a phone held upright is asked to turn' : 'no "turn your phone"');
      for (const c of parts.controls)
        assert.ok(c.width >= kTarget && c.height >= kTarget, `${name}: the page's ${c.id} is ${c.width} x ${c.height}`);
      for (const t of parts.texts) assert.ok(t.size >= kText, `${name}: the page's ${t.id} text is ${t.size} px`);
      const state = await gameState(visit.page);
      assert.ok(state.pixelRatio <= 2, `drawn at ${state.pixelRatio} pixels per CSS pixel, at most 2`);
      const canvas = await visit.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      assert.deepEqual(canvas, [Math.round(width * state.pixelRatio), Math.round(height * state.pixelRatio)]);
      if (!upright) {
        // the game's own buttons and texts, where the phone shows them
        const game = gameParts(state, width, height);
        assert.ok(game.buttons.length >= 4, 'the HUD buttons show');
        const under = (size, least) => size < least - 0.01; // float rounding
        const small = [...game.buttons.filter((b) => under(b.width, kTarget) || under(b.height, kTarget)).map((b) => `${b.name} ${b.width.toFixed(0)} x ${b.height.toFixed(0)}`),
                       ...game.texts.filter((t) => under(t.fontSize, kText)).map((t) => `${t.name} text ${t.fontSize.toFixed(1)} px`)];
        assert.deepEqual(small, [], `${name}: under size`);
      }
      visit.expectNoProblems();
      await visit.close();
    });
  }
});

describe('a bad connection and none', () => {
  test('a failed download asks to check the connection, and the next tap loads the airport', async () => {
    // no worker: the test's routes see the page's own requests only
    const visit = await openPage(session, '?scene=Menu', {viewport: {width: 1280, height: 720}, serviceWorkers: 'block'});
    const cut = (route) => route.abort('internetdisconnected');
    await visit.context.route(/\/packs\/(airports|CYBW)-.*\.hpack$/, cut); // the background loads fail too
    const menu = await waitForState(visit.page, (s) => started(s) && s.scene === 'Menu', 'the menu');
    const button = centre(menu.elements.find((e) => e.name === 'Button_CYBW'));
    await visit.page.mouse.click(button.x, button.y);
    await visit.page.waitForSelector('#message:not([hidden])', {timeout: 30000});
    assert.equal(await visit.page.textContent('#message-text'), 'Check the connection - tap to try again');
    await screenshot(visit.page, 'connection-lost');
    await visit.context.unroute(/\/packs\/(airports|CYBW)-.*\.hpack$/, cut);
    await visit.page.mouse.click(640, 200); // a tap anywhere
    await waitForState(visit.page, (s) => s.scene === 'CYBW' && s.elements.some((e) => e.name === 'Instruction' && e.text),
                       'CYBW after the connection came back', 120000);
    assert.equal(await visit.page.isHidden('#message'), true);
    await visit.close();
  });

  test('a reload with the server stopped plays an airport visited before', async () => {
    const {server, url} = await servedCopy(pageRoot);
    const context = await session.browser.newContext({viewport: {width: 1280, height: 720}});
    try {
      const page = await context.newPage();
      await page.goto(url('?scene=CYBW'));
      await waitForState(page, (s) => started(s) && s.scene === 'CYBW' && s.time > 1, 'CYBW online');
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 30000});
      await waitForCached(page, 'CYBW');
      await stop(server);
      await page.reload();
      const offline = await waitForState(page, (s) => started(s) && s.scene === 'CYBW' && s.time > 1 &&
                                         s.elements.some((e) => e.name === 'Instruction' && e.text), 'CYBW offline', 120000);
      assert.ok(offline.time > 1);
      await screenshot(page, 'offline-cybw');
    } finally {
      await context.close();
      await stop(server);
    }
  });

  test('a new build\'s service worker replaces the old one and its caches', async (t) => {
    const root = fs.mkdtempSync(path.join(os.tmpdir(), 'holdshort-page-'));
    fs.cpSync(pageRoot, root, {recursive: true, filter: (f) => !/CMakeFiles|\/src$|\/ogg$|test-shots|host-headers/.test(f)});
    const {server, url} = await servedCopy(root);
    const context = await session.browser.newContext({viewport: {width: 1280, height: 720}});
    try {
      let page = await context.newPage();
      await page.goto(url('?scene=Menu'));
      await waitForState(page, (s) => started(s) && s.scene === 'Menu', 'the menu');
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 30000});
      const old = await page.evaluate(() => caches.keys());
      assert.equal(old.length, 1, `one cache: ${old}`);
      // a new build: another version in the worker
      const worker = path.join(root, 'sw.js');
      fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/holdshort-[0-9a-f]+/, 'holdshort-0000000000000new'));
      for (const copy of ['sw.js.br', 'sw.js.gz']) fs.rmSync(path.join(root, copy), {force: true});
      // the browser looks for a new worker when the page registers it, or asks as here
      await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
      await page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration()).waiting !== null,
                                 null, {timeout: 30000, polling: 200}); // installed, waiting for the old one's pages
      await page.close(); // the old worker's last page: the new one takes over at the next visit
      page = await context.newPage();
      await page.goto(url('?scene=Menu'));
      await waitForState(page, (s) => started(s) && s.scene === 'Menu', 'the menu again');
      await page.waitForFunction(async () => (await caches.keys()).join() === 'holdshort-0000000000000new', null,
                                 {timeout: 30000, polling: 200});
      await page.waitForTimeout(2000);
      const later = await page.evaluate(() => caches.keys());
      if (later.length !== 1) t.todo(`the old worker, still running a moment, makes its cache again: ${later}`);
      const state = await waitForState(page, (s) => started(s) && s.scene === 'Menu', 'the menu under the new worker');
      assert.ok(state.elements.some((e) => e.name === 'Button_CYBW'));
    } finally {
      await context.close();
      await stop(server);
      fs.rmSync(root, {recursive: true, force: true});
    }
  });
});

describe('what the page says and how keys reach it', () => {
  const bad = [
    ['?scene=__proto__', 'The game has no part of that name.'],
    ['?scene=Nowhere', 'The game has no part of that name.'],
    ['?autopilot=XXXX', 'This address asks for something the game does not have.'],
    [`?scene=${'A'.repeat(400)}`, 'The game has no part of that name.'],
  ];
  for (const [address, words] of bad) {
    test(`a bad address (${address.slice(0, 30)}) is told plainly, with the way back to the menu`, async () => {
      const visit = await openPage(session, address, phone(844, 390));
      await visit.page.waitForSelector('#message:not([hidden])', {timeout: 60000});
      assert.equal(await visit.page.textContent('#message-text'), words);
      const text = await visit.page.textContent('#message');
      assert.doesNotMatch(text, /--help|--scene|Run with/);
      const box = await visit.page.evaluate(() => {
        const r = document.querySelector('#message .box').getBoundingClientRect();
        return {left: r.left, right: r.right, scroll: document.documentElement.scrollWidth};
      });
      assert.ok(box.left >= 0 && box.right <= 844 && box.scroll <= 844, `the message wraps: ${JSON.stringify(box)}`);
      await screenshot(visit.page, `bad-address-${address.slice(1, 12).replace(/\W/g, '_')}`);
      await visit.page.click('#message-button');
      await waitForState(visit.page, (s) => started(s) && s.scene === 'Menu', 'the menu');
      await visit.close();
    });
  }

  test('Tab reaches the page\'s buttons and Space and Enter press them; a press on the game takes the keys back', async () => {
    const visit = await openPage(session, '?scene=CYBW');
    await waitForState(visit.page, (s) => started(s) && s.time > 2, 'CYBW running');
    await visit.page.keyboard.press('Tab');
    assert.equal(await visit.page.evaluate(() => document.activeElement.id), 'sound');
    const pressed = () => visit.page.getAttribute('#sound', 'aria-pressed');
    const before = await pressed();
    await visit.page.keyboard.press('Space');
    assert.notEqual(await pressed(), before, 'Space pressed the sound button');
    await visit.page.keyboard.press('Enter');
    assert.equal(await pressed(), before, 'Enter pressed it again');
    await visit.page.mouse.click(640, 300);
    assert.equal(await visit.page.evaluate(() => document.activeElement.id), '', 'the game has the keys again');
    visit.expectNoProblems();
    await visit.close();
  });
});

// A server of its own for a copy of the page, to stop or change under the browser.
async function servedCopy(root) {
  const server = await serve(root, {port: 0});
  return {server, url: (query = '') => `http://127.0.0.1:${server.address().port}/${query}`};
}

function stop(server) {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(() => resolve()));
}

// Until the worker's cache holds the airport's pack.
function waitForCached(page, name) {
  return page.waitForFunction(async (n) => {
    for (const key of await caches.keys()) {
      const cache = await caches.open(key);
      if ((await cache.keys()).some((r) => new RegExp(`/packs/${n}-[0-9a-f]+\\.hpack$`).test(r.url))) return true;
    }
    return false;
  }, name, {timeout: 60000, polling: 500});
}
