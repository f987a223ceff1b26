#!/usr/bin/env bash
# The set-up scripts on a copy of themselves, with dpkg-query, apt-get, sudo, id, cmake, ctest and the program played
# by stand-ins that log their calls: what is installed, how (as root, through sudo -n, or not at all with the command
# to run named), into which build folder each script builds, tests and starts, what each builds, that the tests run
# whole whatever an earlier run set, and which options kept from an earlier run are named.
#   SetupTest.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
top=$work/top
mkdir -p "$top/scripts" "$work/bin"
cp "$source_dir/run.sh" "$source_dir/test.sh" "$top/"
cp "$source_dir/scripts/setup.sh" "$source_dir/scripts/build_folder.sh" "$source_dir/scripts/kept_options.sh" "$top/scripts/"
# The declarations of the options, with their defaults.
for file in "$source_dir"/CMakeLists.txt "$source_dir"/*/CMakeLists.txt "$source_dir"/*/*/CMakeLists.txt; do
    folder=$top/${file#"$source_dir"/}
    mkdir -p "${folder%/*}"
    cp "$file" "$folder"
done

# Only these real programs are on the path, so there is no sudo unless a case puts its stand-in there.
for tool in bash env dirname grep nproc true; do ln -s "$(type -P "$tool")" "$work/bin/$tool"; done
stand_in() {
    printf '#!/usr/bin/env bash\n%s\n' "$2" >"$work/bin/$1"
    chmod +x "$work/bin/$1"
}
log=$work/log
stand_in dpkg-query 'for missing in $MISSING; do [ "$missing" = "${!#}" ] && exit 1; done; printf "install ok installed"'
stand_in apt-get 'echo "apt-get $*" >>"$LOG"'
stand_in id 'echo "$USER_ID"'
stand_in cmake 'echo "cmake $*" >>"$LOG"'
stand_in ctest 'echo "ctest $* in $PWD" >>"$LOG"'
sudo_stand_in='echo "sudo $*" >>"$LOG"
[ "$1" = -n ] || { echo "sudo would have waited for a password" >>"$LOG"; exit 1; }
shift
[ -z "$SUDO_PASSWORD" ] || { echo "sudo: a password is required" >&2; exit 1; }
exec "$@"'

status=0
fail() {
    echo "FAIL ($case): $*" >&2
    status=1
}
# run CASE USER_ID SUDO MISSING COMMAND...: SUDO is none, password or free.
run() {
    case=$1 user_id=$2 sudo=$3 missing=$4
    shift 4
    rm -f "$work/bin/sudo" "$log"
    touch "$log"
    [ "$sudo" = none ] || stand_in sudo "$sudo_stand_in"
    output=$(PATH=$work/bin LOG=$log USER_ID=$user_id MISSING=$missing SUDO_PASSWORD=${sudo#free} \
        "$@" 2>&1) && code=0 || code=$?
}
logged() { grep -qxF -e "$1" "$log" || fail "no '$1' in: $(cat "$log")"; }
not_logged() { ! grep -qE -e "$1" "$log" || fail "'$1' in: $(cat "$log")"; }
succeeded() { [ "$code" = 0 ] || fail "exit code $code: $output"; }
stopped() {
    [ "$code" != 0 ] || fail "went on"
    grep -qF -e "$1" <<<"$output" || fail "does not say '$1': $output"
    not_logged '^(apt-get|cmake)'
}

run "root, nothing missing" 0 none "" "$top/scripts/setup.sh"
succeeded
not_logged '^apt-get'
logged "cmake -S $top -B $top/build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVQ_SANITIZE="
logged "cmake --build $top/build -j $(nproc)"
not_logged "^ctest"

run "root, two missing" 0 none "openbox fonts-urw-base35" "$top/scripts/setup.sh"
succeeded
logged "apt-get update -qq"
logged "apt-get install -y -qq openbox fonts-urw-base35"

run "user without sudo" 1000 none "openbox xvfb" "$top/scripts/setup.sh"
stopped "su -c 'apt-get update && apt-get install -y xvfb openbox'"

run "user whose sudo wants a password" 1000 password "openbox" "$top/scripts/setup.sh"
stopped "sudo sh -c 'apt-get update && apt-get install -y openbox'"
not_logged "would have waited"

run "user with sudo" 1000 free "openbox" "$top/scripts/setup.sh"
succeeded
logged "sudo -n env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq openbox"
logged "apt-get install -y -qq openbox"

run "user, nothing missing" 1000 none "" "$top/scripts/setup.sh"
succeeded
not_logged '^(sudo|apt-get)'

# A sanitizer build goes to its own folder, where its tests run and from where its program starts.
mkdir -p "$top/build-thread" "$top/build-address-undefined/app" "$work/elsewhere/app"
stand_in_program='#!/usr/bin/env bash
echo "started $0 in $PWD" >>"$LOG"'
printf '%s\n' "$stand_in_program" >"$top/build-address-undefined/app/Velmarquint"
printf '%s\n' "$stand_in_program" >"$work/elsewhere/app/Velmarquint"
chmod +x "$top/build-address-undefined/app/Velmarquint" "$work/elsewhere/app/Velmarquint"

run "sanitizer tests" 0 none "" "$top/test.sh" -DVQ_SANITIZE=thread
succeeded
logged "cmake -S $top -B $top/build-thread -G Ninja -DCMAKE_BUILD_TYPE=Release -DVQ_BUILD_TESTS=ON -DVQ_BUILD_BENCH=ON -DVQ_TEST_FOLDERS= -DVQ_SANITIZE=thread"
logged "cmake --build $top/build-thread -j $(nproc)"
logged "ctest --output-on-failure --no-tests=error -j $(nproc) in $top/build-thread"
not_logged "/build "

run "sanitizer program" 0 none "" "$top/run.sh" -D VQ_SANITIZE=address,undefined
succeeded
logged "cmake --build $top/build-address-undefined --target vq_programs -j $(nproc)"
logged "started $top/build-address-undefined/app/Velmarquint in $top/build-address-undefined/app"

run "chosen folder" 0 none "" env --chdir="$work" VQ_BUILD_DIR=elsewhere "$top/run.sh" -DVQ_SANITIZE=thread
succeeded
logged "cmake -S $top -B $work/elsewhere -G Ninja -DCMAKE_BUILD_TYPE=Release -DVQ_SANITIZE=thread"
logged "started $work/elsewhere/app/Velmarquint in $work/elsewhere/app"

# The program alone builds only what it starts; the tests switch on everything an earlier run switched off, and the
# options such a run left are named (not the defaults, not those given again).
mkdir -p "$top/build/app"
printf '%s\n' "$stand_in_program" >"$top/build/app/Velmarquint"
chmod +x "$top/build/app/Velmarquint"
printf '%s\n' '# an earlier run' 'VQ_BUILD_TESTS:BOOL=OFF' 'VQ_BUILD_BENCH:BOOL=ON' 'VQ_TEST_FOLDERS:STRING=Range;app' \
    'VQ_WEB_HOST:STRING=https://host.invalid' 'VQ_SUPPORT_ADDRESS:STRING=support@velmarquint.invalid' 'VQ_SANITIZE:STRING=' \
    'CMAKE_BUILD_TYPE:STRING=Debug' >"$top/build/CMakeCache.txt"
# COMMAND, then the options it must name as kept, then those it must not.
while IFS='|' read -r command named unnamed; do
    read -ra command <<<"$command"
    run "kept by ${command[*]}" 0 none "" "$top/${command[0]}" "${command[@]:1}"
    succeeded
    for option in $named; do grep -qxF -e "    $option" <<<"$output" || fail "does not name $option: $output"; done
    for option in $unnamed; do ! grep -qF -e "$option" <<<"$output" || fail "names $option: $output"; done
done <<'CASES'
run.sh|-DVQ_BUILD_TESTS=OFF -DVQ_TEST_FOLDERS=Range;app -DVQ_WEB_HOST=https://host.invalid|BENCH SUPPORT SANITIZE BUILD_TYPE
test.sh|-DVQ_WEB_HOST=https://host.invalid|TESTS BENCH FOLDERS SUPPORT SANITIZE BUILD_TYPE
test.sh -DVQ_WEB_HOST=https://other.invalid -DVQ_BUILD_TESTS=OFF||TESTS BENCH FOLDERS WEB SUPPORT
run.sh -D VQ_WEB_HOST:STRING= -UVQ_TEST_FOLDERS|-DVQ_BUILD_TESTS=OFF|FOLDERS WEB BENCH
CASES
run "program" 0 none "" "$top/run.sh"
logged "cmake --build $top/build --target vq_programs -j $(nproc)"
logged "started $top/build/app/Velmarquint in $top/build/app"
not_logged "^ctest"
run "tests after they were switched off" 0 none "" "$top/test.sh" -DVQ_WEB_HOST=https://h.invalid
logged "cmake -S $top -B $top/build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVQ_SANITIZE= -DVQ_BUILD_TESTS=ON -DVQ_BUILD_BENCH=ON -DVQ_TEST_FOLDERS= -DVQ_WEB_HOST=https://h.invalid"
logged "cmake --build $top/build -j $(nproc)"
logged "ctest --output-on-failure --no-tests=error -j $(nproc) in $top/build"

# The ctest of this machine fails where no test was found with the option test.sh gives it.
mkdir "$work/no-tests"
: >"$work/no-tests/CTestTestfile.cmake"
! (cd "$work/no-tests" && ctest --no-tests=error >/dev/null 2>&1) || { case="no tests"; fail "ctest passed without a test"; }

[ "$status" != 0 ] || echo "set-up, tests and program: packages installed as they may be, each in its build folder"
exit $status
