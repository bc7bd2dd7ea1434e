// The page's head start, inlined into the page by the build (main/web/CMakeLists.txt) after the
// Module object is made and before the game's script: the slow parts of the start begin at once
// instead of one after the other. The WebAssembly is fetched and compiled while the script
// downloads, and the WebGL 2 context is made at the canvas's final size meanwhile (making it
// and then sizing it would cost the start a second drawing buffer); the game's own context
// request then gets this same context back; the first screen's pictures are fetched and decoded
// by the browser. Without streaming compilation the game's script fetches the WebAssembly
// itself, as it would without this file.
(function () {
  'use strict';
  var Module = window.Module;
  // The steps of the start as User Timing marks (make web-measure prints when each comes).
  function mark(step) {
    if (window.performance && performance.mark) {
      performance.mark('yatzy:' + step);
    }
  }
  // The first screen's pictures (pictures/NAME.png), fetched now and decoded by the browser on
  // a thread of their own (picture_decoder.js) while the game loads and sets up; the renderer
  // takes them from window.yatzyPictures (name to ImageBitmap, null for one that could not be
  // had; web_library.js) instead of decoding them itself, and the game draws its first frame
  // once each is there or has failed (window.yatzyPicturesDecoded). One that failed, or every
  // one in a browser without workers or createImageBitmap, the game draws itself.
  var names = [/* the first screen's pictures */];
  var pictures = {};
  window.yatzyPictures = pictures;
  window.yatzyPicturesDecoded = new Promise(function (resolve) {
    var left = names.length;
    var decoder = null;
    function settle(name, bitmap, why) {
      if (!Object.prototype.hasOwnProperty.call(pictures, name) && names.indexOf(name) >= 0) {
        pictures[name] = bitmap || null;
        if (!bitmap) {
          console.warn('yatzy: the picture ' + name + ' could not be had (' + why + '); the ' +
                       'game draws it');
        }
        if (--left === 0) {
          resolve();
        }
      }
    }
    function failAll(why) {
      names.forEach(function (name) { settle(name, null, why); });
    }
    if (left === 0) {
      resolve();
      return;
    }
    if (!window.Worker || !window.createImageBitmap) {
      failAll('this browser decodes no pictures for the game');
      return;
    }
    try {
      decoder = new Worker('picture_decoder.js');
    } catch (error) {
      failAll(String((error && error.message) || error));
      return;
    }
    decoder.onmessage = function (event) {
      var answer = event.data || {};
      settle(String(answer.name), answer.bitmap, answer.error);
    };
    decoder.onerror = function (event) {
      failAll('the decoder stopped: ' + ((event && event.message) || 'no reason given'));
    };
  }).then(function () {
    mark('pictures decoded');
    window.yatzyPicturesDecoded = null; // nothing to wait for any longer
  });

  if (window.WebAssembly && WebAssembly.compileStreaming && window.fetch) {
    var compiled = WebAssembly.compileStreaming(fetch('yatzy.wasm', { credentials: 'same-origin' }))
      .catch(function () {
        // A server that sends another content type than application/wasm: compiled whole.
        return fetch('yatzy.wasm', { credentials: 'same-origin' })
          .then(function (response) {
            if (!response.ok) {
              throw new Error('yatzy.wasm could not be fetched (' + response.status + ')');
            }
            return response.arrayBuffer();
          })
          .then(function (bytes) { return WebAssembly.compile(bytes); });
      });
    Module.instantiateWasm = function (imports, receive) {
      compiled
        .then(function (module) {
          mark('compiled');
          return WebAssembly.instantiate(module, imports).then(function (instance) {
            mark('instantiated');
            receive(instance, module);
          });
        })
        .catch(function (error) { Module.onAbort(String((error && error.message) || error)); });
      return {}; // the exports come through `receive`
    };
  }

  // The same attributes as the game asks for (platform/backends/web/web_canvas.cpp), and the
  // same size as it gives the canvas (canvas_fit.cpp: the CSS size at the pixel ratio, the longer
  // side at most 4096 pixels).
  var canvas = Module.canvas;
  try {
    var box = canvas.getBoundingClientRect();
    var cssWidth = Math.max(1, Math.round(box.width));
    var cssHeight = Math.max(1, Math.round(box.height));
    var ratio = window.devicePixelRatio > 0 ? window.devicePixelRatio : 1;
    var longer = Math.max(cssWidth, cssHeight) * ratio;
    if (longer > 4096) {
      ratio *= 4096 / longer;
    }
    canvas.width = Math.min(4096, Math.max(1, Math.round(cssWidth * ratio)));
    canvas.height = Math.min(4096, Math.max(1, Math.round(cssHeight * ratio)));
    canvas.getContext('webgl2', {
      alpha: false,
      depth: false,
      stencil: false,
      antialias: false,
      premultipliedAlpha: true,
      preserveDrawingBuffer: false,
      powerPreference: 'default',
      failIfMajorPerformanceCaveat: false,
    });
    mark('context');
  } catch (ignored) {
    // The game makes its own context, and says so when it cannot.
  }
})();
