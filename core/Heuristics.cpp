/*
 * Scores a term by adding a constant for its form to what its parts contribute, and builds the
 * marker terms and their laws. exprRank and predRank recurse into each other: each takes the
 * constant from weight, then byForm picks a special count for some forms or Parts, which sends the
 * children back to the ranking function of their kind. Nothing is cached, so each call walks the
 * counted part of the term again. The marker terms and marker laws must keep matching shapes.
 */
#include "core/Heuristics.h"

#include "core/Utilities.h"
#include "core/Walk.h"

namespace pel {

// Two ordinary variables and one list variable give 2 + 2 * 1 = 4.
Rank qRank(const QVars& q) { return static_cast<Rank>(q.vars.size() + 2 * q.lvars.size()); }

Rank esRank(const List<Expr>& es) {
    Rank r = 0;
    for (const Expr& e : es) r += exprRank(e);
    return r;
}

Rank psRank(const List<Pred>& ps) {
    Rank r = 0;
    for (const Pred& p : ps) r += predRank(p);
    return r;
}

namespace {

// The constant of each form.
Rank weight(const Expr& e) {
    // There is no default case: a form without an entry leaves the switch and reaches the fatal
    // stop below, so a new form needs a constant here.
    switch (e.kind()) {
        case Expr::kT:
        case Expr::kF: return 1;
        case Expr::kNum:
        case Expr::kVar:
        case Expr::kEvar:
        case Expr::kProd:
        case Expr::kApp:
        case Expr::kBin:
        case Expr::kEqual:
        case Expr::kBuild:
        case Expr::kEabs:
        case Expr::kEsub: return 2;
        case Expr::kSet:
        case Expr::kSetc:
        case Expr::kSeq:
        case Expr::kSeqc:
        case Expr::kMap: return 3;
        case Expr::kCond: return 4;
        case Expr::kThe: return 10;
        case Expr::kEerror:
        case Expr::kEfocus: return 20;
    }
    fatal("exprRank: unknown expression form");
}

Rank weight(const Pred& p) {
    switch (p.kind()) {
        // Unlike the expression constants, which weigh 1, these add nothing to the term around
        // them.
        case Pred::kTRUE:
        case Pred::kFALSE: return 0;
        case Pred::kLang: return 1;
        case Pred::kObs:
        case Pred::kDefd:
        case Pred::kNot:
        case Pred::kAnd:
        case Pred::kOr:
        case Pred::kPvar:
        case Pred::kPeabs:
        case Pred::kPpabs: return 2;
        case Pred::kImp:
        case Pred::kNDC:
        case Pred::kRfdBy:
        case Pred::kPapp: return 3;
        case Pred::kTypeOf:
        case Pred::kSub: return 4;
        case Pred::kPset:
        case Pred::kPsub: return 5;
        case Pred::kEqv:
        case Pred::kIf: return 6;
        case Pred::kUniv: return 7;
        case Pred::kForall:
        case Pred::kExists:
        case Pred::kExists1:
        case Pred::kPsetc:
        case Pred::kPforall:
        case Pred::kPexists: return 10;
        case Pred::kPerror:
        case Pred::kPfocus: return 20;
    }
    fatal("predRank: unknown predicate form");
}

// The ranks of the predicate and expression children, and the bound
// variables of a binder.
struct Parts {
    Rank r = 0;
    void operator()(const Pred& p) { r += predRank(p); }
    void operator()(const Expr& e) { r += exprRank(e); }

    // Adds the node's own bound names first, then lets eachChild feed the children through the two
    // call operators. A node binding two ordinary variables over one child of rank 5 gives 2 + 5 =
    // 7, before its weight.
    template <class N>
    static Rank of(const N& x) {
        Parts parts;
        if constexpr (BindsQVars<N>) parts.r += qRank(x.qs);
        if constexpr (BindsPVars<N>) parts.r += static_cast<Rank>(x.pvs.size());
        eachChild(x, parts);
        return parts.r;
    }
};

}  // namespace

Rank exprRank(const Expr& e) {
    // An Esub with two pairs over a body of rank 1 gives 2 + 1 + 2 = 5, whatever the size of the
    // replacements.
    return weight(e) + byForm(
                           e,
                           // The replacements are counted, not ranked.
                           [](const Expr::Esub& x) { return exprRank(x.e) + sRank(x.sub); },
                           [](const Expr::Efocus&) -> Rank { return 0; },
                           [](const auto& x) { return Parts::of(x); });
}

Rank predRank(const Pred& p) {
    // One pair over a body of rank 3 gives 4 + 3 + 1 = 8 for a Sub and 9 for a Psub. An Obs stays
    // at 2 however large its expression is.
    return weight(p) + byForm(
                           p,
                           // Observations and constructs weigh their form only.
                           [](const Pred::Obs&) -> Rank { return 0; }, [](const Pred::Lang&) -> Rank { return 0; },
                           [](const Pred::Sub& x) { return predRank(x.p) + sRank(x.sub); },
                           [](const Pred::Psub& x) { return predRank(x.p) + sRank(x.sub); },
                           [](const Pred::Pfocus&) -> Rank { return 0; },
                           [](const auto& x) { return Parts::of(x); });
}

Pred markP() { return Pred::Pvar{" P"}; }
Expr markE() { return Expr::Evar{" e"}; }

// Has the shape of the left side of mrkELaw for the same name, so rewriting with that law from
// left to right leaves e alone.
Expr errEMrk(const std::string& name, const Expr& e) { return Expr::App{name, e}; }
Pred errPMrk(const std::string& name, const Pred& p) { return Pred::Papp{Pred::Pvar{name}, p}; }

// Binder and body must carry the same name for this to be the identity. That name has no leading
// blank, so it differs from the one in markP.
PredDefn mrkPDef(const std::string& name) { return {name, Pred::Ppabs{"P", Pred::Pvar{"P"}}}; }

RankedLaw mrkPLaw(const std::string& name) {
    Pred law = Pred::Eqv{Pred::Papp{Pred::Pvar{name}, markP()}, markP()};
    // Weights and counts are never below 0, so badRank sorts under the rank of any term.
    return {name, {badRank, {law, SideCond::SCtrue{}}}};
}

RankedLaw mrkELaw(const std::string& name) {
    // A law's body is a predicate, so the equality of the two expressions has to be wrapped in an
    // Obs.
    Pred law = Pred::Obs{Type::Tarb{}, Expr::Equal{Expr::App{name, markE()}, markE()}};
    return {name, {badRank, {law, SideCond::SCtrue{}}}};
}

}  // namespace pel
