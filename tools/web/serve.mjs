// A small static server for the page: GET and HEAD of the page's own files in one folder
// (index.html, page.js, microphone.js, holdshort.js, holdshort.wasm and packs/), each with its
// type (the browser compiles holdshort.wasm as it arrives only when it comes as application/wasm).
// Nothing else of the folder is served, and no path leaves it.
//
//   node tools/web/serve.mjs build/web [--port 8080] [--host 127.0.0.1]
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

// What may be served, by folder and extension, with its type.
const served = {
  '': {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm'},
  'packs': {'.hpack': 'application/octet-stream', '.json': 'application/json'},
};

// The file below `root` that the request path names, with its type; null when it names none
// of the page's files.
export function pageFile(root, urlPath) {
  let name;
  try {
    name = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (name === '/') name = '/index.html';
  const parts = name.split('/').slice(1);
  if (parts.length > 2 || parts.some((p) => p === '' || p.startsWith('.'))) return null;
  const folder = parts.length === 2 ? parts[0] : '';
  const type = served[folder]?.[path.extname(parts[parts.length - 1])];
  return type ? {file: path.join(root, ...parts), type} : null;
}

export function serve(root, {port = 8080, host = '127.0.0.1'} = {}) {
  const server = http.createServer((request, response) => {
    const found = request.method === 'GET' || request.method === 'HEAD' ? pageFile(root, request.url) : null;
    const fail = (status, text) => {
      response.writeHead(status, {'Content-Type': 'text/plain; charset=utf-8'});
      response.end(text + '\n');
    };
    if (!found) return fail(request.method === 'GET' || request.method === 'HEAD' ? 404 : 405, 'not here');
    fs.stat(found.file, (error, stat) => {
      if (error || !stat.isFile()) return fail(404, 'not here');
      const tag = `"${stat.size}-${stat.mtimeMs}"`;
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, {ETag: tag});
        return response.end();
      }
      response.writeHead(200, {
        'Content-Type': found.type,
        'Content-Length': stat.size,
        'Cache-Control': 'no-cache',
        ETag: tag,
      });
      if (request.method === 'HEAD') return response.end();
      fs.createReadStream(found.file).pipe(response);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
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
