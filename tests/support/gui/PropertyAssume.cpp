/*
 * Builds the meaning of a predicate under the hypotheses of a proof by assumption: it gathers the
 * hypotheses, makes them imply p, then ties the renamed names back to the goal's own. Outside an
 * Assume plan p keeps its plain meaning.
 */
#include "tests/support/gui/PropertyAssume.h"

#include <variant>
#include <vector>

#include "theories/Assumptions.h"

namespace pel::property {

Meant underHypotheses(const Proof& proof, const TheoryStack& stack, const Pred& p) {
    const List<Trie<Pred>> defs = envPreds(stack);
    if (!std::holds_alternative<Strategy::Assume>(proof.plan.alt)) return Meant{p, defs};
    std::vector<Pred> hyps;
    for (const Theory& t : stack)
        if (isHYP(t))
            for (const NamedLaw& h : t.laws) hyps.push_back(h.second.first);
    Pred q = p;
    // A single hypothesis stands without a conjunction around it; with none, p itself goes on to
    // the renaming.
    if (!hyps.empty()) q = Pred::Imp{hyps.size() == 1 ? hyps.front() : Pred(Pred::And{List<Pred>(std::move(hyps))}), p};
    const FreeTriple fv = hypothesesFreeVars(assumptionSplit(proof.goal).first);
    std::vector<std::pair<Name, Expr>> os;
    for (const Name& n : fv.os) os.emplace_back(hypRename(n), Expr::Var{n});
    // Put around the whole implication, so that the hypotheses and p read _x as the same x.
    if (!os.empty()) q = Pred::Sub{q, ESubst{0, List<std::pair<Name, Expr>>(std::move(os)), {}}};
    std::vector<std::pair<std::string, Pred>> ps;
    for (const Name& n : fv.ps) ps.emplace_back(hypRename(n), Pred::Pvar{n});
    std::vector<Trie<Pred>> tables{lbuild(List<std::pair<std::string, Pred>>(std::move(ps)))};
    tables.insert(tables.end(), defs.begin(), defs.end());
    return Meant{q, List<Trie<Pred>>(std::move(tables))};
}

}  // namespace pel::property
