#include "engine/core/tag.hpp"

#include <mutex>
#include <unordered_set>

namespace engine {

namespace {

// Every word used as a tag so far; a node set, so each keeps its address. Never destroyed:
// objects may go after the other statics at exit.
const std::string* intern(std::string_view text) {
    static auto* words = new std::unordered_set<std::string>();
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    return &*words->emplace(text).first;
}

}  // namespace

Tag::Tag() {
    static const std::string* const untagged = intern("Untagged");
    text_ = untagged;
}

Tag::Tag(std::string_view text) : text_(intern(text)) {}

}  // namespace engine
