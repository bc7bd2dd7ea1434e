// localStorage through JavaScript; texts cross as JSON.
#include "platform/backends/web/browser_storage.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

// From web_library.js: the listing as {"ok":true,"entries":[[name,value],...],"unreadable":[name,
// ...]} (entries that have no UTF-8 form, named with U+FFFD in place of a lone surrogate) or
// {"ok":false,"error":text}; a batch {"clear":bool,"set":[[name,value],...]} applied, null when
// done, else the error. Texts come from malloc.
extern "C" {
char* yatzy_storage_list(const char* prefix);
char* yatzy_storage_apply(const char* prefix, const char* batch);
}

namespace {

// A text from JavaScript, freed.
std::string take_text(char* text) {
    if (text == nullptr) {
        return {};
    }
    std::string out(text);
    std::free(text);
    return out;
}

} // namespace

namespace platform {

KeyValueStorage::Listing BrowserStorage::list(const std::string& prefix) {
    Listing listing;
    const nlohmann::json answer =
        nlohmann::json::parse(take_text(yatzy_storage_list(prefix.c_str())), nullptr, false);
    if (!answer.is_object() || !answer.value("ok", false)) {
        listing.available = false;
        listing.error = answer.is_object() ? answer.value("error", std::string("unknown error"))
                                           : std::string("unreadable answer");
        return listing;
    }
    // Each entry on its own: one that is not a pair of texts is passed over, not the listing.
    const auto texts = [](const nlohmann::json& e) {
        return e.is_array() && e.size() == 2 && e[0].is_string() && e[1].is_string();
    };
    for (const auto& entry : answer.value("entries", nlohmann::json::array())) {
        if (texts(entry)) {
            listing.entries.emplace_back(entry[0].get<std::string>(), entry[1].get<std::string>());
        } else {
            listing.unreadable.push_back(
                entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        }
    }
    for (const auto& name : answer.value("unreadable", nlohmann::json::array())) {
        listing.unreadable.push_back(name.is_string() ? name.get<std::string>() : name.dump());
    }
    return listing;
}

std::string BrowserStorage::apply(const std::string& prefix, bool clear, const Entries& sets) {
    nlohmann::json batch;
    batch["clear"] = clear;
    batch["set"] = nlohmann::json::array();
    for (const auto& [name, value] : sets) {
        batch["set"].push_back({name, value});
    }
    const std::string text = batch.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return take_text(yatzy_storage_apply(prefix.c_str(), text.c_str()));
}

} // namespace platform
