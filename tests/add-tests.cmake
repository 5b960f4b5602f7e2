# How the suite's tests are registered. A test skips by printing why and exiting 77, and only for
# a tool or an ability this host lacks; a test that cannot apply to a build is not registered.

# A test that prints `reason` and is reported skipped.
function(dice_add_skipped_test name reason)
  add_test(NAME ${name} COMMAND ${Python3_EXECUTABLE} -c
           "import sys; print('skipped:', sys.argv[1]); sys.exit(77)" "${reason}")
endfunction()

# A test that runs a program of this build: skipped, saying why, where this host cannot run it.
function(dice_add_program_test name)
  if(DICE_NOT_RUN)
    dice_add_skipped_test(${name} "${DICE_NOT_RUN}")
  else()
    add_test(NAME ${name} COMMAND ${ARGN})
  endif()
endfunction()

# A cross-build's programs run under CMAKE_CROSSCOMPILING_EMULATOR (the toolchain's qemu or Wine):
# a small program, linked as the program is (cmake/build-flags.cmake), must run under it, or
# configure stops. The one exception is Wine for 32-bit Windows, which runs only where the kernel
# runs 32-bit programs: elsewhere the tests that run a program are skipped.
set(DICE_NOT_RUN "")
# What the release's notes say the tests ran under.
set(DICE_TESTS_RUN_UNDER "${CMAKE_CROSSCOMPILING_EMULATOR}" CACHE INTERNAL "")
if(CMAKE_CROSSCOMPILING)
  get_target_property(link_options dice_build_flags INTERFACE_LINK_OPTIONS)
  if(NOT link_options)
    set(link_options "")
  endif()
  try_compile(probe_built
    SOURCE_FROM_CONTENT probe.cpp "#include <cstdio>\nint main() { std::puts(\"dice probe\"); }\n"
    LINK_OPTIONS ${link_options}
    COPY_FILE ${CMAKE_CURRENT_BINARY_DIR}/probe${CMAKE_EXECUTABLE_SUFFIX}
    NO_CACHE)
  execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} probe${CMAKE_EXECUTABLE_SUFFIX}
                  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} OUTPUT_VARIABLE said ERROR_QUIET
                  TIMEOUT 300)  # Wine makes its prefix the first time
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " runner)
  set(why "${CMAKE_SYSTEM_NAME} ${CMAKE_SYSTEM_PROCESSOR} programs do not run under ${runner}")
  if(NOT probe_built)
    message(FATAL_ERROR "dice: cannot build a program for ${CMAKE_SYSTEM_PROCESSOR}")
  elseif(said STREQUAL "dice probe\n")
    message(STATUS "dice: ${CMAKE_SYSTEM_PROCESSOR} programs run under ${runner}")
  elseif(WIN32 AND CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
    set(DICE_NOT_RUN "${why}, which runs them only where the kernel runs 32-bit programs")
    message(STATUS "dice: the tests that run the program are skipped: ${DICE_NOT_RUN}")
  else()
    message(FATAL_ERROR "dice: ${why}")
  endif()
endif()
