/*
 * Makes a uniquely named folder on construction and deletes it with its contents on destruction;
 * path_ stays empty on failure, which tells the destructor there is nothing to remove.
 */
#include "app/temp_folder.hpp"

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace app {

TempFolder::TempFolder() {
    const char* base = std::getenv("TMPDIR");
    // mkdtemp overwrites the X's in place, so this must be a writable string.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/wildscope-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
    else error_ = "cannot make a temporary folder " + pattern + ": " + std::generic_category().message(errno);
}

TempFolder::~TempFolder() {
    if (path_.empty()) return;
    std::error_code ignored;  // at exit there is no one left to tell
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace app
