find_package(benchmark REQUIRED)

# What the hint costs a frame, and how often its search finds a way back.
add_executable(hint_bench ${CMAKE_CURRENT_LIST_DIR}/hint_bench.cpp)
target_link_libraries(hint_bench PRIVATE talmeth_model benchmark::benchmark)
