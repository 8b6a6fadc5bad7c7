# What every cross build for Linux with Debian's cross compilers shares; the toolchain file
# that includes it sets CMAKE_SYSTEM_PROCESSOR and vexlor_triplet (such as aarch64-linux-gnu)
# first, and says how to run the target's programs.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${vexlor_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${vexlor_triplet}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${vexlor_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
