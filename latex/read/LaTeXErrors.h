// Reading-step results and their messages: ZResult with its combinators,
// message parts, size estimates and size errors, positioned syntax errors.
#pragma once

#include "latex/read/ZMessages.h"
#include "latex/read/ZResult.h"
