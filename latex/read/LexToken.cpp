/*
 * Gives a token's text through conForm, passing the context precedence on.
 */
#include "latex/read/LexToken.h"

namespace pel {

std::string showLexToken(const LexToken& t, int prec) { return conForm(t, prec); }

}  // namespace pel
