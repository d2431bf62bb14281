# Third-party code the set-up installs: GoogleTest from Debian's source,
# LodePNG from Debian's source package, zlib from libz-mingw-w64-dev.
# Third-party headers are system headers to our code, so their warnings never
# count as ours.

set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

if(DASKEL_LODEPNG_DIR AND EXISTS ${DASKEL_LODEPNG_DIR}/lodepng.cpp)
    add_library(lodepng STATIC ${DASKEL_LODEPNG_DIR}/lodepng.cpp)
    target_include_directories(lodepng SYSTEM PUBLIC ${DASKEL_LODEPNG_DIR})
else()
    message(FATAL_ERROR "LodePNG sources not found; run ./daskel to fetch them")
endif()

find_library(DASKEL_ZLIB NAMES libz.a z REQUIRED)
add_library(zlib_static INTERFACE)
target_link_libraries(zlib_static INTERFACE ${DASKEL_ZLIB})
