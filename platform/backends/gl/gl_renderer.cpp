// The renderer's set-up, the walk over the scene graph, and submission in painter's order
// (UI without depth test; each run of consecutive meshes over a freshly cleared depth buffer).
#include "platform/backends/gl/gl_renderer.h"

#include "platform/backends/gl/baked_art.h"
#include "platform/core/art_library.h"
#include "platform/core/camera.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_bar.h"
#include "platform/world/mesh_renderer.h"
#include "platform/world/particle_effect.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace platform::gl {

// The canvas follows the window's shape, so it fills the whole framebuffer: no bars.
CanvasViewport canvas_viewport(int framebuffer_width, int framebuffer_height) {
    // The offsets stay 0 and each side is at least 1, so a window shrunk to 0 x 0 still gives a 1
    // x 1 viewport instead of an empty one.
    CanvasViewport v;
    v.width = std::max(framebuffer_width, 1);
    v.height = std::max(framebuffer_height, 1);
    return v;
}

void clear_to_backdrop(int framebuffer_width, int framebuffer_height, const Backdrop& backdrop) {
    const CanvasViewport v = canvas_viewport(framebuffer_width, framebuffer_height);
    const Color bar = backdrop.surround;
    const Color table = backdrop.canvas;
    // glClear obeys the scissor test, so the test goes off before the whole framebuffer is cleared
    // and on again for the canvas rectangle alone. Depth is cleared in the first pass only; the
    // second replaces just the colour.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, framebuffer_width, framebuffer_height);
    glClearColor(bar.r, bar.g, bar.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(v.x, v.y, v.width, v.height);
    glClearColor(table.r, table.g, table.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// The canvas of the framebuffer's shape (the same as the screen's, which the engine maps clicks
// with), also when the window changed size since the frame began.
void GlRenderer::show_canvas_for(Engine& engine, int framebuffer_width, int framebuffer_height) {
    // Both draw calls do this before prepare, which reads the camera's matrices; done later, the
    // frame would be laid out for the previous window shape.
    engine.camera().set_visible_size(Camera::canvas_for(static_cast<float>(framebuffer_width),
                                                        static_cast<float>(framebuffer_height)));
}

GlRenderer::GlRenderer() = default;

// Deletes GL objects, so the context must still be current. A picture may be stored as texture 0,
// which glDeleteTextures ignores.
GlRenderer::~GlRenderer() {
    release_target();
    for (auto& [name, texture] : pictures_) {
        glDeleteTextures(1, &texture);
    }
    if (font_texture_ != 0) {
        glDeleteTextures(1, &font_texture_);
    }
}

std::string GlRenderer::init(const RendererOptions& options) {
    // The font files are read when a character the baked atlas lacks is first met.
    const bool later = options.fonts_arrive_later;
    // Each step that fails ends the set-up and hands its message to the caller; an empty string
    // means success throughout.
    if (std::string e = fonts_.set_file(FontFace::Regular, options.font_regular, later);
        !e.empty()) {
        return e;
    }
    if (std::string e = fonts_.set_file(FontFace::Bold, options.font_bold, later); !e.empty()) {
        return e;
    }
    // The program options are handed over before the two init calls below, so they are in place
    // when those run.
    GlProgram::keep_binaries_in(options.program_binaries);
    ui_.set_program_per_kind(options.program_per_kind);
    meshes_.set_program_per_kind(options.program_per_kind);
    ui_.set_finish_every(options.finish_every_quads);
    if (std::string e = ui_.init(); !e.empty()) {
        return e;
    }
    if (std::string e = meshes_.init(); !e.empty()) {
        return e;
    }
    // The pictures are loaded when first drawn (picture_texture): a scene pays only for its own.
    backdrop_ = options.backdrop;
    baked_dir_ = options.baked_dir;
    every_picture_baked_ = options.every_picture_baked;
    decoded_picture_ = options.decoded_picture;
    // The atlas grows by pages up to the tallest texture the GPU takes (the baked atlas too).
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // The pages are stacked in one texture, so its height is atlas_size times the page count and
    // must stay within the GPU's limit. A limit of 4 atlas sizes gives 4 pages, one of 40 gives
    // 16. This is set before the baked atlas is loaded, so that the limit already holds for it.
    fonts_.set_max_pages(std::min(largest / FontAtlas::atlas_size, 16));
    // Starts non-empty so that having no baked folder leads to making the glyphs below. Only a
    // failed load from a folder that was given leaves a note; having none is no problem worth a
    // line.
    std::string atlas_problem = "no baked glyph atlas";
    if (!options.baked_dir.empty()) {
        atlas_problem = fonts_.load_baked(find_baked_atlas(options.baked_dir),
                                          baked_glyphs_path(options.baked_dir));
        if (!atlas_problem.empty() && art_note_.empty()) {
            art_note_ = "renderer: " + atlas_problem + "; making the glyphs at start";
        }
    }
    if (!atlas_problem.empty()) {
        // The printable ASCII glyphs up front, so the first frames do not stall on them.
        for (std::uint32_t cp = 32; cp < 127; ++cp) {
            // Called for their effect on the atlas, the results being unused: characters 32 to 126
            // in two faces, 190 glyphs, all ready before upload_font sends the image.
            fonts_.glyph(FontFace::Regular, cp);
            fonts_.glyph(FontFace::Bold, cp);
        }
    }
    glGenTextures(1, &font_texture_);
    glBindTexture(GL_TEXTURE_2D, font_texture_);
    // The texture has one level only. GL's default minifying filter expects mipmaps and would
    // leave it incomplete, so a filter without them is needed.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    upload_font();
    // GL keeps an error until it is asked for, so this also reports one raised before init by
    // other code on the same context.
    if (GLenum error = options.check_errors_at_start ? glGetError() : GL_NO_ERROR;
        error != GL_NO_ERROR) {
        return "OpenGL error " + std::to_string(error) + " while setting up the renderer";
    }
    return {};
}

// Sends the whole atlas again instead of the new glyphs alone, because the texture's height
// changes when a page is added. The page count goes to the UI batch with it, and the version is
// noted so that render_into uploads again only after the atlas has changed. The pixels are
// released last, once GL has copied them.
void GlRenderer::upload_font() {
    glBindTexture(GL_TEXTURE_2D, font_texture_);
    // One byte a texel: rows are packed without the padding to four bytes that GL assumes by
    // default.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::atlas_size,
                 FontAtlas::atlas_size * fonts_.pages(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 fonts_.pixels().data());
    ui_.set_font_pages(fonts_.pages());
    font_version_ = fonts_.version();
    fonts_.release_pixels(); // the texture holds the image now
}

// Tries three sources in turn: a picture decoded already, the baked file, then the picture's own
// draw function. Whatever comes out is stored under the name, so picture_texture does not come
// here again for it, even if the result was an empty bitmap.
GLuint GlRenderer::load_picture(const std::string& name, const PictureSource& source) {
    if (decoded_picture_) {
        // A result of 0 means the callback did not have this picture at this size; the search then
        // goes on with the baked art.
        const GLuint texture = upload_texture_generating_levels(
            [&] { return decoded_picture_(name, source.width, source.height); });
        if (texture != 0) {
            pictures_[name] = texture;
            return texture;
        }
    }
    // The art baked at build time, with its mipmap levels; a picture missing there is drawn
    // now (and said so once).
    std::string why;
    std::vector<Bitmap> levels;
    // With only some pictures baked, one without a file is drawn quietly.
    const bool expected =
        !baked_dir_.empty() && (every_picture_baked_ || has_baked_picture(baked_dir_, name));
    if (expected) {
        levels = load_baked_picture(baked_dir_, name, source, &why);
    }
    if (levels.empty()) {
        // Only the first note is kept. If init already left one about the glyph atlas, a missing
        // picture adds nothing to it.
        if (expected && art_note_.empty()) {
            art_note_ = "renderer: " + why + "; drawing the pictures when first shown";
        }
        levels = mip_levels(source.draw ? source.draw() : Bitmap());
    }
    const GLuint texture = upload_texture_levels(levels);
    pictures_[name] = texture;
    return texture;
}

// Returns the cached texture, or loads it on first use. An unknown name gives 0, which draws a
// plain shape; it is not cached, so the art library is asked again on the next use and a picture
// registered later is found.
GLuint GlRenderer::picture_texture(Engine& engine, const std::string& name) {
    if (auto it = pictures_.find(name); it != pictures_.end()) {
        return it->second;
    }
    if (const PictureSource* source = engine.art().picture(name)) {
        const GLuint texture = load_picture(name, *source);
        // The note may date from init, which has no engine to log to; the first picture loaded
        // brings it to the log. The set's insert succeeds once for each key, which limits each
        // message to one line.
        if (!art_note_.empty() && reported_.insert("art:").second) {
            engine.log().line(art_note_);
        }
        return texture;
    }
    if (reported_.insert(name).second) {
        engine.log().line("renderer: no picture named \"" + name + "\"; drawn as a plain shape");
    }
    return 0;
}

void GlRenderer::prepare(Engine& engine) {
    // Advanced before the walk, so that layouts used in this frame can be told from older ones
    // when the cache is swept at the end.
    ++frame_;
    time_ = engine.time();
    // The counts of quads and draw calls are filled in by render_into, so they stay 0 for a frame
    // that turns out unchanged; the object count comes from the walk.
    stats_ = {};
    const Camera& camera = engine.camera();
    // The matrices apply from right to left: world to view, then view to clip space.
    view_proj_ = camera.projection() * camera.view();
    eye_ = camera.eye();
    walk(engine);
    if (fonts_.take_full_report()) {
        engine.log().line("renderer: the glyph atlas is full (" + std::to_string(fonts_.pages()) +
                          " pages); characters met from now on are drawn blank");
    }
    // This runs before the frame's own drawing, so a program that fails to build while drawing is
    // reported by the next prepare. The flag keeps it to one line, since the error is looked at
    // each frame.
    if (!ui_error_reported_ && !ui_.error().empty()) {
        // A kind of quad whose program would not build (on first use) draws nothing.
        engine.log().line("renderer: " + ui_.error() + "; those quads are not drawn");
        ui_error_reported_ = true;
    }
    if (!mesh_error_reported_ && !meshes_.error().empty()) {
        engine.log().line("renderer: " + meshes_.error() + "; those models are not drawn");
        mesh_error_reported_ = true;
    }
    if (std::string e = fonts_.take_load_error(); !e.empty()) {
        engine.log().line("renderer: " + e + "; its characters that were not baked are blank");
    }
    // Layouts of labels that were not drawn this frame are forgotten.
    std::erase_if(layouts_, [this](const auto& entry) { return entry.second.used != frame_; });
}

// Draws whole frames without asking whether anything changed.
void GlRenderer::draw(Engine& engine, int framebuffer_width, int framebuffer_height) {
    show_canvas_for(engine, framebuffer_width, framebuffer_height);
    prepare(engine);
    mark(framebuffer_width, framebuffer_height);
    render(framebuffer_width, framebuffer_height);
    // Recording the size and contents lets a later draw_if_changed work out its damage against
    // this frame. Without a kept framebuffer there is nothing to build on, and the record is left
    // alone.
    if (framebuffer_keeps_picture_) {
        // The framebuffer built on holds this frame now.
        target_width_ = framebuffer_width;
        target_height_ = framebuffer_height;
        remember_target();
    }
}

bool GlRenderer::draw_if_changed(Engine& engine, int framebuffer_width, int framebuffer_height) {
    show_canvas_for(engine, framebuffer_width, framebuffer_height);
    prepare(engine);
    // A multisampled target goes through draw_damage even with partial redraw switched off,
    // because its picture must be resolved into the bound framebuffer. The sample count of the
    // bound framebuffer is asked for only when the other conditions leave it open.
    if (target_samples_ > 0 ||
        (partial_redraw_ && (framebuffer_keeps_picture_ || target_is_single_sampled()))) {
        return draw_damage(framebuffer_width, framebuffer_height);
    }
    // An equal digest counts only while has_drawn_ is set: after invalidate the same frame is
    // drawn again, although its signature still matches.
    if (has_drawn_ && signature(framebuffer_width, framebuffer_height) == drawn_signature_) {
        ++frames_skipped_;
        return false;
    }
    render(framebuffer_width, framebuffer_height);
    return true;
}

// Draws the whole frame and keeps its digest, which draw_if_changed compares with the next
// frame's.
void GlRenderer::render(int framebuffer_width, int framebuffer_height) {
    render_into(framebuffer_width, framebuffer_height, nullptr);
    drawn_signature_ = signature(framebuffer_width, framebuffer_height);
    has_drawn_ = true;
    ++frames_drawn_;
}

// Sets the clear, viewport, blend and culling state itself rather than relying on what the last
// frame left. With a region, the scissor test stays on until submit is done, so it also confines
// the depth clears made there.
void GlRenderer::render_into(int framebuffer_width, int framebuffer_height,
                             const PixelRect* region) {
    ui_.reset_stats();
    meshes_.reset_stats();

    const CanvasViewport v = canvas_viewport(framebuffer_width, framebuffer_height);
    // A frame or a region that one opaque quad paints all over starts from that quad's colour
    // instead of the backdrop and everything drawn before the quad.
    const std::size_t cover = cover_of(
        region != nullptr ? *region : PixelRect{0, 0, framebuffer_width, framebuffer_height}, v);
    // An index equal to the number of quads means no cover was found. With quad 3 of 8 as cover,
    // the clear stands in for quad 3 and submission starts at quad 4.
    if (cover < quads_.size()) {
        const Color c = quads_[cover].color;
        if (region != nullptr) {
            glEnable(GL_SCISSOR_TEST);
            // The box's far edges are exclusive: x0 = 10 and x1 = 50 give a width of 40.
            glScissor(region->x0, region->y0, region->x1 - region->x0, region->y1 - region->y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    } else if (region == nullptr) {
        clear_to_backdrop(framebuffer_width, framebuffer_height, backdrop_);
    } else {
        clear_region(framebuffer_width, framebuffer_height, *region, backdrop_);
    }
    glViewport(v.x, v.y, v.width, v.height);

    glEnable(GL_BLEND);
    // For premultiplied colours: half-transparent white is (0.5, 0.5, 0.5, 0.5) and adds 0.5 over
    // black. Multiplying by source alpha again would give 0.25 and dark fringes.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);

    // Must come before submit, or quads laid out in this frame would sample glyphs the texture
    // does not hold yet.
    if (fonts_.version() != font_version_) {
        upload_font(); // glyphs met for the first time in this frame
    }
    submit(region, cover < quads_.size() ? cover + 1 : 0);
    glDisable(GL_SCISSOR_TEST);
    stats_.ui_draw_calls = ui_.draw_calls();
    stats_.mesh_draw_calls = meshes_.draw_calls();
    stats_.quads = ui_.quads();
}

void GlRenderer::walk(Engine& engine) {
    quads_.clear();
    quad_textures_.clear();
    mesh_items_.clear();
    // Objects come parent first (depth first), so the looks of the objects above the current one
    // are kept on a stack instead of being sought up the parents for every object.
    looks_.clear();
    // Fills the frame's lists in painter's order. A button sets the look for itself and everything
    // below it until another button is met; the looks are replaced, not combined, so an enabled
    // button inside a disabled one looks enabled.
    engine.for_each_in_draw_order([&](SceneObject& o) {
        ++stats_.objects;
        // Drops finished branches until the parent is on top. For A with children B and D, where B
        // holds C, the stack at D is A, B, C and shrinks to A. A root has no parent, so it empties
        // the stack.
        while (!looks_.empty() && looks_.back().first != o.parent()) {
            looks_.pop_back();
        }
        const Parts parts = parts_of(o);
        Look look;
        if (const Button* b = parts.first_button) {
            look.pressed = b->is_pressed() && b->interactable;
            look.disabled = !b->interactable;
            look.centre = o.position();
        } else if (!looks_.empty()) {
            look = looks_.back().second;
        } else {
            // Reached for a root, which gets the plain look, or when the parent was not itself
            // visited by the walk.
            look = look_above(o);
        }
        // Objects that draw nothing are pushed too, since their children seek them here.
        looks_.emplace_back(&o, look);
        add_object(engine, o, parts, look);
    });
}

// Climbs the parents and stops at the first button, with the same rules for pressed and disabled
// as the walk; without one the default look is returned.
GlRenderer::Look GlRenderer::look_above(const SceneObject& o) {
    Look look;
    for (const SceneObject* at = o.parent(); at != nullptr; at = at->parent()) {
        if (const Button* b = at->get_component<Button>()) {
            look.pressed = b->is_pressed() && b->interactable;
            look.disabled = !b->interactable;
            look.centre = at->position();
            break;
        }
    }
    return look;
}

// Compares the addresses of type records, which is quick. Should one class have two such records,
// the only cost is a second entry with the same answer. The casts also accept derived classes, and
// the first match wins; classes that draw nothing are remembered as well.
GlRenderer::Drawn GlRenderer::drawn_as(const Component& c) {
    const std::type_info* type = &typeid(c);
    for (const auto& [known, drawn] : drawn_classes_) {
        if (known == type) {
            return drawn;
        }
    }
    Drawn drawn = Drawn::nothing;
    if (dynamic_cast<const Image*>(&c) != nullptr) {
        drawn = Drawn::image;
    } else if (dynamic_cast<const Label*>(&c) != nullptr) {
        drawn = Drawn::label;
    } else if (dynamic_cast<const ScrollBar*>(&c) != nullptr) {
        drawn = Drawn::bar;
    } else if (dynamic_cast<const MeshRenderer*>(&c) != nullptr) {
        drawn = Drawn::mesh;
    } else if (dynamic_cast<const ParticleEffect*>(&c) != nullptr) {
        drawn = Drawn::particles;
    } else if (dynamic_cast<const Button*>(&c) != nullptr) {
        drawn = Drawn::button;
    }
    drawn_classes_.emplace_back(type, drawn);
    return drawn;
}

// The static casts rely on drawn_as having established the type by dynamic_cast. With two buttons
// on one object, the first decides the look while the last decides the focus ring.
GlRenderer::Parts GlRenderer::parts_of(const SceneObject& o) {
    Parts parts;
    for (const auto& c : o.components()) {
        if (c->is_removed()) {
            continue;
        }
        const Component* p = c.get();
        switch (drawn_as(*p)) {
        case Drawn::image:
            parts.image = parts.image != nullptr ? parts.image : static_cast<const Image*>(p);
            break;
        case Drawn::label:
            parts.label = parts.label != nullptr ? parts.label : static_cast<const Label*>(p);
            break;
        case Drawn::bar:
            parts.bar = static_cast<const ScrollBar*>(p);
            break;
        case Drawn::mesh:
            parts.mesh = static_cast<const MeshRenderer*>(p);
            break;
        case Drawn::particles:
            parts.particles = static_cast<const ParticleEffect*>(p);
            break;
        case Drawn::button:
            parts.button = static_cast<const Button*>(p);
            parts.first_button = parts.first_button != nullptr ? parts.first_button : parts.button;
            break;
        case Drawn::nothing:
            break;
        }
    }
    return parts;
}

// The order of these steps is the painting order within one object: shadow, image, scroll bar,
// label, focus ring, particles, and the model over them all.
void GlRenderer::add_object(Engine& engine, SceneObject& o, const Parts& parts, const Look& look) {
    if (parts.image != nullptr) {
        if (parts.button != nullptr) {
            add_button_shadow(o, *parts.image, look);
        }
        const GLuint texture =
            parts.image->sprite.empty() ? 0 : picture_texture(engine, parts.image->sprite);
        add_image(o, *parts.image, look, texture);
    }
    if (parts.bar != nullptr) {
        add_scroll_bar(o, *parts.bar, look);
    }
    if (parts.label != nullptr) {
        add_label(o, *parts.label, look);
    }
    if (parts.button != nullptr && parts.button->has_focus()) {
        add_focus_ring(o, look);
    }
    if (parts.particles != nullptr) {
        add_particles(*parts.particles);
    }
    if (parts.mesh != nullptr) {
        add_mesh(engine, o, *parts.mesh);
    }
}

// A source without a build function counts as missing. The prefix in the report key keeps a
// missing model apart from a missing picture of the same name.
bool GlRenderer::have_model(Engine& engine, const std::string& name) {
    if (meshes_.knows(name)) {
        return true;
    }
    if (const ModelSource* source = engine.art().model(name); source != nullptr && source->build) {
        meshes_.add(name, source->build(), {source->glows, source->casts_shadow});
        return true;
    }
    if (reported_.insert("mesh:" + name).second) {
        engine.log().line("renderer: no model named \"" + name + "\"; not drawn");
    }
    return false;
}

void GlRenderer::add_mesh(Engine& engine, SceneObject& o, const MeshRenderer& r) {
    if (!have_model(engine, r.mesh)) {
        return;
    }
    const Vec3 scale = o.lossy_scale() * r.model_size;
    // The product of the three axes is tested, so one flat axis is enough to drop the model. A
    // uniform scale of 0.005 gives 0.000000125 and is dropped; 0.02 gives 0.000008 and is drawn.
    // The absolute value lets mirrored models through.
    if (std::fabs(scale.x * scale.y * scale.z) < 1e-6f) {
        return; // shrunk to nothing
    }
    const Material fallback;
    const Material& material = r.material ? *r.material : fallback;
    MeshItem item;
    item.mesh = r.mesh;
    item.model = glm::scale(o.world_matrix(), Vec3(r.model_size));
    item.color = material.color;
    item.texture = material.texture.empty() ? 0 : picture_texture(engine, material.texture);
    item.shadow = meshes_.look(r.mesh).casts_shadow && material.color.a > 0.0f;
    // The number of quads pushed so far fixes the model's place among them: submit draws exactly
    // those before it.
    item.ui_before = quads_.size();
    mesh_items_.push_back(std::move(item));
}

// The size is the length of the matrix's first column, the model's scale along x even when it is
// rotated. For size 100 the shape's half size is 50, the blur 14 and the corner radius 30; the
// quad reaches 71 from its centre (50 + 1.5 x 14) to leave room for the blur, and is shifted by
// (10, -14, -50). The outline width carries the blur.
UiQuad GlRenderer::model_shadow(const MeshItem& item) {
    // A soft shadow on the table below and to the right of the model (the light is upper left).
    const Vec3 centre = Vec3(item.model[3]);
    const float size = glm::length(Vec3(item.model[0]));
    UiQuad q;
    const Vec2 half(size * 0.5f);
    const float blur = size * 0.14f;
    const Vec2 e = half + Vec2(blur * 1.5f);
    const Vec3 at = centre + Vec3(size * 0.10f, -size * 0.14f, -size * 0.5f);
    q.corners = {at + Vec3(-e.x, -e.y, 0), at + Vec3(e.x, -e.y, 0), at + Vec3(e.x, e.y, 0),
                 at + Vec3(-e.x, e.y, 0)};
    q.local = {Vec2(-e.x, -e.y), Vec2(e.x, -e.y), e, Vec2(-e.x, e.y)};
    q.has_local = true;
    q.half_size = half;
    q.corner_radius = size * 0.3f;
    q.outline_width = blur;
    q.color = {0.0f, 0.0f, 0.0f, 0.33f * item.color.a};
    q.mode = shaders::Shadow;
    return q;
}

// Goes straight to the batch and not into quads_, where it would shift the indices that ui_before
// refers to.
void GlRenderer::add_model_shadow(const MeshItem& item) {
    ui_.add(model_shadow(item));
}

// The two lists are read with one index in submit, so they must grow together.
void GlRenderer::push(const UiQuad& quad, GLuint texture) {
    quads_.push_back(quad);
    quad_textures_.push_back(texture);
}

void GlRenderer::submit(const PixelRect* region, std::size_t first) {
    // Drawing only a region, the items that cannot touch it are left out (the scissor would
    // discard their pixels anyway).
    auto outside = [&](const PixelRect& box) {
        // Without a region nothing counts as outside.
        return region != nullptr && intersect(box, *region).empty();
    };
    // Only moves forward, so successive calls of the function below continue where the last one
    // stopped and no quad is added twice.
    std::size_t next_quad = first;
    auto draw_quads_until = [&](std::size_t end) {
        for (; next_quad < end; ++next_quad) {
            if (outside(quad_boxes_[next_quad])) {
                continue;
            }
            ui_.set_picture(quad_textures_[next_quad]);
            ui_.add(quads_[next_quad]);
        }
    };
    ui_.begin(view_proj_, font_texture_);
    std::size_t m = 0;
    while (m < mesh_items_.size()) {
        // A run: meshes with no UI between them share one depth buffer.
        std::size_t end = m;
        // With 7 quads and models whose ui_before is 2, 2 and 5, the order is quads 0 and 1, the
        // first two models, quads 2 to 4, the third model, then quads 5 and 6.
        while (end < mesh_items_.size() && mesh_items_[end].ui_before == mesh_items_[m].ui_before) {
            ++end;
        }
        // If quad 4 is the cover, first is 5: a model with ui_before 4 lies under it and is
        // skipped, one with 5 lies over it and is drawn.
        if (mesh_items_[m].ui_before < first) {
            m = end; // drawn before the first quad: hidden under it
            continue;
        }
        draw_quads_until(mesh_items_[m].ui_before);
        bool touched = false;
        bool only_glows = true;
        for (std::size_t i = m; i < end; ++i) {
            if (outside(mesh_boxes_[i])) {
                continue;
            }
            touched = true;
            only_glows = only_glows && meshes_.glows(mesh_items_[i].mesh);
            if (mesh_items_[i].shadow) {
                // The shadows of the whole run are added before any of its models are drawn, so
                // none falls over a model of the same run.
                add_model_shadow(mesh_items_[i]);
            }
        }
        // Leaving before the flush lets the quads on both sides of an untouched run share a batch.
        if (!touched) {
            m = end;
            continue;
        }
        // Queued quads and shadows must reach GL before the models, or they would be painted over
        // them.
        ui_.flush();
        // Glowing models write no depth, so among themselves they need no depth buffer.
        if (!only_glows) {
            glClear(GL_DEPTH_BUFFER_BIT);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
        }
        meshes_.begin(view_proj_, eye_);
        for (std::size_t i = m; i < end; ++i) {
            const MeshItem& item = mesh_items_[i];
            if (!outside(mesh_boxes_[i])) {
                meshes_.draw(item.mesh, item.model, item.color, item.texture);
            }
        }
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        // glClear skips depth while depth writes are off, so they are restored here for the next
        // run's clear.
        glDepthMask(GL_TRUE);
        m = end;
    }
    // The quads after the last model, or all from the first one on when the frame has no models.
    draw_quads_until(quads_.size());
    ui_.flush();
}

} // namespace platform::gl
