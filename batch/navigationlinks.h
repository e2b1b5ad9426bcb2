// The navigation block near the top of every generated page and the relative links between the
// pages, the thumbnails, the actual images and the support folder. Every page, thumbnail and
// image lies in the base folder or in one subfolder directly below it. The paths returned are
// ready for an href or src: "/" separated and percent-encoded.
#pragma once

#include "platform/runtime/value.h"

#include <QString>

// The relative link from folder `from` to the file `name` in folder `to` (either folder empty
// for the base folder). name may be a full path; its file name is taken.
QString relativeLink(const QString &from, const QString &to, const QString &name);

QString THUMBPAGE2ACTUALPAGE(const QString &imagePageName, const rt::Value &job);
QString THUMBPAGE2THUMBIMAGE(const QString &thumbnailPath, const rt::Value &job);
QString ACTUALPAGE2THUMBPAGE(const QString &thumbPageName, const rt::Value &job);
QString ACTUALPAGE2ACTUALIMAGE(const QString &actualImagePath, const rt::Value &job);

// "supportim/" from a page in the base folder, "../supportim/" from a subfolder; thumbPage
// picks the thumbnail-page folder, else the image-page folder.
QString supportPrefix(const rt::Value &job, bool thumbPage);
// The support prefix followed by the encoded file name of the image's full path.
QString supportImageLink(const rt::Value &job, bool thumbPage, const QString &imagePath);

// The block of Home, Up, Previous and Next links (targets already relative links; empty = no
// such page); empty when no link shows.
QString CREATELINKS(const rt::Value &job, const QString &up, const QString &previous, const QString &next,
                    bool thumbPage);
