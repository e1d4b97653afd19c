# The programs for Windows, as one ZIP: the command line and, when it is
# built, the window, which need no DLL beside them, with a guide for Windows
# users, the licence and the command line's manual page as text files that
# Notepad shows (UTF-8, lines ended by CR LF). cpack -G ZIP in the build
# folder makes it; packaging/windows-package.sh checks it and makes the
# installer from the same files. The Linux desktop files have no place here.

# The window's program, named as its own help text names it.
set(QV_WINDOWS_WINDOW QUORILA_VANTOR_LANGUAGE_FILES_UPDATING)
if(TARGET ${QV_WINDOWS_WINDOW})
  set(QV_WITH_WINDOW ON)
else()
  set(QV_WITH_WINDOW OFF)
  message(STATUS "No ${QV_WINDOWS_WINDOW} target: the ZIP holds the command line only")
endif()

set(QV_WINDOWS_TEXT ${CMAKE_CURRENT_BINARY_DIR}/windows-text)
set(QV_MANUAL ${CMAKE_CURRENT_BINARY_DIR}/data/quorila-vantor-update.1)
configure_file(quorila-vantor-update.1.in ${QV_MANUAL} @ONLY)
set(QV_GUIDE ${CMAKE_CURRENT_BINARY_DIR}/data/README.txt)
configure_file(windows-readme.txt.in ${QV_GUIDE} @ONLY)

find_program(QV_GROFF groff REQUIRED)
set(QV_TEXT_FILES ${QV_WINDOWS_TEXT}/README.txt ${QV_WINDOWS_TEXT}/quorila-vantor-update.txt)
set(QV_TEXT_COMMANDS
  COMMAND ${CMAKE_COMMAND} -DFROM=${QV_GUIDE} -DTO=${QV_WINDOWS_TEXT}/README.txt
    -P ${CMAKE_CURRENT_SOURCE_DIR}/windows-text.cmake
  COMMAND ${CMAKE_COMMAND} -DFROM=${QV_MANUAL} -DTO=${QV_WINDOWS_TEXT}/quorila-vantor-update.txt
    -DGROFF=${QV_GROFF} -P ${CMAKE_CURRENT_SOURCE_DIR}/windows-text.cmake)
set(QV_TEXT_SOURCES ${QV_GUIDE} ${QV_MANUAL})
if(EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
  list(APPEND QV_TEXT_FILES ${QV_WINDOWS_TEXT}/LICENSE.txt)
  list(APPEND QV_TEXT_COMMANDS
    COMMAND ${CMAKE_COMMAND} -DFROM=${PROJECT_SOURCE_DIR}/LICENSE -DTO=${QV_WINDOWS_TEXT}/LICENSE.txt
      -P ${CMAKE_CURRENT_SOURCE_DIR}/windows-text.cmake)
  list(APPEND QV_TEXT_SOURCES ${PROJECT_SOURCE_DIR}/LICENSE)
endif()
add_custom_command(OUTPUT ${QV_TEXT_FILES} ${QV_TEXT_COMMANDS}
  DEPENDS ${QV_TEXT_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/windows-text.cmake
  COMMENT "Writing the guide, licence and manual page as Windows text")
add_custom_target(windows_text ALL DEPENDS ${QV_TEXT_FILES})

# Everything at the top of the ZIP's one folder.
install(TARGETS quorila-vantor-update RUNTIME DESTINATION .)
if(QV_WITH_WINDOW)
  install(TARGETS ${QV_WINDOWS_WINDOW} RUNTIME DESTINATION .)
endif()
install(FILES ${QV_TEXT_FILES} DESTINATION .)

# What the package check and the installer need to know of this build.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/windows-facts
  "version=${PROJECT_VERSION}\nwith_window=${QV_WITH_WINDOW}\n")

set(CPACK_PACKAGE_NAME quorila-vantor-updating)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quorila and Vantor updating maintainers")
set(CPACK_PACKAGE_FILE_NAME quorila-vantor-updating-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
include(CPack)
