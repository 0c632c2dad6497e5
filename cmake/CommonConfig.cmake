# Compiler settings shared by every target of the project.
add_library(kvor_common_config INTERFACE)
target_compile_features(kvor_common_config INTERFACE cxx_std_20)
target_compile_options(kvor_common_config INTERFACE -Wall -Wextra)
target_compile_definitions(kvor_common_config INTERFACE _GLIBCXX_ASSERTIONS)
if(KVOR_WERROR)
  target_compile_options(kvor_common_config INTERFACE -Werror)
endif()
# GCC 12 at -O3 (a Release build) reports overlapping copies inside std::string's own
# concatenation, "literal" + string, where there are none (GCC bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(kvor_common_config INTERFACE -Wno-restrict)
endif()
if(KVOR_SANITIZE)
  target_compile_options(kvor_common_config INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(kvor_common_config INTERFACE -fsanitize=address,undefined)
endif()
if(KVOR_FUZZ)
  # Coverage for libFuzzer in everything the fuzz targets link; the tests of such a build run
  # unchanged.
  target_compile_options(kvor_common_config INTERFACE -fsanitize=fuzzer-no-link)
endif()
