/*
 * Lists the ways a law can be used against a target and ranks the matches that result.
 * lawCandidates stores the pattern and replacement that forEachCandidate builds on demand, giving
 * every pattern the side condition of the whole law. Ranks pass from typeRank through matchRank,
 * which negates them, to rankAndLabel.
 */
#include "engine/Candidates.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "core/Utilities.h"

namespace pel {
namespace {

Pred mkObs(const Type& t, const Expr& e) { return Pred::Obs{t, e}; }

}  // namespace

std::optional<ExprEquation> exprEquation(const Pred& p) {
    if (p.kind() != Pred::kObs) return std::nullopt;
    const auto& o = p.as<Pred::Obs>();
    if (o.ty.kind() != Type::kTprod || o.e.kind() != Expr::kEqual) return std::nullopt;
    const auto& ts = o.ty.as<Type::Tprod>().ts;
    // Checked before ts[0] and ts[1] are read; a product of three types is no equation.
    if (ts.size() != 2) return std::nullopt;
    const auto& eq = o.e.as<Expr::Equal>();
    return ExprEquation{ts[0], ts[1], eq.left, eq.right};
}

Pred candidateTarget(const Pred& target) {
    if (target.kind() == Pred::kObs) {
        const auto& o = target.as<Pred::Obs>();
        // Only one Efocus at the top of the expression is taken off, and the observation keeps its
        // type.
        if (o.e.kind() == Expr::kEfocus) return mkObs(o.ty, o.e.as<Expr::Efocus>().focus);
    }
    return target;
}

std::vector<LawCandidate> lawCandidates(const Law& law) {
    std::vector<LawCandidate> out;
    forEachCandidate(law, true, [&](MatchType mt, auto&& pattern, auto&& repl) {
        out.push_back({mt, {pattern(), law.second}, repl()});
    });
    return out;
}

namespace {
Rank saturate(std::int64_t v) {
    if (v > std::numeric_limits<Rank>::max()) return std::numeric_limits<Rank>::max();
    if (v < std::numeric_limits<Rank>::min()) return std::numeric_limits<Rank>::min();
    return static_cast<Rank>(v);
}
}  // namespace

Rank typeRank(MatchType mt, Rank r) {
    switch (mt) {
        case MatchType::All: return r;
        case MatchType::TREqv: return saturate(std::int64_t{50} * r);
        case MatchType::LEqv:
        case MatchType::REqv:
        case MatchType::Ante:
        case MatchType::Cnsq:
        case MatchType::LCEqv:
        case MatchType::RCEqv: return saturate(std::int64_t{2} * r);
    }
    fatal("typeRank: unknown match type");
}

Rank matchRank(const LawMatch& m) {
    if (m.repl.empty()) return 0;
    // With a first replacement of predRank 3, LEqv gives -6 and TREqv -150. The negation is done
    // in 64 bits because the lowest 32-bit rank has no 32-bit negation.
    return saturate(-std::int64_t{typeRank(m.mtype, predRank(m.repl.front()))});
}

RankedMatch rankAndLabel(const std::string& name, const LawMatch& m) {
    const std::string_view pfx = std::string_view(name).substr(0, 3);
    const Rank r = (pfx == "DEF" || pfx == "DOD") ? Rank{-1} : matchRank(m);
    return RankedMatch{r, m, name};
}

}  // namespace pel
