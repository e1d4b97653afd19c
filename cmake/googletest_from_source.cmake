# No GoogleTest is installed for a cross-compiled target: it is built from
# the sources of Debian's googletest package, without the mock library. Its
# targets have the names that find_package(GTest) gives (GTest::gtest_main).
set(QV_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
  "GoogleTest's sources, built for a cross-compiled target")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# SYSTEM: our warnings, errors in CI, are not GoogleTest's to pass.
add_subdirectory(${QV_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# Its own code is the test programs' too: compiled unoptimised with them,
# in less than half the time, the longest compile of the build otherwise.
if(QV_UNOPTIMIZED_TEST_PROGRAMS)
  target_compile_options(gtest PRIVATE -O0)
  target_compile_options(gtest_main PRIVATE -O0)
endif()
