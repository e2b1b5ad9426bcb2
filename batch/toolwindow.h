// What the batch image editor and the web-page generator do alike: their settings pages on one
// tab control, keeping and picking their settings records in the system database, and their help.
#pragma once

#include "platform/runtime/value.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class LUMETRASYSSERVER;
class QWidget;
namespace gui { class TabControl; }

// Appends the pages to tab in order and leaves only the first one shown.
void appendToolPages(gui::TabControl *tab, const QList<std::pair<QWidget *, QString>> &pages);

// Asks for the description of the settings ("No description entered" when left empty) and has
// store keep them in the system database; nothing is kept when the prompt is cancelled. A
// store that fails (or no system database) is reported in an error box.
void saveToolSettings(QWidget *owner, const std::function<bool(LUMETRASYSSERVER &, const QString &)> &store);

// Lets the user pick a settings record of kind; false when none was picked.
bool loadToolSettings(QWidget *owner, const QString &kind, rt::Value &values);

void showToolHelp(const QString &topic);
