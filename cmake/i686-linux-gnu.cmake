# Cross-compiles vexlor and its tests for 32-bit x86 Linux with Debian's g++-i686-linux-gnu. The
# programs run on the x86-64 kernel itself, through the target's loader from the cross
# compiler's packages, so that they meet the kernel's 32-bit limits (a file of 2 GiB or more);
# under qemu-i386 where the kernel cannot run 32-bit programs.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(vexlor_i686_lib /usr/i686-linux-gnu/lib)
execute_process(COMMAND ${vexlor_i686_lib}/ld-linux.so.2 --version
  RESULT_VARIABLE vexlor_i686_native OUTPUT_QUIET ERROR_QUIET)
if(vexlor_i686_native EQUAL 0)
  set(CMAKE_CROSSCOMPILING_EMULATOR
    ${vexlor_i686_lib}/ld-linux.so.2 --library-path ${vexlor_i686_lib})
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386 -L /usr/i686-linux-gnu)
endif()
