# cmake -DFROM=FILE -DTO=FILE [-DGROFF=groff] -P windows-text.cmake
# Copies a text file with its lines ended by CR LF; with GROFF, FROM is a
# manual page and is rendered to plain text first (no bold or underline).
if(GROFF)
  execute_process(COMMAND ${GROFF} -man -Tutf8 -P -cbou ${FROM}
    OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "groff could not render ${FROM}")
  endif()
else()
  file(READ ${FROM} text)
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TO} "${text}")
