find_package(benchmark REQUIRED)

add_executable(generation_bench ${CMAKE_CURRENT_LIST_DIR}/generation_bench.cpp)
target_link_libraries(generation_bench PRIVATE talmeth_model benchmark::benchmark)

add_executable(generation-stats ${CMAKE_CURRENT_LIST_DIR}/generation_stats.cpp)
target_link_libraries(generation-stats PRIVATE talmeth_model)
