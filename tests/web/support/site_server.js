// Serves the built site (build/web/site) on a free localhost port as a static host should serve
// it (siteHeaders, which `make serve` prints): the right content types (WebAssembly must be
// application/wasm to compile while it downloads, the manifest application/manifest+json),
// every file revalidated before use (the files keep their names from one version to the next;
// an unchanged one is answered 304 Not Modified), nothing outside the site's folder. With
// `compress`, what compresses well goes out gzipped (at level 6), as a web server sends it.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.bin': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ttf': 'font/ttf',
  '.txt': 'text/plain; charset=utf-8',
};

// PNG files are compressed already.
const compressible = new Set(['.html', '.js', '.wasm', '.data', '.bin', '.webmanifest', '.svg',
                              '.ttf', '.txt']);

// The headers of a file of the site (a path inside it), without the validators.
function siteHeaders(name) {
  const ext = path.extname(name);
  const headers = {
    'content-type': types[ext] || 'application/octet-stream',
    // The names stay from version to version: asked again every time (cheap with a validator).
    'cache-control': 'no-cache',
    'x-content-type-options': 'nosniff',
  };
  return headers;
}

// Starts the server; resolves to {url, close()}.
function serveSite(root, port = 0, host = '127.0.0.1', { compress = false } = {}) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { allow: 'GET, HEAD' }).end();
      return;
    }
    if (name.endsWith('/')) {
      name += 'index.html';
    }
    const file = path.resolve(base, '.' + name);
    if (file !== base && !file.startsWith(base + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.stat(file, (statError, stat) => {
      if (statError || !stat.isFile()) {
        response.writeHead(404, { 'content-type': 'text/plain' }).end('not found');
        return;
      }
      const headers = siteHeaders(name);
      headers.etag = `W/"${stat.size.toString(16)}-${Math.round(stat.mtimeMs * 1000).toString(16)}"`;
      headers['last-modified'] = stat.mtime.toUTCString();
      if (request.headers['if-none-match'] === headers.etag) {
        response.writeHead(304, headers).end();
        return;
      }
      fs.readFile(file, (error, body) => {
        if (error) {
          response.writeHead(404, { 'content-type': 'text/plain' }).end('not found');
          return;
        }
        const ext = path.extname(file);
        if (compress && compressible.has(ext) &&
            /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
          body = zlib.gzipSync(body, { level: 6 });
          headers['content-encoding'] = 'gzip';
          headers.vary = 'accept-encoding';
        }
        headers['content-length'] = body.length;
        response.writeHead(200, headers);
        response.end(request.method === 'HEAD' ? undefined : body);
      });
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const address = server.address();
      resolve({
        url: `http://${host}:${address.port}/`,
        close: () => new Promise((done) => {
          server.close(() => done());
          server.closeAllConnections?.();
        }),
      });
    });
  });
}

module.exports = { serveSite, siteHeaders, types };
