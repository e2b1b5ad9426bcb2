// How test failures print the Qt values that tests compare: as text ("Föhr", 640x480, #FF8000),
// not as the bytes of the object. Included into every test file by the build, so a comparison
// anywhere prints readably without an include of its own.
#pragma once

#include <iosfwd>

class QByteArray;
class QChar;
class QColor;
class QDate;
class QPoint;
class QRect;
class QSize;
class QString;

// Found by gtest through argument-dependent lookup: the Qt types live in the global namespace.
void PrintTo(const QString &value, std::ostream *os);
void PrintTo(QChar value, std::ostream *os);
void PrintTo(const QByteArray &value, std::ostream *os);
void PrintTo(const QSize &value, std::ostream *os);
void PrintTo(const QPoint &value, std::ostream *os);
void PrintTo(const QRect &value, std::ostream *os);
void PrintTo(const QColor &value, std::ostream *os);
void PrintTo(const QDate &value, std::ostream *os);
