// The page's reading hooks (page_hooks.cpp), as functions of the window: each calls one exported
// hook and answers its JSON as a value. Linked into the game with --js-library.
'use strict';

mergeInto(LibraryManager.library, {
  yatzy_install_hooks: function () {
    var call = function (name, argument) {
      if (!Module.calledRun) {
        return null;
      }
      return JSON.parse(ccall(name, 'string', ['string'], [argument || '']));
    };
    // The rectangle in CSS pixels of the page (the hook measures from the canvas's corner).
    window.yatzy_rect = function (name) {
      var rect = call('yatzy_hook_rect', name);
      if (rect) {
        var canvas = document.getElementById('canvas').getBoundingClientRect();
        rect.x += canvas.left;
        rect.y += canvas.top;
      }
      return rect;
    };
    // Every shown button's rectangle, the same way.
    window.yatzy_controls = function () {
      var controls = call('yatzy_hook_controls');
      if (controls) {
        var canvas = document.getElementById('canvas').getBoundingClientRect();
        controls.forEach(function (rect) {
          rect.x += canvas.left;
          rect.y += canvas.top;
        });
      }
      return controls;
    };
    window.yatzy_get = function (name) { return call('yatzy_hook_get', name); };
    window.yatzy_state = function (name) { return call('yatzy_hook_state', name); };
    window.yatzy_scene = function () { return call('yatzy_hook_scene'); };
    window.yatzy_frame = function () { return call('yatzy_hook_frame'); };
    window.yatzy_time = function () { return call('yatzy_hook_time'); };
    window.yatzy_speed = function (speed) { return call('yatzy_hook_speed', String(speed)); };
    window.yatzy_audio = function () { return call('yatzy_hook_audio'); };
  },
});
