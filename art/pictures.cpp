// The artwork of the named pictures, drawn with the painter in a 100-unit square (y down).
#include "art/pictures.h"

#include "platform/paint/painter.h"

#include "art/die_faces.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace yatzy::art {

using platform::Bitmap;
using platform::Color;
using namespace platform::gl;

namespace {

// Paints each named picture by filling shapes one over another in a 100-unit square, so the order
// of the fills decides what stays visible. A Shape is a function from a point to a distance that
// is negative inside, which is why shapes can be shifted, grown or hollowed by small lambdas. The
// artists() table links names to drawing functions, while the two die-face grids bypass it and
// come from die_face_atlas. add_pictures registers a closure for each name that calls
// draw_picture, which looks in its cache before drawing.
constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};

// Colour channels are given as 0..255 but alpha as 0..1: rgb(255, 190, 60, 0.55f) becomes about
// {1.0, 0.745, 0.235, 0.55}. Nothing is clamped.
Color rgb(int r, int g, int b, float a = 1.0f) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

void coin(Painter& p) {
    const Vec2 c{50, 50};
    p.fill(shape::circle(c + Vec2(0, 2.5f), 46), rgb(90, 50, 0, 0.35f), 3.0f); // shadow
    p.fill(shape::circle(c, 46),
           paint::radial({38, 32}, 70, rgb(255, 228, 120), rgb(196, 120, 20)));
    p.fill(shape::ring(c, 41.5f, 2.2f), rgb(170, 100, 10, 0.85f));
    p.fill(shape::circle(c, 37),
           paint::linear({50, 13}, rgb(232, 165, 40), {50, 87}, rgb(255, 222, 110)));
    const Shape star = shape::grow(shape::star(c + Vec2(0, 1), 21, 9, 5), 1.2f);
    p.fill(star, rgb(255, 246, 200, 0.9f)); // the lit edge of the raised star
    // Sampling the star at q minus an offset moves it right and down by that offset, so the
    // lighter star below stays visible along its upper left edge.
    p.fill([star](Vec2 q) { return star(q - Vec2(0.9f, 1.2f)); }, rgb(200, 120, 15));
    p.fill(shape::circle({34, 28}, 7), Color{1, 1, 1, 0.45f}, 6.0f); // glint
}

void diamond(Painter& p) {
    struct Facet {
        std::vector<Vec2> points;
        Color color;
    };

    // The facets share these corners, so moving one point reshapes every facet that uses it. The
    // points ml and mr lie inside the outline and are therefore left out of the shadow polygon.
    const Vec2 tl{30, 26}, tr{70, 26}, l{10, 42}, r{90, 42}, ml{38, 42}, mr{62, 42}, b{50, 90};
    const std::vector<Facet> facets = {
        {{l, tl, ml}, rgb(150, 235, 255)}, {{tl, tr, mr, ml}, rgb(205, 248, 255)},
        {{tr, r, mr}, rgb(100, 200, 250)}, {{l, ml, b}, rgb(60, 160, 235)},
        {{ml, mr, b}, rgb(120, 215, 255)}, {{mr, r, b}, rgb(30, 110, 210)},
    };
    p.fill(shape::grow(shape::polygon({tl, tr, r, b, l}), 1.5f), rgb(10, 60, 140, 0.35f), 4.0f);
    for (const Facet& f : facets) {
        // Growing each facet slightly makes neighbours overlap, so no thin seam shows between
        // their smoothed edges.
        p.fill(shape::grow(shape::polygon(f.points), 0.35f), f.color);
    }
    p.fill(shape::star({70, 22}, 9, 1.6f, 4, 0.0f), Color{1, 1, 1, 0.95f});
    p.fill(shape::circle({70, 22}, 3), Color{1, 1, 1, 0.8f}, 3.0f);
}

void tick(Painter& p) {
    const Vec2 c{50, 50};
    p.fill(shape::circle(c + Vec2(0, 2), 44), rgb(0, 60, 20, 0.35f), 3.0f);
    p.fill(shape::circle(c, 44),
           paint::linear({50, 6}, rgb(110, 215, 95), {50, 94}, rgb(40, 150, 60)));
    const Shape check = shape::unite(shape::capsule({27, 52}, {43, 68}, 6.5f),
                                     shape::capsule({43, 68}, {74, 34}, 6.5f));
    p.fill(shape::grow(check, 0.0f), white);
}

// c is the anchor and s scales every measure. The legs of the shackle start at the ends of its
// half ring and stop at c.y, inside the body, which begins 1.5 * s above c. The hole goes last
// because it lies on the body.
void padlock(Painter& p, Vec2 c, float s, Color body, Color hole) {
    p.fill(shape::arc(c + Vec2(0, -2.5f * s), 5.0f * s, 1.6f * s, 180.0f, 360.0f), body);
    p.fill(shape::capsule(c + Vec2(-5.0f * s, -2.5f * s), c + Vec2(-5.0f * s, 0), 1.6f * s), body);
    p.fill(shape::capsule(c + Vec2(5.0f * s, -2.5f * s), c + Vec2(5.0f * s, 0), 1.6f * s), body);
    p.fill(shape::rounded_rect(c + Vec2(0, 4.0f * s), Vec2(7.5f * s, 5.5f * s), 1.5f * s), body);
    p.fill(shape::circle(c + Vec2(0, 3.5f * s), 1.5f * s), hole);
}

// The light around a held die: a glowing rounded frame with a small padlock badge.
void lock(Painter& p) {
    const Vec2 c{50, 50};
    const Shape frame = shape::rounded_rect(c, {43, 43}, 16);
    // Taking the absolute distance turns the solid frame into an outline reaching 2.6 units to
    // either side of its edge. A point 3 units outside gives 0.4 and stays empty; one 2 units
    // inside gives -0.6 and is filled.
    const Shape band = [frame](Vec2 q) { return std::fabs(frame(q)) - 2.6f; };
    p.fill(band, rgb(255, 190, 60, 0.55f), 7.0f);
    p.fill(band, rgb(255, 214, 90));
    p.fill(shape::circle({50, 91}, 8.5f), rgb(255, 190, 60));
    padlock(p, {50, 90.5f}, 0.72f, white, rgb(255, 190, 60));
}

void speaker(Painter& p) {
    const Shape body = shape::polygon({{14, 38}, {30, 38}, {50, 20}, {50, 80}, {30, 62}, {14, 62}});
    p.fill(shape::grow(body, 2.5f), white);
}

void sound_on(Painter& p) {
    speaker(p);
    p.fill(shape::arc({52, 50}, 14, 4, -50, 50), white);
    p.fill(shape::arc({52, 50}, 28, 4, -50, 50), white);
}

void sound_off(Painter& p) {
    speaker(p);
    p.fill(shape::capsule({64, 38}, {86, 62}, 4.5f), white);
    p.fill(shape::capsule({86, 38}, {64, 62}, 4.5f), white);
}

void star(Painter& p) {
    const Vec2 c{50, 53};
    const Shape s = shape::grow(shape::star(c, 44, 19, 5), 2.5f);
    p.fill([s](Vec2 q) { return s(q - Vec2(0, 2.5f)); }, rgb(120, 60, 0, 0.35f), 3.0f);
    p.fill(s, rgb(220, 140, 20));
    // The smaller star leaves a 3.5-unit rim of the darker gold showing around it.
    p.fill(shape::grow(s, -3.5f),
           paint::linear({50, 10}, rgb(255, 240, 140), {50, 95}, rgb(255, 170, 30)));
    p.fill(shape::circle({40, 38}, 6), Color{1, 1, 1, 0.5f}, 6.0f);
}

void flare(Painter& p) {
    const Vec2 c{50, 50};
    p.fill(shape::circle(c, 6), Color{1, 1, 1, 0.55f}, 60.0f);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45.0f * 3.14159265f / 180.0f;
        // Even rays are long and odd ones short. The longest tips end 48 units from the centre, at
        // 98 for i = 0, just within the square.
        const float len = i % 2 == 0 ? 48.0f : 30.0f;
        const Vec2 tip = c + Vec2(std::cos(a), std::sin(a)) * len;
        p.fill(shape::capsule(c, tip, 0.8f), Color{1, 1, 1, 0.7f}, 5.0f);
    }
    p.fill(shape::circle(c, 7), Color{1, 1, 1, 1.0f}, 8.0f);
}

// half is half the edge length. A pip colour with zero alpha asks for holes instead of painted
// pips.
void die_silhouette(Painter& p, Vec2 c, float half, float degrees, Color face, Color pip,
                    int value) {
    const Shape body =
        shape::rotated(shape::rounded_rect(c, {half, half}, half * 0.3f), c, degrees);
    p.fill([body](Vec2 q) { return body(q - Vec2(0, 2.5f)); }, Color{0, 0, 0, 0.3f}, 4.0f);
    p.fill(body, face);
    const float r = half * 0.17f;
    // The pips turn about the same centre as the body, so they stay in place on the face. The
    // lambda holds c and r by reference, so this shape must not be kept after the function
    // returns.
    const Shape spin = shape::rotated(
        [&, value](Vec2 q) {
            float d = 1e9f;
            for (int i = 0; i < die_pip_count(value); ++i) {
                // Pip positions run 0..1 across the face and are recentred and scaled here: with
                // half = 40, a coordinate of 0.73 lands 0.23 * 80 = 18.4 units from the centre.
                const Vec2 at = c + (die_pip_position(value, i) - Vec2(0.5f)) * (half * 2.0f);
                d = std::min(d, glm::length(q - at) - r);
            }
            return d;
        },
        c, degrees);
    if (pip.a > 0.0f) {
        p.fill(spin, pip);
    } else {
        // Erasing has to follow the fills, since it cuts through what is already painted, the body
        // and its shadow alike.
        p.erase(spin);
    }
}

void small_icon(Painter& p) {
    die_silhouette(p, {50, 50}, 40, 0, white, Color{0, 0, 0, 0}, 5);
}

// The game's icon: a red and a white die on green felt. On a rounded tile with clear corners, or
// (full_bleed) on felt to the edges with the dice drawn smaller, inside the circle that a
// launcher's mask of any shape keeps.
void app_icon(Painter& p, bool full_bleed) {
    const Vec2 c{50, 50};
    const Paint felt = paint::radial({40, 35}, 80, rgb(40, 150, 90), rgb(10, 80, 50));
    if (full_bleed) {
        // Half sizes of 52 push the felt 2 units past the square, keeping its smoothed edge out of
        // the picture.
        p.fill(shape::rounded_rect(c, {52, 52}, 0), felt);
    } else {
        p.fill(shape::rounded_rect(c, {48, 48}, 20), felt);
    }
    const float k = full_bleed ? 0.8f : 1.0f;
    // Pulls a centre toward the middle by the same factor that shrinks the dice: at k = 0.8, {36,
    // 42} becomes {38.8, 43.6}.
    const auto at = [&](Vec2 v) { return c + (v - c) * k; };
    die_silhouette(p, at({36, 42}), 20 * k, -18, rgb(220, 50, 50), white, 3);
    die_silhouette(p, at({60, 60}), 24 * k, 10, rgb(252, 250, 245), rgb(30, 30, 40), 5);
}

void large_icon(Painter& p) {
    app_icon(p, false);
}

using Artist = std::function<void(Painter&)>;

// Built on the first call and shared afterwards. std::less<> allows lookup by string_view without
// building a string. An entry added here also appears in picture_names and is_known_picture.
const std::map<std::string, Artist, std::less<>>& artists() {
    static const std::map<std::string, Artist, std::less<>> all = {
        {"coin", coin},
        {"diamond", diamond},
        {"tick", tick},
        {"lock", lock},
        {"sound_on", sound_on},
        {"sound_off", sound_off},
        {"star", star},
        {"flare", flare},
        {"small_icon", small_icon},
        {"large_icon", large_icon},
    };
    return all;
}

} // namespace

const std::vector<std::string>& picture_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n{"die_white", "die_dark"};
        for (const auto& [name, artist] : artists()) {
            n.push_back(name);
        }
        return n;
    }();
    return names;
}

bool is_known_picture(std::string_view name) {
    return name == "die_white" || name == "die_dark" || artists().contains(name);
}

Bitmap draw_picture(std::string_view name, int size) {
    // Drawn once per name and size for the whole run (every renderer of the process shares them).
    static std::map<std::pair<std::string, int>, Bitmap> drawn;
    const auto key = std::make_pair(std::string(name), size);
    if (auto it = drawn.find(key); it != drawn.end()) {
        return it->second;
    }
    Bitmap b;
    if (name == "die_white" || name == "die_dark") {
        // The cell is half the requested size but at least 8 pixels, so a size of 10 gives cells
        // of 8, not 5.
        b = die_face_atlas(name == "die_dark", std::max(size / 2, 8));
    } else if (auto it = artists().find(name); it != artists().end()) {
        Painter p(size, size, 100.0f);
        it->second(p);
        b = p.bitmap();
    } else {
        // Leaves before the emplace, so unknown names never take up room in the cache.
        return {};
    }
    return drawn.emplace(key, std::move(b)).first->second;
}

// Draws afresh on each call, without the cache of draw_picture.
Bitmap draw_app_icon(int size, bool full_bleed) {
    Painter p(size, size, 100.0f);
    app_icon(p, full_bleed);
    return p.bitmap();
}

int picture_size(std::string_view name) {
    return name == "die_white" || name == "die_dark" ? 512 : 256;
}

void add_pictures(platform::ArtLibrary& library) {
    for (const std::string& name : picture_names()) {
        const int size = picture_size(name);
        const bool faces = name == "die_white" || name == "die_dark";
        // The die-face grids are 3 x 2 cells of half the drawn size; the others are square.
        const int width = faces ? size / 2 * die_face_columns : size;
        library.add_picture(name, {width, size, [name, size] { return draw_picture(name, size); }});
    }
}

} // namespace yatzy::art
