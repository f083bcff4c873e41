# The tool test runs the talmeth-run built alongside it.
if(TARGET talmeth_run_test AND TARGET talmeth-run)
  add_dependencies(talmeth_run_test talmeth-run)
  target_compile_definitions(talmeth_run_test PRIVATE TALMETH_RUN="$<TARGET_FILE:talmeth-run>")
endif()
