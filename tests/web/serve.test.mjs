// The static server gives out the page's own files only, each with its type.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {pageFile} from '../../tools/web/serve.mjs';

test('the server serves the page and its packs, nothing else of the folder', () => {
  const cases = [
    ['/', '/root/index.html', 'text/html; charset=utf-8'],
    ['/index.html?scene=CYBW', '/root/index.html', 'text/html; charset=utf-8'],
    ['/holdshort.wasm', '/root/holdshort.wasm', 'application/wasm'],
    ['/holdshort.js', '/root/holdshort.js', 'text/javascript; charset=utf-8'],
    ['/packs/menu.hpack', '/root/packs/menu.hpack', 'application/octet-stream'],
    ['/packs/packs.json', '/root/packs/packs.json', 'application/json'],
    ['/CMakeCache.txt', null],
    ['/compile_commands.json', null], // a .json outside packs/
    ['/packs/page.js', null],
    ['/src/app/holdshort.js', null],
    ['/../etc/passwd', null],
    ['/%2e%2e/etc/passwd.js', null],
    ['/packs/%2e%2e/holdshort.js', null],
    ['/packs/..%2fCMakeCache.txt', null],
    ['/.ninja_log', null],
    ['//holdshort.js', null],
    ['/%E0%A4%A', null], // not decodable
  ];
  for (const [url, file, type] of cases) {
    const found = pageFile('/root', url);
    if (file === null) assert.equal(found, null, url);
    else assert.deepEqual(found, {file, type}, url);
  }
});
