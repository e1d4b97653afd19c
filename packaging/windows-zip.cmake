# The command line for Windows, as one ZIP: the .exe, which needs no DLL
# beside it, with the README, the licence and the manual page as text files
# that Notepad shows (UTF-8, lines ended by CR LF). cpack -G ZIP in the build
# folder makes it; the Linux desktop files have no place there.

set(QV_WINDOWS_TEXT ${CMAKE_CURRENT_BINARY_DIR}/windows-text)
set(QV_MANUAL ${CMAKE_CURRENT_BINARY_DIR}/data/quorila-vantor-update.1)
configure_file(quorila-vantor-update.1.in ${QV_MANUAL} @ONLY)

find_program(QV_GROFF groff REQUIRED)
set(QV_TEXT_FILES ${QV_WINDOWS_TEXT}/README.txt ${QV_WINDOWS_TEXT}/quorila-vantor-update.txt)
set(QV_TEXT_COMMANDS
  COMMAND ${CMAKE_COMMAND} -DFROM=${PROJECT_SOURCE_DIR}/README.md -DTO=${QV_WINDOWS_TEXT}/README.txt
    -P ${CMAKE_CURRENT_SOURCE_DIR}/windows-text.cmake
  COMMAND ${CMAKE_COMMAND} -DFROM=${QV_MANUAL} -DTO=${QV_WINDOWS_TEXT}/quorila-vantor-update.txt
    -DGROFF=${QV_GROFF} -P ${CMAKE_CURRENT_SOURCE_DIR}/windows-text.cmake)
set(QV_TEXT_SOURCES ${PROJECT_SOURCE_DIR}/README.md ${QV_MANUAL})
if(EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
  list(APPEND QV_TEXT_FILES ${QV_WINDOWS_TEXT}/LICENSE.txt)
  list(APPEND QV_TEXT_COMMANDS
    COMMAND ${CMAKE_COMMAND} -DFROM=${PROJECT_SOURCE_DIR}/LICENSE -DTO=${QV_WINDOWS_TEXT}/LICENSE.txt
      -P ${CMAKE_CURRENT_SOURCE_DIR}/windows-text.cmake)
  list(APPEND QV_TEXT_SOURCES ${PROJECT_SOURCE_DIR}/LICENSE)
endif()
add_custom_command(OUTPUT ${QV_TEXT_FILES} ${QV_TEXT_COMMANDS}
  DEPENDS ${QV_TEXT_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/windows-text.cmake
  COMMENT "Writing the README, licence and manual page as Windows text")
add_custom_target(windows_text ALL DEPENDS ${QV_TEXT_FILES})

# Everything at the top of the ZIP's one folder.
install(TARGETS quorila-vantor-update RUNTIME DESTINATION .)
install(FILES ${QV_TEXT_FILES} DESTINATION .)

set(CPACK_PACKAGE_NAME quorila-vantor-update)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quorila and Vantor updating maintainers")
set(CPACK_PACKAGE_FILE_NAME quorila-vantor-update-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
include(CPack)
