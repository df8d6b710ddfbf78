// The abstract syntax of LaTeX theory documents: the Z forms with their
// constructor-form texts, equality and order, the Z variable helpers and
// the evaluation environment.
#pragma once

#include "latex/read/ZEnv.h"
#include "latex/read/ZHelpers.h"
#include "latex/read/ZSyntax.h"
