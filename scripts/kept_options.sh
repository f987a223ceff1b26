# The project's options an earlier configure left in a build folder's cache (sourced):
#   kept_options TOP BUILD [CMAKE_OPTION...]
# prints each VQ_ option whose cached value is not the default its CMakeLists.txt declares and that the options given
# now do not set, as -DNAME=VALUE, one a line: cmake keeps such a value for every later run until it is given again.

# The options the arguments set or unset (-DNAME=..., -D NAME=..., -UNAME), one name a line.
options_given() {
    local option previous='' name
    for option in "$@"; do
        [ "$previous" = -D ] && option=-D$option
        [ "$previous" = -U ] && option=-U$option
        case $option in
        -D?*=* | -U?*)
            name=${option#-?}
            printf '%s\n' "${name%%[:=]*}"
            ;;
        esac
        previous=$option
    done
}

# A cmake truth value as ON or OFF.
truth() {
    case ${1^^} in
    1 | ON | YES | TRUE | Y | [1-9]*) printf ON ;;
    *) printf OFF ;;
    esac
}

kept_options() {
    local top=$1 cache=$2/CMakeCache.txt
    shift 2
    [ -f "$cache" ] || return 0
    local -A defaults=() switches=()
    local given file line name value
    given=$(options_given "$@")
    # Declared as option(VQ_NAME "help" [ON|OFF]) or set(VQ_NAME VALUE CACHE ...), in the top folder or two below.
    local option='^[[:space:]]*option\((VQ_[A-Z0-9_]+)[[:space:]]+"[^"]*"[[:space:]]*([A-Za-z0-9]*)[[:space:]]*\)'
    local cached='^[[:space:]]*set\((VQ_[A-Z0-9_]+)[[:space:]]+("[^"]*"|[^[:space:]]+)[[:space:]]+CACHE[[:space:]]'
    for file in "$top"/CMakeLists.txt "$top"/*/CMakeLists.txt "$top"/*/*/CMakeLists.txt; do
        [ -f "$file" ] || continue
        while IFS= read -r line; do
            if [[ $line =~ $option ]]; then
                switches[${BASH_REMATCH[1]}]=1
                defaults[${BASH_REMATCH[1]}]=$(truth "${BASH_REMATCH[2]:-OFF}")
            elif [[ $line =~ $cached ]]; then
                value=${BASH_REMATCH[2]}
                [[ $value == \"*\" ]] && value=${value:1:-1}
                defaults[${BASH_REMATCH[1]}]=$value
            fi
        done <"$file"
    done
    while IFS= read -r line; do
        [[ $line =~ ^(VQ_[A-Z0-9_]+):[A-Za-z]+=(.*)$ ]] || continue
        name=${BASH_REMATCH[1]} value=${BASH_REMATCH[2]}
        [ -n "${defaults[$name]+declared}" ] || continue
        grep -qxF -e "$name" <<<"$given" && continue
        if [ -n "${switches[$name]:-}" ]; then
            [ "$(truth "$value")" != "${defaults[$name]}" ] || continue
        else
            [ "$value" != "${defaults[$name]}" ] || continue
        fi
        printf -- '-D%s=%s\n' "$name" "$value"
    done <"$cache"
}
