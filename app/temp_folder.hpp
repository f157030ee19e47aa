// A fresh private folder under $TMPDIR (or /tmp), removed with everything in it
// when the owner goes: where a script keeps its settings when it was given no
// data folder, so it never touches the player's own progress.
#pragma once

#include <filesystem>
#include <string>

namespace app {

class TempFolder {
public:
    // Makes the folder; path() is empty and error() says why when that failed.
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    const std::string& error() const { return error_; }

private:
    std::filesystem::path path_;
    std::string error_;
};

}  // namespace app
