# Warnings are errors for our own code; third-party headers come in as SYSTEM includes.
function(wildscope_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wno-sign-conversion -Wnon-virtual-dtor -Woverloaded-virtual -Werror)
  # g++ 12 at -O3 reports impossible overlaps inside std::string's own copy (a false positive
  # in the library headers, not in our code).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()
