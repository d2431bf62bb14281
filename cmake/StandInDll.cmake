# The stand-in DLLs under platform/: each is a real DLL built from its dll/
# sources and one .def file, which gives the DLL its exports and the program
# its import library. The DLL is placed beside every program that loads it,
# and the product links against it.
function(daskel_stand_in_dll name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;LIBRARIES")
    add_library(${name} SHARED ${ARG_SOURCES} ${name}.def)
    string(TOUPPER "${name}_BUILD" build_definition)
    target_compile_definitions(${name} PRIVATE ${build_definition})
    target_link_libraries(${name} PRIVATE daskel_warnings ${ARG_LIBRARIES})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    set_target_properties(${name} PROPERTIES
        PREFIX ""
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
        ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

    foreach(dir tests bench)
        add_custom_command(TARGET ${name} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/${dir}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${name}> ${CMAKE_BINARY_DIR}/${dir}/)
    endforeach()

    target_link_libraries(daskel_core PUBLIC ${name})
endfunction()
