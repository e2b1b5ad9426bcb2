// The nine pictures of the alignment pad's buttons, each a figure of the line-drawing character
// of its position (TL ┌ … BR ┘), loaded from ":/bitmaps/<NAME>".
#pragma once

#include "foundation/resourceclasses.h"

namespace res {

#define LUMETRA_ALIGNMENT_BITMAP(Name)  \
    class Name : public Bitmap {        \
    public:                             \
        Name() : Bitmap(#Name) {}       \
    };

LUMETRA_ALIGNMENT_BITMAP(TL)
LUMETRA_ALIGNMENT_BITMAP(TC)
LUMETRA_ALIGNMENT_BITMAP(TR)
LUMETRA_ALIGNMENT_BITMAP(ML)
LUMETRA_ALIGNMENT_BITMAP(MC)
LUMETRA_ALIGNMENT_BITMAP(MR)
LUMETRA_ALIGNMENT_BITMAP(BL)
LUMETRA_ALIGNMENT_BITMAP(BC)
LUMETRA_ALIGNMENT_BITMAP(BR)

#undef LUMETRA_ALIGNMENT_BITMAP

} // namespace res
