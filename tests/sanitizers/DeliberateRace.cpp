#include "calculation/PoolTask.h"
#include "calculation/ResultHandOff.h"

#include <QCoreApplication>
#include <QFutureWatcher>

// A race of its own, made through the calls the program's calculations make: a task started on the pool with a
// lambda, its result handed back through the hand-off once Qt reports the task finished, and a counter that the task
// and the GUI thread both write without a lock. The thread sanitizer must report it with the suppression
// file in place; a line that hid it would hide a race in our tasks as well.
namespace {

int unguardedCount = 0;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ResultHandOff<int> handOff;
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &application, [&handOff, &application] {
        const int result = handOff.take();
        application.exit(result == 1 || result == 2 ? 0 : 1);
    });
    watcher.setFuture(PoolTask::start([&handOff] {
        ++unguardedCount;
        handOff.publish(int(unguardedCount));
    }));
    ++unguardedCount;
    return application.exec();
}
