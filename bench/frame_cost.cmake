# CPU per frame of the puzzle screen at the last gate; bare-sdl drawing 100
# sprites a frame is its floor.
add_executable(talmeth-frame-cost ${CMAKE_CURRENT_LIST_DIR}/frame_cost.cpp)
target_link_libraries(talmeth-frame-cost PRIVATE talmeth_driving)
