# The release history is written once, in packaging/changelog (Debian's
# format, which the .deb carries as it stands). From it come the AppStream
# file's <releases> and the release date the manual page shows. Its newest
# entry must be the version of the CMake project: a version raised without
# saying what the release brings stops the configure step.
#
# talmeth_read_changelog(FILE): sets TALMETH_RELEASE_DATE (YYYY-MM-DD of the
# newest entry) and TALMETH_APPSTREAM_RELEASES (<release> elements, newest
# first).
function(talmeth_xml_text out text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(talmeth_read_changelog file)
  # Lines are split by hand: a list would also split them at semicolons.
  file(READ "${file}" text)
  string(REPLACE ";" "{semicolon}" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(releases "")
  set(version "")
  set(items "")
  set(newest_version "")
  set(newest_date "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^talmeth \\(([^)]+)\\)")
      set(version "${CMAKE_MATCH_1}")
      set(items "")
    elseif(line MATCHES "^  \\* (.*)$")
      talmeth_xml_text(words "${CMAKE_MATCH_1}")
      string(APPEND items "</li>\n          <li>${words}")
    elseif(line MATCHES "^    (.*)$" AND NOT items STREQUAL "")
      talmeth_xml_text(words "${CMAKE_MATCH_1}")
      string(APPEND items " ${words}")
    elseif(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
      if(version STREQUAL "")
        message(FATAL_ERROR "${file}: a sign-off line stands before any entry")
      endif()
      set(day "${CMAKE_MATCH_1}")
      set(year "${CMAKE_MATCH_3}")
      list(FIND months "${CMAKE_MATCH_2}" month)
      if(month LESS 0)
        message(FATAL_ERROR "${file}: the month of ${version}'s date is not a month: ${line}")
      endif()
      math(EXPR month "${month} + 1")
      string(REGEX REPLACE "^([0-9])$" "0\\1" month "${month}")
      string(REGEX REPLACE "^([0-9])$" "0\\1" day "${day}")
      set(date "${year}-${month}-${day}")
      if(items STREQUAL "")
        message(FATAL_ERROR "${file}: the entry for ${version} says nothing")
      endif()
      string(REGEX REPLACE "^</li>\n *" "" items "${items}")
      string(APPEND releases "    <release version=\"${version}\" date=\"${date}\">\n"
        "      <description>\n        <ul>\n          ${items}</li>\n"
        "        </ul>\n      </description>\n    </release>\n")
      if(newest_version STREQUAL "")
        set(newest_version "${version}")
        set(newest_date "${date}")
      endif()
      set(version "")
    endif()
  endforeach()
  if(NOT newest_version STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "The newest entry of ${file} is for version '${newest_version}', "
      "but the project is version ${PROJECT_VERSION}. Say what ${PROJECT_VERSION} brings "
      "in a new entry at the top of ${file} (see docs/releasing.md).")
  endif()
  string(REGEX REPLACE "\n$" "" releases "${releases}")
  string(REPLACE "{semicolon}" ";" releases "${releases}")
  set(TALMETH_RELEASE_DATE "${newest_date}" PARENT_SCOPE)
  set(TALMETH_APPSTREAM_RELEASES "${releases}" PARENT_SCOPE)
endfunction()
