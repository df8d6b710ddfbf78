// The LaTeX term printers: predicates, expressions, types, substitutions,
// quantifier lists and match bindings turned into layout documents.
//
// Each printer takes the printing context (precedence tables, operator-name
// lookup; latex/export/PrettyContext.h) and a context number saying how tightly the
// surroundings bind: smaller binds tighter, 1000 is the outermost level. A
// predicate form of precedence k is put in parentheses when the number is
// at most k (brackets), and its parts are printed with k:
//     And 10, Or 11, NDC 11, Imp 12, RfdBy 12, Eqv 13, If 14, Exists1 15,
//     Exists 16, Lang 16, Forall 17; the operand of Not gets 0.
//
// Operators (Bin and applications of a name with a precedence to a pair)
// keep the tables' scale, where a larger precedence binds tighter. Their
// operands get operandContext(k), the operator's precedence negated and
// shifted below every other context number; an operator term printed with
// such a number is parenthesised when its precedence is at most the
// parent's (ties too: associativity is not used). Any other context
// number, such as those of the predicate printer, never parenthesises an
// operator term. A conditional expression keeps brackets(n, 8), so it is
// parenthesised as an operand.
//
//     pprint_expr(ctx, a + b * c)    "a + b \times c "   (no parentheses)
//     pprint_expr(ctx, (a + b) * c)  "(a + b )\times c "
//
// Raw names go into the documents tagged, for the name formatting that runs
// afterwards; names that no later step formats (function, operator, Build
// and construct names, list variables, type variables, free types and
// their constructors, error messages) are escaped here, for math mode.
// The entry points render on a large stack, so terms nested as deep as the
// readers admit print.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/Match.h"
#include "latex/export/LaTeXPretty.h"
#include "latex/export/PrettyContext.h"

namespace pel {

using CtxNum = std::int64_t;
inline constexpr CtxNum kOutermost = 1000;

// The context number of an operand of an operator of precedence k.
CtxNum operandContext(std::int32_t k);

struct BracketPair {
    ISeq open, close;
};
// Parentheses when n <= k, else two INil.
BracketPair brackets(CtxNum n, CtxNum k);

ISeq toISeq_pred(const PrintContext& ctx, CtxNum n, const Pred& p);
ISeq toISeq_expr(const PrintContext& ctx, CtxNum n, const Expr& e);
ISeq toISeq_type(const PrintContext& ctx, CtxNum n, const Type& t);
ISeq toISeq_esubs(const PrintContext& ctx, CtxNum n, const ESubst& s);
ISeq toISeq_Qvarlist(Annote a, const Names& names);
ISeq toISeq_Qvar(const QVars& qv);

template <class V>
using ValuePrinter = std::function<ISeq(const V&)>;

// [Indent 2, the name tagged AVar, P_MAPSTO, the value].
template <class V>
ISeq toISeq_bindingb(const ValuePrinter<V>& pv, const std::pair<std::string, V>& entry) {
    return ISeq::IConcat{ISeqs{ISeq::Indent{2}, ISeq::IAnnote{Annotes{Annote::AVar}, ISeq::IString{entry.first}},
                               ISeq::ITok{P_MAPSTO}, pv(entry.second)}};
}

// The entries in key order, each after IPNewLn; INil for none.
template <class V>
ISeq toISeq_binding(const ValuePrinter<V>& pv, const Trie<V>& table) {
    std::vector<ISeq> parts;
    for (const auto& entry : flattenTrie(table)) {
        parts.push_back(ISeq::IPNewLn{});
        parts.push_back(toISeq_bindingb(pv, entry));
    }
    return iConcat(std::move(parts));
}

// IAnnote [ABinds] over the four tables' documents.
ISeq toISeq_bindingTop(const PrintContext& ctx, const Binding& b);

// The text of one predicate (expression): printed at 1000, pepost, rendered.
std::string pprint_pred(const PrintContext& ctx, const Pred& p);
std::string pprint_expr(const PrintContext& ctx, const Expr& e);

}  // namespace pel
