// A whole proof without any window: a conjecture of a small "Logic" theory
// proved by matching laws at the focus (findLaws, through the proof
// environment), applying them, checking the proof and recording the theorem.
//
// The "Logic" theory here is built with the law-building vocabulary: this
// test program links no built-in theories.
#include <gtest/gtest.h>

#include "engine/Apply.h"
#include "engine/DSL.h"
#include "engine/Focus.h"
#include "engine/FreeVars.h"
#include "engine/LawMatch.h"
#include "theories/Citations.h"
#include "theories/MatchEnv.h"
#include "theories/ProofScripts.h"
#include "theories/Proofs.h"
#include "theories/TheoryStacks.h"

namespace pel {
namespace {

using namespace dsl;

Theory standInLogic() {
    Theory t = nmdNullPrfCtxt("Logic");
    t.syntaxDeps = Names{"_ROOT"};
    t.laws = lawMerge(
        freelaw("\\/-unit.1", peqv(por(pA, Pred::FALSE{}), pA)),
        lawMerge(freelaw("/\\-\\/-absorb-R.1", peqv(pand(pA, por(pA, pB)), pA)),
                 lawMerge(freelaw("/\\-comm", peqv(pand(pA, pB), pand(pB, pA))),
                          lawMerge(mklaw("forall-vac", peqv(mkForall(qx, pA), pA), xNFinA),
                                   freelaw("==-refl", peqv(pA, pA))))));
    return t;
}

// ---- The pure steps of the proof window --------------------------------------------------------

Proof startProof(const std::string& th, const std::string& c, const Pred& goal, const SideCond& sc) {
    return Proof{th, c, goal, sc, Strategy{}, false, "tester"};
}

// Names of the replacement that the match leaves unbound are bound to
// their definitions in the stack, or else to themselves (as accepting every
// default answer of the completion dialogs does).
RankedMatch fillUnbound(const TheoryStack& s, RankedMatch m) {
    const Pred r = m.match.repl.front();
    Binding& b = m.match.binds;
    for (const Name& n : predFreePVars(r))
        if (!tfind(b.pbinds, n)) b.pbinds = tupdate(n, tslookup(envPreds(s), n).value_or(Pred::Pvar{n}), b.pbinds);
    for (const Name& n : predFreeEVars(r))
        if (!tfind(b.ebinds, n)) b.ebinds = tupdate(n, tslookup(envExprs(s), n).value_or(Expr::Var{n}), b.ebinds);
    return m;
}

Proof applyMatch(const TheoryStack& s, const Proof& p, const RankedMatch& chosen) {
    const RankedMatch m = fillUnbound(s, chosen);
    const Pred c = currProofPred(p);
    const Pred next = repPFocus(matchReplace(c.as<Pred::Pfocus>().focus, m), c);
    const Justification j{ProofRel::EQV, getPFocusPath(next), Inference{Inference::NamedLaw{m.match.mtype, m.law}},
                          m.match.binds};
    return checkProof(mkMatchContext(s), addProofStep(next, j, p));
}

List<RankedMatch> matchesAtFocus(const TheoryStack& s, const Proof& p) {
    return matchInProofEnv(p.side, currProofPred(p).as<Pred::Pfocus>().focus, s);
}

const RankedMatch* findMatch(const List<RankedMatch>& ms, const std::string& law, MatchType mt) {
    for (const RankedMatch& m : ms)
        if (m.law == law && m.match.mtype == mt) return &m;
    return nullptr;
}

// Steps 2 to 5 of recording a theorem.
TheoryStack setTheorem(const std::string& n, const Proof& p, const TheoryStack& stack) {
    TheoryStack s = popSPCTheories(stack, 0).first;
    if (s.empty()) return s;
    Theory top = s[0];
    top.theorems = tupdate(n, p, top.theorems);
    top.conjectures = tblank(n, top.conjectures);
    top = markTheoryDeps(top);
    top.modified = ModLevel::Log;
    std::vector<Theory> rest(s.begin(), s.end());
    rest[0] = top;
    return TheoryStack(std::move(rest));
}

TEST(Milestone, HeadlessProofOfAConjecture) {
    const Pred goal = peqv(por(pand(pA, por(pA, pB)), Pred::FALSE{}), pA);
    Theory logic = standInLogic();
    logic.conjectures = addConjecture("c1", Law{goal, SideCond::SCtrue{}}, logic);
    const TheoryStack stack{newPLT("c1"), logic, rootTheory()};

    Proof p = startProof("Logic", "c1", goal, SideCond::SCtrue{});
    p = setStrategy(stack, StrategyChoice{StrategyChoice::SSL2R{}}, p).first;

    const List<RankedMatch> first = matchesAtFocus(stack, p);
    const RankedMatch* unit = findMatch(first, "Logic$0$\\/-unit.1", MatchType::LEqv);
    ASSERT_NE(unit, nullptr) << showMatches(first);
    p = applyMatch(stack, p, *unit);
    EXPECT_EQ(clearPFocus(currProofPred(p)), pand(pA, por(pA, pB)));
    EXPECT_FALSE(p.done);

    const List<RankedMatch> second = matchesAtFocus(stack, p);
    const RankedMatch* absorb = findMatch(second, "Logic$0$/\\-\\/-absorb-R.1", MatchType::LEqv);
    ASSERT_NE(absorb, nullptr) << showMatches(second);
    p = applyMatch(stack, p, *absorb);
    EXPECT_EQ(clearPFocus(currProofPred(p)), Pred(pA));
    EXPECT_TRUE(p.done);
    EXPECT_EQ(planLength(p.plan), 2);

    const TheoryStack after = setTheorem(p.pname, p, stack);
    ASSERT_EQ(after.size(), 2u);
    const Theory& top = after[0];
    EXPECT_EQ(top.thryName, "Logic");
    EXPECT_TRUE(theoremsLkp("c1", top).has_value());
    EXPECT_FALSE(conjecturesLkp("c1", top).has_value());
    EXPECT_EQ(top.modified, ModLevel::Log);
    EXPECT_TRUE(top.proofDeps.empty());  // a theory does not cite itself

    const Lines script = proofStateScript(succinct(), p);
    ASSERT_FALSE(script.empty());
    EXPECT_EQ(script[0], "Complete Proof for 'Logic$c1'");
}

TEST(Milestone, LawWithSideConditionAtTheTop) {
    const Pred goal = peqv(mkForall(qx, pA), pA);
    const TheoryStack stack{newPLT("c2"), standInLogic(), rootTheory()};

    Proof p = startProof("Logic", "c2", goal, xNFinA);
    p = setStrategy(stack, StrategyChoice{StrategyChoice::SSRed{}}, p).first;
    const List<RankedMatch> ms = matchesAtFocus(stack, p);
    const RankedMatch* vac = findMatch(ms, "Logic$0$forall-vac", MatchType::All);
    ASSERT_NE(vac, nullptr) << showMatches(ms);
    EXPECT_EQ(vac->rank, 0);
    for (const RankedMatch& m : ms) {
        if (&m == vac) break;
        EXPECT_GE(m.rank, 0) << m.law;  // every match listed before it ranks no lower
    }
    p = applyMatch(stack, p, *vac);
    EXPECT_EQ(clearPFocus(currProofPred(p)), Pred(Pred::TRUE{}));
    EXPECT_TRUE(p.done);

    // Without the goal's side condition forall-vac gives no All match.
    Proof bare = startProof("Logic", "c2", goal, SideCond::SCtrue{});
    bare = setStrategy(stack, StrategyChoice{StrategyChoice::SSRed{}}, bare).first;
    EXPECT_EQ(findMatch(matchesAtFocus(stack, bare), "Logic$0$forall-vac", MatchType::All), nullptr);

    // Its right-to-left use (A to forall x @ A) is listed where the focus
    // shows its free names, with x unbound. Completed, it passes the re-check
    // only if x is not free in the focus: with x itself it is refused.
    const Pred obsX = Pred::Obs{Type::B{}, eqx};
    Proof open = startProof("Logic", "c2", obsX, SideCond::SCtrue{});
    open = setStrategy(stack, StrategyChoice{StrategyChoice::SSRed{}}, open).first;
    const List<RankedMatch> openMs = matchesAtFocus(stack, open);
    const RankedMatch* intro = findMatch(openMs, "Logic$0$forall-vac", MatchType::TREqv);
    ASSERT_NE(intro, nullptr) << showMatches(openMs);
    ASSERT_EQ(tfind(intro->match.binds.qbinds, "x"), nullptr);
    const MatchContext mctx = mkMatchContext(stack);
    for (const auto& [name, accepted] : {std::pair{"x", false}, std::pair{"z", true}}) {
        Binding done = intro->match.binds;
        done.qbinds = tupdate("x", QVars{{name}, {}}, done.qbinds);
        const auto checked = checkCompletedMatch(mctx, open.side, xNFinA, done);
        EXPECT_EQ(checked.has_value(), accepted) << name;
        if (checked) {
            EXPECT_EQ(*checked, done);
        }
    }
}

}  // namespace
}  // namespace pel
