# The physics benchmark: ray casts and frames of a level-sized scene.
# Included from bench/CMakeLists.txt, after find_package(benchmark).
add_executable(bench_physics ${CMAKE_CURRENT_LIST_DIR}/bench_physics.cpp)
target_link_libraries(bench_physics PRIVATE wildscope_engine benchmark::benchmark_main)
wildscope_warnings(bench_physics)
