// The framebuffers a frame is drawn in: two colour pictures of the screen's
// size sharing one depth buffer. Cameras draw into the current one; an image
// effect reads it and draws into the other, which then becomes current; the
// GUI goes on top; the window shows it and screenshots read it.
#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/gl.hpp"

namespace engine {

class FrameTargets {
public:
    FrameTargets() = default;
    ~FrameTargets();
    FrameTargets(const FrameTargets&) = delete;
    FrameTargets& operator=(const FrameTargets&) = delete;

    // Makes the buffers at `size` pixels when they are another size. "" or why not.
    std::string resize(glm::ivec2 size);
    glm::ivec2 size() const { return size_; }
    bool ready() const { return size_.x > 0 && size_.y > 0; }

    // Binds the current (or the other) framebuffer and sets the viewport to all of it.
    void bind_current() const { bind(current_); }
    void bind_other() const { bind(1 - current_); }
    GLuint current_framebuffer() const { return framebuffers_[static_cast<std::size_t>(current_)]; }
    GLuint current_color() const { return colors_[static_cast<std::size_t>(current_)]; }
    // The other picture becomes current (after an effect drew into it).
    void flip() { current_ = 1 - current_; }

private:
    void bind(int which) const;
    void release();

    glm::ivec2 size_{0, 0};
    std::array<GLuint, 2> framebuffers_{};
    std::array<GLuint, 2> colors_{};
    GLuint depth_ = 0;
    int current_ = 0;
};

}  // namespace engine
