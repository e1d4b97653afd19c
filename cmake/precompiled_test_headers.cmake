# qv_precompile_test_headers(): the test framework's header, which the test
# sources include and whose parsing is most of what an unoptimised test
# source costs, compiled once and taken by the test programs: GoogleTest's
# by the GoogleTest programs, Qt Test's by the Qt Test programs of a folder
# from the first of them (the others have the same options: Qt's
# definitions name their folder).
#
# Only a source that includes the header takes it, and only that header is
# precompiled: a source that forgets one of its own includes still fails to
# compile, and one that does not include it finds the same names as without
# (an unqualified call would find a function of the standard library that
# the header brings in). A source compiled with options of its own (the
# tests kept optimised) would not match the header, and parses it itself;
# definitions of this project's own (QV_...) no header of the framework
# reads, and they do not keep a program or a source from the header.
include(${CMAKE_CURRENT_LIST_DIR}/test_programs.cmake)

function(qv_precompile_test_headers)
  qv_test_programs(programs visited)
  set(shared_programs)
  foreach(target IN LISTS programs)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(libraries MATCHES "(^|;)Qt6::Test(;|$)")
      set(header QTest)
    elseif(libraries MATCHES "(^|;)GTest::")
      set(header gtest/gtest.h)
    else()
      continue()
    endif()
    qv_sources_taking(${target} ${header} takers)
    list(LENGTH takers count)
    if(count EQUAL 0)
      continue()
    endif()
    if(header STREQUAL "QTest")
      get_target_property(folder ${target} SOURCE_DIR)
      string(MAKE_C_IDENTIFIER "${folder}" key)
      if(DEFINED host_of_${key})
        target_precompile_headers(${target} REUSE_FROM ${host_of_${key}})
      else()
        set(host_of_${key} ${target})
        target_precompile_headers(${target} PRIVATE <QTest>)
      endif()
      continue()
    endif()
    # A program with definitions from the libraries it links, or of its
    # own, other than this project's (QV_..., which no header of the
    # framework reads), might not match the header that the others share
    # (the window's Windows version, which windows.h reads): it compiles
    # the header itself if more than one of its sources takes it.
    qv_definitions_beside_gtest(${target} definitions)
    list(FILTER definitions EXCLUDE REGEX "^QV_")
    if(NOT definitions)
      list(APPEND shared_programs ${target})
    elseif(count GREATER 1)
      target_precompile_headers(${target} PRIVATE <gtest/gtest.h>)
    else()
      set_source_files_properties(${takers} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()

  if(shared_programs)
    # A target of its own, with their compile options: the definitions
    # that GoogleTest gives, and -O0 where they are unoptimised.
    set(source ${CMAKE_BINARY_DIR}/precompiled_test_headers.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled header's own translation unit.\n")
    add_library(precompiled_test_headers OBJECT ${source})
    target_link_libraries(precompiled_test_headers PRIVATE GTest::gtest)
    if(QV_UNOPTIMIZED_TEST_PROGRAMS)
      target_compile_options(precompiled_test_headers PRIVATE -O0)
    endif()
    target_precompile_headers(precompiled_test_headers PRIVATE <gtest/gtest.h>)
    foreach(target IN LISTS shared_programs)
      target_precompile_headers(${target} REUSE_FROM precompiled_test_headers)
    endforeach()
  endif()
endfunction()

# qv_sources_taking(TARGET HEADER TAKERS): the sources of TARGET that
# include <HEADER> and have no compile options of their own, nor
# definitions other than this project's, in TAKERS; the others are told to
# skip the precompiled header.
function(qv_sources_taking target header takers_variable)
  string(REPLACE "." "\\." pattern "^#include <${header}>")
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  set(takers)
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder})
    get_source_file_property(options ${source} TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
    get_source_file_property(definitions ${source} TARGET_DIRECTORY ${target} COMPILE_DEFINITIONS)
    if(definitions)
      list(FILTER definitions EXCLUDE REGEX "^QV_")
      list(APPEND options ${definitions})
    endif()
    set(includes)
    if(source MATCHES "\\.cpp$")
      file(STRINGS ${source} includes REGEX "${pattern}")
    endif()
    if(includes AND NOT options)
      list(APPEND takers ${source})
    else()
      set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
  set(${takers_variable} ${takers} PARENT_SCOPE)
endfunction()

# qv_definitions_beside_gtest(TARGET DEFINITIONS): the compile definitions
# TARGET has of its own and from the libraries it links, GoogleTest's aside.
function(qv_definitions_beside_gtest target definitions_variable)
  get_target_property(definitions ${target} COMPILE_DEFINITIONS)
  if(NOT definitions)
    set(definitions)
  endif()
  get_target_property(libraries ${target} LINK_LIBRARIES)
  set(seen)
  while(libraries)
    list(POP_FRONT libraries library)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
    if(NOT TARGET ${library} OR library MATCHES "^GTest::" OR library IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${library})
    get_target_property(given ${library} INTERFACE_COMPILE_DEFINITIONS)
    if(given)
      list(APPEND definitions ${given})
    endif()
    get_target_property(linked ${library} INTERFACE_LINK_LIBRARIES)
    if(linked)
      list(APPEND libraries ${linked})
    endif()
  endwhile()
  set(${definitions_variable} ${definitions} PARENT_SCOPE)
endfunction()
