// BATCHPROCESS, the batch run: for each source file it finds the result's name, applies the
// overwrite rule, loads the image, applies every editing command in order, saves the result and
// logs what happened in a new progress window. It is the only writer of batch output; the batch
// image editor and the web-page generator both call it.
#pragma once

#include "platform/runtime/value.h"

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

// Overwrite rules of the output.
namespace OverwriteRule {
enum : int { Always = 1, Never = 2, Ask = 3 };
}

// Told on the window thread with the result list when the run has ended and its window is idle.
using BatchFinished = std::function<void(const rt::Value &results)>;

// sourceFiles: array of full paths, in processing order. folder: the output folder (a missing
// final separator is supplied). commands: the command list. The run starts at once and this
// returns; the window thread goes back to its event loop between files, while the progress
// window takes the input of the whole program (its Close button stays disabled), so that neither
// the owner nor the shell can be closed under the run. finished gets the result list, one path
// per source in source order ("" where no name could be made), whatever became of the file.
// With autoClose false the progress window stays open after the run until the user closes it.
//
// The files are worked on the ordered job runner (platform/runtime/jobrunner.h), as many at once
// as it has workers and their estimated peak memory (estimatedWorkBytes) fits its budget.
// Everything the user sees stays in source order on the window thread: the counter, the bar, the
// preview, the log lines and the overwrite question.
void BATCHPROCESS(QWidget *owner, const rt::Value &sourceFiles, long long format, const QString &folder,
                  long long naming, const QString &prefix, const QString &suffix, long long overwrite,
                  long long jpegQuality, long long progressive, const rt::Value &commands, bool autoClose,
                  const QString &caption, bool showThumbnail, BatchFinished finished = {});

// How far the last run went at once, for tests and benchmarks.
struct BatchRunStats {
    int mostFilesAtOnce = 0;
    std::uint64_t mostBytesAtOnce = 0; // estimated, see estimatedWorkBytes
};
BatchRunStats lastBatchRunStats();
