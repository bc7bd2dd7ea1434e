// Reading and writing one setting through its row.
#include "base/setting_row.h"

#include "platform/store/preference_store.h"

namespace yatzy {

namespace {

// A row holds together: two different values, its default and its out-of-range reading among
// them; no two rows share a key or a name.
constexpr bool rows_hold_together() {
    const auto& rows = setting_rows::all;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SettingRow& r = *rows[i];
        const auto in_range = [&r](std::int32_t v) { return v == r.on || v == r.off; };
        if (r.on == r.off || !in_range(r.default_value) || !in_range(r.otherwise)) {
            return false;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (rows[j]->key == r.key || rows[j]->name == r.name) {
                return false;
            }
        }
    }
    return true;
}

static_assert(rows_hold_together(), "a setting row out of range, or a key or name repeated");

} // namespace

std::int32_t SettingRow::read(const platform::PreferenceStore& prefs) const {
    const std::int32_t value = prefs.get_int(key, default_value);
    return value == on || value == off ? value : otherwise;
}

bool SettingRow::is_on(const platform::PreferenceStore& prefs) const {
    return read(prefs) == on;
}

void SettingRow::write(platform::PreferenceStore& prefs, bool is_on) const {
    prefs.set_int(key, is_on ? on : off);
}

bool SettingRow::flip(platform::PreferenceStore& prefs) const {
    const bool now_on = !is_on(prefs);
    write(prefs, now_on);
    return now_on;
}

} // namespace yatzy
