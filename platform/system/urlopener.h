// Opening a web address or a local page in the user's browser through the desktop's own
// handling: no command line is built and no file is written. The opener can be replaced in
// tests.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace sys {

// The address as a URL: one with a scheme as it is, a path as a local file; invalid when the
// text is neither.
QUrl urlForAddress(const QString &address);

// Hands the URL to the desktop; false when no program could be started for it.
bool openUrl(const QUrl &url);

// Replaces the desktop's opener (tests); an empty function restores it.
void setUrlOpener(std::function<bool(const QUrl &)> opener);

} // namespace sys
