// What the generator prepares before the page writer runs: the four subfolders of a job, cleaned
// to one folder name directly below the base folder, and the support folder "supportim" with
// copies of the logo, background and link images in use. Failures are told in error boxes owned
// by owner; everything made before a failure stays.
#pragma once

#include "platform/runtime/value.h"

#include <QString>

class QWidget;

// The folder name with every path separator removed.
QString cleanSubfolderName(const QString &name);

// Cleans the four subfolder names in the job's own arrays and creates the folders.
bool checkJobFolders(QWidget *owner, const rt::Value &job);
// Copies the support images in use into the support folder (made only when one is in use).
bool copySupportImages(QWidget *owner, const rt::Value &job);

QString supportFolderName();
