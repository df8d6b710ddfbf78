/*
 * Walks every theorem of every theory in a stack and reports those that some random model makes
 * false. The definitions are gathered once from the whole stack, so each theorem is judged by what
 * the stack says now.
 */
#include "tests/support/gui/PropertyTheorems.h"

#include "engine/FreeVars.h"
#include "syntax/Print.h"

namespace pel::property {

std::vector<std::string> falseTheorems(Rand& r, const StackMeaning& m, const TheoryStack& s, std::size_t models) {
    const List<Trie<Pred>> defs = envPreds(s);
    std::vector<std::string> out;
    for (const Theory& t : s)
        for (const auto& [name, proof] : flattenTrie(t.theorems)) {
            // The predicate variables no definition names are random relations
            // of the goal's variables.
            std::vector<Name> open;
            // A name that has a definition is left out of open, so its meaning comes from defs
            // instead of a random relation.
            for (const Name& p : pfreepvars({}, {}, proof.goal))
                if (!tslookup(defs, p)) open.push_back(p);
            const Names vars = predFreeOVars(proof.goal);
            const std::vector<Name> deps(vars.begin(), vars.end());
            std::vector<Model> ms;
            for (std::size_t i = 0; i < models; ++i) ms.push_back(randomModel(r, open, deps, proof.side, 3));
            const Comparison c =
                compare(r, m, ms, Meant{proof.goal, defs}, Meant{Pred(Pred::TRUE{}), defs});
            // Other verdicts add nothing, so an empty result means no counterexample was found.
            if (c.verdict == Verdict::Differ)
                out.push_back(t.thryName + "$" + name + ": " + predText(proof.goal) + " is false: " +
                              describe(c.counter));
        }
    return out;
}

}  // namespace pel::property
