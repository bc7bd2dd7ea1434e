// Boxes of the back buffer put straight into an X11 window.
#include "platform/backends/desktop/x11_boxes.h"

#define GLFW_INCLUDE_NONE
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstring>

#ifndef GL_BGRA_EXT
#define GL_BGRA_EXT 0x80E1
#endif

// GLFW's native access for X11, declared here as GLFW exports it: its own header would also pull
// in the headers of X extensions this file does not use.
extern "C" {
Display* glfwGetX11Display(void);
Window glfwGetX11Window(GLFWwindow* window);
}

namespace platform {

struct X11Boxes::Native {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    bool read_bgra = false; // the GL reads blue, green, red, alpha: X's order, copied as it is
};

std::unique_ptr<X11Boxes> X11Boxes::open(GLFWwindow* window) {
    Display* display = glfwGetX11Display();
    const Window w = display != nullptr ? glfwGetX11Window(window) : 0;
    if (display == nullptr || w == 0) {
        return nullptr;
    }
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, w, &attributes) == 0 || attributes.visual == nullptr) {
        return nullptr;
    }
    const Visual* v = attributes.visual;
    // Pixels as 0x00RRGGBB words, the X server's usual true colour layout.
    if ((attributes.depth != 24 && attributes.depth != 32) || v->red_mask != 0xff0000 ||
        v->green_mask != 0x00ff00 || v->blue_mask != 0x0000ff ||
        ImageByteOrder(display) != LSBFirst) {
        return nullptr;
    }
    auto native = std::make_unique<Native>();
    native->display = display;
    native->window = w;
    native->visual = attributes.visual;
    native->depth = attributes.depth;
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // Copied as read only where the server ignores the fourth byte (a 32-bit visual reads it as
    // the pixel's alpha).
    native->read_bgra = attributes.depth == 24 && extensions != nullptr &&
                        std::strstr(extensions, "GL_EXT_read_format_bgra") != nullptr;
    native->gc = XCreateGC(display, w, 0, nullptr);
    if (native->gc == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<X11Boxes>(new X11Boxes(std::move(native)));
}

X11Boxes::X11Boxes(std::unique_ptr<Native> native)
    : native_(std::move(native)) {}

X11Boxes::~X11Boxes() {
    XFreeGC(native_->display, native_->gc);
}

bool X11Boxes::show(const std::vector<gl::PixelRect>& boxes, int framebuffer_height) {
    Native& n = *native_;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    for (const gl::PixelRect& box : boxes) {
        if (box.empty()) {
            continue;
        }
        const int w = box.x1 - box.x0;
        const int h = box.y1 - box.y0;
        const auto count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        rgba_.resize(count * 4);
        image_.resize(count * 4);
        glReadPixels(box.x0, box.y0, w, h, n.read_bgra ? GL_BGRA_EXT : GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba_.data());
        // GL's rows run from the bottom, X's from the top; X wants blue, green, red, unused.
        const std::size_t row_bytes = static_cast<std::size_t>(w) * 4;
        for (int row = 0; row < h; ++row) {
            const unsigned char* from =
                rgba_.data() + static_cast<std::size_t>(h - 1 - row) * row_bytes;
            unsigned char* to = image_.data() + static_cast<std::size_t>(row) * row_bytes;
            if (n.read_bgra) {
                std::memcpy(to, from, row_bytes);
                continue;
            }
            for (int x = 0; x < w; ++x, from += 4, to += 4) {
                to[0] = from[2];
                to[1] = from[1];
                to[2] = from[0];
                to[3] = 0xff;
            }
        }
        XImage* image = XCreateImage(n.display, n.visual, static_cast<unsigned>(n.depth), ZPixmap,
                                     0, reinterpret_cast<char*>(image_.data()),
                                     static_cast<unsigned>(w), static_cast<unsigned>(h), 32, w * 4);
        if (image == nullptr) {
            return false;
        }
        XPutImage(n.display, n.window, n.gc, image, 0, 0, box.x0, framebuffer_height - box.y1,
                  static_cast<unsigned>(w), static_cast<unsigned>(h));
        image->data = nullptr; // ours, not Xlib's to free
        XDestroyImage(image);
    }
    XFlush(n.display);
    return true;
}

Bitmap X11Boxes::window_pixels(int width, int height) {
    Native& n = *native_;
    XSync(n.display, False);
    Bitmap out;
    XImage* image = XGetImage(n.display, n.window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return out;
    }
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            unsigned char* to = out.rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            to[0] = static_cast<unsigned char>((p >> 16) & 0xff);
            to[1] = static_cast<unsigned char>((p >> 8) & 0xff);
            to[2] = static_cast<unsigned char>(p & 0xff);
            to[3] = 0xff;
        }
    }
    XDestroyImage(image);
    return out;
}

} // namespace platform
