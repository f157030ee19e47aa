# OpenAL Soft plays the sound; only engine/audio/*.cpp include its headers.
find_package(OpenAL REQUIRED)
target_link_libraries(wildscope_engine PRIVATE OpenAL::OpenAL)
target_include_directories(wildscope_engine SYSTEM PRIVATE ${OPENAL_INCLUDE_DIR})
