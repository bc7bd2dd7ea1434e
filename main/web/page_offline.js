// The page's side of offline play, inlined into the page by the build: soon after the first
// frame is shown it registers the service worker (sw.js), which keeps the site for the next
// visits. When a new version of the site has been installed beside the one playing, the page
// says so; the new version is taken when the page next starts, before the game does, so no
// match is ever under way when the version changes. The game itself knows nothing of this.
(function () {
  'use strict';
  var workers = navigator.serviceWorker;
  if (!workers || !window.Promise) {
    return; // an old browser, or a page not served securely: every visit loads from the network
  }
  var Module = window.Module;

  var notice = function (text) {
    var line = document.getElementById('notice');
    if (line) {
      line.textContent = text;
      line.classList.add('shown');
      clearTimeout(line.yatzyTimer);
      line.yatzyTimer = setTimeout(function () { line.classList.remove('shown'); }, 8000);
    }
  };

  // At the start: a version that waits takes over (when no other tab plays), and the page loads
  // again under it; the game's main waits for the answer, which comes long before the game's
  // script and WebAssembly are ready.
  var ready = workers.getRegistration().then(function (registration) {
    if (!registration || !registration.waiting || !workers.controller) {
      return;
    }
    return new Promise(function (resolve) {
      // Listened for before asking: the new version may take over before its answer arrives.
      workers.addEventListener('controllerchange', function () { location.reload(); });
      var ask = function (tries) {
        var waiting = registration.waiting;
        if (!waiting) {
          resolve();
          return;
        }
        var channel = new MessageChannel();
        channel.port1.onmessage = function (event) {
          if (event.data === 'taking-over') {
            return; // the page loads again under it (controllerchange)
          }
          if (tries > 1) {
            // Another tab, or this tab's page before a reload, not gone yet: asked again.
            setTimeout(function () { ask(tries - 1); }, 250);
          } else {
            resolve(); // another tab plays this version: the new one waits for both to close
          }
        };
        waiting.postMessage('take-over', [channel.port2]);
      };
      ask(4);
      // A worker that never answers, or whose activation is held up: this version plays, and
      // the new one is taken at a later start.
      setTimeout(resolve, 2500);
    });
  }).catch(function () {});
  Module.preRun = [].concat(Module.preRun || [], [function () {
    Module.addRunDependency('yatzy-version');
    ready.then(function () { Module.removeRunDependency('yatzy-version'); });
  }]);

  var watch = function (registration) {
    var installing = registration.installing;
    if (!installing) {
      return;
    }
    installing.addEventListener('statechange', function () {
      // Installed while an older version controls the page: the new one waits for the next start.
      if (installing.state === 'installed' && workers.controller) {
        window.yatzy_update_ready = true;
        notice('An update of Yatzy is ready: it starts the next time the game starts.');
        window.dispatchEvent(new Event('yatzy-update-ready'));
      }
    });
  };
  var lastCheck = 0;
  var register = function () {
    workers.register('sw.js').then(function (registration) {
      lastCheck = Date.now();
      if (registration.waiting && workers.controller) {
        window.yatzy_update_ready = true; // installed earlier, waiting on another tab
      }
      watch(registration);
      registration.addEventListener('updatefound', function () { watch(registration); });
      // A page left open for long looks for a new version when it comes back to the screen.
      document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'visible' && Date.now() - lastCheck > 3600 * 1000) {
          lastCheck = Date.now();
          registration.update().catch(function () {});
        }
      });
    }).catch(function (error) {
      console.warn('offline play is not available: ' + ((error && error.message) || error));
    });
  };
  // Once the first frame is on the screen, when the page has a moment: the worker's install
  // fetches the whole site again, which should not hold up the first frames.
  window.addEventListener('yatzy-first-frame', function () {
    requestAnimationFrame(function () {
      if (window.requestIdleCallback) {
        requestIdleCallback(register, { timeout: 2000 });
      } else {
        setTimeout(register, 200);
      }
    });
  });
})();
