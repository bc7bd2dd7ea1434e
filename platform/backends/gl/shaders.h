// The renderer's GLSL ES 3.00 sources (WebGL 2 compatible): the UI pass (shapes, pictures, text,
// glows, soft shadows) and the mesh pass (lit, textured models and glowing flare rays).
#pragma once

namespace platform::gl::shaders {

extern const char* const ui_vertex;
extern const char* const ui_fragment;
extern const char* const mesh_vertex;
extern const char* const mesh_fragment;

// The UI pass's modes (vertex attribute misc.x).
enum UiMode { Shape = 0, Picture = 1, Text = 2, Glow = 3, Shadow = 4 };

} // namespace platform::gl::shaders
