# talmeth_release_zip(ZIP FOLDER DEPENDS file...): a rule that writes ZIP,
# holding FOLDER and everything in it, with tools/release_zip.py, so that
# every build of a commit gives the same bytes. The folder is filled by
# whoever calls it, in the commands before ZIP's rule runs.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(talmeth_release_zip zip folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "DEPENDS;COMMANDS")
  get_filename_component(name "${zip}" NAME)
  add_custom_command(
    OUTPUT "${zip}"
    ${arg_COMMANDS}
    COMMAND "${Python3_EXECUTABLE}" "${PROJECT_SOURCE_DIR}/tools/release_zip.py" "${zip}" "${folder}"
    DEPENDS ${arg_DEPENDS} "${PROJECT_SOURCE_DIR}/tools/release_zip.py"
    COMMENT "Writing ${name}"
    VERBATIM)
endfunction()
