// Shader sources. Colours leave the fragment shaders premultiplied; blending is
// (ONE, ONE_MINUS_SRC_ALPHA), so an alpha of 0 with colour adds light (glows, sparks, flares).
#include "platform/backends/gl/shaders.h"

#include <string>

namespace platform::gl::shaders {

const char* const ui_vertex = R"(#version 300 es
uniform mat4 u_view_proj;
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec2 a_local;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_shape;
layout(location = 5) in vec4 a_outline;
layout(location = 6) in vec4 a_misc;
out vec2 v_uv;
out vec2 v_local;
out vec4 v_color;
out vec4 v_shape;
out vec4 v_outline;
out vec4 v_misc;
void main() {
    v_uv = a_uv;
    v_local = a_local;
    v_color = a_color;
    v_shape = a_shape;
    v_outline = a_outline;
    v_misc = a_misc;
    gl_Position = u_view_proj * vec4(a_pos, 1.0);
}
)";

namespace {

// What every UI fragment shader declares, and the shape of a rounded box.
const char* const ui_head = R"(
precision highp float;
uniform sampler2D u_picture;
uniform sampler2D u_font;
uniform float u_font_pages; // the glyph atlas's height in pages: glyph v counts pages
in vec2 v_uv;
in vec2 v_local;
in vec4 v_color;
in vec4 v_shape;   // half width, half height, corner radius, outline width (or blur)
in vec4 v_outline;
in vec4 v_misc;    // kind, fill method, fill amount
out vec4 o_color;

float rounded_box(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

// Text: four samples per pixel keep thin strokes of small text from breaking up.
vec4 text_colour(vec4 c, vec2 font_uv, float edge, vec2 du, vec2 dv) {
    float a = smoothstep(0.5 - edge, 0.5 + edge, texture(u_font, font_uv + du + dv).r) +
              smoothstep(0.5 - edge, 0.5 + edge, texture(u_font, font_uv - du - dv).r) +
              smoothstep(0.5 - edge, 0.5 + edge, texture(u_font, font_uv + du - dv).r) +
              smoothstep(0.5 - edge, 0.5 + edge, texture(u_font, font_uv - du + dv).r);
    return c * (a * 0.25);
}

// A spark: a white core in a halo of its colour, adding light.
vec4 spark_colour() {
    float r = length(v_local / max(v_shape.xy, vec2(1e-4)));
    float core = 1.0 - smoothstep(0.0, 0.3, r);
    float halo = pow(max(1.0 - r, 0.0), 2.2);
    float i = (core + halo * 0.7) * v_color.a;
    return vec4(mix(v_color.rgb, vec3(1.0), core * 0.5) * i, 0.0);
}

vec4 shadow_colour(vec4 c, float d) {
    float blur = max(v_shape.w, 1e-3);
    return c * (1.0 - smoothstep(-blur, blur, d));
}

// A shape or a picture inside its rounded box, edges smoothed across a pixel, with its outline.
vec4 shape_colour(vec4 body, float d, float aa) {
    float inside = 1.0 - smoothstep(-aa * 0.5, aa * 0.5, d);
    vec4 result = body * inside;
    if (v_shape.w > 0.0) {
        float band = 1.0 - smoothstep(-aa * 0.5, aa * 0.5, abs(d + v_shape.w * 0.5) - v_shape.w * 0.5);
        vec4 line = vec4(v_outline.rgb * v_outline.a, v_outline.a) * band;
        result = line + result * (1.0 - line.a);
    }
    return result;
}
)";

const char* const ui_fill = R"(
// Fill: 1 from the left, 2 from the bottom, 3 clockwise from the top.
bool filled(vec2 local, vec2 half_size, float method, float amount) {
    vec2 t = local / max(half_size, vec2(1e-4)) * 0.5 + 0.5;
    if (method < 0.5) return true;
    if (method < 1.5) return t.x <= amount;
    if (method < 2.5) return t.y <= amount;
    float a = atan(local.x, local.y);
    if (a < 0.0) a += 6.28318531;
    return a <= amount * 6.28318531;
}
)";

// The fragment shader of one kind of quad (UI_KIND: shapes with soft shadows, pictures, text,
// glows) and, for shapes and pictures, with or without a partial fill (UI_FILLED): a software
// renderer runs every branch a varying condition may take, so each kind gets a program holding
// only its own code.
const char* const ui_kind_main = R"(
void main() {
    vec4 c = vec4(v_color.rgb * v_color.a, v_color.a);
#if UI_KIND == 2
    vec2 font_uv = vec2(v_uv.x, v_uv.y / u_font_pages);
    float glyph = texture(u_font, font_uv).r;
    float edge = max(fwidth(glyph), 1e-3) * 0.7;
    o_color = text_colour(c, font_uv, edge, dFdx(font_uv) * 0.25, dFdy(font_uv) * 0.25);
#elif UI_KIND == 3
    o_color = spark_colour();
#else
#if UI_KIND == 1
    // Sampled before any discard, so mipmap selection has its derivatives.
    vec4 body = texture(u_picture, v_uv) * c;
#else
    vec4 body = c;
#endif
    float d = rounded_box(v_local, v_shape.xy, v_shape.z);
    float aa = max(fwidth(d), 1e-4);
#if UI_KIND == 0
    // Soft shadows share the shapes' program (they come in turns: a button's shadow, the
    // button); a quad is one kind throughout, so the branch splits no group of pixels.
    if (v_misc.x > 3.5) {
        o_color = shadow_colour(c, d);
        return;
    }
#endif
#if UI_FILLED
    if (!filled(v_local, v_shape.xy, v_misc.y, v_misc.z)) discard;
#endif
    o_color = shape_colour(body, d, aa);
#endif
}
)";

// One program for every kind of quad, the kind coming with each quad (misc.x): where a branch on
// it costs nothing (a graphics processor runs a quad's pixels down one path), one program
// compiles sooner than one per kind. Both textures are sampled in uniform control flow, so
// mipmap selection has its derivatives.
const char* const ui_every_kind_main = R"(
void main() {
    int mode = int(v_misc.x + 0.5);
    vec4 c = vec4(v_color.rgb * v_color.a, v_color.a);
    vec4 picture = texture(u_picture, v_uv);
    vec2 font_uv = vec2(v_uv.x, v_uv.y / u_font_pages);
    float glyph = texture(u_font, font_uv).r;
    float edge = max(fwidth(glyph), 1e-3) * 0.7;
    vec2 du = dFdx(font_uv) * 0.25;
    vec2 dv = dFdy(font_uv) * 0.25;
    if (mode == 2) {
        o_color = text_colour(c, font_uv, edge, du, dv);
        return;
    }
    if (mode == 3) {
        o_color = spark_colour();
        return;
    }
    float d = rounded_box(v_local, v_shape.xy, v_shape.z);
    if (mode == 4) {
        o_color = shadow_colour(c, d);
        return;
    }
    if (!filled(v_local, v_shape.xy, v_misc.y, v_misc.z)) discard;
    float aa = max(fwidth(d), 1e-4);
    o_color = shape_colour(mode == 1 ? picture * c : c, d, aa);
}
)";

// The models' shaders: what the lit ones declare, their lighting, and the glow of the flare's
// rays (which needs only the colour and the coordinates along and across a ray).
const char* const mesh_head = R"(
precision highp float;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform int u_textured;
uniform vec3 u_light_dir;  // toward the light
uniform vec3 u_eye;
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
out vec4 o_color;
)";

const char* const mesh_lit = R"(
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec4 base = u_textured == 1 ? texture(u_texture, v_uv) : vec4(1.0);
    base.rgb *= u_color.rgb;
    base *= u_color.a;
    vec3 l = normalize(u_light_dir);
    vec3 v = normalize(u_eye - v_world);
    vec3 h = normalize(l + v);
    float diffuse = max(dot(n, l), 0.0);
    float specular = pow(max(dot(n, h), 0.0), 40.0) * 0.28;
    vec3 lit = base.rgb * (0.50 + 0.58 * diffuse) + vec3(specular) * base.a;
    o_color = vec4(lit, base.a);
)";

const char* const mesh_glow = R"(
    float along = pow(max(1.0 - v_uv.x, 0.0), 1.6);
    float across = max(1.0 - v_uv.y * v_uv.y, 0.0);
    o_color = vec4(u_color.rgb * u_color.a * along * across, 0.0);
)";

const std::string version = "#version 300 es\n";

} // namespace

std::string ui_fragment(UiMode mode, bool filled) {
    if (mode == Shadow) {
        mode = Shape;
    }
    const bool fill = filled && (mode == Shape || mode == Picture);
    return version + "#define UI_KIND " + std::to_string(static_cast<int>(mode)) +
           "\n#define UI_FILLED " + (fill ? "1" : "0") + "\n" + ui_head + (fill ? ui_fill : "") +
           ui_kind_main;
}

std::string ui_fragment_every_kind() {
    return version + ui_head + ui_fill + ui_every_kind_main;
}

const char* const mesh_vertex = R"(#version 300 es
uniform mat4 u_view_proj;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
void main() {
    vec4 world = u_model * vec4(a_pos, 1.0);
    v_world = world.xyz;
    v_normal = u_normal_matrix * a_normal;
    v_uv = a_uv;
    gl_Position = u_view_proj * world;
}
)";

std::string mesh_lit_fragment() {
    return version + mesh_head + "void main() {" + mesh_lit + "}\n";
}

std::string mesh_glow_fragment() {
    return version + "precision highp float;\nuniform vec4 u_color;\nin vec2 v_uv;\n" +
           "out vec4 o_color;\nvoid main() {" + mesh_glow + "}\n";
}

std::string mesh_fragment_every_kind() {
    return version + mesh_head + "uniform int u_glow;\nvoid main() {\n    if (u_glow == 1) {" +
           mesh_glow + "        return;\n    }" + mesh_lit + "}\n";
}

} // namespace platform::gl::shaders
