/*
 * Checks the texts that GETERRORMSG gives for codes 0 to 36 and for codes outside that range.
 */
#include "engine/errortexts.h"

#include <gtest/gtest.h>

TEST(ErrorTexts, EveryCodeHasItsText)
{
    // Codes below 0 or above 36 get a general text that includes the number itself, such as 37 or
    // -1.
    const struct { int code; const char *text; } cases[] = {
        {0, "Unrecognized image format"},
        {1, "Out of memory"},
        {2, "Error on file open"},
        {9, "Bad JPG file"},
        {16, "Internal PNG lib behavior - contact Orvan Inc."},
        {22, "Invalid PCX image"},
        {27, "Invalid windows metafile"},
        {31, "Not enough room in the output palette to store the colors from this image"},
        {32, "Invalid TGA File"},
        {36, "LZW decompression has not been activated"},
        {37, "Unknown error with error code 37"},
        {-1, "Unknown error with error code -1"},
        {100000, "Unknown error with error code 100000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GETERRORMSG(c.code), QString::fromLatin1(c.text)) << c.code;
    // Compares each text with that of the next code, which exposes a doubled or shifted entry.
    // Code 36 wraps round to 1, since 37 has only the general text.
    for (int code = 1; code <= 36; ++code) {
        EXPECT_FALSE(GETERRORMSG(code).startsWith(QLatin1String("Unknown"))) << code;
        EXPECT_NE(GETERRORMSG(code), GETERRORMSG(code == 36 ? 1 : code + 1)) << code;
    }
}
