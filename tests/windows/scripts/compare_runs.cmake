# Script mode: runs REFERENCE and CANDIDATE (a command list) with the same
# seeds and fails, naming the first line that differs, unless both print the
# same bytes. Both outputs are kept in OUTPUT_DIR.
set(seeds)
foreach(seed RANGE 999)
  list(APPEND seeds ${seed})
endforeach()
# Large seeds: the top of the 32-bit range, its middle and a few arbitrary.
list(APPEND seeds 65536 16777216 123456789 2147483647 2147483648 3000000000 3735928559
  4294967294 4294967295)

file(MAKE_DIRECTORY ${OUTPUT_DIR})
foreach(side IN ITEMS REFERENCE CANDIDATE)
  execute_process(COMMAND ${${side}} ${seeds}
    OUTPUT_FILE ${OUTPUT_DIR}/${side}.txt
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${${side}} ended with ${status}: ${errors}")
  endif()
endforeach()

foreach(side IN ITEMS REFERENCE CANDIDATE)
  file(SHA256 ${OUTPUT_DIR}/${side}.txt ${side}_hash)
  file(STRINGS ${OUTPUT_DIR}/${side}.txt ${side}_lines)
  list(LENGTH ${side}_lines ${side}_count)
endforeach()
if(REFERENCE_hash STREQUAL CANDIDATE_hash)
  list(LENGTH seeds count)
  message(STATUS "the same runs for ${count} seeds")
  return()
endif()
set(line 0)
while(line LESS REFERENCE_count AND line LESS CANDIDATE_count)
  list(GET REFERENCE_lines ${line} expected)
  list(GET CANDIDATE_lines ${line} actual)
  if(NOT expected STREQUAL actual)
    math(EXPR number "${line} + 1")
    message(FATAL_ERROR "line ${number} differs:\n  build machine: ${expected}\n  Windows:       ${actual}")
  endif()
  math(EXPR line "${line} + 1")
endwhile()
message(FATAL_ERROR "the outputs differ (${REFERENCE_count} and ${CANDIDATE_count} lines; "
  "line endings?): ${OUTPUT_DIR}")
