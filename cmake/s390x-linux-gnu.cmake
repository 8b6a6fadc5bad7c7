# Cross-compiles vexlor and its tests for s390x Linux with Debian's g++-s390x-linux-gnu, and
# runs them under qemu-user with the target's libraries from the cross compiler's packages.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(vexlor_triplet s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x -L /usr/${vexlor_triplet})
