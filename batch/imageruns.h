// The two batch runs of a web-page job and the entry point of the page writer. The thumbnail run
// puts a resize command in front of the thumbnail commands; the actual-image run applies its
// commands as they stand and is skipped when actual images are off.
#pragma once

#include "batch/batchrun.h"
#include "batch/htmlwriter.h"
#include "platform/runtime/value.h"

class QWidget;

// The thumbnail run; finished gets the thumbnail list, one result path per source file.
void PROCESSTHUMBNAILS(QWidget *owner, const rt::Value &job, bool showThumbnail, BatchFinished finished);
// The actual-image run; finished gets its list, or an empty array (at once) when actual images
// are off.
void PROCESSFINALIMAGES(QWidget *owner, const rt::Value &job, bool showThumbnail, BatchFinished finished);
// The command list of the thumbnail run: the resize command, then the page's commands.
rt::Value thumbnailCommands(const rt::Value &job);

// Makes the thumbnails, then the actual images, divides them into pages and writes the pages,
// each step on the ordered job runner and started when the one before has ended; this returns
// at once. done is told on the window thread at the end (see CREATEHTMLPAGES).
void GOHTML(QWidget *owner, const rt::Value &job, bool launchBrowser, bool showThumbnail, PagesWritten done = {});
