# A whole run to the end of the trove, for its peak memory against bare-sdl's.
add_executable(talmeth-full-run ${CMAKE_CURRENT_LIST_DIR}/full_run.cpp)
target_link_libraries(talmeth-full-run PRIVATE talmeth_driving)
