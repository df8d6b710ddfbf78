// Match context, bindings and results; quantifier-list, name, type and
// expression matching.
#include <gtest/gtest.h>

#include "engine/Match.h"
#include "test_match_util.h"

namespace pel {
namespace {

using namespace mtest;

// ---- Bindings and results ----------------------------------------------------------------

TEST(MatchBindings, MergeWithEmptyOrItselfGivesTheSame) {
    // Dereferencing without a check is fine here: P and e go into different tables, so this merge
    // has nothing to conflict.
    Binding b = *mrgB(bindP("P", tru()), bindE("e", N(1)));
    EXPECT_EQ(mrgB(nullBinds, b), b);
    EXPECT_EQ(mrgB(b, nullBinds), b);
    EXPECT_EQ(mrgB(b, b), b);
}

// A merge looks for clashes within a table: one name with two different values there makes the
// whole merge fail, and no partial binding comes back.
TEST(MatchBindings, ConflictsAreRefusedPerTable) {
    // Equal values for one name merge into one entry.
    auto same = mrgB(bindP("P", notP(tru())), bindP("P", notP(tru())));
    ASSERT_TRUE(same);
    EXPECT_EQ(entries(same->pbinds).size(), 1u);
    // Different values fail even when other tables agree.
    Binding b1 = *mrgB(bindP("P", tru()), bindE("e", N(1)));
    Binding b2 = *mrgB(bindP("P", fls()), bindE("e", N(1)));
    EXPECT_FALSE(mrgB(b1, b2));
    // One name in two different tables never conflicts.
    auto cross = mrgB(bindP("x", tru()), bindE("x", N(3)));
    ASSERT_TRUE(cross);
    EXPECT_EQ(entries(cross->pbinds).size(), 1u);
    EXPECT_EQ(entries(cross->ebinds).size(), 1u);
    // mrgMR works on match results instead of bare bindings. It refuses clashes in the type table
    // and in the quantifier table just as mrgB does for predicates.
    EXPECT_FALSE(mrgMR(*okBindT("t", Type::Z{}), *okBindT("t", Type::B{})));
    EXPECT_FALSE(mrgMR(*okBindQ("x", qv({"a"})), *okBindQ("x", qv({"b"}))));
}

TEST(MatchBindings, DeferredListsAreSortedWithoutDuplicates) {
    QVars t1 = qv({"a"}), p1 = qv({"x", "y"}, {});
    QVars t2 = qv({"b"}), p2 = qv({"u", "v"}, {});
    MatchOutcome b{bindP("P", tru()), QMatches{{t1, p1}}};
    // The pair deferred here is already in b, so the merged list still has one entry and the
    // bindings of b stay as they were.
    auto r = mrgMR(b, deferQMatch(t1, p1));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->deferred, (QMatches{{t1, p1}}));
    EXPECT_EQ(r->binds, b.binds);

    // The pair for b is given first and comes out second, so the order of the arguments does not
    // show in the result.
    auto r2 = mrgMR(deferQMatch(t2, p2), deferQMatch(t1, p1));
    ASSERT_TRUE(r2);
    EXPECT_EQ(r2->deferred, (QMatches{{t1, p1}, {t2, p2}}));

    // An outcome put together by hand may be unsorted and hold repeats. Merging it with noBinding
    // still tidies it: three entries become two.
    MatchOutcome unsorted{nullBinds, QMatches{{t2, p2}, {t1, p1}, {t2, p2}}};
    auto r3 = mrgMR(noBinding, unsorted);
    ASSERT_TRUE(r3);
    EXPECT_EQ(r3->deferred, (QMatches{{t1, p1}, {t2, p2}}));
    // An empty MatchResult is a failed match, and it makes the merge fail even when the other side
    // succeeded without binding anything.
    EXPECT_FALSE(mrgMR(MatchResult{}, okNoBinding));
}

TEST(MatchBindings, Constructors) {
    // Unlike a merge, building a binding from a list of pairs does not refuse a repeated name. The
    // first pair counts, so a stays Z and the later B is dropped.
    EXPECT_EQ(entries(injTbind(TypeBinds{{"a", Type::Z{}}, {"a", Type::B{}}}).binds.tbinds),
              (std::vector<std::pair<std::string, Type>>{{"a", Type::Z{}}}));
    auto q = okBindQ("x", qv({"a"}));
    EXPECT_EQ(entries(q->binds.qbinds), (std::vector<std::pair<std::string, QVars>>{{"x", qv({"a"})}}));
    // The same first-pair rule holds for quantifier lists: x keeps a, not b.
    EXPECT_EQ(entries(injQbind(QVarBinds{{"x", qv({"a"})}, {"x", qv({"b"})}}).binds.qbinds).front().second,
              qv({"a"}));
    // The third argument is the answer to give when the first two are equal; otherwise the match
    // fails.
    EXPECT_EQ(matchIfEq(1, 1, okNoBinding), okNoBinding);
    EXPECT_FALSE(matchIfEq(1, 2, okNoBinding));
}

TEST(MatchBindings, EqualityIgnoresHowTablesWereBuilt) {
    // The two tables receive x and y in opposite orders. Many tests here compare whole results
    // with EXPECT_EQ, which works only if the order of insertion has no effect on equality.
    Binding a = *mrgB(bindE("x", N(1)), bindE("y", N(2)));
    Binding b = *mrgB(bindE("y", N(2)), bindE("x", N(1)));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, bindE("x", N(1)));
}

TEST(MatchBindings, ListHelpers) {
    // Only a list made of exactly one ordinary variable yields a name. The list with x and y and
    // the one holding just the list variable l contribute nothing.
    EXPECT_EQ(stripqvar(List<QVars>{qv({"x"}), qv({"x", "y"}), qv({}, {"l"})}), Names{"x"});
    // Looks up the keys a and b. The values found for a come out last first, 3 before 1, the pair
    // for c is passed over because c was not asked for, and b is returned as a key without a
    // value.
    auto [vals, left] = keysExtract(List<std::string>{"a", "b"},
                                    List<std::pair<std::string, int>>{{"a", 1}, {"c", 2}, {"a", 3}});
    EXPECT_EQ(vals, (List<int>{3, 1}));
    EXPECT_EQ(left, Names{"b"});
}

TEST(MatchContextText, EmptyAndTwoTheories) {
    // The headings are printed even when there is nothing to list, so the full text can be
    // compared.
    EXPECT_EQ(dshow(MatchContext{}),
              "MatchContext\n  obs.         : \n  types        : \n  constants    : \n"
              "  expressions  : \n  predicates   : \n  lang. cnstr. : \n");
    MatchContext m;
    // Observations are given as two tables, the second one empty. They print as "ok,x;": the names
    // of the first table in sorted order, a separator, then nothing. Predicates have a single
    // table here and so print no separator.
    m.knownObs = {lbuild(TrieEntries<Type>{{"x", Type::Z{}}, {"ok", Type::B{}}}), Trie<Type>()};
    m.knownPreds = {lbuild(TrieEntries<Pred>{{"Inv", tru()}})};
    const std::string text = dshow(m);
    EXPECT_NE(text.find("  obs.         : ok,x;\n"), std::string::npos);
    EXPECT_NE(text.find("  predicates   : Inv\n"), std::string::npos);
}

// ---- Quantifier lists -------------------------------------------------------------------------

TEST(MatchQuantifiers, RulesInOrder) {
    // Bind means that the pair is settled at once, Defer that the counts allow a match but the
    // pairing is left for later, and Fail that no pairing can exist.
    enum Kind { Bind, Defer, Fail };
    struct Case {
        QVars target, pattern;
        Kind kind;
    };
    // A pattern of one ordinary variable needs a target of exactly one, and a pattern of one list
    // variable takes any target, even an empty one. Other patterns without list variables need
    // equal counts and no list variable in the target. With list variables in the pattern, the
    // target needs at least as many ordinary variables as the pattern: (a) can meet (x; xs), but
    // (; ms) cannot, having none for x.
    const std::vector<Case> cases = {
        {qv({"a"}), qv({"x"}), Bind},
        {qv({"a", "b"}), qv({"x"}), Fail},
        {qv({}), qv({"x"}), Fail},
        {qv({"a"}, {"ls"}), qv({"x"}), Fail},
        {qv({"a", "b"}, {"ls"}), qv({}, {"xs"}), Bind},
        {qv({}), qv({}, {"xs"}), Bind},
        {qv({"a", "b"}), qv({"x", "y"}), Defer},
        {qv({"a", "b", "c"}), qv({"x", "y"}), Fail},
        {qv({}), qv({}), Defer},
        {qv({"a"}, {"ms"}), qv({"x", "y"}), Fail},
        {qv({}, {"ms"}), qv({}), Fail},
        {qv({"a"}), qv({"x"}, {"xs"}), Defer},
        {qv({}, {"ms"}), qv({"x"}, {"xs"}), Fail},
        {qv({"a", "b", "c"}, {"ms"}), qv({"x"}, {"xs", "ys"}), Defer},
        {qv({}), qv({}, {"xs", "ys"}), Defer},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        // The rows share the same assertions, so the index is what tells which row failed.
        SCOPED_TRACE(i);
        MatchResult r = qMatch(c.target, c.pattern);
        switch (c.kind) {
            case Fail:
                EXPECT_FALSE(r);
                break;
            case Defer:
                // Must hold before *r is read below.
                ASSERT_TRUE(r);
                EXPECT_EQ(*r, deferQMatch(c.target, c.pattern));
                break;
            case Bind: {
                // A Bind row has a single pattern name, held in whichever of the two lists is not
                // empty. The target is bound to it whole: xs gets (a, b; ls).
                const Name& v = c.pattern.vars.empty() ? c.pattern.lvars[0] : c.pattern.vars[0];
                EXPECT_EQ(r, okBindQ(v, c.target));
                break;
            }
        }
    }
    // Names play no part.
    EXPECT_EQ(qMatch(qv({"x"}), qv({"y"})), okBindQ("y", qv({"x"})));
}

// ---- Names ---------------------------------------------------------------------------------

TEST(MatchNames, DefinedNamesMatchThemselvesOrTheirDefinition) {
    // Inv stands for the definition not Q. Matching it leaves no binding, because a defined name
    // is fixed and not a variable of the pattern.
    std::pair<Name, Pred> inv{"Inv", notP(PV("Q"))};
    EXPECT_EQ(pNameMatch(PV("Inv"), inv), okNoBinding);
    EXPECT_EQ(pNameMatch(notP(PV("Q")), inv), okNoBinding);
    EXPECT_FALSE(pNameMatch(PV("Q"), inv));
    // The definition is compared as it stands. Its Q is not a pattern variable that could bind to
    // R, so not R is refused.
    EXPECT_FALSE(pNameMatch(notP(PV("R")), inv));
    // A target meta-variable of another name never matches, even when it is
    // exactly the definition.
    EXPECT_FALSE(pNameMatch(PV("Q"), {"Inv", PV("Q")}));
    EXPECT_FALSE(eNameMatch(EV("f"), {"g", EV("f")}));
    EXPECT_EQ(eNameMatch(EV("g"), {"g", N(0)}), okNoBinding);
    EXPECT_EQ(eNameMatch(N(0), {"g", N(0)}), okNoBinding);
}

TEST(MatchNames, BoundListExtensions) {
    // Ordinary and list variables go into one sorted list of names, and a, present on both sides,
    // appears once.
    EXPECT_EQ(addKnown(Names{"y", "a"}, qv({"x", "a"}, {"ls"})), (Names{"a", "ls", "x", "y"}));
    // The names come from the left-hand sides of the substitution; the replacements 1, 2 and 3
    // play no part.
    EXPECT_EQ(addKnownPairs(Names{"z"}, esub({{"x", N(1)}, {"y", N(2)}}, {{"ls", N(3)}})),
              (Names{"ls", "x", "y", "z"}));
    EXPECT_EQ(addKnown(Names{}, qv({})), Names{});
    // The known names are sorted even when there is nothing to add.
    EXPECT_EQ(addKnown(Names{"b", "a"}, qv({})), (Names{"a", "b"}));
    // A name used both as an ordinary and as a list variable still gives one entry.
    EXPECT_EQ(addKnown(Names{}, qv({"v"}, {"v"})), Names{"v"});
}

// ---- Types ----------------------------------------------------------------------------------

Type tv(const Name& n) { return Type::Tvar{n}; }

// The result is a plain list of pairs, not a table, so the order is visible and these expectations
// depend on it.
TEST(MatchTypes, PairsInOrderOfLaterPositionsFirst) {
    using TB = TypeBinds;
    EXPECT_EQ(tMatch(Type::Tfun{Type::Z{}, Type::Tset{Type::B{}}}, Type::Tfun{tv("a"), tv("b")}),
              (TB{{"b", Type::Tset{Type::B{}}}, {"a", Type::Z{}}}));
    // Both pairs for a are kept although B and Z differ. tMatch itself does not refuse the
    // conflict; whoever turns the pairs into bindings has to deal with it.
    EXPECT_EQ(tMatch(Type::Tprod{List<Type>{Type::Z{}, Type::B{}}}, Type::Tprod{List<Type>{tv("a"), tv("a")}}),
              (TB{{"a", Type::B{}}, {"a", Type::Z{}}}));
    EXPECT_EQ(tMatch(Type::Z{}, tv("t")), (TB{{"t", Type::Z{}}}));
    // Matching goes one way: a type variable in the target is just another type, which a pattern
    // variable can take but the concrete Z cannot.
    EXPECT_FALSE(tMatch(tv("t"), Type::Z{}));
    EXPECT_EQ(tMatch(tv("s"), tv("t")), (TB{{"t", tv("s")}}));
    EXPECT_EQ(tMatch(Type::Tarb{}, Type::Tarb{}), TB{});
    EXPECT_EQ(tMatch(Type::Tarb{}, tv("a")), (TB{{"a", Type::Tarb{}}}));
    // Tarb in the target is no wildcard either: it matches itself or a variable, but not Z.
    EXPECT_FALSE(tMatch(Type::Tarb{}, Type::Z{}));
    EXPECT_EQ(tMatch(Type::Tprod{}, Type::Tprod{}), TB{});
    // Products of different lengths fail instead of matching on the common part.
    EXPECT_FALSE(tMatch(Type::Tprod{List<Type>{Type::Z{}}}, Type::Tprod{List<Type>{Type::Z{}, Type::Z{}}}));
    EXPECT_EQ(tMatch(Type::Tmap{Type::Z{}, Type::B{}}, Type::Tmap{tv("k"), tv("v")}),
              (TB{{"v", Type::B{}}, {"k", Type::Z{}}}));
    // No subtyping between the function-like forms.
    EXPECT_FALSE(tMatch(Type::Tfun{Type::Z{}, Type::Z{}}, Type::Tpfun{tv("a"), tv("b")}));
    EXPECT_FALSE(tMatch(Type::Tseq{Type::Z{}}, Type::Tseqp{tv("a")}));
}

// The name of the type, the number of variants, their names and their order have to agree; only
// the argument types inside the variants are open to matching.
TEST(MatchTypes, FreeTypesMatchVariantByVariant) {
    auto col = [](const Name& name, const Type& a, const Type& b) {
        return Type::Tfree{name, List<Variant>{Variant{"Red", {}}, Variant{"Pt", List<Type>{a, b}}}};
    };
    EXPECT_EQ(tMatch(col("Col", Type::Z{}, Type::Z{}), col("Col", tv("x"), tv("y"))),
              (TypeBinds{{"y", Type::Z{}}, {"x", Type::Z{}}}));
    EXPECT_FALSE(tMatch(col("Col", Type::Z{}, Type::Z{}), col("Colour", tv("x"), tv("y"))));
    // The same two variants in the other order are refused, since variants are paired by position.
    Type swapped = Type::Tfree{"Col", List<Variant>{Variant{"Pt", List<Type>{Type::Z{}, Type::Z{}}},
                                                    Variant{"Red", {}}}};
    EXPECT_FALSE(tMatch(swapped, col("Col", tv("x"), tv("y"))));
    Type fewer = Type::Tfree{"Col", List<Variant>{Variant{"Red", {}}}};
    EXPECT_FALSE(tMatch(fewer, col("Col", tv("x"), tv("y"))));
}

// An error type is kept out of bindings: even a type variable, which takes other types, refuses
// it.
TEST(MatchTypes, ErrorTypesMatchOnlyByMessage) {
    Type err = Type::Terror{"m", Type::Z{}};
    EXPECT_FALSE(tMatch(err, tv("a")));
    EXPECT_FALSE(tMatch(err, Type::Tarb{}));
    // Equal messages are enough. The types carried along, Z and B, differ and are neither compared
    // nor bound.
    EXPECT_EQ(tMatch(err, Type::Terror{"m", Type::B{}}), TypeBinds{});
    EXPECT_FALSE(tMatch(err, Type::Terror{"n", Type::Z{}}));
    EXPECT_FALSE(tMatch(Type::Z{}, Type::Terror{"m", Type::Z{}}));
}

// ---- Expressions ----------------------------------------------------------------------------

const MatchContext empty = Ctx{}.build();

TEST(MatchExpr, VariablesAndMetaVariablesBind) {
    // Matches 3 + y against E + x. The meta-variable E and the free variable x both bind, and both
    // land in the expression table.
    auto r = eMatch(empty, plus(N(3), V("y")), plus(EV("E"), V("x")));
    ASSERT_TRUE(r);
    EXPECT_EQ(entries(r->binds.ebinds), (std::vector<std::pair<std::string, Expr>>{{"E", N(3)}, {"x", V("y")}}));
    EXPECT_TRUE(r->deferred.empty());
    // The operands here are those of the successful match above, so the refusal comes from the
    // operator fields of the node, not from its parts.
    EXPECT_FALSE(eMatch(empty, Expr::Bin{"+", 6, N(3), V("y")}, plus(EV("E"), V("x"))));
    EXPECT_FALSE(eMatch(empty, Expr::Bin{"-", 5, N(3), V("y")}, plus(EV("E"), V("x"))));
    // A meta-variable matches a variable; a free pattern variable matches a
    // meta-variable.
    EXPECT_EQ(eMatch(empty, V("v"), EV("E")), okBindE("E", V("v")));
    EXPECT_EQ(eMatch(empty, EV("F"), V("x")), okBindE("x", EV("F")));
}

TEST(MatchExpr, RepeatedNamesMustMatchEqualParts) {
    // The bindings from the two operands have to agree: 1 and 2 clash for E, while 1 and 1
    // collapse into a single entry.
    EXPECT_FALSE(eMatch(empty, plus(N(1), N(2)), plus(EV("E"), EV("E"))));
    EXPECT_EQ(eMatch(empty, plus(N(1), N(1)), plus(EV("E"), EV("E"))), okBindE("E", N(1)));
    // A Var and an Evar of one name share the expression table.
    EXPECT_FALSE(eMatch(empty, plus(N(1), N(2)), plus(V("a"), EV("a"))));
    EXPECT_TRUE(eMatch(empty, plus(N(2), N(2)), plus(V("a"), EV("a"))));
}

TEST(MatchExpr, KnownObservationsAndConstants) {
    Ctx c;
    // x is a known observation and c is a constant with the value 0. Neither is a variable of the
    // pattern, so a successful match on them binds nothing. x matches itself alone, while c
    // matches its own name or the value 0, but not 1.
    c.obs = {{"x", Type::Z{}}};
    c.consts = {{"c", N(0)}};
    MatchContext m = c.build();
    EXPECT_EQ(eMatch(m, V("x"), V("x")), okNoBinding);
    EXPECT_FALSE(eMatch(m, V("y"), V("x")));
    EXPECT_FALSE(eMatch(m, N(1), V("x")));
    EXPECT_EQ(eMatch(m, N(0), V("c")), okNoBinding);
    EXPECT_EQ(eMatch(m, V("c"), V("c")), okNoBinding);
    EXPECT_FALSE(eMatch(m, V("d"), V("c")));
    EXPECT_FALSE(eMatch(m, N(1), V("c")));
    // Bound on both sides: bound whatever the name.
    EXPECT_EQ(eMatch(m, Names{"y"}, Names{"x"}, V("y"), V("x")), okBindE("x", V("y")));
    EXPECT_EQ(eMatch(m, Names{"y"}, Names{"c"}, V("y"), V("c")), okBindE("c", V("y")));
    // A free pattern variable meeting a bound target variable binds to it; a
    // bound pattern variable never meets a free target variable.
    EXPECT_EQ(eMatch(m, Names{"y"}, Names{}, V("y"), V("z")), okBindE("z", V("y")));
    EXPECT_FALSE(eMatch(m, Names{}, Names{"x"}, V("y"), V("x")));
    EXPECT_FALSE(eMatch(empty, Names{}, Names{"z"}, V("y"), V("z")));
    // Where a binder of the target, or one around it, binds a constant's
    // name, the name is the binder's variable, not the constant.
    EXPECT_FALSE(eMatch(m, Names{"c"}, Names{}, V("c"), V("c")));
    EXPECT_FALSE(eMatch(m, Expr::Eabs{qv({"c"}), V("c")}, Expr::Eabs{qv({"y"}), V("c")}));
    MatchContext around = m;
    // Stands for binders of the target that lie outside the part being matched.
    around.boundAround = Names{"c"};
    EXPECT_FALSE(eMatch(around, V("c"), V("c")));
    // The value 0 does not mention the name c, so a binder of c around it changes nothing.
    EXPECT_EQ(eMatch(around, N(0), V("c")), okNoBinding);
    // The list is emptied so that the flag alone decides below: with allBoundAround set, c counts
    // as bound although no name is listed.
    around.boundAround = Names{};
    around.allBoundAround = true;
    EXPECT_FALSE(eMatch(around, V("c"), V("c")));
}

TEST(MatchExpr, KnownExpressionNames) {
    Ctx c;
    // Sq stands for x + x. As with predicates, the definition is compared exactly, so x + y fails
    // instead of binding something to x.
    c.exprs = {{"Sq", plus(V("x"), V("x"))}};
    MatchContext m = c.build();
    EXPECT_EQ(eMatch(m, EV("Sq"), EV("Sq")), okNoBinding);
    EXPECT_EQ(eMatch(m, plus(V("x"), V("x")), EV("Sq")), okNoBinding);
    EXPECT_FALSE(eMatch(m, plus(V("x"), V("y")), EV("Sq")));
    EXPECT_FALSE(eMatch(m, EV("Other"), EV("Sq")));
    // The definition's x is the theory's: written out where a binder of the
    // target, or one around it, binds x, it is not what the target says.
    EXPECT_FALSE(eMatch(m, Expr::Eabs{qv({"x"}), plus(V("x"), V("x"))}, Expr::Eabs{qv({"y"}), EV("Sq")}));
    MatchContext around = m;
    around.boundAround = Names{"x"};
    EXPECT_FALSE(eMatch(around, plus(V("x"), V("x")), EV("Sq")));
    // The name on its own does not write out the x of the definition, so a binder of x around it
    // does no harm.
    EXPECT_EQ(eMatch(around, EV("Sq"), EV("Sq")), okNoBinding);
}

TEST(MatchExpr, BindersTrackBoundNames) {
    // In the pattern x is bound while E is free, so the body exercises both ways of matching.
    Expr pat = Expr::Eabs{qv({"x"}), plus(V("x"), EV("E"))};
    // x ends up in two tables: its binder gives the list (y) among the quantifier bindings, and
    // its use in the body gives the variable y among the expressions. The two entries cannot
    // conflict.
    auto r = eMatch(empty, Expr::Eabs{qv({"y"}), plus(V("y"), N(1))}, pat);
    ASSERT_TRUE(r);
    EXPECT_EQ(entries(r->binds.ebinds), (std::vector<std::pair<std::string, Expr>>{{"E", N(1)}, {"x", V("y")}}));
    EXPECT_EQ(entries(r->binds.qbinds), (std::vector<std::pair<std::string, QVars>>{{"x", qv({"y"})}}));
    // A bound pattern variable meets only the variable of the corresponding
    // binder: not a number, a free variable, or the variable of another binder
    // (the bound lists a caller gives count as one binder around the match).
    EXPECT_FALSE(eMatch(empty, Expr::Eabs{qv({"y"}), N(1)}, Expr::Eabs{qv({"x"}), V("x")}));
    EXPECT_FALSE(eMatch(empty, Expr::Eabs{qv({"y"}), V("z")}, Expr::Eabs{qv({"x"}), V("x")}));
    EXPECT_TRUE(eMatch(empty, Names{"z"}, Names{"w"}, Expr::Eabs{qv({"y"}), V("z")}, Expr::Eabs{qv({"x"}), V("w")}));
    // The target's own binder takes z over, so the z in the body belongs to the inner binder while
    // w in the pattern still belongs to the outer one. In the line above, the inner binder is y, z
    // stays an outer variable and the match succeeds.
    EXPECT_FALSE(eMatch(empty, Names{"z"}, Names{"w"}, Expr::Eabs{qv({"z"}), V("z")}, Expr::Eabs{qv({"x"}), V("w")}));
    // b is not bound by the target's binder, so it cannot stand for the bound x.
    EXPECT_FALSE(eMatch(empty, Expr::Setc{qv({"a"}), tru(), V("b")}, Expr::Setc{qv({"x"}), PV("R"), V("x")}));
    EXPECT_TRUE(eMatch(empty, Expr::Seqc{qv({"a"}), obs(V("a")), V("a")}, Expr::Seqc{qv({"x"}), obs(V("x")), V("x")}));
    // Set comprehension: range through predicate matching, quantifiers deferred.
    Expr tgt = Expr::Setc{qv({"a", "b"}), obs(V("a")), V("b")};
    Expr pat2 = Expr::Setc{qv({"x", "y"}), Pred::Pvar{"R"}, EV("E")};
    auto r2 = eMatch(empty, tgt, pat2);
    ASSERT_TRUE(r2);
    EXPECT_EQ(entries(r2->binds.pbinds), (std::vector<std::pair<std::string, Pred>>{{"R", obs(V("a"))}}));
    EXPECT_EQ(r2->deferred, (QMatches{{qv({"a", "b"}), qv({"x", "y"})}}));
}

TEST(MatchExpr, Substitutions) {
    // The pattern is E with F put for x, and the target is y + 2 with 7 put for y. The substituted
    // variables are paired as if bound, x with y, while E and F bind to the body and to the
    // replacement.
    Expr pat = Expr::Esub{EV("E"), esub({{"x", EV("F")}})};
    Expr tgt = Expr::Esub{plus(V("y"), N(2)), esub({{"y", N(7)}})};
    auto r = eMatch(empty, tgt, pat);
    ASSERT_TRUE(r);
    EXPECT_EQ(entries(r->binds.qbinds), (std::vector<std::pair<std::string, QVars>>{{"x", qv({"y"})}}));
    EXPECT_EQ(entries(r->binds.ebinds),
              (std::vector<std::pair<std::string, Expr>>{{"E", plus(V("y"), N(2))}, {"F", N(7)}}));
    // List-variable pairs on either side, or different lengths: no match.
    EXPECT_FALSE(esMatch(empty, {}, {}, esub({}, {{"l", N(1)}}), esub({})));
    EXPECT_FALSE(esMatch(empty, {}, {}, esub({}), esub({}, {{"l", N(1)}})));
    EXPECT_FALSE(esMatch(empty, {}, {}, esub({{"a", N(1)}}), esub({})));
    EXPECT_EQ(esMatch(empty, {}, {}, esub({}), esub({})), okNoBinding);
    // A pattern variable named twice: its first pairing counts, every
    // replacement is still matched.
    auto r2 = esMatch(empty, {}, {}, esub({{"a", N(1)}, {"b", N(2)}}), esub({{"x", EV("E")}, {"x", EV("F")}}));
    ASSERT_TRUE(r2);
    EXPECT_EQ(entries(r2->binds.qbinds), (std::vector<std::pair<std::string, QVars>>{{"x", qv({"a"})}}));
    // One entry for E and one for F: the second pair for x loses its pairing with b but not its
    // replacement.
    EXPECT_EQ(entries(r2->binds.ebinds).size(), 2u);
    // Names are paired by position and wrapped as one-variable lists, ready for the quantifier
    // table. Different lengths give no match.
    EXPECT_EQ(tgtMatch(Names{"a", "b"}, Names{"x", "y"}), (QVarBinds{{"x", qv({"a"})}, {"y", qv({"b"})}}));
    EXPECT_FALSE(tgtMatch(Names{"a"}, Names{}));
}

TEST(MatchExpr, StructureOnly) {
    auto set = [](std::initializer_list<Expr> es) { return Expr::Set{List<Expr>(es)}; };
    // No algebraic laws are applied: a set written in another order and an equation with its sides
    // swapped are both refused.
    EXPECT_FALSE(eMatch(empty, set({N(1), N(2)}), set({N(2), N(1)})));
    EXPECT_FALSE(eMatch(empty, eq(N(1), N(2)), eq(N(2), N(1))));
    EXPECT_EQ(eMatch(empty, Expr::Prod{}, Expr::Prod{}), okNoBinding);
    EXPECT_FALSE(eMatch(empty, Expr::Seq{List<Expr>{N(1)}}, Expr::Seq{}));
    EXPECT_FALSE(eMatch(empty, Expr::Build{"f", {}}, Expr::Build{"g", {}}));
    // Forms that only a variable pattern matches.
    Expr map = Expr::Map{List<std::pair<Expr, Expr>>{{N(1), N(2)}}};
    Expr the = Expr::The{qv({"x"}), tru(), tru()};
    Expr err = Expr::Eerror{"oops"};
    // Equality is not enough for these three forms: matching e against itself fails, though a
    // variable or a meta-variable binds it whole.
    for (const Expr& e : {map, the, err}) {
        EXPECT_FALSE(eMatch(empty, e, e));
        EXPECT_EQ(eMatch(empty, e, V("z")), okBindE("z", e));
        EXPECT_EQ(eMatch(empty, e, EV("E")), okBindE("E", e));
    }
    // A meta-variable in the target is an ordinary expression there, not a wildcard for whatever
    // the pattern holds.
    EXPECT_FALSE(eMatch(empty, EV("E"), Expr::Prod{}));
}

TEST(MatchExpr, FocusMarkers) {
    // There are markers at two depths, one around the 2 and one around the whole sum, so that the
    // tests below can tell which of them is dropped.
    Expr inner = plus(N(1), Expr::Efocus{N(2), {}});
    Expr focused = Expr::Efocus{inner, {}};
    // A marker around the target is dropped at every level the match reaches.
    EXPECT_EQ(eMatch(empty, focused, plus(EV("A"), N(2))), okBindE("A", N(1)));
    // A meta-variable binding a larger part keeps the markers inside it.
    EXPECT_EQ(eMatch(empty, focused, EV("E")), okBindE("E", inner));
    // A focused pattern matches nothing.
    EXPECT_FALSE(eMatch(empty, focused, Expr::Efocus{EV("E"), {}}));
}

}  // namespace
}  // namespace pel
