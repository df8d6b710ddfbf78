// Documents of deeply nested terms: every operation of the document layer
// works without recursion over the depth.
#include <gtest/gtest.h>

#include "latex/export/LaTeXPretty.h"

namespace pel {
namespace {

// A term 2000 levels deep gives documents several times as deep.
constexpr int kDepth = 10000;

ISeq deepDoc(const std::string& leaf) {
    ISeq d = ISeq::IString{leaf};
    for (int i = 0; i < kDepth; ++i) {
        ISeq c = ISeq::IConcat{{ISeq::IString{"a_b"}, d, ISeq::ITok{P_AND}}};
        d = ISeq::IAnnote{{i % 2 ? Annote::APred : Annote::AInfRul}, c};
    }
    return d;
}

TEST(PrettyDeep, EveryOperation) {
    const ISeq d = deepDoc("x");
    const ISeq d2 = deepDoc("x");
    EXPECT_EQ(d, d2);
    EXPECT_NE(d, deepDoc("y"));
    EXPECT_EQ(iSeq_len(d), 1 + kDepth * (3 + 6));

    const std::string text = iDisplay(d);
    EXPECT_EQ(text.size(), 2u + kDepth * (4 + 6));
    EXPECT_EQ(text.substr(0, 8), "a_b a_b ");

    const PPState s = initState(defaultLaTeXLayout());
    const ISeqs broken = predSplit(s, ISeqs{d});
    EXPECT_EQ(broken.size(), 1u);
    const ISeq top = ISeq::IConcat{{d}};
    const ISeq split = topSplit(s, top);
    EXPECT_NE(split, top);
    EXPECT_GT(iDisplay(split).size(), text.size());
    EXPECT_EQ(genSplitSearch(s, ISeqs{d}).size(), 1u);

    EXPECT_GT(fprint(0, d).size(), text.size());
    EXPECT_GT(dshowISeq(d).size(), text.size());

    const ISeq esc = insertLaTeXEscapes(d);
    EXPECT_EQ(iDisplay(esc).size(), text.size() + kDepth);
    auto isRule = [](const Annotes& as) { return as.front() == Annote::AInfRul; };
    EXPECT_EQ(escapeRuleNames(isRule, d), d);  // no rule-tagged leaf: unchanged
    const auto words = renderRuleSymbols(defaultLaTeXLayout(), isRule, RuleEscaping::Pending);
    EXPECT_EQ(words(d), d);
}

TEST(PrettyDeep, AnnotationChain) {
    ISeq d = ISeq::IConcat{{ISeq::IPNewLn{}, ISeq::IString{"p"}}};
    for (int i = 0; i < kDepth; ++i) d = ISeq::IAnnote{{Annote::AVar}, d};
    const ISeq r = removeFirstPNewLine(d);
    EXPECT_EQ(iDisplay(r), "p ");
    EXPECT_EQ(iSeq_len(r), 1);
    const auto box = renderRuleSymbols(defaultLaTeXLayout(), [](const Annotes&) { return true; },
                                       RuleEscaping::Done);
    EXPECT_EQ(box(d), d);  // the outermost leaf passes; its body is no word
}

}  // namespace
}  // namespace pel
