// The imaging layer's last error code: set by every failing call, read by the engine to pick the
// text it shows. Codes 1..36 have fixed meanings; 0 means nothing was recorded.
#pragma once

namespace img {

enum ImagingError : int {
    IS_ERR_OK = 0,
    IS_ERR_OUTOFMEMORY = 1,
    IS_ERR_FILEOPEN = 2,
    IS_ERR_FILEREAD = 3,
    IS_ERR_FILEWRITE = 4,
    IS_ERR_BADPARAM = 5,
    IS_ERR_BADBMP = 6,
    IS_ERR_BADRLE = 7,
    IS_ERR_BADGIF = 8,
    IS_ERR_BADJPG = 9,
    IS_ERR_DEVICECONTEXT = 10,
    IS_ERR_GETDIBITS = 11,
    IS_ERR_NOGIF = 12,
    IS_ERR_NORESOURCE = 13,
    IS_ERR_CALLBACKCANCEL = 14,
    IS_ERR_BADPNG = 15,
    IS_ERR_PNGINTERNAL = 16,
    IS_ERR_MISC = 17,
    IS_ERR_FONT = 18,
    IS_ERR_TIFFINTERNAL = 19,
    IS_ERR_BADTIFF = 20,
    IS_ERR_TIFFLZW = 21,
    IS_ERR_BADPCX = 22,
    IS_ERR_CREATEBITMAP = 23,
    IS_ERR_ENDOFIMAGE = 24,
    IS_ERR_GETDIBITS2 = 25,
    IS_ERR_DEVICEOP = 26,
    IS_ERR_BADWMF = 27,
    IS_ERR_BITDEPTH = 28,
    IS_ERR_BITBLT = 29,
    IS_ERR_BUFFERTOOSMALL = 30,
    IS_ERR_PALETTEFULL = 31,
    IS_ERR_BADTGA = 32,
    IS_ERR_NOTGATHUMB = 33,
    IS_ERR_GIF87MULTI = 34,
    IS_ERR_CREATEDIB = 35,
    IS_ERR_LZWOFF = 36,
};

// The code is per thread: a file worked on a pool thread reports its own error, and neither
// another worker nor an operation that splits its rows over threads can clobber the caller's.
int ISGetLastError();
void ISSetLastError(int code);
void ISClearLastError();

} // namespace img
