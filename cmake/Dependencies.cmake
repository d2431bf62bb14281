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
    # Two faults of this minizip's writer are mended in a copy of zip.c in
    # the build tree, so that an archive says what it holds:
    # - it writes the ZIP64 end records only when the central directory
    #   starts past 4 GiB, while an archive of 65,535 entries or more needs
    #   them as well (its end record then says "see ZIP64"); zlib's later
    #   minizip writes them by the count too;
    # - an entry that needs ZIP64 sizes or offset gets its whole
    #   version-made-by field overwritten, which names MS-DOS as the host,
    #   whose names readers take in the OEM code page: only the version is
    #   raised to 4.5, and the host the writer named stays.
    # A minizip without these lines is compiled as it is.
    file(READ ${DASKEL_MINIZIP_DIR}/zip.c minizip_zip)
    string(REPLACE
        "    if(pos >= 0xffffffff)\n    {\n      ZPOS64_T Zip64EOCDpos"
        "    if(pos >= 0xffffffff || zi->number_entry >= 0xFFFF)\n    {\n      ZPOS64_T Zip64EOCDpos"
        minizip_zip "${minizip_zip}")
    string(REPLACE
        "zip64local_putValue_inmemory(zi->ci.central_header+4,(uLong)45,2);"
        "if ((unsigned char)zi->ci.central_header[4] < 45) zi->ci.central_header[4] = 45;"
        minizip_zip "${minizip_zip}")
    set(DASKEL_MINIZIP_ZIP ${CMAKE_BINARY_DIR}/minizip/zip.c)
    set(minizip_zip_written "")
    if(EXISTS ${DASKEL_MINIZIP_ZIP})
        file(READ ${DASKEL_MINIZIP_ZIP} minizip_zip_written)
    endif()
    if(NOT minizip_zip_written STREQUAL minizip_zip)
        file(WRITE ${DASKEL_MINIZIP_ZIP} "${minizip_zip}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DASKEL_MINIZIP_DIR}/zip.c)
    add_library(minizip STATIC ${DASKEL_MINIZIP_ZIP} ${DASKEL_MINIZIP_DIR}/unzip.c
                ${DASKEL_MINIZIP_DIR}/ioapi.c ${DASKEL_MINIZIP_DIR}/iowin32.c)
    target_include_directories(minizip SYSTEM PUBLIC ${DASKEL_MINIZIP_DIR})
    target_link_libraries(minizip PUBLIC Daskel::zlib)
    add_library(Daskel::minizip ALIAS minizip)
else()
    message(STATUS "minizip sources not found in '${DASKEL_MINIZIP_DIR}' "
                   "(./daskel fetches them): Daskel::minizip is not defined")
endif()
