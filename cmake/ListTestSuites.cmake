# Read by CTest before a run, through the include file of each test program
# (tests/CMakeLists.txt). It lists the program's GoogleTest suites and adds
# one test per suite, named PROGRAM:Suite, which runs every case of the
# suite in one process (--gtest_filter=Suite.*): under Wine, starting a
# process costs more than most cases.
#
# The list is written beside the program and made again only when the
# program, or the include file, is newer. A program that cannot be listed
# becomes one failing test that shows why, and is listed again next run.

# program: the test program; emulator: what runs it; list: the file of its
# tests; directory: where they run; then the properties of every test, and
# after them any number of groups "SUITES_STARTING <prefix> <properties>":
# properties added to the tests of the suites whose names start with the
# prefix, present and future alike.
function(daskel_add_suite_tests program emulator list directory)
    set(properties "")
    set(prefixes "")
    set(group properties)
    set(prefix_comes FALSE)
    foreach(word IN LISTS ARGN)
        if(prefix_comes)
            list(LENGTH prefixes index)
            list(APPEND prefixes "${word}")
            set(group "prefix_properties_${index}")
            set(${group} "")
            set(prefix_comes FALSE)
        elseif(word STREQUAL "SUITES_STARTING")
            set(prefix_comes TRUE)
        else()
            list(APPEND ${group} "${word}")
        endif()
    endforeach()

    get_filename_component(name "${program}" NAME_WE)
    if(NOT EXISTS "${program}")
        add_test("${name}:not-built" "${name}_NOT_BUILT")
        return()
    endif()
    if(EXISTS "${list}" AND "${list}" IS_NEWER_THAN "${program}"
       AND "${list}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}"
       AND "${list}" IS_NEWER_THAN "${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
        include("${list}")
        return()
    endif()

    execute_process(COMMAND "${emulator}" "${program}" --gtest_list_tests
                    WORKING_DIRECTORY "${directory}" TIMEOUT 120
                    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
    # The suites stand at the start of a line, each followed by its cases
    # indented (a value-parameterised suite as Prefix/Suite, a typed one as
    # Suite/0 with a comment).
    string(REPLACE "\r" "" listing "${listing}")
    string(REGEX MATCHALL "\n[A-Za-z_][A-Za-z0-9_/]*\\.(  #[^\n]*)?\n  " suites "\n${listing}")
    if(NOT status EQUAL 0 OR NOT suites)
        file(WRITE "${list}.error" "listing ${program} ended with ${status}:\n${listing}\n${errors}\n")
        add_test("${name}:listing" sh -c [[cat "$0"; exit 1]] "${list}.error")
        set_tests_properties("${name}:listing" PROPERTIES ${properties})
        file(REMOVE "${list}")
        return()
    endif()

    set(tests "")
    foreach(line IN LISTS suites)
        string(REGEX REPLACE "^\n([^.]*)\\..*$" "\\1" suite "${line}")
        set(suite_properties ${properties})
        set(index 0)
        foreach(prefix IN LISTS prefixes)
            string(FIND "${suite}" "${prefix}" at)
            if(at EQUAL 0)
                list(APPEND suite_properties ${prefix_properties_${index}})
            endif()
            math(EXPR index "${index} + 1")
        endforeach()
        list(JOIN suite_properties " " suite_properties)
        string(APPEND tests
               "add_test([==[${name}:${suite}]==] [==[${emulator}]==] [==[${program}]==] "
               "[==[--gtest_filter=${suite}.*]==])\n"
               "set_tests_properties([==[${name}:${suite}]==] PROPERTIES "
               "WORKING_DIRECTORY [==[${directory}]==] ${suite_properties})\n")
    endforeach()
    file(WRITE "${list}.new" "${tests}")
    file(RENAME "${list}.new" "${list}")
    file(REMOVE "${list}.error")
    include("${list}")
endfunction()
