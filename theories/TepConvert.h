// From parse trees (TEP) to types, expressions and predicates.
//
// Every conversion gives its value or a failure message (left). Parts of a
// form convert left to right and the first failure is the result, with two
// exceptions: a map converts its pairs last to first (key before value), and
// the factors of a juxtaposition each convert on their own, a failed factor
// becoming an error predicate in its place.
//
// Names resolve in this order: "TRUE"/"FALSE"; the bound names (innermost
// first); the first theory that knows the name (blookup); otherwise a
// capitalised name is a predicate variable, any other an observation. Ex.:
// with no theories, "P /\ x" gives And [Pvar "P", Obs ? (Var "x")].
//
// tep2expr and tep2pred call each other: factors in an expression convert
// as a predicate and are coerced back (p2e); most expression forms in a
// predicate convert as an expression and are wrapped as an observation.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Datatypes.h"
#include "core/Utilities.h"
#include "syntax/Tokens.h"
#include "theories/ParseCtxt.h"
#include "theories/Theories.h"

namespace pel {

template <class T>
using Conv = Either<std::string, T>;

template <class T>
bool convFailed(const Conv<T>& c) { return c.index() == 0; }
template <class T>
const std::string& convMsg(const Conv<T>& c) { return std::get<0>(c); }
template <class T>
const T& convVal(const Conv<T>& c) { return std::get<1>(c); }

Conv<Type> tep2type(const List<Theory>& ths, const TEP& t);
Conv<Expr> tep2expr(const List<Theory>& ths, const BoundNames& bound, const TEP& t);
Conv<Pred> tep2pred(const List<Theory>& ths, const BoundNames& bound, const TEP& t);

std::optional<SynClass> bslookup(const std::string& n, const List<Theory>& ths);
// The declared type of a name in the theories' types tables, else Tarb.
Type typeOfName(const List<Theory>& ths, const std::string& n);
Conv<Pred> str2predvar(const List<Theory>& ths, const BoundNames& bound, const std::string& n);
Conv<std::string> tep2var(const TEP& t);

Expr p2e(const Pred& p);
List<Expr> p2es(const std::vector<Conv<Pred>>& ps);
Pred forceExpr(const Pred& p);

// Factors last first; gives them in text order with each "~" bound to the
// factor after it.
std::vector<Pred> bindNot(const std::vector<Pred>& lastFirst);

Conv<LElem> letep2le(const List<Theory>& ths, const BoundNames& bound, const LElem& kind, const TEP& t);
Conv<LElem> t2le(const List<Theory>& ths, const BoundNames& bound, const std::string& placeholder, const TEP& t);

}  // namespace pel
