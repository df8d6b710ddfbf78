/*
 * Covers the step from parsed Z text to the program's own predicates, expressions and types, plus
 * the small updaters of the context record. The text cases run parse first and then translation
 * with one fixed context; trees are built by hand where a particular node is wanted. Operators
 * with a precedence in that context become binary nodes and others become applications to a tuple.
 * What cannot be translated turns into an error value carrying the printed source, so translation
 * still returns a result.
 */
#include <gtest/gtest.h>

#include "core/Builders.h"
#include "latex/read/FromZ.h"
#include "latex/read/FromZContext.h"
#include "latex/read/LaTeXParse.h"
#include "latex/read/ZHelpers.h"

#include "support/TermShorthands.h"
using namespace pel;

TEST(FromZContext, UpdatersChangeOneField) {
    const Law l1{Pred::TRUE{}, SideCond::SCtrue{}};
    const Law l2{Pred::FALSE{}, SideCond::SCtrue{}};
    const PCP start = nullPCP();
    EXPECT_EQ(start.pcpName, "NoName");
    EXPECT_EQ(start.pcpSeqNo, 0);
    EXPECT_EQ(addName(addName(start, "A"), "B").pcpName, "B");
    EXPECT_EQ(addSeqNo(addSeqNo(start, 1), 2).pcpSeqNo, 2);
    const PCP laws = addLaws(addLaws(start, {"a", l1}), {"b", l2});
    // Laws are added at the front, so the newest comes first; name and number are simply replaced
    // by the later call.
    ASSERT_EQ(laws.pcpLaws.size(), 2u);
    EXPECT_EQ(laws.pcpLaws[0], (std::pair<std::string, Law>("b", l2)));
    EXPECT_EQ(laws.pcpLaws[1], (std::pair<std::string, Law>("a", l1)));
    const PCP c = addConsts(laws, {"k", Expr::Num{1}});
    EXPECT_EQ(c.pcpConsts.size(), 1u);
    // Adding a constant leaves the law list not just equal but shared with the earlier record.
    EXPECT_TRUE(c.pcpLaws.sameAs(laws.pcpLaws));
    EXPECT_EQ(c.pcpName, laws.pcpName);
    EXPECT_TRUE(c.pcpPreds.empty() && c.pcpTdefs.empty() && c.pcpTypes.empty() && c.pcpConjs.empty());
}

// ---- Translation of predicates, expressions, types and names ----

namespace {

// Only + gets a precedence, 40 and left associative, which lets the tests below tell a binary node
// from an application.
TransCtx ctxWithPlus() {
    return TransCtx{List<Trie<Precs>>{lbuild<Precs>({{"+", Precs{40, Assoc::AssocLeft}}})},
                    defaultLaTeXLayout().ltx2asc};
}

// A parse failure is recorded and then answered with FALSE, so the remaining cases still run and
// fromOk is not called on an error.
Pred tr(const std::string& text) {
    auto r = parseZpred(defaultLaTeXLayout(), text);
    EXPECT_TRUE(r.isOk()) << text;
    return r.isOk() ? fromZPred(ctxWithPlus(), fromOk(r)) : Pred(Pred::FALSE{});
}

using pel::shorthand::obs;
using pel::shorthand::var;
Pred pv(const std::string& n) { return obs(var(n)); }

}  // namespace

TEST(FromZ, Predicates) {
    const Pred P = pv("P"), Q = pv("Q");
    struct Case {
        std::string text;
        Pred pred;
    };
    // Quantified names come out sorted and without duplicates: y, x, y gives x, y. In the
    // substitution two expressions meet one variable, so f (a) pairs with x and b is dropped. The
    // conditional puts its middle part first, as the condition. Nested conjunctions are not
    // flattened.
    const Case cases[] = {
        {"a \\subseteq b", obs(Expr::Bin{"subseteq", 0, var("a"), var("b")})},
        {"x < y \\subseteq z", obs(Expr::Bin{"subseteq", 0, Expr::Bin{"<", 0, var("x"), var("y")}, var("z")})},
        {"x", pv("x")},
        {"\\forall y, x, y @ P", Pred::Forall{qvars(Names{"x", "y"}), Pred::TRUE{}, P}},
        {"(P \\land Q) \\land P", Pred::And{List<Pred>{Pred::And{List<Pred>{P, Q}}, P}}},
        {"\\plambda x, y' @ P", Pred::Ppabs{"x y'", P}},
        {"P[f (a), b / x]", Pred::Sub{P, packlistQV(List<std::pair<Expr, Name>>{
                                                {Expr::App{"f", var("a")}, "x"}})}},
        {"P \\intchoice Q",
         Pred::Lang{"|~|", 60, List<LElem>{LElem::LPred{P}, LElem::LPred{Q}},
                    List<SynSpec>{SynSpec::SSNull{}, SynSpec::SSTok{"|~|"}, SynSpec::SSNull{}}}},
        {"P \\amp Q",
         Pred::Lang{"&", 70, List<LElem>{LElem::LPred{P}, LElem::LPred{Q}},
                    List<SynSpec>{SynSpec::SSNull{}, SynSpec::SSTok{"&"}, SynSpec::SSNull{}}}},
        {"P \\lhd c \\rhd Q", Pred::If{pv("c"), P, Q}},
        {"H (P \\lor Q)", Pred::Papp{pv("H"), Pred::Or{List<Pred>{P, Q}}}},
        {"true \\iff false", Pred::Eqv{Pred::TRUE{}, Pred::FALSE{}}},
    };
    for (const Case& c : cases) EXPECT_EQ(tr(c.text), c.pred) << c.text;
    const ZPred pre = ZPred::ZPre{ZSExpr::ZSRef{ZSName::ZSPlain{"S"}, {}, {}}};
    // The result stays a predicate, with the error expression wrapped in a definedness node, and
    // its text includes the node as showZPred prints it.
    EXPECT_EQ(fromZPred(ctxWithPlus(), pre),
              Pred(Pred::Defd{Type::Tarb{}, Expr::Eerror{"FromZ.fromZPred - cant translate : ( " + showZPred(pre) +
                                                         " )"}}));
    EXPECT_EQ(fromZPred(ctxWithPlus(), ZPred::ZMember{ZExpr::ZVar{make_zvar("a", {})},
                                                      ZExpr::ZVar{make_zvar("s", {})}}),
              obs(Expr::Bin{"in", 5, var("a"), var("s")}));
}

TEST(FromZ, Expressions) {
    auto ex = [](const std::string& text) {
        auto r = parseZexpr(defaultLaTeXLayout(), text);
        EXPECT_TRUE(r.isOk()) << text;
        // -999 appears in no expected value, so a failed parse cannot pass for a right answer.
        return r.isOk() ? fromZExpr(ctxWithPlus(), fromOk(r)) : Expr(Expr::Num{-999});
    };
    EXPECT_EQ(ex("a + b"), Expr(Expr::Bin{"+", 40, var("a"), var("b")}));
    // \cup has no entry in the context, so its operands go into a product and the operator is
    // applied to that.
    EXPECT_EQ(ex("a \\cup b"), Expr(Expr::App{"\\cup", Expr::Prod{List<Expr>{var("a"), var("b")}}}));
    EXPECT_EQ(ex("f x"), Expr(Expr::App{"f", var("x")}));
    // Of three names in a row the middle one is taken as the infix operator: x is applied to the
    // pair of f and y. Inside sequence brackets the same shape gives three separate elements.
    EXPECT_EQ(ex("f x y"), Expr(Expr::App{"x", Expr::Prod{List<Expr>{var("f"), var("y")}}}));
    EXPECT_EQ(ex("\\langle x y z \\rangle"), Expr(Expr::Seq{List<Expr>{var("x"), var("y"), var("z")}}));
    EXPECT_EQ(ex("\\langle \\rangle"), Expr(Expr::Seq{}));
    EXPECT_EQ(ex("(\\lambda y, x @ x)"), Expr(Expr::Eabs{qvars(Names{"x", "y"}), var("x")}));
    EXPECT_EQ(ex("\\{ x | x < 1 @ x \\}"),
              Expr(Expr::Setc{qvars(Names{"x"}), obs(Expr::Bin{"<", 0, var("x"), Expr::Num{1}}), var("x")}));
    const ZExpr bad = ZExpr::ZCall{ZExpr::ZVar{make_zvar("f", {})}, ZExpr::ZInt{BigInt(3)}};
    EXPECT_EQ(fromZExpr(ctxWithPlus(), bad),
              Expr(Expr::Eerror{"FromZ.fromZExpr : cannot handle ZExpr ( " + showZExpr(bad) + " )"}));
    EXPECT_EQ(ex("a \\cross b").get<Expr::Eerror>() != nullptr, true);
    // Three operands: an application to the tuple although "+" has a precedence.
    EXPECT_EQ(binOrApp(ctxWithPlus(), make_zvar("+", {}),
                       List<ZExpr>{ZExpr::ZInt{BigInt(1)}, ZExpr::ZInt{BigInt(2)}, ZExpr::ZInt{BigInt(3)}}),
              Expr(Expr::App{"+", Expr::Prod{List<Expr>{Expr::Num{1}, Expr::Num{2}, Expr::Num{3}}}}));
}

TEST(FromZ, TypesBindersAndNames) {
    const ZPred A = ZPred::CtBasic{ZBasicType::TVar{"A"}};
    // A constructor without arguments gets an empty list, c1 here, while c2 carries the type A.
    const ZPred free = ZPred::CtFree{
        "T", {ZPred::CtFreeComp{make_zvar("c1", {}), {}}, ZPred::CtFreeComp{make_zvar("c2", {}), {A}}}};
    EXPECT_EQ(fromZTExpr(free), Type(Type::Tfree{"T", List<Variant>{Variant{"c1", {}}, Variant{"c2", {Type::Tvar{"A"}}}}}));
    EXPECT_EQ(fromZTExpr(ZPred::CtFun{ZPred::CtProd{{A, ZPred::CtBasic{ZBasicType::TInteger{}}}},
                                      ZPred::CtBasic{ZBasicType::TBool{}}}),
              Type(Type::Tfun{Type::Tprod{List<Type>{Type::Tvar{"A"}, Type::Z{}}}, Type::B{}}));
    // A single variable and a list variable in one binder are merged into one quantifier list.
    EXPECT_EQ(fromZQVar(ZExpr::CQQPair{ZExpr::CQVar{"b"}, ZExpr::CQQVar{"l"}}), qvarmrg(qvar("b"), qvarr("l")));
    EXPECT_EQ(fromZSName(ZSName::ZSDelta{"S"}), "Delta:S");
    EXPECT_EQ(fromZSName(ZSName::ZSXi{"S"}), "Xi:S");
    EXPECT_EQ(fromZSexpr(ZSExpr::ZSchema{}), "Schema Expression not implemented");
    // The name keeps its decoration, while the expression chosen for it plays no part in the text.
    EXPECT_EQ(getZVarGenFilt(ZGenFilt::Choose{make_zvar("x", {"'"}), ZExpr::ZInt{BigInt(1)}}), "x'");
}
