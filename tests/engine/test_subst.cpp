// Substitution of expressions for variables: predOSub, exprOSub and the
// operations on substitutions behind them.
#include "engine/Substitution.h"

#include <gtest/gtest.h>

#include "engine/FreeVars.h"
#include "engine/Split.h"
#include "syntax/Print.h"
#include "test_manip_util.h"

namespace pel {
namespace {

using namespace mtest;

// Puts the substitution first, as the tables below list it, and defaults to no side condition.
Pred osub(const ESubst& s, const Pred& p, const SideCond& sc = scTrue) { return predOSub(sc, s, p); }
Expr one() { return N(1); }

// A bound name that occurs in a replacement would capture it, so it is renamed to its leading
// letters plus a counter. The counter moves on across the whole binder: x becomes x0, then y
// becomes y1, not y0. Candidates already in use in the body are passed over.
TEST(OSubBinders, RenamingApart) {
    const Pred xy = eqP(V("x"), V("y"));
    struct Row {
        const char* what;
        ESubst s;
        Pred in, out;
    } rows[] = {
        {"bound x free in the replacement: x0", sb1("y", V("x")), forall(qv({"x"}), xy),
         forall(qv({"x0"}), eqP(V("x0"), V("x")))},
        {"two names share the counter", sb1("z", plus(V("x"), V("y"))), forall(qv({"x", "y"}), eqP(plus(V("x"), V("y")), V("z"))),
         forall(qv({"x0", "y1"}), eqP(plus(V("x0"), V("y1")), plus(V("x"), V("y"))))},
        {"a taken candidate is skipped", sb1("y", V("x")), forall(qv({"x"}), andP({xy, eqP(V("x0"), one())})),
         forall(qv({"x1"}), andP({eqP(V("x1"), V("x")), eqP(V("x0"), one())}))},
        {"no leading letters: counter alone", sb1("y", V("_a")), forall(qv({"_a"}), eqP(V("_a"), V("y"))),
         forall(qv({"0"}), eqP(V("0"), V("_a")))},
        {"no leading letters, 0 taken", sb1("y", V("_a")), forall(qv({"_a"}), andP({eqP(V("_a"), V("y")), eqP(V("0"), one())})),
         forall(qv({"1"}), andP({eqP(V("1"), V("_a")), eqP(V("0"), one())}))},
        {"a pair for the bound name does not reach the body", sb1("x", one()), forall(qv({"x"}), xy), forall(qv({"x"}), xy)},
        {"range rewritten too", sb1("y", V("x")), forall(qv({"x"}), xy, eqP(V("y"), N(2))),
         forall(qv({"x0"}), eqP(V("x0"), V("x")), eqP(V("x"), N(2)))},
        {"unsorted list comes out sorted", sb1("w", one()), exists(qv({"y", "x"}), xy), exists(qv({"x", "y"}), xy)},
        {"Univ unchanged", sb1("x", one()), Pred::Univ{xy}, Pred::Univ{xy}},
    };
    for (const auto& r : rows) EXPECT_EQ(osub(r.s, r.in), r.out) << r.what << ": " << predText(osub(r.s, r.in));
    // Expression binders follow the same rule.
    const Expr setc = Expr::Setc{qv({"x"}), eqP(V("x"), V("y")), plus(V("x"), V("y"))};
    // The set's range and its element expression both get the new name and the replacement: x = y
    // becomes x0 = x, and x + y becomes x0 + x.
    EXPECT_EQ(exprOSub(scTrue, sb1("y", V("x")), setc),
              Expr(Expr::Setc{qv({"x0"}), eqP(V("x0"), V("x")), plus(V("x0"), V("x"))}));
    EXPECT_EQ(exprOSub(scTrue, sb1("y", V("x")), Expr::Eabs{qv({"x"}), plus(V("x"), V("y"))}),
              Expr(Expr::Eabs{qv({"x0"}), plus(V("x0"), V("x"))}));
}

// Fault mended: a renamed bound variable must also avoid the substituted
// names, or the scoped substitution replaces it.
TEST(OSubBinders, FreshNamesAvoidSubstitutedNames) {
    const Pred in = forall(qv({"x"}), eqP(V("x"), V("y")));
    // Replacing y by x forces the bound x to be renamed, and the first candidate, x0, is itself a
    // name this substitution replaces.
    const ESubst s = esub({{"y", V("x")}, {"x0", N(5)}});
    const Pred sound = forall(qv({"x1"}), eqP(V("x1"), V("x")));
    // What choosing x0 would give: the renamed variable is replaced by 5 and the binder no longer
    // binds anything in its body.
    const Pred faulty = forall(qv({"x0"}), eqP(N(5), V("x")));
    EXPECT_EQ(osub(s, in), sound);
    EXPECT_NE(osub(s, in), faulty);
    // The same for an abstraction's fresh name and a list-variable pair.
    const Pred abs = Pred::Peabs{"x", eqP(V("x"), V("y"))};
    // Here n0 is replaced through a list-variable pair. Those pairs also apply to ordinary
    // variables, so the fresh name has to pass over n0 and become n1.
    const ESubst s2{0, {{"y", V("x")}}, {{"n0", N(5)}}};
    EXPECT_EQ(osub(s2, abs), Pred(Pred::Peabs{"n1", eqP(V("n1"), V("x"))}));
}

// Fault mended: a binder with list variables is not entered, so that its
// list variables stay bound.
TEST(OSubBinders, ListVariableBindersStayExplicit) {
    const Pred P = PV("P");
    const Pred in = forall(qv({"x"}, {"xs"}), P);
    const ESubst s = sb1("y", V("e"));
    // The substitution is kept around the whole quantifier, with xs still in the binder.
    const Pred sound = sub(in, s);
    // The form to rule out: the substitution has moved under the binder and xs is lost.
    const Pred faulty = forall(qv({"x"}), sub(P, s));
    EXPECT_EQ(osub(s, in), sound);
    EXPECT_NE(osub(s, in), faulty);
    EXPECT_EQ(osub(esub({}), in), in);  // nothing to substitute: the binder as it is
    const Expr setc = Expr::Seqc{qv({}, {"xs"}), tru(), V("xs")};
    EXPECT_EQ(exprOSub(scTrue, s, setc), Expr(Expr::Esub{setc, s}));
    EXPECT_EQ(exprOSub(scTrue, esub({}), setc), setc);
    // One list variable is enough to keep the binder closed to the substitution, even beside an
    // ordinary x and with a body that mentions y.
    const Expr eabs = Expr::Eabs{qv({"x"}, {"ls"}), V("y")};
    EXPECT_EQ(exprOSub(scTrue, s, eabs), Expr(Expr::Esub{eabs, s}));
    // Exists1 the same way.
    const Pred e1 = Pred::Exists1{qv({}, {"xs"}), tru(), P};
    EXPECT_EQ(osub(s, e1), sub(e1, s));
}

// A meta-variable's contents are unknown, so a substitution on it stays explicit. The side
// conditions first drop the pairs whose variable cannot occur in it, and when no pair is left the
// bare meta-variable is returned.
TEST(OSubMeta, SideConditionsFilterPairs) {
    const Pred P = PV("P");
    const Expr e = EV("e");
    struct Row {
        const char* what;
        SideCond sc;
        ESubst s;
        Pred out;
    } rows[] = {
        {"no constraint", scTrue, sb1("x", e), sub(P, sb1("x", e))},
        {"a condition: post variable dropped", condP("P"), sb1("x'", e), P},
        {"a condition: plain variable kept", condP("P"), sb1("x", e), sub(P, sb1("x", e))},
        {"not free: dropped", notinP("P", {"x"}), sb1("x", e), P},
        {"exactly x, y: z dropped, x kept", freeP("P", {"x", "y"}), esub({{"x", e}, {"z", e}}), sub(P, sb1("x", e))},
        {"false constrains nothing", scAnd({notinP("P", {"x"}), freeP("P", {"x"})}), sb1("x", e), sub(P, sb1("x", e))},
        {"empty substitution", scTrue, esub({}), P},
    };
    for (const auto& r : rows) EXPECT_EQ(osub(r.s, P, r.sc), r.out) << r.what;
    // Expression meta-variables use their own table.
    EXPECT_EQ(exprOSub(notinE("f", {"x"}), sb1("x", e), EV("f")), EV("f"));
    // The condition speaks of a predicate named f, so it does not touch the expression
    // meta-variable of the same name and the pair stays.
    EXPECT_EQ(exprOSub(notinP("f", {"x"}), sb1("x", e), EV("f")), Expr(Expr::Esub{EV("f"), sb1("x", e)}));
    // The kept pairs come from the replacement list: sorted, list pairs as ordinary ones.
    const ESubst mixed{0, {{"y", e}}, {{"as", e}}};
    EXPECT_EQ(osub(mixed, P), sub(P, esub({{"as", e}, {"y", e}})));
}

TEST(OSubCompose, NestedSubstitutions) {
    const Pred Q = PV("Q"), P = PV("P");
    // Sub(Sub(Q, [y/x]), [x/y]) applies [x/y] to Q: the trivial x/x is gone.
    EXPECT_EQ(osub(sb1("y", V("x")), sub(Q, sb1("x", V("y")))), sub(Q, sb1("y", V("x"))));
    // An empty substitution still pushes an inner one inwards.
    const ESubst ex = sb1("x", EV("e"));
    // The inner substitution is distributed over the conjunction and stops at each predicate
    // variable.
    EXPECT_EQ(osub(esub({}), sub(andP({P, Q}), ex)), andP({sub(P, ex), sub(Q, ex)}));
    // The side condition is applied for each predicate variable on its own: Q cannot contain x and
    // loses the pair, while P keeps it.
    EXPECT_EQ(osub(esub({}), sub(andP({P, Q}), ex), notinP("Q", {"x"})), andP({sub(P, ex), Q}));
    // Expressions compose the same way.
    EXPECT_EQ(exprOSub(scTrue, sb1("y", N(2)), Expr::Esub{plus(V("x"), V("y")), sb1("x", V("y"))}), plus(N(2), N(2)));
    // The third argument is the inner substitution and the fourth the outer. The outer turns the
    // inner pair for x into x for x, which the filter drops, and its own pair for y is added.
    EXPECT_EQ(substnComp([](const ESubst& o, const Expr& r) { return exprOSub(scTrue, o, r); }, eNonTrivSub,
                         sb1("x", V("y")), sb1("y", V("x"))),
              sb1("y", V("x")));
    // A substitution as typed is not sorted by name: n, replaced by both,
    // still gets one pair, the inner one ((P[y//n])[0,2//z,n] is P[y,0//n,z]).
    EXPECT_EQ(osub(esub({{"z", N(0)}, {"n", N(2)}}), sub(P, sb1("n", V("y")))),
              sub(P, esub({{"n", V("y")}, {"z", N(0)}})));
}

TEST(OSubForms, ExplicitMarkersAndLifting) {
    const ESubst s = sb1("b", Expr::T{});
    const Pred A = PV("A");
    // Obs of T becomes TRUE.
    EXPECT_EQ(osub(s, obsB(V("b"))), tru());
    // The observation is lifted to false, but the conjunction is not simplified: A remains, with
    // its explicit substitution.
    EXPECT_EQ(osub(sb1("b", Expr::F{}), andP({obsB(V("b")), A})), andP({fls(), sub(A, sb1("b", Expr::F{}))}));
    // Forms the substitution does not enter keep it explicit.
    for (const Pred& p : {Pred(Pred::RfdBy{A, A}), Pred(Pred::Pset{{A}}), Pred(Pred::Papp{A, A}), Pred(Pred::Perror{"e"}),
                          Pred(Pred::Ppabs{"P", A}), Pred(Pred::Pforall{Names{"P"}, A})})
        EXPECT_EQ(osub(s, p), sub(p, s)) << predText(p);
    const Expr the = Expr::The{qv({"x"}), tru(), A};
    EXPECT_EQ(exprOSub(scTrue, s, the), Expr(Expr::Esub{the, s}));
    // Focus nodes meet their markers.
    const Pred pf = Pred::Pfocus{FocusCtxt{}, A, {}};
    // The marker wraps the explicit substitution, so the focus and the pairs are both still there
    // in the result.
    EXPECT_EQ(osub(s, pf), errPMrk("predOSub-of-focus", sub(pf, s)));
    const Expr ef = Expr::Efocus{V("b"), {}};
    EXPECT_EQ(exprOSub(scTrue, s, ef), errEMrk("exprOSub mctxt-of-Efocus", Expr(Expr::Esub{ef, s})));
    // Expressions: function names are not variables; the first pair of a name wins.
    EXPECT_EQ(exprOSub(scTrue, sb1("f", N(1)), Expr::App{"f", V("f")}), Expr(Expr::App{"f", N(1)}));
    // Ordinary pairs are searched before list-variable pairs, so 1 wins over both 2 and 3.
    EXPECT_EQ(exprOSub(scTrue, esub({{"x", N(1)}, {"x", N(2)}}, {{"x", N(3)}}), V("x")), N(1));
    // With no ordinary pair for x, the list-variable pair is used.
    EXPECT_EQ(exprOSub(scTrue, ESubst{0, {}, {{"x", N(3)}}}, V("x")), N(3));
    // Cond: its predicate is substituted and lifted.
    EXPECT_EQ(exprOSub(scTrue, s, Expr::Cond{obsB(V("b")), V("b"), N(0)}), Expr(Expr::Cond{tru(), Expr::T{}, N(0)}));
}

TEST(OSubAbstraction, Peabs) {
    const Pred body = eqP(V("v"), V("w"));
    const Pred abs = Pred::Peabs{"v", body};
    // The abstraction binds v, so the pair for v is dropped and nothing changes.
    EXPECT_EQ(osub(sb1("v", N(1)), abs), abs);
    EXPECT_EQ(osub(esub({{"v", N(1)}, {"w", N(2)}}), abs), Pred(Pred::Peabs{"v", eqP(V("v"), N(2))}));
    // An abstraction's new name comes from the series n0, n1 and so on, not from the old name as
    // with quantifiers.
    EXPECT_EQ(osub(sb1("w", V("v")), abs), Pred(Pred::Peabs{"n0", eqP(V("n0"), V("v"))}));
    // n0 is free in the replacement, so using it would capture that occurrence; n1 is the next
    // free name.
    EXPECT_EQ(osub(sb1("w", plus(V("v"), V("n0"))), abs),
              Pred(Pred::Peabs{"n1", eqP(V("n1"), plus(V("v"), V("n0")))}));
}

// Observations of the constants T and F become the predicates true and false wherever predicates
// nest: in ranges and bodies, and under negation, disjunction and substitution.
TEST(LiftE, ObservationsOfConstants) {
    const Pred A = PV("A");
    const Pred deep = Pred::Forall{qv({"x"}), obs(Expr::T{}), notP(orP({obs(Expr::F{}), A}))};
    EXPECT_EQ(liftE(deep), Pred(Pred::Forall{qv({"x"}), tru(), notP(orP({fls(), A}))}));
    // Expressions are not entered; a focus node stays as it is.
    const Pred inCond = obs(Expr::Cond{obs(Expr::T{}), N(1), N(2)});
    EXPECT_EQ(liftE(inCond), inCond);
    const Pred pf = Pred::Pfocus{FocusCtxt{}, obs(Expr::T{}), {}};
    EXPECT_EQ(liftE(notP(pf)), notP(pf));
    // The body of the substitution is lifted, but the replacement T is an expression and stays as
    // it is.
    EXPECT_EQ(liftE(sub(obs(Expr::T{}), sb1("x", Expr::T{}))), sub(tru(), sb1("x", Expr::T{})));
}

TEST(SubstOps, ReplacementListsAndScope) {
    const ESubst s{0, {{"y", N(1)}, {"x", N(2)}}, {{"x", N(3)}, {"a", N(4)}}};
    // Both kinds of pair are merged and sorted by name. For the repeated x the ordinary pair, 2,
    // stays ahead of the list pair, 3, which is what lets a first-match lookup prefer it.
    EXPECT_EQ(subToAlist(s), (ESubstPairList{{"a", N(4)}, {"x", N(2)}, {"x", N(3)}, {"y", N(1)}}));
    EXPECT_EQ(alistToSub(ESubstPairList{{"x", N(1)}}), sb1("x", N(1)));
    // Inside a binder of x the pair for x has no effect, so it is dropped and its q does not count
    // among the free names that could be captured.
    auto [scoped, fvs] = detSubsScope(Names{"x"}, ESubstPairList{{"a", plus(V("z"), V("b"))}, {"x", V("q")}, {"y", V("b")}});
    EXPECT_EQ(scoped, esub({{"a", plus(V("z"), V("b"))}, {"y", V("b")}}));
    // The names are sorted but not made unique: b comes once from the replacement of a and once
    // from that of y.
    EXPECT_EQ(fvs, (Names{"b", "b", "z"}));
    // The result is sorted and free of duplicates, although the first list is neither.
    EXPECT_EQ(extendOrdVars(Names{"c", "a", "c"}, Names{"b", "d"}), (Names{"a", "b", "c", "d"}));
}

TEST(SubstOps, AvoidVarCaptureAndBinderBits) {
    // The arguments are the names that would be captured, the names in use and the binder's names.
    // For x, x0 is in use, so x1 is taken; the counter is then at 2, which gives y2. w is not at
    // risk and keeps its name and place.
    auto [vs, ren] = avoidVarCapture(Names{"x", "y"}, Names{"x", "x0", "y"}, Names{"x", "w", "y"});
    EXPECT_EQ(vs, (Names{"x1", "w", "y2"}));
    EXPECT_EQ(ren, esub({{"y", V("y2")}, {"x", V("x1")}}));  // most recent first
    // No binder name is at risk, so there is no renaming at all rather than an empty one.
    EXPECT_EQ(avoidVarCapture(Names{"z"}, Names{}, Names{"x"}).second, std::nullopt);

    int calls = 0;
    // Counts its calls, to show that the names to avoid are worked out only when a variable must
    // be renamed.
    auto avoidOf = [&](const Names& ns) {
        ++calls;
        return ns;
    };
    // The pair for the bound x goes, and the remaining replacement w clashes with neither
    // variable, so the binder is just sorted.
    auto [qs, r, sc] = binderSubstnBits(qv({"y", "x"}), avoidOf, ESubstPairList{{"x", N(1)}, {"z", V("w")}});
    EXPECT_EQ(qs, qv({"x", "y"}));
    EXPECT_EQ(r, std::nullopt);
    EXPECT_EQ(sc, sb1("z", V("w")));
    EXPECT_EQ(calls, 0);
    // The replacement x would be captured, so the bound x becomes x0. The binder handed back holds
    // ordinary variables alone, without ls.
    auto [qs2, r2, sc2] = binderSubstnBits(qv({"x"}, {"ls"}), avoidOf, ESubstPairList{{"z", V("x")}});
    EXPECT_EQ(qs2, qv({"x0"}));
    EXPECT_EQ(r2, sb1("x", V("x0")));
    EXPECT_EQ(calls, 1);
}

TEST(SubstOps, FreshNames) {
    // The lowest unused number is taken, so the gap at 2 is filled before n4 is tried.
    EXPECT_EQ(freshIn(Names{"n0", "n1", "n3"}), "n2");
    EXPECT_EQ(freshIn(Names{}), "n0");
    // n0, n2 and n3 are found in that order and returned latest first.
    EXPECT_EQ(mfreshIn(Names{"n1"}, 3), (Names{"n3", "n2", "n0"}));
    EXPECT_EQ(mfreshIn(Names{}, 0), Names{});
    // A negative count gives no names, just as zero does.
    EXPECT_EQ(mfreshIn(Names{}, -2), Names{});
}

TEST(SubstOps, TrivialPairsAndPostVariables) {
    EXPECT_FALSE(eNonTrivSub({"x", V("x")}));
    EXPECT_TRUE(eNonTrivSub({"x", V("y")}));
    // The replacement is a meta-variable that merely shares the name x, so the pair does have an
    // effect.
    EXPECT_TRUE(eNonTrivSub({"x", EV("x")}));
    // For predicates, the trivial replacement of x is the observation of the variable x, not a
    // predicate variable called x.
    EXPECT_FALSE(prNonTrivSub({"x", obsB(V("x"))}));
    EXPECT_TRUE(prNonTrivSub({"x", PV("x")}));
    EXPECT_TRUE(isPostVariable("x'"));
    EXPECT_FALSE(isPostVariable("x"));
    // The empty name has no last character to look at and must still be answered.
    EXPECT_FALSE(isPostVariable(""));
}

TEST(SubstOps, KeepSub) {
    struct Row {
        // The flag marks a condition, which rules out post variables; the optional atom limits the
        // free variables. A pair must pass both, so in the last row x' is dropped although the
        // atom allows it.
        SCSingle c;
        const char* w;
        bool keep;
    } rows[] = {
        {{true, std::nullopt}, "x'", false},
        {{true, std::nullopt}, "x", true},
        {{false, std::nullopt}, "x'", true},
        {{false, SCAtom::SCequal{Names{"x"}}}, "x", true},
        {{false, SCAtom::SCequal{Names{"x"}}}, "y", false},
        {{false, SCAtom::SCsub{Names{"x", "y"}}}, "y", true},
        {{false, SCAtom::SCdisj{Names{"x"}}}, "x", false},
        {{false, SCAtom::SCdisj{Names{"x"}}}, "y", true},
        {{true, SCAtom::SCsub{Names{"x'"}}}, "x'", false},
    };
    for (const auto& r : rows) EXPECT_EQ(keepSub(r.c, Name(r.w)), r.keep) << textOf(r.c) << " " << r.w;
    const ESubstPairList pairs{{"x", N(1)}, {"y", N(2)}};
    // One normal form holds separate constraints for expressions and predicates: e loses the pair
    // for x, P keeps nothing else, and Q, which is not mentioned, keeps both.
    const SCNF nf = normaliseSC(scAnd({notinE("e", {"x"}), freeP("P", {"x"})}));
    EXPECT_EQ(keepFreeInE(pairs, "e", nf), (ESubstPairList{{"y", N(2)}}));
    EXPECT_EQ(keepFreeInP(pairs, "P", nf), (ESubstPairList{{"x", N(1)}}));
    EXPECT_EQ(keepFreeInP(pairs, "Q", nf), pairs);
    // A false side condition filters nothing out.
    EXPECT_EQ(keepFreeInE(pairs, "e", SCNF::SCNFfalse{}), pairs);
}

TEST(SubstOps, PairFiltersAndSubpre) {
    using RN = List<std::pair<Expr, Name>>;
    // These pairs have the replacement first and the name second, the reverse of a substitution's
    // pairs.
    const RN pairs{{N(1), "x"}, {N(2), "y"}};
    EXPECT_EQ(maskvars(Names{"x"}, pairs), (RN{{N(2), "y"}}));
    EXPECT_EQ(onlyvars(Names{"x"}, pairs), (RN{{N(1), "x"}}));

    // The predicate variable P sits inside an expression, so finding it means looking through the
    // condition of the Cond.
    const Expr withP = Expr::Cond{PV("P"), V("a"), EV("e")};
    const ESubst s{0, {{"x", N(1)}, {"x", N(2)}, {"y", withP}}, {{"x", V("b")}}};
    auto [table, sets, pvars] = subpre(MatchContext{}, s);
    EXPECT_EQ(tlookup(table, "x"), V("b"));  // a list-variable pair wins
    EXPECT_EQ(tlookup(table, "y"), withP);
    // There is one set of free variables for each pair, ordinary pairs first and then list pairs.
    // The second pair for x still counts, although the table holds one entry per name.
    ASSERT_EQ(sets.size(), 4u);
    // The constant 1 has no free variables, whereas the list pair's replacement b, in the last
    // set, has exactly one.
    EXPECT_EQ(sets[0], fvClosed);
    EXPECT_EQ(sets[3], fvsEnum(Names{"b"}));
    EXPECT_EQ(pvars, Names{"P"});
    auto [t2, s2, p2] = subpre(MatchContext{}, esub({{"x", N(1)}, {"x", N(2)}}));
    EXPECT_EQ(tlookup(t2, "x"), N(1));  // the earlier pair wins
}

}  // namespace
}  // namespace pel
