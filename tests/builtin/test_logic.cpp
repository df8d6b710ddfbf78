// The laws of "Logic": golden texts, law order, the legend, and the laws
// acting as patterns.
#include <gtest/gtest.h>

#include "Golden.h"
#include "LawCheck.h"
#include "LawUse.h"
#include "builtin/Logic.h"
#include "engine/DSL.h"
#include "engine/Match.h"
#include "syntax/Print.h"

namespace pel {
namespace {

using golden::lawNames;

// Ties the name of a golden table to the accessor that returns the stored laws and to the number
// of laws expected. The accessor is held as a function pointer, so filling the array calls none of
// them and the tables are fetched when a test runs.
struct NamedGroup {
    const char* table;
    const LawTable& (*get)();
    std::size_t count;
};

const NamedGroup kGroups[] = {
    {"laws_2_1", laws_2_1, 18}, {"laws_2_2", laws_2_2, 21}, {"laws_2_3", laws_2_3, 38},
    {"laws_2_4", laws_2_4, 52}, {"laws_3", laws_3, 4},      {"laws_4_3", laws_4_3, 6},
    {"laws_4_4", laws_4_4, 4},  {"laws_4_5", laws_4_5, 2},  {"laws_4_6", laws_4_6, 13},
    {"laws_4_7", laws_4_7, 23}, {"laws_boolvar", laws_boolvar, 35},
};

TEST(LogicLaws, EveryGroupPrintsToItsGoldenLinesInLawOrder) {
    golden::GoldenFile f = golden::goldenFile("logic.txt");
    for (const NamedGroup& g : kGroups) {
        // Adds the table name to failures raised in this pass of the loop, whose own messages
        // would not say which group was being checked.
        SCOPED_TRACE(g.table);
        const LawTable& t = g.get();
        EXPECT_EQ(t.size(), g.count);
        EXPECT_TRUE(golden::matchesGolden(golden::goldenGroup(f, "Logic", g.table), golden::printedLaws(t)));
        // The golden comparison pairs entries whatever their order, so the order needs a check of
        // its own; -1 means that no entry is out of place.
        EXPECT_EQ(golden::firstDisorder(t), -1);
    }
}

TEST(LogicLaws, TheWholeTableHoldsEveryLineInLawOrder) {
    golden::GoldenFile f = golden::goldenFile("logic.txt");
    const LawTable& t = logicLawTable();
    // The sum of the eleven group sizes listed above, from 18 for laws_2_1 to 35 for laws_boolvar.
    EXPECT_EQ(t.size(), 216u);
    EXPECT_TRUE(golden::matchesGolden(golden::concatGroups(f, "Logic", "laws_", "logicLawTable"),
                                      golden::printedLaws(t)));
    EXPECT_EQ(golden::firstDisorder(t), -1);
    int withSC = 0;
    // Each entry is a name with a law, and a law is a predicate with its side condition, hence the
    // double "second". The comparison adds 1 for a nontrivial condition.
    for (const auto& nl : t) withSC += nl.second.second.kind() != SideCond::kSCtrue;
    EXPECT_EQ(withSC, 43);
}

TEST(LogicLaws, TheUncachedBuildAgreesWithTheAccessor) {
    // Compares a freshly built table with the shared one by value, so a build that depended on
    // earlier calls or an altered shared table would show.
    EXPECT_EQ(makeLogicLawTable(), logicLawTable());
    EXPECT_EQ(makeLaws_boolvar(), laws_boolvar());
}

// Orders stated independently of the comparator.
TEST(LogicLaws, OrdersAsStated) {
    const LawTable& all = logicLawTable();
    std::vector<std::string> names = lawNames(all);
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], R"(/\-=>-meet)");
    EXPECT_EQ(names[1], R"(/\-=>-meet)");
    // Two laws share this name, so the name cannot decide between them and the predicates do: the
    // one concluding A sorts before the other.
    EXPECT_EQ(all[0].second.first, dsl::pimp(dsl::pand(dsl::pA, dsl::pB), dsl::pA));  // consequent A first
    EXPECT_EQ(names.back(), "~~-idem");

    std::optional<Law> distr = lawLookup(laws_2_1(), R"(/\-\/-distr.1)");
    ASSERT_TRUE(distr);
    using namespace dsl;
    EXPECT_EQ(distr->first, peqv(pand(por(pB, pC), pA), por(pand(pB, pA), pand(pC, pA))));
    // The name occurs twice in the whole table. This pins down which law a lookup there returns,
    // namely the one that laws_2_1 holds, so users of the name get a fixed result.
    EXPECT_EQ(lawLookup(all, R"(/\-\/-distr.1)"), distr);

    struct Ends {
        const LawTable& (*get)();
        const char* first;
        const char* last;
    };
    for (const Ends& c : {Ends{laws_2_1, R"(/\-\/-absorb-R.1)", R"(\/-idem)"},
                          Ends{laws_2_2, R"(/\-\/-~-absorb.3)", "~~-idem"}}) {
        EXPECT_EQ(lawNames(c.get()).front(), c.first);
        EXPECT_EQ(lawNames(c.get()).back(), c.last);
    }
    EXPECT_EQ(lawNames(laws_4_3()),
              (std::vector<std::string>{"exists-1-pt.1", "exists-1-pt.2", "exists-1-pt.3", "exists-1-pt.4",
                                        "forall-1-pt.1", "forall-1-pt.2"}));
    EXPECT_EQ(lawNames(laws_4_6()),
              (std::vector<std::string>{R"(/\-forall-distr.1)", R"(/\-forall-distr.2)", "=>-exists-distr",
                                        "=>:exists-=>-exists:=>", R"(\/-exists-distr.1)", R"(\/-exists-distr.2)",
                                        R"(\/:forall-=>-forall:\/.1)", R"(\/:forall-=>-forall:\/.2)",
                                        R"(exists:/\-=>-/\:exists.1)", R"(exists:/\-=>-/\:exists.2)",
                                        "exists:forall-swap", "forall-=>-exists", "forall:=>-=>-=>:forall"}));
    std::vector<std::string> l47 = lawNames(laws_4_7());
    // Takes the first nine names by iterator, and the next line reads the tenth, so the table must
    // hold at least ten; the group list above expects 23.
    EXPECT_EQ(std::vector<std::string>(l47.begin(), l47.begin() + 9),
              (std::vector<std::string>{"exists-alpha", "exists-gen", "exists-vac", "exists-vac'", "forall-alpha",
                                        "forall-alpha'", "forall-spec", "forall-vac", "forall-vac'"}));
    EXPECT_EQ(l47[9], R"(free-/\-exists-distr'.1)");
    EXPECT_EQ(l47.back(), "free-cond-forall-distr'");
    EXPECT_EQ(lawNames(laws_boolvar()),
              (std::vector<std::string>{
                  "exist-bv", "exist-nbv", R"(exists-bv-/\.2)", "exists-bv-<==", "exists-bv-===.1",
                  "exists-bv-===.2", "exists-bv-==>", R"(exists-bv-\/.1)", R"(exists-bv-\/.2)",
                  R"(exists-nbv-/\.1)", R"(exists-nbv-/\.2)", "exists-nbv-<==", "exists-nbv-===.1",
                  "exists-nbv-===.2", "exists-nbv-==>", R"(exists-nbv-\/.1)", R"(exists-nbv-\/.2)", "forall-bv",
                  R"(forall-bv-/\.1)", R"(forall-bv-/\.2)", "forall-bv-<==", "forall-bv-===.1", "forall-bv-===.2",
                  "forall-bv-==>", R"(forall-bv-\/.1)", R"(forall-bv-\/.2)", "forall-nbv", R"(forall-nbv-/\.1)",
                  R"(forall-nbv-/\.2)", "forall-nbv-<==", "forall-nbv-===.1", "forall-nbv-===.2",
                  "forall-nbv-==>", R"(forall-nbv-\/.1)", R"(forall-nbv-\/.2)"}));
}

// The mend of the boolean-variable laws whose right side drops xs: sixteen
// carry "A not free in xs", the other nineteen stay trivial.
TEST(LogicLaws, BoolVarLawsThatDropXsCarryASideCondition) {
    const SideCond guard = SideCond::SCnotFreeIn{MType::PredM, Names{"xs"}, "A"};
    int guarded = 0;
    for (const auto& [name, law] : laws_boolvar()) {
        // For an equivalence this is its right side; any other law is taken whole, and the "bare"
        // flag below then exempts it.
        const Pred& right = law.first.kind() == Pred::kEqv ? law.first.as<Pred::Eqv>().right : law.first;
        bool rightBindsXs = right.kind() == Pred::kExists;
        // Constants contain no variables, so dropping the binder of xs around them leaves nothing
        // free.
        bool constant = right.kind() == Pred::kTRUE || right.kind() == Pred::kFALSE;
        bool bare = law.first.kind() != Pred::kEqv;
        SCOPED_TRACE(name);
        if (rightBindsXs || constant || bare) {
            EXPECT_EQ(law.second, SideCond(SideCond::SCtrue{}));
        } else {
            // With xs gone from the right side, a variable that xs had bound inside A would become
            // free there, changing the meaning of the rewritten predicate.
            EXPECT_EQ(law.second, guard);
            ++guarded;
        }
    }
    // Keeps the loop from passing emptily: if the tests above put every law in the exempt branch,
    // no guard would be compared at all. The remaining 19 of the 35 are the exempt ones.
    EXPECT_EQ(guarded, 16);
}

// The legend fixes what the printer cannot show: e is a meta-variable, x, y,
// z and b are variables, equations are untyped, b is Boolean, the
// substituted constants are T and F.
TEST(LogicLaws, LegendWalk) {
    // The first set lists expression meta-variables, the second ordinary variables. Both may print
    // as a bare name, which is why golden texts cannot tell them apart.
    golden::Legend legend{{"e"}, {"x", "y", "z", "b"}};
    EXPECT_EQ(golden::legendProblems(legend, logicLawTable()), std::vector<std::string>{});

    std::optional<Law> bvOr = lawLookup(laws_boolvar(), R"(forall-bv-\/.1)");
    ASSERT_TRUE(bvOr);
    const Pred& rhs = bvOr->first.as<Pred::Eqv>().right;
    ASSERT_EQ(rhs.kind(), Pred::kSub);
    const ESubst& s = rhs.as<Pred::Sub>().sub;
    ASSERT_EQ(s.vsubs.size(), 1u);
    // For "b or A" under a universal b, the case b = TRUE holds whatever A is, so what remains is
    // A with b replaced by FALSE.
    EXPECT_EQ(s.vsubs[0], (std::pair<Name, Expr>{"b", Expr::F{}}));
    EXPECT_EQ(s.focus, 0);

    std::optional<Law> onePt = lawLookup(laws_4_3(), "forall-1-pt.1");
    ASSERT_TRUE(onePt);
    const Pred& lhs = onePt->first.as<Pred::Eqv>().left;
    // Walks from the left side through the quantifier and its body to the antecedent. Each step
    // names the node kind it expects: a universal quantifier, then an implication.
    const Pred& ante = lhs.as<Pred::Forall>().body.as<Pred::Imp>().left;
    EXPECT_EQ(ante, Pred(Pred::Obs{Type::Tarb{}, Expr::Equal{Expr::Var{"x"}, Expr::Evar{"e"}}}));
}

// The laws act as patterns.
TEST(LogicLaws, LawSidesMatchGoals) {
    using namespace dsl;
    // Picks one side of a named equivalence. If the law is missing or is no equivalence, an error
    // predicate is returned in its place, so the case table can still be built.
    auto side = [](const LawTable& t, const char* name, bool left) {
        std::optional<Law> l = lawLookup(t, name);
        if (!l || l->first.kind() != Pred::kEqv) return Pred(Pred::Perror{"no law"});
        return left ? l->first.as<Pred::Eqv>().left : l->first.as<Pred::Eqv>().right;
    };
    MatchContext none;
    // A compound operand, so that a successful match has to bind the meta-variable A to a whole
    // subtree and not to a single name.
    Pred aab = pand(pA, por(pA, pB));
    Pred v = Pred::Obs{Type::Tarb{}, Expr::Equal{Expr::Var{"v"}, Expr::Num{3}}};
    // The same equation with its sides exchanged. Matching does not turn equations round, so this
    // one meets forall-1-pt.2 and not forall-1-pt.1.
    Pred w = Pred::Obs{Type::Tarb{}, Expr::Equal{Expr::Num{3}, Expr::Var{"v"}}};
    Pred pv = Pred::Obs{Type::B{}, Expr::Var{"p"}};
    QVars qvu{Names{"v"}, Names{"us"}};
    struct Case {
        const char* what;
        Pred pattern;
        Pred goal;
        bool matches;
    };
    const Case cases[] = {
        {R"(\/-unit.1 left)", side(laws_2_2(), R"(\/-unit.1)", true), por(aab, Pred::FALSE{}), true},
        {R"(\/-unit.1 left, wrong unit)", side(laws_2_2(), R"(\/-unit.1)", true), por(aab, Pred::TRUE{}), false},
        {"forall-1-pt.1 left, other names", side(laws_4_3(), "forall-1-pt.1", true),
         mkForall(qvu, pimp(v, pP)), true},
        {"forall-1-pt.1 left, equation turned", side(laws_4_3(), "forall-1-pt.1", true),
         mkForall(qvu, pimp(w, pP)), false},
        {"forall-1-pt.2 left, equation turned", side(laws_4_3(), "forall-1-pt.2", true),
         mkForall(qvu, pimp(w, pP)), true},
        {"~~-idem left", side(laws_2_2(), "~~-idem", true), Pred(Pred::Not{Pred(Pred::Not{pv})}), true},
        {"~~-idem left, single negation", side(laws_2_2(), "~~-idem", true), Pred(Pred::Not{pv}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The goal comes before the pattern in the argument list. Both are predicates, so the
        // compiler would not notice them being swapped.
        EXPECT_EQ(pMatch(none, c.goal, c.pattern).has_value(), c.matches);
    }
    MatchResult r = pMatch(none, por(aab, Pred::FALSE{}), side(laws_2_2(), R"(\/-unit.1)", true));
    ASSERT_TRUE(r);
    EXPECT_EQ(tlookup(r->binds.pbinds, "A"), std::optional<Pred>(aab));
}

}  // namespace
}  // namespace pel

namespace pel {
namespace {

// Logic's one construct: a variable element, the token ":=", an expression.
TEST(LogicLang, AssignmentConstruct) {
    Trie<LangSpec> lang = makeLogicLang();
    EXPECT_EQ(trieDom(lang), List<std::string>{"asg"});
    std::optional<LangSpec> asg = tlookup(lang, "asg");
    ASSERT_TRUE(asg);
    // There are two elements but three syntax items: the token stands between the variable and the
    // expression and takes no element of its own.
    ASSERT_EQ(asg->elems.size(), 2u);
    EXPECT_EQ(asg->elems[0].kind(), LElem::kLVar);
    EXPECT_EQ(asg->elems[1].kind(), LElem::kLExpr);
    ASSERT_EQ(asg->syn.size(), 3u);
    ASSERT_EQ(asg->syn[1].kind(), SynSpec::kSSTok);
    EXPECT_EQ(asg->syn[1].as<SynSpec::SSTok>().tok, ":=");
}

}  // namespace
}  // namespace pel

namespace pel {
namespace {

// The record: the empty theory "Logic" with its syntax dependency, operator
// types, assignment construct and laws.
TEST(LogicTheory, RecordFields) {
    const Theory& t = logicProofContext();
    EXPECT_EQ(t.thryName, "Logic");
    EXPECT_EQ(t.thrySeqNo, 0);
    EXPECT_EQ(t.modified, ModLevel::Transient);
    EXPECT_EQ(t.syntaxDeps, Names{std::string(rootName)});
    EXPECT_EQ(t.types, boolOpTypes());
    EXPECT_EQ(t.laws, logicLawTable());
    EXPECT_EQ(t.lang, makeLogicLang());
    EXPECT_EQ(trieDom(t.lang), List<std::string>{"asg"});
    EXPECT_TRUE(trieDom(t.precs).empty());
    EXPECT_TRUE(trieDom(t.conjectures).empty());
    EXPECT_TRUE(trieDom(t.theorems).empty());
    EXPECT_TRUE(trieDom(t.langDefs).empty());
    EXPECT_TRUE(trieDom(t.obs).empty());
    EXPECT_TRUE(t.proofDeps.empty());
    EXPECT_EQ(makeLogicProofContext(), t);
    // Two calls must give the same address, so callers share one record; the line above shows that
    // the building function produces an equal one.
    EXPECT_EQ(&logicProofContext(), &logicProofContext());
}

// The boolean-variable laws whose right side drops xs: with xs matching no
// variable they rewrite as before; where xs takes a variable free in A they
// no longer apply.
TEST(LogicTheory, BoolVarLawsNoLongerFreeTheVariablesXsTakes) {
    using namespace dsl;
    const Pred yIs0 = Pred::Obs{Type::Tarb{}, Expr::Equal{Expr::Var{"y"}, Expr::Num{0}}};
    const Pred zIs0 = Pred::Obs{Type::Tarb{}, Expr::Equal{Expr::Var{"z"}, Expr::Num{0}}};
    // The laws name b themselves. A goal binding b alone leaves nothing for xs, while one binding
    // b and y leaves y for it.
    const QVars b{Names{"b"}, Names{}}, by{Names{"b", "y"}, Names{}};
    auto law = [](const char* n) {
        std::optional<Law> l = lawLookup(laws_boolvar(), n);
        if (!l) ADD_FAILURE() << "no law " << n;
        // A missing law is reported and replaced by a FALSE law, so that the remaining cases still
        // run.
        return l.value_or(Law{Pred::FALSE{}, SideCond::SCtrue{}});
    };
    struct Case {
        const char* law;
        Pred goal;
        bool rewrites;
    };
    // Cases two to four show the rule. With b alone bound the law rewrites. With y bound too, xs
    // takes y, and since A is "y = 0", the condition that xs is not free in A fails. With A as "z
    // = 0" the same binder does no harm, and the law rewrites again.
    const Case cases[] = {
        {R"(forall-bv-\/.1)", mkForall(b, por(bp, yIs0)), true},
        {"forall-bv-==>", mkForall(b, pimp(bp, yIs0)), true},
        {"forall-bv-==>", mkForall(by, pimp(bp, yIs0)), false},
        {"forall-bv-==>", mkForall(by, pimp(bp, zIs0)), true},
        {R"(forall-nbv-\/.2)", mkForall(by, por(yIs0, nbp)), false},
        {"exists-bv-===.1", mkExists(by, peqv(bp, yIs0)), false},
        {"exists-bv-===.1", mkExists(b, peqv(bp, yIs0)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.law + std::string(" on ") + predText(c.goal));
        EXPECT_EQ(golden::rewriteLeft(law(c.law), c.goal).has_value(), c.rewrites);
    }
    // The rewrite still happens, to A with b := FALSE; here y stays free
    // because nothing bound it.
    std::optional<Pred> r = golden::rewriteLeft(law(R"(forall-bv-\/.1)"), mkForall(b, por(bp, yIs0)));
    ASSERT_TRUE(r);
    // The rewrite leaves the substitution as a node and does not carry it out, even though b does
    // not occur in "y = 0"; comparing with the plain equation would fail.
    EXPECT_EQ(*r, Pred(Pred::Sub{yIs0, indSub(Expr::F{}, "b")}));
}

}  // namespace
}  // namespace pel
