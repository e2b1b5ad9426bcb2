// Showing a web address or a local page in the user's web browser.
#pragma once

#include <QString>

class QWidget;

// Opens the address (a URL or a full path of a page) through the desktop; error boxes owned by
// owner tell when no browser could be found or the address cannot be opened.
void GO2URL(QWidget *owner, const QString &address);
