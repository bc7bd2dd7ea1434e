#!/usr/bin/env node
// Writes the site's service worker, SITE_DIR/sw.js, from main/web/service_worker.js: stamped
// with the site's version (a digest of the kept files' names and bytes, so any change to them
// makes a new version, which browsers take as an update) and the list of files it keeps for
// offline play. Run by the build once the site is put together; the browser tests run it on a
// changed copy of the site to make a second version of it.
//   node stamp_site.js SITE_DIR FILE...   (FILE: a path inside SITE_DIR, / between folders)
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

const template = path.join(__dirname, 'service_worker.js');

// The version of the site whose files are `files` (paths inside `dir`).
function siteVersion(dir, files) {
  const digest = crypto.createHash('sha256');
  for (const file of files) {
    const body = fs.readFileSync(path.join(dir, file));
    digest.update(`${file}\n${body.length}\n`);
    digest.update(body);
  }
  return digest.digest('hex').slice(0, 16);
}

// Writes dir/sw.js; returns the version.
function stampSite(dir, files) {
  for (const file of files) {
    if (!/^[A-Za-z0-9._-]+(\/[A-Za-z0-9._-]+)*$/.test(file) || file.split('/').includes('..')) {
      throw new Error(`${file}: not a plain path inside the site`);
    }
    if (!fs.statSync(path.join(dir, file)).isFile()) {
      throw new Error(`${path.join(dir, file)} is not a file`);
    }
  }
  const version = siteVersion(dir, files);
  const text = fs.readFileSync(template, 'utf8');
  const marks = ['__SITE_VERSION__', '__SITE_FILES__'];
  for (const mark of marks) {
    if (!text.includes(mark)) {
      throw new Error(`${template} lacks ${mark}`);
    }
  }
  const stamped = text.replace('__SITE_VERSION__', version)
    .replace('__SITE_FILES__', JSON.stringify(files));
  fs.writeFileSync(path.join(dir, 'sw.js'), stamped);
  return version;
}

// The files a stamped site's worker keeps, read back from its sw.js.
function keptFiles(dir) {
  const text = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  const found = /^const kept = (\[.*\]);$/m.exec(text);
  if (!found) {
    throw new Error(`${path.join(dir, 'sw.js')} names no kept files`);
  }
  return JSON.parse(found[1]);
}

if (require.main === module) {
  const [dir, ...files] = process.argv.slice(2);
  if (!dir || files.length === 0) {
    console.error('usage: node stamp_site.js SITE_DIR FILE...');
    process.exit(2);
  }
  try {
    const version = stampSite(dir, files);
    console.log(`${path.join(dir, 'sw.js')}: version ${version}, ${files.length} files kept`);
  } catch (error) {
    console.error(`stamp_site: ${error.message}`);
    process.exit(1);
  }
}

module.exports = { stampSite, siteVersion, keptFiles };
