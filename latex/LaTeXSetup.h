// The vocabulary of the LaTeX side: symbols, the lexer's token kinds, the
// symbol tables and the layout shared by the LaTeX reader and printer.
#pragma once

#include "latex/LaTeXLayout.h"
#include "latex/LexToken.h"
#include "latex/Symbol.h"
#include "latex/SymbolTables.h"
