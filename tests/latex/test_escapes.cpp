/*
 * Checks how text in a layout document is made fit for LaTeX, from plain string replacement up to
 * whole rule names. The replace functions underlie the escaping of underscore and dollar, which
 * insertLaTeXEscapes applies across a document and escapeRuleNames only to annotated names. Rule
 * names also pass through a word replacement, and the two printers run these steps in opposite
 * orders. RuleEscaping tells the word step whether escaping is already done or still to come, and
 * the last tests hold both orders to usable output.
 */
#include <gtest/gtest.h>

#include <vector>

#include "latex/export/LaTeXPretty.h"

namespace pel {
namespace {

ISeq w(const std::string& s) { return ISeq::IString{s}; }
ISeq cat(std::vector<ISeq> parts) { return ISeq::IConcat{ISeqs(std::move(parts))}; }
ISeq rule(const std::string& s) { return ISeq::IAnnote{{Annote::AInfRul}, w(s)}; }
// Passed as the test for which annotations mark a rule name; one match among several annotations
// is enough.
bool hasInfRule(const Annotes& as) {
    for (Annote a : as)
        if (a == Annote::AInfRul) return true;
    return false;
}

TEST(LaTeXEscapes, PairAndListReplace) {
    struct Case {
        std::string text;
        ReplacePair pair;
        std::string out;
    };
    // Scanning runs left to right and does not revisit what it inserted: aaa becomes b plus the
    // leftover a, and c to cc ends after one step. An empty pattern changes nothing.
    const std::vector<Case> cases{
        {"aaa", {"aa", "b"}, "ba"},
        {"abc", {"c", "cc"}, "abcc"},
        {"cabab", {"ab", "X"}, "cXX"},
        {"", {"a", "b"}, ""},
        {"ab", {"abc", "X"}, "ab"},
        {"abc", {"", "X"}, "abc"},
    };
    for (const auto& c : cases) EXPECT_EQ(pairReplace(c.text, c.pair), c.out) << c.text;
    // Pairs apply one after another to the whole text, so table order counts: ab becomes bb, then
    // cc.
    EXPECT_EQ(listReplace("ab", ReplaceTable{{"a", "b"}, {"b", "c"}}), "cc");
    EXPECT_EQ(listReplace("ab", ReplaceTable{}), "ab");
}

TEST(LaTeXEscapes, EscLaTeX) {
    EXPECT_EQ(escLaTeX("a_b$c"), "a\\_b\\$c");
    EXPECT_EQ(escLaTeX("abc"), "abc");
    EXPECT_EQ(escLaTeX(""), "");
    // The backslash is no special case: the dollar gets one of its own although one is already
    // there, so escaping twice is not the same as escaping once.
    EXPECT_EQ(escLaTeX("\\$"), "\\\\$");
    EXPECT_EQ(laTeXEscapes().size(), 2u);
}

TEST(LaTeXEscapes, InsertLaTeXEscapes) {
    const ISeq tvar = ISeq::ITok{PrettyToken(P_TVARNAME, "a_b")};
    // Strings are escaped at any depth, but tokens by kind: theory, proof, expression and property
    // names change, while type variables, quantified variables and macros keep their text. The
    // theory's number 3 is carried over.
    const ISeq in = cat({w("a_b"), ISeq::IAnnote{{Annote::AVar}, cat({w("x$"), tvar})}, ISeq::INum{3},
                         ISeq::ITok{PrettyToken(P_THEORY_ID, "my_thy", 3)},
                         ISeq::ITok{PrettyToken(P_PROOFNAME, "p_1")}, ISeq::ITok{PrettyToken(P_EVARNAME, "e_1")},
                         ISeq::ITok{PrettyToken(P_PROPNAME, "q$")}, ISeq::ITok{PrettyToken(P_QVAR, "v_1")},
                         ISeq::ITok{PrettyToken(P_MACRO, "m_1")}, ISeq::IPNewLn{}});
    const ISeq out = cat({w("a\\_b"), ISeq::IAnnote{{Annote::AVar}, cat({w("x\\$"), tvar})}, ISeq::INum{3},
                          ISeq::ITok{PrettyToken(P_THEORY_ID, "my\\_thy", 3)},
                          ISeq::ITok{PrettyToken(P_PROOFNAME, "p\\_1")},
                          ISeq::ITok{PrettyToken(P_EVARNAME, "e\\_1")}, ISeq::ITok{PrettyToken(P_PROPNAME, "q\\$")},
                          ISeq::ITok{PrettyToken(P_QVAR, "v_1")}, ISeq::ITok{PrettyToken(P_MACRO, "m_1")},
                          ISeq::IPNewLn{}});
    EXPECT_EQ(insertLaTeXEscapes(in), out);
    EXPECT_EQ(insertLaTeXEscapes(tvar), tvar);
    const ISeq plain = cat({w("ab"), ISeq::IAnnote{{Annote::APred}, cat({ISeq::ITok{P_AND}})}});
    EXPECT_TRUE(insertLaTeXEscapes(plain).sameNode(plain));  // nothing to escape: the same node
}

TEST(LaTeXEscapes, StringTrans) {
    const ReplaceTable t{{"ab", "X"}};
    EXPECT_EQ(stringTrans(t, w("cabab")), w("cXX"));
    // Only a string or proof name at the very top is translated; inside a concatenation or
    // annotation the same text stays as it is.
    EXPECT_EQ(stringTrans(t, cat({w("cabab")})), cat({w("cabab")}));
    EXPECT_EQ(stringTrans(t, ISeq::ITok{PrettyToken(P_PROOFNAME, "abc")}),
              ISeq(ISeq::ITok{PrettyToken(P_PROOFNAME, "Xc")}));
    EXPECT_EQ(stringTrans(t, ISeq::ITok{PrettyToken(P_PROPNAME, "abc")}),
              ISeq(ISeq::ITok{PrettyToken(P_PROPNAME, "abc")}));
    const ISeq tagged = ISeq::IAnnote{{Annote::AInfRul}, w("ab")};
    EXPECT_EQ(stringTrans(t, tagged), tagged);
    // the layout's table turns a LaTeX name into its ASCII spelling
    EXPECT_EQ(stringTrans(defaultLaTeXLayout().ascAltx, w("setminus-def")), w("\\-def"));
}

TEST(LaTeXEscapes, EscapeRuleNames) {
    // The annotation is found under other annotations, but its string must be the direct child:
    // f_g sits inside a concatenation and is left alone.
    const ISeq doc = cat({rule("a_b"), w("c_d"), ISeq::IAnnote{{Annote::AVar}, rule("e$")},
                          ISeq::IAnnote{{Annote::AInfRul}, cat({w("f_g")})}});
    const ISeq out = cat({rule("a\\_b"), w("c_d"), ISeq::IAnnote{{Annote::AVar}, rule("e\\$")},
                          ISeq::IAnnote{{Annote::AInfRul}, cat({w("f_g")})}});
    EXPECT_EQ(escapeRuleNames(hasInfRule, doc), out);
    EXPECT_EQ(escapeRuleNames([](const Annotes&) { return false; }, doc), doc);
}

TEST(LaTeXEscapes, RuleTextForEachEscapingOrder) {
    struct Case {
        std::string word;
        std::string done;     // after escLaTeX has run (theory printer)
        std::string pending;  // before it runs (proof printer)
    };
    // Done must keep the backslashes that escLaTeX put before underscore and dollar. Pending
    // leaves both characters bare and must insert no dollar itself, since the later pass would
    // escape it; hence the text commands for tilde and backslash. In the case of a backslash
    // before a dollar, escaping gives two backslashes and a dollar: Done reads the first as a
    // literal backslash and the second as the dollar's escape.
    const std::vector<Case> cases{
        {"and_comm", "and\\_comm", "and_comm"},
        {"a$b", "a\\$b", "a$b"},
        {"a%b", "a\\%b", "a\\%b"},
        {"a#b&c", "a\\#b\\&c", "a\\#b\\&c"},
        {"{x}", "\\{x\\}", "\\{x\\}"},
        {"x^2", "x\\^{}2", "x\\^{}2"},
        {"a~b", "a{$\\tilde{}$}b", "a\\textasciitilde{}b"},
        {"a\\b", "a{$\\backslash$}b", "a\\textbackslash{}b"},
        {"a\\$", "a{$\\backslash$}\\$", "a\\textbackslash{}$"},
        {"tab\there", "tab here", "tab here"},
        {"plain name 1 <=", "plain name 1 <=", "plain name 1 <="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ruleTextLaTeX(escLaTeX(c.word), RuleEscaping::Done), c.done) << c.word;
        EXPECT_EQ(ruleTextLaTeX(c.word, RuleEscaping::Pending), c.pending) << c.word;
    }
}

// The word replacement of rule names: what it inserts is written for LaTeX
// as well, in either order of the two steps.
TEST(LaTeXEscapes, RenderRuleSymbols) {
    const LaTeXLayout& layout = defaultLaTeXLayout();
    struct Case {
        std::string name;
        std::string theory;  // escaping, then the word step
        std::string proof;   // the word step, then escaping
    };
    // For cup_setminus the theory order first gives cup\_setminus, then replaces both words and
    // keeps the escaped underscore. The proof order replaces the words first and leaves the
    // underscore to the second step.
    const std::vector<Case> cases{
        {"a_b", "\\mbox{a\\_b}", "\\mbox{a\\_b}"},
        {"setminus-def", "\\mbox{{$\\backslash$}-def}", "\\mbox{\\textbackslash{}-def}"},
        {"cup_setminus", "\\mbox{union\\_{$\\backslash$}}", "\\mbox{union\\_\\textbackslash{}}"},
        {"intchoice", "\\mbox{|{$\\tilde{}$}|}", "\\mbox{|\\textasciitilde{}|}"},
        {"a%b", "\\mbox{a\\%b}", "\\mbox{a\\%b}"},
        {"times$", "\\mbox{*\\$}", "\\mbox{*\\$}"},
        {"", "\\mbox{}", "\\mbox{}"},
    };
    const auto theoryWord = renderRuleSymbols(layout, hasInfRule, RuleEscaping::Done);
    const auto proofWord = renderRuleSymbols(layout, hasInfRule, RuleEscaping::Pending);
    for (const auto& c : cases) {
        // The same name follows without an annotation and must come through both orders unchanged.
        const ISeq doc = cat({rule(c.name), w(c.name)});
        const ISeq t = theoryWord(escapeRuleNames(hasInfRule, doc));
        const ISeq p = escapeRuleNames(hasInfRule, proofWord(doc));
        EXPECT_EQ(t, cat({rule(c.theory), w(c.name)})) << c.name;
        EXPECT_EQ(p, cat({rule(c.proof), w(c.name)})) << c.name;
    }
    // the proof name is a token: replaced and written, not boxed
    const ISeq pn = ISeq::IAnnote{{Annote::AInfRul}, ISeq::ITok{PrettyToken(P_PROOFNAME, "setminus_x")}};
    EXPECT_EQ(escapeRuleNames(hasInfRule, proofWord(pn)),
              ISeq(ISeq::IAnnote{{Annote::AInfRul},
                                 ISeq::ITok{PrettyToken(P_PROOFNAME, "\\textbackslash{}\\_x")}}));
}

}  // namespace
}  // namespace pel
