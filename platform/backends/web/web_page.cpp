// The page's elements and the browser's gesture and network state, through JavaScript.
#include "platform/backends/web/web_page.h"

#include <cstdlib>
#include <emscripten.h>

namespace {

EM_JS(void, yatzy_page_first_frame, (), {
    if (window.yatzy_first_frame_ms == = undefined) {
        window.yatzy_first_frame_ms = performance.now();
        var loading = document.getElementById("loading");
        if (loading) {
            loading.remove();
        }
        window.dispatchEvent(new Event("yatzy-first-frame"));
    }
});

EM_JS(void, yatzy_page_notice, (const char* text), {
    var notice = document.getElementById("notice");
    if (!notice) {
        return;
    }
    notice.textContent = UTF8ToString(text);
    notice.classList.add("shown");
    clearTimeout(notice.yatzyTimer);
    notice.yatzyTimer = setTimeout(
        function() { notice.classList.remove("shown"); }, 8000);
});

EM_JS(void, yatzy_page_message, (const char* text), {
    var loading = document.getElementById("loading");
    if (loading) {
        loading.remove();
    }
    var message = document.getElementById("message");
    if (message) {
        message.textContent = UTF8ToString(text);
        message.hidden = false;
    }
    var canvas = document.getElementById("canvas");
    if (canvas) {
        canvas.style.visibility = "hidden";
    }
});

EM_JS(void, yatzy_page_resume_audio, (), {
    var resume = function() {
        if (typeof AL == = "undefined" || !AL.contexts) {
            return;
        }
        for (var id in AL.contexts) {
            var context = AL.contexts[id];
            if (context&& context.audioCtx&& context.audioCtx.state == = "suspended") {
                context.audioCtx.resume();
            }
        }
    };
    [ "pointerdown", "pointerup", "touchend", "keydown", "click" ].forEach(function(type) {
        window.addEventListener(type, resume, {capture : true, passive : true});
    });
});

EM_JS(int, yatzy_page_online, (), { return navigator.onLine ? 1 : 0; });

EM_JS(void, yatzy_page_open, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); });

EM_JS(char*, yatzy_page_audio_state, (), {
    var state = "none";
    if (typeof AL != = "undefined" && AL.contexts) {
        for (var id in AL.contexts) {
            var context = AL.contexts[id];
            if (context && context.audioCtx) {
                state = context.audioCtx.state;
            }
        }
    }
    var size = lengthBytesUTF8(state) + 1;
    var out = _malloc(size);
    stringToUTF8(state, out, size);
    return out;
});

} // namespace

namespace platform::web_page {

void first_frame_shown() {
    yatzy_page_first_frame();
}

void show_notice(const std::string& text) {
    yatzy_page_notice(text.c_str());
}

void show_message(const std::string& text) {
    yatzy_page_message(text.c_str());
}

void resume_audio_on_gestures() {
    yatzy_page_resume_audio();
}

bool online() {
    return yatzy_page_online() != 0;
}

void open_in_new_tab(const std::string& url) {
    yatzy_page_open(url.c_str());
}

std::string audio_state() {
    char* text = yatzy_page_audio_state();
    std::string out(text != nullptr ? text : "none");
    std::free(text);
    return out;
}

} // namespace platform::web_page
