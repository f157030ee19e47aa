// Fuzzes the settings loader with whole settings files, through the real store on a real
// folder (in memory, /dev/shm, when there is one). Whatever the file holds, opening it
// returns, and what the store then holds is on disk: a second open reads it back cleanly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/platform/settings_store.hpp"

namespace {

namespace fs = std::filesystem;

// The run's own folder, removed when the run ends.
class ScratchFolder {
public:
    ScratchFolder() {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string name = (base / "wildscope-fuzz-settings-XXXXXX").string();
        if (!::mkdtemp(name.data())) std::abort();
        path = name;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

const fs::path& folder() {
    static const ScratchFolder made;
    return made.path;
}

void empty_folder() {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder(), ignored)) fs::remove_all(entry.path(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    empty_folder();
    const fs::path file = folder() / "settings.txt";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::Log log;
    engine::SettingsStore store;
    store.open(file, log);
    if (!store.saved()) return 0;  // nothing to read back (the folder itself is fine, so this is rare)

    engine::Log again_log;
    engine::SettingsStore again;
    if (!again.open(file, again_log) || again.sorted() != store.sorted()) std::abort();
    return 0;
}
