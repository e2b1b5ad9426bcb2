// BATCHPROCESS, the batch run: for each source file it finds the result's name, applies the
// overwrite rule, loads the image, applies every editing command in order, saves the result and
// logs what happened in a new progress window. It is the only writer of batch output; the batch
// image editor and the web-page generator both call it.
#pragma once

#include "platform/runtime/value.h"

#include <QString>

#include <cstdint>

class QWidget;

// Overwrite rules of the output.
namespace OverwriteRule {
enum : int { Always = 1, Never = 2, Ask = 3 };
}

// sourceFiles: array of full paths, in processing order. folder: the output folder (a missing
// final separator is supplied). commands: the command list. Answers the result list, one path
// per source in source order ("" where no name could be made), whatever became of the file.
// With autoClose false the progress window stays open after the run until the user closes it.
rt::Value BATCHPROCESS(QWidget *owner, const rt::Value &sourceFiles, long long format, const QString &folder,
                       long long naming, const QString &prefix, const QString &suffix, long long overwrite,
                       long long jpegQuality, long long progressive, const rt::Value &commands,
                       bool autoClose, const QString &caption, bool showThumbnail);

// The files of a run are worked on the program's worker pool, as many at once as it has workers,
// fewer when their estimated peak memory (estimatedWorkBytes) together would pass this budget; a
// single file above it is worked alone. By default a quarter of the machine's memory, at most
// 4 GiB (fifteen camera-sized pictures turned a quarter at once). Everything the user sees stays
// in source order on the window thread: the counter, the bar, the preview, the log lines and the
// overwrite question.
std::uint64_t batchMemoryBudget();
// For tests and benchmarks; 0 goes back to the default.
void setBatchMemoryBudget(std::uint64_t bytes);

// How far the last run went at once, for tests and benchmarks.
struct BatchRunStats {
    int mostFilesAtOnce = 0;
    std::uint64_t mostBytesAtOnce = 0; // estimated, see estimatedWorkBytes
};
BatchRunStats lastBatchRunStats();
