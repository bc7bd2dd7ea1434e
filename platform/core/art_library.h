// What the app draws and says through the engine, as it registers it: the pictures and models
// that images and mesh renderers name, each with a source that draws or builds it on request,
// and the words of the panels the engine puts up itself (the store notice, the page's last
// message), by the name of the object that shows them. The engine holds no art of its own: the
// renderer asks this library for whatever a scene names, and names nothing itself. Filled once
// at start (before the first frame), then only read.
#pragma once

#include "platform/core/bitmap.h"
#include "platform/core/math.h"
#include "platform/core/mesh_data.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A picture: the size it is drawn at (and baked at, with its mipmap levels) and how to draw it.
struct PictureSource {
    int width = 0;
    int height = 0;
    std::function<Bitmap()> draw;
};

// A model, and how it is drawn: lit and depth-tested, or glowing (added to what is behind it,
// without writing depth); `casts_shadow` puts a soft shadow on the table under it.
struct ModelSource {
    std::function<MeshData()> build;
    bool glows = false;
    bool casts_shadow = false;
};

class ArtLibrary {
public:
    // A later source of the same name replaces the earlier one.
    void add_picture(const std::string& name, PictureSource source);
    void add_model(const std::string& name, ModelSource source);
    void add_text(const std::string& name, std::string text);

    // Null for a name nobody registered.
    const PictureSource* picture(std::string_view name) const;
    const ModelSource* model(std::string_view name) const;
    // Empty for a name nobody registered.
    const std::string& text(std::string_view name) const;

    // The registered names, in order.
    std::vector<std::string> picture_names() const;
    std::vector<std::string> model_names() const;

private:
    std::map<std::string, PictureSource, std::less<>> pictures_;
    std::map<std::string, ModelSource, std::less<>> models_;
    std::map<std::string, std::string, std::less<>> texts_;
};

} // namespace platform
