// BATCHPROCESS, the batch run: for each source file it finds the result's name, applies the
// overwrite rule, loads the image, applies every editing command in order, saves the result and
// logs what happened in a new progress window. It is the only writer of batch output; the batch
// image editor and the web-page generator both call it.
#pragma once

#include "platform/runtime/value.h"

#include <QString>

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
