#include "looped/Beta.h"

#include "looped/Alpha.h"
