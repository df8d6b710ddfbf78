// Transforms over layout documents and the name formatters.
#include <gtest/gtest.h>

#include "PrettyTestUtil.h"
#include "latex/export/PrettyFormat.h"
#include "latex/export/PrettyTransforms.h"

namespace pel {
namespace {

using namespace ptest;
using enum Annote;

TEST(AnnoteTests, HoldOneOfTheirTags) {
    // One matching tag among several is enough: AVar alone does not count as a name, but AVar
    // together with APVar does.
    EXPECT_TRUE(hasName(Annotes{AVar, APVar}));
    EXPECT_TRUE(hasName(Annotes{AName}));
    EXPECT_FALSE(hasName(Annotes{AVar}));
    // With no tags at all, each of these tests must answer false.
    for (const auto& test : {hasName, hasPApp, hasInfRule, hasVar, hasBinding}) EXPECT_FALSE(test(Annotes{}));
    EXPECT_TRUE(hasBinding(Annotes{APred, ABinds}));
}

TEST(CLeafMap, RewritesBodiesOfPassingLeavesOnly) {
    // Accepts any annotation, so whatever stays unchanged below does so because of the document's
    // shape and not because of its tags.
    auto always = [](const Annotes&) { return true; };
    auto toX = [](const ISeq& d) { return d.is<ISeq::IString>() ? S("x") : d; };
    const ISeq d = A({AName}, C({S("a"), A({AName}, S("b"))}));
    // Only b changes. The string a has no annotation of its own, and the outer AName node holds an
    // append, which makes it a branch and not a leaf.
    EXPECT_DOC(cLeafMap(always, toX, d), A({AName}, C({S("a"), A({AName}, S("x"))})));
}

TEST(CLeafMap, PassingOuterLeafGetsTheWholeInnerNode) {
    std::vector<std::string> seen;
    auto record = [&](const ISeq& d) {
        seen.push_back(dshowISeq(d));
        return d;
    };
    const ISeq d = A({APApp}, A({APVar}, S("n")));
    // The outer APApp node passes, so the function receives its body, the inner node with the
    // APVar annotation still on it.
    cLeafMap(hasPApp, record, d);
    // Here APApp does not pass, so the map goes on to the inner node and hands over only the bare
    // string.
    cLeafMap(hasName, record, d);
    EXPECT_EQ(seen, (std::vector<std::string>{dshowISeq(A({APVar}, S("n"))), dshowISeq(S("n"))}));
}

TEST(BranchMaps, TopDownDropsBranchesLeavesStay) {
    auto nil = [](const ISeq&) { return Nil(); };
    // The whole branch is replaced, annotation included. The nil stays in the append as a
    // placeholder, which cleanNil can remove later.
    EXPECT_DOC(cBranchMapTD(hasBinding, nil, C({S("a"), A({ABinds}, C({S("b"), S("c")}))})), C({S("a"), Nil()}));
    // An annotated string is a leaf, so the branch map leaves it alone even though its tag passes.
    EXPECT_DOC(cBranchMapTD(hasBinding, nil, A({ABinds}, S("b"))), A({ABinds}, S("b")));
}

TEST(BranchMaps, TopDownOuterFirstBottomUpInnerFirst) {
    const ISeq inner = A({ALaw}, C({S("i")}));
    const ISeq d = A({ALaw}, C({S("o"), inner}));
    std::vector<std::string> td, bu;
    auto recTD = [&](const ISeq& x) {
        td.push_back(dshowISeq(x));
        return x;
    };
    auto recBU = [&](const ISeq& x) {
        bu.push_back(dshowISeq(x));
        return x;
    };
    // Looks at the first tag only. The check for an empty list must come first, or as[0] would
    // read past the end.
    auto isLaw = [](const Annotes& as) { return !as.empty() && as[0] == ALaw; };
    // Top down: the rewrite's result is not rewritten again, but its parts are visited.
    EXPECT_DOC(cBranchMapTD(isLaw, recTD, d), d);
    // Outer node first, then the inner one, each visited once.
    EXPECT_EQ(td, (std::vector<std::string>{dshowISeq(d), dshowISeq(inner)}));
    EXPECT_DOC(cBranchMapBU(isLaw, recBU, d), d);
    EXPECT_EQ(bu, (std::vector<std::string>{dshowISeq(inner), dshowISeq(d)}));
}

TEST(CleanUps, CleanNilSortMergeStrip) {
    // A nil under an annotation is dropped from an append just like a bare one.
    EXPECT_DOC(cleanNil(C({Nil(), A({APred}, Nil()), S("a")})), C({S("a")}));
    // At the top there is no append to drop it from, so the nil stays.
    EXPECT_DOC(cleanNil(Nil()), Nil());
    // An append that loses its last element becomes an empty append and is not removed in turn.
    EXPECT_DOC(cleanNil(C({C({Nil()})})), C({C({})}));
    EXPECT_DOC(sortAnnotations(A({TypeVar, AVar}, S("d"))), A({AVar, TypeVar}, S("d")));
    // Sorting does not remove duplicates, whereas merging nested annotations, checked next, keeps
    // APred only once.
    EXPECT_DOC(sortAnnotations(A({APred, APred}, S("d"))), A({APred, APred}, S("d")));
    EXPECT_DOC(mergeAnnotations(A({APred}, A({AVar, APred}, S("x")))), A({AVar, APred}, S("x")));
    EXPECT_DOC(stripAllAnnotations(C({A({AVar}, S("x")), A({ALaw}, C({S("y")}))})), C({S("x"), C({S("y")})}));
    const ISeq d = C({S("a"), A({ABinds}, C({S("b")}))});
    LaTeXLayout want = defaultLaTeXLayout();
    want.wantBindings = true;
    EXPECT_DOC(filterMatchBindings(want, hasBinding, d), d);
    // Unwanted bindings leave a nil in their place, whereas the leaf filters below take the
    // element out of the append entirely.
    EXPECT_DOC(filterMatchBindings(defaultLaTeXLayout(), hasBinding, d), C({S("a"), Nil()}));
    EXPECT_DOC(cleafFilter(hasVar)(C({V("x"), S("y")})), C({S("y")}));
    EXPECT_DOC(gLeafFilter([](const ISeq& x) { return x.is<ISeq::IString>(); })(C({S("y"), T(P_AND)})),
               C({T(P_AND)}));
}

TEST(CleanUps, OrderOfCleanNilAndSortDoesNotMatter) {
    // Gives both steps something to do: nils with and without annotation, and two tag lists that
    // are out of order.
    const ISeq d = C({Nil(), A({ATyp, AVar}, Nil()), A({AJust, APred}, C({Nil(), S("x")}))});
    const Transforms a{cleanNil, sortAnnotations}, b{sortAnnotations, cleanNil};
    EXPECT_DOC(doTransforms(a, d), doTransforms(b, d));
    EXPECT_DOC(doTransforms({}, d), d);
}

TEST(SmallQueries, TopNodeOnly) {
    // The annotation node itself counts, even with an empty tag list; a nil without one does not
    // qualify.
    EXPECT_TRUE(isAnnotatedNil(A({}, Nil())));
    EXPECT_FALSE(isAnnotatedNil(Nil()));
    EXPECT_TRUE(isAppend(C({})));
    EXPECT_TRUE(isIString(S("")));
    EXPECT_TRUE(isAnnotatedAppend(A({AVar}, C({}))));
    // A document that is not an append unpacks to a list holding just itself.
    EXPECT_EQ(unpackAppend(S("a")).size(), 1u);
    EXPECT_DOC(getAnnotatedISeq(A({AVar}, S("a"))), S("a"));
    EXPECT_EQ(getAnnotations(S("a")).size(), 0u);
    // The first occurrence of each value stays in its place: 3, 1, 3, 2, 1 gives 3, 1, 2.
    EXPECT_EQ(stripDup(std::vector<int>{3, 1, 3, 2, 1}), (std::vector<int>{3, 1, 2}));
}

TEST(Formatters, SingleNodes) {
    EXPECT_EQ(enbold(""), "\\mathbf{}");
    EXPECT_DOC(makeText(S("")), S("\\mbox{}"));
    // On its own, makeText does not look beneath an annotation. Through cLeafMap it is handed the
    // body, and the annotation is put back around the result.
    EXPECT_DOC(makeText(A({AInfRul}, S("n"))), A({AInfRul}, S("n")));
    EXPECT_DOC(cLeafMap(hasInfRule, makeText, A({AInfRul}, S("n"))), A({AInfRul}, S("\\mbox{n}")));
    // Documents that are not plain strings pass through the formatters unchanged, so these can be
    // mapped over mixed content.
    for (const ISeq& d : {T(P_TRUE), ISeq(ISeq::INum{3}), C({S("x")})}) {
        EXPECT_DOC(formatPTform(d), d);
        EXPECT_DOC(formatName(d), d);
        EXPECT_DOC(renderVarDecor(d), d);
        EXPECT_DOC(makeText(d), d);
    }
    EXPECT_DOC(formatName(ISeq(ISeq::ITok{PrettyToken(P_PROPNAME, "a_b")})),
               ISeq(ISeq::ITok{PrettyToken(P_PROPNAME, "a\\_b")}));
    const ISeq annotatedTok = A({APVar}, ISeq::ITok{PrettyToken(P_PROPNAME, "a_b")});
    // The token rewrite applies to a bare token only; the same token under an annotation is left
    // as it is.
    EXPECT_DOC(formatName(annotatedTok), annotatedTok);
    EXPECT_DOC(formatPTform(A({APVar}, V("x"))), A({APVar}, V("x")));
    EXPECT_DOC(formatPTform(A({APVar}, S("P"))), A({APVar}, S("\\mathbf{P}")));
    EXPECT_DOC(renderDecoration([](const Annotes&) { return false; }, V("x1")), V("x1"));
}

// Variables are written as the decoration renderer writes them; characters
// LaTeX treats specially are escaped for math mode wherever they stand.
TEST(Formatters, VariableNames) {
    // Digits at the end of the base become a subscript, braced from two digits on: x1 gives x_1,
    // x10 gives x_{10}. Digits followed by a letter or a prime stay inline, as do those after a
    // prime. The first caret after a nonempty base starts the superscript; a later one is escaped,
    // and a superscript with nothing in it disappears, so ok^ gives ok.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", ""},           {"x", "x"},           {"x1", "x_1"},         {"x10", "x_{10}"},
        {"x'", "x'"},       {"x''", "x''"},       {"x1^2", "x_1^2"},     {"x^10", "x^{10}"},
        {"x^a^b", "x^{a\\mbox{\\^{}}b}"}, {"x'^2", "x'^2"},   {"7", "_7"},           {"42", "_{42}"},
        {"x1a", "x1a"},     {"x1a2", "x1a_2"},    {"x1'", "x1'"},        {"x'1", "x'1"},
        {"x_y", "x\\_y"},   {"x_1", "x\\__1"},    {"ok^", "ok"},         {"^a", "^a"},
        {"x12^ab", "x_{12}^{ab}"},
        // special characters, escaped
        {"x1_y", "x1\\_y"}, {"a%b", "a\\%b"},     {"x^~", "x^{\\tilde{}}"}, {"x'#", "x'\\#"},
        {"a\\b", "a{\\backslash}b"}, {"a{b}", "a\\{b\\}"}, {"a&b$", "a\\&b\\$"}, {"x^a_b", "x^{a\\_b}"},
    };
    for (const auto& [name, want] : cases) EXPECT_EQ(renderVarName(name), want) << name;
}

TEST(Pepost, NameStepsInTheirOrder) {
    // A predicate application of a predicate variable: converted name, bold.
    const ISeq app = C({A({APApp}, A({APVar}, S("P_1"))), T(P_PAREN_START), V("x1"), T(P_PAREN_END)});
    // The underscore of P_1 is escaped inside \mathbf, whose own backslash and braces stay
    // unescaped. The variable x1 takes the other path and gets a subscript.
    EXPECT_DOC(doTransforms(pepost(), app),
               C({A({APApp}, A({APVar}, S("\\mathbf{P\\_1}"))), T(P_PAREN_START), V("x_1"), T(P_PAREN_END)}));
}

}  // namespace
}  // namespace pel
