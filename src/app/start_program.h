#pragma once
// The program's start: the entry every front end calls once it has installed
// its platform backend (main.cpp installs the GTK one, tests the headless one).

namespace gb {

// Creates the global state, loads the main window (whose creation reads the
// remote settings and attaches the pages) and runs the message loop on the
// installed backend. Returns the process exit code: 0 after the main window
// was closed, and 0 at once when the remote settings announce an update (then
// no window is left open and the loop never runs).
int startProgram();

}  // namespace gb
