# An MSVC-style consumer without MSVC: clang for the i686 MSVC target, linked
# by lld-link (through clang's driver), mingw's C headers and msvcrt import
# library standing in for the MSVC run-time (MAVRO_INCLUDE_C, MAVRO_MSVCRT).
# Enough to build and link the consumer; nothing here can run it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR X86)
set(CMAKE_C_COMPILER clang)
set(CMAKE_C_COMPILER_TARGET i686-pc-windows-msvc)
set(CMAKE_LINKER lld-link)
# The compiler's own test links against the MSVC libraries, which are not here.
set(CMAKE_C_COMPILER_WORKS ON)
set(CMAKE_C_FLAGS_INIT "-isystem ${MAVRO_INCLUDE_C} -D__USE_MINGW_ANSI_STDIO=0")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-fuse-ld=lld -nostdlib -Wl,/nodefaultlib -Wl,/entry:main -Wl,/subsystem:console -Wl,/safeseh:no")
set(CMAKE_C_STANDARD_LIBRARIES "${MAVRO_MSVCRT}" CACHE STRING "" FORCE)
