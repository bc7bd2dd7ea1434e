// yatzy-bare-window: the floor of the game's graphics stack, for scripts/compare-desktop.py: a
// GLFW window with an OpenGL ES 3.0 context made through EGL (as the game's), cleared and swapped
// 60 times a second and nothing else. Says on standard output when its first frame is on screen.
//
//   yatzy-bare-window [--window WxH] [--frames N]
#define GLFW_INCLUDE_NONE
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    int width = 540;
    int height = 960;
    long frames = 0; // 0: until the window is closed
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--window") == 0) {
            std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        } else if (std::strcmp(argv[i], "--frames") == 0) {
            frames = std::stol(argv[i + 1]);
        }
    }
    if (glfwInit() != GLFW_TRUE) {
        std::cerr << "yatzy-bare-window: no display\n";
        return 1;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    GLFWwindow* window = glfwCreateWindow(width, height, "bare", nullptr, nullptr);
    if (window == nullptr) {
        std::cerr << "yatzy-bare-window: no OpenGL ES 3.0 window\n";
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(0);
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    for (long n = 0; !glfwWindowShouldClose(window) && (frames == 0 || n < frames); ++n) {
        glfwPollEvents();
        glClearColor(0.09f, 0.36f, 0.23f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glfwSwapBuffers(window);
        if (n == 0) {
            std::cout << "yatzy: first frame on screen" << std::endl;
        }
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
