// The LaTeX printers' document layer: the document model, the token texts
// and widths, line breaking, rendering and the escapes of words in
// documents.
#pragma once

#include "latex/LaTeXEscapes.h"
#include "latex/PrettyBreak.h"
#include "latex/PrettyDoc.h"
#include "latex/PrettyRender.h"
#include "latex/PrettyText.h"
