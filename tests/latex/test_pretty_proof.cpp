// The proof printer.
#include <gtest/gtest.h>

#include "ExportFixtures.h"
#include "PrettyTestUtil.h"
#include "latex/export/PrettyProof.h"
#include "latex/export/PrettyRender.h"

namespace pel {
namespace {

using namespace ptest;

// before is the predicate as it was before the step was applied. A step does not hold its own
// result: that is the before of the next newer step, or the section's predicate for the newest
// one.
Argument justify(ProofRel rel, std::vector<std::int32_t> path, Inference inf, const Pred& before, Binding b = {}) {
    return Argument{Argument::Justify{ProofStep{
        Justification{rel, List<std::int32_t>(std::move(path)), std::move(inf), std::move(b)}, before}}};
}

// Goal, name and side condition are fixed, so the tests below vary only the strategy and whether
// the proof is finished.
Proof oneStepProof(Strategy plan, bool done) {
    return Proof{"T", "p1", Pred::TRUE{}, SideCond::SCtrue{}, std::move(plan), done, "me"};
}

// The predicate is True before and after the step, so the justification is the only part of the
// printed section that changes with the arguments.
ProofSection oneStep(Inference inf = Inference{Inference::NamedLaw{MatchType::All, "L"}}, std::vector<std::int32_t> path = {},
                     Binding b = {}) {
    return ProofSection{Pred::TRUE{}, fvClosed,
                        List<Argument>{justify(ProofRel::EQV, std::move(path), std::move(inf), Pred::TRUE{}, std::move(b))}};
}

// Puts the proof first and gives the layout and hypotheses defaults, since few tests need them.
std::string print(const Proof& p, const LaTeXLayout& l = defaultLaTeXLayout(), const List<LawTable>& hyps = {}) {
    return pprint_proof(hyps, {}, l, p);
}

TEST(ProofPrinter, TheNineLineProof) {
    // The order is name, goal, strategy sentence, the section with its step, and the end mark,
    // which appears because the proof is marked done.
    EXPECT_EQ(print(oneStepProof(Strategy{Strategy::Reduce{oneStep()}}, true)),
              "\\ProofName{p1}\n"
              "\\begin{ppproof}True\n"
              "\\end{ppproof}\n"
              "Reduce to True.\n"
              "\\begin{ppproof}True\n"
              "\\EQV{ \\mbox{L} } \n"
              "\\\\&& True\n"
              "\\end{ppproof}\n"
              "\\qed ");
}

TEST(ProofPrinter, StrategyForms) {
    // Every strategy prints the same goal before it and the same one-step section after it, so the
    // cases differ only in the sentence between and in the end mark.
    const std::string head = "\\ProofName{p1}\n\\begin{ppproof}True\n\\end{ppproof}\n";
    const std::string display = "\n\\begin{ppproof}True\n\\EQV{ \\mbox{L} } \n\\\\&& True\n\\end{ppproof}";
    // Marked done, but without a strategy no end mark is printed.
    EXPECT_EQ(print(oneStepProof(Strategy{Strategy::NoStrategy{}}, true)), head + "No Strategy ");
    EXPECT_EQ(print(oneStepProof(Strategy{Strategy::Lhs2Rhs{oneStep()}}, false)),
              head + "Transform left-hand side into right-hand." + display);
    EXPECT_EQ(print(oneStepProof(Strategy{Strategy::Rhs2Lhs{oneStep()}}, true)),
              head + "Transform right-hand side into left hand." + display + "\n\\qed ");
    // Each side has its own section, left first. The number 7 does not appear in the text.
    EXPECT_EQ(print(oneStepProof(Strategy{Strategy::RedBoth{7, oneStep(), oneStep()}}, true)),
              head + "Reduce both sides to the same.\n\\\\Reduce LHS: " + display + "\n\\\\Reduce RHS: " + display +
                  "\n\\qed ");
    // The law name is escaped for text mode here too, so a_b comes out as a\_b.
    EXPECT_EQ(print(oneStepProof(Strategy{Strategy::LawReduce{"a_b", SideCond::SCtrue{}, oneStep()}}, true)),
              head + "Reduce Law to Goal : a\\_b " + display + "\n\\qed ");
    // The sentence does not show the antecedent A. The inner strategy follows after "then" with
    // its own section, and the end mark is still printed once, at the very end.
    EXPECT_EQ(print(oneStepProof(
                  Strategy{Strategy::Assume{Pred::Pvar{"A"}, Strategy{Strategy::Reduce{oneStep()}}}}, true)),
              head + "Assume antecedents, \nthen  Reduce to True." + display + "\n\\qed ");
}

TEST(ProofPrinter, Justifications) {
    // Cuts the justification out of a full proof. The goal display writes True directly after its
    // opening line, so the first True after a continuation break is the one that follows the step.
    // If the relation were missing, substr would throw instead of returning a wrong piece.
    auto justText = [](Inference inf, std::vector<std::int32_t> path = {}, Binding b = {},
                       const LaTeXLayout& l = defaultLaTeXLayout()) {
        const std::string text = print(oneStepProof(Strategy{Strategy::Reduce{oneStep(inf, path, b)}}, false), l);
        const std::size_t from = text.find("\\EQV{"), to = text.find("\\\\&& True");
        return text.substr(from, to - from);
    };
    EXPECT_EQ(justText(Inference{Inference::ISplit{{1, 2}}}), "\\EQV{ ISPLIT\\{ 1 , 2 \\} } \n");
    EXPECT_EQ(justText(Inference{Inference::NamedLaw{MatchType::All, "a_b"}}), "\\EQV{ \\mbox{a\\_b} } \n");
    // The match type adds the direction in parentheses, whereas All adds nothing. The path is
    // printed after an at sign with dots between its numbers, and an empty path prints nothing.
    EXPECT_EQ(justText(Inference{Inference::NamedLaw{MatchType::LEqv, "L"}}, {2, 1, 3}),
              "\\EQV{ \\mbox{L (L-to-R)} @2.1.3} \n");
    // Replacing x by y1 is written with the replacement first, and the trailing digit becomes a
    // subscript: y_1 /x.
    const ESubst sub{0, {{"x", Expr::Var{"y1"}}}, {}};
    EXPECT_EQ(justText(Inference{Inference::AlphaSubs{sub}}), "\\EQV{ $\\alpha-SUB [y_1 /x ]$ } \n");
    EXPECT_EQ(justText(Inference{Inference::Witness{sub}}), "\\EQV{ WITNESS$ [y_1 /x ]$ } \n");
    EXPECT_EQ(justText(Inference{Inference::ISimplify{}}), "\\EQV{ \\mbox{SIMPLIFY} } \n");
    // setminus becomes a backslash, written for text mode.
    EXPECT_EQ(justText(Inference{Inference::UName{"setminus"}}), "\\EQV{ \\mbox{UNAME=\\textbackslash{}} } \n");
    Binding b;
    b.ebinds = lbuild(TrieEntries<Expr>{{"e", Expr::Num{1}}});
    // A binding is left out unless the layout asks for it; the same step is printed again below
    // with wantBindings set.
    EXPECT_EQ(justText(Inference{Inference::IApply{}}, {}, b), "\\EQV{ \\mbox{APPLY} } \n");
    LaTeXLayout want = defaultLaTeXLayout();
    want.wantBindings = true;
    EXPECT_EQ(justText(Inference{Inference::IApply{}}, {}, b, want),
              "\\EQV{ \\mbox{APPLY} } \n\\\\&& \\qquad e \\mapsto 1 \n");
    EXPECT_DOC(toISeq_prfRel(ProofRel::PMI), T(P_PR_PMI));
    // An unfinished proof has no mark at all: the empty list collapses to the empty document.
    EXPECT_DOC(iConcat(proofMark(false)), Nil());
}

TEST(ProofPrinter, SectionsHypothesesAndCases) {
    // Three steps: the oldest first; a concatenation gets a continuation break.
    const Pred a = Pred::Pvar{"A"}, b = Pred::Pvar{"B"}, ab = Pred::And{{a, b}};
    const Inference law{Inference::NamedLaw{MatchType::All, "L"}};
    // The list runs from newest to oldest. Printing reverses it and ends with the section's own
    // predicate, giving A and B, EQV, A, PMI, B, IMP, A and B.
    const ProofSection s{ab, fvClosed,
                         List<Argument>{justify(ProofRel::IMP, {}, law, b), justify(ProofRel::PMI, {}, law, a),
                                        justify(ProofRel::EQV, {}, law, ab)}};
    const std::string text = print(Proof{"T", "p", ab, SideCond::SCtrue{}, Strategy{Strategy::Reduce{s}}, false, ""});
    EXPECT_EQ(text,
              "\\ProofName{p}\n\\begin{ppproof}\n\\\\&& A \\land B \n\\end{ppproof}\nReduce to True.\n"
              "\\begin{ppproof}\n\\\\&& A \\land B \n\\EQV{ \\mbox{L} } "
              "A \n\\PMI{ \\mbox{L} } "
              "B \n\\IMP{ \\mbox{L} } "
              "\n\\\\&& \n\\\\&& A \\land B \n\\end{ppproof}");
    // Hypotheses: one law section, in stack order.
    const std::string withHyps = print(oneStepProof(Strategy{Strategy::NoStrategy{}}, false), defaultLaTeXLayout(),
                                       fixtureHypotheses());
    EXPECT_NE(withHyps.find("\nHypotheses \nlaws \n\\begin{laws}\n\\mbox{H1} & \\names &P \n\\\\ \\mbox{H\\_2} "),
              std::string::npos);
    // With no hypotheses the heading is dropped as well, not printed over an empty list.
    EXPECT_EQ(print(oneStepProof(Strategy{Strategy::NoStrategy{}}, false)).find("Hypotheses"), std::string::npos);
    // A case split prints its debug text, the other steps as usual.
    const ProofCase pc{a, ProofSection{a, fvClosed, {}}, {}};
    // The case split stands first in the list, so it is the newest step and must be printed after
    // the EQV step.
    const ProofSection withCase{a, fvClosed,
                                List<Argument>{Argument{Argument::CaseAnalysis{true, buildRing(List<ProofCase>{pc})}},
                                               justify(ProofRel::EQV, {}, law, a)}};
    const std::string cases = print(oneStepProof(Strategy{Strategy::Reduce{withCase}}, false));
    EXPECT_NE(cases.find("A \n\\EQV{ \\mbox{L} } Non-supported argument type CaseAnalysis"), std::string::npos)
        << cases;
}

TEST(ProofPrinter, DeepAssumptionsAndGoal) {
    Strategy s{Strategy::Reduce{oneStep()}};
    Pred g = Pred::Pvar{"P"};
    // Grows the strategy and the goal together to the depth limit, so one print covers deep
    // nesting in both.
    for (int i = 0; i < kMaxTermDepth; ++i) {
        s = Strategy{Strategy::Assume{Pred::TRUE{}, s}};
        g = Pred::Imp{g, Pred::Pvar{"Q"}};
    }
    const std::string text = print(Proof{"T", "deep", g, SideCond::SCtrue{}, s, true, ""});
    // These six characters are the last thing printed, so finding them shows that printing got
    // through all the nested strategies.
    EXPECT_EQ(text.substr(text.size() - 6), "\n\\qed ");
    EXPECT_NE(text.find("Assume antecedents, \nthen  Assume"), std::string::npos);
}

}  // namespace
}  // namespace pel
