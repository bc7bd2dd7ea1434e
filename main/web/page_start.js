// The page's head start, inlined into the page by the build (main/web/CMakeLists.txt) after the
// Module object is made and before the game's script: the slow parts of the start begin at once
// instead of one after the other. The WebAssembly is fetched and compiled while the script
// downloads, and the WebGL 2 context is made at the canvas's final size meanwhile (making it
// and then sizing it would cost the start a second drawing buffer); the game's own context
// request then gets this same context back. Without streaming compilation the game's script
// fetches the WebAssembly itself, as it would without this file.
(function () {
  'use strict';
  var Module = window.Module;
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
          return WebAssembly.instantiate(module, imports).then(function (instance) {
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
      depth: true,
      stencil: false,
      antialias: true,
      premultipliedAlpha: true,
      preserveDrawingBuffer: true,
      powerPreference: 'default',
      failIfMajorPerformanceCaveat: false,
    });
  } catch (ignored) {
    // The game makes its own context, and says so when it cannot.
  }
})();
