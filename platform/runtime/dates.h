// Date conventions of the program: four-digit years everywhere, and two-digit years read in the
// hundred years that start at the date epoch 1990.
#pragma once

#include <QDate>
#include <QString>

namespace rt {

constexpr int dateEpoch = 1990;

// A two-digit year (0..99) placed in the century window [epoch, epoch + 99]; other years pass.
int expandYear(int year, int epoch = dateEpoch);

// "YYYYMMDD"; eight blanks for an empty date.
QString dtos(const QDate &date);
// Reads "YYYYMMDD"; an empty or malformed text gives the empty date.
QDate stod(const QString &text);

// The date as the user reads it: the system's short date format with a four-digit year.
QString dateText(const QDate &date);
// The short date format in use, its year widened to four digits (for example "dd/MM/yyyy").
QString shortDateFormat();

} // namespace rt
