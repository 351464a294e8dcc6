// What a first visit downloads: the bytes that arrive (with their headers, the cache off) before
// the menu is usable, and before the first airport is playable after its button is pressed.
//
//   node download.mjs [CODE]
import {startBrowser, waitForState} from './harness.mjs';

const code = process.argv[2] ?? 'CYBW';
const session = await startBrowser();
try {
  const context = await session.browser.newContext({viewport: {width: 1280, height: 720}});
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
  const files = new Map(); // request id -> {url, bytes}
  cdp.on('Network.responseReceived', (e) => files.set(e.requestId, {url: e.response.url, bytes: 0}));
  cdp.on('Network.loadingFinished', (e) => {
    const file = files.get(e.requestId);
    if (file) file.bytes = e.encodedDataLength;
  });
  await page.goto(session.url());
  const report = (what) => {
    const list = [...files.values()].filter((f) => f.bytes > 0);
    const total = list.reduce((sum, f) => sum + f.bytes, 0);
    console.log(`${what}: ${(total / 1e6).toFixed(2)} MB in ${list.length} responses`);
    for (const f of list.sort((a, b) => b.bytes - a.bytes))
      console.log(`  ${(f.bytes / 1e3).toFixed(0).padStart(7)} kB  ${new URL(f.url).pathname}`);
  };
  const menu = await waitForState(page, (s) => s.started && s.scene === 'Menu' &&
                                  s.elements.some((e) => e.name === `Button_${code}`), 'the menu', 120000);
  report('the menu usable');
  const button = menu.elements.find((e) => e.name === `Button_${code}`);
  await page.mouse.click(button.x + button.width / 2, button.y + button.height / 2);
  await waitForState(page, (s) => s.scene === code && s.elements.some((e) => e.name === 'Instruction' && e.text),
                     `${code} playable`, 180000);
  report(`${code} playable`);
  await context.close();
} finally {
  await session.close();
}
