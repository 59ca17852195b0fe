# Cross-compiling for 64-bit ARM Linux (arm64, aarch64) with Debian's cross toolchain
# (crossbuild-essential-arm64), against the arm64 libraries that multiarch installs beside the
# build machine's own (libsdl2-dev:arm64 and the rest, in /usr/lib/aarch64-linux-gnu, which
# CMake and pkg-config search in place of the build machine's folder). Programs run during the
# build come from the build machine; the arm64 programs it makes run under qemu-user
# (scripts/arm64).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# pkg-config under the target's name reads the arm64 .pc files only.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config)
