# What a Windows build takes in place of the Linux one: SDL2 through its CMake package and
# libepoxy, both static, and every program linked statically (libstdc++, libgcc and
# winpthreads included), so that it needs only Windows' own DLLs. The font generator runs
# during the build, so it is built for the build machine when cross-compiling.
find_package(SDL2 REQUIRED CONFIG)
set(VARNEL_SDL2 SDL2::SDL2-static)

find_path(EPOXY_INCLUDE_DIR epoxy/gl.h REQUIRED)
find_library(EPOXY_LIBRARY NAMES libepoxy.a epoxy REQUIRED)
add_library(varnel_epoxy INTERFACE)
target_include_directories(varnel_epoxy INTERFACE ${EPOXY_INCLUDE_DIR})
target_link_libraries(varnel_epoxy INTERFACE ${EPOXY_LIBRARY} opengl32)
set(VARNEL_EPOXY varnel_epoxy)

add_link_options(-static)

if(CMAKE_CROSSCOMPILING)
  find_program(HOST_CXX NAMES c++ g++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  set(FONTGEN ${CMAKE_BINARY_DIR}/host/fontgen)
  add_custom_command(
    OUTPUT ${FONTGEN}
    COMMAND ${HOST_CXX} -std=c++20 -O2 -o ${FONTGEN} ${CMAKE_SOURCE_DIR}/tools/fontgen.cpp
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/fontgen.cpp
    COMMENT "Building the font generator for the build machine")
else()
  add_executable(fontgen tools/fontgen.cpp)
  set(FONTGEN fontgen)
endif()
