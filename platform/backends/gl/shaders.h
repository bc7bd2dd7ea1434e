// The renderer's GLSL ES 3.00 sources (WebGL 2 compatible): the UI pass (shapes, pictures, text,
// glows, soft shadows) and the mesh pass (lit, textured models and glowing flare rays).
#pragma once

#include <string>

namespace platform::gl::shaders {

// The UI pass's kinds of quad (also vertex attribute misc.x).
enum UiMode { Shape = 0, Picture = 1, Text = 2, Glow = 3, Shadow = 4 };

constexpr int ui_mode_count = 5;

extern const char* const ui_vertex;
// The fragment shader of one kind of quad; `filled` adds the partial fills of shapes and pictures
// (ignored for the other kinds). Each kind has a program of its own (soft shadows share the
// shapes', whose code is nearly theirs), so no pixel runs the code of another kind (a software
// renderer runs every branch a varying condition may take).
std::string ui_fragment(UiMode mode, bool filled);
// One fragment shader for every kind, choosing by the quad's kind as it runs (for renderers on a
// graphics processor, where that branch is free and fewer programs start sooner).
std::string ui_fragment_every_kind();
extern const char* const mesh_vertex;
// Models lit by the light (textured or plain), and glowing models (the flare's rays).
std::string mesh_lit_fragment();
std::string mesh_glow_fragment();
// Both in one program, chosen by the uniform u_glow.
std::string mesh_fragment_every_kind();

} // namespace platform::gl::shaders
