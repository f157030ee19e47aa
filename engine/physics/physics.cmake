# Bullet inside the physics backend: only engine/physics/*.cpp include its headers,
# so it stays a private dependency of the engine library (consumers link it through
# the static library's link interface, never see its include path).
find_package(Bullet REQUIRED)
target_include_directories(wildscope_engine SYSTEM PRIVATE ${BULLET_INCLUDE_DIRS})
target_link_libraries(wildscope_engine PRIVATE ${BULLET_LIBRARIES})
