/*
 * Compares an old and a new state of a law table or theory, then checks which theorems lose their
 * proofs through the differences. The comparison comes first and yields a list of conflicts; that
 * list is then run against the proofs of the same theory or of others given with it. A theorem
 * whose proof relies on something in conflict moves to the conjectures, and an Impact records its
 * name under its theory. The helpers build small proofs whose cited law, inference or goal is the
 * only thing that matters, so each expected name can be traced to one cause.
 */
#include <gtest/gtest.h>

#include "engine/DSL.h"
#include "engine/Focus.h"
#include "theories/Conflicts.h"
#include "theories/Proofs.h"

namespace pel {
namespace {

using namespace dsl;

// Keeps the given order and repeated names, which the cases with two laws called d depend on. Each
// law gets the side condition true.
LawTable laws(std::initializer_list<std::pair<std::string, Pred>> ls) {
    std::vector<NamedLaw> out;
    for (const auto& [n, p] : ls) out.push_back({n, Law{p, SideCond::SCtrue{}}});
    return LawTable(std::move(out));
}

// The new table comes first and the old one second. Swapping them would report added laws as
// deleted and pass over the deleted ones.
Conflicts lookup(const LawTable& news, const LawTable& olds) {
    return conflictLookup(sameLaw, lawConflict, nameOrder(news), nameOrder(olds));
}

std::vector<std::string> texts(const Conflicts& cs) {
    std::vector<std::string> out;
    for (const Conflict& c : cs) out.push_back(textOf(c));
    return out;
}

// Two calls with different types give predicates that differ in nothing but the type annotation.
Pred xObs(const Type& t) { return Pred::Obs{t, Expr::Var{"x"}}; }

TEST(Conflicts, Comparison) {
    struct Case {
        LawTable news, olds;
        std::vector<std::string> want;
    };
    // A law found only in the new table is no conflict, since no existing proof can cite it. In
    // the first case a is new, b is equal on both sides and c is left over from the old table, so
    // only Del-LW(c) comes out. With two laws named d, the first pair A, A agrees and the second
    // pair B, C gives one Mod; when the new table has a single d, the unpaired old one gives a
    // Del.
    const Case cases[] = {
        {laws({{"a", pA}, {"b", pB}}), laws({{"b", pB}, {"c", pC}}), {"Del-LW(c)"}},
        {laws({{"b", pA}}), laws({{"b", pB}}), {"Mod-LW(b)"}},
        // Only a type annotation differs.
        {laws({{"a", pA}, {"b", xObs(Type::B{})}}), laws({{"b", xObs(Type::Z{})}}), {}},
        {laws({{"a", pA}, {"b", pB}}), {}, {}},
        {{}, laws({{"a", pA}, {"b", pB}}), {"Del-LW(a)", "Del-LW(b)"}},
        // Several laws of one name pair up in order.
        {laws({{"d", pA}, {"d", pB}}), laws({{"d", pA}, {"d", pC}}), {"Mod-LW(d)"}},
        {laws({{"d", pA}}), laws({{"d", pA}, {"d", pC}}), {"Del-LW(d)"}},
    };
    for (const Case& c : cases) EXPECT_EQ(texts(lookup(c.news, c.olds)), c.want);

    // Side conditions that normalise alike.
    const SideCond s1 = SideCond::SCAnd{{xNFinA, isCondP("A")}};
    // The same two conjuncts in the other order. Order must not count, but leaving a conjunct out,
    // as the check with xNFinA alone does, makes a different law.
    const SideCond s2 = SideCond::SCAnd{{isCondP("A"), xNFinA}};
    EXPECT_TRUE(sameLaw(Law{pA, s1}, Law{pA, s2}));
    EXPECT_FALSE(sameLaw(Law{pA, s1}, Law{pA, xNFinA}));
    // The name does not lead the ordering: Del with z still sorts before Mod with a.
    EXPECT_LT((Conflict{ChangeKind::Del, ComponentKind::LW, "z"}), (Conflict{ChangeKind::Mod, ComponentKind::TD, "a"}));
}

// The law is recorded in the proof's strategy rather than in a step, so an assessment that looked
// only at steps would miss it.
Proof lawReduceProof(const std::string& law, const Pred& goal) {
    return setLawReduce(NamedLaw{law, Law{goal, SideCond::SCtrue{}}}, Proof{"T", "t", goal, SideCond::SCtrue{}, Strategy{}, true, ""});
}

// Opens a reduction at the goal and adds one step to A that cites the law. No theory is passed in,
// so the cited name can be whatever form a test needs, qualified or bare.
Proof stepProof(const std::string& law, const Pred& goal) {
    Proof p{"T", "t", goal, SideCond::SCtrue{}, Strategy{Strategy::Reduce{newSection(goal)}}, true, ""};
    return addProofStep(pA, Justification{ProofRel::EQV, {}, Inference{Inference::NamedLaw{MatchType::All, law}}, {}}, p);
}

TEST(Conflicts, ImpactOnTheorems) {
    const Conflicts cs{Conflict{ChangeKind::Del, ComponentKind::LW, "c"}};
    Theory t = nmdNullPrfCtxt("T");
    // Only law c of T is in conflict. t1 cites it by its qualified name and t3 by the bare name,
    // which is taken as a law of the proof's own theory. t2 cites b, and t4 cites a law c that
    // belongs to Logic, so both stay theorems.
    t.theorems = lbuild(TrieEntries<Proof>{{"t1", lawReduceProof("T$0$c", pB)},
                                           {"t2", stepProof("T$3$b", pC)},
                                           {"t3", stepProof("c", pD)},
                                           {"t4", stepProof("Logic$0$c", pD)}});
    // The conjecture t1 is already there with a different statement, A against the theorem's B, to
    // show which one survives the demotion.
    t.conjectures = lbuild(TrieEntries<Law>{{"t1", Law{pA, SideCond::SCtrue{}}}, {"k", Law{pA, SideCond::SCtrue{}}}});
    t.laws = laws({{"t3", pD}, {"c", pC}});
    const auto [nt, impact] = assessConflictImpact(cs, t);
    EXPECT_EQ(impact, (Impact{"T", {"t1", "t3"}}));
    EXPECT_EQ(trieDom(nt.theorems), (Names{"t2", "t4"}));
    EXPECT_EQ(trieDom(nt.conjectures), (Names{"k", "t1", "t3"}));
    EXPECT_EQ(tlookup(nt.conjectures, "t1")->first, pB);  // the demoted theorem replaces the conjecture
    EXPECT_EQ(nt.laws, laws({{"c", pC}}));                // t3 was also a law
    // With no conflicts the theory comes back unchanged, along with an Impact that still names it
    // but lists no theorems.
    EXPECT_EQ(assessConflictImpact({}, t), std::make_pair(t, Impact{"T", {}}));
}

TEST(Conflicts, CaseSplitsAreAssessed) {
    const Conflicts cs{Conflict{ChangeKind::Mod, ComponentKind::LW, "c"}};
    // Borrows the section of a one-step proof to put it inside a case. The outer section has no
    // step of its own, so the citation of c is found only by descending into the cases.
    const ProofSection inner = std::get<Strategy::Reduce>(stepProof("T$0$c", pA).plan.alt).sect;
    const ProofCase pc{pA, inner, {}};
    const Argument split{Argument::CaseAnalysis{true, Ring<ProofCase>{{pc}, {pc}}}};
    const Proof p{"T", "t", pA, SideCond::SCtrue{}, Strategy{Strategy::Reduce{ProofSection{pA, fvClosed, {split}}}}, true, ""};
    EXPECT_EQ(assessProofConflicts(cs, "T", {"t", p}), Names{"t"});
    // The second argument is the theory the conflicts belong to. The step cites T$0$c, which a
    // change to a law c of U does not touch.
    EXPECT_TRUE(assessProofConflicts(cs, "U", {"t", p}).empty());
}

// A proof step of inference inf with the focus on `at` in the predicate before.
Proof defStepProof(const Inference& inf, const Pred& at) {
    // The goal is the equivalence of `at` and A, but the section starts on `at` alone with the
    // focus set on it, so the inference is applied there and not to the whole goal.
    const Pred goal = Pred::Eqv{at, pA};
    Proof p{"T", "t", goal, SideCond::SCtrue{}, Strategy{Strategy::Reduce{newSection(setPFocus(at))}}, true, ""};
    return addProofStep(pA, Justification{ProofRel::EQV, {}, inf, {}}, p);
}

// Definitions changed or dropped are conflicts; a step that reads one
// ("r", "R", "a" at its name, or a fold of it) demotes its theorem, and so
// does one that reads a definition naming it, in any theory given.
TEST(Conflicts, DefinitionsUsedByTheorems) {
    Theory olds = nmdNullPrfCtxt("T");
    // Four fates for a definition: D gets a new body, E keeps its text but names D, F stays as it
    // is, and G is dropped.
    olds.preds = lbuild(TrieEntries<Pred>{{"D", pA}, {"E", Pred::Pvar{"D"}}, {"F", pB}, {"G", pC}});
    Theory news = olds;
    news.preds = lbuild(TrieEntries<Pred>{{"D", pB}, {"E", Pred::Pvar{"D"}}, {"F", pB}});
    // E is not reported, because its own text is equal on both sides; its dependence on D matters
    // only when the proofs are assessed. The list runs by name here, so the Mod of D precedes the
    // Del of G.
    const Conflicts cs = theoryConflicts(news, olds);
    EXPECT_EQ(texts(cs), (std::vector<std::string>{"Mod-PD(D)", "Del-PD(G)"}));

    const Pred d = Pred::Pvar{"D"}, e = Pred::Pvar{"E"}, f = Pred::Pvar{"F"};
    Theory u = nmdNullPrfCtxt("U");
    // R-E expands E, whose body names the changed D. a-D has D inside a larger focus. fold-V folds
    // a D that belongs to V, r-F reads an unchanged definition, and law cites a law while only
    // definitions are in conflict, so these three stay.
    u.theorems = lbuild(TrieEntries<Proof>{{"r-D", defStepProof(Inference{Inference::NameReplace{}}, d)},
                                           {"R-E", defStepProof(Inference{Inference::RecExpand{}}, e)},
                                           {"a-D", defStepProof(Inference{Inference::IApply{}}, Pred::And{List<Pred>{d, pA}})},
                                           {"fold-G", defStepProof(Inference{Inference::NameFold{"T$0$G"}}, pC)},
                                           {"fold-V", defStepProof(Inference{Inference::NameFold{"V$0$D"}}, pC)},
                                           {"r-F", defStepProof(Inference{Inference::NameReplace{}}, f)},
                                           {"law", stepProof("T$0$x", pA)}});
    const auto [ts, impacts] = demoteAbove(cs, news, olds, TheoryStack{u});
    // The names are in character order, where capitals precede small letters: R-E comes before
    // a-D.
    EXPECT_EQ(impacts, (List<Impact>{{"U", {"R-E", "a-D", "fold-G", "r-D"}}}));
    EXPECT_EQ(trieDom(ts[0].theorems), (Names{"fold-V", "law", "r-F"}));
    EXPECT_EQ(trieDom(ts[0].conjectures), (Names{"R-E", "a-D", "fold-G", "r-D"}));
}

// An observation dropped or retyped is a conflict: a law reads it as a
// meta-variable once no theory beneath declares it. The theorems whose
// goal or side condition writes it are demoted, and those writing a
// definition whose body writes it; the others stay.
TEST(Conflicts, ObservationsWrittenByTheorems) {
    Theory olds = nmdNullPrfCtxt("T");
    // v will be dropped, w changes from Z to B, and z stays the same as the control.
    olds.obs = lbuild(TrieEntries<Type>{{"v", Type::Z{}}, {"w", Type::Z{}}, {"z", Type::Z{}}});
    Theory news = olds;
    news.obs = lbuild(TrieEntries<Type>{{"w", Type::B{}}, {"z", Type::Z{}}});
    const Conflicts cs = theoryConflicts(news, olds);
    EXPECT_EQ(texts(cs), (std::vector<std::string>{"Del-OB(v)", "Mod-OB(w)"}));

    // The annotation is neither of the declared types, so it is the name that ties the goal to the
    // observation.
    auto obsOf = [](const char* n) { return Pred(Pred::Obs{Type::Tarb{}, Expr::Var{n}}); };
    Theory u = nmdNullPrfCtxt("U");
    // D is defined in U itself, not in the theory that changed. The goal of by-D writes only D and
    // reaches v through this body.
    u.preds = lbuild(TrieEntries<Pred>{{"D", obsOf("v")}});
    // The goal A does not mention v, so the side condition is the only reason to demote this
    // theorem. The law cited in these proofs is not in conflict either.
    Proof side = stepProof("Logic$0$x", pA);
    side.side = SideCond::SCnotFreeIn{MType::PredM, Names{"v"}, "A"};
    u.theorems = lbuild(TrieEntries<Proof>{{"goal-v", stepProof("Logic$0$x", obsOf("v"))},
                                           {"goal-w", stepProof("Logic$0$x", obsOf("w"))},
                                           {"side-v", side},
                                           {"by-D", stepProof("Logic$0$x", Pred::Pvar{"D"})},
                                           {"goal-z", stepProof("Logic$0$x", obsOf("z"))}});
    const auto [ts, impacts] = demoteAbove(cs, news, olds, TheoryStack{u});
    EXPECT_EQ(impacts, (List<Impact>{{"U", {"by-D", "goal-v", "goal-w", "side-v"}}}));
    EXPECT_EQ(trieDom(ts[0].theorems), (Names{"goal-z"}));
}

// The laws another theory made from a theorem that goes (olds' g, which
// news lacks) or is demoted (d) go with it, where that theory holds no such
// theorem of its own, and the theorems citing them follow; a law of the
// name stating otherwise stays.
TEST(Conflicts, LawsMadeFromTheoremsThatGoGoWithThem) {
    const Conflicts cs{Conflict{ChangeKind::Del, ComponentKind::LW, "c"}};
    Theory olds = nmdNullPrfCtxt("T");
    // Two ways for a theorem to go: g is missing from news, while d is still there but cites the
    // deleted law c and is demoted.
    olds.theorems = lbuild(TrieEntries<Proof>{{"g", stepProof("Logic$0$x", pA)}, {"d", stepProof("T$0$c", pB)}});
    Theory news = nmdNullPrfCtxt("T");
    news.theorems = lbuild(TrieEntries<Proof>{{"d", stepProof("T$0$c", pB)}});
    Theory u = nmdNullPrfCtxt("U");
    // U has two laws named g. The first states A, as the theorem g did, and goes; the second
    // states C and must survive. Theorem u cites U$0$g and so falls as a consequence.
    u.laws = laws({{"g", pA}, {"d", pB}, {"g", pC}});
    u.theorems = lbuild(TrieEntries<Proof>{{"u", stepProof("U$0$g", pD)}, {"v", stepProof("Logic$0$x", pD)}});
    Theory v = nmdNullPrfCtxt("V");
    v.laws = laws({{"g", pA}});
    // V proves g itself, so its law g rests on its own theorem and not on the one T lost.
    v.theorems = lbuild(TrieEntries<Proof>{{"g", stepProof("Logic$0$y", pA)}});
    const auto [ts, impacts] = demoteAbove(cs, news, olds, TheoryStack{news, u, v});
    // U's entry names the laws d and g that were removed as well as the theorem u. V was not
    // affected but still gets an entry, with an empty list.
    EXPECT_EQ(impacts, (List<Impact>{{"T", {"d"}}, {"U", {"d", "g", "u"}}, {"V", {}}}));
    EXPECT_EQ(ts[1].laws, laws({{"g", pC}}));
    EXPECT_EQ(trieDom(ts[1].theorems), Names{"v"});
    EXPECT_EQ(ts[2], v);
}

// The first theory acts as the new side and the second as the old one: c is in saved but not in
// text, hence Del-LW(c). t2 cites a, which both hold, and is carried over from saved; t1 cites c
// and comes back as a conjecture. The same conflict then demotes u1 in U.
TEST(Conflicts, ReconcileBundle) {
    Theory text = nmdNullPrfCtxt("T");
    text.laws = laws({{"a", pA}});
    Theory saved = nmdNullPrfCtxt("T");
    saved.laws = laws({{"a", pA}, {"c", pC}});
    saved.theorems = lbuild(TrieEntries<Proof>{{"t1", stepProof("T$0$c", pB)}, {"t2", stepProof("T$0$a", pC)}});
    Theory above = nmdNullPrfCtxt("U");
    above.theorems = lbuild(TrieEntries<Proof>{{"u1", stepProof("T$0$c", pB)}});
    const Theory untouched = nmdNullPrfCtxt("V");
    const Reconciled r = reconcileBundle(text, saved, {above, untouched});
    EXPECT_EQ(texts(r.conflicts), std::vector<std::string>{"Del-LW(c)"});
    EXPECT_EQ(trieDom(r.theory.theorems), Names{"t2"});
    EXPECT_EQ(trieDom(r.theory.conjectures), Names{"t1"});
    ASSERT_EQ(r.others.size(), 2u);
    EXPECT_EQ(r.others[1], untouched);
    // The reconciled theory's impact comes first, followed by those of the other theories in the
    // order given.
    EXPECT_EQ(r.impacts, (List<Impact>{{"T", {"t1"}}, {"U", {"u1"}}, {"V", {}}}));
}

}  // namespace
}  // namespace pel
