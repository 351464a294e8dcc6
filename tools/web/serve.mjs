// A small static server for the page: GET and HEAD of the page's own files in one folder
// (index.html, page.js, microphone.js, sw.js, the web app manifest, icons/, holdshort.js,
// holdshort.wasm and packs/), each with its type (the browser compiles holdshort.wasm as it
// arrives only when it comes as application/wasm). A pre-compressed copy beside a file (FILE.br,
// FILE.gz, made by the build) goes out instead when the browser accepts that encoding, as a
// static host's gzip_static does. Nothing else of the folder is served, no path leaves it, and
// no request, however malformed, stops the server.
//
//   node tools/web/serve.mjs build/web [--port 8080] [--host 127.0.0.1]
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

// What may be served, by folder and extension, with its type.
const served = {
  '': {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
  },
  'icons': {'.png': 'image/png'},
  'packs': {'.hpack': 'application/octet-stream', '.json': 'application/json'},
};

// The encodings a file may have a copy in, best first, with the copy's suffix.
const encodings = [['br', '.br'], ['gzip', '.gz']];

// The file below `root` that the request path names, with its type; null when it names none
// of the page's files.
export function pageFile(root, urlPath) {
  let name;
  try {
    name = decodeURIComponent(String(urlPath).split('?')[0]);
  } catch {
    return null;
  }
  if (name === '/') name = '/index.html';
  if (!name.startsWith('/') || /[\0-\x1f\x7f\\]/.test(name)) return null;
  const parts = name.split('/').slice(1);
  if (parts.length > 2 || parts.some((p) => p === '' || p.startsWith('.'))) return null;
  const folder = parts.length === 2 ? parts[0] : '';
  const extension = path.extname(parts[parts.length - 1]);
  const type = Object.hasOwn(served, folder) && Object.hasOwn(served[folder], extension) ? served[folder][extension] : null;
  return type ? {file: path.join(root, ...parts), type} : null;
}

// The encodings that an Accept-Encoding header accepts ("gzip, br;q=0" accepts gzip only).
export function acceptedEncodings(header) {
  const accepted = new Set();
  for (const item of String(header ?? '').split(',')) {
    const [name, ...parameters] = item.trim().toLowerCase().split(';');
    const q = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) accepted.add(name);
  }
  return accepted;
}

// The copy of `file` to send: its best pre-compressed copy the browser accepts, else itself.
function chooseCopy(file, acceptEncoding, done) {
  const accepted = acceptedEncodings(acceptEncoding);
  const candidates = encodings.filter(([name]) => accepted.has(name));
  const next = (i) => {
    if (i === candidates.length) {
      return fs.stat(file, (error, stat) => done(error || !stat.isFile() ? null : {file, stat, encoding: null}));
    }
    const [encoding, suffix] = candidates[i];
    fs.stat(file + suffix, (error, stat) => (error || !stat.isFile() ? next(i + 1) : done({file: file + suffix, stat, encoding})));
  };
  next(0);
}

// `open` makes the stream of a file's bytes (the tests hand in one that fails).
export function serve(root, {port = 8080, host = '127.0.0.1', open = fs.createReadStream} = {}) {
  const respond = (request, response) => {
    const readable = request.method === 'GET' || request.method === 'HEAD';
    const found = readable ? pageFile(root, request.url) : null;
    const fail = (status, text) => {
      response.writeHead(status, {'Content-Type': 'text/plain; charset=utf-8'});
      response.end(text + '\n');
    };
    if (!found) return fail(readable ? 404 : 405, readable ? 'not here' : 'only GET and HEAD');
    chooseCopy(found.file, request.headers['accept-encoding'], (copy) => {
      if (!copy) return fail(404, 'not here');
      const tag = `"${copy.stat.size}-${copy.stat.mtimeMs}${copy.encoding ? '-' + copy.encoding : ''}"`;
      const headers = {'Cache-Control': 'no-cache', ETag: tag, Vary: 'Accept-Encoding'};
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, headers);
        return response.end();
      }
      if (copy.encoding) headers['Content-Encoding'] = copy.encoding;
      response.writeHead(200, {...headers, 'Content-Type': found.type, 'Content-Length': copy.stat.size});
      if (request.method === 'HEAD') return response.end();
      const stream = open(copy.file);
      // a file that fails half way cannot be told in the status any more: the browser sees a
      // cut response (its length falls short) and the server goes on
      stream.on('error', (error) => {
        console.error(`serve: ${copy.file}: ${error.message}`);
        response.destroy();
      });
      stream.pipe(response);
    });
  };
  const server = http.createServer((request, response) => {
    response.on('error', () => {}); // a browser that went away mid-answer
    try {
      respond(request, response);
    } catch (error) {
      console.error(`serve: ${JSON.stringify(request.url)}: ${error.message}`);
      if (!response.headersSent) response.writeHead(500, {'Content-Type': 'text/plain; charset=utf-8'});
      response.end();
    }
  });
  // a request the HTTP parser refuses (a NUL in the line, a broken header) gets 400, not a crash
  server.on('clientError', (error, socket) => {
    if (socket.writable && !socket.destroyed) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
    else socket.destroy();
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      server.off('error', reject);
      server.on('error', (error) => console.error(`serve: ${error.message}`));
      resolve(server);
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 && at + 1 < args.length ? args.splice(at, 2)[1] : fallback;
  };
  const port = Number(option('--port', '8080'));
  const host = option('--host', '127.0.0.1');
  const root = args[0];
  if (!root || !fs.existsSync(path.join(root, 'index.html'))) {
    console.error(`serve: no page in '${root || ''}' (build it with ./scripts/web --build)`);
    process.exit(2);
  }
  serve(path.resolve(root), {port, host}).then(
      (server) => console.log(`serve: the page is at http://${host}:${server.address().port}/ (Ctrl-C stops)`),
      (error) => {
        console.error(`serve: ${host}:${port}: ${error.message}`);
        process.exit(1);
      });
}
