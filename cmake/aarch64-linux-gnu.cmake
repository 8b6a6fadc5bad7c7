# Cross-compiles vexlor and its tests for aarch64 Linux with Debian's g++-aarch64-linux-gnu, and
# runs them under qemu-user with the target's libraries from the cross compiler's packages.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(vexlor_triplet aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/${vexlor_triplet})
