// A header that uses Beta, whose source uses Alpha: a loop for the check to find.
#pragma once
#include "looped/Beta.h"
