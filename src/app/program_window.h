#pragma once
// The program entry: the application object, the splash window, the main
// window's creation and start-up, and the message loop.

namespace lexi::app {

// Runs the program; the result is the process's exit status (1 when start-up
// ended because a data file was not located or could not be opened). The
// program works in its data folder (see enterDataFolder), which it prepares
// first; file arguments are taken from the folder it was started in. The
// dictionaries are then opened on a thread of their own while the main
// window is built (see dictionary_preload.h), and the splash window shows
// only when start-up will make the user wait (an index file to build, a data
// file to locate).
// With the environment variable LEXIDORI_STARTUP_PROBE set to the launch
// time in nanoseconds since the epoch, prints "startup-ms <n>" when the main
// window is first shown and quits. With LEXIDORI_SEARCH_PROBE set to
// searches separated by "|", runs them one by one once the window is shown
// and prints the time each took (see program_window.cpp), then quits. With
// LEXIDORI_CLIPBOARD_PROBE set, reports the platform, the status bar and the
// first text the Clipboard Link searches, then quits (see program_window.cpp).
// With LEXIDORI_STARTUP_TRACE set, the phases of program entry go to stderr
// as "entry <phase> <ms>" beside the start-up steps' own times.
// On a Wayland session it asks the toolkit for X11 through XWayland where
// there is an X display (see display_platform.h), unless QT_QPA_PLATFORM
// names the platform.
int runProgram(int argc, char** argv);

} // namespace lexi::app
