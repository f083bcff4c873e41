# One seed, one run on every platform: talmeth-run.exe under Wine prints
# byte for byte what the build machine's talmeth-run prints.
add_test(NAME talmeth-run.same-as-build-machine
  COMMAND ${CMAKE_COMMAND}
    -DREFERENCE=${TALMETH_NATIVE_RUN}
    "-DCANDIDATE=${CMAKE_CROSSCOMPILING_EMULATOR};$<TARGET_FILE:talmeth-run>"
    -DOUTPUT_DIR=${CMAKE_CURRENT_BINARY_DIR}/talmeth-run
    -P ${CMAKE_CURRENT_LIST_DIR}/scripts/compare_runs.cmake)
set_tests_properties(talmeth-run.same-as-build-machine PROPERTIES TIMEOUT 600)
