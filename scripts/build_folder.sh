# The build folder for a set of cmake options, one rule for setup.sh, test.sh, run.sh and screenshots.sh (sourced):
#   build_folder TOP [CMAKE_OPTION...]
# VQ_BUILD_DIR when set; else, for a sanitizer build, its own folder beside build/ (build-thread,
# build-address-undefined), so that it never takes over the plain build; else build/.

# The sanitizers the options ask for; the last -DVQ_SANITIZE wins, as it does in cmake.
sanitizers_asked() {
    local sanitizers='' previous=''
    for option in "$@"; do
        [ "$previous" = -D ] && option=-D$option
        case $option in
        -DVQ_SANITIZE=* | -DVQ_SANITIZE:*=*) sanitizers=${option#*=} ;;
        esac
        previous=$option
    done
    printf '%s' "$sanitizers"
}

build_folder() {
    local top=$1 folder
    shift
    if [ -n "${VQ_BUILD_DIR:-}" ]; then
        folder=$VQ_BUILD_DIR
        [[ $folder == /* ]] || folder=$PWD/$folder
    else
        local sanitizers
        sanitizers=$(sanitizers_asked "$@")
        folder=$top/build${sanitizers:+-${sanitizers//,/-}}
    fi
    printf '%s' "$folder"
}
