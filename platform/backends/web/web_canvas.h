// The game's canvas on the page: a WebGL 2 context (the same OpenGL ES 3.0 the renderer draws
// with on the desktop), its drawing buffer kept at the canvas's CSS size times the pixel ratio as
// the page resizes, and the browser's input turned into the engine's pointer and key events:
// mouse, touch and pen through pointer events (the first finger only), the keyboard of the
// desktop. Owned by the web backend; one per page. Browser build only.
#pragma once

#include "platform/backends/web/canvas_fit.h"
#include "platform/core/input.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace platform {

class WebCanvas {
public:
    // Makes the WebGL 2 context current on the canvas element with that id; null and the reason
    // when the browser cannot give one.
    static std::unique_ptr<WebCanvas> open(const std::string& element_id, std::string& error);

    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Where pointer and key events go (null: dropped).
    void set_input(Input* input) { input_ = input; }

    // Called first at every pointer, wheel or mapped key event (the backend's frame loop wakes).
    void set_on_input(std::function<void()> on_input) { on_input_ = std::move(on_input); }

    // Reads the canvas's CSS size and the pixel ratio and resizes the drawing buffer when they
    // changed. Called once a frame.
    void update_size();

    const CanvasFit& fit() const { return fit_; }

    // Whether the browser took the WebGL context away (the page must be reloaded).
    bool context_lost() const { return lost_; }

    // From the page's pointer listeners: 0 down, 1 move, 2 up, 3 cancelled; CSS pixels from the
    // canvas's top left.
    void pointer(int kind, double x, double y);
    // From the page's wheel listener: notches turned, positive to scroll up; CSS pixels.
    void wheel(double x, double y, double steps);

private:
    WebCanvas(std::string selector, long context);
    static int on_key(int type, const void* event, void* self);
    static int on_context_lost(int type, const void* reserved, void* self);

    std::string selector_;
    long context_;
    Input* input_ = nullptr;
    std::function<void()> on_input_;
    CanvasFit fit_;
    bool lost_ = false;
};

} // namespace platform
