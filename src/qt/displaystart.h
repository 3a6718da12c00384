// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The connection to the window system at start-up. Without a display Qt ends the program with
// an abort and a text of its own; vantoro says plainly what failed and ends normally.
namespace vantoro {

// Exit status when no window system or display could be opened.
constexpr int NoDisplayStatus = 3;

// From here until displayOpened(), Qt's messages are held back, and Qt's fatal failure to
// open the window system ends the program with a plain message naming the display variable
// tried, a pointer to vantoro-calc, and NoDisplayStatus, instead of an abort.
void watchDisplayOpening();
// The window system is open: the held messages go out as Qt would have written them.
void displayOpened();

} // namespace vantoro
