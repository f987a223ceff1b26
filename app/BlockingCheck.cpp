#include "app/BlockingCheck.h"

#include "app/BlockedWindow.h"
#include "platform/process_list.h"

#include <QApplication>

namespace {
// Owned here; a raw pointer, since nothing may delete a widget after the application object has gone.
BlockedWindow* blockingWindow = nullptr;
} // namespace

void checkBlockingProcess()
{
    const bool running = platform::isProcessRunning("PokerStars.exe");
    for (QWidget* window : QApplication::topLevelWidgets())
        window->setEnabled(!running);
    if (!running) {
        destroyBlockedWindow();
        return;
    }
    if (blockingWindow)
        return;
    blockingWindow = new BlockedWindow;
    blockingWindow->show();
    blockingWindow->raise();
    blockingWindow->activateWindow();
}

BlockedWindow* blockedWindow()
{
    return blockingWindow;
}

void destroyBlockedWindow()
{
    if (!blockingWindow)
        return;
    blockingWindow->close();
    delete blockingWindow;
    blockingWindow = nullptr;
}
