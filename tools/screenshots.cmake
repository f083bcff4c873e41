# Renders the three screens headless into PNG pictures for the documentation,
# on the build machine only.
if(WIN32)
  return()
endif()
add_executable(talmeth-screenshots ${CMAKE_CURRENT_LIST_DIR}/screenshots.cpp)
target_link_libraries(talmeth-screenshots PRIVATE talmeth_driving)
