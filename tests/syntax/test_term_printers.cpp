// The printers every test program uses (tests/support/), and the parse-tree
// forms that wrap one tree of their own sort.
#include <gtest/gtest.h>

#include "core/Datatypes.h"
#include "syntax/Tokens.h"
#include "test_read_util.h"

namespace pel {
namespace {

// The angle brackets U+27E8 and U+27E9 enclose each single term; a list gets braces from the test
// library's container printer, with its elements printed one by one inside.
TEST(TermPrinters, ShowTextForms) {
    const Pred p = Pred::And{List<Pred>{Pred::Pvar{"a"}, Pred::Pvar{"b"}}};
    EXPECT_EQ(testing::PrintToString(p), "\u27E8a /\\ b\u27E9");
    EXPECT_EQ(testing::PrintToString(Expr(Expr::Num{3})), "\u27E83\u27E9");
    EXPECT_EQ(testing::PrintToString(Type(Type::Tset{Type::Z{}})), "\u27E8P Z\u27E9");
    EXPECT_EQ(testing::PrintToString(QVars{Names{"x"}, {}}), "\u27E8x\u27E9");
    // The replacement is written before the name it replaces, so the pair x, 1 reads 1//x.
    EXPECT_EQ(testing::PrintToString(ESubst{1, {{"x", Expr::Num{1}}}, {}}), "\u27E8[ 1//x ] marked 1\u27E9");
    EXPECT_EQ(testing::PrintToString(SideCond(SideCond::SCtrue{})), "\u27E8true\u27E9");
    EXPECT_EQ(testing::PrintToString(List<Pred>{Pred::TRUE{}}), "{ \u27E8TRUE\u27E9 }");
}

// Braces around a value of the same type can select the copy constructor, which would silently
// drop one level of wrapping. Each check therefore takes one layer off a doubly wrapped tree and
// expects the inner wrapper, not the bare name A.
TEST(TermPrinters, ParseTreeFormsNest) {
    const TEP a = TEP::TEPname{"A"};
    const TEP t = TEP::TEPtset{TEP::TEPtset{a}};
    EXPECT_EQ(t.as<TEP::TEPtset>().elem, TEP(TEP::TEPtset{a}));
    EXPECT_EQ(TEP(TEP::TEPtseq{TEP::TEPtseq{a}}).as<TEP::TEPtseq>().elem, TEP(TEP::TEPtseq{a}));
    EXPECT_EQ(TEP(TEP::TEPtseqp{TEP::TEPtseqp{a}}).as<TEP::TEPtseqp>().elem, TEP(TEP::TEPtseqp{a}));
    EXPECT_EQ(TEP(TEP::TEPuniv{TEP::TEPuniv{a}}).as<TEP::TEPuniv>().body, TEP(TEP::TEPuniv{a}));
    EXPECT_EQ(TEP(TEP::TEPtype{TEP::TEPtype{a}}).as<TEP::TEPtype>().type, TEP(TEP::TEPtype{a}));
}

}  // namespace
}  // namespace pel
