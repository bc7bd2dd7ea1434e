// Fuzzing the driver's command parser: each input is split into lines, and a fresh driver answers
// each line (at most 64) in turn. Every answer must be one line of JSON with an "ok" flag; any
// crash, sanitizer report or exception escaping handle() is a finding. Commands that would run
// for long in virtual time (many frames) are cut to a short span so that one input stays quick.
#include "main/driver/driver.h"

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// Whether the line asks for more frames than a fuzz input may run (advance, frames).
bool too_long(const std::string& line) {
    std::istringstream in(line);
    std::string command;
    std::string amount;
    in >> command >> amount;
    if (command != "advance" && command != "frames") {
        return false;
    }
    char* end = nullptr;
    const double value = std::strtod(amount.c_str(), &end);
    const double limit = command == "advance" ? 20.0 : 1200.0;
    return !(value <= limit); // also true for a value that is not a number
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    yatzy::Driver driver;
    std::size_t start = 0;
    for (int lines = 0; lines < 64 && start <= input.size() && !driver.finished(); ++lines) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) {
            end = input.size();
        }
        const std::string line(input.substr(start, end - start));
        start = end + 1;
        if (too_long(line)) {
            continue;
        }
        const std::string answer = driver.handle(line);
        if (answer.find('\n') != std::string::npos) {
            std::abort(); // one line per answer
        }
        const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("ok") ||
            !parsed["ok"].is_boolean()) {
            std::abort();
        }
        if (!parsed["ok"].get<bool>() && !parsed.value("error", nlohmann::json()).is_string()) {
            std::abort(); // a failed answer says why
        }
    }
    return 0;
}
