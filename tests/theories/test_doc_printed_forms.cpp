// Printed forms of the built-in term shapes read back: the conditional,
// and equalities and sequential compositions in stacks whose theories
// give "=" or ";" no precedence.
#include <gtest/gtest.h>

#include "engine/DSL.h"
#include "syntax/Print.h"
#include "theories/TextParsers.h"

#include "support/TermShorthands.h"

namespace pel {
namespace {

List<Theory> root() { return List<Theory>{rootTheory()}; }

Pred pv(const char* n) { return Pred::Pvar{n}; }
using shorthand::var;

// The predicate read, with the annotations the reader infers erased.
Pred readPred(const List<Theory>& ths, const std::string& text) {
    auto r = predTextParser(ths, "t", text);
    EXPECT_FALSE(convFailed(r)) << text << "\n" << convMsg(r);
    return convFailed(r) ? Pred(Pred::TRUE{}) : convVal(r);
}

TEST(DocPrintedForms, ConditionalReadsAsPrinted) {
    const Pred p = pv("P"), q = pv("Q"), r = pv("R"), c = pv("C"), d = pv("D");
    const Pred cases[] = {
        Pred::If{c, p, q},
        Pred::If{c, Pred::If{d, p, q}, r},             // "(P <| D |> Q) <| C |> R"
        Pred::If{c, p, Pred::If{d, q, r}},             // "P <| C |> (Q <| D |> R)"
        Pred::If{Pred::If{d, p, q}, r, c},             // condition never bracketed
        Pred::If{Pred::NDC{p, q}, r, c},               // "R <| P |~| Q |> C"
        Pred::If{c, Pred::Eqv{p, q}, r},               // "P == Q <| C |> R"
        Pred::And{List<Pred>{Pred::If{c, p, q}, r}},   // bracketed below "/\"
        Pred::Forall{QVars{Names{"x"}, Names{}}, Pred::TRUE{}, Pred::If{c, p, q}},
    };
    for (const Pred& want : cases) {
        const std::string text = predText(want);
        EXPECT_EQ(readPred(root(), text), want) << text;
    }
}

TEST(DocPrintedForms, ConditionalExpressionReadsAsCond) {
    const Expr cond = Expr::Cond{pv("C"), var("a"), var("b")};
    const std::string text = exprText(cond);
    ASSERT_EQ(text, "a <| C |> b");
    auto r = exprTextParser(root(), "t", text);
    ASSERT_FALSE(convFailed(r)) << convMsg(r);
    const auto* got = convVal(r).get<Expr::Cond>();
    ASSERT_NE(got, nullptr) << exprText(convVal(r));
    EXPECT_EQ(got->cond, pv("C"));
    // Inside an equality both branches are expressions.
    auto eq = exprTextParser(root(), "t", "(a <| C |> b) = c");
    ASSERT_FALSE(convFailed(eq)) << convMsg(eq);
    const auto* e = convVal(eq).get<Expr::Equal>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->left.kind(), Expr::kCond);
}

TEST(DocPrintedForms, UnclosedConditionalFails) {
    for (const char* text : {"P <| C", "P <| C |>", "P <| |> Q", "P |> Q"}) {
        auto r = predTextParser(root(), "t", text);
        EXPECT_TRUE(convFailed(r)) << text;
    }
}

TEST(DocPrintedForms, EqualityAndCompositionReadWithoutTheoryPrecedences) {
    // The root theory gives neither "=" nor ";" a precedence.
    const Pred eq = readPred(root(), "(x = e) /\\ P");
    const auto* a = eq.get<Pred::And>();
    ASSERT_NE(a, nullptr) << predText(eq);
    ASSERT_EQ(a->ps.size(), 2u);
    const auto* o = a->ps.front().get<Pred::Obs>();
    ASSERT_NE(o, nullptr) << predText(a->ps.front());
    EXPECT_EQ(o->e.kind(), Expr::kEqual) << predText(eq);

    const Pred seq = dsl::pseqc(pv("A"), pv("B"));
    EXPECT_EQ(readPred(root(), predText(Pred::Eqv{seq, pv("A")})), Pred(Pred::Eqv{seq, pv("A")}));
    // "=" binds tighter than "/\", ";" looser.
    EXPECT_EQ(predText(readPred(root(), "A ; B /\\ C")), predText(dsl::pseqc(pv("A"), Pred::And{List<Pred>{pv("B"), pv("C")}})));
}

TEST(DocPrintedForms, TheoryPrecedencesStillWin) {
    Theory t = nmdNullPrfCtxt("Tight");
    t.precs = tupdate(";", Precs{90, Assoc::AssocLeft}, Trie<Precs>());
    const List<Theory> ths{t, rootTheory()};
    // At 90 ";" binds tighter than "/\" (80) and associates to the left.
    const Pred got = readPred(ths, "A ; B /\\ C ; D ; E");
    const auto* a = got.get<Pred::And>();
    ASSERT_NE(a, nullptr) << predText(got);
    EXPECT_EQ(a->ps.size(), 2u);
}

}  // namespace
}  // namespace pel
