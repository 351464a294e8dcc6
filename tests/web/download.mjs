// What a first visit downloads and how long it waits: the bytes that arrive (as compressed on
// the wire, the cache off) and the time from the address until the menu is usable, and from the
// tap on an airport's button until it is playable; with --mbit N on a connection of N Mbit/s
// (Chromium's network throttling, 40 ms latency); with --menu S the player looks at the menu for
// S seconds before the tap (the airports' packs come in the background meanwhile).
//
//   node download.mjs [CODE] [--mbit N] [--menu S]
import {startBrowser, waitForState} from './harness.mjs';

const args = process.argv.slice(2);
const mbitAt = args.indexOf('--mbit');
const mbit = mbitAt >= 0 ? Number(args.splice(mbitAt, 2)[1]) : 0;
const menuAt = args.indexOf('--menu');
const menuSeconds = menuAt >= 0 ? Number(args.splice(menuAt, 2)[1]) : 0;
const code = args[0] ?? 'CYBW';
const session = await startBrowser();
try {
  const context = await session.browser.newContext({viewport: {width: 1280, height: 720}, serviceWorkers: 'block'});
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
  if (mbit > 0) {
    const bytesPerSecond = (mbit * 1e6) / 8;
    await cdp.send('Network.emulateNetworkConditions',
                   {offline: false, latency: 40, downloadThroughput: bytesPerSecond, uploadThroughput: bytesPerSecond});
  }
  const files = new Map(); // request id -> {url, bytes}
  cdp.on('Network.responseReceived', (e) => files.set(e.requestId, {url: e.response.url, bytes: 0}));
  cdp.on('Network.loadingFinished', (e) => {
    const file = files.get(e.requestId);
    if (file) file.bytes = e.encodedDataLength;
  });
  const report = (what, seconds) => {
    const list = [...files.values()].filter((f) => f.bytes > 0);
    const total = list.reduce((sum, f) => sum + f.bytes, 0);
    console.log(`${what}: ${(total / 1e6).toFixed(2)} MB in ${list.length} responses, ${seconds.toFixed(1)} s` +
                (mbit ? ` at ${mbit} Mbit/s` : ''));
    for (const f of list.sort((a, b) => b.bytes - a.bytes))
      console.log(`  ${(f.bytes / 1e3).toFixed(0).padStart(7)} kB  ${new URL(f.url).pathname}`);
  };
  const start = Date.now();
  await page.goto(session.url());
  const menu = await waitForState(page, (s) => s.started && s.scene === 'Menu' &&
                                  s.elements.some((e) => e.name === `Button_${code}`), 'the menu', 300000);
  report('the menu usable', (Date.now() - start) / 1000);
  const button = menu.elements.find((e) => e.name === `Button_${code}`);
  await page.waitForTimeout(menuSeconds * 1000);
  const tap = Date.now();
  await page.mouse.click(button.x + button.width / 2, button.y + button.height / 2);
  await waitForState(page, (s) => s.scene === code && s.elements.some((e) => e.name === 'Instruction' && e.text),
                     `${code} playable`, 300000);
  report(`${code} playable after the tap`, (Date.now() - tap) / 1000);
  await context.close();
} finally {
  await session.close();
}
