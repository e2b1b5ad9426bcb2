// Colour conversions, the display texts of alignment codes and resize types, and small array
// helpers.
//
// A packed colour is red + 256 * green + 65536 * blue (each 0..255, top byte 0). A colour triple
// is the array {red, green, blue}.
#pragma once

#include "platform/runtime/value.h"

#include <QString>

#include <cstdint>

int RED(uint32_t packed);
int GREEN(uint32_t packed);
int BLUE(uint32_t packed);
QString REDFROMRGB(uint32_t packed);
QString GREENFROMRGB(uint32_t packed);
QString BLUEFROMRGB(uint32_t packed);

// Packs three components (each taken modulo 256) into a packed colour.
uint32_t packRgb(int red, int green, int blue);

QString BYTE2HEX(int n);
QString HEXCOLOR(const rt::Value &triple);

QString GETALIGNDESC(long long code);
QString GETRESIZETYPEDESC(long long type);

// Positions are 1-based, as the callers count list entries. The array is changed in place and
// also returned.
rt::Value SWAPARRAYELEMENTS(rt::Value array, long long i, long long j);
bool SAMEARRAYS(const rt::Value &a, const rt::Value &b);
