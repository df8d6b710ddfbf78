// The abstract syntax of LaTeX theory documents: the Z forms with their
// constructor-form texts, equality and order, the Z variable helpers and
// the evaluation environment.
#pragma once

#include "latex/ZEnv.h"
#include "latex/ZHelpers.h"
#include "latex/ZSyntax.h"
