#!/usr/bin/env bash
# The suppression files pass over others' code only; and the check refuses every line that would pass over ours.
#   SuppressionTest.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
top=$1 build=$2
check=$(dirname "$0")/check_suppressions.sh
status=0
# The templates' names are read from the headers once, for both checks below.
templates=$(mktemp)
trap 'rm -f "$templates"' EXIT
"$check" --template-names >"$templates"
export VQ_TEMPLATE_NAMES=$templates
"$check" "$top" "$build" "$top/tests/tsan.supp:race_top" "$top/tests/lsan.supp:leak" || status=1

# Lines the check must refuse: ours by a whole or partial name, a wildcard, a source file, a program or a library; a
# template of Qt's or the C++ library's, which can hold ours inlined; and a line of another kind than race_top:, which
# passes over every frame beneath the one it names. Then lines it must keep: Qt's and the system's own concrete
# functions and libraries.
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
)
kept=(
    'race_top:QThread::run'
    'race_top:QFutureInterfaceBase::reportFinished'
    'race_top:^QObject::event'
    'race_top:libQt5Core.so'
    'race_top:pthread_mutex_lock$'
)
cases=$(mktemp)
trap 'rm -f "$templates" "$cases"' EXIT
printf '%s\n' "${refused[@]}" "${kept[@]}" >"$cases"
report=$("$check" "$top" "$build" "$cases:race_top" 2>&1) && status=1
for ((i = 0; i < ${#refused[@]} + ${#kept[@]}; i++)); do
    if grep -q "^$cases:$((i + 1)): " <<<"$report"; then
        [ "$i" -lt ${#refused[@]} ] || { echo "FAIL: refused Qt's own line $(sed -n "$((i + 1))p" "$cases")" >&2; status=1; }
    else
        [ "$i" -ge ${#refused[@]} ] || { echo "FAIL: kept the line ${refused[i]}, which passes over ours" >&2; status=1; }
    fi
done
[ "$status" = 0 ] && echo "the suppression files pass over others' code only; the check refuses ${#refused[@]} lines that would pass over ours"
exit $status
