// Decodes the first screen's pictures for the page (page_start.js), on a thread of its own: the
// page's own thread is busy loading and setting up the game meanwhile, and a decode begun from
// there waits for it at every step. Fetches each (pictures/NAME.png) and sends it back as an ImageBitmap with the pixels as the file has them (alpha not multiplied
// in, no colour conversion), or why it could not.
'use strict';

// The names, written in by the build (main/web/CMakeLists.txt): the decoding begins as soon as
// the thread runs, with no message from the page to wait for.
[/* the first screen's pictures */].forEach(function (name) {
  fetch('pictures/' + name + '.png', { credentials: 'same-origin' })
    .then(function (response) {
      if (!response.ok) {
        throw new Error('status ' + response.status);
      }
      return response.blob();
    })
    .then(function (blob) {
      return createImageBitmap(blob, { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
    })
    .then(function (bitmap) {
      self.postMessage({ name: name, bitmap: bitmap }, [bitmap]);
    }, function (error) {
      self.postMessage({ name: name, error: String((error && error.message) || error) });
    });
});
