// The table fuzz target's input format, so its reproducers are replayed by the tests too.
#include "fuzz/tablefiles.cpp"
