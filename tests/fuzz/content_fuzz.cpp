// Fuzzing the content loader: any text is either valid content or a ContentError whose message
// starts with the file's name; nothing else may escape, and nothing may crash.
#include "scenes/content.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const yatzy::Content content = yatzy::parse_content(text, "content.json");
        if (content.category_captions.size() != 13) {
            std::abort();
        }
    } catch (const yatzy::ContentError& e) {
        if (std::string(e.what()).rfind("content.json: ", 0) != 0) {
            std::abort(); // the message must name the file
        }
    }
    return 0;
}
