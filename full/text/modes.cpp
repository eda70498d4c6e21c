// The names and letters of the buffer modes, in bit order.
#include "text/text.h"

const char *const modename[NUMMODES] = {"WRAP", "CMODE", "SPELL", "EXACT", "VIEW",
                                        "OVER", "MAGIC", "CRYPT", "ASAVE"};
const char modecode[NUMMODES + 1] = "WCSEVOMYA";
