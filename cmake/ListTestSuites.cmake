# Read by CTest before a run, through the include file of each test program
# (tests/CMakeLists.txt). It lists the program's GoogleTest suites and adds
# one test per run of neighbouring suites, named PROGRAM:Suite, or
# PROGRAM:Suite+Suite+... for several, which runs every case of its suites
# in one process (--gtest_filter=Suite.*:Suite.*). Under Wine, starting a
# test program costs about half a second, more than most cases: neighbours
# join one process until it holds at least DASKEL_CASES_PER_PROCESS cases.
# A suite with properties of its own (SUITES_STARTING below) has a test of its own.
#
# The list is written beside the program and made again only when the
# program, or the include file, is newer. A program that cannot be listed
# becomes one failing test that shows why, and is listed again next run.

set(DASKEL_CASES_PER_PROCESS 32)

# Appends to the caller's `tests` the test that runs the suites of the list
# `group` (empty: none) with the properties `group_properties`; its name,
# emulator, program and directory are the caller's.
function(daskel_suite_test group group_properties)
    if(group STREQUAL "")
        return()
    endif()
    list(JOIN group "+" test_name)
    list(JOIN group ".*:" filter)
    list(JOIN group_properties " " group_properties)
    string(APPEND tests
           "add_test([==[${name}:${test_name}]==] [==[${emulator}]==] [==[${program}]==] "
           "[==[--gtest_filter=${filter}.*]==])\n"
           "set_tests_properties([==[${name}:${test_name}]==] PROPERTIES "
           "WORKING_DIRECTORY [==[${directory}]==] ${group_properties})\n")
    set(tests "${tests}" PARENT_SCOPE)
endfunction()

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
    # A suite stands at the start of a line, each of its cases on an indented
    # line below it (a value-parameterised suite as Prefix/Suite, a typed one
    # as Suite/0; both with a comment, dropped here).
    string(REPLACE "\r" "" listing "${listing}")
    string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
    string(REGEX MATCHALL "[^\n]+" lines "${listing}")
    set(suites "")
    set(cases "")
    set(count -1)
    foreach(line IN LISTS lines)
        if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.$")
            if(count GREATER -1)
                list(APPEND cases ${count})
            endif()
            list(APPEND suites "${CMAKE_MATCH_1}")
            set(count 0)
        elseif(line MATCHES "^  " AND count GREATER -1)
            math(EXPR count "${count} + 1")
        endif()
    endforeach()
    if(count GREATER -1)
        list(APPEND cases ${count})
    endif()
    if(NOT status EQUAL 0 OR NOT suites)
        file(WRITE "${list}.error" "listing ${program} ended with ${status}:\n${listing}\n${errors}\n")
        add_test("${name}:listing" sh -c [[cat "$0"; exit 1]] "${list}.error")
        set_tests_properties("${name}:listing" PROPERTIES ${properties})
        file(REMOVE "${list}")
        return()
    endif()

    set(tests "")
    set(neighbours "")
    set(neighbour_cases 0)
    set(at 0)
    foreach(suite IN LISTS suites)
        list(GET cases ${at} suite_cases)
        math(EXPR at "${at} + 1")
        set(own_properties "")
        set(index 0)
        foreach(prefix IN LISTS prefixes)
            string(FIND "${suite}" "${prefix}" found)
            if(found EQUAL 0)
                list(APPEND own_properties ${prefix_properties_${index}})
            endif()
            math(EXPR index "${index} + 1")
        endforeach()
        if(own_properties)
            daskel_suite_test("${neighbours}" "${properties}")
            daskel_suite_test("${suite}" "${properties};${own_properties}")
            set(neighbours "")
            set(neighbour_cases 0)
            continue()
        endif()
        list(APPEND neighbours "${suite}")
        math(EXPR neighbour_cases "${neighbour_cases} + ${suite_cases}")
        if(neighbour_cases GREATER_EQUAL DASKEL_CASES_PER_PROCESS)
            daskel_suite_test("${neighbours}" "${properties}")
            set(neighbours "")
            set(neighbour_cases 0)
        endif()
    endforeach()
    daskel_suite_test("${neighbours}" "${properties}")
    file(WRITE "${list}.new" "${tests}")
    file(RENAME "${list}.new" "${list}")
    file(REMOVE "${list}.error")
    include("${list}")
endfunction()
