// Predicate and construct-element matching.
#include <gtest/gtest.h>

#include "engine/Match.h"
#include "syntax/Print.h"
#include "test_match_util.h"

namespace pel {
namespace {

using namespace mtest;

// Calls pMatch, and the list and element matchers, on small hand-built pairs and compares the
// outcome with a binding, with table entries or with plain failure. The target comes before the
// pattern in these calls, and bindings run from pattern names to target terms. A test that needs
// known names fills in a Ctx and builds its own context; the others share none, built from an
// empty Ctx, in which a pattern's names are free to bind. Where a result's tables are read, an
// ASSERT first makes sure that the match exists.
const MatchContext none = Ctx{}.build();

using PE = std::vector<std::pair<std::string, Pred>>;
using EE = std::vector<std::pair<std::string, Expr>>;
using TE = std::vector<std::pair<std::string, Type>>;
using QE = std::vector<std::pair<std::string, QVars>>;

// The targets include Perror, Psub and Pfocus terms, which later tests show being refused by other
// patterns; a lone unknown name takes them whole.
TEST(MatchPred, UnknownPvarBindsAnyTarget) {
    const Pred targets[] = {tru(),
                            Pred::Perror{"bad"},
                            Pred::Psub{PV("A"), PSubst{}},
                            Pred::Pfocus{nullCtxt, tru(), {}},
                            PV("Q"),
                            andP({obs(V("x")), fls()})};
    for (const Pred& t : targets) EXPECT_EQ(pMatch(none, t, PV("P")), okBindP("P", t));
}

TEST(MatchPred, DefinedPvarMatchesItselfOrItsDefinition) {
    Ctx top;
    // Inv is known as the negation of Q, so as a pattern it no longer binds: it accepts the name
    // Inv or a target equal to its definition.
    top.preds = {{"Inv", notP(PV("Q"))}};
    MatchContext m = top.build();
    // A lower theory defining the same name is never consulted.
    m.knownPreds = {m.knownPreds[0], lbuild(TrieEntries<Pred>{{"Inv", tru()}})};
    EXPECT_EQ(pMatch(m, PV("Inv"), PV("Inv")), okNoBinding);
    EXPECT_EQ(pMatch(m, notP(PV("Q")), PV("Inv")), okNoBinding);
    EXPECT_FALSE(pMatch(m, PV("Q"), PV("Inv")));
    // TRUE is what the second entry of knownPreds gives for Inv; the refusal shows that the search
    // stops at the first entry that has the name.
    EXPECT_FALSE(pMatch(m, tru(), PV("Inv")));
    // A Pvar target whose own definition is equal still differs by name.
    Ctx both;
    both.preds = {{"A", tru()}, {"B", tru()}};
    // A stands for TRUE here, but the target is the name B, and the target's own definition is not
    // unfolded before the comparison.
    EXPECT_FALSE(pMatch(both.build(), PV("B"), PV("A")));
}

TEST(MatchPred, ConnectivesMatchInOrder) {
    Pred a = obs(V("a")), b = obs(V("b"));
    auto r = pMatch(none, andP({a, b}), andP({PV("P"), PV("Q")}));
    ASSERT_TRUE(r);
    EXPECT_EQ(entries(r->binds.pbinds), (PE{{"P", a}, {"Q", b}}));
    // No commutativity.
    Ctx c;
    // With a and b known, a pattern variable equals only itself. If they were unknown, a could
    // bind to b and b to a, and the swapped target would match.
    c.obs = {{"a", Type::Z{}}, {"b", Type::Z{}}};
    EXPECT_FALSE(pMatch(c.build(), andP({b, a}), andP({a, b})));
    // P /\ P: equal members only, and never three members.
    EXPECT_EQ(pMatch(none, andP({a, a}), andP({PV("P"), PV("P")})), okBindP("P", a));
    EXPECT_FALSE(pMatch(none, andP({a, b}), andP({PV("P"), PV("P")})));
    EXPECT_FALSE(pMatch(none, andP({a, a, a}), andP({PV("P"), PV("P")})));
    // P and Q could take both members, so the refusal comes from the connective alone; the
    // implication against an equivalence below fails for the same reason.
    EXPECT_FALSE(pMatch(none, orP({a, b}), andP({PV("P"), PV("Q")})));
    EXPECT_EQ(pMatch(none, Pred::Pset{}, Pred::Pset{}), okNoBinding);
    // Implication, conditional, application: part by part.
    auto r2 = pMatch(none, Pred::If{a, b, fls()}, Pred::If{PV("C"), PV("T"), fls()});
    ASSERT_TRUE(r2);
    EXPECT_EQ(entries(r2->binds.pbinds), (PE{{"C", a}, {"T", b}}));
    EXPECT_FALSE(pMatch(none, imp(a, b), eqv(PV("P"), PV("Q"))));
    EXPECT_TRUE(pMatch(none, Pred::Papp{a, b}, Pred::Papp{PV("F"), PV("X")}));
}

TEST(MatchPred, ObservationTypesAndExpressions) {
    Type tvA = Type::Tvar{"a"};
    auto r = pMatch(none, Pred::Obs{Type::Z{}, eq(V("x"), N(1))}, Pred::Obs{tvA, eq(V("v"), EV("E"))});
    ASSERT_TRUE(r);
    EXPECT_EQ(entries(r->binds.tbinds), (TE{{"a", Type::Z{}}}));
    // E and v share the expression table, although E takes any expression and v is a variable of
    // the pattern; the type variable a goes to a table of its own.
    EXPECT_EQ(entries(r->binds.ebinds), (EE{{"E", N(1)}, {"v", V("x")}}));
    // One type match keeps the first of two pairs for a name ...
    Type prodZB = Type::Tprod{List<Type>{Type::Z{}, Type::B{}}};
    Type prodAA = Type::Tprod{List<Type>{tvA, tvA}};
    auto r2 = pMatch(none, Pred::Defd{prodZB, N(0)}, Pred::Defd{prodAA, N(0)});
    ASSERT_TRUE(r2);
    // The product pattern offers a first for Z and then for B; the entry that is left is B, from
    // the second component.
    EXPECT_EQ(entries(r2->binds.tbinds), (TE{{"a", Type::B{}}}));
    // ... but two type matches of one TypeOf must agree.
    EXPECT_FALSE(pMatch(none, Pred::TypeOf{Type::Z{}, N(0), Type::B{}}, Pred::TypeOf{tvA, N(0), tvA}));
    EXPECT_TRUE(pMatch(none, Pred::TypeOf{Type::Z{}, N(0), Type::Z{}}, Pred::TypeOf{tvA, N(0), tvA}));
    // Types without variables have to be equal, even when the expressions agree.
    EXPECT_FALSE(pMatch(none, Pred::Obs{Type::Z{}, N(0)}, Pred::Obs{Type::B{}, N(0)}));
}

TEST(MatchPred, QuantifiersBindOrDefer) {
    Pred body = obs(eq(V("a"), V("b")));
    // Single variables: bound at once; bound names tracked for the body.
    auto r = pMatch(none, forall(qv({"a"}), body), forall(qv({"x"}), obs(eq(V("x"), EV("E")))));
    ASSERT_TRUE(r);
    // x appears in two tables: the quantifier table records the binder's list, and the expression
    // table records the variable that x met in the body.
    EXPECT_EQ(entries(r->binds.qbinds), (QE{{"x", qv({"a"})}}));
    EXPECT_EQ(entries(r->binds.ebinds), (EE{{"E", V("b")}, {"x", V("a")}}));
    // Several variables: deferred, even two levels deep, sorted.
    Pred tgt = forall(qv({"c", "d"}), exists(qv({"a", "b"}), body));
    Pred pat = forall(qv({"x", "y"}), exists(qv({"u", "v"}), PV("P")));
    auto r2 = pMatch(none, tgt, pat);
    ASSERT_TRUE(r2);
    // A deferred pair holds the target's list first. P still binds during the match; only the
    // correspondence of the variable lists is left open.
    EXPECT_EQ(r2->deferred, (QMatches{{qv({"a", "b"}), qv({"u", "v"})}, {qv({"c", "d"}), qv({"x", "y"})}}));
    // A list variable takes the whole target list.
    auto r3 = pMatch(none, exists(qv({"a", "b"}, {"ls"}), body), exists(qv({}, {"xs"}), PV("P")));
    ASSERT_TRUE(r3);
    EXPECT_EQ(entries(r3->binds.qbinds), (QE{{"xs", qv({"a", "b"}, {"ls"})}}));
    // Range and body match, quantifier lists cannot correspond.
    EXPECT_FALSE(pMatch(none, forall(qv({"a", "b"}), body), forall(qv({"x"}), PV("P"))));
    // The lists and the body would fit, but a universal pattern and an existential one are
    // different forms.
    EXPECT_FALSE(pMatch(none, forall(qv({"a"}), body), exists(qv({"x"}), PV("P"))));
    // The same pattern variable for two binders must bind one target list.
    Pred twice = andP({forall(qv({"x"}), PV("P")), forall(qv({"x"}), PV("Q"))});
    EXPECT_TRUE(pMatch(none, andP({forall(qv({"a"}), tru()), forall(qv({"a"}), fls())}), twice));
    // The first conjunct binds x to the list a; the second asks for b under the same name, and the
    // two bindings cannot be merged.
    EXPECT_FALSE(pMatch(none, andP({forall(qv({"a"}), tru()), forall(qv({"b"}), fls())}), twice));
}

// A variable bound by a binder of the pattern stands for the variable of the
// corresponding binder of the target and for nothing else.
TEST(MatchPred, BoundVariablesMatchOnlyTheirBindersPartner) {
    auto is = [](const Name& a, const Expr& b) { return obs(eq(V(a), b)); };
    // Wraps one variable as the sole element of a construct, so the cases can test a variable that
    // is held as a bare name and not as an expression.
    auto lang = [](const Name& v) { return Pred::Lang{"use", 1, List<LElem>{LElem::LVar{v}}, {}}; };
    // One row of the table: what is the trace text that names a failing row, and matches is the
    // expected outcome.
    struct Case {
        const char* what;
        Pred target, pattern;
        bool matches;
    };
    const Pred xIsE = forall(qv({"x"}), is("x", EV("E")));
    const Pred xIsY = forall(qv({"x"}), forall(qv({"y"}), is("x", V("y"))));
    // Both variables sit in one binder, so their pairing is deferred; the body may only check that
    // x and y meet variables of the target's binder.
    const Pred xyDeferred = forall(qv({"x", "y"}), is("x", V("y")));
    const Pred withList = exists(qv({"x"}, {"xs"}), is("x", EV("E")));
    // The second conjunct lies outside the binder, so its x is free, yet it shares the name's
    // binding with the bound x of the first.
    const Pred boundAndFree = andP({forall(qv({"x"}), PV("P")), is("x", EV("E"))});
    const Pred subst = Pred::Sub{is("x", EV("F")), esub({{"x", EV("E")}})};
    // The replacement x lies outside the scope of the substitution, so it is a free occurrence and
    // still has to agree with the partner of the substituted x.
    const Pred substSelf = Pred::Sub{PV("P"), esub({{"x", V("x")}})};
    // Two rows traced. For "x meets a free b" the binder pairs x with a, then the body b = a
    // offers b to x, so the match fails although E could take a. For "x meets the inner of two
    // a's" x is paired with the outer a and y with the inner one; both occurrences in a = a belong
    // to the inner binder, so x is refused although the spelling of its partner is right.
    const std::vector<Case> cases = {
        {"x meets a free b", forall(qv({"a"}), is("b", V("a"))), xIsE, false},
        {"x meets its partner", forall(qv({"a"}), is("a", V("b"))), xIsE, true},
        {"x and y meet each other's partners", forall(qv({"a"}), forall(qv({"b"}), is("b", V("a")))), xIsY,
         false},
        {"x and y meet their partners", forall(qv({"a"}), forall(qv({"b"}), is("a", V("b")))), xIsY, true},
        {"x meets the inner of two a's", forall(qv({"a"}), forall(qv({"a"}), is("a", V("a")))), xIsY, false},
        {"a free u meets a bound a", forall(qv({"a"}), is("a", V("a"))),
         forall(qv({"x"}), obs(eq(V("u"), V("x")))), true},
        {"deferred: both met variables of the binder", forall(qv({"a", "b"}), is("b", V("a"))), xyDeferred, true},
        {"deferred: x meets a free c", forall(qv({"a", "b"}), is("c", V("a"))), xyDeferred, false},
        {"list variable: x meets a variable of the binder", exists(qv({"a", "b"}), is("b", N(1))), withList, true},
        {"list variable: x meets a free c", exists(qv({"a", "b"}), is("c", N(1))), withList, false},
        {"x bound, and free elsewhere as another variable",
         andP({forall(qv({"a"}), tru()), is("b", N(1))}), boundAndFree, false},
        {"x bound, and free elsewhere as the same variable",
         andP({forall(qv({"a"}), tru()), is("a", N(1))}), boundAndFree, true},
        {"substituted x meets a free b", Pred::Sub{is("b", N(1)), esub({{"a", N(2)}})}, subst, false},
        {"substituted x meets its partner", Pred::Sub{is("a", N(1)), esub({{"a", N(2)}})}, subst, true},
        {"x := x against a := 1", Pred::Sub{tru(), esub({{"a", N(1)}})}, substSelf, false},
        {"x := x against a := a", Pred::Sub{tru(), esub({{"a", V("a")}})}, substSelf, true},
        {"construct variable meets a free b", forall(qv({"a"}), lang("b")), forall(qv({"x"}), lang("x")), false},
        {"construct variable meets its partner", forall(qv({"a"}), lang("a")), forall(qv({"x"}), lang("x")), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only success or failure is compared here; the bindings are checked for chosen cases
        // after the loop.
        EXPECT_EQ(pMatch(none, c.target, c.pattern).has_value(), c.matches);
    }
    // The bindings of an agreeing match: x with a in both tables.
    auto r = pMatch(none, forall(qv({"a"}), forall(qv({"b"}), is("a", V("b")))), xIsY);
    ASSERT_TRUE(r);
    EXPECT_EQ(entries(r->binds.ebinds), (EE{{"x", V("a")}, {"y", V("b")}}));
    EXPECT_EQ(entries(r->binds.qbinds), (QE{{"x", qv({"a"})}, {"y", qv({"b"})}}));
    // The example of the header: forall x @ x = E /\ P.
    const Pred law = forall(qv({"x"}), andP({is("x", EV("E")), PV("P")}));
    auto h = pMatch(none, forall(qv({"a"}), andP({is("a", N(1)), PV("Q")})), law);
    ASSERT_TRUE(h);
    EXPECT_EQ(entries(h->binds.pbinds), (PE{{"P", PV("Q")}}));
    EXPECT_EQ(entries(h->binds.ebinds), (EE{{"E", N(1)}, {"x", V("a")}}));
    EXPECT_EQ(entries(h->binds.qbinds), (QE{{"x", qv({"a"})}}));
    // E and P could both bind as before; only b, which is not the partner of x, stops the match.
    EXPECT_FALSE(pMatch(none, forall(qv({"a"}), andP({is("b", N(1)), PV("Q")})), law));
    // A deferred pairing is left to the completion of the match.
    auto d = pMatch(none, forall(qv({"a", "b"}), is("b", V("a"))), xyDeferred);
    ASSERT_TRUE(d);
    // The body pairs x with b and y with a, crosswise to the order of the lists. Pairing by
    // position would have given x to a, which is why the lists stay in deferred as they are.
    EXPECT_EQ(entries(d->binds.ebinds), (EE{{"x", V("b")}, {"y", V("a")}}));
    EXPECT_EQ(d->deferred, (QMatches{{qv({"a", "b"}), qv({"x", "y"})}}));
}

TEST(MatchPred, BoundListsGivenAtTheTop) {
    Ctx c;
    c.obs = {{"x", Type::Z{}}};
    MatchContext m = c.build();
    EXPECT_FALSE(pMatch(m, obs(V("y")), obs(V("x"))));
    // The two name lists declare y bound in the target and x bound in the pattern. That takes
    // precedence over x being known, so x pairs with y, where the call above without the lists
    // compares the names and fails.
    auto r = pMatch(m, Names{"y"}, Names{"x"}, obs(V("y")), obs(V("x")));
    EXPECT_EQ(r, okBindE("x", V("y")));
}

TEST(MatchPred, Substitutions) {
    Pred tgt = Pred::Sub{obs(eq(V("y"), N(2))), esub({{"y", N(7)}})};
    Pred pat = Pred::Sub{PV("P"), esub({{"x", EV("F")}})};
    auto r = pMatch(none, tgt, pat);
    ASSERT_TRUE(r);
    // A substituted variable is recorded like a quantifier list of one name.
    EXPECT_EQ(entries(r->binds.qbinds), (QE{{"x", qv({"y"})}}));
    EXPECT_EQ(entries(r->binds.ebinds), (EE{{"F", N(7)}}));
    // P takes the body as written, y = 2, without carrying out the substitution of 7 for y.
    EXPECT_EQ(entries(r->binds.pbinds), (PE{{"P", obs(eq(V("y"), N(2)))}}));
    // Substituted variables are bound inside: x meets y as two bound names.
    Ctx c;
    c.obs = {{"x", Type::Z{}}};
    // x is known in this context, but the substitution binds it, so it pairs with y and does not
    // have to equal it.
    auto r2 = pMatch(c.build(), tgt, Pred::Sub{obs(eq(V("x"), EV("E"))), esub({{"x", EV("F")}})});
    ASSERT_TRUE(r2);
    EXPECT_EQ(entries(r2->binds.ebinds), (EE{{"E", N(2)}, {"F", N(7)}, {"x", V("y")}}));
    // Psub, Perror and Pvar targets meet only a Pvar pattern.
    Pred psub = Pred::Psub{PV("A"), PSubst{}};
    // Even the identical term is refused as a pattern, so equality of the two sides is no shortcut
    // to a match for these forms.
    EXPECT_FALSE(pMatch(none, psub, psub));
    EXPECT_FALSE(pMatch(none, Pred::Perror{"e"}, Pred::Perror{"e"}));
    EXPECT_FALSE(pMatch(none, PV("A"), notP(PV("A"))));
}

TEST(MatchPred, SecondOrderForms) {
    // Bound predicate variables pair up with the target's by position.
    auto r = pMatch(none, Pred::Pforall{Names{"A", "B"}, andP({PV("A"), PV("B")})},
                    Pred::Pforall{Names{"X", "Y"}, andP({PV("X"), PV("Y")})});
    ASSERT_TRUE(r);
    // Predicate binders leave their pairing in the ordinary predicate table, so X and Y are found
    // there and not in a quantifier table.
    EXPECT_EQ(entries(r->binds.pbinds), (PE{{"X", PV("A")}, {"Y", PV("B")}}));
    // Two binders cannot pair by position with one, even though the bodies are equal.
    EXPECT_FALSE(pMatch(none, Pred::Pexists{Names{"A"}, tru()}, Pred::Pexists{Names{"X", "Y"}, tru()}));
    // The body must agree with the binder pairing.
    EXPECT_FALSE(pMatch(none, Pred::Pforall{Names{"A"}, PV("B")}, Pred::Pforall{Names{"X"}, PV("X")}));
    // Psetc has a condition besides its body: R is not among the binders and takes the condition
    // whole, while X pairs with A.
    auto r2 = pMatch(none, Pred::Psetc{Names{"A"}, tru(), PV("A")}, Pred::Psetc{Names{"X"}, PV("R"), PV("X")});
    ASSERT_TRUE(r2);
    EXPECT_EQ(entries(r2->binds.pbinds), (PE{{"R", tru()}, {"X", PV("A")}}));
    // A defined name among the binders is compared, never bound.
    Ctx c;
    c.preds = {{"X", tru()}};
    EXPECT_EQ(pMatch(c.build(), Pred::Pforall{Names{"X"}, tru()}, Pred::Pforall{Names{"X"}, tru()}), okNoBinding);
    // X is known, so it has to meet the name X; the binder A is a different name.
    EXPECT_FALSE(pMatch(c.build(), Pred::Pforall{Names{"A"}, tru()}, Pred::Pforall{Names{"X"}, tru()}));
    // A defined name matches its definition written out only where no
    // binder in the target binds a name the definition writes, in a
    // construct's elements too.
    const Pred seq = Pred::Lang{";", 50, List<LElem>{LElem::LPred{tru()}, LElem::LPred{PV("J")}},
                                List<SynSpec>{SynSpec::SSNull{}, SynSpec::SSTok{";"}, SynSpec::SSNull{}}};
    // D is defined once as a conjunction and once as a construct, both writing J. On its own the
    // target equals the definition and matches with nothing to bind. Under Ppabs the J of the
    // target belongs to that binder while the definition's J does not, so the same text is
    // refused.
    for (const Pred& d : {andP({tru(), PV("J")}), seq}) {
        Ctx j;
        j.preds = {{"D", d}};
        EXPECT_EQ(pMatch(j.build(), d, PV("D")), okNoBinding) << predText(d);
        EXPECT_FALSE(pMatch(j.build(), Pred::Ppabs{"J", d}, Pred::Ppabs{"J", PV("D")})) << predText(d);
    }
    // Abstractions compare their variable names.
    EXPECT_FALSE(pMatch(none, Pred::Peabs{"e", tru()}, Pred::Peabs{"f", PV("P")}));
    // With equal abstraction names the bodies are matched as usual, and the name Q itself adds no
    // binding.
    EXPECT_EQ(pMatch(none, Pred::Ppabs{"Q", tru()}, Pred::Ppabs{"Q", PV("P")}), okBindP("P", tru()));
}

TEST(MatchPred, FocusedTargets) {
    Pred a = obs(V("a"));
    Pred focused = Pred::Pfocus{nullCtxt, notP(a), {}};
    Pred pattern = Pred::Pfocus{FocusCtxt{Polarity::Neg, {}}, notP(PV("P")), {}};
    // The whole result is the binding of P, so the context written in the pattern leaves no trace
    // in it.
    EXPECT_EQ(pMatch(none, focused, pattern), okBindP("P", a));
    // A pattern without focus does not look through the focus of the target, although the
    // predicate inside would fit.
    EXPECT_FALSE(pMatch(none, focused, notP(PV("P"))));
}

TEST(MatchPred, LanguageConstructs) {
    List<SynSpec> syn{SynSpec::SSNull{}, SynSpec::SSTok{";"}, SynSpec::SSNull{}};
    // The construct's name is fixed, so the calls below can vary precedence, syntax and elements
    // one at a time.
    auto lang = [&](std::int32_t prec, const List<SynSpec>& s, const List<LElem>& els) {
        return Pred::Lang{"seq", prec, els, s};
    };
    // The elements cover a predicate, a variable, a type and a nested list of expressions; patEls
    // has the same forms in the same order.
    List<LElem> tgtEls{LElem::LPred{tru()}, LElem::LVar{"v"}, LElem::LType{Type::Z{}},
                       LElem::LList{List<LElem>{LElem::LExpr{N(1)}, LElem::LExpr{N(2)}}}};
    List<LElem> patEls{LElem::LPred{PV("P")}, LElem::LVar{"x"}, LElem::LType{Type::Tvar{"t"}},
                       LElem::LList{List<LElem>{LElem::LExpr{EV("E")}, LElem::LExpr{EV("F")}}}};
    auto r = pMatch(none, lang(50, syn, tgtEls), lang(50, syn, patEls));
    ASSERT_TRUE(r);
    EXPECT_EQ(entries(r->binds.pbinds), (PE{{"P", tru()}}));
    EXPECT_EQ(entries(r->binds.ebinds), (EE{{"E", N(1)}, {"F", N(2)}, {"x", V("v")}}));
    EXPECT_EQ(entries(r->binds.tbinds), (TE{{"t", Type::Z{}}}));
    // The same elements matched just above, so the difference between 50 and 60 alone causes the
    // refusal; the next call does the same with the syntax list.
    EXPECT_FALSE(pMatch(none, lang(50, syn, tgtEls), lang(60, syn, patEls)));
    EXPECT_FALSE(pMatch(none, lang(50, syn, tgtEls), lang(50, List<SynSpec>{SynSpec::SSTok{";"}}, patEls)));
    // Element lists must agree in length and form.
    EXPECT_FALSE(lesMatch(none, {}, {}, tgtEls, List<LElem>{LElem::LPred{PV("P")}}));
    // E could take the variable v as an expression, but an LVar element does not meet an LExpr
    // element.
    EXPECT_FALSE(leMatch(none, {}, {}, LElem::LVar{"v"}, LElem::LExpr{EV("E")}));
    // Both are empty and differ only in form, so emptiness does not make them match.
    EXPECT_FALSE(leMatch(none, {}, {}, LElem::LList{}, LElem::LCount{}));
    Ctx c;
    c.obs = {{"x", Type::Z{}}};
    // A known variable inside an element is compared by name, just as it is in an expression.
    EXPECT_FALSE(leMatch(c.build(), {}, {}, LElem::LVar{"v"}, LElem::LVar{"x"}));
    EXPECT_EQ(leMatch(c.build(), {}, {}, LElem::LVar{"x"}, LElem::LVar{"x"}), okNoBinding);
}

TEST(MatchPred, ListMatching) {
    EXPECT_EQ(pMList(none, {}, {}, {}, {}), okNoBinding);
    EXPECT_FALSE(pMList(none, {}, {}, List<Pred>{tru()}, {}));
    // P binds to the first member, but FALSE does not meet TRUE in the second, and one failing
    // member fails the list.
    EXPECT_FALSE(pMList(none, {}, {}, List<Pred>{tru(), tru()}, List<Pred>{PV("P"), fls()}));
    EXPECT_FALSE(eMList(none, {}, {}, List<Expr>{N(1)}, List<Expr>{}));
}

}  // namespace
}  // namespace pel
