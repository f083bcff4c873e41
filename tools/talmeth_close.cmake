# talmeth-close: asks an X window to close, as a window manager's close button
# does. The end-to-end test uses it; it needs only Xlib.
find_package(X11)
if(X11_FOUND)
  add_executable(talmeth-close ${CMAKE_CURRENT_SOURCE_DIR}/talmeth_close.cpp)
  target_include_directories(talmeth-close PRIVATE ${X11_INCLUDE_DIR})
  target_link_libraries(talmeth-close PRIVATE ${X11_LIBRARIES})
endif()
