// Instantiating a pattern from the bindings of a match.
#include <gtest/gtest.h>

#include "engine/Instantiate.h"
#include "engine/Match.h"
#include "test_match_util.h"

namespace pel {
namespace {

using namespace mtest;

// Checks that patterns are rebuilt from bindings: bound names are replaced by their values, and
// meta-variables without a value get a question mark in front so that they stand out. Most tests
// write their bindings by hand through this helper, which fills the four tables from name-value
// lists. The last test takes its binding from a real match, adds what the match deferred, and
// expects the target back.
Binding binds(std::initializer_list<std::pair<Name, Pred>> ps, std::initializer_list<std::pair<Name, Expr>> es = {},
              std::initializer_list<std::pair<Name, QVars>> qs = {},
              std::initializer_list<std::pair<Name, Type>> ts = {}) {
    // Binding takes the types before the quantifier lists, the reverse of the parameter order
    // here.
    return Binding{lbuild(TrieEntries<Pred>(ps)), lbuild(TrieEntries<Expr>(es)), lbuild(TrieEntries<Type>(ts)),
                   lbuild(TrieEntries<QVars>(qs))};
}

TEST(Instantiate, Types) {
    Trie<Type> t = lbuild(TrieEntries<Type>{{"a", Type::Z{}}});
    // a is bound to Z; b has no binding and comes out as ?b.
    EXPECT_EQ(bildType(t, Type::Tfun{Type::Tvar{"a"}, Type::Tseq{Type::Tvar{"b"}}}),
              Type(Type::Tfun{Type::Z{}, Type::Tseq{Type::Tvar{"?b"}}}));
    // tMatch returns pairs, so lbuild has to make a table of them before bildType can look names
    // up.
    auto m = tMatch(Type::Tmap{Type::Z{}, Type::B{}}, Type::Tmap{Type::Tvar{"k"}, Type::Tvar{"v"}});
    ASSERT_TRUE(m);
    EXPECT_EQ(bildType(lbuild(*m), Type::Tmap{Type::Tvar{"k"}, Type::Tvar{"v"}}),
              Type(Type::Tmap{Type::Z{}, Type::B{}}));
    // A bound type is inserted as stored; error types stay as they are.
    Trie<Type> nested = lbuild(TrieEntries<Type>{{"a", Type::Tset{Type::Tvar{"b"}}}});
    // Instantiation makes a single pass: the b inside the inserted type is not looked up in turn,
    // or it would come out as ?b.
    EXPECT_EQ(bildType(nested, Type::Tvar{"a"}), Type(Type::Tset{Type::Tvar{"b"}}));
    Type err = Type::Terror{"m", Type::Tvar{"a"}};
    // a has a binding in this table, yet the one inside the error type is left alone.
    EXPECT_EQ(bildType(nested, err), err);
    Type free = Type::Tfree{"T", List<Variant>{Variant{"C", List<Type>{Type::Tvar{"x"}}}}};
    EXPECT_EQ(bildType(Trie<Type>(), free),
              Type(Type::Tfree{"T", List<Variant>{Variant{"C", List<Type>{Type::Tvar{"?x"}}}}}));
}

TEST(Instantiate, EmptyBindingMarksMetaVariables) {
    // The binder Q and its use are marked alike, so the quantifier still binds its body. The
    // ordinary variable x gets no mark, and the quantifier lists come out sorted, with the
    // repeated x dropped.
    Pred p = andP({PV("P"), obs(plus(V("x"), EV("e"))), Pred::Pforall{Names{"Q"}, PV("Q")},
                   forall(qv({"y", "x", "x"}, {"m", "l"}), tru())});
    Pred want = andP({PV("?P"), obs(plus(V("x"), EV("?e"))), Pred::Pforall{Names{"?Q"}, PV("?Q")},
                      forall(qv({"x", "y"}, {"l", "m"}), tru())});
    EXPECT_EQ(buildPred(nullBinds, p), want);
}

TEST(Instantiate, ConnectivesUseTheSmartBuilders) {
    Binding b = binds({{"P", obs(V("a"))}, {"Q", obs(V("a"))}});
    EXPECT_EQ(buildPred(b, andP({PV("P"), PV("Q")})), andP({obs(V("a")), obs(V("a"))}));
    // An And of one operand is replaced by that operand, an empty And becomes true and an empty Or
    // false. An empty Pset has no such shorthand and stays.
    EXPECT_EQ(buildPred(b, Pred::And{List<Pred>{PV("P")}}), obs(V("a")));
    EXPECT_EQ(buildPred(b, Pred::And{}), tru());
    EXPECT_EQ(buildPred(b, Pred::Or{}), fls());
    EXPECT_EQ(buildPred(b, Pred::Pset{}), Pred(Pred::Pset{}));
}

TEST(Instantiate, QuantifierLists) {
    Trie<QVars> q = lbuild(TrieEntries<QVars>{{"x", qv({"b"})},
                                              {"y", qv({"a"})},
                                              {"xs", qv({"v", "u"}, {"m"})},
                                              {"z", qv({}, {"l"})},
                                              {"w", qv({"c", "d"})}});
    // x gives b and y gives a, and the result is sorted again.
    EXPECT_EQ(buildQ(q, qv({"x", "y"})), qv({"a", "b"}));
    // xs brings in ordinary and list variables, which are spread over the two parts. ks has no
    // binding and is kept without a mark.
    EXPECT_EQ(buildQ(q, qv({"x"}, {"xs", "ks"})), qv({"b", "u", "v"}, {"ks", "m"}));
    // x-like positions need exactly one ordinary variable. z is bound to a list variable and w to
    // two names, so a marker showing the bound list takes the place of the name.
    EXPECT_EQ(buildQ(q, qv({"z"})), qv({"?;l?"}));
    EXPECT_EQ(buildQ(q, qv({"w"})), qv({"?c,d?"}));
    // For a single name a lone list variable is accepted, so z gives l here although buildQ marks
    // it.
    EXPECT_EQ(buildVar(q, "z"), "l");
    EXPECT_EQ(buildVar(q, "x"), "b");
    EXPECT_EQ(buildVar(q, "w"), "?c,d?");
    EXPECT_EQ(buildVar(q, "free"), "free");
}

TEST(Instantiate, SubstitutionsKeepTheirFocusMarker) {
    Binding b = binds({}, {{"E", N(1)}}, {{"x", qv({"a"})}});
    // The substituted names go through the quantifier table, so x becomes a and the unbound y
    // stays. The replacements are instantiated as expressions, which turns F into ?F. The leading
    // 2 has to come through unchanged.
    ESubst s{2, List<std::pair<Name, Expr>>{{"x", EV("E")}, {"y", EV("F")}}, List<std::pair<Name, Expr>>{{"l", N(0)}}};
    ESubst want{2, List<std::pair<Name, Expr>>{{"a", N(1)}, {"y", EV("?F")}}, List<std::pair<Name, Expr>>{{"l", N(0)}}};
    EXPECT_EQ(buildESub(b, s), want);
    EXPECT_EQ(buildPred(b, Pred::Sub{PV("P"), s}), Pred(Pred::Sub{PV("?P"), want}));
}

TEST(Instantiate, BadShapesBecomeMarkers) {
    // A predicate binder can only be a name. Q is bound to a conjunction and becomes a marker, R
    // is bound to the meta-variable S and takes that name, and T is unbound and gets the question
    // mark.
    Binding b = binds({{"Q", andP({tru(), fls()})}, {"R", PV("S")}}, {{"x", N(3)}, {"y", V("v")}});
    EXPECT_EQ(buildPred(b, Pred::Pforall{Names{"Q", "R", "T"}, tru()}),
              Pred(Pred::Pforall{Names{"?Bad?Pset?Binder?", "S", "?T"}, tru()}));
    // A variable element has to remain a variable: x is bound to 3 and becomes a marker, y is
    // bound to v and is renamed, and z has no binding and stays.
    Pred lang = Pred::Lang{"c", 1, List<LElem>{LElem::LVar{"x"}, LElem::LVar{"y"}, LElem::LVar{"z"}}, {}};
    EXPECT_EQ(buildPred(b, lang),
              Pred(Pred::Lang{"c", 1, List<LElem>{LElem::LVar{"??Lvar 'x' to 3??"}, LElem::LVar{"v"}, LElem::LVar{"z"}},
                              {}}));
}

TEST(Instantiate, ConstructElementsAndAssertedTypes) {
    Binding b = binds({{"P", tru()}}, {{"E", N(1)}}, {}, {{"t", Type::Z{}}});
    Pred lang = Pred::Lang{"c", 1,
                           List<LElem>{LElem::LType{Type::Tvar{"t"}},
                                       LElem::LCount{List<LElem>{LElem::LExpr{EV("E")}, LElem::LPred{PV("P")}}}},
                           {}};
    EXPECT_EQ(buildPred(b, lang),
              Pred(Pred::Lang{"c", 1,
                              List<LElem>{LElem::LType{Type::Z{}},
                                          LElem::LCount{List<LElem>{LElem::LExpr{N(1)}, LElem::LPred{tru()}}}},
                              {}}));
    // The annotation is copied, the asserted type instantiated.
    EXPECT_EQ(buildPred(b, Pred::TypeOf{Type::Tvar{"t"}, EV("E"), Type::Tvar{"t"}}),
              Pred(Pred::TypeOf{Type::Tvar{"t"}, N(1), Type::Z{}}));
}

TEST(Instantiate, DefiniteDescriptionsAndPredicateSubstitutionsAreInstantiated) {
    Binding b = binds({{"P", obs(V("a"))}, {"Q", tru()}, {"R", PV("S")}}, {}, {{"x", qv({"y"})}});
    Expr the = Expr::The{qv({"x"}), PV("P"), PV("Z")};
    EXPECT_EQ(buildExpr(b, the), Expr(Expr::The{qv({"y"}), obs(V("a")), PV("?Z")}));
    // The left side of the pair is renamed through the predicate bindings, R to S, and its
    // replacement Q becomes true. The body is renamed in step, so S is still the name being
    // substituted.
    PSubst s{1, List<std::pair<Name, Pred>>{{"R", PV("Q")}}, {}};
    Pred psub = Pred::Psub{andP({PV("R"), PV("P")}), s};
    PSubst ws{1, List<std::pair<Name, Pred>>{{"S", tru()}}, {}};
    EXPECT_EQ(buildPred(b, psub), Pred(Pred::Psub{andP({PV("S"), obs(V("a"))}), ws}));
}

TEST(Instantiate, MatchThenInstantiateRebuildsTheTarget) {
    const MatchContext m = Ctx{}.build();
    const Pred pattern = forall(qv({"x"}, {"xs"}),
                                andP({obs(eq(V("x"), EV("E"))),
                                      Pred::Sub{PV("P"), esub({{"y", Expr::Eabs{qv({"z"}), V("z")}}})}}));
    // The parts correspond as x to a, xs to ls, E to 4, P to not k, y to v and z to w.
    const Pred target = forall(qv({"a"}, {"ls"}),
                               andP({obs(eq(V("a"), N(4))),
                                     Pred::Sub{notP(obs(V("k"))), esub({{"v", Expr::Eabs{qv({"w"}), V("w")}}})}}));
    auto r = pMatch(m, target, pattern);
    ASSERT_TRUE(r);
    // The outer quantifier has a list variable beside x, so its pairing is left open. The inner
    // binder and the substituted variable pair one to one and are bound by the match itself.
    ASSERT_EQ(r->deferred.size(), 1u);  // (a; ls) against (x; xs)
    // Completion would bind the deferred lists; do it by hand.
    Binding done = *mrgB(r->binds, binds({}, {}, {{"x", qv({"a"})}, {"xs", qv({}, {"ls"})}}));
    EXPECT_EQ(buildPred(done, pattern), target);
}

}  // namespace
}  // namespace pel
