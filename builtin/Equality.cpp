// simpleLaws and "Equality".
#include <vector>

#include "builtin/MathRows.h"
#include "builtin/Mathematics.h"
#include "engine/DSL.h"
#include "theories/Citations.h"

namespace pel {

LawTable simpleLaws(const NamedPreds& named) {
    std::vector<NamedLaw> out;
    out.reserve(named.size());
    for (const auto& np : named) {
        // Each law starts with the side condition true; a law that needs a real one gets it
        // afterwards through withSideConds.
        NamedLaw nl = dsl::addSCtrue(np);
        out.emplace_back(nl.first, conditionLaw(List<Theory>{}, nl.second));
    }
    return LawTable(std::move(out));
}

// Works on a copy and leaves the given table unchanged. A matching law has its condition replaced,
// not extended; with two conditions for one name the later wins. A name that matches no law is
// ignored silently, so a misspelt one leaves its law unconditional.
LawTable withSideConds(const LawTable& laws, std::initializer_list<std::pair<std::string, SideCond>> conds) {
    std::vector<NamedLaw> out(laws.begin(), laws.end());
    for (NamedLaw& nl : out)
        for (const auto& [name, sc] : conds)
            if (nl.first == name) nl.second.second = sc;
    return LawTable(std::move(out));
}

NamedPreds lawsEquality() {
    using namespace dsl;
    return mathrows::rows({
        {"=-refl", equal(e1, e1)},
        {"=-symm", peqv(equal(e1, e2), equal(e2, e1))},
        {"=-trans", pimp(pand(equal(e1, e2), equal(e2, e3)), equal(e1, e3))},
        {"DEF-ne", peqv(neq(e1, e2), Pred::Not{equal(e1, e2)})},
        {"/=-symm", peqv(neq(e1, e2), neq(e2, e1))},
    });
}

// Both operands share the type t, so an equation between terms of different types does not fit.
Trie<Type> typesEquality() {
    using namespace mathrows;
    const Type rel = fun(prod(dsl::t, dsl::t), Type::B{});
    return lbuild(TrieEntries<Type>{{"=", rel}, {"/=", rel}});
}

Theory makeTheoryEquality() {
    Theory t = mathrows::mathFrame(equalityName, {});
    t.precs = precsEquality();
    t.types = typesEquality();
    t.laws = simpleLaws(lawsEquality());
    return t;
}

const Theory& theoryEquality() {
    static const Theory t = makeTheoryEquality();
    return t;
}

}  // namespace pel
