# What a Windows build takes in place of the Linux one: SDL2 through its CMake package and
# libepoxy, both static, and every program linked statically (libstdc++, libgcc and
# winpthreads included), so that it needs only Windows' own DLLs.
find_package(SDL2 REQUIRED CONFIG)

find_path(EPOXY_INCLUDE_DIR epoxy/gl.h REQUIRED)
find_library(EPOXY_LIBRARY NAMES libepoxy.a epoxy REQUIRED)
add_library(varnel_epoxy INTERFACE)
target_include_directories(varnel_epoxy INTERFACE ${EPOXY_INCLUDE_DIR})
target_link_libraries(varnel_epoxy INTERFACE ${EPOXY_LIBRARY} opengl32)
set(PLATFORM_LIBRARIES SDL2::SDL2-static varnel_epoxy)

add_link_options(-static)
