// Mesh upload and lit drawing.
#include "platform/backends/gl/mesh_pass.h"

#include "platform/backends/gl/shaders.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace platform::gl {

namespace {
// Toward the light: from the upper left, in front of the table.
const Vec3 light_direction = glm::normalize(Vec3(-0.45f, 0.65f, 1.0f));
} // namespace

// Deleting GL objects needs the context they were made in, so it must still be current here.
MeshPass::~MeshPass() {
    for (auto& [name, gpu] : meshes_) {
        release(gpu);
    }
}

// Frees the GL objects but leaves the map entry with stale names; add erases the entry right
// after.
void MeshPass::release(Gpu& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
}

// Builds a program on first need and looks up its uniforms once. Later calls only report whether
// there is a program.
bool MeshPass::ready(Program& p, const std::string& fragment) {
    if (p.tried) {
        return p.gl.id() != 0;
    }
    // Set before the build, so a shader that fails is not compiled again on every draw.
    p.tried = true;
    if (std::string error = p.gl.build(shaders::mesh_vertex, fragment.c_str()); !error.empty()) {
        error_ = "mesh shader: " + error;
        return false;
    }
    p.u_view_proj = p.gl.uniform("u_view_proj");
    p.u_model = p.gl.uniform("u_model");
    p.u_normal_matrix = p.gl.uniform("u_normal_matrix");
    p.u_color = p.gl.uniform("u_color");
    p.u_textured = p.gl.uniform("u_textured");
    p.u_light_dir = p.gl.uniform("u_light_dir");
    p.u_eye = p.gl.uniform("u_eye");
    p.u_glow = p.gl.uniform("u_glow");
    glUseProgram(p.gl.id());
    // The sampler reads unit 0, the unit draw binds its texture to. glUniform1i acts on the
    // program in use, hence the glUseProgram just before.
    glUniform1i(p.gl.uniform("u_texture"), 0);
    current_ = nullptr; // the program in use changed
    return true;
}

std::string MeshPass::init() {
    // The glowing program is built at once (the first screen's flare); the lit one when a lit
    // model is first drawn.
    const bool built = per_kind_ ? ready(glow_, shaders::mesh_glow_fragment())
                                 : ready(both_, shaders::mesh_fragment_every_kind());
    return built ? std::string() : error_;
}

// Camera and light are uploaded only when the program changes, so consecutive models of one kind
// share them. That holds only because begin clears current_ whenever the camera is set.
void MeshPass::use(Program& p) {
    if (current_ == &p) {
        return;
    }
    current_ = &p;
    glUseProgram(p.gl.id());
    glUniformMatrix4fv(p.u_view_proj, 1, GL_FALSE, glm::value_ptr(view_proj_));
    glUniform3fv(p.u_light_dir, 1, glm::value_ptr(light_direction));
    glUniform3fv(p.u_eye, 1, glm::value_ptr(eye_));
}

void MeshPass::add(const std::string& name, const MeshData& data, Look look) {
    // Gpu holds bare GL names, so replacing a model under the same name must release the old
    // buffers first or they would leak.
    if (auto old = meshes_.find(name); old != meshes_.end()) {
        release(old->second);
        meshes_.erase(old);
    }
    Gpu gpu;
    gpu.look = look;
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    // The vertex array records this binding, so it must be made while gpu.vao is bound; draw then
    // needs to bind only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.count = static_cast<GLsizei>(data.indices.size());
    // Bounds about the model's origin, which GlRenderer::mark uses to box it on screen: extent is
    // the largest single coordinate, radius the farthest vertex. A cube spanning -0.5 to 0.5 has
    // extent 0.5 and radius about 0.866.
    for (const MeshVertex& v : data.vertices) {
        gpu.extent = std::max({gpu.extent, std::fabs(v.position.x), std::fabs(v.position.y),
                               std::fabs(v.position.z)});
        gpu.radius = std::max(gpu.radius, glm::length(v.position));
    }
    meshes_[name] = gpu;
}

MeshPass::Look MeshPass::look(const std::string& mesh) const {
    auto it = meshes_.find(mesh);
    return it != meshes_.end() ? it->second.look : Look{};
}

// An unknown name gives 0, which fits draw, where such a model paints nothing.
float MeshPass::extent(const std::string& mesh) const {
    auto it = meshes_.find(mesh);
    return it != meshes_.end() ? it->second.extent : 0.0f;
}

float MeshPass::radius(const std::string& mesh) const {
    auto it = meshes_.find(mesh);
    return it != meshes_.end() ? it->second.radius : 0.0f;
}

// Must come before the draws of each pass, since use reads the camera stored here.
void MeshPass::begin(const Mat4& view_proj, Vec3 eye) {
    view_proj_ = view_proj;
    eye_ = eye;
    current_ = nullptr; // the UI pass used its own programs in between
}

void MeshPass::draw(const std::string& mesh, const Mat4& model, Color color, GLuint texture) {
    auto it = meshes_.find(mesh);
    if (it == meshes_.end()) {
        return;
    }
    const bool glow = it->second.look.glows;
    // Without per_kind_ one program serves both kinds and u_glow picks between them; otherwise
    // each kind has its own program, built when first needed.
    Program& p = !per_kind_ ? both_ : (glow ? glow_ : lit_);
    const std::string source =
        !per_kind_ ? shaders::mesh_fragment_every_kind()
                   : (glow ? shaders::mesh_glow_fragment() : shaders::mesh_lit_fragment());
    if (!ready(p, source)) {
        return;
    }
    use(p);
    // The location is -1 when the program has no such uniform.
    if (p.u_glow >= 0) {
        glUniform1i(p.u_glow, glow ? 1 : 0);
    }
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scaling:
    // stretching x by 2 halves a normal's x part. The model matrix must therefore be invertible,
    // with no axis scaled to 0.
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(p.u_model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(p.u_normal_matrix, 1, GL_FALSE, glm::value_ptr(normal_matrix));
    glUniform4f(p.u_color, color.r, color.g, color.b, color.a);
    glUniform1i(p.u_textured, texture != 0 ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Glowing models show both faces and leave depth unwritten, so they do not hide models drawn
    // after them. Both settings outlast this call, and a depth clear also obeys the mask.
    if (glow) {
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
    } else {
        glEnable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(it->second.vao);
    // The index type must match the uint16_t indices uploaded in add, and the null pointer is an
    // offset of 0 into the index buffer the vertex array recorded.
    glDrawElements(GL_TRIANGLES, it->second.count, GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
    ++draw_calls_;
}

} // namespace platform::gl
