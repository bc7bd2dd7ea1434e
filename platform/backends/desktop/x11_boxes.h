// Shows boxes of the bound GL framebuffer in an X11 window without swapping buffers. A software
// renderer's buffer swap sends the window's whole picture to the X server (some 2 MB for a phone-
// shaped window), which at rest costs more than drawing the few pixels that changed; where the
// back buffer keeps its picture, sending only the boxes that changed leaves the window showing
// what a swap would have shown. Needs the window's GL context current.
#pragma once

#include "platform/backends/gl/damage.h"
#include "platform/core/bitmap.h"

#include <memory>
#include <vector>

struct GLFWwindow;

namespace platform {

class X11Boxes {
public:
    // Null where the window is not an X11 one or its pixels are not 32-bit true colour with
    // eight bits a channel (then buffers are swapped as usual).
    static std::unique_ptr<X11Boxes> open(GLFWwindow* window);
    ~X11Boxes();
    X11Boxes(const X11Boxes&) = delete;
    X11Boxes& operator=(const X11Boxes&) = delete;

    // Reads each box (framebuffer pixels from the bottom left) from the bound framebuffer and
    // puts it in the window; false if the server refused (then a swap should follow).
    bool show(const std::vector<gl::PixelRect>& boxes, int framebuffer_height);

    // What the window shows now, read from the X server (rows from the top, opaque).
    Bitmap window_pixels(int width, int height);

private:
    struct Native;
    explicit X11Boxes(std::unique_ptr<Native> native);
    std::unique_ptr<Native> native_;
    std::vector<unsigned char> rgba_;
    std::vector<unsigned char> image_;
};

} // namespace platform
