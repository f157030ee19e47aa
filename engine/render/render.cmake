# The OpenGL renderer, text and PNG files. SDL2 makes the window and the GL
# context and hands out the GL entry points, so the engine never links libGL
# itself: a machine without OpenGL still starts and runs headless. Only
# engine/render/*.cpp, app/desktop_window.cpp and app/sdl_input.cpp include
# SDL, GL, FreeType or libpng headers.
find_package(SDL2 REQUIRED)
find_package(Freetype REQUIRED)
find_package(PNG REQUIRED)
target_link_libraries(wildscope_engine PRIVATE SDL2::SDL2 Freetype::Freetype PNG::PNG)

# The desktop window and its input mapping (app/) include SDL too. The app
# library is declared after the engine, so its link line is added once the
# whole tree has been read.
add_library(wildscope_sdl INTERFACE)
target_link_libraries(wildscope_sdl INTERFACE SDL2::SDL2)
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR}
  CALL target_link_libraries wildscope_app PUBLIC wildscope_sdl)
