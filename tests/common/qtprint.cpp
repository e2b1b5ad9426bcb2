/*
 * Writes Qt values as the text gtest shows in a failed comparison. Texts and byte arrays become a
 * std::string for gtest's own printer, while geometry, colours and dates go straight to the
 * stream.
 */
#include "qtprint.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <ostream>

// Texts go through gtest's own string printer: quoted, with control characters escaped and,
// for letters beyond ASCII, the text itself beside the escapes.
void PrintTo(const QString &value, std::ostream *os)
{
    *os << ::testing::PrintToString(value.toStdString());
}

// The code unit is hex without leading zeros, so é ends in (U+E9). The stream is then set back to
// decimal and lower case, or later numbers would print in hex.
void PrintTo(QChar value, std::ostream *os)
{
    *os << ::testing::PrintToString(QString(value).toStdString()) << " (U+" << std::hex << std::uppercase
        << unsigned(value.unicode()) << std::dec << std::nouppercase << ')';
}

void PrintTo(const QByteArray &value, std::ostream *os)
{
    *os << ::testing::PrintToString(value.toStdString());
}

void PrintTo(const QSize &value, std::ostream *os)
{
    *os << value.width() << 'x' << value.height();
}

void PrintTo(const QPoint &value, std::ostream *os)
{
    *os << '(' << value.x() << ", " << value.y() << ')';
}

// A negative coordinate brings its own minus sign: 640x480 at (10, -5) prints as 640x480+10-5.
void PrintTo(const QRect &value, std::ostream *os)
{
    *os << value.width() << 'x' << value.height() << (value.x() < 0 ? "" : "+") << value.x()
        << (value.y() < 0 ? "" : "+") << value.y();
}

void PrintTo(const QColor &value, std::ostream *os)
{
    // name() gives #000000 for an invalid colour too, which would read as black.
    if (!value.isValid()) {
        *os << "invalid colour";
        return;
    }
    *os << value.name(value.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb).toUpper().toStdString();
}

void PrintTo(const QDate &value, std::ostream *os)
{
    *os << (value.isValid() ? value.toString(Qt::ISODate).toStdString() : std::string("invalid date"));
}
