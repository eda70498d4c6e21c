// The current buffer and window and the heads of the buffer and window lists.
#include "text/text.h"

Buffer *curbp = nullptr;
Window *curwp = nullptr;
Buffer *bheadp = nullptr;
Window *wheadp = nullptr;
