// The saved-object format: build codes, the token layer and the writers.
#pragma once

#include "persist/BuildCodes.h"
#include "persist/TokenStream.h"
#include "persist/Writers.h"
