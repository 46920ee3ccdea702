#pragma once
// The chart snapshot: a JPEG of what a window shows, one file a day in the program folder.

#include <QString>

class QWidget;

// The program folder + "%d%.2d%.2d.jpg" of today.
QString ChartSnapshotPath();
// Renders the window's client area, one pixel per client pixel, into a file of that name
// (deleted first). Silent on failure.
void WriteChartSnapshot(QWidget* chart);
