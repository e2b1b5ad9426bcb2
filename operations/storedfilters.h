// The user's stored filters: matrix filters (settings category "2") and convolution filters
// (category "3") of the system database, and the values array each kind carries.
//
// Matrix filter values: {coefficients (9 floats, the 3 x 3 matrix by rows), red, green, blue,
// zero non-participating channels, use feedback, factor}.
// Convolution filter values: {coefficients (99 places, the first 49 the 7 x 7 kernel by rows,
// the rest empty), level}.
#pragma once

#include "platform/runtime/value.h"

#include <QString>

class LUMETRASYSSERVER;
class QWidget;

// The values of a new filter of each kind.
rt::Value newMatrixFilterValues();
rt::Value newConvolutionFilterValues();

// Number of places of a convolution filter's coefficient array, and of its kernel.
constexpr int convolutionCoefficientPlaces = 99;
constexpr int convolutionKernelPlaces = 49;

struct StoredFilter {
    QString key;
    QString description;
    rt::Value values; // an empty array when the record is gone
};

// Lets the user choose a filter of the kind in FILTERSWIN and reads it from the server. false
// after Cancel, and after the error box "An error occured - cannot retrieve filter information"
// when the chosen record holds no values.
bool chooseStoredFilter(QWidget *owner, bool matrix, LUMETRASYSSERVER &server, StoredFilter &filter);

// The editing command of an applied filter: {14 or 15, the action's name + " - " + the
// filter's description, values}.
rt::Value storedFilterCommand(bool matrix, const StoredFilter &filter);
