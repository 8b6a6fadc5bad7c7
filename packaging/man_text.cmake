# Renders the manual page PAGE with GROFF as plain ASCII text into TEXT, with CR LF line ends, for
# the Windows zip: a Windows user reads it in any editor, with no man to show the page.
# usage: cmake -DGROFF=PATH -DPAGE=vexlor.1 -DTEXT=vexlor.txt -P man_text.cmake
# Left-aligned, not justified: with no bold to mark them, the keys of a line must keep their
# spaces as written ("  n=" has two), not spaces stretched to fill the line. The register
# vexlor-text has the page put a key that begins or ends with a space in double quotes, so that
# its edges show.
file(WRITE ${TEXT}.roff ".ad l\n.nr vexlor-text 1\n")
execute_process(COMMAND ${GROFF} -man -Tascii -P-cbou -rHY=0 ${TEXT}.roff ${PAGE}
  OUTPUT_VARIABLE text ERROR_VARIABLE errors RESULT_VARIABLE status)
file(REMOVE ${TEXT}.roff)
# A warning would mean a page that renders wrongly here but not for man: the zip gets no such text.
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "groff did not render ${PAGE} cleanly (status ${status}):\n${errors}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TEXT} "${text}")
