// The OpenGL ES 3.0 renderer shared by the desktop and the browser: draws what the engine's scene
// graph holds, and nothing else, into the current framebuffer. Owned by the backend for the life
// of its GL context; the context must be current for every call. It never changes the scene.
//
// Facilities:
//   [X] UI images: colour and alpha, the app's pictures by name, fill amount, rounded corners,
//       outlines
//   [X] labels: the bundled font (regular and bold), wrapping, alignment, colour
//   [X] buttons: pressed, disabled and keyboard-focus looks; soft shadows under rounded buttons
//   [X] scroll bars: track and handle
//   [X] meshes: the models the app registered (lit, tinted, textured, or glowing), soft shadows
//       under those that cast one
//   [X] particle effects: glowing sparks
//   [X] letterboxing: the 1080 x 1920 canvas fitted into the framebuffer, as hit testing maps it
//   [ ] window, input, audio: the backend's (GLFW, emscripten)
//
// Index: options and set-up · drawing · stats · the canvas rectangle
#pragma once

#include "platform/backends/gl/damage.h"
#include "platform/backends/gl/font_atlas.h"
#include "platform/backends/gl/mesh_pass.h"
#include "platform/backends/gl/text_layout.h"
#include "platform/backends/gl/ui_batch.h"
#include "platform/core/math.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace platform {
class Button;
class Component;
class Engine;
struct PictureSource;
class Image;
class Label;
class MeshRenderer;
class ParticleEffect;
class SceneObject;
class ScrollBar;
} // namespace platform

namespace platform::gl {

// What every frame starts from: the canvas's colour (behind a scene that leaves it uncovered) and
// the colour around the canvas.
struct Backdrop {
    Color canvas{0.0f, 0.0f, 0.0f, 1.0f};
    Color surround{0.0f, 0.0f, 0.0f, 1.0f};
};

struct RendererOptions {
    Backdrop backdrop;
    std::string font_regular; // TrueType files
    std::string font_bold;
    std::string baked_dir; // the art baked at build time (empty: everything drawn at start)
    // false: the folder holds only some pictures (the page's first screen); the others are
    // drawn when first shown, without a note
    bool every_picture_baked = true;
    // Pictures that come decoded already (the browser's page decodes its first screen's as they
    // download, off the thread that runs the game): puts the named picture, when it has it at
    // that size, into the first level of the bound 2D texture and says so; the driver makes the
    // levels below. Empty, or false for a picture: it is baked or drawn as above.
    std::function<bool(const std::string& name, int width, int height)> decoded_picture;
    std::string program_binaries; // the folder the linked programs are kept in (empty: none)
    // A program for each kind of UI quad and of model (a renderer on the processor runs every
    // branch, so each pixel then runs only its kind's code), or one for all UI quads and one for
    // all models (a graphics processor's branches are free, and fewer programs start sooner).
    bool program_per_kind = true;
    // Where the renderer draws on the processor: wait for it to finish after every so many UI
    // quads (0: never). Mesa's llvmpipe holds every triangle of the commands not yet drawn,
    // with its varyings, in its own memory; a frame drawn whole would otherwise hold all of them
    // at once (some 3 MB for the menu with the daily gift's panel). A graphics processor must
    // not be waited for.
    int finish_every_quads = 0;
    // Whether init asks the driver for an error once it is set up. In a browser the question
    // waits for the GPU process to catch up with everything sent so far (some 10 ms of the
    // start), and the browser reports WebGL's errors on its console anyway.
    bool check_errors_at_start = true;
    // The font files need not be there at the start (the page fetches them after its first
    // frame; they serve only characters the baked atlas lacks).
    bool fonts_arrive_later = false;
};

// Where the canvas lands in a framebuffer of the given size, in pixels from the bottom left.
struct CanvasViewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

CanvasViewport canvas_viewport(int framebuffer_width, int framebuffer_height);

// A digest of everything that decides a quad's pixels, with the picture it samples.
std::uint64_t quad_digest(const UiQuad& quad, GLuint texture);

// Clears the current framebuffer to what every frame starts from: the backdrop's canvas colour
// over the canvas and its surround around it (also shown at once, before the renderer is set up).
void clear_to_backdrop(int framebuffer_width, int framebuffer_height, const Backdrop& backdrop);
// The same within a region only (colour only: a run of lit models clears the depth it uses),
// leaving the scissor test on that region.
void clear_region(int framebuffer_width, int framebuffer_height, const PixelRect& region,
                  const Backdrop& backdrop);

class GlRenderer {
public:
    struct Stats {
        int ui_draw_calls = 0;
        int mesh_draw_calls = 0;
        int quads = 0;
        int objects = 0;
    };

    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Builds shaders and the fonts; returns an empty string or what failed. Pictures and models
    // are made from the engine's art library when a frame first names them.
    std::string init(const RendererOptions& options);

    // Draws the engine's active objects into the current framebuffer (framebuffer pixels).
    // Names that draw nothing (a picture or model the art library lacks) are written to the
    // engine's log once.
    void draw(Engine& engine, int framebuffer_width, int framebuffer_height);

    // The same, unless the frame would be exactly the one drawn last (same quads, meshes,
    // textures, camera and framebuffer size): then nothing is submitted, the framebuffer keeps
    // the last picture and the result is false. The scene graph is walked either way.
    bool draw_if_changed(Engine& engine, int framebuffer_width, int framebuffer_height);

    // draw_if_changed draws again only the boxes where this frame's items differ from the
    // picture it builds on (scissored). That picture is the bound framebuffer itself when the
    // backend says it keeps its pixels from frame to frame (a window with a preserved back
    // buffer, a canvas that preserves its drawing buffer); otherwise, where the bound framebuffer
    // is single-sampled, a framebuffer of the renderer's own, copied whole into the bound one
    // after each drawn frame. Elsewhere whole frames are drawn. On by default.
    void set_partial_redraw(bool on) { partial_redraw_ = on; }

    bool framebuffer_keeps_picture() const { return framebuffer_keeps_picture_; }

    void set_framebuffer_keeps_picture(bool keeps) {
        framebuffer_keeps_picture_ = keeps;
        target_drawn_ = false;
    }

    // Every frame drawn into a multisampled framebuffer of the renderer's own (`samples` per
    // pixel; 0, the default: none), which keeps the picture between frames and is resolved
    // whole into the bound framebuffer after each drawn frame; the bound framebuffer must then
    // be single-sampled, and need keep nothing, and `colour_format` must be its format (a
    // resolve copies between equal formats). For a browser: a canvas made without antialiasing
    // is made far sooner, and these buffers are made meanwhile, without a wait.
    void set_target_samples(int samples, GLenum colour_format = GL_RGBA8) {
        target_samples_ = samples > 0 ? samples : 0;
        target_format_ = colour_format;
        release_target();
    }

    // The boxes the last draw_if_changed drew (none for a whole frame or a frame not drawn).
    const std::vector<PixelRect>& last_damage() const { return last_damage_; }

    // The next draw_if_changed draws whatever it finds (the framebuffer's picture was lost: a
    // window uncovered, a buffer swapped away).
    void invalidate() {
        has_drawn_ = false;
        target_drawn_ = false;
    }

    // Frames drawn and frames found unchanged by draw_if_changed since set-up.
    std::uint64_t frames_drawn() const { return frames_drawn_; }

    std::uint64_t frames_skipped() const { return frames_skipped_; }

    // The CPU half of draw: builds this frame's list of quads and meshes from the scene graph
    // without touching GL (draw calls it first; a benchmark may time it alone).
    void prepare(Engine& engine);

    const Stats& stats() const { return stats_; }

    FontAtlas& fonts() { return fonts_; }

    // Empty, or a line for the log on baked art that could not be used (drawn instead).
    const std::string& art_note() const { return art_note_; }

private:
    static void show_canvas_for(Engine& engine, int framebuffer_width, int framebuffer_height);

    // How the nearest button at or above an object shows on it: pressed (darker, a little
    // smaller about the button's centre) or disabled (greyed and faded).
    struct Look {
        bool pressed = false;
        bool disabled = false;
        Vec3 centre{0.0f};
        Color tint(Color c) const;
        Vec3 place(Vec3 world) const;
    };

    // The components of an object that the renderer draws (the first image and label, the last
    // of the others; the first button gives the object's look).
    struct Parts {
        const Image* image = nullptr;
        const Label* label = nullptr;
        const ScrollBar* bar = nullptr;
        const MeshRenderer* mesh = nullptr;
        const ParticleEffect* particles = nullptr;
        const Button* first_button = nullptr;
        const Button* button = nullptr;
    };
    enum class Drawn : std::uint8_t { nothing, image, label, bar, mesh, particles, button };

    struct MeshItem {
        std::string mesh;
        Mat4 model;
        Color color;
        GLuint texture;
        bool shadow;
        std::size_t ui_before; // UI quads drawn before this mesh
    };

    void walk(Engine& engine);
    // The GL half of draw: this frame's quads and meshes into the framebuffer.
    void render(int framebuffer_width, int framebuffer_height);
    // The same into the bound framebuffer, all of it or only a region (scissored).
    void render_into(int framebuffer_width, int framebuffer_height, const PixelRect* region);
    // This frame's marks and the boxes of its quads and meshes (gl_renderer_damage.cpp).
    void mark(int framebuffer_width, int framebuffer_height);
    bool draw_damage(int framebuffer_width, int framebuffer_height);
    bool target_is_single_sampled() const;
    void ensure_target(int width, int height);
    void release_target();
    void remember_target();
    // A digest of everything render would draw into a framebuffer of this size.
    std::uint64_t signature(int framebuffer_width, int framebuffer_height) const;
    // How the nearest button above an object (its parents, not itself) shows on it.
    static Look look_above(const SceneObject& object);
    // What a component is drawn as, found once for each class (the walk meets every component
    // of the scene every frame, and a cast to each drawn class costs more than the lookup).
    Drawn drawn_as(const Component& component);
    Parts parts_of(const SceneObject& object);
    void add_object(Engine& engine, SceneObject& object, const Parts& parts, const Look& look);
    void add_image(SceneObject& o, const Image& image, const Look& look, GLuint texture);
    void add_label(SceneObject& o, const Label& label, const Look& look);
    void add_scroll_bar(SceneObject& o, const ScrollBar& bar, const Look& look);
    void add_particles(const ParticleEffect& effect);
    void add_mesh(Engine& engine, SceneObject& o, const MeshRenderer& renderer);
    void add_focus_ring(SceneObject& o, const Look& look);
    void add_button_shadow(SceneObject& o, const Image& image, const Look& look);
    static UiQuad model_shadow(const MeshItem& item);
    void add_model_shadow(const MeshItem& item);
    // Draws the frame's quads and models in painter's order from quad `first` on (the models
    // drawn before it left out too), only those touching the region when there is one.
    void submit(const PixelRect* region, std::size_t first = 0);
    // The last quad that paints all of a region in one opaque colour (a plain shape square to the
    // window, its smoothed edges and corners outside the region): what comes before it is hidden
    // there. Its index, or the number of quads when there is none.
    std::size_t cover_of(const PixelRect& region, const CanvasViewport& v) const;
    void push(const UiQuad& quad, GLuint texture = 0);
    // A quad over the object's rectangle part at `centre` with half size `half` (local units),
    // its corners pushed out by `grow` beyond the shape (room for blur).
    UiQuad rect_quad(SceneObject& o, Vec2 centre, Vec2 half, const Look& look,
                     float grow = 0.0f) const;
    GLuint picture_texture(Engine& engine, const std::string& name);
    GLuint load_picture(const std::string& name, const PictureSource& source);
    // Whether the model is in the mesh pass, uploaded from the art library when first named.
    bool have_model(Engine& engine, const std::string& name);
    const TextLayout& layout_for(const Label& label, Vec2 box);
    void upload_font();

    UiBatch ui_;
    MeshPass meshes_;
    FontAtlas fonts_;
    GLuint font_texture_ = 0;
    std::uint64_t font_version_ = 0;
    std::map<std::string, GLuint, std::less<>> pictures_;
    std::set<std::string, std::less<>> reported_;
    bool ui_error_reported_ = false;
    bool mesh_error_reported_ = false;
    std::vector<std::pair<const SceneObject*, Look>> looks_; // the walk's path from a root
    std::vector<std::pair<const std::type_info*, Drawn>> drawn_classes_;
    std::string art_note_;
    std::string baked_dir_;
    bool every_picture_baked_ = true;
    std::function<bool(const std::string&, int, int)> decoded_picture_;
    Backdrop backdrop_;

    struct CachedLayout {
        std::string text;
        float size = 0.0f;
        Vec2 box{0.0f};
        int align = 0;
        bool bold = false;
        int font_arrivals = 0; // the atlas's arrivals() it was laid out with
        std::uint64_t used = 0;
        TextLayout layout;
    };

    std::unordered_map<const Label*, CachedLayout> layouts_;
    std::uint64_t frame_ = 0;
    double time_ = 0.0;

    // This frame's work, in painter's order.
    std::vector<UiQuad> quads_;
    std::vector<GLuint> quad_textures_;
    std::vector<MeshItem> mesh_items_;
    Mat4 view_proj_{1.0f};
    Vec3 eye_{0.0f};
    Stats stats_;
    std::uint64_t drawn_signature_ = 0;
    bool has_drawn_ = false;
    std::uint64_t frames_drawn_ = 0;
    std::uint64_t frames_skipped_ = 0;

    // Partial redraw: this frame's marks and boxes, those of the picture in the target.
    bool partial_redraw_ = true;
    bool framebuffer_keeps_picture_ = false;
    std::vector<DrawMark> marks_;
    std::vector<PixelRect> quad_boxes_;
    std::vector<PixelRect> mesh_boxes_;
    std::vector<DrawMark> target_marks_;
    std::vector<PixelRect> last_damage_;
    Mat4 target_view_proj_{1.0f};
    Vec3 target_eye_{0.0f};
    bool target_drawn_ = false;
    int target_samples_ = 0;
    GLenum target_format_ = GL_RGBA8;
    GLuint target_fbo_ = 0;
    GLuint target_colour_ = 0;
    GLuint target_depth_ = 0;
    int target_width_ = 0;
    int target_height_ = 0;
};

} // namespace platform::gl
