# A package's LICENSE.txt: what that package carries and where, from
# packaging/licences/LICENSE-<kind>.txt, followed by the zlib terms of the
# game's LICENSE, whose own list of parts names the source tree's paths.
function(talmeth_package_licence kind out)
  file(READ ${PROJECT_SOURCE_DIR}/packaging/licences/LICENSE-${kind}.txt index)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE whole)
  string(FIND "${whole}" "This software is provided" terms_at)
  if(terms_at LESS 0)
    message(FATAL_ERROR "LICENSE holds no zlib terms")
  endif()
  string(SUBSTRING "${whole}" ${terms_at} -1 terms)
  file(CONFIGURE OUTPUT ${out} CONTENT "${index}${terms}" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/packaging/licences/LICENSE-${kind}.txt ${PROJECT_SOURCE_DIR}/LICENSE)
endfunction()
