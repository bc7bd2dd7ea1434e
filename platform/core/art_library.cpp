// The library of picture and model sources.
#include "platform/core/art_library.h"

namespace platform {

namespace {

// Stores pictures, models and texts in three maps by name and looks them up through one shared
// template. Adding under a known name overwrites the value; lookups hand out pointers or
// references into the maps, not copies.
template <typename Map>
std::vector<std::string> names_of(const Map& map) {
    std::vector<std::string> names;
    names.reserve(map.size());
    for (const auto& [name, source] : map) {
        names.push_back(name);
    }
    return names;
}

// The maps' transparent comparison takes a string_view without building a string. The pointer
// stays good while other names are added, since map nodes do not move.
template <typename Map>
auto* find_in(const Map& map, std::string_view name) {
    auto it = map.find(name);
    return it != map.end() ? &it->second : nullptr;
}

} // namespace

void ArtLibrary::add_picture(const std::string& name, PictureSource source) {
    pictures_.insert_or_assign(name, std::move(source));
}

void ArtLibrary::add_model(const std::string& name, ModelSource source) {
    models_.insert_or_assign(name, std::move(source));
}

void ArtLibrary::add_text(const std::string& name, std::string text) {
    texts_.insert_or_assign(name, std::move(text));
}

const std::string& ArtLibrary::text(std::string_view name) const {
    // Static, so that the reference returned for an unknown name outlives the call.
    static const std::string none;
    const std::string* found = find_in(texts_, name);
    return found != nullptr ? *found : none;
}

const PictureSource* ArtLibrary::picture(std::string_view name) const {
    return find_in(pictures_, name);
}

const ModelSource* ArtLibrary::model(std::string_view name) const {
    return find_in(models_, name);
}

std::vector<std::string> ArtLibrary::picture_names() const {
    return names_of(pictures_);
}

std::vector<std::string> ArtLibrary::model_names() const {
    return names_of(models_);
}

} // namespace platform
