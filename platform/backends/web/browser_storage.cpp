// localStorage through JavaScript; texts cross as JSON.
#include "platform/backends/web/browser_storage.h"

#include <cstdlib>
#include <emscripten.h>
#include <nlohmann/json.hpp>

namespace {

// {"ok":true,"entries":[[name,value],...]} or {"ok":false,"error":text}, in memory from malloc.
EM_JS(char*, yatzy_storage_list, (const char* prefix_text), {
    var answer;
    try {
        var storage = window.localStorage;
        if (!storage) {
            throw new Error("localStorage is missing");
        }
        var prefix = UTF8ToString(prefix_text);
        var entries = [];
        for (var i = 0; i < storage.length; i++) {
            var name = storage.key(i);
            if (name != = null && name.startsWith(prefix)) {
                entries.push([ name.substring(prefix.length), String(storage.getItem(name)) ]);
            }
        }
        answer = {ok : true, entries : entries};
    } catch (e) {
        answer = {ok : false, error : String((e && e.message) || e)};
    }
    var text = JSON.stringify(answer);
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// Applies {"clear":bool,"set":[[name,value],...]}; null when done, else the error (from malloc)
// after every prefixed entry has been put back as it was.
EM_JS(char*, yatzy_storage_apply, (const char* prefix_text, const char* batch_text), {
    var prefix = UTF8ToString(prefix_text);
    var batch = JSON.parse(UTF8ToString(batch_text));
    var storage = null;
    var before = {};
    try {
        storage = window.localStorage;
        if (!storage) {
            throw new Error("localStorage is missing");
        }
        for (var i = 0; i < storage.length; i++) {
            var name = storage.key(i);
            if (name != = null && name.startsWith(prefix)) {
                before[name] = storage.getItem(name);
            }
        }
        if (batch.clear) {
            for (var old in before) {
                storage.removeItem(old);
            }
        }
        for (var j = 0; j < batch.set.length; j++) {
            storage.setItem(prefix + batch.set[j][0], batch.set[j][1]);
        }
        return 0;
    } catch (e) {
        var message = String((e&& e.name == = "QuotaExceededError") ? "the storage is full"
                                                                    : ((e && e.message) || e));
        try {
            if (storage) {
                var now = [];
                for (var k = 0; k < storage.length; k++) {
                    var key = storage.key(k);
                    if (key != = null && key.startsWith(prefix) && !(key in before)) {
                        now.push(key);
                    }
                }
                now.forEach(function(key) { storage.removeItem(key); });
                for (var back in before) {
                    if (storage.getItem(back) != = before[back]) {
                        storage.setItem(back, before[back]);
                    }
                }
            }
        } catch (ignored) {
            message += "; the earlier values could not all be put back";
        }
        var size = lengthBytesUTF8(message) + 1;
        var out = _malloc(size);
        stringToUTF8(message, out, size);
        return out;
    }
});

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
    for (const auto& entry : answer["entries"]) {
        listing.entries.emplace_back(entry[0].get<std::string>(), entry[1].get<std::string>());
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
