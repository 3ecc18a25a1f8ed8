# Run by CTest before the tests (see tessid_test_suites in tests/CMakeLists.txt): lists the suites of one
# GoogleTest program and writes one CTest test per suite into CTEST_FILE.
# In: TEST_EXECUTABLE, TEST_EMULATOR (list, may be empty), CTEST_FILE, TEST_TIMEOUT_EACH, TEST_TIMEOUT_MAX,
# TEST_ENVIRONMENT (list, may be empty).
# The programs' files are read one after the other in one scope: a function keeps this program's
# counts from the next one's.
function(tessid_write_suites)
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
  # CTest keeps one test of a name: a suite of the same name in another program would not run. The
  # programs' files are read one after the other in one scope, so a name taken already is told and the
  # later suite runs under its program's name as well.
  get_filename_component(_program "${TEST_EXECUTABLE}" NAME)
  set(_text "")
  foreach(_suite IN LISTS _suites)
    math(EXPR _timeout "${TEST_TIMEOUT_EACH} * ${_count_${_suite}}")
    if(_timeout GREATER TEST_TIMEOUT_MAX)
      set(_timeout ${TEST_TIMEOUT_MAX})
    endif()
    string(MAKE_C_IDENTIFIER "tessid_suite_${_suite}" _taken)
    string(APPEND _text "set(_name [==[${_suite}]==])\n"
                        "if(DEFINED ${_taken})\n"
                        "  message(WARNING \"The test suite ${_suite} of ${_program} has the name of a suite of \${${_taken}}: \"\n"
                        "          \"it runs as ${_program}.${_suite}; give it a name of its own\")\n"
                        "  set(_name [==[${_program}.${_suite}]==])\n"
                        "else()\n"
                        "  set(${_taken} [==[${_program}]==])\n"
                        "endif()\n"
                        "add_test(\${_name}${_emulator} [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${_suite}.*]==])\n"
                        "set_tests_properties(\${_name} PROPERTIES TIMEOUT ${_timeout}")
    if(TEST_ENVIRONMENT)
      string(APPEND _text " ENVIRONMENT [==[${TEST_ENVIRONMENT}]==]")
    endif()
    string(APPEND _text ")\n")
  endforeach()
  file(WRITE "${CTEST_FILE}" "${_text}")
endfunction()
tessid_write_suites()
