/*
 * Plain accessors over one thread-local integer, which every new thread starts at IS_ERR_OK.
 */
#include "platform/imaging/lasterror.h"

namespace img {

namespace {
thread_local int lastError = IS_ERR_OK;
}

int ISGetLastError() { return lastError; }
void ISSetLastError(int code) { lastError = code; }
void ISClearLastError() { lastError = IS_ERR_OK; }

} // namespace img
