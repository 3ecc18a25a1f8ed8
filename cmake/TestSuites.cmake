# Run by CTest before the tests (see tessid_test_suites in tests/CMakeLists.txt): lists the suites of one
# GoogleTest program and writes one CTest test per suite into CTEST_FILE.
# In: TEST_EXECUTABLE, TEST_EMULATOR (list, may be empty), CTEST_FILE, TEST_TIMEOUT_EACH, TEST_TIMEOUT_MAX,
# TEST_ENVIRONMENT (list, may be empty).
execute_process(COMMAND ${TEST_EMULATOR} "${TEST_EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE _out ERROR_VARIABLE _err RESULT_VARIABLE _rc TIMEOUT 120)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${_rc}):\n${_out}\n${_err}")
endif()

string(REPLACE ";" "," _out "${_out}")
string(REPLACE "\n" ";" _lines "${_out}")
set(_suites "")
set(_suite "")
foreach(_line IN LISTS _lines)
  if(_line MATCHES "^([^ #]+)\\.( .*)?$")
    set(_suite "${CMAKE_MATCH_1}")
  elseif(_suite AND _line MATCHES "^  ([^ ]+)" AND NOT CMAKE_MATCH_1 MATCHES "^DISABLED_"
         AND NOT _suite MATCHES "^DISABLED_")
    if(NOT DEFINED _count_${_suite})
      list(APPEND _suites "${_suite}")
      set(_count_${_suite} 0)
    endif()
    math(EXPR _count_${_suite} "${_count_${_suite}} + 1")
  endif()
endforeach()

set(_emulator "")
foreach(_part IN LISTS TEST_EMULATOR)
  string(APPEND _emulator " [==[${_part}]==]")
endforeach()
set(_text "")
foreach(_suite IN LISTS _suites)
  math(EXPR _timeout "${TEST_TIMEOUT_EACH} * ${_count_${_suite}}")
  if(_timeout GREATER TEST_TIMEOUT_MAX)
    set(_timeout ${TEST_TIMEOUT_MAX})
  endif()
  string(APPEND _text "add_test([==[${_suite}]==]${_emulator} [==[${TEST_EXECUTABLE}]==] "
                      "[==[--gtest_filter=${_suite}.*]==])\n"
                      "set_tests_properties([==[${_suite}]==] PROPERTIES TIMEOUT ${_timeout}")
  if(TEST_ENVIRONMENT)
    string(APPEND _text " ENVIRONMENT [==[${TEST_ENVIRONMENT}]==]")
  endif()
  string(APPEND _text ")\n")
endforeach()
file(WRITE "${CTEST_FILE}" "${_text}")
