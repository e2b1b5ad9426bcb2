// The thumbnails divided into thumbnail pages (the virtual pages), with every page and image page
// named. A virtual page is {page file name, entries}; an entry is {thumbnail path, thumbnail
// width, thumbnail height, actual image path, actual width, actual height, image page name,
// size text, source path, no thumbnail, no actual image}, the numbers as decimal texts. The last
// two are true when the run wrote no such file (a source that could not be read, a failed save):
// the pages then neither show nor link to it.
#pragma once

#include "platform/runtime/value.h"

#include <QString>

namespace vpage {
enum Page { Name, Entries };
enum Entry { Thumb, ThumbWidth, ThumbHeight, Actual, ActualWidth, ActualHeight, ImagePage, SizeText, Source, NoThumb, NoActual, EntrySize };
} // namespace vpage

rt::Value CREATEVIRTUALPAGES(const rt::Value &thumbnails, const rt::Value &actualImages, const rt::Value &job);

// A page name from a base name and a sequence number, the number after the base name (suffix)
// or before it. Folder separators are dropped: a page name never leaves its folder.
QString sequencedPageName(const QString &base, long long number, bool suffix);
// The image page named after its image: the file name up to and including its last point,
// then "htm".
QString imagePageNameOf(const QString &imagePath);
