// Translation of parsed Z terms into the system's terms: predicates,
// expressions, type terms, quantifier binders and names.
//
// Total on what the grammar builds: a form without a counterpart becomes an
// error term that carries the form's constructor-form text, and the
// enclosing term is built around it. Relation chains become an observation
// of a left-nested chain of operator terms of precedence 0:
//
//     x < y \subseteq z   gives   Obs Tarb (Bin "subseteq" 0 (Bin "<" 0 x y) z)
//
// Operator applications take the operator's ASCII name where the layout has
// one and become Bin when the precedence tables know the name and there are
// two operands, App to a tuple otherwise.
#pragma once

#include <string>

#include "core/Datatypes.h"
#include "latex/FromZContext.h"
#include "latex/ZSyntax.h"

namespace pel {

Pred fromZPred(const TransCtx& ctx, const ZPred& p);
Pred relListHandler(const TransCtx& ctx, const Expr& acc, const ZBindings& chain);

Expr fromZExpr(const TransCtx& ctx, const ZExpr& e);
List<Expr> nestedCalls(const TransCtx& ctx, const ZExpr& e);
Expr binOrApp(const TransCtx& ctx, const ZVar& op, const List<ZExpr>& args);

// Type terms (CtBasic .. CtFree) and binders (CQVar .. CQQPair); any other
// form is a programming error.
Type fromZTExpr(const ZPred& t);
QVars fromZQVar(const ZExpr& b);

std::string fromZVar(const ZVar& v);
std::string fromZSName(const ZSName& n);
std::string fromZSexpr(const ZSExpr& s);
std::string getZVarGenFilt(const ZGenFilt& g);

}  // namespace pel
