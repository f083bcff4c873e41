# The soak: the real game loop fed random keys with uneven frame times, then
# solved through to the trove, run after run. scripts/test plays a short one;
# scripts/soak plays the long one.
add_executable(soak ${CMAKE_CURRENT_SOURCE_DIR}/soak/soak.cpp)
target_link_libraries(soak PRIVATE talmeth_driving)

set(TALMETH_SOAK_FRAMES 10000)
add_test(NAME soak COMMAND soak ${TALMETH_SOAK_FRAMES} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(soak PROPERTIES
  LABELS soak
  TIMEOUT 900
  ENVIRONMENT "${TALMETH_TEST_ENVIRONMENT}")
