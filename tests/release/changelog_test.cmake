# The AppStream releases and the manual page's date read from changelogs:
# entries newest first, text made safe for XML, and a changelog whose newest
# entry is not the project's version, or says nothing, stopping the build.
#   cmake -DSOURCE=... -DWORK=... -P changelog_test.cmake
cmake_minimum_required(VERSION 3.25)
set(sign_off " -- The Talmeth developers <talmeth@talmeth.org>")
set(two_releases "talmeth (1.1) unstable; urgency=medium

  * Undo & redo; the <rule> on screen.
  * Locks are checked for a way out
    after every shift.

${sign_off}  Fri, 5 Feb 2027 10:00:00 +0000

talmeth (1.0) unstable; urgency=medium

  * First release.

${sign_off}  Thu, 17 Dec 2026 08:00:00 +0000
")
set(two_releases_read "2027-02-05
    <release version=\"1.1\" date=\"2027-02-05\">
      <description>
        <ul>
          <li>Undo &amp; redo; the &lt;rule&gt; on screen.</li>
          <li>Locks are checked for a way out after every shift.</li>
        </ul>
      </description>
    </release>
    <release version=\"1.0\" date=\"2026-12-17\">
      <description>
        <ul>
          <li>First release.</li>
        </ul>
      </description>
    </release>
")
set(empty_entry "talmeth (1.1) unstable; urgency=medium

${sign_off}  Fri, 5 Feb 2027 10:00:00 +0000
")

file(MAKE_DIRECTORY "${WORK}")
# case: name, changelog, project version, expected output or error
function(expect name changelog version expected)
  file(WRITE "${WORK}/${name}" "${changelog}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${WORK}/${name} -DPROJECT_VERSION=${version}
      -P ${CMAKE_CURRENT_LIST_DIR}/read_changelog.cmake
    ERROR_VARIABLE output RESULT_VARIABLE status)
  string(REGEX REPLACE "[ \n]+" " " flat_output "${output}")
  string(REGEX REPLACE "[ \n]+" " " flat_expected "${expected}")
  string(FIND "${flat_output}" "${flat_expected}" at)
  if(at LESS 0)
    message(SEND_ERROR "${name} with version ${version}: expected\n${expected}\ngot (status ${status})\n${output}")
  endif()
endfunction()

expect(two-releases "${two_releases}" 1.1 "${two_releases_read}")
expect(older-than-project "${two_releases}" 1.2
  "The newest entry of ${WORK}/older-than-project is for version '1.1', but the project is version 1.2.")
expect(empty-entry "${empty_entry}" 1.1 "the entry for 1.1 says nothing")
# The project's own changelog is read by every build; it is checked here too.
file(READ "${SOURCE}/packaging/changelog" own)
file(STRINGS "${SOURCE}/CMakeLists.txt" project REGEX "^project\\(")
string(REGEX MATCH "VERSION ([0-9.]+)" _ "${project}")
expect(own "${own}" "${CMAKE_MATCH_1}" "<release version=\"${CMAKE_MATCH_1}\"")
