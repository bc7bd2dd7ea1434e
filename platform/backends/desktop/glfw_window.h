// The desktop window: GLFW with an OpenGL ES 3.0 context made through EGL (as on phones and in
// WebGL 2), vsync, live resizing, and mouse and keyboard input turned into the engine's pointer
// and key events. Owned by the desktop backend; the GL context lives as long as the window.
#pragma once

#include "platform/backends/gl/damage.h"
#include "platform/core/bitmap.h"
#include "platform/core/input.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GLFWwindow;

namespace platform {

class X11Boxes;

struct WindowOptions {
    int width = 0; // 0: a portrait window that fits the screen
    int height = 0;
    std::string title;
    bool visible = true;
    bool vsync = true;
};

class GlfwWindow {
public:
    // Opens the window and makes its context current; null and the reason when it cannot (no
    // display, no OpenGL ES 3.0).
    static std::unique_ptr<GlfwWindow> open(const WindowOptions& options, std::string& error);

    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    // Where pointer and key events go (null: dropped).
    void set_input(Input* input) { input_ = input; }

    void poll_events();
    // Waits up to `seconds` for the window system's events and handles them; whether input
    // came (a button, a key, the pointer dragged, the wheel) or the window asked to be drawn.
    bool wait_events(double seconds);
    bool should_close() const;
    void swap_buffers();
    // Whether the back buffer may have lost the picture last drawn since the last call, so the
    // next frame must be drawn whole: the window system asked for the window's picture again
    // (uncovered), or the framebuffer changed size or scale. A resized window's buffer is made
    // anew, holding nothing to build on, when the driver takes up the new size, at the latest at
    // the next swap; so the frame after that swap is drawn whole too.
    bool take_damage();
    void set_icon(const Bitmap& premultiplied);

    // In screen coordinates, as pointer positions are measured.
    int width() const;
    int height() const;
    // In pixels, for drawing.
    int framebuffer_width() const;
    int framebuffer_height() const;

    GLFWwindow* handle() const { return window_; }

    // Whether the back buffer keeps its picture after a swap (EGL's preserved swap behaviour,
    // which Mesa's software renderer offers), so a frame may be drawn over the last one.
    bool keeps_back_buffer() const { return keeps_back_buffer_; }

    // Whether the context's renderer draws on the processor (is_software_renderer).
    bool draws_on_processor() const { return draws_on_processor_; }

    // Shows a frame drawn over the last one in boxes (framebuffer pixels): where the renderer
    // draws on the processor and the window is an X11 one, only those boxes are sent to the
    // window system (a swap would send the whole picture); elsewhere the buffers are swapped.
    void show_boxes(const std::vector<gl::PixelRect>& boxes);

    // Whether show_boxes sends only the boxes.
    bool shows_boxes_alone() const { return boxes_ != nullptr; }

    // What the window shows now, read back from the window system (when it shows boxes alone;
    // empty otherwise).
    Bitmap window_pixels();

private:
    explicit GlfwWindow(GLFWwindow* window);
    static void on_mouse_button(GLFWwindow* w, int button, int action, int mods);
    static void on_cursor(GLFWwindow* w, double x, double y);
    static void on_scroll(GLFWwindow* w, double dx, double dy);
    static void on_key(GLFWwindow* w, int key, int scancode, int action, int mods);
    static void on_refresh(GLFWwindow* w);
    static void on_size(GLFWwindow* w, int width, int height);
    static void on_framebuffer_size(GLFWwindow* w, int width, int height);
    static void on_content_scale(GLFWwindow* w, float x, float y);
    // The buffer is to be made anew: this frame and the one after the next swap are whole.
    void renew_buffer();

    GLFWwindow* window_;
    Input* input_ = nullptr;
    bool damaged_ = true;
    bool renewed_at_swap_ = false; // the next swap may make the back buffer anew
    std::uint64_t events_ = 0;
    int width_ = 0;
    int height_ = 0;
    int framebuffer_width_ = 0;
    int framebuffer_height_ = 0;
    bool left_down_ = false;
    bool keeps_back_buffer_ = false;
    bool draws_on_processor_ = false;
    std::unique_ptr<X11Boxes> boxes_;
};

// The engine's key for a GLFW key code: Escape is the back key; Enter (also on the keypad),
// Space, Tab, the arrows and 1 to 5 (also on the keypad) are themselves.
std::optional<Key> key_for_glfw(int glfw_key);

// Whether a GL_RENDERER string names a renderer that draws on the processor (Mesa's llvmpipe,
// softpipe and swrast, SwiftShader).
bool is_software_renderer(std::string_view gl_renderer);

} // namespace platform
