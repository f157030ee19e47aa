# Render frame time at 1280x720 on SDL's offscreen driver (bench/bench_render.cpp).
add_executable(bench_render ${CMAKE_CURRENT_SOURCE_DIR}/bench_render.cpp)
target_link_libraries(bench_render PRIVATE wildscope_content benchmark::benchmark_main)
wildscope_warnings(bench_render)
