/*
 * Checks how documents are measured and broken into lines. The helpers build words of known width,
 * so an expected break can be worked out by adding widths up to the limit of 45. predSplit breaks
 * a list of parts, while genSplitSearch and topSplit look inside a larger document for tagged
 * predicates and break just those; removeFirstPNewLine takes a leading break away again. A PPState
 * carries the starting indent and line position into the splitting functions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "latex/export/LaTeXPretty.h"

namespace pel {
namespace {

// Each letter counts as one column, so the result has width n. n must not be negative: the cast
// would turn it into a huge length.
ISeq word(int n) { return ISeq::IString{std::string(static_cast<std::size_t>(n), 'w')}; }
const ISeq w = word(10);
const ISeq nl = ISeq::IPNewLn{};
ISeq ind(int n) { return ISeq::Indent{n}; }
ISeq cat(std::vector<ISeq> parts) { return ISeq::IConcat{ISeqs(std::move(parts))}; }
// The APred tag is what makes a concatenation a candidate for the search functions; the same parts
// under cat alone are passed over.
ISeq pred(std::vector<ISeq> parts) { return ISeq::IAnnote{{Annote::APred}, cat(std::move(parts))}; }
const ISeq open = ISeq::ITok{P_PAREN_START};

// Returned by value, so a test can change its own copy without affecting the others.
PPState st() { return initState(defaultLaTeXLayout()); }

TEST(PrettyBreak, Widths) {
    struct Case {
        ISeq doc;
        std::int64_t width;
    };
    // An indent counts 4 columns per level (3 gives 12) and a negative one counts 0. A number
    // counts 1 whatever its digits, and text is counted in characters, not bytes: the two Greek
    // letters take four bytes but measure 2. The nested sum is 10 + 6 + 3 = 19.
    const std::vector<Case> cases{
        {ISeq::INil{}, 0},
        {ISeq::INewLn{}, 1},
        {nl, 1},
        {ind(3), 12},
        {ind(-1), 0},
        {ISeq::INum{-12345}, 1},
        {ISeq::IString{"abc"}, 3},
        {ISeq::IString{"\xCE\xB1\xCE\xB2"}, 2},
        {ISeq::ITok{P_THEN}, 6},
        {cat({}), 0},
        {cat({w, ISeq::ITok{P_AND}, cat({word(3)})}), 19},
        {ISeq::IAnnote{{Annote::AVar}, w}, 10},
    };
    for (const auto& c : cases) EXPECT_EQ(iSeq_len(c.doc), c.width) << dshowISeq(c.doc);
}

TEST(PrettyBreak, PredSplit) {
    struct Case {
        const char* what;
        std::vector<ISeq> in;
        std::vector<ISeq> out;
    };
    // When a part would pass column 45, the break goes before the part preceding it. Five words of
    // 10 reach 50 at the fifth, so nl and ind(0) land before the fourth; 20 + 1 + 25 makes 46 and
    // breaks before the INewLn. A concatenation that is itself wider than 45 is opened, and its
    // continuation lines are indented one level deeper, hence ind(1).
    const std::vector<Case> cases{
        {"empty", {}, {}},
        {"break before the fourth word", {w, w, w, w, w}, {w, w, w, nl, ind(0), w, w}},
        {"brackets take no width", {open, w, w, w, w, w}, {open, w, w, w, nl, ind(0), w, w}},
        {"empty parts vanish", {ISeq::INil{}, w, ISeq::IAnnote{{Annote::AVar}, ISeq::INil{}}, w}, {w, w}},
        {"reaching the limit exactly is no overflow", {word(15), word(15), word(15)},
         {word(15), word(15), word(15)}},
        {"explicit breaks are words of width 1", {word(20), ISeq::INewLn{}, word(24)},
         {word(20), ISeq::INewLn{}, word(24)}},
        {"and do not reset the line", {word(20), ISeq::INewLn{}, word(25)},
         {word(20), nl, ind(0), ISeq::INewLn{}, word(25)}},
        {"a concatenation too wide is split one level deeper", {cat({w, w, w, w, w})},
         {cat({w, w, w, nl, ind(1), w, w})}},
        {"tags stay around a split concatenation", {ISeq::IAnnote{{Annote::AVar}, cat({w, w, w, w, w})}},
         {ISeq::IAnnote{{Annote::AVar}, cat({w, w, w, nl, ind(1), w, w})}}},
        {"a concatenation of width exactly 45 stays", {cat({w, w, w, w, word(5)})}, {cat({w, w, w, w, word(5)})}},
        {"a first inner concatenation is not indented again", {cat({cat({w, w, w, w, w}), w})},
         {cat({cat({w, w, w, nl, ind(1), w, w}), w})}},
        {"a later inner concatenation is", {cat({w, cat({w, w, w, w, w})})},
         {cat({nl, ind(1), w, cat({w, w, w, nl, ind(2), w, w})})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(predSplit(st(), ISeqs(c.in)), ISeqs(c.out));
    }
}

TEST(PrettyBreak, SplitFollowedByFreshLine) {
    // After the split the next part is placed at position 0: at 50 it
    // would be broken.
    EXPECT_EQ(predSplit(st(), ISeqs{cat({w, w, w, w, w}), word(40)}),
              (ISeqs{cat({w, w, w, nl, ind(1), w, w}), word(40)}));
    // the state's own line position counts
    PPState s = st();
    // 40 + 5 is exactly 45 and fits; 40 + 6 is 46 and breaks. With no earlier part to move down,
    // the break goes before the word itself.
    s.linepos = 40;
    EXPECT_EQ(predSplit(s, ISeqs{word(5)}), ISeqs{word(5)});
    EXPECT_EQ(predSplit(s, ISeqs{word(6)}), (ISeqs{nl, ind(0), word(6)}));
}

TEST(PrettyBreak, GenSplitSearch) {
    const ISeq p = pred({w, w, w, w, w});
    const ISeq broken = pred({nl, w, w, w, nl, ind(0), w, w});
    // The word in front of the second predicate does not shift its break: both copies are split
    // from the same starting state.
    EXPECT_EQ(genSplitSearch(st(), ISeqs{p, cat({w, p})}), (ISeqs{broken, cat({w, broken})}));
    // the state given is used for every tagged predicate, however deep
    PPState s = st();
    // The two enclosing concatenations add nothing to the indent, so the continuation gets ind(2)
    // straight from indentl.
    s.indentl = 2;
    EXPECT_EQ(genSplitSearch(s, ISeqs{cat({cat({p})})}),
              (ISeqs{cat({cat({pred({nl, w, w, w, nl, ind(2), w, w})})})}));
    // a tagged predicate inside a tagged concatenation without APred
    const ISeq tagged = ISeq::IAnnote{{Annote::AJust}, cat({p})};
    EXPECT_EQ(genSplitSearch(st(), ISeqs{tagged}), (ISeqs{ISeq::IAnnote{{Annote::AJust}, cat({broken})}}));
    // only concatenations are broken
    const ISeq predTok = ISeq::IAnnote{{Annote::APred}, ISeq::ITok{P_TRUE}};
    EXPECT_EQ(genSplitSearch(st(), ISeqs{predTok}), ISeqs{predTok});
    // a predicate that fits still starts on a continuation line
    EXPECT_EQ(genSplitSearch(st(), ISeqs{pred({w})}), ISeqs{pred({nl, w})});
}

TEST(PrettyBreak, TopSplit) {
    const ISeq tok = ISeq::ITok{P_AND};
    EXPECT_EQ(topSplit(st(), tok), tok);
    // The inner concatenation is 50 wide, yet it stays whole because nothing here is tagged APred.
    const ISeq plain = cat({w, cat({w, w, w, w, w}), ISeq::IAnnote{{Annote::AVar}, cat({w})}});
    EXPECT_EQ(topSplit(st(), plain), plain);
    EXPECT_EQ(topSplit(st(), cat({w, pred({w})})), cat({w, pred({nl, w})}));
    // a predicate that is the whole document is not a concatenation's part
    EXPECT_EQ(topSplit(st(), pred({w, w, w, w, w})), pred({w, w, w, w, w}));
}

TEST(PrettyBreak, RemoveFirstPNewLine) {
    const ISeq a = ISeq::IString{"a"}, b = ISeq::IString{"b"};
    struct Case {
        ISeq in;
        ISeq out;
    };
    // The break is dropped only as the first part of the outermost concatenation, looked for
    // through any annotations. Removing the sole part leaves an empty concatenation, not INil, and
    // a leading INewLn is kept because it is a different node.
    const std::vector<Case> cases{
        {ISeq::IAnnote{{Annote::APred}, cat({nl, a, b})}, ISeq::IAnnote{{Annote::APred}, cat({a, b})}},
        {cat({a, nl}), cat({a, nl})},
        {cat({nl}), cat({})},
        {cat({}), cat({})},
        {nl, nl},
        {ISeq::IAnnote{{Annote::AVar}, ISeq::IAnnote{{Annote::APred}, cat({nl, a})}},
         ISeq::IAnnote{{Annote::AVar}, ISeq::IAnnote{{Annote::APred}, cat({a})}}},
        {cat({ISeq::INewLn{}, a}), cat({ISeq::INewLn{}, a})},
    };
    for (const auto& c : cases) EXPECT_EQ(removeFirstPNewLine(c.in), c.out) << dshowISeq(c.in);
}

}  // namespace
}  // namespace pel
