#pragma once

// What the command line asks of a benchmark run.

#include <QString>

namespace slotwise::bench {

struct Options {
    bool quick = false;
    bool listPaints = false; // names the widgets each action repaints
    QString only;            // runs only the handlers whose name contains it
    int runs = 200;          // per handler and repaint
    int startRuns = 30;      // in-process start-ups of each window
    int processRuns = 15;    // paired rounds of fresh processes, per platform
    int printRuns = 50;
    bool xcb = false;          // fresh processes on the X server of DISPLAY
    bool startUpOnly = false;  // only the fresh processes
    bool instructions = false; // also count their instructions with callgrind
    QString program;           // the program to start instead of this build's
};

} // namespace slotwise::bench
