/*
 * Builds and takes apart small pieces of the term model: connectives over lists, quantifier lists
 * and side conditions. The functions are pure: each returns a new value or a copy and leaves its
 * arguments alone. Where a quantifier list is normalised, that happens through lnorm, so results
 * from the normalising builders compare equal whatever order the names came in.
 */
#include "core/Builders.h"

namespace pel {

// TRUE is the unit of conjunction, so an empty list places no demand; mkOr uses FALSE in the same
// way.
Pred mkAnd(const List<Pred>& ps) {
    if (ps.empty()) return truePred();
    if (ps.size() == 1) return ps.front();
    return Pred::And{ps};
}

Pred mkOr(const List<Pred>& ps) {
    if (ps.empty()) return falsePred();
    if (ps.size() == 1) return ps.front();
    return Pred::Or{ps};
}

Polarity polneg(Polarity p) {
    switch (p) {
        case Polarity::Pos: return Polarity::Neg;
        case Polarity::Neg: return Polarity::Pos;
        case Polarity::Mxd: return Polarity::Mxd;
    }
    // Reached only by a value outside the enumeration, since each case above returns.
    fatal("polneg: no such polarity");
}

bool isObs(const Pred& p) { return p.kind() == Pred::kObs; }

// Tfree and Terror count with the composite forms here. A new type form must be added to one of
// the two groups, or it ends in the fatal call.
bool nonTypeCons(const Type& t) {
    switch (t.kind()) {
        case Type::kTarb:
        case Type::kTvar:
        case Type::kTenv:
        case Type::kZ:
        case Type::kB: return true;
        case Type::kTset:
        case Type::kTseq:
        case Type::kTseqp:
        case Type::kTprod:
        case Type::kTfree:
        case Type::kTfun:
        case Type::kTpfun:
        case Type::kTmap:
        case Type::kTerror: return false;
    }
    fatal("nonTypeCons: no such type form");
}

QVars qvar(const Name& v) { return QVars{Names{v}, {}}; }
QVars qvarr(const Name& l) { return QVars{{}, Names{l}}; }
QVars qvars(const Names& vs) { return QVars{lnorm(vs), {}}; }
QVars qvarrs(const Names& ls) { return QVars{{}, lnorm(ls)}; }
QVars qvarsr(const Names& vs, const Name& l) { return QVars{lnorm(vs), Names{l}}; }

// Normalising after the append drops names shared by a and b: [y, x] with [x] gives [x, y].
QVars qvarmrg(const QVars& a, const QVars& b) {
    return QVars{lnorm(append(a.vars, b.vars)), lnorm(append(a.lvars, b.lvars))};
}

QVars lqnorm(const QVars& q) { return QVars{lnorm(q.vars), q.lvars}; }

Names getqvars(const QVars& q) { return append(q.vars, q.lvars); }
Names getqovars(const QVars& q) { return q.vars; }
Names getqqvars(const QVars& q) { return q.lvars; }

SideCond isCondE(const Name& m) { return SideCond::SCisCond{MType::ExprM, m}; }
SideCond isCondP(const Name& m) { return SideCond::SCisCond{MType::PredM, m}; }
SideCond notEfree(const Name& v, const Name& m) { return SideCond::SCnotFreeIn{MType::ExprM, Names{v}, m}; }
SideCond notPfree(const Name& v, const Name& m) { return SideCond::SCnotFreeIn{MType::PredM, Names{v}, m}; }
SideCond areFreeOfE(const Names& vs, const Name& m) { return SideCond::SCareTheFreeOf{MType::ExprM, vs, m}; }
SideCond areFreeOfP(const Names& vs, const Name& m) { return SideCond::SCareTheFreeOf{MType::PredM, vs, m}; }
SideCond coverFreeOfE(const Names& vs, const Name& m) { return SideCond::SCcoverTheFreeOf{MType::ExprM, vs, m}; }
SideCond coverFreeOfP(const Names& vs, const Name& m) { return SideCond::SCcoverTheFreeOf{MType::PredM, vs, m}; }

SideCond scand(const List<SideCond>& scs) {
    std::vector<SideCond> out;
    out.reserve(scs.size());
    for (const SideCond& sc : scs)
        if (sc.kind() != SideCond::kSCtrue) out.push_back(sc);
    // Unlike mkAnd, a single remaining condition stays wrapped in SCAnd.
    return SideCond::SCAnd{List<SideCond>(std::move(out))};
}

}  // namespace pel
