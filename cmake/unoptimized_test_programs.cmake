# qv_unoptimize_test_programs(): every test program of the tree, a program
# that links GoogleTest or Qt Test, compiles its own sources without
# optimisation; the libraries it tests keep the build type's level. The
# builds of the tests spend most of their time optimising the tests' own
# code, which runs little, and whose accesses the sanitizers check all the
# same; the programs and libraries shipped are built as the build type says.
# The sources listed after it are the exception: tests whose own loops do
# the work (brute-force references, random tables, a file maker's checks)
# run several times slower unoptimised than they take to optimise.
set(QV_TEST_SOURCES_KEPT_OPTIMISED
  suggestions/exact_search_test.cpp
  text/line_split_test.cpp
  update/shell_sort_test.cpp
  bench/bench_files_test.cpp)

include(${CMAKE_CURRENT_LIST_DIR}/test_programs.cmake)

function(qv_unoptimize_test_programs)
  qv_test_programs(programs visited)
  foreach(target IN LISTS programs)
    # After the build type's flags on the command line, so it wins.
    target_compile_options(${target} PRIVATE -O0)
  endforeach()
  # A source's own options come after its target's, so these win.
  foreach(source IN LISTS QV_TEST_SOURCES_KEPT_OPTIMISED)
    get_filename_component(folder ${PROJECT_SOURCE_DIR}/${source} DIRECTORY)
    # Only in folders this build takes in (no benchmarks without their library).
    if(folder IN_LIST visited)
      set_source_files_properties(${PROJECT_SOURCE_DIR}/${source} DIRECTORY ${folder}
        PROPERTIES COMPILE_OPTIONS -O1)
    endif()
  endforeach()
endfunction()
