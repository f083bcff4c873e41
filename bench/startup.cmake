# Start-up to the first presented frame; bare-sdl is its floor.
add_executable(talmeth-startup ${CMAKE_CURRENT_LIST_DIR}/startup.cpp)
target_link_libraries(talmeth-startup PRIVATE talmeth_screens)
