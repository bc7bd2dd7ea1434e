// GLFW window, EGL context and input callbacks.
#include "platform/backends/desktop/glfw_window.h"

#include "platform/backends/desktop/x11_boxes.h"

#define GLFW_INCLUDE_NONE
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <EGL/egl.h>
#define GLFW_EXPOSE_NATIVE_EGL
#include <GLFW/glfw3native.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

std::string last_glfw_error;

void remember_error(int /*code*/, const char* description) {
    last_glfw_error = description != nullptr ? description : "unknown GLFW error";
}

int glfw_users = 0; // windows open; GLFW is terminated with the last

} // namespace

std::optional<Key> key_for_glfw(int k) {
    switch (k) {
    case GLFW_KEY_ESCAPE:
        return Key::Back;
    case GLFW_KEY_SPACE:
        return Key::Space;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER:
        return Key::Enter;
    case GLFW_KEY_TAB:
        return Key::Tab;
    case GLFW_KEY_UP:
        return Key::Up;
    case GLFW_KEY_DOWN:
        return Key::Down;
    case GLFW_KEY_LEFT:
        return Key::Left;
    case GLFW_KEY_RIGHT:
        return Key::Right;
    case GLFW_KEY_1:
    case GLFW_KEY_KP_1:
        return Key::Num1;
    case GLFW_KEY_2:
    case GLFW_KEY_KP_2:
        return Key::Num2;
    case GLFW_KEY_3:
    case GLFW_KEY_KP_3:
        return Key::Num3;
    case GLFW_KEY_4:
    case GLFW_KEY_KP_4:
        return Key::Num4;
    case GLFW_KEY_5:
    case GLFW_KEY_KP_5:
        return Key::Num5;
    default:
        return std::nullopt;
    }
}

bool is_software_renderer(std::string_view gl_renderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software"}) {
        if (gl_renderer.find(name) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<GlfwWindow> GlfwWindow::open(const WindowOptions& options, std::string& error) {
    // Mesa's software renderer starts a drawing thread per processor core and wakes them all for
    // every batch it draws. At rest the game draws a few small boxes a second, where that costs
    // far more processor time than the drawing; two threads still draw a whole frame in time.
    // Only the software renderer reads this, and a value the user set is kept.
    setenv("LP_NUM_THREADS", "2", 0);
    glfwSetErrorCallback(remember_error);
    if (glfw_users == 0 && glfwInit() != GLFW_TRUE) {
        error = "cannot open a window: " + last_glfw_error;
        return nullptr;
    }
    ++glfw_users;
    auto fail = [&](const std::string& why) -> std::unique_ptr<GlfwWindow> {
        error = why + ": " + last_glfw_error;
        if (--glfw_users == 0) {
            glfwTerminate();
        }
        return nullptr;
    };

    int width = options.width;
    int height = options.height;
    if (width <= 0 || height <= 0) {
        // Portrait, 9:16, most of the screen's height.
        int x = 0, y = 0, w = 0, h = 0;
        if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
            glfwGetMonitorWorkarea(monitor, &x, &y, &w, &h);
        }
        height = h > 0 ? std::clamp(static_cast<int>(h * 0.9), 480, 1920) : 960;
        width = height * 9 / 16;
    }
    // The window is made hidden and without multisampling first: a software renderer spends far
    // more on 4x multisampling (window creation, memory, every pixel drawn) than it gives, so
    // only a hardware renderer gets a second, multisampled window.
    auto create = [&](int samples) {
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_DEPTH_BITS, 24);
        glfwWindowHint(GLFW_SAMPLES, samples);
        glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        return glfwCreateWindow(width, height, options.title.c_str(), nullptr, nullptr);
    };
    GLFWwindow* w = create(0);
    if (w == nullptr) {
        return fail("cannot open an OpenGL ES 3.0 window");
    }
    glfwMakeContextCurrent(w);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = is_software_renderer(renderer != nullptr ? renderer : "");
    if (!software) {
        // Some drivers refuse multisampling; the plain window stays then.
        if (GLFWwindow* multisampled = create(4)) {
            glfwMakeContextCurrent(nullptr);
            glfwDestroyWindow(w);
            w = multisampled;
            glfwMakeContextCurrent(w);
        }
    }
    glfwSwapInterval(options.vsync ? 1 : 0);
    if (options.visible) {
        glfwShowWindow(w);
    }
    std::unique_ptr<GlfwWindow> window(new GlfwWindow(w));
    window->draws_on_processor_ = software;
    // A back buffer that keeps its picture across swaps lets a frame draw only what changed.
    // The behaviour is read back: where the surface took the request but does not keep its
    // picture, the renderer keeps the picture in a framebuffer of its own instead.
    const EGLDisplay display = glfwGetEGLDisplay();
    const EGLSurface surface = glfwGetEGLSurface(w);
    EGLint behaviour = EGL_BUFFER_DESTROYED;
    window->keeps_back_buffer_ =
        display != EGL_NO_DISPLAY && surface != EGL_NO_SURFACE &&
        eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) == EGL_TRUE &&
        eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) == EGL_TRUE &&
        behaviour == EGL_BUFFER_PRESERVED;
    if (software && window->keeps_back_buffer_) {
        window->boxes_ = X11Boxes::open(w);
    }
    return window;
}

GlfwWindow::GlfwWindow(GLFWwindow* window)
    : window_(window) {
    glfwSetWindowUserPointer(window_, this);
    glfwSetMouseButtonCallback(window_, on_mouse_button);
    glfwSetCursorPosCallback(window_, on_cursor);
    glfwSetScrollCallback(window_, on_scroll);
    glfwSetKeyCallback(window_, on_key);
    glfwSetWindowRefreshCallback(window_, on_refresh);
    // The sizes are asked once and then follow the window system's events: on X11 each
    // question is a round trip to the server, and the loop needs them every frame.
    glfwGetWindowSize(window_, &width_, &height_);
    glfwGetFramebufferSize(window_, &framebuffer_width_, &framebuffer_height_);
    glfwSetWindowSizeCallback(window_, on_size);
    glfwSetFramebufferSizeCallback(window_, on_framebuffer_size);
    glfwSetWindowContentScaleCallback(window_, on_content_scale);
}

void GlfwWindow::on_refresh(GLFWwindow* w) {
    auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
    self->damaged_ = true;
    ++self->events_;
}

bool GlfwWindow::take_damage() {
    const bool was = damaged_;
    damaged_ = false;
    return was;
}

GlfwWindow::~GlfwWindow() {
    boxes_.reset(); // while the window and the display are still there
    glfwDestroyWindow(window_);
    if (--glfw_users == 0) {
        glfwTerminate();
    }
}

void GlfwWindow::poll_events() {
    glfwPollEvents();
}

bool GlfwWindow::wait_events(double seconds) {
    const std::uint64_t before = events_;
    glfwWaitEventsTimeout(seconds);
    return events_ != before;
}

bool GlfwWindow::should_close() const {
    return glfwWindowShouldClose(window_) == GLFW_TRUE;
}

void GlfwWindow::swap_buffers() {
    glfwSwapBuffers(window_);
    if (renewed_at_swap_) {
        renewed_at_swap_ = false;
        damaged_ = true;
    }
}

void GlfwWindow::show_boxes(const std::vector<gl::PixelRect>& boxes) {
    if (!boxes_ || !boxes_->show(boxes, framebuffer_height_)) {
        swap_buffers();
    }
}

Bitmap GlfwWindow::window_pixels() {
    return boxes_ ? boxes_->window_pixels(framebuffer_width_, framebuffer_height_) : Bitmap{};
}

int GlfwWindow::width() const {
    return width_;
}

int GlfwWindow::height() const {
    return height_;
}

int GlfwWindow::framebuffer_width() const {
    return framebuffer_width_;
}

int GlfwWindow::framebuffer_height() const {
    return framebuffer_height_;
}

void GlfwWindow::on_size(GLFWwindow* w, int width, int height) {
    auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
    self->width_ = width;
    self->height_ = height;
}

void GlfwWindow::on_framebuffer_size(GLFWwindow* w, int width, int height) {
    auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
    self->framebuffer_width_ = width;
    self->framebuffer_height_ = height;
    self->renew_buffer();
}

void GlfwWindow::on_content_scale(GLFWwindow* w, float /*x*/, float /*y*/) {
    // Another screen's scale: the buffer may be made anew even where its size stays.
    static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w))->renew_buffer();
}

void GlfwWindow::renew_buffer() {
    damaged_ = true;
    renewed_at_swap_ = true;
}

void GlfwWindow::set_icon(const Bitmap& b) {
    if (b.empty()) {
        return;
    }
    // GLFW wants straight alpha.
    std::vector<unsigned char> straight(b.rgba.begin(), b.rgba.end());
    for (std::size_t i = 0; i + 3 < straight.size(); i += 4) {
        const unsigned a = straight[i + 3];
        for (int k = 0; k < 3 && a > 0; ++k) {
            straight[i + k] =
                static_cast<unsigned char>(std::min(255u, straight[i + k] * 255u / a));
        }
    }
    GLFWimage image{b.width, b.height, straight.data()};
    glfwSetWindowIcon(window_, 1, &image);
}

void GlfwWindow::on_mouse_button(GLFWwindow* w, int button, int action, int /*mods*/) {
    auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
    if (self != nullptr) {
        ++self->events_;
    }
    if (self == nullptr || self->input_ == nullptr || button != GLFW_MOUSE_BUTTON_LEFT) {
        return;
    }
    double x = 0.0, y = 0.0;
    glfwGetCursorPos(w, &x, &y);
    const Vec2 at(static_cast<float>(x), static_cast<float>(y));
    if (action == GLFW_PRESS) {
        self->left_down_ = true;
        self->input_->pointer_down(at);
    } else if (action == GLFW_RELEASE) {
        self->left_down_ = false;
        self->input_->pointer_up(at);
    }
}

void GlfwWindow::on_cursor(GLFWwindow* w, double x, double y) {
    auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
    if (self != nullptr) {
        ++self->events_;
    }
    if (self == nullptr || self->input_ == nullptr || !self->left_down_) {
        return;
    }
    self->input_->pointer_move({static_cast<float>(x), static_cast<float>(y)});
}

void GlfwWindow::on_scroll(GLFWwindow* w, double /*dx*/, double dy) {
    auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
    if (self != nullptr) {
        ++self->events_;
    }
    if (self == nullptr || self->input_ == nullptr || dy == 0.0) {
        return;
    }
    double x = 0.0, y = 0.0;
    glfwGetCursorPos(w, &x, &y);
    self->input_->wheel({static_cast<float>(x), static_cast<float>(y)}, static_cast<float>(dy));
}

void GlfwWindow::on_key(GLFWwindow* w, int key, int /*scancode*/, int action, int /*mods*/) {
    auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
    if (self != nullptr) {
        ++self->events_;
    }
    if (self == nullptr || self->input_ == nullptr) {
        return;
    }
    const std::optional<Key> k = key_for_glfw(key);
    if (!k) {
        return;
    }
    if (action == GLFW_PRESS) {
        self->input_->key_down(*k);
    } else if (action == GLFW_RELEASE) {
        self->input_->key_up(*k);
    } else if (action == GLFW_REPEAT &&
               (*k == Key::Up || *k == Key::Down || *k == Key::Left || *k == Key::Right)) {
        // Held arrows keep moving the focus.
        self->input_->key_up(*k);
        self->input_->key_down(*k);
    }
}

} // namespace platform
