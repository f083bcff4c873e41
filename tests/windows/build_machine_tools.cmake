# Tools that run on the build machine beside the Windows programs: the build
# machine's own talmeth-run, which the Windows one must match, and
# talmeth-close for the end-to-end checks. They are built from the same
# sources with the build machine's compiler.
include(ExternalProject)
set(TALMETH_NATIVE_DIR ${CMAKE_BINARY_DIR}/build-machine)
set(TALMETH_NATIVE_RUN ${TALMETH_NATIVE_DIR}/tools/talmeth-run)
set(TALMETH_NATIVE_CLOSE ${TALMETH_NATIVE_DIR}/tools/talmeth-close)
ExternalProject_Add(build-machine-tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${TALMETH_NATIVE_DIR}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DTALMETH_TESTS=OFF -DTALMETH_BENCH=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target talmeth-run talmeth-close
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${TALMETH_NATIVE_RUN} ${TALMETH_NATIVE_CLOSE})
