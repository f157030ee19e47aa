// An object's tag: one of the few words a game sorts its objects by ("Player",
// "Bullet", "MainCamera"). Each word is kept once for the whole process and an
// object holds only a pointer to it, so a herd of thousands of objects pays for
// "Untagged" once. Reads, compares and assigns like a string.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Tag {
public:
    Tag();  // "Untagged"
    Tag(std::string_view text);
    Tag(const std::string& text) : Tag(std::string_view(text)) {}
    Tag(const char* text) : Tag(std::string_view(text)) {}

    const std::string& str() const { return *text_; }
    operator const std::string&() const { return *text_; }
    operator std::string_view() const { return *text_; }
    bool empty() const { return text_->empty(); }

    bool operator==(const Tag& other) const { return text_ == other.text_; }
    bool operator==(std::string_view other) const { return *text_ == other; }
    bool operator==(const std::string& other) const { return *text_ == other; }
    bool operator==(const char* other) const { return *text_ == other; }

private:
    const std::string* text_;  // the process's one copy of the word
};

}  // namespace engine
