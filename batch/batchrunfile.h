// One source file of a batch run as a worker thread does it: load, preview, commands, save. What
// is decided on the window thread (the result's name, the overwrite rule and its question) comes
// in the job; what the window shows (the preview, the steps, the log line) comes back in the
// outcome, for the window thread to show in source order.
#pragma once

#include "platform/imaging/rgbimage.h"
#include "platform/runtime/value.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

struct BatchFileJob {
    QString source;
    QString result;           // where the result goes; only read when process is true
    bool process = false;     // load, apply the commands and save
    bool makePreview = false; // fit the source into previewBox for the progress window
    QSize previewBox;
    long long format = 0;
    long long jpegQuality = 0;
    long long progressive = 0;
    rt::Value commands;       // the worker's own deep copy of the command list
};

struct BatchFileOutcome {
    img::RgbImage preview;    // the fitted preview, null when none was asked or it failed
    QStringList actions;      // the current-action texts the file went through, in order
    QString line;             // the log line, "" when none is due
};

// Works the job through on the calling thread (any thread). previewReady, when set, is called
// with the preview as soon as it exists, before the commands run; the outcome's preview is then
// null.
BatchFileOutcome workBatchFile(const BatchFileJob &job,
                               const std::function<void(img::RgbImage preview)> &previewReady = {});

// What working a file of width x height pixels, stored in fileBytes, through the command list
// and the writer is expected to hold at its peak: the file read whole, the current image and the
// new one a command makes from it, and the writer's buffers (rt::estimatedJobBytes).
std::uint64_t estimatedWorkBytes(int width, int height, std::uint64_t fileBytes, const rt::Value &commands);
