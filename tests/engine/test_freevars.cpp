// Free variables as name lists, their helpers, and the names binders declare.
#include <gtest/gtest.h>

#include "engine/ConstructExpansion.h"
#include "engine/FVSet.h"
#include "engine/Focus.h"
#include "engine/FreeVars.h"
#include "engine/Instantiate.h"
#include "engine/Rename.h"
#include "engine/SecondOrder.h"
#include "engine/Substitution.h"
#include "test_match_util.h"

namespace pel {
namespace {

using namespace mtest;

Pred sub(const Pred& p, std::initializer_list<std::pair<Name, Expr>> vs,
         std::initializer_list<std::pair<Name, Expr>> ls = {}) {
    return Pred::Sub{p, esub(vs, ls)};
}

TEST(FreeVars, SortedOnceEachAndScopedByQuantifiers) {
    EXPECT_EQ(predFreeOVars(andP({obs(V("z")), obs(V("a")), obs(V("z"))})), (Names{"a", "z"}));
    EXPECT_EQ(predFreeOVars(forall(qv({"x"}), obs(eq(V("x"), V("y"))))), Names{"y"});
    EXPECT_EQ(predFreeOVars(andP({obs(V("x")), forall(qv({"x"}), obs(V("x")))})), Names{"x"});
    // List variables never bind.
    EXPECT_EQ(predFreeOVars(exists(qv({}, {"xs"}), obs(V("xs")))), Names{"xs"});
    // Expression binders.
    EXPECT_EQ(exprFreeOVars(Expr::Eabs{qv({"x"}), plus(V("x"), V("y"))}), Names{"y"});
    EXPECT_EQ(exprFreeOVars(Expr::Setc{qv({"x"}), obs(V("x")), V("z")}), Names{"z"});
    EXPECT_EQ(exprFreeOVars(Expr::The{qv({"x"}), obs(V("x")), obs(V("w"))}), Names{"w"});
    // Names that are never variables.
    EXPECT_EQ(exprFreeOVars(Expr::App{"f", V("x")}), Names{"x"});
    EXPECT_EQ(exprFreeOVars(Expr::Build{"C", List<Expr>{V("b")}}), Names{"b"});
    EXPECT_EQ(exprFreeOVars(Expr::Map{List<std::pair<Expr, Expr>>{{V("k"), V("v")}}}), (Names{"k", "v"}));
    for (const Pred& p : {Pred(Pred::Perror{"x"}), tru()}) EXPECT_EQ(predFreeOVars(p), Names{});
    EXPECT_EQ(exprFreeOVars(Expr::Eerror{"x"}), Names{});
    EXPECT_EQ(exprFreeOVars(N(3)), Names{});
    EXPECT_EQ(predFreeOVars(Pred::Pfocus{nullCtxt, obs(V("f")), {}}), Names{"f"});
    EXPECT_EQ(exprFreeOVars(Expr::Efocus{V("g"), {}}), Names{"g"});
}

TEST(FreeVars, UnivRefinementAndConstructsHaveNoObservations) {
    Pred p = obs(V("q"));
    for (const Pred& hidden : {Pred(Pred::Univ{p}), Pred(Pred::RfdBy{p, p}),
                               Pred(Pred::Lang{"c", 1, List<LElem>{LElem::LPred{p}}, {}})}) {
        EXPECT_EQ(predFreeOVars(andP({obs(V("x")), hidden})), Names{"x"});
        EXPECT_EQ(predFreeOVars(andP({hidden, obs(V("x"))})), Names{"x"});
        EXPECT_EQ(predFreeOVars(hidden), Names{});
    }
    Pred metas = andP({PV("P"), obs(EV("e"))});
    EXPECT_EQ(predFreeEVars(Pred::Univ{metas}), Names{"e"});
    EXPECT_EQ(predFreePVars(Pred::RfdBy{metas, PV("Q")}), (Names{"P", "Q"}));
    // A construct's predicate and expression elements are visited (its
    // meta-variables are free there as anywhere), nested lists too; its
    // variables are no observations.
    Pred lang = Pred::Lang{"c", 1,
                           List<LElem>{LElem::LExpr{EV("f")}, LElem::LVar{"v"},
                                       LElem::LList{List<LElem>{LElem::LPred{metas}}},
                                       LElem::LExpr{Expr::Cond{PV("R"), EV("g"), V("w")}}},
                           {}};
    EXPECT_EQ(predFreeEVars(lang), (Names{"e", "f", "g"}));
    EXPECT_EQ(predFreePVars(lang), (Names{"P", "R"}));
    EXPECT_EQ(predFreeOVars(lang), Names{});
}

TEST(FreeVars, Substitutions) {
    Pred body = obs(eq(V("x"), V("y")));
    EXPECT_EQ(predFreeOVars(sub(body, {{"x", V("z")}})), (Names{"y", "z"}));
    EXPECT_EQ(predFreeOVars(sub(body, {}, {{"x", V("z")}})), (Names{"x", "y"}));
    // Replacements are read under the binders around the substitution.
    EXPECT_EQ(predFreeOVars(forall(qv({"x"}), sub(tru(), {{"y", V("x")}}))), Names{});
    // A name free before a binder stays free.
    EXPECT_EQ(predFreeOVars(andP({obs(V("x")), forall(qv({"x"}), sub(tru(), {{"y", V("z")}}))})),
              (Names{"x", "z"}));
    EXPECT_EQ(predFreeOVars(andP({obs(V("x")), forall(qv({"x"}), sub(tru(), {}, {{"y", V("z")}}))})), Names{"x"});
    // Removal is by name in every family.
    Pred psub = Pred::Psub{andP({PV("P"), PV("P")}), PSubst{0, List<std::pair<Name, Pred>>{{"P", PV("Q")}}, {}}};
    EXPECT_EQ(predFreePVars(psub), Names{"Q"});
    Pred peabs = Pred::Peabs{"e", sub(andP({obs(EV("e")), obs(EV("e"))}), {{"x", V("k")}})};
    EXPECT_EQ(predFreeEVars(peabs), Names{"e"});
    EXPECT_EQ(predFreeOVars(peabs), Names{"k"});
    Expr esub1 = Expr::Esub{EV("e"), esub({{"x", V("y")}})};
    EXPECT_EQ(exprFreeOVars(esub1), Names{"y"});
    EXPECT_EQ(exprFreeEVars(esub1), Names{"e"});
    EXPECT_EQ(exprFreePVars(esub1), Names{});
    EXPECT_EQ(exprFreeEVars(Expr::Esub{EV("x"), esub({{"x", V("y")}})}), Names{});
}

TEST(FreeVars, MetaVariableBinders) {
    // Peabs binds an observation variable, as substitution and beta-reduction
    // take it; an expression meta-variable of its name stays free.
    EXPECT_EQ(predFreeEVars(Pred::Peabs{"e", obs(EV("e"))}), Names{"e"});
    EXPECT_EQ(predFreeOVars(Pred::Peabs{"x", obs(eq(V("x"), V("y")))}), Names{"y"});
    EXPECT_EQ(predFreeEVars(obs(EV("e"))), Names{"e"});
    EXPECT_EQ(predFreePVars(Pred::Ppabs{"P", PV("P")}), Names{});
    EXPECT_EQ(predFreePVars(Pred::Pforall{Names{"P"}, PV("P")}), Names{});
    EXPECT_EQ(predFreePVars(Pred::Pforall{Names{"P"}, PV("Q")}), Names{"Q"});
    EXPECT_EQ(predFreePVars(Pred::Psetc{Names{"P"}, PV("P"), PV("R")}), Names{"R"});
    EXPECT_EQ(predFreeVars(andP({obs(eq(V("x"), EV("e"))), PV("P")})), (Names{"e", "x"}));
    EXPECT_EQ(exprFreeVars(Expr::Cond{PV("P"), V("b"), EV("a")}), (Names{"a", "b"}));
}

TEST(FreeVars, ExpressionFamilyVisitsPredicateSetsAndSecondOrderQuantifiers) {
    EXPECT_EQ(predFreeEVars(Pred::Pset{List<Pred>{obs(EV("e"))}}), Names{"e"});
    EXPECT_EQ(predFreeEVars(Pred::Pforall{Names{"P"}, obs(EV("f"))}), Names{"f"});
    EXPECT_EQ(predFreeEVars(Pred::Pexists{Names{"e"}, obs(EV("e"))}), Names{"e"});
}

// The names bound where the focus is, as the walks see them: the focus
// reached through each form by its path from the top of the goal.
TEST(FreeVars, BindersAtTheFocus) {
    auto at = [](const Pred& goal, std::initializer_list<std::int32_t> path) {
        return bindersAtFocus(ddownPFocus(FocusPath(std::vector<std::int32_t>(path)), mkPFocus(nullCtxt, goal, {})).second);
    };
    const Pred x = obs(eq(V("x"), V("y")));
    // Quantifiers, with what is outside them.
    const FocusBinders q = at(andP({x, forall(qv({"y"}), exists(qv({"z"}), andP({x, PV("P")})))}), {2, 2, 2, 1});
    EXPECT_EQ(q.os, (Names{"y", "z"}));
    EXPECT_FALSE(q.hiddenO || q.hiddenE || q.hiddenP);
    EXPECT_EQ(at(x, {}).os, Names{});
    // A substitution binds its targets over its body, not its replacements.
    EXPECT_EQ(at(forall(qv({"w"}), sub(x, {{"x", N(1)}})), {2, 1}).os, (Names{"w", "x"}));
    // Second-order binders and abstractions, each for its own kind.
    const FocusBinders p = at(Pred::Pforall{Names{"Q"}, Pred::Peabs{"v", andP({x, PV("Q")})}}, {1, 1, 2});
    EXPECT_EQ(p.ps, Names{"Q"});
    EXPECT_EQ(p.os, Names{"v"});
    // Inside a closure, a refinement or a construct no observation name is
    // free: the observation walk does not reach the focus.
    const FocusBinders u = at(andP({x, Pred::Univ{andP({x, PV("P")})}}), {2, 1, 2});
    EXPECT_TRUE(u.hiddenO);
    EXPECT_FALSE(u.hiddenP);
    EXPECT_EQ(u.ps, Names{});
    // Nor in the argument of an applied predicate name, whose definition may
    // bind them; an applied abstraction shows its binders.
    const FocusBinders r = at(Pred::Papp{PV("R2"), notP(PV("P"))}, {2, 1});
    EXPECT_TRUE(r.hiddenO);
    EXPECT_FALSE(r.hiddenP);
    EXPECT_FALSE(at(Pred::Papp{Pred::Ppabs{"Q", PV("Q")}, notP(PV("P"))}, {2, 1}).hiddenO);
    // An expression focus: the binders of its expression ancestors too.
    const Expr inSub = downEFocus(1, setEFocus(Expr::Esub{plus(V("k"), N(0)), esub({{"k", N(0)}})})).second;
    EXPECT_EQ(at(forall(qv({"w"}), obs(downEFocus(1, inSub).second)), {2}).os, (Names{"k", "w"}));
    const Expr inSetc = downEFocus(2, setEFocus(Expr::Setc{qv({"y"}), tru(), V("y")})).second;
    EXPECT_EQ(at(obs(inSetc), {}).os, Names{"y"});
    // Without a focus every kind is hidden.
    const FocusBinders none = bindersAtFocus(x);
    EXPECT_TRUE(none.hiddenO && none.hiddenE && none.hiddenP);
}

TEST(FreeVars, ListsAndTraversals) {
    EXPECT_EQ(predsFreeOVars({}), Names{});
    EXPECT_EQ(exprsFreeEVars({}), Names{});
    EXPECT_EQ(predsFreeOVars(List<Pred>{obs(V("b")), obs(V("a")), obs(V("b"))}), (Names{"a", "b"}));
    EXPECT_EQ(exprsFreePVars(List<Expr>{Expr::Cond{PV("Q"), N(1), N(2)}}), Names{"Q"});
    // A traversal puts the unbound names it finds in front of the gathered list.
    EXPECT_EQ(efreeovars(Names{"x"}, Names{"g"}, plus(V("x"), V("y"))), (Names{"y", "g"}));
    EXPECT_EQ(pfreepvars(Names{}, Names{"g"}, tru()), Names{"g"});
}

TEST(FreeVarHelpers, SubstitutedTerms) {
    // No ordinary pairs: gathered list then the body names less the bound.
    EXPECT_EQ(sfreevars<Expr>(efreeovars, Names{"b"}, Names{"g"}, Names{"a", "b"}, {List<Expr>{}, Names{}}),
              (Names{"g", "a"}));
    // Repeated substituted or bound names leave nothing behind.
    EXPECT_EQ(sfreevars<Expr>(efreeovars, Names{"b"}, Names{}, Names{"x", "b", "x", "b", "c"},
                              {List<Expr>{N(0)}, Names{"x"}}),
              Names{"c"});
    // A name gathered outside the binder stays.
    Names r = sfreevars<Expr>(efreeovars, Names{"x"}, Names{"x"}, Names{}, {List<Expr>{V("z")}, Names{"y"}});
    EXPECT_EQ(lnorm(r), (Names{"x", "z"}));
    // Extra entries of the longer list are ignored.
    EXPECT_EQ(lnorm(sfreevars<Expr>(efreeovars, Names{}, Names{}, Names{}, {List<Expr>{V("p"), V("q")}, Names{"y"}})),
              Names{"p"});
}

TEST(FreeVarHelpers, SmallHelpers) {
    EXPECT_EQ(langFVerr("Seq", "not defined"), "User construct `Seq` not defined");
    EXPECT_EQ(langFVerr("Seq", ""), "User construct `Seq` ");
    Pred p = PV("p"), q = PV("q"), r = PV("r");
    List<LElem> els{LElem::LPred{p}, LElem::LList{List<LElem>{LElem::LPred{q}, LElem::LExpr{N(1)}}},
                    LElem::LCount{List<LElem>{LElem::LPred{r}, LElem::LType{Type::Z{}}}}, LElem::LVar{"v"}};
    EXPECT_EQ(lesPreds(els), (List<Pred>{p, q, r}));
    EXPECT_EQ(lesExprs(els), (List<Expr>{N(1)}));
    EXPECT_EQ(lesTypes(els), (List<Type>{Type::Z{}}));
    EXPECT_EQ(lePreds(LElem::LVar{"v"}), List<Pred>{});
    EXPECT_EQ(extendBound(Names{}, qv({"y", "x"}, {"l"})), (Names{"y", "x"}));
    EXPECT_EQ(extendBound(Names{"x"}, qv({"x"})), (Names{"x", "x"}));
    EXPECT_EQ(mflat(List<std::pair<int, int>>{{1, 2}, {3, 4}}), (List<int>{1, 2, 3, 4}));
    EXPECT_EQ(mflat(List<std::pair<int, int>>{}), List<int>{});
    EXPECT_EQ(seq2s(pfreeovars, Names{}, Names{"g"}, List<Pred>{}), Names{"g"});
    EXPECT_EQ(lnorm(seq2s(pfreeovars, Names{"b"}, Names{}, List<Pred>{obs(V("a")), obs(V("b")), obs(V("c"))})),
              (Names{"a", "c"}));
    EXPECT_EQ(lnorm(seq2(Names{}, Names{}, pfreeovars, obs(V("a")), efreeovars, V("e"))), (Names{"a", "e"}));
}

TEST(FreeVarHelpers, ConstructsExpandThroughTheFirstMatchingDefinition) {
    const MatchContext m = Ctx{}.build();
    auto lang = [](const LElem& el) { return Pred::Lang{"c", 1, List<LElem>{el}, {}}; };
    LangDefns defs{{lang(LElem::LPred{PV("P")}), notP(PV("P"))}, {lang(LElem::LPred{PV("Q")}), PV("Q")}};
    EXPECT_EQ(ldefsMatch(m, lang(LElem::LPred{tru()}), defs), notP(tru()));
    EXPECT_FALSE(ldefsMatch(m, lang(LElem::LExpr{N(1)}), defs));
    EXPECT_FALSE(ldefsMatch(m, lang(LElem::LPred{tru()}), LangDefns{}));
}

TEST(QVarCollection, DeclaredNamesInJoinOrder) {
    EXPECT_EQ(predQVars(forall(qv({"x", "y"}), obs(V("x")))), Names{});
    EXPECT_EQ(predQVars(forall(qv({}, {"L"}), tru())), Names{"L"});
    EXPECT_EQ(exprQVars(Expr::Setc{qv({"x"}), tru(), V("x")}), Names{"x"});
    EXPECT_EQ(predQVars(andP({forall(qv({}, {"L"}), tru()), exists(qv({}, {"L"}), tru())})), Names{"L"});
    // Repetitions of the first part of a join stay.
    EXPECT_EQ(predQVars(forall(qv({}, {"L", "L"}), tru())), (Names{"L", "L"}));
    EXPECT_EQ(predQVars(Pred::Papp{tru(), forall(qv({}, {"L"}), tru())}), Names{"L"});
    // Replacements are searched; substituted variables never collected.
    Expr e = Expr::Esub{V("a"), esub({{"s", Expr::Setc{qv({"y"}), tru(), V("y")}}})};
    EXPECT_EQ(exprQVars(e), Names{"y"});
    // Order: binder names first, then range, then body.
    Pred nested = forall(qv({"x"}, {"M"}), obs(Expr::Eabs{qv({"b", "a"}), V("a")}),
                         obs(Expr::Seqc{qv({"c"}), tru(), V("c")}));
    EXPECT_EQ(predQVars(nested), (Names{"M", "c", "b", "a"}));
    EXPECT_EQ(exprQVars(Expr::The{qv({"t"}, {"T"}), tru(), tru()}), Names{"T"});
    // Psub and Lang are not searched.
    EXPECT_EQ(predQVars(Pred::Psub{forall(qv({}, {"L"}), tru()), PSubst{}}), Names{});
    EXPECT_EQ(predsQVars({}), Names{});
    EXPECT_EQ(exprsQVars({}), Names{});
}

// Terms as deep as the readers allow go through every walk of the engine
// (which recurse, one frame level per term level) and give what the shallow
// term gives.
TEST(FreeVars, DeepTermsGoThroughEveryWalk) {
    Pred p = PV("P");
    for (int i = 0; i < kMaxTermDepth / 2; ++i) {
        Pred body = obs(Expr::Setc{qv({"x"}), p, plus(V("x"), V("z"))});
        p = i % 2 == 0 ? forall(qv({"x"}), body) : Pred(Pred::Sub{body, esub({{"z", V("z")}})});
    }
    EXPECT_EQ(predFreeOVars(p), Names{"z"});
    EXPECT_EQ(predFreeVars(p), Names{"z"});
    EXPECT_EQ(predFreePVars(p), Names{"P"});
    EXPECT_EQ(predQVars(p), Names{"x"});
    // The outermost substitution [z/z] takes z out of fv.P and puts it back.
    EXPECT_EQ(showFVSet(predFVSet(MatchContext{}, p)), "{z} U fv.P\\{x,z}");
    Pred noP = buildPred(bindP("P", tru()), p);
    EXPECT_EQ(predFreePVars(noP), Names{});
    EXPECT_EQ(predFreeOVars(noP), Names{"z"});
    EXPECT_EQ(predFreeOVars(freeBoundPartition(p)), Names{"z"});
    // The two substitutions.
    EXPECT_EQ(predFreePVars(predPSub(tru(), "P", p)), Names{});
    EXPECT_EQ(predFreeOVars(predOSub(SideCond::SCtrue{}, esub({{"z", V("y")}}), p)), Names{"y"});
}

}  // namespace
}  // namespace pel
