# Cross-builds for a Debian port, DICE_DEBIAN_ARCH, a row of debian-ports.txt, with Debian's cross
# compiler for it, and runs what it builds (tests, GoogleTest's discovery) under qemu-user on the
# port's oldest processor, with the port's own libraries: binfmt is not needed.
set(DICE_DEBIAN_ARCH "" CACHE STRING "The Debian architecture to build for")
# Seen again by each try_compile of the configure step.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DICE_DEBIAN_ARCH)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/debian-ports.txt row REGEX "^${DICE_DEBIAN_ARCH} ")
if(NOT DICE_DEBIAN_ARCH OR NOT row)
  message(FATAL_ERROR "set DICE_DEBIAN_ARCH to a port of cmake/debian-ports.txt")
endif()
separate_arguments(row UNIX_COMMAND "${row}")
list(GET row 1 gnu_type)
list(GET row 2 DICE_UNAME_M)  # the tarball's name for the machine (packaging/)
list(GET row 3 qemu)
list(GET row 4 cpu)
list(GET row 5 DICE_OTHER_CPUS)  # the tarball's program runs on these too (tests/)
list(GET row 6 DICE_NEWER_CPU_FLAGS)  # for a program that must die on `cpu` (tests/)
string(REGEX REPLACE "^-$" "" DICE_OTHER_CPUS ${DICE_OTHER_CPUS})
string(REGEX REPLACE "^-$" "" DICE_NEWER_CPU_FLAGS ${DICE_NEWER_CPU_FLAGS})
string(REPLACE "," ";" DICE_NEWER_CPU_FLAGS "${DICE_NEWER_CPU_FLAGS}")

set(CMAKE_SYSTEM_NAME Linux)
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR ${gnu_type})
set(CMAKE_C_COMPILER ${gnu_type}-gcc)  # GoogleTest asks for C too
set(CMAKE_CXX_COMPILER ${gnu_type}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${gnu_type})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(DICE_QEMU qemu-${qemu} REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(CMAKE_CROSSCOMPILING_EMULATOR ${DICE_QEMU} -cpu ${cpu} -L /usr/${gnu_type})
