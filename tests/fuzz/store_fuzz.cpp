// Fuzzing the store opener on arbitrary files: whatever bytes the store file holds, opening gives
// a medium; a file that is kept aside is kept byte for byte; a store that opens as a file takes a
// batch and gives it back when opened again. The files live in a folder of this process under
// /dev/shm when there is one (no disk syncs), else the temporary folder.
#include "platform/backends/sqlite/sqlite_store_opener.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
    static const fs::path dir = [] {
        const fs::path base =
            fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path d = base / ("yatzy-store-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = folder();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        fs::remove_all(entry.path(), ec);
    }
    const fs::path store = dir / "store.sqlite3";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(store, std::ios::binary) << bytes;

    const platform::DateTime now = platform::DateTime::from_parts(2026, 1, 5, 12, 0, 0);
    platform::OpenedStore opened = platform::open_store_or_keep_aside(store.string(), now);
    if (!opened.medium) {
        std::abort();
    }
    if (!opened.kept_aside.empty() && read_all(opened.kept_aside) != bytes) {
        std::abort(); // kept aside whole
    }
    if (opened.persistent) {
        auto expected = opened.medium->load_all();
        {
            platform::PreferenceStore prefs(std::move(opened.medium));
            prefs.set_int("coins", 1234);
            if (!prefs.commit().empty()) {
                return 0; // a store that cannot take a batch keeps it pending; nothing to compare
            }
        }
        expected["coins"] = 1234;
        platform::OpenedStore again = platform::open_store_or_keep_aside(store.string(), now);
        if (!again.persistent || again.medium->load_all() != expected) {
            std::abort(); // what was committed is what is read back
        }
    }
    return 0;
}
