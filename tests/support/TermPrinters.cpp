/*
 * Writes terms as text for failing checks: put wraps what the syntax printers return in angle
 * brackets, and marked adds the focus number of a substitution. The ancestor printers call the
 * printers of their parts, so the parts keep their own brackets inside one pair of parentheses.
 */
#include "support/TermPrinters.h"

#include <string>

#include "syntax/Print.h"
#include "syntax/Tokens.h"  // showSynSpec

namespace pel {

namespace {

// A text form between angle brackets, so that blanks and empty texts show.
void put(std::ostream* os, const std::string& text) { *os << "\u27E8" << text << "\u27E9"; }

// A focus of 0 adds nothing, so such a substitution prints as its text alone; a focus of 2 adds "
// marked 2" inside the brackets.
std::string marked(std::int32_t focus) { return focus == 0 ? "" : " marked " + std::to_string(focus); }

}  // namespace

void PrintTo(const Pred& p, std::ostream* os) { put(os, predText(p)); }
void PrintTo(const Expr& e, std::ostream* os) { put(os, exprText(e)); }
void PrintTo(const Type& t, std::ostream* os) { put(os, typeText(t)); }
void PrintTo(const LElem& e, std::ostream* os) { put(os, showLElem(0, e)); }
void PrintTo(const SynSpec& s, std::ostream* os) { put(os, showSynSpec(s)); }
void PrintTo(const SideCond& sc, std::ostream* os) { put(os, showSideCond(sc)); }
void PrintTo(const QVars& qs, std::ostream* os) { put(os, showQVars(qs)); }
void PrintTo(const ESubst& s, std::ostream* os) { put(os, showExprSubstn(s) + marked(s.focus)); }
void PrintTo(const PSubst& s, std::ostream* os) { put(os, showPredSubstn(s) + marked(s.focus)); }
void PrintTo(const FocusCtxt& c, std::ostream* os) { put(os, showContext(c)); }
void PrintTo(const PAncestor& a, std::ostream* os) {
    *os << '(';
    PrintTo(a.parent, os);
    *os << ", " << a.index << ", ";
    PrintTo(a.ctx, os);
    *os << ')';
}
// The same form as for PAncestor but without a context: (⟨parent⟩, 2) for index 2.
void PrintTo(const EAncestor& a, std::ostream* os) {
    *os << '(';
    PrintTo(a.parent, os);
    *os << ", " << a.index << ')';
}
void PrintTo(const Variant& v, std::ostream* os) { put(os, showCases(0, v)); }
void PrintTo(const LangSpec& spec, std::ostream* os) { put(os, showLangSpec(spec)); }

}  // namespace pel
