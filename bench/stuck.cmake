find_package(benchmark REQUIRED)

# What LockPuzzle::Stuck costs, and so the budget of its search.
add_executable(stuck_bench ${CMAKE_CURRENT_LIST_DIR}/stuck_bench.cpp)
target_link_libraries(stuck_bench PRIVATE talmeth_model benchmark::benchmark)
