// Printing terms in the plain-text syntax.
//
// One text form per value, used everywhere a term is shown, logged or saved:
//
//     predText(p)   exprText(e)   typeText(t)   showQVars(qs)
//     showExprSubstn(s)   showPredSubstn(s)   showSideCond(sc)
//     showLangSpec(spec)   showLElem(0, v)   listText(xs)
//
// The node printers take a context precedence: how tightly the position being
// printed binds (0 = top level or just inside parentheses, where nothing is
// parenthesised). Parentheses are never stored in terms; they come from the
// precedence class and number of each form (syntax/PrecClass.h):
//
//     showExpr(n, e) / showPred(n, p)  the text of the form itself, never
//                                      parenthesised as a whole;
//     eShow(n, e)    / pShow(n, p)     the form as a nested part at context n,
//                                      parenthesised where the rule asks.
//
// Focus marks are single characters, UTF-8 encoded: U+00AB and U+00BB around a
// focused predicate, U+00B0 and U+00BA around a focused expression.
//
// Every printer is total and pure: malformed input prints with a message
// inside the text, never a failure.
//
// Defined in syntax/PrintTerm.cpp, syntax/PrintType.cpp and
// syntax/PrintLang.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/Datatypes.h"
#include "syntax/PrecClass.h"

namespace pel {

// ---- Joining --------------------------------------------------------------------

// The items printed by printer(p, item), with sep between neighbours only.
template <class T, class F>
std::string showSep(std::int32_t p, F&& printer, std::string_view sep, const List<T>& items) {
    std::string out;
    bool first = true;
    for (const T& x : items) {
        if (!first) out += sep;
        first = false;
        out += printer(p, x);
    }
    return out;
}

// The items' text forms joined by the one character c.
template <class T, class F>
std::string showSepList(F&& textForm, char c, const List<T>& items) {
    std::string out;
    bool first = true;
    for (const T& x : items) {
        if (!first) out += c;
        first = false;
        out += textForm(x);
    }
    return out;
}

// The texts f gives for the items, concatenated.
template <class T, class F>
std::string ldisp(F&& f, const List<T>& items) {
    std::string out;
    for (const T& x : items) out += f(x);
    return out;
}

inline std::string mkshows(std::string_view a, std::string_view b) {
    std::string out(a);
    out += b;
    return out;
}

// ---- Construct helpers -----------------------------------------------------------

// The one-element repeated and counted elements.
LElem llist(const LElem& e);
LElem lcount(const LElem& e);

// SSNull "", SSTok t / SSSep t: t. Also the text form of a SynSpec.
std::string showSS(const SynSpec& s);
// As a construct message shows a piece: SSNull " _", SSTok t / SSSep t: " t".
std::string dispSS(const SynSpec& s);
// A blank followed by the value's text form.
template <class T, class F>
std::string dispLE(F&& textForm, const T& x) {
    return " " + std::string(textForm(x));
}

// All names of all levels, first level first, joined by ",".
std::string showBinders(const List<Names>& levels);
inline std::string showBinders(const ConsList<Names>& levels) { return showBinders(levels.toList()); }

// Texts of positioned items, (position, value) pairs: the position is
// dropped; a list (any range of such pairs) is joined by two blanks.
template <class P, class V, class F>
std::string tshow(F&& textForm, const std::pair<P, V>& item) {
    return std::string(textForm(item.second));
}
template <class Range, class F>
std::string tsshow(F&& textForm, const Range& items) {
    std::string out;
    bool first = true;
    for (const auto& x : items) {
        if (!first) out += "  ";
        first = false;
        out += tshow(textForm, x);
    }
    return out;
}

// ---- Types -----------------------------------------------------------------------

// The type at a position of precedence p, parenthesised where its binding
// level is at most p. tShow(0, t) is the text of a type.
std::string tShow(std::int32_t p, const Type& t);
// The text of the type form itself at level p, not parenthesised as a whole.
std::string showType(std::int32_t p, const Type& t);
// One variant of a free type: " name", then " " and each argument.
std::string showCases(std::int32_t p, const Variant& v);

// ---- Expressions -----------------------------------------------------------------

std::string showExpr(std::int32_t n, const Expr& e);
std::string eShow(std::int32_t n, const Expr& e);
// One maplet: l " |-> " r, both at n.
std::string mShow(std::int32_t n, const std::pair<Expr, Expr>& maplet);

// ---- Predicates ------------------------------------------------------------------

std::string showPred(std::int32_t n, const Pred& p);
std::string pShow(std::int32_t n, const Pred& p);

// ---- Whole values ----------------------------------------------------------------

// The text of an expression: eShow(0, e); an Efocus with ancestors prints as
// its root parent.
std::string exprText(const Expr& e);
// The text of a predicate: pShow(0, p); a Pfocus with ancestors prints as its
// root parent.
std::string predText(const Pred& p);
// The text of a type: tShow(0, t).
std::string typeText(const Type& t);

// "a,b;l1,l2"; ";l" for list variables alone; "" when empty.
std::string showQVars(const QVars& qs);
// "[ e1,e2//x;l ]" and "[ P///Q ]"; the focus marker is not printed.
std::string showExprSubstn(const ESubst& s);
std::string showPredSubstn(const PSubst& s);

// "Polarity: +ve        Binders: x,y,z".
std::string showContext(const FocusCtxt& ctx);

// "[", the items' text forms joined by ",", "]".
std::string listText(const List<Expr>& xs);
std::string listText(const List<Pred>& xs);
std::string listText(const List<QVars>& xs);
std::string listText(const List<ESubst>& xs);
std::string listText(const List<PSubst>& xs);

// ---- Language constructs ---------------------------------------------------------

// A use of a construct in its declared syntax: pieces and element texts, one
// blank after every opening piece and every element. Shortages are reported
// inside the text ("ILLFORMED - ...", "SHOWLANG?? ...").
std::string showLang(std::int32_t n, const List<LElem>& elems, const List<SynSpec>& syn);
// One element value inside a construct, at context n.
std::string showLE(std::int32_t n, const LElem& v);
// The values of a repeated element joined by sep.
std::string showLSep(std::int32_t n, std::string_view sep, const List<LElem>& vs);
// The text form of an element value (showLElem(0, v)); lists as "[x,y]".
std::string showLElem(std::int32_t d, const LElem& v);
// "[", the values' text forms joined by ",", "]".
std::string showLElems(const List<LElem>& vs);

// ---- Language specifications -----------------------------------------------------

// The placeholder of an element's kind: "V", "T", "E", "P"; "L"/"N" followed
// by the first value's placeholder for repeated elements ("L?"/"N?" when empty).
std::string showLS(const LElem& e);
// The syntax template of a construct, e.g. " V := E " or "var V*, := E ";
// an ill-fitting specification ends in "ILLFORMED-LANG([...] [...])".
std::string showLangSpec(const List<LElem>& elems, const List<SynSpec>& syn);
std::string showLangSpec(const LangSpec& spec);

// ---- Side conditions -------------------------------------------------------------

// "true", "condP P", "notinE e x,y", "freeP P x", "coverE e x"; conjuncts
// joined by ";".
std::string showSideCond(const SideCond& sc);
// A blank followed by the names joined by ",".
std::string scvlist(const Names& vs);

}  // namespace pel
