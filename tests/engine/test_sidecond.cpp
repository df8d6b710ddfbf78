// Side conditions: the normal form, its merges and texts, and the helpers
// on side conditions and constraint lists.
#include <gtest/gtest.h>

#include "engine/SCNF.h"
#include "engine/SideConds.h"
#include "test_manip_util.h"

namespace pel {
namespace {

using namespace mtest;

// Checks side conditions from the smallest piece up: merging two atoms, merging singles, which
// pair a condition flag with an optional atom, and then normalising whole side conditions into
// tables keyed by meta-variable. An SCequal atom gives the exact free variables, SCsub gives names
// they must lie within, and SCdisj gives names that must not occur. Implication, printing and
// ordering are tested on those normal forms. The remaining tests cover helpers that split side
// conditions, query them and apply them to bindings.
SCAtom equalA(Names ns) { return SCAtom::SCequal{std::move(ns)}; }
SCAtom subA(Names ns) { return SCAtom::SCsub{std::move(ns)}; }
SCAtom disjA(Names ns) { return SCAtom::SCdisj{std::move(ns)}; }
SCSingle single(SCAtom a, bool cond = false) { return {cond, std::move(a)}; }

TEST(SCNFMerge, AtomTable) {
    // An empty result means that the two atoms contradict each other. For example, exactly {x, z}
    // cannot lie within {x, y}, because z is outside. Two covers without a common name are no
    // contradiction, since a term with no free variables satisfies both.
    const std::optional<SCAtom> none;
    struct Row {
        SCAtom fresh, old;
        std::optional<SCAtom> out;
    } rows[] = {
        {equalA({"x"}), equalA({"x"}), equalA({"x"})},
        {equalA({"x"}), equalA({"y"}), none},
        {equalA({"x"}), subA({"x", "y"}), equalA({"x"})},
        {equalA({"x", "z"}), subA({"x", "y"}), none},
        {equalA({"x"}), disjA({"y"}), equalA({"x"})},
        {equalA({"x"}), disjA({"x"}), none},
        {subA({"x", "y"}), equalA({"y"}), equalA({"y"})},
        {subA({"z", "y", "x"}), subA({"x", "y"}), subA({"y", "x"})},  // the first list's order
        {subA({"x"}), subA({"y"}), equalA({})},                       // narrowed to nothing: closed
        {subA({"x", "y"}), disjA({"x"}), subA({"y"})},
        {subA({"x"}), disjA({"x"}), equalA({})},
        {disjA({"y"}), equalA({"x"}), equalA({"x"})},
        {disjA({"x"}), equalA({"x"}), none},
        {disjA({"x"}), subA({"x", "y"}), subA({"y"})},
        {disjA({"y", "z"}), disjA({"x", "y"}), disjA({"x", "y", "z"})},  // held names first, new ones after
    };
    for (const auto& r : rows)
        EXPECT_EQ(mergeSCSet(r.fresh, r.old), r.out) << textOf(r.fresh) << " into " << textOf(r.old);
}

TEST(SCNFMerge, Singles) {
    // The flag with no atom says that the meta-variable is a condition and leaves its free
    // variables unconstrained.
    const SCSingle cond{true, std::nullopt};
    EXPECT_EQ(mergeSCSingle(cond, single(disjA({"x"}))), single(disjA({"x"}), true));
    EXPECT_EQ(mergeSCSingle(single(disjA({"x"})), cond), single(disjA({"x"}), true));
    // Contradictory atoms make the whole merge fail; the flag on one side does not save it.
    EXPECT_EQ(mergeSCSingle(single(equalA({"x"})), single(disjA({"x"}), true)), std::nullopt);
    // Exactly {x} already excludes y, so the new constraint adds nothing.
    EXPECT_EQ(mergeSCintoSingle(notinE("E", {"y"}), single(equalA({"x"}))), single(equalA({"x"})));
    // Names from a side condition are sorted and stripped of duplicates on the way in: y, x, y
    // gives x, y.
    EXPECT_EQ(atomicSC2Single(notinP("P", {"y", "x", "y"})), single(disjA({"x", "y"})));
    EXPECT_EQ(atomicSC2Single(condP("P")), cond);
    // scTrue concerns no single meta-variable, so there is no single to build and the call ends
    // the process.
    EXPECT_DEATH(atomicSC2Single(scTrue), "atomicSC2Single");
}

TEST(SCNFNormalise, Cases) {
    const SCNF T = SCNF::SCNFtrue{}, F = SCNF::SCNFfalse{};
    // A contradiction about one meta-variable makes the whole form false, even when another has a
    // condition that could be met, as in "false absorbs". A type meta-variable leaves no trace, so
    // a side condition about nothing else normalises to true.
    struct Row {
        const char* what;
        SideCond sc;
        SCNF out;
    } rows[] = {
        {"true", scTrue, T},
        {"empty conjunction", scAnd({}), T},
        {"type meta-variables dropped", SideCond::SCisCond{MType::TypeM, "T"}, T},
        {"notin with are-the-free on one name", scAnd({notinE("E", {"x"}), freeE("E", {"x"})}), F},
        {"disjoint notin kept", scAnd({notinE("E", {"y"}), freeE("E", {"x"})}), scAreTheFreeOfENF("E", {"x"})},
        {"covers intersect", scAnd({coverE("E", {"x", "y"}), coverE("E", {"y", "z"})}), scCoverTheFreeOfENF("E", {"y"})},
        {"cover less notin is closed", scAnd({coverE("E", {"x"}), notinE("E", {"x"})}), scAreTheFreeOfENF("E", {})},
        {"notins accumulate", scAnd({notinP("P", {"x"}), notinP("P", {"y"})}), scNotFreeInPNF("P", {"x", "y"})},
        {"condition alone", condP("P"), scIsCondPNF("P")},
        {"false absorbs", scAnd({notinE("E", {"x"}), freeE("E", {"x"}), condP("P")}), F},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(normaliseSC(r.sc), r.out) << r.what;
        // The invariant is checked on the true and false forms as well as on the tables.
        EXPECT_TRUE(inv_SCNF(normaliseSC(r.sc))) << r.what;
    }
    // The condition flag stays once set.
    const SCNF nf = normaliseSC(scAnd({condP("P"), notinP("P", {"x"}), freeP("P", {"y"})}));
    // Exactly {y} already excludes x, so the notin disappears into it, while the flag set by the
    // first condition is kept.
    EXPECT_EQ(pSCNFlookup(nf, "P"), single(equalA({"y"}), true));
    EXPECT_EQ(eSCNFlookup(nf, "P"), std::nullopt);
    // A false form has no entry to return, so an empty lookup does not by itself mean that the
    // meta-variable is unconstrained.
    EXPECT_EQ(pSCNFlookup(SCNF::SCNFfalse{}, "P"), std::nullopt);
    // Separate tables for the two kinds.
    const SCNF both = normaliseSC(scAnd({notinE("M", {"x"}), notinP("M", {"y"})}));
    // M is used both as an expression and as a predicate meta-variable, and the two constraints
    // must not merge.
    EXPECT_EQ(eSCNFlookup(both, "M"), single(disjA({"x"})));
    EXPECT_EQ(pSCNFlookup(both, "M"), single(disjA({"y"})));
}

TEST(SCNFNormalise, Implication) {
    // Both conditions merge into one atom excluding x and y, against which the next checks are
    // made.
    const SCNF nf = normaliseSC(scAnd({notinP("P", {"x"}), notinP("P", {"y"})}));
    EXPECT_TRUE(nscImplies(nf, notinP("P", {"x"})));
    EXPECT_TRUE(nscImplies(nf, notinP("P", {"y", "x"})));
    EXPECT_FALSE(nscImplies(nf, notinP("P", {"z"})));
    EXPECT_FALSE(nscImplies(nf, condP("P")));
    // A contradiction implies everything, even about a meta-variable it never mentions.
    EXPECT_TRUE(nscImplies(SCNF::SCNFfalse{}, condP("Q")));
    // Conditions on type meta-variables normalise to true, so they follow from whatever is known.
    EXPECT_TRUE(nscImplies(nf, SideCond::SCisCond{MType::TypeM, "P"}));
    EXPECT_TRUE(scImplies(scAnd({notinP("P", {"x"}), notinP("Q", {"y"})}), notinP("P", {"x"})));
    EXPECT_FALSE(scImplies(notinP("P", {"x"}), notinP("Q", {"y"})));
    // Exactly {x} lies within {x, y}; the reverse implication would not hold, since a cover also
    // allows fewer or other names from its list.
    EXPECT_TRUE(scImplies(freeE("E", {"x"}), coverE("E", {"x", "y"})));
}

TEST(SCNFText, PrintedForms) {
    EXPECT_EQ(showSCNF(SCNF::SCNFtrue{}), "SCNF-TRUE");
    EXPECT_EQ(showSCNF(SCNF::SCNFfalse{}), "SCNF-FALSE");
    EXPECT_EQ(showSCNF(SCNF::SCNFcond{}), "");
    EXPECT_EQ(textOf(single(disjA({"x", "y"}))), "SCSingle False (Just (SCdisj [\"x\",\"y\"]))");
    EXPECT_EQ(textOf(SCSingle{true, std::nullopt}), "SCSingle True Nothing");
    EXPECT_EQ(textOf(equalA({})), "SCequal []");
    // The meta-variable's name follows the table label directly, so PVARSP is the label PVARS with
    // the name P.
    EXPECT_EQ(showSCNF(normaliseSC(scAnd({notinP("P", {"x"}), notinP("P", {"y"})}))),
              "SCNF-PVARSP  |->  SCSingle False (Just (SCdisj [\"x\",\"y\"]))\n\n");
    // The expression table is printed before the predicate table, and each entry ends with a blank
    // line.
    EXPECT_EQ(showSCNF(normaliseSC(scAnd({coverE("e", {"x"}), condP("Q")}))),
              "SCNF-EVARSe  |->  SCSingle False (Just (SCsub [\"x\"]))\n\n"
              "SCNF-PVARSQ  |->  SCSingle True Nothing\n\n");
    EXPECT_EQ(showSCNFcond("X", {}), "");
    EXPECT_TRUE(inv_SetSC(equalA({})));
    // An empty cover would say the same as an empty SCequal, so only the latter is valid and
    // closedness has a single form.
    EXPECT_FALSE(inv_SetSC(subA({})));
    EXPECT_TRUE(inv_SetSC(disjA({"x"})));
}

TEST(SCNFOrder, ConstructorsThenFields) {
    EXPECT_LT(SCNF(SCNF::SCNFtrue{}), SCNF(SCNF::SCNFcond{}));
    EXPECT_LT(SCNF(SCNF::SCNFcond{}), SCNF(SCNF::SCNFfalse{}));
    // The constructor decides before the names do: z sorts after a, yet SCequal still comes first.
    EXPECT_LT(equalA({"z"}), subA({"a"}));
    EXPECT_LT(disjA({"a"}), disjA({"a", "b"}));
    // Singles compare by flag first, then by atom, and a missing atom sorts before a present one.
    EXPECT_LT((SCSingle{false, std::nullopt}), single(equalA({})));
    EXPECT_LT(single(disjA({"x"})), (SCSingle{true, std::nullopt}));
    EXPECT_LT(scNotFreeInPNF("P", {"x"}), scNotFreeInPNF("Q", {"x"}));
}

TEST(SideConds, Partition) {
    const SideCond c1 = notinP("P", {"x"}), c2 = notinP("P", {"y"}), c3 = condP("P");
    const SideCond ce = notinE("e", {"x"});
    // Conditions are grouped by kind and then by meta-variable, and the type condition lands in
    // neither table. A lone condition such as ce is stored as it is, while several on P are joined
    // into a conjunction.
    auto [et, pt] = partitionSC(scAnd({c1, ce, c2, SideCond::SCisCond{MType::TypeM, "T"}}));
    EXPECT_EQ(flattenTrie(et), (TrieEntries<SideCond>{{"e", ce}}));
    EXPECT_EQ(flattenTrie(pt), (TrieEntries<SideCond>{{"P", scAnd({c1, c2})}}));
    auto [et3, pt3] = partitionSC(scAnd({c1, scAnd({c2}), c3}));
    EXPECT_TRUE(isEmptyTrie(et3));
    // The nested conjunction is flattened, but the given order is not kept: c3 was last and now
    // comes first.
    EXPECT_EQ(tlookup(pt3, "P"), scAnd({c3, c1, c2}));
    auto [e0, p0] = partitionSC(scTrue);
    EXPECT_TRUE(isEmptyTrie(e0) && isEmptyTrie(p0));
}

TEST(SideConds, AtomicAccessors) {
    EXPECT_EQ(scMetaType(notinE("e", {"x"})), MType::ExprM);
    EXPECT_EQ(scMetaVar(coverE("f", {})), "f");
    // The names come back as written, b before a, without sorting.
    EXPECT_EQ(scVars(freeP("P", {"b", "a"})), (Names{"b", "a"}));
    EXPECT_EQ(scVars(condP("P")), Names{});
    EXPECT_DEATH(scMetaType(scTrue), "scMetaType");
    // A conjunction is refused even when it has just one member.
    EXPECT_DEATH(scMetaVar(scAnd({condP("P")})), "scMetaVar");
}

TEST(SideConds, TranslateAndSmallHelpers) {
    const Trie<QVars> qb = lbuild(TrieEntries<QVars>{{"Q", qv({"x", "y"}, {"zs"})}});
    const List<Trie<Type>> k1{lbuild(TrieEntries<Type>{{"ok", Type::B{}}})};
    const List<Trie<Expr>> k2{lbuild(TrieEntries<Expr>{{"c", N(1)}})};
    // A bound Q expands to its ordinary variables followed by its list variables. A known
    // observable or constant stands for itself, and an unknown name gets a leading question mark.
    EXPECT_EQ(translateQVar(qb, k1, k2, "Q"), (Names{"x", "y", "zs"}));
    EXPECT_EQ(translateQVar(qb, k1, k2, "ok"), Names{"ok"});
    EXPECT_EQ(translateQVar(qb, k1, k2, "c"), Names{"c"});
    EXPECT_EQ(translateQVar(qb, k1, k2, "v"), Names{"?v"});
    // Only the first occurrence is removed.
    EXPECT_EQ(rems(Names{"a", "b", "a"}, "a"), (Names{"b", "a"}));
    EXPECT_EQ(meq(1, 1), std::optional<int>(1));
    EXPECT_EQ(meq(1, 2), std::nullopt);
    // A pair is usable when its condition constrains variables and its set is not empty; the next
    // two lines each break one of these.
    EXPECT_TRUE(useableCondFVSetPair({notinP("P", {"x"}), Names{"x"}}));
    EXPECT_FALSE(useableCondFVSetPair({condP("P"), Names{"x"}}));
    EXPECT_FALSE(useableCondFVSetPair({notinP("P", {"x"}), Names{}}));
    EXPECT_EQ(stripCondSet(CondSet{{}, FVAtom::Enum{Names{"x"}}}), Names{"x"});
    // Only a plain enumeration without conditions yields names, so an empty result may also mean
    // that the set could not be enumerated.
    EXPECT_EQ(stripCondSet(CondSet{{}, FVAtom::NameE{"e", {}}}), Names{});
    EXPECT_EQ(stripCondSet(CondSet{List<SetCond>{{"v", FVAtom::NameP{"P", {}}}}, FVAtom::Enum{Names{"x"}}}), Names{});
    // No conjunction is built for zero or one name, which keeps the results equal to scTrue and to
    // the bare condition.
    EXPECT_EQ(scmap([](const Name& m) { return condP(m); }, Names{}), scTrue);
    EXPECT_EQ(scmap([](const Name& m) { return condP(m); }, Names{"P"}), condP("P"));
    EXPECT_EQ(scmap([](const Name& m) { return condP(m); }, Names{"P", "Q"}), scAnd({condP("P"), condP("Q")}));
    EXPECT_TRUE(disjoint(Names{"a"}, Names{"b"}));
    EXPECT_FALSE(issubset(Names{"a", "c"}, Names{"c", "b"}));
    EXPECT_EQ(remRng([](int v, int k) { return v * k; }, List<std::pair<Name, int>>{{"a", 2}}, 3),
              (List<std::pair<Name, int>>{{"a", 6}}));
    EXPECT_EQ(to(1, std::string("a")), (std::pair<std::string, int>{"a", 1}));
}

TEST(SideConds, SstripTargetted) {
    // Removing x empties the list of b, and one emptied list makes the whole call fail. The last
    // check shows that a repeated x loses just its first occurrence.
    const NameLists seq2{{"a", Names{"x", "y"}}, {"b", Names{"x"}}};
    EXPECT_EQ(sstripTargetted(Names{"x"}, {}, seq2), std::nullopt);
    EXPECT_EQ(sstripTargetted(Names{"x"}, {}, NameLists{{"a", Names{"x", "y"}}}), (NameLists{{"a", Names{"y"}}}));
    // Accepted pairs (most recent first) come first, in acceptance order.
    EXPECT_EQ(sstripTargetted(Names{"x"}, NameLists{{"q", Names{"2"}}, {"p", Names{"1"}}},
                              NameLists{{"a", Names{"x", "y", "x"}}}),
              (NameLists{{"p", Names{"1"}}, {"q", Names{"2"}}, {"a", Names{"y", "x"}}}));
}

TEST(SideConds, LawVarConstraints) {
    const SideCond nf1 = notinP("P", {"x", "y"}), af = freeE("e", {"x"}), cd = condP("Q");
    const auto cs = buildLawVarConstraints(List<std::pair<SideCond, int>>{{nf1, 1}, {af, 2}, {cd, 3}});
    using Entries = List<std::pair<SideCond, int>>;
    // The constraints are turned round from conditions to variables: x collects both conditions
    // that name it, in the given order. The condition on Q names no variable, so its 3 appears
    // nowhere.
    EXPECT_EQ(cs, (LawVarConstraints<int>{{"x", Entries{{nf1, 1}, {af, 2}}}, {"y", Entries{{nf1, 1}}}}));
    // f for not-free-in, g for are-the-free-of; pairs without constraints
    // stay, constraints without pairs are dropped.
    auto f = [](const std::string& v, int b) { return v + "-f" + std::to_string(b); };
    auto g = [](const std::string& v, int b) { return v + "-g" + std::to_string(b); };
    // Each result feeds the next constraint: X becomes X-f1 through the notin and then X-f1-g2
    // through the are-the-free. Here a and z have no constraints, and y has no pair.
    const List<std::pair<Name, std::string>> pairs{{"a", "A"}, {"x", "X"}, {"z", "Z"}};
    EXPECT_EQ(applyLawConstraints(std::pair(f, g), cs, pairs),
              (List<std::pair<Name, std::string>>{{"a", "A"}, {"x", "X-f1-g2"}, {"z", "Z"}}));
}

TEST(SideConds, CheckPBindings) {
    const TypeContext tc{lbuild(TrieEntries<Type>{{"b", Type::B{}}, {"n", Type::Z{}}})};
    EXPECT_TRUE(checkPBindings(tc, {}));
    EXPECT_TRUE(checkPBindings(tc, lbuild(TrieEntries<Pred>{{"P", PV("Q")}})));
    EXPECT_TRUE(checkPBindings(tc, lbuild(TrieEntries<Pred>{{"P", obs(V("b"))}, {"Q", PV("Q")}})));
    // One observation of a non-boolean type is enough to reject all the bindings; predicate
    // variables such as Q above pass without a type entry.
    EXPECT_FALSE(checkPBindings(tc, lbuild(TrieEntries<Pred>{{"P", obs(V("b"))}, {"R", obs(V("n"))}})));
}

}  // namespace
}  // namespace pel
