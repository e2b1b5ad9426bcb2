// What the image explorer and the archive explorer share of their frame: the named items of
// their status bars and the placement each stores in "Window" when it closes.
#pragma once

#include <QString>

class QLabel;
class QStatusBar;
class QWidget;

// A status bar item named name that starts width pixels wide; a longer text widens it.
QLabel *addStatusItem(QStatusBar *bar, const char *name, int width);

// Writes prefix + "X", "Y" (0 for a value below 0), "W", "H", "Zoomed" and "Iconic" (2 yes, 1 no)
// of the window's frame into the section "Window".
void storeWindowPlacement(const QString &prefix, const QWidget *frame);
