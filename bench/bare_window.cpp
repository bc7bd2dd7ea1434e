// yatzy-bare-window: the floor of the game's graphics stack, for scripts/compare-desktop.py: a
// GLFW window with an OpenGL ES 3.0 context made through EGL (as the game's), cleared and swapped
// 60 times a second and nothing else. Says on standard output when its first frame is on screen.
// With --shaded it also draws one quad over the window with a trivial shader every frame: what
// any shaded draw costs on the renderer, beside what the game adds over that.
//
//   yatzy-bare-window [--window WxH] [--frames N] [--shaded]
#define GLFW_INCLUDE_NONE
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

namespace {

const char* const vertex_source = R"(#version 300 es
layout(location = 0) in vec2 corner;
out vec2 at;
void main() {
    at = corner * 0.5 + 0.5;
    gl_Position = vec4(corner * 0.8, 0.0, 1.0);
}
)";

const char* const fragment_source = R"(#version 300 es
precision mediump float;
in vec2 at;
out vec4 colour;
void main() {
    colour = vec4(at, 0.5, 1.0);
}
)";

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::cerr << "yatzy-bare-window: a shader did not compile\n";
    }
    return shader;
}

// One quad's program and vertices, left bound for every frame's draw.
bool set_up_quad() {
    const GLuint program = glCreateProgram();
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertex_source);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragment_source);
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::cerr << "yatzy-bare-window: the quad's program did not link\n";
        return false;
    }
    glUseProgram(program);
    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    GLuint array = 0;
    GLuint buffer = 0;
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int width = 540;
    int height = 960;
    long frames = 0; // 0: until the window is closed
    bool shaded = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--shaded") == 0) {
            shaded = true;
        } else if (i + 1 < argc && std::strcmp(argv[i], "--window") == 0) {
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        } else if (i + 1 < argc && std::strcmp(argv[i], "--frames") == 0) {
            frames = std::stol(argv[++i]);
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
    if (shaded && !set_up_quad()) {
        glfwDestroyWindow(window);
        glfwTerminate();
        return 1;
    }
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    for (long n = 0; !glfwWindowShouldClose(window) && (frames == 0 || n < frames); ++n) {
        glfwPollEvents();
        glClearColor(0.09f, 0.36f, 0.23f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (shaded) {
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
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
