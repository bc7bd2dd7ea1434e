// WebGL 2 context, canvas size and input listeners.
#include "platform/backends/web/web_canvas.h"

#include "platform/backends/web/dom_keys.h"

#include <emscripten/html5.h>

#include <emscripten.h>

// From web_library.js: installs the canvas's pointer listeners, which call
// yatzy_canvas_pointer.
extern "C" void yatzy_canvas_listen(const char* element_id);

namespace {

platform::WebCanvas* current = nullptr; // the page's one canvas, for the pointer listeners

} // namespace

// Called by the wheel listener: notches turned (positive: scroll up) over a CSS point.
extern "C" EMSCRIPTEN_KEEPALIVE void yatzy_canvas_wheel(double x, double y, double steps) {
    if (current != nullptr) {
        current->wheel(x, y, steps);
    }
}

// Called by the pointer listeners.
extern "C" EMSCRIPTEN_KEEPALIVE void yatzy_canvas_pointer(int kind, double x, double y) {
    if (current != nullptr) {
        current->pointer(kind, x, y);
    }
}

namespace platform {

std::unique_ptr<WebCanvas> WebCanvas::open(const std::string& element_id, std::string& error) {
    if (current != nullptr) {
        error = "the page already has the game's canvas";
        return nullptr;
    }
    const std::string selector = "#" + element_id;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // The renderer draws into a multisampled framebuffer of its own, which keeps the picture
    // between frames (a frame draws only what changed on it), and resolves it into the canvas's
    // drawing buffer: that needs no depth, no samples and nothing kept. A context with its own
    // antialiasing takes the browser three times longer to make, while the page waits.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The renderer draws with WebGL 2's core alone; turning every extension on costs some 20 ms
    // of the start in Chromium.
    attributes.enableExtensionsByDefault = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (context <= 0) {
        error = "this browser cannot show WebGL 2, which the game needs";
        return nullptr;
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        emscripten_webgl_destroy_context(context);
        error = "the WebGL 2 context cannot be used";
        return nullptr;
    }
    std::unique_ptr<WebCanvas> canvas(new WebCanvas(selector, static_cast<long>(context)));
    current = canvas.get();
    yatzy_canvas_listen(element_id.c_str());
    auto key = [](int type, const EmscriptenKeyboardEvent* e, void* self) -> EM_BOOL {
        return on_key(type, e, self);
    };
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, canvas.get(), EM_TRUE, key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, canvas.get(), EM_TRUE, key);
    emscripten_set_webglcontextlost_callback(
        selector.c_str(), canvas.get(), EM_TRUE,
        [](int type, const void* reserved, void* self) -> EM_BOOL {
            return on_context_lost(type, reserved, self);
        });
    canvas->update_size();
    return canvas;
}

WebCanvas::WebCanvas(std::string selector, long context)
    : selector_(std::move(selector))
    , context_(context) {}

WebCanvas::~WebCanvas() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
    if (current == this) {
        current = nullptr;
    }
}

void WebCanvas::update_size() {
    double css_width = 0.0;
    double css_height = 0.0;
    emscripten_get_element_css_size(selector_.c_str(), &css_width, &css_height);
    const CanvasFit fit = fit_canvas(css_width, css_height, emscripten_get_device_pixel_ratio());
    if (fit.pixel_width != fit_.pixel_width || fit.pixel_height != fit_.pixel_height) {
        emscripten_set_canvas_element_size(selector_.c_str(), fit.pixel_width, fit.pixel_height);
    }
    fit_ = fit;
}

void WebCanvas::pointer(int kind, double x, double y) {
    if (on_input_) {
        on_input_();
    }
    if (input_ == nullptr) {
        return;
    }
    const Vec2 at(static_cast<float>(x), static_cast<float>(y));
    switch (kind) {
    case 0:
        input_->pointer_down(at);
        break;
    case 1:
        input_->pointer_move(at);
        break;
    case 2:
        input_->pointer_up(at);
        break;
    default:
        // Released far outside the canvas: nothing takes it as a click.
        input_->pointer_up({-1e6f, -1e6f});
        break;
    }
}

void WebCanvas::wheel(double x, double y, double steps) {
    if (on_input_) {
        on_input_();
    }
    if (input_ != nullptr) {
        input_->wheel({static_cast<float>(x), static_cast<float>(y)}, static_cast<float>(steps));
    }
}

int WebCanvas::on_key(int type, const void* event, void* self) {
    auto* canvas = static_cast<WebCanvas*>(self);
    const auto* e = static_cast<const EmscriptenKeyboardEvent*>(event);
    const std::optional<Key> k = key_for_dom(e->key, e->code, e->ctrlKey, e->altKey, e->metaKey);
    if (!k) {
        return EM_FALSE; // the browser's own
    }
    if (canvas->on_input_) {
        canvas->on_input_();
    }
    if (canvas->input_ != nullptr) {
        if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
            if (!e->repeat) {
                canvas->input_->key_down(*k);
            } else if (*k == Key::Up || *k == Key::Down || *k == Key::Left || *k == Key::Right) {
                // Held arrows keep moving the focus.
                canvas->input_->key_up(*k);
                canvas->input_->key_down(*k);
            }
        } else {
            canvas->input_->key_up(*k);
        }
    }
    return EM_TRUE; // no scrolling on Space, no focus moving on Tab
}

int WebCanvas::on_context_lost(int /*type*/, const void* /*reserved*/, void* self) {
    static_cast<WebCanvas*>(self)->lost_ = true;
    return EM_TRUE;
}

} // namespace platform
