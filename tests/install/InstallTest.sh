#!/usr/bin/env bash
# Installs the build in $1 under a temporary root with the default prefix and checks what arrived there.
set -euo pipefail
build=$1
root=$(mktemp -d)
program_pid=
cleanup() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    rm -rf "$root"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prefix=/opt/velmarquint
DESTDIR="$root/image" cmake --install "$build" --prefix "$prefix" >/dev/null
folder="$root/image$prefix"

for file in Velmarquint VelmarquintUpdater; do
    [ -x "$folder/$file" ] || fail "$file is not installed as a program"
done
[ -f "$folder/libTallyforge.so" ] || fail "the library is not installed beside the programs"
[ -f "$folder/velmarquint.png" ] || fail "the icon is not installed"

# The library is found beside each program, never in the build folder.
for file in Velmarquint VelmarquintUpdater; do
    runpath=$(readelf -d "$folder/$file" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
    [ "$runpath" = '$ORIGIN' ] || fail "$file has the run path '$runpath'"
done
libraries=$(ldd "$folder/Velmarquint")
grep -qF "libTallyforge.so => $folder/libTallyforge.so" <<<"$libraries" ||
    fail "Velmarquint does not load the installed library"

desktop="$root/image/usr/share/applications/velmarquint.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
grep -qxF "Exec=\"$prefix/Velmarquint\"" "$desktop" || fail "the desktop entry does not start the installed program"
grep -qxF "Icon=$prefix/velmarquint.png" "$desktop" || fail "the desktop entry has not the installed icon"

policy="$root/image/usr/share/polkit-1/actions/org.morvath.velmarquint.updater.policy"
[ -f "$policy" ] || fail "no polkit action"
grep -qF "<annotate key=\"org.freedesktop.policykit.exec.path\">$prefix/VelmarquintUpdater</annotate>" "$policy" ||
    fail "the polkit action does not name the installed Updater"
grep -qF '<annotate key="org.freedesktop.policykit.exec.allow_gui">true</annotate>' "$policy" ||
    fail "the polkit action does not let the Updater show its window"

# A prefix reached through a link and holding XML's special characters: the action names the Updater by its
# canonical path, the one the program passes pkexec, escaped.
real="$root/real & <co>"
mkdir -p "$real/velmarquint"
ln -s "$real" "$root/linked"
DESTDIR="$root/linked-image" cmake --install "$build" --prefix "$root/linked/velmarquint" >/dev/null
linked_policy="$root/linked-image/usr/share/polkit-1/actions/org.morvath.velmarquint.updater.policy"
escaped_real="$root/real &amp; &lt;co&gt;"
grep -qF "<annotate key=\"org.freedesktop.policykit.exec.path\">$escaped_real/velmarquint/VelmarquintUpdater</annotate>" \
    "$linked_policy" || fail "the polkit action does not name the Updater by its canonical path, escaped"

# Started from its folder, the program first removes what its folder's list of leftovers names: once the leftover is
# gone, the installed program has loaded and is running.
mkdir -p "$root/config" "$root/data"
echo old >"$folder/probe_tmp"
echo probe_tmp >"$folder/pendingDeletes.txt"
(cd "$root" && XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" QT_QPA_PLATFORM=offscreen \
    exec "$folder/Velmarquint") &
program_pid=$!
for _ in $(seq 600); do
    [ -e "$folder/probe_tmp" ] || break
    kill -0 "$program_pid" 2>/dev/null || fail "the installed program ended at once"
    sleep 0.1
done
[ ! -e "$folder/probe_tmp" ] || fail "the installed program did not start"
echo "installed and started"
