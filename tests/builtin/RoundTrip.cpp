/*
 * Supplies the theories for the round-trip tests, the stack a theory is read against, and helpers
 * for the changes reading makes to names and side conditions. The theory list is built once, on
 * first use, and stackOf copies entries from it.
 */
#include "RoundTrip.h"

#include <algorithm>

#include "builtin/Logic.h"
#include "builtin/Mathematics.h"
#include "builtin/QW.h"
#include "builtin/R.h"
#include "builtin/RAlg.h"
#include "builtin/UTP.h"

namespace pel::roundtrip {

const std::vector<Theory>& builtinTheories() {
    static const std::vector<Theory> all{
        logicProofContext(),     qw3001ProofContext(), qwFullProofContext(), qwLogicProofContext(),
        qwLogicAllProofContext(), theoryEquality(),    theoryArithmetic(),   theorySets(),
        theoryLists(),           theory7QC52Lists(),   utpProofContext(),    xyzProofContext(),
        rProofContext(),         rAlgAxProofContext(), rAlgCjProofContext()};
    return all;
}

List<Theory> stackOf(const Theory& t) {
    std::vector<Theory> st{t};
    // Follows the names in syntaxDeps one level, in their listed order; the dependencies of those
    // theories are not added. A name that matches no built-in theory adds nothing, and the
    // theory's own name is skipped so that it is not stacked twice.
    for (const std::string& d : t.syntaxDeps)
        for (const Theory& u : builtinTheories())
            if (u.thryName == d && d != t.thryName) st.push_back(u);
    st.push_back(rootTheory());
    return List<Theory>(std::move(st));
}

namespace {

// Gathers predicate variables, abstraction binders and expression variables into one set, so a
// clash between different kinds of name also shows.
struct NameWalk {
    std::set<std::string> names;
    void operator()(const Pred& p) {
        byForm(
            p, [&](const Pred::Pvar& v) { names.insert(v.name); },
            [&](const Pred::Ppabs& a) { names.insert(a.var); eachChild(a, *this); },
            [&](const Pred::Peabs& a) { names.insert(a.var); eachChild(a, *this); },
            [&](const auto& x) { eachChild(x, *this); });
    }
    void operator()(const Expr& e) {
        byForm(
            e, [&](const Expr::Var& v) { names.insert(v.name); }, [&](const auto& x) { eachChild(x, *this); });
    }
    void operator()(const Type&) {}
};

}  // namespace

bool blankNamesApart(const Pred& p) {
    NameWalk w;
    w(p);
    // With both " P" and "P" in the set, stripping the first gives the second, and the answer is
    // false.
    for (const std::string& n : w.names)
        if (!n.empty() && n.front() == ' ' && w.names.count(withoutBlanks(n))) return false;
    return true;
}

// Reverses the outermost conjunction only: parts a, b, c come back as c, b, a, while a conjunction
// nested inside a part keeps its order. Other conditions return unchanged.
SideCond readBackOrder(const SideCond& sc) {
    const auto* a = sc.get<SideCond::SCAnd>();
    if (!a) return sc;
    std::vector<SideCond> rev(a->scs.begin(), a->scs.end());
    std::reverse(rev.begin(), rev.end());
    return SideCond::SCAnd{List<SideCond>(std::move(rev))};
}

}  // namespace pel::roundtrip
