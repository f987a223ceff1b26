#!/usr/bin/env bash
# Fails when a sanitizer suppression file passes over our own code:
#   check_suppressions.sh SOURCE_DIR BUILD_DIR FILE:KIND[,KIND...]...
# Every line of each FILE must be of one of its KINDs (e.g. race_top) and its pattern must name only others' code. The
# sanitizers match a pattern, a text with * for anything and optional ^ and $ anchors, against each frame's function,
# source file and program or library; so a pattern that matches a name of ours there, or begins with one, would hide
# a report on our code. Each refused line is printed as FILE:LINE: why.
set -euo pipefail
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
names=$(printf '%s\n' "$scopes" "$qualified" "$members" "$free" "$paths" "$basenames" | list) || true
words=$(printf '%s\n' "$scopes" "$members" "$free" "$basenames" | grep -xE "$identifier" | list) || true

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
        if [ -n "$matched" ]; then
            echo "$where: matches our own $matched" >&2
            status=1
        elif [ -n "$first" ] && grep -qxF -e "$first" <<<"$words"; then
            echo "$where: begins with our own $first" >&2
            status=1
        fi
    done <"$file"
done
exit $status
