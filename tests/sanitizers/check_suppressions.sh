#!/usr/bin/env bash
# Fails when a sanitizer suppression file passes over our own code:
#   check_suppressions.sh SOURCE_DIR BUILD_DIR FILE:KIND[,KIND...]...
# Every line of each FILE must be of one of its KINDs (e.g. race_top) and its pattern must name only others' code. The
# sanitizers match a pattern, a text with * for anything and optional ^ and $ anchors, against each frame's function,
# source file and program or library, as a part of them unless anchored; so a pattern that matches a name of ours
# there, or begins with one, would hide a report on our code. So would one that matches a frame of a template of Qt's
# or the C++ library's (a class template's member, a function template): compiled into our programs with our types and
# functions, it can hold our code inlined (a task's lambda in QtConcurrent's task classes, our copy constructors in a
# container's members). Each refused line is printed as FILE:LINE: LINE: why. Lines are read as the sanitizers read
# them: a comment is a line of its own starting with #, and blanks are trimmed before the kind and after the pattern.
# A race_top: line must besides name, whole, a function that a Qt library our programs link (BUILD_DIR's programs
# and libraries) exports, as a frame shows it: Qt's libraries carry no symbols but those they export, and the
# thread sanitizer names a frame in them by that symbol demangled with its parameters, e.g. QThread::run(); a name
# without them is a part of others (QThread::run of QThread::runFoo(), and of ours in a template's arguments). A
# name with its parameters can be part of another frame's only as the function itself or something declared in it,
# compiled in Qt. So no * (as the sanitizers read it, also a pointer parameter's), nothing but the name between an
# optional ^ before it and $ after it (they only narrow the match), no name without parameters (a C function's), and
# nothing that is part of a symbol of our programs and libraries or of the C++ library's, or of a path under
# /usr/include, SOURCE_DIR or BUILD_DIR.
set -euo pipefail

# The templates the headers of Qt and of the compiler's C++ library declare, each as frames of it would read: a class
# template's member, Name<...>::member(...), or a function template, Name<...>(...).
template_names() {
    local folders=() folder
    for folder in /usr/include/qt5 /usr/include/*/qt5; do
        [ -d "$folder" ] && folders+=("$folder")
    done
    mapfile -t -O ${#folders[@]} folders < <(c++ -x c++ -E -v - </dev/null 2>&1 |
        sed -n '/search starts here/,/End of search list/s/^ //p' | grep -E '/c\+\+/[^/]+$')
    [ ${#folders[@]} -ge 2 ] || { echo "the headers of Qt or of the C++ library were not found" >&2; exit 2; }
    find "${folders[@]}" -type f -print0 | xargs -0 awk -f "$(dirname "$0")/template_names.awk" | sort -u
}
top=$1 build=$2
shift 2

# The names our code defines: its types, namespaces, functions and members, its source files and its programs.
mapfile -t sources < <(find "$top" -mindepth 1 \( -path "$top/build*" -o -path "$top/.*" -o -path "$build" \) -prune \
    -o -type f \( -name '*.cpp' -o -name '*.h' \) -print)
[ ${#sources[@]} -gt 0 ] || { echo "no sources under $top" >&2; exit 2; }
identifier='[A-Za-z_][A-Za-z_0-9]*'
list() { grep . | sort -u; }
scopes=$({
    grep -hoE "\b(class|struct|union|enum)(\s+(class|struct))?\s+$identifier\s*(final\s*)?(:[^:]|\{|$)" "${sources[@]}" |
        sed -E 's/^(class|struct|union|enum)(\s+(class|struct))?\s+//'
    grep -hoE "\bnamespace\s+$identifier\s*(\{|$)" "${sources[@]}" | sed -E 's/^namespace\s+//'
} | sed -E 's/[^A-Za-z_0-9].*//' | list) || true
# Members as their definitions qualify them; free functions as defined at the start of a line.
qualified=$(grep -hoE "\b$identifier::~?$identifier\s*\(" "${sources[@]}" | sed -E 's/\s*\($//' |
    grep -E "^($(paste -sd'|' <<<"$scopes"))::" | list) || true
members=$(sed -E 's/.*::~?//' <<<"$qualified" | list) || true
free=$(grep -hoE "^$identifier[A-Za-z_0-9:<>,*& ]*[[:space:]*&]$identifier\s*\(" "${sources[@]}" |
    sed -E 's/\s*\($//; s/.*[[:space:]*&]//' | list) || true
paths=$({
    printf '%s\n' "${sources[@]}"
    find "$build" -name CMakeFiles -prune -o -type f \( -perm -u+x -o -name '*.so*' \) -print 2>/dev/null
} | list) || true
basenames=$(sed -E 's|.*/||; s/\..*//' <<<"$paths" | list) || true
# The programs and libraries the build files declare, built here or not.
mapfile -t build_files < <(find "$top" -mindepth 1 \( -path "$top/build*" -o -path "$top/.*" -o -path "$build" \) -prune \
    -o -type f -name CMakeLists.txt -print)
targets=$(grep -hoE "^\s*(add_executable|add_library|vq_gtest|vq_qtest|vq_deliberate_fault)\(\s*$identifier" \
    "${build_files[@]}" | sed -E 's/.*\(\s*//; p; s/^/lib/' | list) || true
names=$(printf '%s\n' "$scopes" "$qualified" "$members" "$free" "$paths" "$basenames" "$targets" | list) || true
words=$(printf '%s\n' "$scopes" "$members" "$free" "$basenames" "$targets" | grep -xE "$identifier" | list) || true

templates=$(template_names)
template_frames=$(sed -E 's/.*/&<T>::member(T)\n&<T>(T)/' <<<"$templates")

# A sanitizer pattern as an extended regular expression: * for anything, ^ and $ as anchors at its ends only.
as_regex() {
    local pattern=$1 regex='' character i
    [[ $pattern == ^* ]] && regex='^' pattern=${pattern#^}
    for ((i = 0; i < ${#pattern}; i++)); do
        character=${pattern:i:1}
        if [ "$character" = '*' ]; then
            regex+='.*'
        elif [ "$character" = '$' ] && [ "$i" -eq $((${#pattern} - 1)) ]; then
            regex+='$'
        elif [[ '][.()+?{}|\^$' == *"$character"* ]]; then
            regex+="\\$character"
        else
            regex+=$character
        fi
    done
    printf '%s' "$regex"
}

# What a race_top: line is held against, read at the first such line: the functions the Qt libraries our programs
# link export, as frames name them; and the symbols of our programs and libraries, of the C++ library, and the paths.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A shared library where the compiler's linker finds it.
found() {
    local path
    path=$(c++ -print-file-name="$1")
    [ -f "$path" ] || { echo "$1 was not found" >&2; exit 2; }
    printf '%s' "$path"
}
read_frames() {
    [ -e "$work/qt" ] && return
    local built qt=() library
    mapfile -t built < <(find "$build" -name CMakeFiles -prune -o -type f \
        \( -perm -u+x -o -name '*.so*' -o -name '*.a' \) -print)
    [ ${#built[@]} -gt 0 ] && nm --demangle --defined-only "${built[@]}" >"$work/ours" 2>/dev/null || true
    [ -s "$work/ours" ] || { echo "nothing built in $build to hold race_top: lines against" >&2; exit 2; }
    for library in $(readelf -d "${built[@]}" 2>/dev/null | sed -nE 's/.*\(NEEDED\).*\[(libQt5[^]]*)\]$/\1/p' |
        sort -u); do
        qt+=("$(found "$library")") || exit 2
    done
    [ ${#qt[@]} -gt 0 ] || { echo "nothing built in $build links a Qt library" >&2; exit 2; }
    nm -D --demangle --defined-only "${qt[@]}" | sed -nE 's/^[0-9a-f]+ T //p' | sed -E 's/@@?[A-Za-z0-9_.]+$//' |
        list >"$work/qt"
    library=$(found libstdc++.so.6) || exit 2
    nm -D --demangle --defined-only "$library" >"$work/library"
    find /usr/include >"$work/headers"
    find "$top" "$build" -path "$top/.git" -prune -o -print >"$work/paths"
}
# The first of ours, the C++ library's or the paths that a name is part of, said as what it is.
part_of() {
    local line
    if line=$(grep -m1 -F -e "$1" "$work/ours"); then
        echo "our own $(sed -E 's/^[0-9a-f]* +[A-Za-z] //' <<<"$line")"
    elif line=$(grep -m1 -F -e "$1" "$work/library"); then
        echo "the C++ library's $(sed -E 's/^[0-9a-f]* +[A-Za-z] //; s/@@?[A-Za-z0-9_.]+$//' <<<"$line")"
    elif line=$(grep -m1 -F -e "$1" "$work/headers"); then
        echo "the header path $line"
    elif line=$(grep -m1 -F -e "$1" "$work/paths"); then
        echo "our path $line"
    fi
}
# Why a race_top: pattern could pass over a frame that is not one of Qt's exported functions; nothing if it can't.
race_top_refusal() {
    local pattern=$1 name part
    name=${pattern#^}
    name=${name%\$}
    if [[ $pattern == *'*'* ]]; then
        echo "a * is anything to the sanitizer, so the line reaches past any one name of Qt's"
    elif [ -z "$name" ]; then
        echo "an empty pattern matches every frame"
    elif ! grep -qxF -e "$name" "$work/qt"; then
        part=$(part_of "$name")
        [ -n "$part" ] || part=$(grep -m1 -F -e "$name" "$work/qt" | sed 's/^/Qt'"'"'s /' || true)
        echo "not the whole name of a function the Qt libraries export, as a frame shows it (with its" \
            "parameters)${part:+; it is part of $part}"
    elif [[ $name != *'('* ]]; then
        echo "a name without parameters, which can be part of any frame's name"
    elif part=$(part_of "$name") && [ -n "$part" ]; then
        echo "part of $part"
    fi
}

status=0
for argument in "$@"; do
    file=${argument%:*}
    IFS=, read -ra kinds <<<"${argument##*:}"
    number=0
    while IFS= read -r line || [ -n "$line" ]; do
        number=$((number + 1))
        line=${line#"${line%%[!$' \t']*}"}
        [ -n "$line" ] && [ "${line:0:1}" != '#' ] || continue
        line=${line%"${line##*[!$' \t\r']}"}
        kind=${line%%:*} pattern=${line#*:}
        where="$file:$number: $line"
        if [ "$kind" = "$line" ] || ! printf '%s\n' "${kinds[@]}" | grep -qxF -e "$kind"; then
            echo "$where: only ${kinds[*]} lines belong here (a race: line passes over every frame beneath the one" \
                "it names, ours among them)" >&2
            status=1
            continue
        fi
        matched=$(grep -E -m3 -e "$(as_regex "$pattern")" <<<"$names" | paste -sd, | sed 's/,/, /g' || true)
        first=$(grep -oE "$identifier" <<<"$pattern" | head -n1 || true)
        template=$(grep -E -m1 -e "$(as_regex "$pattern")" <<<"$template_frames" | sed -E 's/<T>.*//' || true)
        # A template named with its arguments is still one: its code for those may hold ours too. (An operator<, <<,
        # <= or <<= is no template's name.)
        for named in $(sed -E 's/operator<<?=?//g' <<<"$pattern" | grep -oE "$identifier<" | tr -d '<'); do
            [ -n "$template" ] || template=$(grep -m1 -E -e "(^|::)$named\$" <<<"$templates" || true)
        done
        refusal=''
        if [ "$kind" = race_top ]; then
            read_frames
            refusal=$(race_top_refusal "$pattern")
        fi
        if [ -n "$refusal" ]; then
            echo "$where: $refusal" >&2
            status=1
        elif [ -n "$matched" ]; then
            echo "$where: matches our own $matched" >&2
            status=1
        elif [ -n "$template" ]; then
            echo "$where: matches frames of the template $template, which can hold our code inlined" >&2
            status=1
        elif [ -n "$first" ] && grep -qxF -e "$first" <<<"$words"; then
            echo "$where: begins with our own $first" >&2
            status=1
        fi
    done <"$file"
done
exit $status
