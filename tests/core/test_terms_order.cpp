// Ordering cases beyond those of test_datatypes.cpp: the fields that carry
// more than their visible content, and the records inside the focus forms.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Builders.h"
#include "test_terms_util.h"

namespace pel {
namespace {

using namespace testterms;

TEST(TermsOrder, HiddenFieldsTakePart) {
    const Pred P = pvar("P");
    // A range that is not TRUE makes a different quantification.
    EXPECT_NE(Pred(Pred::Forall{qv({"x"}), Pred::TRUE{}, P}),
              Pred(Pred::Forall{qv({"x"}), Pred::And{}, P}));
    // Lang: name, then precedence, then elements, then pieces.
    auto lang = [](const char* n, std::int32_t prec, List<LElem> els, List<SynSpec> syn) {
        return Pred(Pred::Lang{n, prec, std::move(els), std::move(syn)});
    };
    EXPECT_LT(lang("A", 900, {}, {}), lang("B", 1, {}, {}));
    EXPECT_LT(lang("A", 1, List<LElem>{LElem::LVar{"z"}}, {}), lang("A", 2, {}, {}));
    EXPECT_LT(lang("A", 1, {}, List<SynSpec>{SynSpec::SSSep{""}}), lang("A", 1, List<LElem>{LElem::LVar{""}}, {}));
    // Substitutions: ordinary replacements before list replacements.
    EXPECT_LT((ESubst{0, {{"x", var("a")}}, {{"l", var("z")}}}), (ESubst{0, {{"x", var("b")}}, {}}));
    // Focus contexts and ancestor paths are compared.
    const Pred root = Pred::Not{P};
    const Pred f1 = Pred::Pfocus{nullCtxt, P, List<PAncestor>{PAncestor{root, 1, nullCtxt}}};
    const Pred f2 = Pred::Pfocus{nullCtxt, P, List<PAncestor>{PAncestor{root, 1, FocusCtxt{Polarity::Neg, {}}}}};
    const Pred f3 = Pred::Pfocus{FocusCtxt{Polarity::Pos, List<Names>{Names{}}}, P, {}};
    EXPECT_LT(f1, f2);
    EXPECT_LT(Pred(Pred::Pfocus{nullCtxt, P, {}}), f1);
    EXPECT_LT(f2, f3);
    EXPECT_LT(Expr(Expr::Efocus{var("x"), List<EAncestor>{EAncestor{var("p"), 0}}}),
              Expr(Expr::Efocus{var("x"), List<EAncestor>{EAncestor{var("p"), 1}}}));
    EXPECT_NE(Expr(Expr::Efocus{var("x"), {}}), var("x"));
    // Error forms compare their texts; Terror is the last type form.
    EXPECT_LT(Pred(Pred::Perror{"a"}), Pred(Pred::Perror{"b"}));
    EXPECT_LT(Type(Type::B{}), Type(Type::Terror{"", Type::Tarb{}}));
    EXPECT_LT(Type(Type::Terror{"m", Type::Tarb{}}), Type(Type::Terror{"m", Type::Z{}}));
    EXPECT_LT(Expr(Expr::Eerror{"zzz"}), Expr(Expr::Efocus{Expr::T{}, {}}));
    // Free types: name, then variants.
    EXPECT_LT(Type(Type::Tfree{"T", List<Variant>{Variant{"a", {}}}}),
              Type(Type::Tfree{"T", List<Variant>{Variant{"a", List<Type>{Type::Tarb{}}}}}));
    // Element kinds in constructor order.
    EXPECT_LT(LElem(LElem::LList{}), LElem(LElem::LCount{}));
    EXPECT_LT(LElem(LElem::LVar{"zz"}), LElem(LElem::LType{Type::Tarb{}}));
}

TEST(TermsOrder, SortingUsesTheOrder) {
    // Normal forms and tidying sort operand lists by this order.
    std::vector<Pred> ps = {Pred::Not{pvar("A")}, obs(var("z")), Pred::TRUE{}, pvar("p"), pvar("Q")};
    std::sort(ps.begin(), ps.end());
    EXPECT_EQ(ps, (std::vector<Pred>{Pred::TRUE{}, obs(var("z")), Pred::Not{pvar("A")}, pvar("Q"), pvar("p")}));
    EXPECT_EQ(std::max(pvar("Q"), pvar("p")), pvar("p"));
    EXPECT_EQ(std::min(num(-1), num(0)), num(-1));
    EXPECT_EQ(lnorm(List<Expr>{var("b"), var("a"), var("b")}), (List<Expr>{var("a"), var("b")}));
}

}  // namespace
}  // namespace pel
