// The two batch runs of a web-page job and the entry point of the page writer. The thumbnail run
// puts a resize command in front of the thumbnail commands; the actual-image run applies its
// commands as they stand and is skipped when actual images are off.
#pragma once

#include "platform/runtime/value.h"

class QWidget;

// The thumbnail list: one result path per source file.
rt::Value PROCESSTHUMBNAILS(QWidget *owner, const rt::Value &job, bool showThumbnail);
// The actual-image list, or an empty array when actual images are off.
rt::Value PROCESSFINALIMAGES(QWidget *owner, const rt::Value &job, bool showThumbnail);
// The command list of the thumbnail run: the resize command, then the page's commands.
rt::Value thumbnailCommands(const rt::Value &job);

// Makes the thumbnails and actual images, divides them into pages and writes the pages.
void GOHTML(QWidget *owner, const rt::Value &job, bool launchBrowser, bool showThumbnail);
