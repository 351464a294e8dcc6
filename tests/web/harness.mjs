// What every browser test shares: the page (build/web) on a static server of its own, Debian's
// Chromium headless with WebGL2 on SwiftShader, driven by Playwright, and a record of everything
// the page logs. A test opens the page, plays it as a player would, and at the end checks that
// the page logged no error.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';
import {serve} from '../../tools/web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const pageRoot = path.resolve(here, '../../build/web');
// Screenshots of the tests, to look at.
export const shotDir = path.join(pageRoot, 'test-shots');

function systemChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error('no chromium on PATH (scripts/install-deps installs it)');
}

// `gpuArgs`: how Chromium draws WebGL2 (SwiftShader unless told otherwise); `moreArgs`: any other
// switches (a fake microphone, say).
export async function startBrowser(gpuArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'], moreArgs = []) {
  if (!fs.existsSync(path.join(pageRoot, 'holdshort.wasm'))) {
    throw new Error(`no page in ${pageRoot}: build it with ./scripts/web --build`);
  }
  fs.mkdirSync(shotDir, {recursive: true});
  const server = await serve(pageRoot, {port: 0});
  const args = [...gpuArgs, ...moreArgs, '--ignore-gpu-blocklist'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox'); // Chromium refuses root otherwise
  const browser = await chromium.launch({executablePath: systemChromium(), args});
  return {
    browser,
    url: (query = '') => `http://127.0.0.1:${server.address().port}/${query}`,
    async close() {
      await browser.close();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

// A page with a record of its console errors, uncaught exceptions and failed requests.
export async function openPage(session, query, contextOptions = {viewport: {width: 1280, height: 720}}) {
  const context = await session.browser.newContext(contextOptions);
  const page = await context.newPage();
  const problems = [];
  const lines = [];
  page.on('console', (message) => {
    lines.push(message.text());
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`uncaught: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  await page.goto(session.url(query));
  return {
    page,
    context,
    lines,
    expectNoProblems() {
      assert.deepEqual(problems, [], 'the page logged problems');
    },
    async close() {
      await context.close();
    },
  };
}

// The game's view of itself (Module.page.state(), see WebMain.cpp): the scene, the interface's
// elements as laid out on the page, the positions of objects.
export async function gameState(page) {
  return page.evaluate(() => (window.Module && window.Module.page.state ? window.Module.page.state() : null));
}

// Waits until `predicate(state)` holds; fails with the last state seen.
export async function waitForState(page, predicate, what, timeoutMs = 60000) {
  const until = Date.now() + timeoutMs;
  let state = null;
  while (Date.now() < until) {
    state = await gameState(page);
    if (state && predicate(state)) return state;
    await page.waitForTimeout(100);
  }
  assert.fail(`${what}: not within ${timeoutMs / 1000} s; last state ${JSON.stringify(state)?.slice(0, 2000)}`);
}

// A screenshot decoded in the page: a handle to its ImageData, to work on where the pixels are.
async function pictureInPage(page, png) {
  return page.evaluateHandle(async (base64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return context.getImageData(0, 0, image.width, image.height);
  }, png.toString('base64'));
}

// Statistics of a screenshot, worked out in the page: how many distinct colours (coarse) and how
// far the pixels spread, to tell a drawn frame from a blank canvas.
export async function pictureStats(page, png) {
  const picture = await pictureInPage(page, png);
  return picture.evaluate(({data: pixels}) => {
    const colours = new Set();
    let sum = 0, sumSquares = 0;
    for (let i = 0; i < pixels.length; i += 4 * 7) {
      colours.add((pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | (pixels[i + 2] >> 4));
      const grey = (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3;
      sum += grey;
      sumSquares += grey * grey;
    }
    const n = pixels.length / (4 * 7);
    return {colours: colours.size, spread: Math.sqrt(sumSquares / n - (sum / n) ** 2)};
  });
}

// The colour of one pixel of a screenshot (CSS pixels at a device pixel ratio of 1).
export async function pixel(page, png, x, y) {
  const picture = await pictureInPage(page, png);
  return picture.evaluate(({data, width}, {x, y}) => {
    const at = 4 * (y * width + x);
    return Array.from(data.slice(at, at + 3));
  }, {x, y});
}

export async function screenshot(page, name) {
  const png = await page.screenshot({path: path.join(shotDir, name + '.png')});
  return png;
}
