# The zip holds one folder, Talmeth-<version>, and everything is inside it:
# talmeth.exe, its content/ and the texts.
#   cmake -DZIP=... -DFOLDER=... -P zip_layout.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${ZIP}
  OUTPUT_VARIABLE entries RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot list ${ZIP}")
endif()
string(REPLACE "\n" ";" entries "${entries}")
list(FILTER entries EXCLUDE REGEX "^$")
foreach(entry IN LISTS entries)
  if(NOT entry MATCHES "^${FOLDER}(/|$)")
    message(FATAL_ERROR "${entry} stands outside ${FOLDER}/")
  endif()
endforeach()
foreach(wanted IN ITEMS talmeth.exe content/glyphs.png HOW-TO-PLAY.txt LICENSE.txt
    FONTS-LICENSE.txt gamecontrollerdb.LICENSE.txt LIBRARIES-LICENSE.txt)
  if(NOT "${FOLDER}/${wanted}" IN_LIST entries)
    message(FATAL_ERROR "${FOLDER}/${wanted} is not in the zip")
  endif()
endforeach()
list(LENGTH entries count)
message(STATUS "${count} entries, all in ${FOLDER}/")
