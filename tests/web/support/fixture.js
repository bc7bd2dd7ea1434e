// The shared set-up of the browser test files: the built site served on localhost and one
// headless Chromium for the file, each test in its own browser context (its own storage).
'use strict';

const path = require('node:path');
const { after, before } = require('node:test');

const { launchBrowser } = require('./browser.js');
const { serveSite } = require('./site_server.js');

const siteDir = process.env.YATZY_SITE ||
                path.join(__dirname, '..', '..', '..', 'build', 'web', 'site');

// {site, browser} once the file's tests run; `browserArgs`: further switches for the browser.
function useSiteAndBrowser(browserArgs = []) {
  const env = {};
  before(async () => {
    env.site = await serveSite(siteDir);
    env.browser = await launchBrowser(browserArgs);
  });
  after(async () => {
    await env.browser?.close();
    await env.site?.close();
  });
  return env;
}

module.exports = { useSiteAndBrowser, siteDir };
