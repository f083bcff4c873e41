# The floor: SDL2 alone with the game's window and renderer.
add_executable(bare-sdl ${CMAKE_CURRENT_LIST_DIR}/bare_sdl.cpp)
target_include_directories(bare-sdl PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(bare-sdl PRIVATE SDL2::SDL2)
