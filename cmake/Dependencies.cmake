# Third-party code the set-up installs: GoogleTest from Debian's source,
# LodePNG and minizip from Debian's source packages, zlib from
# libz-mingw-w64-dev.
# Third-party headers are system headers to our code, so their warnings never
# count as ours.

set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# LodePNG and zlib are needed only by the targets that link them, so the tree
# configures without them. A missing one leaves its target undefined; the
# namespaced name makes a target that links it fail at generation, naming it,
# rather than at link time.
if(DASKEL_LODEPNG_DIR AND EXISTS ${DASKEL_LODEPNG_DIR}/lodepng.cpp)
    add_library(lodepng STATIC ${DASKEL_LODEPNG_DIR}/lodepng.cpp)
    target_include_directories(lodepng SYSTEM PUBLIC ${DASKEL_LODEPNG_DIR})
    add_library(Daskel::lodepng ALIAS lodepng)
else()
    message(STATUS "LodePNG sources not found in '${DASKEL_LODEPNG_DIR}' "
                   "(./daskel fetches them): Daskel::lodepng is not defined")
endif()

find_library(DASKEL_ZLIB NAMES libz.a z)
if(DASKEL_ZLIB)
    add_library(Daskel::zlib STATIC IMPORTED)
    set_target_properties(Daskel::zlib PROPERTIES IMPORTED_LOCATION ${DASKEL_ZLIB})
else()
    message(STATUS "zlib for mingw not found (./daskel installs libz-mingw-w64-dev): "
                   "Daskel::zlib is not defined")
endif()

# minizip, zlib's own zip library, unpacked with Debian's patches beside
# LodePNG by the set-up: its zip and unzip halves and the Windows file layer
# (wide paths), over the mingw zlib.
if(NOT DASKEL_MINIZIP_DIR AND DASKEL_LODEPNG_DIR)
    get_filename_component(DASKEL_MINIZIP_DIR ${DASKEL_LODEPNG_DIR}/../minizip ABSOLUTE)
endif()
if(DASKEL_MINIZIP_DIR AND EXISTS ${DASKEL_MINIZIP_DIR}/iowin32.c AND TARGET Daskel::zlib)
    add_library(minizip STATIC ${DASKEL_MINIZIP_DIR}/zip.c ${DASKEL_MINIZIP_DIR}/unzip.c
                ${DASKEL_MINIZIP_DIR}/ioapi.c ${DASKEL_MINIZIP_DIR}/iowin32.c)
    target_include_directories(minizip SYSTEM PUBLIC ${DASKEL_MINIZIP_DIR})
    target_link_libraries(minizip PUBLIC Daskel::zlib)
    add_library(Daskel::minizip ALIAS minizip)
else()
    message(STATUS "minizip sources not found in '${DASKEL_MINIZIP_DIR}' "
                   "(./daskel fetches them): Daskel::minizip is not defined")
endif()
