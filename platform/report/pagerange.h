// The pages a print dialog asked for.
#pragma once

class QPrinter;

namespace report {

// True when page number (1-based) is inside the printer's chosen page range, or when the user
// chose no range.
bool pageWanted(const QPrinter &printer, int number);

} // namespace report
