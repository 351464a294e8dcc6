// The static server gives out the page's own files only, each with its type and its
// pre-compressed copy where the browser takes one, and no request stops it.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import {Readable} from 'node:stream';
import {after, before, describe, test} from 'node:test';
import zlib from 'node:zlib';
import {acceptedEncodings, pageFile, serve} from '../../tools/web/serve.mjs';

test('the server serves the page and its packs, nothing else of the folder', () => {
  const cases = [
    ['/', '/root/index.html', 'text/html; charset=utf-8'],
    ['/index.html?scene=CYBW', '/root/index.html', 'text/html; charset=utf-8'],
    ['/holdshort.wasm', '/root/holdshort.wasm', 'application/wasm'],
    ['/holdshort.js', '/root/holdshort.js', 'text/javascript; charset=utf-8'],
    ['/sw.js', '/root/sw.js', 'text/javascript; charset=utf-8'],
    ['/holdshort.webmanifest', '/root/holdshort.webmanifest', 'application/manifest+json'],
    ['/icons/icon-192.png', '/root/icons/icon-192.png', 'image/png'],
    ['/packs/menu.hpack', '/root/packs/menu.hpack', 'application/octet-stream'],
    ['/packs/packs.json', '/root/packs/packs.json', 'application/json'],
    ['/CMakeCache.txt', null],
    ['/compile_commands.json', null], // a .json outside packs/
    ['/packs/page.js', null],
    ['/icons/page.js', null],
    ['/src/app/holdshort.js', null],
    ['/../etc/passwd', null],
    ['/%2e%2e/etc/passwd.js', null],
    ['/packs/%2e%2e/holdshort.js', null],
    ['/packs/..%2fCMakeCache.txt', null],
    ['/.ninja_log', null],
    ['//holdshort.js', null],
    ['/%E0%A4%A', null], // not decodable
    ['/index.html%00.js', null], // a NUL: no file name has one
    ['/index.html%0a', null],
    ['/packs%5cpacks.json', null], // a backslash
    ['/__proto__/x.js', null],
    ['/packs/x.constructor', null],
    ['http://elsewhere/index.html', null], // the absolute form
    ['*', null],
  ];
  for (const [url, file, type] of cases) {
    const found = pageFile('/root', url);
    if (file === null) assert.equal(found, null, url);
    else assert.deepEqual(found, {file, type}, url);
  }
});

test('Accept-Encoding is read as browsers and proxies write it', () => {
  const cases = [
    ['gzip, deflate, br, zstd', ['gzip', 'deflate', 'br', 'zstd']],
    ['gzip;q=1.0, br;q=0', ['gzip']],
    ['BR', ['br']],
    ['', []],
    [undefined, []],
    [' , ;q=1', []],
  ];
  for (const [header, expected] of cases) assert.deepEqual([...acceptedEncodings(header)].sort(), expected.sort(), String(header));
});

describe('the running server', () => {
  const page = '<!doctype html><title>the page</title>' + 'x'.repeat(2000);
  let root, server, failing = false;
  before(async () => {
    root = fs.mkdtempSync(path.join(os.tmpdir(), 'serve-test-'));
    fs.writeFileSync(path.join(root, 'index.html'), page);
    fs.writeFileSync(path.join(root, 'index.html.gz'), zlib.gzipSync(page));
    fs.writeFileSync(path.join(root, 'index.html.br'), zlib.brotliCompressSync(page));
    fs.writeFileSync(path.join(root, 'page.js'), 'plain');
    fs.mkdirSync(path.join(root, 'packs'));
    fs.writeFileSync(path.join(root, 'packs', 'broken.hpack'), 'x'.repeat(100000));
    const open = (file) => {
      if (!file.endsWith('broken.hpack')) return fs.createReadStream(file);
      failing = true;
      // half a file, then the disk gives up
      let sent = false;
      return new Readable({
        read() {
          if (sent) return this.destroy(new Error('EIO: the disk gave up'));
          sent = true;
          this.push(Buffer.alloc(1000));
        },
      });
    };
    server = await serve(root, {port: 0, open});
  });
  after(async () => {
    await new Promise((resolve) => server.close(resolve));
    fs.rmSync(root, {recursive: true, force: true});
  });

  const get = (url, headers = {}) => fetch(`http://127.0.0.1:${server.address().port}${url}`, {headers});

  // The raw bytes of a request, as a client that is no browser might send them; the server's
  // first response line, or '' when it closed without one.
  const raw = (bytes) => new Promise((resolve, reject) => {
    const socket = net.connect(server.address().port, '127.0.0.1');
    let answer = '';
    const finish = () => {
      clearTimeout(timer);
      socket.destroy();
      resolve(answer.split('\r\n')[0]);
    };
    const timer = setTimeout(finish, 1000); // a request cut short may get no answer at all
    socket.on('data', (chunk) => {
      answer += chunk.toString('latin1');
      if (answer.includes('\r\n')) finish();
    });
    socket.on('close', finish);
    socket.on('error', (error) => (error.code === 'ECONNRESET' ? finish() : reject(error)));
    socket.write(Buffer.from(bytes, 'latin1'));
  });

  test('a pre-compressed copy goes out when the browser takes its encoding, with its own tag', async () => {
    const cases = [
      ['gzip, deflate, br', 'br'],
      ['gzip', 'gzip'],
      ['gzip, br;q=0', 'gzip'],
      ['identity', null],
    ];
    const tags = new Set();
    for (const [accept, encoding] of cases) {
      const response = await get('/', {'Accept-Encoding': accept});
      assert.equal(response.status, 200, accept);
      assert.equal(response.headers.get('content-encoding'), encoding, accept);
      assert.equal(response.headers.get('vary'), 'Accept-Encoding');
      assert.equal(await response.text(), page, `${accept}: the page, inflated by fetch`);
      tags.add(response.headers.get('etag'));
    }
    assert.equal(tags.size, 3, 'each copy has a tag of its own');
    // a file without copies goes out as it is whatever the browser takes
    const plain = await get('/page.js', {'Accept-Encoding': 'br, gzip'});
    assert.equal(plain.headers.get('content-encoding'), null);
    assert.equal(await plain.text(), 'plain');
  });

  test('no hostile request stops it', async () => {
    const hostile = [
      ['GET /index.html%00.js HTTP/1.1\r\nHost: x\r\n\r\n', /^HTTP\/1\.1 404/],
      ['GET /%00 HTTP/1.1\r\nHost: x\r\n\r\n', /^HTTP\/1\.1 404/],
      ['GET /\0 HTTP/1.1\r\nHost: x\r\n\r\n', /^HTTP\/1\.1 400/], // a NUL the parser sees
      ['GET /%E0%A4%A HTTP/1.1\r\nHost: x\r\n\r\n', /^HTTP\/1\.1 404/],
      ['GET /%%%% HTTP/1.1\r\nHost: x\r\n\r\n', /^HTTP\/1\.1 404/],
      ['GET http://elsewhere/index.html HTTP/1.1\r\nHost: x\r\n\r\n', /^HTTP\/1\.1 404/],
      ['GET * HTTP/1.1\r\nHost: x\r\n\r\n', /^HTTP\/1\.1 404/],
      ['DELETE /index.html HTTP/1.1\r\nHost: x\r\n\r\n', /^HTTP\/1\.1 405/],
      ['GET / HTTP/1.1\r\nHost: x\r\nAccept-Encoding: ;q=;;, ,br;q=abc,=,;\r\n\r\n', /^HTTP\/1\.1 200/],
      ['GET / HTTP/1.1\r\nBroken header\r\n\r\n', /^HTTP\/1\.1 400/],
      [`GET /${'a'.repeat(100000)} HTTP/1.1\r\nHost: x\r\n\r\n`, /^HTTP\/1\.1 (400|431)/],
      ['NOT HTTP AT ALL\r\n\r\n', /^HTTP\/1\.1 400/],
      ['GET / HTTP/1.1\r\nHost: x\r\n', /^$|^HTTP\/1\.1 200/], // cut off before the blank line
      ['GET /packs/broken.hpack HTTP/1.1\r\nHost: x\r\n\r\n', /^$|^HTTP\/1\.1 200/], // fails half way: cut short
    ];
    for (const [request, status] of hostile) {
      assert.match(await raw(request), status, JSON.stringify(request.slice(0, 60)));
      const after = await get('/');
      assert.equal(after.status, 200, `the server still serves after ${JSON.stringify(request.slice(0, 60))}`);
    }
    assert.ok(failing, 'the failing file was read');
  });

  test('a browser that leaves mid-answer does not stop it', async () => {
    for (let i = 0; i < 5; i++) {
      const socket = net.connect(server.address().port, '127.0.0.1');
      socket.write('GET /packs/broken.hpack HTTP/1.1\r\nHost: x\r\n\r\n');
      socket.destroy();
    }
    await new Promise((resolve) => setTimeout(resolve, 200));
    assert.equal((await get('/')).status, 200);
  });
});
