/*
 * Gives the proof, strategy, inference and theory records their equality and order, and defines
 * the boxing constructors and the placeholder proof. For a record, PEL_DEFINE_ORDER writes both
 * operators from one comparison, so equality and order cannot disagree. That comparison runs lex
 * over the fields, and c3 handles a field by its type, recursing through lists, rings and boxes
 * back into the records' own operators. A field left out of its record's line here would be
 * ignored: two values differing in it alone would compare equal.
 */
#include "theories/ProofTypes.h"

#include <algorithm>


namespace pel {

namespace {

std::strong_ordering toOrd(int c) {
    return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

// The fallback for types with their own <=>; List, Ring and shared_ptr arguments go to the more
// specialised overloads below.
template <class T>
int c3(const T& a, const T& b) {
    const auto c = a <=> b;
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Element by element, a proper prefix first (List's own order), spelled
// out so that the order of a record holding a list of its own kind is
// found while that record's order is being defined.
template <class T>
int c3(const List<T>& a, const List<T>& b) {
    if (a.sameAs(b)) return 0;
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (int c = c3(a[i], b[i])) return c;
    // The common part is equal here, so length decides: {1} comes before {1, 2}, while {1, 3}
    // against {1, 2} was settled at index 1.
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// The position in the ring counts: the same items with a different current one are unequal.
template <class T>
int c3(const Ring<T>& a, const Ring<T>& b) {
    if (int c = c3(a.before, b.before)) return c;
    return c3(a.after, b.after);
}

// Compares what the boxes hold. The fallback would order them by address, making equal strategies
// in separate boxes differ. Past the first test both pointers are dereferenced, which relies on
// boxes never being null.
template <class T>
int c3(const std::shared_ptr<const T>& a, const std::shared_ptr<const T>& b) {
    if (a == b) return 0;
    return c3(*a, *b);
}

// Lexicographic over the fields.
template <class... T>
int lex(const T&... pairs) {
    // Fields arrive as callables, so a later one is compared only while the earlier ones are
    // equal. With results 0, 1, -1 the third never runs and 1 is returned.
    int c = 0;
    (void)(((c = pairs()) == 0) && ...);
    return c;
}

template <class R>
int noFields(const R&, const R&) {
    return 0;
}

}  // namespace

// A record without fields passes 0 as BODY, so its values are all equal; the void casts keep the
// unused parameters quiet there.
#define PEL_DEFINE_ORDER(R, BODY)                                                      \
    bool operator==(const R& a, const R& b) { return (a <=> b) == 0; }                  \
    std::strong_ordering operator<=>(const R& a, const R& b) {                           \
        (void)a;                                                                         \
        (void)b;                                                                         \
        return toOrd(BODY);                                                              \
    }
#define F(f) [&] { return c3(a.f, b.f); }

// The order of the F entries is the order of comparison: the match type decides before the name. A
// variant compares by the index of its alternative first, so reordering alternatives in the header
// changes the order too.
PEL_DEFINE_ORDER(Inference::NamedLaw, lex(F(mtype), F(name)))
PEL_DEFINE_ORDER(Inference::NameReplace, 0)
PEL_DEFINE_ORDER(Inference::NameFold, lex(F(name)))
PEL_DEFINE_ORDER(Inference::RecExpand, 0)
PEL_DEFINE_ORDER(Inference::ISubstitute, 0)
PEL_DEFINE_ORDER(Inference::AlphaSubs, lex(F(sub)))
PEL_DEFINE_ORDER(Inference::ITidy, lex(F(spec)))
PEL_DEFINE_ORDER(Inference::ISimplify, 0)
PEL_DEFINE_ORDER(Inference::INorm, lex(F(form)))
PEL_DEFINE_ORDER(Inference::ISplit, lex(F(at)))
PEL_DEFINE_ORDER(Inference::IApply, 0)
PEL_DEFINE_ORDER(Inference::UName, lex(F(name)))
PEL_DEFINE_ORDER(Inference::Witness, lex(F(sub)))
PEL_DEFINE_ORDER(Inference::BinderSplit, 0)
PEL_DEFINE_ORDER(Inference::AssertDefined, 0)
PEL_DEFINE_ORDER(Inference::ForallStrip, 0)
PEL_DEFINE_ORDER(Inference, lex(F(alt)))
PEL_DEFINE_ORDER(Justification, lex(F(rel), F(path), F(inf), F(binds)))
PEL_DEFINE_ORDER(ProofStep, lex(F(just), F(before)))
PEL_DEFINE_ORDER(Argument::Justify, lex(F(step)))
PEL_DEFINE_ORDER(Argument::CaseAnalysis, lex(F(open), F(cases)))
PEL_DEFINE_ORDER(Argument, lex(F(alt)))
PEL_DEFINE_ORDER(ProofSection, lex(F(pred), F(fvs), F(args)))
PEL_DEFINE_ORDER(ProofCase, lex(F(pred), F(sect), F(hyps)))
PEL_DEFINE_ORDER(Strategy::NoStrategy, 0)
PEL_DEFINE_ORDER(Strategy::Reduce, lex(F(sect)))
PEL_DEFINE_ORDER(Strategy::Lhs2Rhs, lex(F(sect)))
PEL_DEFINE_ORDER(Strategy::Rhs2Lhs, lex(F(sect)))
PEL_DEFINE_ORDER(Strategy::RedBoth, lex(F(side), F(left), F(right)))
PEL_DEFINE_ORDER(Strategy::LawReduce, lex(F(law), F(sc), F(sect)))
PEL_DEFINE_ORDER(Strategy::Assume, lex(F(cnsq), F(inner)))
PEL_DEFINE_ORDER(Strategy, lex(F(alt)))
PEL_DEFINE_ORDER(StrategyChoice::SSRed, 0)
PEL_DEFINE_ORDER(StrategyChoice::SSL2R, 0)
PEL_DEFINE_ORDER(StrategyChoice::SSR2L, 0)
PEL_DEFINE_ORDER(StrategyChoice::SSRB, 0)
PEL_DEFINE_ORDER(StrategyChoice::SSLwR, 0)
PEL_DEFINE_ORDER(StrategyChoice::SSInd, 0)
PEL_DEFINE_ORDER(StrategyChoice::SSAss, lex(F(inner)))
PEL_DEFINE_ORDER(StrategyChoice, lex(F(alt)))
PEL_DEFINE_ORDER(Proof, lex(F(thname), F(pname), F(goal), F(side), F(plan), F(done), F(prover)))
PEL_DEFINE_ORDER(Theory, lex(F(thryName), F(thrySeqNo), F(syntaxDeps), F(typedefs), F(consts), F(exprs),
                             F(preds), F(obs), F(precs), F(lang), F(types), F(laws), F(conjectures),
                             F(theorems), F(modified), F(proofDeps), F(langDefs)))

#undef F
#undef PEL_DEFINE_ORDER

Strategy::Assume::Assume(Pred c, Strategy s)
    : cnsq(std::move(c)), inner(std::make_shared<const Strategy>(std::move(s))) {}

StrategyChoice::SSAss::SSAss(StrategyChoice c) : inner(std::make_shared<const StrategyChoice>(std::move(c))) {}

// Built on the first call and shared by later ones; the reference stays valid until the program
// ends.
const Proof& dummyProof() {
    static const Proof p{"-?-", "-dummy-", Pred::Pvar{"Nonsense"}, SideCond::SCtrue{}, Strategy{}, false, "?"};
    return p;
}

}  // namespace pel
