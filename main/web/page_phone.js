// The page on a phone's screen, inlined into the page by the build: no zooming by pinching or by
// tapping twice, which would move the table under the player's fingers (the viewport's
// user-scalable=no and the page's touch-action: none cover most browsers; Safari needs its own
// gesture events stopped, and a second finger's move). Pull-to-refresh and the page's scrolling
// are off in the page's style (overscroll-behavior, touch-action), and the canvas stays inside
// the screen's safe area (env(safe-area-inset-*)).
(function () {
  'use strict';
  var stop = function (event) {
    if (event.cancelable) {
      event.preventDefault();
    }
  };
  ['gesturestart', 'gesturechange', 'gestureend', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, stop, { passive: false });
  });
  document.addEventListener('touchmove', function (event) {
    if (event.touches && event.touches.length > 1) {
      stop(event);
    }
  }, { passive: false });
})();
