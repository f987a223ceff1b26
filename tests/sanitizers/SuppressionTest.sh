#!/usr/bin/env bash
# The suppression files pass over others' code only; and the check refuses every line that would pass over ours.
#   SuppressionTest.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
top=$1 build=$2
check=$(dirname "$0")/check_suppressions.sh

# Lines the check must refuse: ours by a whole or partial name, a wildcard, a source file, a program or a library; a
# template of Qt's or the C++ library's, which can hold ours inlined; a line of another kind than race_top:, which
# passes over every frame beneath the one it names; and anything but the whole name of a function Qt exports as frames
# show it, which is part of names of ours, of the C++ library's or of headers' paths (a lambda, a parameter type, an
# empty parameter list, a header, the headers' folder), or of other functions' (a name without its parameters, one
# with a pointer parameter, a C function's). Then lines it must keep: Qt's own exported functions, whole.
refused=(
    'race_top:ThreadPool::calculationFinished'
    'race:QtConcurrent::RunFunctionTask'
    'race_top:calculationFinished'
    'race_top:*::calculationFinished<*'
    'race_top:Pool::calc'
    'race_top:getEquity'
    'race_top:^Range::'
    'race_top:*'
    'race_top:ThreadPool.cpp'
    'race_top:thread_pool_tests'
    'race_top:libTallyforge'
    'race_top:QtConcurrent::StoredFunctorCall0'
    'race_top:QtConcurrent::RunFunctionTask'
    'race_top:std::vector'
    'race_top:*vector'
    'race_top:^QObject::'
    'race_top:QFutureInterface<'
    'race_top:QtPrivate::QFunctorSlotObject'
    'race_top:QtConcurrent::RunFunctionTask<void>::run'
    'race_top:operator()'
    'race_top:{lambda'
    'race_top:const&'
    'race_top:unsigned long long'
    'race_top:()'
    'race_top:vector.tcc'
    'race_top:/usr/include/c++/'
    'race_top:QThread::run'
    'race_top:QFutureInterfaceBase::reportFinished'
    'race_top:^QObject::event'
    'race_top:QObject::event(QEvent*)'
    'race_top:libQt5Core.so'
    'race_top:pthread_mutex_lock$'
    'race_top:qVersion'
    'race_top:'
    'race_top:QThread::run$()'
    'race_top:QThread::run() # a comment is a line of its own'
)
kept=(
    'race_top:QThread::run()'
    'race_top:QFutureInterfaceBase::reportFinished()'
    'race_top:^QThread::run()$'
    '  race_top:QDataStream::operator<<(int)  '
)
cases=$(mktemp)
trap 'rm -f "$cases"' EXIT
printf '%s\n' "${refused[@]}" "${kept[@]}" >"$cases"
# One run for the files and the cases, so what the check reads is read once.
code=0
report=$("$check" "$top" "$build" "$top/tests/tsan.supp:race_top" "$top/tests/lsan.supp:leak" "$cases:race_top" 2>&1) ||
    code=$?
status=0
[ "$code" = 1 ] || { printf 'FAIL: the check ended with %s\n%s\n' "$code" "$report" >&2; exit 1; }
if grep -E "^$top/tests/[lt]san\.supp:" <<<"$report" >&2; then
    status=1
fi
for ((i = 0; i < ${#refused[@]} + ${#kept[@]}; i++)); do
    if grep -q "^$cases:$((i + 1)): " <<<"$report"; then
        [ "$i" -lt ${#refused[@]} ] || { echo "FAIL: refused Qt's own line $(sed -n "$((i + 1))p" "$cases")" >&2; status=1; }
    else
        [ "$i" -ge ${#refused[@]} ] || { echo "FAIL: kept the line ${refused[i]}, which passes over ours" >&2; status=1; }
    fi
done
if [ "$status" = 0 ]; then
    echo "the suppression files pass over others' code only; the check refuses ${#refused[@]} lines that would pass" \
        "over ours:"
    sed "s|^$cases:||" <<<"$report"
else
    printf '%s\n' "$report" >&2
fi
exit $status
