# The qualified names of the templates the C++ headers given declare (class templates, function templates and member
# templates, e.g. QtConcurrent::RunFunctionTask, QObject::connect, std::vector), one a line. Code of theirs is compiled
# into our programs with our types and functions, so ours can be inlined into it. A line-based reading of the headers
# as they are formatted, not a parser: it may list more names than there are templates, never knowingly fewer.
function scope(    i, text) {
    text = ""
    for (i = 1; i <= depth_count; i++)
        if (names[i] != "")
            text = text names[i] "::"
    return text
}
FNR == 1 { depth = 0; depth_count = 0; pending = ""; templated = 0; in_comment = 0 }
{
    line = $0
    if (in_comment) {
        if (index(line, "*/") == 0) next
        line = substr(line, index(line, "*/") + 2)
        in_comment = 0
    }
    gsub(/\/\*[^*]*\*+([^\/*][^*]*\*+)*\//, " ", line)
    if (match(line, /\/\*/)) { line = substr(line, 1, RSTART - 1); in_comment = 1 }
    sub(/\/\/.*/, "", line)
    if (line ~ /^[ \t]*#/) next
    if (line ~ /(^|[^A-Za-z0-9_])template[ \t]*</) templated = 1
    # A template's parameters, nested one deep, are no declaration of their own.
    gsub(/template[ \t]*<[^<>]*(<[^<>]*>[^<>]*)*>/, "template ", line)
    if (match(line, /^[ \t]*(inline[ \t]+)?namespace[ \t]+[A-Za-z_][A-Za-z0-9_]*/)) {
        declared = substr(line, RSTART, RLENGTH); sub(/.*namespace[ \t]+/, "", declared)
        pending = declared
    } else if (match(line, /(^|[^A-Za-z0-9_])(class|struct|union)[ \t]+([A-Z_][A-Z0-9_]*(\([^)]*\))?[ \t]+)*[A-Za-z_][A-Za-z0-9_]*/) &&
               line !~ /(^|[^A-Za-z0-9_])(typename|class)[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*[,>=]/) {
        declared = substr(line, RSTART, RLENGTH); sub(/.*[ \t]/, "", declared)
        if (templated) { print scope() declared; templated = 0 }
        if (line !~ /;[ \t]*$/) pending = declared
    } else if (templated && match(line, /[A-Za-z_][A-Za-z0-9_]*[ \t]*\(/)) {
        declared = substr(line, RSTART, RLENGTH); sub(/[ \t]*\($/, "", declared)
        # A macro before the name (all capitals, as Qt's and the library's are) is passed over.
        if (declared != "decltype" && declared != "sizeof" && declared != "noexcept" && declared !~ /^[A-Z0-9_]+$/) {
            print scope() declared
            templated = 0
        }
    }
    for (i = 1; i <= length(line); i++) {
        c = substr(line, i, 1)
        if (c == "{") {
            depth++
            depth_count++
            names[depth_count] = pending
            pending = ""
        } else if (c == "}" && depth_count > 0) {
            depth_count--
            depth--
        } else if (c == ";") {
            pending = ""
        }
    }
}
