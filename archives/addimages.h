// Adding image files to an archive: for each file its medium's label and media code, a label
// asked for an unlabelled medium, the record looked up and appended or refreshed with a new
// stored thumbnail; one commit at the end, then the counts, the error list and the tree.
#pragma once

#include "platform/runtime/value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class ARCHSERVER;
class QWidget;

// What the archive explorer does after files were added.
struct AddImagesHooks {
    // Rebuilds the volume tree (shown under "Rebuilding Archive Tree"); the explorer ignores
    // the folder selections it causes.
    std::function<void()> rebuildTree;
    // After the rebuild: no folder selected, the grid empty.
    std::function<void()> treeRebuilt;
};

struct AddImagesOutcome {
    int added = 0;
    int refreshed = 0;
    int skipped = 0;
    QStringList errors;
    bool stopped = false;      // an error box ended the run early
    bool commitFailed = false; // the closing commit failed (told in an error box)
};

// One field of an archive record and the value written into it.
struct ArchiveFieldValue {
    QString field;
    rt::Value value;
};

// The error-list text for the first value its archive field cannot hold ("File: <path> Image
// width of 100000 pixels is too large for the archive (at most 99999 pixels) - Thumbnail not
// added"), or "" when every value fits. Character fields always fit (they are cut).
QString unstorableValueText(const QString &fullPath, const std::vector<ArchiveFieldValue> &values);

// ADDGROUPOFIMAGES: asks for the files with ADDIMAGESWIN and adds them.
void ADDGROUPOFIMAGES(QWidget *owner, ARCHSERVER &server, const AddImagesHooks &hooks);

// Told on the window thread once a run has ended: after its commit, its summary, its error list
// and its tree rebuild.
using AddImagesFinished = std::function<void(const AddImagesOutcome &outcome)>;

// The run itself for files already chosen (full paths, in the order they are added). It starts
// at once and this returns; the window thread goes back to its event loop between files. The
// server must outlive the run; when the owner is destroyed during the run, the run ends without
// touching the server again.
void addImagesToArchive(QWidget *owner, ARCHSERVER &server, const QStringList &files, bool refresh,
                        const AddImagesHooks &hooks, AddImagesFinished finished = {});

// The lines " file(s) added", " file(s) refreshed", " file(s) skipped (refresh flag was off)"
// of the counters above 0, each ended by a line feed and a carriage return.
QString addImagesSummary(const AddImagesOutcome &outcome);
