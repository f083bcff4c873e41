# The start-up check of the content folder, over the game's own content.
add_executable(content_check_bench ${CMAKE_CURRENT_LIST_DIR}/content_check_bench.cpp)
target_link_libraries(content_check_bench PRIVATE talmeth_screens benchmark::benchmark)
target_compile_definitions(content_check_bench PRIVATE
  TALMETH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
