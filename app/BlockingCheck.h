#pragma once

class BlockedWindow;

// The program is not to be used while a PokerStars client runs. Called every two seconds from the start on: while
// "PokerStars.exe" runs, every top-level window is disabled and one `BlockedWindow` is shown (itself disabled from
// the next check on); once the client has ended, everything is enabled again and the blocking window is deleted.
void checkBlockingProcess();

// The blocking window while the program is blocked, else null.
BlockedWindow* blockedWindow();

// Deletes a blocking window still shown at the end, before the application object goes.
void destroyBlockedWindow();
