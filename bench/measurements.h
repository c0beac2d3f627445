#pragma once

// The benchmark's measurements, each adding its figures to the report and
// calling a failure through the runner.

#include "benchoptions.h"
#include "benchstats.h"
#include "runner.h"
#include "windowbench.h"

#include <QString>

namespace slotwise::bench {

// startupbench.cpp: start-up of the program in fresh processes, paired with
// its floors, the empty and the one-label window (on the offscreen platform,
// and on the X server of DISPLAY with --xcb); and of the main window in this
// process beside an empty one.
void measureFreshProcesses(const Options &opt, Report &report, Runner &runner);
void measureStartUpInProcess(const Options &opt, Report &report, Runner &runner);

// handlerbench.cpp: every handler with the repaint it causes, and a full
// repaint, in one state of the window.
void measureHandlers(const Options &opt, Runner &runner, GridState state);

// printbench.cpp: copying to the print sheet and printing it to a PDF file.
void measurePrint(const Options &opt, Report &report, Runner &runner);

// printdialogbench.cpp: from OK in the print dialog to the PDF on disk.
void measurePrintDialog(const Options &opt, Report &report, Runner &runner);

// grabs.cpp: the window's pixels in its measured states, as PNG files in dir.
int saveGrabs(const QString &dir);

} // namespace slotwise::bench
