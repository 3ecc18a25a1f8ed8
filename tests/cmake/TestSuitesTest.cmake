# The suite list CTest reads on two small programs of its own, read one after the other in one scope as
# CTest reads the test programs' files: every suite of both runs, a repeated suite name runs under its
# program's name, and each suite's time limit counts only its own program's tests.
#   cmake -DSUITES=<cmake/TestSuites.cmake> -DWORK=<scratch folder> -P TestSuitesTest.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# A program that answers --gtest_list_tests with the given lines.
function(write_program name)
  list(JOIN ARGN "\\n" listing)
  file(WRITE ${WORK}/${name} "#!/bin/sh\nprintf '${listing}\\n'\n")
  file(CHMOD ${WORK}/${name} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()

write_program(test_first "Shared." "  One" "  Two" "OnlyFirst." "  One")
write_program(test_second "Running main()" "Shared." "  One" "  Two" "  Three" "OnlySecond." "  One"
              "Params/Cases." "  One/0  # GetParam() = 1" "  DISABLED_Off" "DISABLED_Suite." "  One")

# What the suite files ask of CTest, recorded.
set(registered "")
function(add_test name)
  list(JOIN ARGN "|" arguments)
  list(APPEND registered "${name}=${arguments}")
  set(registered "${registered}" PARENT_SCOPE)
endfunction()
function(set_tests_properties name properties key value)
  set(timeout_${name} ${value} PARENT_SCOPE)
endfunction()

set(TEST_EMULATOR "")
set(TEST_TIMEOUT_EACH 10)
set(TEST_TIMEOUT_MAX 1800)
set(TEST_ENVIRONMENT "")
foreach(program test_first test_second)
  set(TEST_EXECUTABLE ${WORK}/${program})
  set(CTEST_FILE ${WORK}/${program}_suites.cmake)
  include(${SUITES})
  include(${CTEST_FILE})
endforeach()

set(failures "")
set(expected
    "Shared=${WORK}/test_first|--gtest_filter=Shared.*"
    "OnlyFirst=${WORK}/test_first|--gtest_filter=OnlyFirst.*"
    "test_second.Shared=${WORK}/test_second|--gtest_filter=Shared.*"
    "OnlySecond=${WORK}/test_second|--gtest_filter=OnlySecond.*"
    "Params/Cases=${WORK}/test_second|--gtest_filter=Params/Cases.*")
if(NOT registered STREQUAL expected)
  string(APPEND failures "\nregistered:\n  ${registered}\nexpected:\n  ${expected}")
endif()
foreach(pair "Shared=20" "OnlyFirst=10" "test_second.Shared=30" "OnlySecond=10" "Params/Cases=10")
  string(REPLACE "=" ";" parts "${pair}")
  list(GET parts 0 name)
  list(GET parts 1 limit)
  if(NOT "${timeout_${name}}" STREQUAL "${limit}")
    string(APPEND failures "\n${name}: time limit '${timeout_${name}}', not ${limit}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "The suite list is wrong:${failures}")
endif()
