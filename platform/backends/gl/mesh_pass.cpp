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

MeshPass::~MeshPass() {
    for (auto& [name, gpu] : meshes_) {
        release(gpu);
    }
}

void MeshPass::release(Gpu& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
}

std::string MeshPass::init() {
    if (std::string error = program_.build(shaders::mesh_vertex, shaders::mesh_fragment);
        !error.empty()) {
        return "mesh shader: " + error;
    }
    u_view_proj_ = program_.uniform("u_view_proj");
    u_model_ = program_.uniform("u_model");
    u_normal_matrix_ = program_.uniform("u_normal_matrix");
    u_color_ = program_.uniform("u_color");
    u_textured_ = program_.uniform("u_textured");
    u_glow_ = program_.uniform("u_glow");
    u_light_dir_ = program_.uniform("u_light_dir");
    u_eye_ = program_.uniform("u_eye");
    glUseProgram(program_.id());
    glUniform1i(program_.uniform("u_texture"), 0);

    return {};
}

void MeshPass::add(const std::string& name, const MeshData& data, Look look) {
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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.count = static_cast<GLsizei>(data.indices.size());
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

float MeshPass::extent(const std::string& mesh) const {
    auto it = meshes_.find(mesh);
    return it != meshes_.end() ? it->second.extent : 0.0f;
}

float MeshPass::radius(const std::string& mesh) const {
    auto it = meshes_.find(mesh);
    return it != meshes_.end() ? it->second.radius : 0.0f;
}

void MeshPass::begin(const Mat4& view_proj, Vec3 eye) {
    glUseProgram(program_.id());
    glUniformMatrix4fv(u_view_proj_, 1, GL_FALSE, glm::value_ptr(view_proj));
    glUniform3fv(u_light_dir_, 1, glm::value_ptr(light_direction));
    glUniform3fv(u_eye_, 1, glm::value_ptr(eye));
}

void MeshPass::draw(const std::string& mesh, const Mat4& model, Color color, GLuint texture) {
    auto it = meshes_.find(mesh);
    if (it == meshes_.end()) {
        return;
    }
    const bool glow = it->second.look.glows;
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(u_model_, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(u_normal_matrix_, 1, GL_FALSE, glm::value_ptr(normal_matrix));
    glUniform4f(u_color_, color.r, color.g, color.b, color.a);
    glUniform1i(u_textured_, texture != 0 ? 1 : 0);
    glUniform1i(u_glow_, glow ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (glow) {
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
    } else {
        glEnable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(it->second.vao);
    glDrawElements(GL_TRIANGLES, it->second.count, GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
    ++draw_calls_;
}

} // namespace platform::gl
