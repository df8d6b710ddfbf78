/*
 * Checks the theory record and the proof types it holds: starting values, classes of theory names,
 * updates and lookups of the tables, and the ordering of strategies and theories. Updates are
 * treated as functions that return a new stack or table and leave their argument alone, so several
 * checks can start from the same theory. A stack is written top first, and updates of the top
 * leave the theories below equal to what they were.
 */
#include <gtest/gtest.h>

#include <string>

#include "theories/Theories.h"

namespace pel {
namespace {

Pred pv(const std::string& n) { return Pred::Pvar{n}; }

Theory named(const std::string& n) { return nmdNullPrfCtxt(n); }

TEST(TheoryRecord, EmptyAndRootTheories) {
    const Theory t = nmdNullPrfCtxt("Sets");
    EXPECT_EQ(t.thryName, "Sets");
    EXPECT_EQ(t.thrySeqNo, 0);
    EXPECT_EQ(t.modified, ModLevel::Transient);
    EXPECT_TRUE(t.laws.empty());
    EXPECT_TRUE(isFullyVerified(t));
    EXPECT_EQ(nullPrfCtxt().thryName, "null");

    const Theory& r = rootTheory();
    EXPECT_EQ(r.thryName, "_ROOT");
    EXPECT_TRUE(isSPC(r));
    EXPECT_FALSE(isSTD(r));
    EXPECT_FALSE(isEmptyTrie(r.precs));
    EXPECT_FALSE(isEmptyTrie(r.types));
    // With precs and types emptied, the root must equal a new theory of the same name. The
    // comparison covers the whole record, so filling another table of the root makes it fail.
    Theory stripped = r;
    stripped.precs = Trie<Precs>();
    stripped.types = Trie<Type>();
    EXPECT_EQ(stripped, nmdNullPrfCtxt("_ROOT"));
    EXPECT_EQ(newPLT("c1").thryName, "_PLT_c1");
    EXPECT_TRUE(isPLT(newPLT("c1")));
}

// A leading underscore makes a name special, and a non-empty name without one is standard. The
// empty name is neither. "_HYP" is special but no hypothesis name, since the prefix needs its
// closing underscore as in "_HYP_c".
TEST(TheoryRecord, NameTests) {
    struct Case {
        std::string name;
        bool spt, std, hyp, plt;
    };
    const Case cases[] = {
        {"", false, false, false, false},       {"_", true, false, false, false},
        {"_HYP", true, false, false, false},     {"_HYP_c", true, false, true, false},
        {"_PLT_x", true, false, false, true},    {"Logic", false, true, false, false},
        {"a$b", false, true, false, false},     {"_ROOT", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isSPTName(c.name), c.spt);
        EXPECT_EQ(isSPCName(c.name), c.spt);
        EXPECT_EQ(isSTDName(c.name), c.std);
        EXPECT_EQ(isHYPName(c.name), c.hyp);
        EXPECT_EQ(isPLT(named(c.name)), c.plt);
    }
}

// The theory counts as fully verified even though the dummy proof is not marked done. Adding a
// second law "L" ends that, although the theorem table still has an entry "L". Both laws stay in
// the table, and lookup finds the new one because it stands first.
TEST(TheoryRecord, AddLawPutsNewEntryFirstAndUpgrades) {
    Theory t = named("T");
    t.laws = freelaw("L", pv("A"));
    t.theorems = tupdate("L", dummyProof(), Trie<Proof>());
    EXPECT_TRUE(isFullyVerified(t));
    const TheoryStack s = addLaw("L", trivSC(pv("B")), TheoryStack{t, rootTheory()});
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].laws.size(), 2u);
    EXPECT_EQ(lawsLkp("L", s[0])->first, pv("B"));
    EXPECT_EQ(s[0].modified, ModLevel::Upgrade);
    EXPECT_FALSE(isFullyVerified(s[0]));
    EXPECT_EQ(s[1], rootTheory());
    EXPECT_EQ(t.laws.size(), 1u);  // the argument is unchanged
}

// Without a top theory there is nothing to update, so the empty stack comes back and no error is
// raised.
TEST(TheoryRecord, UpdatesOnEmptyStackReturnIt) {
    EXPECT_TRUE(addLaw("L", trivSC(pv("A")), TheoryStack{}).empty());
    EXPECT_TRUE(setTopTheorems(Trie<Proof>(), TheoryStack{}).empty());
    EXPECT_TRUE(setTopConjectures(Trie<Law>(), TheoryStack{}).empty());
}

TEST(TheoryRecord, TablesAndLookups) {
    Theory t = named("T");
    t.obs = tupdate("x", Type(Type::Z{}), tupdate("y", Type(Type::Z{}), Trie<Type>()));
    t.types = tupdate("x", Type(Type::B{}), Trie<Type>());
    // When a name is in both tables, the entry in types wins over the one in obs: "x" reads as B,
    // while "y", found only in obs, reads as Z.
    EXPECT_EQ(tlookup(obstypes(t), "x"), Type(Type::B{}));
    EXPECT_EQ(tlookup(obstypes(t), "y"), Type(Type::Z{}));
    EXPECT_EQ(getObservables(t), (Names{"x", "y"}));

    const Trie<Proof> thms = lbuild(TrieEntries<Proof>{{"a", dummyProof()}, {"b", dummyProof()}});
    const Trie<Law> conjs = lbuild(TrieEntries<Law>{{"b", trivSC(pv("B"))}, {"c", trivSC(pv("C"))}});
    // The conjectures are what is returned, less those that have a theorem: "b" goes, "c" stays,
    // and the theorem "a" has no effect.
    EXPECT_EQ(trieDom(removeTheorems(thms, conjs)), Names{"c"});

    t.conjectures = conjs;
    // The new table is returned and t keeps its own, so the removal on the next line starts again
    // from "b" and "c".
    EXPECT_EQ(trieDom(addConjecture("a", trivSC(pv("A")), t)), (Names{"a", "b", "c"}));
    EXPECT_EQ(trieDom(remConjecture("b", t)), Names{"c"});
    EXPECT_EQ(conjecturesLkp("c", t)->first, pv("C"));

    const TheoryStack s{named("A"), named("B"), rootTheory()};
    const auto groups = envNmdCtxtLaws(s);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].first, "A");
    EXPECT_EQ(groups[2].first, "_ROOT");
    EXPECT_EQ(envAllTypes(s).size(), 3u);
}

// Repeats count: two "a" need two in the other list, so {a, a} is not within {a, b}. The empty
// list is within the empty list.
TEST(TheoryRecord, Within) {
    EXPECT_TRUE(within(Names{}, Names{}));
    EXPECT_TRUE(within(Names{"a", "c"}, Names{"a", "b", "c"}));
    EXPECT_FALSE(within(Names{"a", "a"}, Names{"a", "b"}));
    EXPECT_FALSE(within(Names{"a"}, Names{}));
    EXPECT_FALSE(within(Names{"b"}, Names{"c"}));
}

TEST(ProofTypes, DummyProofAndOrders) {
    const Proof& d = dummyProof();
    EXPECT_EQ(d.thname, "-?-");
    EXPECT_EQ(d.pname, "-dummy-");
    EXPECT_EQ(d.goal, pv("Nonsense"));
    EXPECT_FALSE(d.done);
    EXPECT_EQ(d.prover, "?");
    EXPECT_TRUE(std::holds_alternative<Strategy::NoStrategy>(d.plan.alt));

    const ProofSection sec{pv("A"), fvClosed, {}};
    const Strategy red{Strategy::Reduce{sec}};
    const Strategy ass1{Strategy::Assume{pv("C"), red}};
    const Strategy ass2{Strategy::Assume{pv("C"), Strategy{}}};
    EXPECT_EQ(ass1, (Strategy{Strategy::Assume{pv("C"), red}}));
    // Strategies compare by constructor first and by contents only when the constructors agree. So
    // red comes before both Assume values whatever they hold, and ass2 comes before ass1 through
    // the inner plan.
    EXPECT_LT(Strategy{}, red);
    EXPECT_LT(ass2, ass1);  // inner NoStrategy before Reduce
    EXPECT_LT(red, ass2);   // constructor order first
    const StrategyChoice a{StrategyChoice::SSAss{StrategyChoice{StrategyChoice::SSL2R{}}}};
    const StrategyChoice b{StrategyChoice::SSAss{StrategyChoice{StrategyChoice::SSRB{}}}};
    EXPECT_LT(a, b);

    Theory t = named("T");
    t.theorems = tupdate("p", d, Trie<Proof>());
    Theory u = t;
    EXPECT_EQ(t, u);
    // Only the plan changes, from NoStrategy to Reduce. The order of two theories therefore
    // reaches through the theorem table into the strategy of a proof.
    u.theorems = tupdate("p", Proof{d.thname, d.pname, d.goal, d.side, red, false, d.prover}, Trie<Proof>());
    EXPECT_LT(t, u);
}

}  // namespace
}  // namespace pel
