# Cross-compiles vexlor and its tests for 32-bit x86 Linux with Debian's g++-i686-linux-gnu. The
# programs run on the x86-64 kernel itself, through the target's loader from the cross
# compiler's packages, so that they meet the kernel's 32-bit limits (a file of 2 GiB or more);
# under qemu-i386 where the kernel cannot run 32-bit programs.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(vexlor_triplet i686-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
set(vexlor_i686_lib /usr/${vexlor_triplet}/lib)
execute_process(COMMAND ${vexlor_i686_lib}/ld-linux.so.2 --version
  RESULT_VARIABLE vexlor_i686_native OUTPUT_QUIET ERROR_QUIET)
if(vexlor_i686_native EQUAL 0)
  set(CMAKE_CROSSCOMPILING_EMULATOR
    ${vexlor_i686_lib}/ld-linux.so.2 --library-path ${vexlor_i686_lib})
  # The loader runs the program in its own process, with no descriptor of its own once it has
  # started it: the cases that count a process's descriptors or preload a library run too.
  set(vexlor_runner_in_process ON)
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386 -L /usr/${vexlor_triplet})
endif()
