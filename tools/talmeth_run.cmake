add_executable(talmeth-run ${CMAKE_CURRENT_LIST_DIR}/talmeth_run.cpp)
target_link_libraries(talmeth-run PRIVATE talmeth_model)
