// Instantiation of a law pattern from the bindings of a match.
//
// Every meta-variable of the pattern is replaced by the value bound to it.
// Instantiation never fails: a meta-variable without a binding stays under a
// marked name ("?" followed by its name), and a binding of the wrong shape
// leaves a marker text in place of a name:
//
//   ordinary quantifier / substituted variable bound to a list that is not a
//   single variable            "?" + showQVars(list) + "?"
//   binder of Psetc, Pforall, Pexists, or substituted predicate variable of
//   Psub, bound to a predicate that is not a Pvar
//                              "?Bad?Pset?Binder?"
//   LVar element v bound to an expression e that is not a Var
//                              "??Lvar '" + v + "' to " + exprText(e) + "??"
#pragma once

#include "core/Datatypes.h"
#include "core/Tables.h"
#include "engine/Match.h"

namespace pel {

// The type with every type variable replaced by its binding (inserted as
// stored); an unbound variable v becomes Tvar "?v". Tarb, Tenv, Z, B and
// Terror are returned unchanged.
Type bildType(const Trie<Type>& tbinds, const Type& t);

// A substituted variable: its binding when that is a single ordinary or a
// single list variable; itself when unbound; a marker otherwise.
Name buildVar(const Trie<QVars>& qbinds, const Name& v);
// A quantifier list: ordinary variables mapped one by one (a binding must be
// a single ordinary variable), list variables replaced by their whole bound
// lists; both parts of the result sorted and without duplicates.
QVars buildQ(const Trie<QVars>& qbinds, const QVars& qs);

ESubst buildESub(const Binding& b, const ESubst& s);
// Substituted predicate variables are instantiated like the binders of
// Pforall; replacements with buildPred.
PSubst buildPSub(const Binding& b, const PSubst& s);

Expr buildExpr(const Binding& b, const Expr& e);
Pred buildPred(const Binding& b, const Pred& p);
LElem buildLElem(const Binding& b, const LElem& e);

}  // namespace pel
