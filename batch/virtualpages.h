// The thumbnails divided into thumbnail pages (the virtual pages), with every page and image page
// named. A virtual page is {page file name, entries}; an entry is {thumbnail path, thumbnail
// width, thumbnail height, actual image path, actual width, actual height, image page name,
// size text, nil}, the numbers as decimal texts.
#pragma once

#include "platform/runtime/value.h"

#include <QString>

namespace vpage {
enum Page { Name, Entries };
enum Entry { Thumb, ThumbWidth, ThumbHeight, Actual, ActualWidth, ActualHeight, ImagePage, SizeText, Unused, EntrySize };
} // namespace vpage

rt::Value CREATEVIRTUALPAGES(const rt::Value &thumbnails, const rt::Value &actualImages, const rt::Value &job);

// A page name from a base name and a sequence number, the number after the base name (suffix)
// or before it. Folder separators are dropped: a page name never leaves its folder.
QString sequencedPageName(const QString &base, long long number, bool suffix);
// The image page named after its image: the file name up to and including its last point,
// then "htm".
QString imagePageNameOf(const QString &imagePath);
