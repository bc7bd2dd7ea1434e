// The browser backend's JavaScript: the parts that only the page can do (localStorage, the
// pointer listeners, the page's elements, Web Audio's resume on a gesture, the online state),
// linked into the game with --js-library. Each function here is declared `extern "C"` in the C++
// file that uses it. Texts returned to C++ are allocated with malloc; the caller frees them.
'use strict';

mergeInto(LibraryManager.library, {
  $yatzyText__deps: ['malloc'],
  $yatzyText: function (text) {
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  },

  // --- localStorage (browser_storage.cpp)

  // {"ok":true,"entries":[[name,value],...]} for the entries whose names begin with the prefix
  // (the prefix taken off), or {"ok":false,"error":text} when the browser withholds the storage.
  yatzy_storage_list__deps: ['$yatzyText'],
  yatzy_storage_list: function (prefixText) {
    var answer;
    try {
      var storage = window.localStorage;
      if (!storage) {
        throw new Error('localStorage is missing');
      }
      var prefix = UTF8ToString(prefixText);
      var entries = [];
      var unreadable = [];
      // A lone UTF-16 surrogate has no UTF-8 form: such an entry is passed over on its own (and
      // named with the surrogate replaced), never the whole listing.
      var lone = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?:^|[^\uD800-\uDBFF])[\uDC00-\uDFFF]/;
      var loneAll = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(^|[^\uD800-\uDBFF])[\uDC00-\uDFFF]/g;
      for (var i = 0; i < storage.length; i++) {
        var name = storage.key(i);
        if (name !== null && name.startsWith(prefix)) {
          var value = String(storage.getItem(name));
          var key = name.substring(prefix.length);
          if (lone.test(key) || lone.test(value)) {
            unreadable.push(key.replace(loneAll, '$1\uFFFD'));
          } else {
            entries.push([key, value]);
          }
        }
      }
      answer = { ok: true, entries: entries, unreadable: unreadable };
    } catch (e) {
      answer = { ok: false, error: String((e && e.message) || e) };
    }
    return yatzyText(JSON.stringify(answer));
  },

  // Applies {"clear":bool,"set":[[name,value],...]} to the entries with the prefix: all or
  // nothing. Returns 0 when done; otherwise every prefixed entry is put back as it was and the
  // error is returned.
  yatzy_storage_apply__deps: ['$yatzyText'],
  yatzy_storage_apply: function (prefixText, batchText) {
    var prefix = UTF8ToString(prefixText);
    var batch = JSON.parse(UTF8ToString(batchText));
    var storage = null;
    var before = {};
    // Only the tab that holds the page's tab lock writes (main/web/shell.html): one whose lock
    // another tab has taken writes nothing more.
    if (window.yatzyTabLock && !window.yatzyTabLock.holds()) {
      return yatzyText('another tab of the game holds the storage now');
    }
    try {
      storage = window.localStorage;
      if (!storage) {
        throw new Error('localStorage is missing');
      }
      for (var i = 0; i < storage.length; i++) {
        var name = storage.key(i);
        if (name !== null && name.startsWith(prefix)) {
          before[name] = storage.getItem(name);
        }
      }
      if (batch.clear) {
        Object.keys(before).forEach(function (old) { storage.removeItem(old); });
      }
      batch.set.forEach(function (entry) { storage.setItem(prefix + entry[0], entry[1]); });
      return 0;
    } catch (e) {
      var message = (e && e.name === 'QuotaExceededError') ? 'the storage is full'
                                                            : String((e && e.message) || e);
      try {
        if (storage) {
          var added = [];
          for (var k = 0; k < storage.length; k++) {
            var key = storage.key(k);
            if (key !== null && key.startsWith(prefix) && !(key in before)) {
              added.push(key);
            }
          }
          added.forEach(function (key) { storage.removeItem(key); });
          Object.keys(before).forEach(function (key) {
            if (storage.getItem(key) !== before[key]) {
              storage.setItem(key, before[key]);
            }
          });
        }
      } catch (ignored) {
        message += '; the earlier values could not all be put back';
      }
      return yatzyText(message);
    }
  },

  // --- the canvas's pointer (web_canvas.cpp)

  // Pointer events carry mouse, touch and pen alike. Only one pointer plays at a time (the first
  // finger); it is captured so that its release is seen also outside the canvas. A cancelled one
  // (the browser took the gesture) ends without a click. Each reaches yatzy_canvas_pointer(kind,
  // x, y): 0 down, 1 move, 2 up, 3 cancelled; CSS pixels from the canvas's top left.
  yatzy_canvas_listen: function (elementId) {
    var canvas = document.getElementById(UTF8ToString(elementId));
    var active = null;
    var send = function (kind, e) {
      var r = canvas.getBoundingClientRect();
      _yatzy_canvas_pointer(kind, e.clientX - r.left, e.clientY - r.top);
    };
    canvas.addEventListener('pointerdown', function (e) {
      if (active !== null || !e.isPrimary || (e.pointerType === 'mouse' && e.button !== 0)) {
        return;
      }
      active = e.pointerId;
      try {
        canvas.setPointerCapture(e.pointerId);
      } catch (ignored) {
        // the pointer is already gone
      }
      send(0, e);
      e.preventDefault();
    });
    canvas.addEventListener('pointermove', function (e) {
      if (e.pointerId === active) {
        send(1, e);
      }
    });
    canvas.addEventListener('pointerup', function (e) {
      if (e.pointerId === active) {
        active = null;
        send(2, e);
        e.preventDefault();
      }
    });
    canvas.addEventListener('pointercancel', function (e) {
      if (e.pointerId === active) {
        active = null;
        _yatzy_canvas_pointer(3, 0, 0);
      }
    });
    // The wheel in notches, positive to scroll up: a line mode counts three lines a notch, the
    // pixel mode about a hundred pixels.
    canvas.addEventListener('wheel', function (e) {
      var per = e.deltaMode === 1 ? 3 : (e.deltaMode === 2 ? 1 : 100);
      var r = canvas.getBoundingClientRect();
      _yatzy_canvas_wheel(e.clientX - r.left, e.clientY - r.top, -e.deltaY / per);
      e.preventDefault();
    }, { passive: false });
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  },

  // --- the page (web_page.cpp)

  yatzy_page_first_frame: function () {
    if (window.yatzy_first_frame_ms === undefined) {
      window.yatzy_first_frame_ms = performance.now();
      if (performance.mark) {
        performance.mark('yatzy:first frame drawn');
      }
      var loading = document.getElementById('loading');
      if (loading) {
        loading.remove();
      }
      window.dispatchEvent(new Event('yatzy-first-frame'));
    }
  },

  yatzy_page_mark: function (step) {
    if (window.performance && performance.mark) {
      performance.mark('yatzy:' + UTF8ToString(step));
    }
  },

  // The pictures page_start.js decoded (window.yatzyPictures: name to ImageBitmap, or null
  // for one it could not have); one taken leaves the list.
  yatzy_page_put_picture: function (name, width, height) {
    var pictures = window.yatzyPictures;
    var key = UTF8ToString(name);
    var bitmap = pictures ? pictures[key] : null;
    if (!bitmap || bitmap.width !== width || bitmap.height !== height || !GLctx) {
      return 0;
    }
    // WebGL takes an ImageBitmap as it was decoded (its own options, not the unpack settings,
    // say whether alpha is multiplied in and colours converted).
    GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA8, GLctx.RGBA, GLctx.UNSIGNED_BYTE, bitmap);
    delete pictures[key]; // the texture holds it now
    if (bitmap.close) {
      bitmap.close();
    }
    return 1;
  },

  // 1 when the pictures page_start.js decodes are all decoded (or have failed), or it decodes
  // none; else 0, and yatzy_page_pictures_decoded is called once they are.
  yatzy_page_await_pictures: function () {
    var decoded = window.yatzyPicturesDecoded;
    if (!decoded) {
      return 1;
    }
    decoded.then(function () { _yatzy_page_pictures_decoded(); });
    return 0;
  },

  yatzy_page_notice: function (text) {
    var notice = document.getElementById('notice');
    if (!notice) {
      return;
    }
    notice.textContent = UTF8ToString(text);
    notice.classList.add('shown');
    clearTimeout(notice.yatzyTimer);
    notice.yatzyTimer = setTimeout(function () { notice.classList.remove('shown'); }, 8000);
  },

  yatzy_page_message: function (text) {
    var loading = document.getElementById('loading');
    if (loading) {
      loading.remove();
    }
    var message = document.getElementById('message');
    if (message) {
      message.textContent = UTF8ToString(text);
      message.hidden = false;
    }
    var canvas = document.getElementById('canvas');
    if (canvas) {
      canvas.style.visibility = 'hidden';
    }
  },

  // Browsers start Web Audio only from a user's gesture: the first gesture opens the game's
  // audio (yatzy_page_gesture), and every gesture resumes the OpenAL contexts that are suspended
  // (also after the system suspended them again).
  yatzy_page_resume_audio__deps: ['$AL'],
  yatzy_page_resume_audio: function () {
    var resume = function () {
      _yatzy_page_gesture();
      for (var id in AL.contexts) {
        var context = AL.contexts[id];
        if (context && context.audioCtx && context.audioCtx.state === 'suspended') {
          context.audioCtx.resume();
        }
      }
    };
    ['pointerdown', 'pointerup', 'touchend', 'keydown', 'click'].forEach(function (type) {
      window.addEventListener(type, resume, { capture: true, passive: true });
    });
  },

  // The page hidden: every context suspended; shown again: resumed (a browser that wants a
  // gesture for it gets the next one, above).
  yatzy_page_pause_audio__deps: ['$AL'],
  yatzy_page_pause_audio: function (paused) {
    for (var id in AL.contexts) {
      var context = AL.contexts[id];
      if (context && context.audioCtx) {
        var done = paused ? context.audioCtx.suspend() : context.audioCtx.resume();
        if (done && done.catch) {
          done.catch(function () {});
        }
      }
    }
  },

  // A screen wake lock while the game wants one, where the browser offers the API. The browser
  // lets it go whenever the page is hidden; it is asked for again when the page is back.
  $yatzyAwake: { wanted: false, lock: null, asking: false, listening: false },
  yatzy_page_keep_awake__deps: ['$yatzyAwake'],
  yatzy_page_keep_awake: function (on) {
    var awake = yatzyAwake;
    awake.wanted = !!on;
    if (!navigator.wakeLock) {
      return;
    }
    var update = function () {
      if (awake.wanted && !awake.lock && !awake.asking && document.visibilityState === 'visible') {
        awake.asking = true;
        navigator.wakeLock.request('screen').then(function (lock) {
          awake.asking = false;
          awake.lock = lock;
          lock.addEventListener('release', function () {
            if (awake.lock === lock) {
              awake.lock = null;
            }
          });
          if (!awake.wanted) {
            update();
          }
        }, function () {
          awake.asking = false; // refused (battery saver, a hidden page): the screen may sleep
        });
      } else if (!awake.wanted && awake.lock) {
        var lock = awake.lock;
        awake.lock = null;
        lock.release().catch(function () {});
      }
    };
    if (!awake.listening) {
      awake.listening = true;
      document.addEventListener('visibilitychange', update);
    }
    update();
  },

  yatzy_page_audio_state__deps: ['$AL', '$yatzyText'],
  yatzy_page_audio_state: function () {
    var state = 'none';
    for (var id in AL.contexts) {
      var context = AL.contexts[id];
      if (context && context.audioCtx) {
        state = context.audioCtx.state;
      }
    }
    return yatzyText(state);
  },

  yatzy_page_online: function () {
    return navigator.onLine ? 1 : 0;
  },

  yatzy_page_open: function (url) {
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
  },
});
