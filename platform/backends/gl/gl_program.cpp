// Shader compilation, program binaries and texture upload.
#include "platform/backends/gl/gl_program.h"

#include "platform/backends/gl/program_binary_file.h"

#include <utility>
#include <vector>

namespace platform::gl {

namespace {

// Builds shader programs, reusing linked binaries kept on disk, and makes mipmapped textures.
// build() forms a key from the driver's strings and both sources, tries load_binary() with it, and
// otherwise compiles, links and calls keep_binary(). The folder is shared by every program and
// must be set before build() for binaries to be used; while it is empty, each build compiles.
// Errors come back as text, with an empty string for success. Building and uploading need a
// current GL context.
std::string binary_folder; // GlProgram::keep_binaries_in

// What a kept binary must have been made from: this driver, in this version, and these sources.
// Empty where no binary can be kept.
std::string binary_key(const char* vertex_source, const char* fragment_source) {
#ifdef __EMSCRIPTEN__
    (void)vertex_source;
    (void)fragment_source;
    // WebGL has no program binaries; the empty key makes build() skip loading and keeping them.
    return {};
#else
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (binary_folder.empty() || formats <= 0) {
        return {};
    }
    std::string key;
    for (const GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION}) {
        const auto* text = reinterpret_cast<const char*>(glGetString(name));
        // glGetString may return null, which a std::string must not be given; the line break keeps
        // neighbouring strings from running together.
        key += text != nullptr ? text : "";
        key += '\n';
    }
    return key + vertex_source + '\n' + fragment_source;
#endif
}

GLuint compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the closing zero. At least one byte is kept, so log.data()
        // is a valid string even without a log.
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    // An object that never built a program makes no GL call here, so it needs no context.
    if (id_ != 0) {
        glDeleteProgram(id_);
    }
}

void GlProgram::keep_binaries_in(std::string folder) {
    binary_folder = std::move(folder);
}

bool GlProgram::load_binary(const std::string& made_from) {
#ifdef __EMSCRIPTEN__
    (void)made_from;
    return false;
#else
    const std::optional<ProgramBinary> binary = read_program_binary(binary_folder, made_from);
    if (!binary) {
        return false;
    }
    id_ = glCreateProgram();
    glProgramBinary(id_, binary->format, binary->bytes.data(),
                    static_cast<GLsizei>(binary->bytes.size()));
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) {
        return true;
    }
    // A binary of another driver build: it is compiled again and kept anew. The refusal may
    // leave an error behind, which is not the renderer's.
    while (glGetError() != GL_NO_ERROR) {
    }
    glDeleteProgram(id_);
    // Back to 0, so that build() starts afresh and the destructor does not delete the name again.
    id_ = 0;
    return false;
#endif
}

void GlProgram::keep_binary(const std::string& made_from) const {
#ifdef __EMSCRIPTEN__
    (void)made_from;
#else
    GLint size = 0;
    glGetProgramiv(id_, GL_PROGRAM_BINARY_LENGTH, &size);
    if (size <= 0) {
        return;
    }
    ProgramBinary binary;
    binary.bytes.resize(static_cast<std::size_t>(size));
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(id_, size, &written, &format, binary.bytes.data());
    // The driver may write fewer bytes than it announced; the format is stored with them because
    // glProgramBinary needs both.
    binary.bytes.resize(static_cast<std::size_t>(written));
    binary.format = format;
    // Without the file the next run compiles again: nothing to report.
    if (written > 0) {
        write_program_binary(binary_folder, made_from, binary);
    }
#endif
}

std::string GlProgram::build(const char* vertex_source, const char* fragment_source) {
    from_binary_ = false;
    const std::string made_from = binary_key(vertex_source, fragment_source);
    if (!made_from.empty() && load_binary(made_from)) {
        from_binary_ = true;
        return {};
    }
    std::string error;
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex_source, error);
    if (vs == 0) {
        return error;
    }
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_source, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return error;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
#ifndef __EMSCRIPTEN__
    // The hint takes effect at linking, so it has to come before glLinkProgram.
    if (!made_from.empty()) {
        glProgramParameteri(id_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    }
#endif
    glLinkProgram(id_);
    // Attached shaders are only marked here and go when the program does, so this serves both a
    // good link and a failed one.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(id_, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteProgram(id_);
        id_ = 0;
        return std::string("link: ") + log.data();
    }
    if (!made_from.empty()) {
        keep_binary(made_from);
    }
    return {};
}

namespace {

// Works on the texture bound at the time. The minifying filter blends between levels, so the
// texture needs its levels complete.
void sample_picture() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

GLuint upload_texture_levels(const std::vector<Bitmap>& levels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), GL_RGBA8, levels[i].width,
                     levels[i].height, 0, GL_RGBA, GL_UNSIGNED_BYTE, levels[i].rgba.data());
    }
    // The default limit expects a chain down to 1 by 1, and a shorter one would count as
    // incomplete. With 3 levels the last is 2.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()) - 1);
    sample_picture();
    return id;
}

GLuint upload_texture_generating_levels(const std::function<bool()>& put_first_level) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // The callback fills level 0 of the texture just bound and must leave it bound, since the
    // mipmaps are made from it. On false the name is deleted and 0 returned.
    if (!put_first_level()) {
        glDeleteTextures(1, &id);
        return 0;
    }
    glGenerateMipmap(GL_TEXTURE_2D);
    sample_picture();
    return id;
}

} // namespace platform::gl
