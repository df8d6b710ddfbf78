// The LaTeX printers' document layer: the document model, the token texts
// and widths, line breaking, rendering and the escapes of words in
// documents.
#pragma once

#include "latex/PrettyDoc.h"
