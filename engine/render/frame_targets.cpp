#include "engine/render/frame_targets.hpp"

#include <string>

namespace engine {

FrameTargets::~FrameTargets() { release(); }

void FrameTargets::release() {
    if (size_.x == 0 && size_.y == 0) return;
    gl::DeleteFramebuffers(2, framebuffers_.data());
    gl::DeleteTextures(2, colors_.data());
    gl::DeleteRenderbuffers(1, &depth_);
    framebuffers_ = {};
    colors_ = {};
    depth_ = 0;
    size_ = {0, 0};
}

std::string FrameTargets::resize(glm::ivec2 size) {
    if (size == size_) return {};
    release();
    if (size.x <= 0 || size.y <= 0) return {};
    size_ = size;
    current_ = 0;
    gl::GenRenderbuffers(1, &depth_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Float depth and no stencil (nothing draws with one): a software rasteriser tests and writes
    // it without packing, about a fifteenth of a level's frame.
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, size.x, size.y);
    gl::GenTextures(2, colors_.data());
    gl::GenFramebuffers(2, framebuffers_.data());
    for (std::size_t i = 0; i < 2; ++i) {
        gl::BindTexture(GL_TEXTURE_2D, colors_[i]);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffers_[i]);
        gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colors_[i], 0);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            release();
            return "the driver refused a " + std::to_string(size.x) + "x" + std::to_string(size.y) + " framebuffer";
        }
    }
    return {};
}

void FrameTargets::bind(int which) const {
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffers_[static_cast<std::size_t>(which)]);
    // The viewport is not part of a framebuffer, so it is set on every bind.
    gl::Viewport(0, 0, size_.x, size_.y);
}

}  // namespace engine
