# embed_text(INPUT file OUTPUT source SYMBOL qualified::name HEADER include)
# Generates a C++ source that defines `const char SYMBOL[]` holding the bytes
# of INPUT followed by a terminating null byte.
function(embed_text)
  cmake_parse_arguments(ARG "" "INPUT;OUTPUT;SYMBOL;HEADER" "" ${ARGN})
  add_custom_command(
    OUTPUT ${ARG_OUTPUT}
    COMMAND ${CMAKE_COMMAND}
      -DINPUT=${ARG_INPUT} -DOUTPUT=${ARG_OUTPUT}
      -DSYMBOL=${ARG_SYMBOL} -DHEADER=${ARG_HEADER}
      -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedTextScript.cmake
    DEPENDS ${ARG_INPUT} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedTextScript.cmake
    COMMENT "Embedding ${ARG_INPUT}"
    VERBATIM)
endfunction()
