# Turns a pair file (wording line, translation line, CR LF line ends) into
# a gettext catalogue with the same content: one entry per distinct wording
# as the tool compares them (trimmed of spaces, CR and LF; in a skeleton,
# with runs of apostrophes shrunk), none for an empty wording, which
# msgmerge would take for the header. Run with LC_ALL=C and -v skeleton=1
# for a .pot, -v skeleton=0 for a .po.
function trimmed(s) { sub(/^[ \r\n]+/, "", s); sub(/[ \r\n]+$/, "", s); return s }
function quoted(s) { gsub(/\\/, "\\\\", s); gsub(/"/, "\\\"", s); gsub(/\t/, "\\t", s); gsub(/\n/, "\\n", s); return "\"" s "\"" }
BEGIN {
    RS = "\r\n"
    print "msgid \"\""
    print "msgstr \"\""
    print "\"Content-Type: text/plain; charset=CP1252\\n\""
    print "\"Content-Transfer-Encoding: 8bit\\n\""
    print ""
}
NR % 2 == 1 {
    wording = trimmed($0)
    if (skeleton)
        gsub(/''+/, "'", wording)
    next
}
{
    if (wording == "" || wording in seen)
        next
    seen[wording] = 1
    print "msgid " quoted(wording)
    print "msgstr " (skeleton ? "\"\"" : quoted($0))
    print ""
}
