#!/usr/bin/env bash
# Fails when a sanitizer suppression file passes over our own code:
#   check_suppressions.sh SOURCE_DIR BUILD_DIR FILE:KIND[,KIND...]...
# Every line of each FILE must be of one of its KINDs (e.g. race_top) and its pattern must name only others' code. The
# sanitizers match a pattern, a text with * for anything and optional ^ and $ anchors, against each frame's function,
# source file and program or library; so a pattern that matches a name of ours there, or begins with one, would hide
# a report on our code. So would one that matches a frame of a template of Qt's or the C++ library's (a class
# template's member, a function template): compiled into our programs with our types and functions, it can hold our
# code inlined (a task's lambda in QtConcurrent's task classes, our copy constructors in a container's members). Only
# lines naming concrete functions of theirs, or their libraries, pass. Each refused line is printed as FILE:LINE: why.
# VQ_TEMPLATE_NAMES names a file with the templates' names where they were read already (check_suppressions.sh
# --template-names prints them).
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
if [ "${1:-}" = --template-names ]; then
    template_names
    exit
fi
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

if [ -n "${VQ_TEMPLATE_NAMES:-}" ]; then
    templates=$(cat "$VQ_TEMPLATE_NAMES")
else
    templates=$(template_names)
fi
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

status=0
for argument in "$@"; do
    file=${argument%:*}
    IFS=, read -ra kinds <<<"${argument##*:}"
    number=0
    while IFS= read -r line || [ -n "$line" ]; do
        number=$((number + 1))
        line=$(sed -E 's/#.*//; s/^\s+|\s+$//g' <<<"$line")
        [ -n "$line" ] || continue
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
        # A template named with its arguments is still one: its code for those may hold ours too.
        for named in $(grep -oE "$identifier<" <<<"$pattern" | tr -d '<'); do
            [ -n "$template" ] || template=$(grep -m1 -E -e "(^|::)$named\$" <<<"$templates" || true)
        done
        if [ -n "$matched" ]; then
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
