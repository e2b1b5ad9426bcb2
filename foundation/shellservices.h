// What the tools need of the shell without knowing it: the shell window implements
// ShellServices and registers itself; the process-wide values that start-up sets live here too.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class LUMETRASYSSERVER;
class QObject;

class ShellServices {
public:
    virtual ~ShellServices();
    // Appends the window to the shell's child window list (the list "Close All" closes).
    virtual void ADD2CHILD(QObject *window) = 0;
    // Shows the help topic when the program has a help file; otherwise nothing.
    virtual void SHOWHELPTOPIC(const QString &topic) = 0;
};

// The shell's services; nullptr while there is no shell (tools tested alone).
ShellServices *shellServices();
// The shell registers itself when made and unregisters when it goes; nullptr unregisters.
void setShellServices(ShellServices *services);

// The names (full paths without extension) of the archives shown in archive explorers, in the
// order they were opened. An archive explorer adds its name and removes it when it closes; the
// shell looks names up by exact, case-sensitive comparison.
QStringList &openArchiveList();

// Set once at start-up from "General Options" "Folders": true fills the image explorer's folder
// tree one level at a time on demand, false fills it whole when it is built.
bool foldersOnDemand();
void setFoldersOnDemand(bool onDemand);

// The one system database server that start-up opens for the whole run; nullptr before that.
LUMETRASYSSERVER *systemDatabase();
void setSystemDatabase(LUMETRASYSSERVER *server);

// The image editor's four histogram tables, 256 counters each, allocated once at start-up.
enum class HistogramChannel { Red, Green, Blue, Brightness };
using HistogramBuffer = std::array<std::uint32_t, 256>;
// Allocates the buffers not yet allocated, in the order red, green, blue, brightness; a failed
// allocation leaves that buffer absent.
void allocateHistogramBuffers();
// The buffer, nullptr when it is absent.
HistogramBuffer *histogramBuffer(HistogramChannel channel);
