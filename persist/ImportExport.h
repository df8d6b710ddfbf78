// The saved-object format: build codes, the token layer and the writers.
#pragma once

#include "persist/BuildCodes.h"
#include "persist/TokenStream.h"
#include "persist/Reader.h"
#include "persist/StackElem.h"
#include "persist/Writers.h"
