# Renders the three screens headless into PNG pictures for the documentation.
add_executable(talmeth-screenshots ${CMAKE_CURRENT_LIST_DIR}/screenshots.cpp)
target_link_libraries(talmeth-screenshots PRIVATE talmeth_screens)
