#include "engine/render/gl.hpp"

#include <SDL.h>

namespace engine::gl {

#define WILDSCOPE_GL_DEFINE(type, name) type name = nullptr;
WILDSCOPE_GL_FUNCTIONS(WILDSCOPE_GL_DEFINE)
#undef WILDSCOPE_GL_DEFINE

std::string load_functions() {
    std::string missing;
    // SDL asks the driver (GLX or EGL) that made the context, so no GL library is linked.
#define WILDSCOPE_GL_LOAD(type, name)                                              \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));             \
    if (!name) missing += (missing.empty() ? "gl" : ", gl") + std::string(#name);
    WILDSCOPE_GL_FUNCTIONS(WILDSCOPE_GL_LOAD)
#undef WILDSCOPE_GL_LOAD
    return missing;
}

}  // namespace engine::gl
