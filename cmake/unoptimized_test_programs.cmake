# qv_unoptimize_test_programs(): every test program of the tree, a program
# that links GoogleTest or Qt Test, compiles its own sources without
# optimisation; the libraries it tests keep the build type's level. The
# sanitized builds spend most of their time optimising the tests' own code,
# which runs little and whose accesses the sanitizers check all the same.
function(qv_unoptimize_test_programs)
  set(folders ${PROJECT_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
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
endfunction()
