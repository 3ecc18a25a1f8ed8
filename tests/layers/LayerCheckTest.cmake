# The layer check on small trees of its own: a tree that keeps the order passes; each include against it,
# and wx in a plain library, fails with a line naming the file.
#   cmake -DCHECK=<cmake/LayerCheck.cmake> -DWORK=<scratch folder> -P LayerCheckTest.cmake
cmake_minimum_required(VERSION 3.25)

function(write_tree root)
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/src/framework/KeyedItem.h "#pragma once\n")
  file(WRITE ${root}/src/storage/SqlDb.h "#include \"framework/KeyedItem.h\"\n")
  file(WRITE ${root}/src/model/ModelList.cpp "#include \"storage/SqlDb.h\"\n#include <string>\n")
  file(WRITE ${root}/src/controls/KeyedListBox.cpp "#include <wx/vlbox.h>\n#include \"model/ModelList.h\"\n")
  file(WRITE ${root}/src/display/DocOpener.cpp "#include \"controls/KeyedListBox.h\"\n")
  file(WRITE ${root}/src/search/SearchHit.cpp "#include \"display/DocOpener.h\"\n")
  file(WRITE ${root}/src/app/main/MainDlg.cpp "#include \"search/SearchHit.h\"\n  #  include \"display/DocOpener.h\"\n")
endfunction()

# Each case: a file, a line added to it, and whether the check must refuse the tree.
set(cases
    "src/app/main/MainDlg.cpp|#include \"model/ModelList.h\"|pass"
    "src/display/DocOpener.cpp|#include \"app/main/MainController.h\"|fail"
    "src/display/DocOpener.cpp|  #  include \"search/SearchHit.h\"|fail"
    "src/controls/KeyedListBox.cpp|#include \"display/HtmlCtrl.h\"|fail"
    "src/framework/KeyedItem.h|#include \"storage/SqlDb.h\"|fail"
    "src/model/ModelList.cpp|#include <wx/string.h>|fail"
    "src/storage/SqlDb.h|#include \"wx/log.h\"|fail"
    "src/search/SearchHit.cpp|#include \"print/PrintJob.h\"|fail"
    "src/search/SearchHit.cpp|// #include \"app/main/MainDlg.h\" in a comment|pass")

set(failures "")
set(tree ${WORK}/tree)
write_tree(${tree})
execute_process(COMMAND ${CMAKE_COMMAND} -DTESSID_SOURCE=${tree}/src -P ${CHECK} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  string(APPEND failures "\nthe tree in order was refused: ${err}")
endif()
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 file)
  list(GET parts 1 line)
  list(GET parts 2 expect)
  write_tree(${tree})
  file(APPEND ${tree}/${file} "${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DTESSID_SOURCE=${tree}/src -P ${CHECK} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(expect STREQUAL "pass" AND NOT rc EQUAL 0)
    string(APPEND failures "\n${file} + '${line}': refused, but keeps the order: ${err}")
  elseif(expect STREQUAL "fail" AND rc EQUAL 0)
    string(APPEND failures "\n${file} + '${line}': let through")
  elseif(expect STREQUAL "fail" AND NOT err MATCHES "${file}")
    string(APPEND failures "\n${file} + '${line}': refused without naming the file: ${err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${tree})
if(failures)
  message(FATAL_ERROR "layer check:${failures}")
endif()
