# Builds vexlor and its tests with clang++ and LLVM's C++ library, libc++, as on macOS and
# FreeBSD: Debian's clang, libc++-dev and libc++abi-dev. GoogleTest is built from Debian's
# sources (package googletest) with the same library, since the packaged one is built against
# GNU's.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_FLAGS_INIT "-stdlib=libc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-stdlib=libc++")
set(VEXLOR_GTEST_FROM_SOURCE ON CACHE BOOL "Build GoogleTest from its sources")
