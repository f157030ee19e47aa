# The OpenGL renderer, text and PNG files, the desktop window and its input.
# SDL2 makes the window and the GL context and hands out the GL entry points,
# so the engine never links libGL itself: a machine without OpenGL still starts
# and runs headless. Only engine/render/*.cpp, engine/platform/desktop_window.cpp
# and engine/input/sdl_input.cpp include SDL, GL, FreeType or libpng headers.
find_package(SDL2 REQUIRED)
find_package(Freetype REQUIRED)
find_package(PNG REQUIRED)
target_link_libraries(wildscope_engine PRIVATE SDL2::SDL2 Freetype::Freetype PNG::PNG)
