// What comes with the scenes, read from assets/content.json: the captions of the score sheet's
// categories (themes and gifts join them as they are built). Loaded and validated once when the
// app is registered; a missing or malformed file or field is a ContentError whose message names
// the file and the field.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace yatzy {

struct Content {
    std::vector<std::string> category_captions; // 13, in category order
};

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The folder of the app's data files: $YATZY_ASSETS_DIR, else the folder the build names.
std::string assets_dir();

// Reads and validates a content file; throws ContentError.
Content load_content(const std::string& path);
// Validates content given as text; `file` names it in messages.
Content parse_content(const std::string& text, const std::string& file);

} // namespace yatzy
