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

function(qv_unoptimize_test_programs)
  set(folders ${PROJECT_SOURCE_DIR})
  set(visited)
  while(folders)
    list(POP_FRONT folders folder)
    list(APPEND visited ${folder})
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      get_target_property(libraries ${target} LINK_LIBRARIES)
      if(type STREQUAL "EXECUTABLE" AND libraries MATCHES "(^|;)(GTest::|Qt6::Test)")
        # After the build type's flags on the command line, so it wins.
        target_compile_options(${target} PRIVATE -O0)
      endif()
    endforeach()
  endwhile()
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
