// PNG writing and reading.
#include "platform/backends/gl/png_file.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <vector>

namespace platform::gl {

std::string write_png(const std::string& path, const Bitmap& bitmap, bool keep_alpha) {
    if (bitmap.empty()) {
        return "nothing to write to " + path;
    }
    const int channels = keep_alpha ? 4 : 3;
    std::vector<std::uint8_t> data;
    data.reserve(static_cast<std::size_t>(bitmap.width) * bitmap.height * channels);
    for (std::size_t i = 0; i + 3 < bitmap.rgba.size(); i += 4) {
        for (int k = 0; k < channels; ++k) {
            data.push_back(bitmap.rgba[i + static_cast<std::size_t>(k)]);
        }
    }
    const int ok = stbi_write_png(path.c_str(), bitmap.width, bitmap.height, channels, data.data(),
                                  bitmap.width * channels);
    return ok != 0 ? std::string() : "cannot write the PNG file " + path;
}

Bitmap read_png(const std::string& path, std::string* error) {
    int w = 0;
    int h = 0;
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (data == nullptr) {
        if (error != nullptr) {
            *error = "cannot read the PNG file " + path;
        }
        return {};
    }
    Bitmap b;
    b.width = w;
    b.height = h;
    b.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return b;
}

} // namespace platform::gl
