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
//
// Defined in latex/read/FromZ.cpp and latex/read/FromZDoc.cpp.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/Datatypes.h"
#include "latex/read/FromZContext.h"
#include "latex/read/ZResult.h"
#include "latex/read/ZSyntax.h"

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

// ---- Paragraphs and the whole document ---------------------------------------------

PCP fromZPara(const TransCtx& ctx, const PCP& pcp, const ZPara& para);
Pred obsToPred(const Contexttables& ctx, const Expr& e);
Pred wrapEx2Pred(const Contexttables& ctx, const Pred& p);

// Either a failure text or the theory read from a document; the debugging
// reader gives lines instead of a theory.
using ZSpecResult = std::variant<std::string, Theory>;
using ZSpecDebugResult = std::variant<std::string, std::vector<std::string>>;

ZSpecResult readZSpec(const Contexttables& ctx, std::string_view text);
ZSpecDebugResult readZSpecDebug(const Contexttables& ctx, std::string_view text);

PCP transEP(const Contexttables& ctx, const PCP& pcp);
PCP genNames(const PCP& pcp);
// The unnamed entries named prefix and their number's digits reversed
// (1..9, 01, 11, 21, ...), first in the result, then the named ones.
template <class V>
Entries<V> fixup(const std::string& prefix, const Entries<V>& entries);
Theory buildPContext(const PCP& pcp);
std::string buildResultString(const TransCtx& ctx, const List<ZPara>& paras);
std::string toStrLn(const std::string& s);

// The failure text of a reading's result.
std::string failureText(const ZError& e);

template <class V>
Entries<V> fixup(const std::string& prefix, const Entries<V>& entries) {
    std::vector<std::pair<std::string, V>> unnamed, named;
    for (const auto& e : entries) (e.first.empty() ? unnamed : named).push_back(e);
    std::vector<std::pair<std::string, V>> all;
    all.reserve(entries.size());
    for (std::size_t k = 0; k < unnamed.size(); ++k) {
        std::string digits = std::to_string(k + 1);
        all.emplace_back(prefix + std::string(digits.rbegin(), digits.rend()), unnamed[k].second);
    }
    all.insert(all.end(), named.begin(), named.end());
    Entries<V> out;
    for (std::size_t k = all.size(); k-- > 0;) out = cons(std::move(all[k]), out);
    return out;
}

}  // namespace pel
