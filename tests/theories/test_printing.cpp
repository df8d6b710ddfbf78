/*
 * Pins the exact text that predicates, inferences, strategies, proofs, theories and bindings are
 * rendered to, along with the hash taken of a proof. Most expectations are literal strings, so a
 * changed space, blank line or quote fails a test. The verbosity value passed to the script and
 * show functions decides which parts of a justification appear, and the same data is rendered
 * under several presets to show the difference. Proofs with steps are built in a fixed order: a
 * strategy first, which creates the section, then the steps recorded in it.
 */
#include <gtest/gtest.h>

#include "engine/DSL.h"
#include "engine/Focus.h"
#include "theories/Printing.h"
#include "theories/ProofCompare.h"
#include "theories/ProofScripts.h"
#include "theories/Proofs.h"

namespace pel {
namespace {

using namespace dsl;

// The setters take a function of the old switch value, so negation toggles a switch without the
// test knowing its state.
const BoolFn flip = [](bool b) { return !b; };

// The default path {1, 2} prints as @1.2 in scripts and as [1,2] in constructor form. The binding
// starts empty, so tests of binding output must fill in binds themselves.
Justification just(MatchType mt, const std::string& law, List<std::int32_t> path = {1, 2}) {
    return Justification{ProofRel::EQV, path, Inference{Inference::NamedLaw{mt, law}}, Binding{}};
}

TEST(Verbosity, PresetsAndSetters) {
    EXPECT_EQ(textOf(relonly()), "show prel");
    EXPECT_EQ(textOf(succinct()), "show prel, law , match , locn ");
    EXPECT_EQ(textOf(showallFO()),
              "show prel, thry-name , thry-num , law , match , locn , pbnds , ebnds , tbnds , qbnds , focus-only ");
    // One toggle of the law name turns terse into relonly, so the two presets differ in that
    // switch alone; a second toggle restores the original.
    EXPECT_EQ(setLawName(flip, terse()), relonly());
    EXPECT_EQ(setLawName(flip, setLawName(flip, terse())), terse());
    EXPECT_EQ(setFocusOnly(flip, expansive()), expansiveFO());
    EXPECT_EQ(showif(false, "x"), "");
}

TEST(PrintedForms, InferencesChoicesAndHeadings) {
    struct Case {
        Inference inf;
        std::string text;
    };
    // Law names keep their full Logic$0$ prefix in this form, and MatchType::All adds no direction
    // after the name.
    const Case cases[] = {
        {Inference{Inference::NamedLaw{MatchType::LEqv, "Logic$0$x"}}, "Logic$0$x (L-to-R)"},
        {Inference{Inference::NamedLaw{MatchType::All, "x"}}, "x"},
        {replTX(), "NAME-REPLACE"},
        {Inference{Inference::NameFold{"F"}}, "NAME-FOLD(F)"},
        {tidyTX(TidySpec::Tsrt), "TIDY(comm)"},
        {Inference{Inference::INorm{"DNF"}}, "NORMALISE(DNF)"},
        {spltTX({2, 3}), "SPLIT[2,3]"},
        {udefTX("x"), "UNAME=x"},
        {stripTX(), "FORALL-STRIP"},
        {Inference{Inference::AlphaSubs{ESubst{0, {{"x", Expr::Var{"y"}}}, {}}}}, "ALPHA-SUBS[ y//x ]"},
    };
    for (const Case& c : cases) EXPECT_EQ(textOf(c.inf), c.text);

    EXPECT_EQ(textOf(StrategyChoice{StrategyChoice::SSAss{StrategyChoice{StrategyChoice::SSLwR{}}}}),
              "Assume, then Reduce-Law");
    EXPECT_EQ(textOf(ProofRel::PMI), "<==");

    const ProofSection s = newSection(pA);
    const Strategy law{Strategy::LawReduce{"L", SideCond::SCtrue{}, s}};
    // A side condition of true is left out of the header; any other, as in the notinP case below,
    // follows after a comma.
    EXPECT_EQ(strategyHeader(law), "Reduce from Law 'L'");
    // The header of an Assume is a prefix followed by the header of the strategy inside it.
    EXPECT_EQ(strategyHeader(Strategy{Strategy::Assume{pA, law}}), "Assume, then Reduce from Law 'L'");
    EXPECT_EQ(strategyHeader(Strategy{Strategy::LawReduce{"L", xNFinA, s}}), "Reduce from Law 'L', notinP A x");
    EXPECT_EQ(strategyHeader(Strategy{}), "No Strategy specified");
}

TEST(PrintedForms, ConstructorForms) {
    const ProofSection s = newSection(pA);
    EXPECT_EQ(textOf(Strategy{Strategy::Assume{pB, Strategy{Strategy::Reduce{s}}}}),
              "Assume B (Reduce («A»,Closed,[]))");
    // A constructor without arguments stands bare, while the nested Reduce above needs
    // parentheses. The negative side number below is wrapped for the same reason, to read as a
    // single argument.
    EXPECT_EQ(textOf(Strategy{Strategy::Assume{pB, Strategy{}}}), "Assume B NoStrategy");
    EXPECT_EQ(textOf(Strategy{Strategy::RedBoth{-1, s, newSection(pB)}}), "RedBoth (-1) («A»,Closed,[]) («B»,Closed,[])");
    EXPECT_EQ(textOf(Strategy{Strategy::RedBoth{1, s, s}}), "RedBoth 1 («A»,Closed,[]) («A»,Closed,[])");
    EXPECT_EQ(textOf(Strategy{Strategy::LawReduce{"a\"b", SideCond::SCtrue{}, s}}),
              "LawReduce \"a\\\"b\" true («A»,Closed,[])");
    EXPECT_EQ(textOf(Argument{Argument::Justify{ProofStep{just(MatchType::LEqv, "x"), pand(pA, pB)}}}),
              "Justify ((===,[1,2],x (L-to-R),({},{},{},{})),A /\\ B)");
    EXPECT_EQ(textOf(dummyProof()),
              "Proof {thname = \"-?-\", pname = \"-dummy-\", goal = Nonsense, side = true, plan = NoStrategy, "
              "done = False, prover = \"?\"}");
    Proof p = dummyProof();
    p.prover = "";
    const std::string t = textOf(p);
    // The expected ending is 12 characters long, so this compares just the tail and shows that an
    // empty prover still prints its quotes.
    EXPECT_EQ(t.substr(t.size() - 12), "prover = \"\"}");
}

TEST(PrintedForms, TheoryAndBinding) {
    Theory t = nmdNullPrfCtxt("T");
    t.laws = freelaw("l", pA);
    // Each empty table still prints its heading with {}, and a filled one lists its entries
    // without braces.
    EXPECT_EQ(textOf(t),
              "THEORY T$0\n\nType-defs:\n{}\nConstant-defs:\n{}\nExpression-defs:\n{}\nPredicate-defs:\n{}"
              "\nObs:\n{}\nPrecs:\n{}\nLanguage:\n{}\nTypes:\n{}\nLaws:\n(\"l\",(A,true))\n"
              "\nConjectures:\n{}\nLangDefns:\n{}\nTHEORY END");
    EXPECT_EQ(textOf(Binding{}), "({},{},{},{})");
    // The predicate table is the first of the four parts of a binding, and its entry ends with a
    // line break before the comma.
    EXPECT_EQ(textOf(bindP("P", pA)), "(P  |->  A\n,{},{},{})");
}

TEST(ProofHash, KnownValues) {
    // The literals fix the hash function itself, including its signed decimal output. The proof
    // checks further down are relative: equal proofs agree, and a change of prover alone alters
    // the result.
    EXPECT_EQ(hashText(""), "1013904242");
    EXPECT_EQ(hashText("a"), "-1433895372");
    Proof p = dummyProof();
    EXPECT_EQ(hashProof(p), hashProof(dummyProof()));
    p.prover = "??";
    EXPECT_NE(hashProof(p), hashProof(dummyProof()));
}

// ---- Scripts and proof-window texts -----------------------------------------------------------

Proof twoStepProof() {
    Proof p{"Logic", "c1", peqv(por(pA, Pred::FALSE{}), pA), SideCond::SCtrue{}, Strategy{}, false, "me"};
    // The strategy has to be set before the step is added, because a proof under NoStrategy has no
    // section to record it in. Reducing left to right starts that section at A \/ FALSE.
    p = setStrategy({}, StrategyChoice{StrategyChoice::SSL2R{}}, p).first;
    // The predicate passed here becomes the current one, and the one it replaces is kept in the
    // step. The empty path leaves nothing after the @ in the script.
    p = addProofStep(setPFocus(pA), just(MatchType::LEqv, "Logic$0$\\/-unit.1", {}), p);
    return p;
}

TEST(ProofScripts, WholeScript) {
    // The script runs from the starting predicate to the current one, with the justification in
    // between. Unlike the plain inference text, it shortens Logic$0$\/-unit.1 to \/-unit.1.
    const Lines ls = proofStateScript(succinct(), twoStepProof());
    const Lines want{"Incomplete Proof for 'Logic$c1'",
                     "",
                     "Goal : A \\/ FALSE == A",
                     "",
                     "Strategy: Reduce Left to Right",
                     "",
                     "",
                     "     «A \\/ FALSE»",
                     "",
                     " ===   \" \\/-unit.1 (L-to-R) @ \"",
                     "",
                     "     «A»"};
    EXPECT_EQ(ls, want);
}

TEST(ProofScripts, NoStrategyAndSwitchesOff) {
    Proof p{"T", "c", pA, xNFinA, Strategy{}, false, "me"};
    // The side condition joins the goal line here, whereas the true condition of the previous test
    // leaves no trace. Without a strategy the steps are replaced by a closing message.
    const Lines want{"Incomplete Proof for 'T$c'", "", "Goal : A, notinP A x", "",
                     "Strategy: No Strategy specified", "", "", "No Proof Strategy specified"};
    EXPECT_EQ(proofStateScript(succinct(), p), want);
    // With the law, match and location switches off the quotes remain, holding two spaces.
    EXPECT_EQ(justifyScript(relonly(), just(MatchType::LEqv, "x")), Lines{" ===   \"  \""});
    // Bindings are listed one per line when their switch is on.
    Justification j = just(MatchType::LEqv, "x");
    j.binds = bindP("P", pA);
    EXPECT_EQ(justifyScript(expansive(), j), (Lines{" ===   \" x (L-to-R) @1.2 \"", "         { P  -->  A }"}));
    EXPECT_EQ(showJustification(relonly(), j), "===");
    // The one-line form writes a binding with >-> inside the quotes, while the script form gives
    // it a line of its own with -->.
    EXPECT_EQ(showJustification(expansive(), j), "===  \"x (L-to-R) @1.2 { P >-> A }\"\n");
    EXPECT_EQ(showMapLets(ShownPairs{{"P", "A"}}), " { P >-> A }");
}

TEST(ProofScripts, CaseSplitsAndFocus) {
    const ProofCase c1{pA, ProofSection{pA, fvClosed, {}}, {}};
    const ProofCase c2{pB, ProofSection{pB, fvClosed, {}}, {}};
    // Both cases sit in the second part of the ring, and numbering starts at 1 in list order.
    // Neither has steps, so each shows just its predicate.
    const Argument split{Argument::CaseAnalysis{false, Ring<ProofCase>{{}, {c1, c2}}}};
    EXPECT_EQ(showArgument(relonly(), {split}),
              "Closed Case-Split\nCase 1 (A):\n\nA\nEnd Case 1\nCase 2 (B):\n\nB\nEnd Case 2\n");
    const Argument step{Argument::Justify{ProofStep{just(MatchType::LEqv, "x"), pB}}};
    // The list is rendered from its back: the split gives the message line, then comes the
    // relation of the step, then the current predicate C. B, the predicate held in the step, does
    // not appear, although showArgument below prints it.
    EXPECT_EQ(argScript(relonly(), pC, {step, split}),
              (Lines{"argScript can't handle case analysis just yet", "", " ===   \"  \"", "", "     C"}));
    EXPECT_EQ(showArgument(relonly(), {step}), "===    B\n");

    const Pred top = setPFocus(pand(pA, pB));
    // The focus-only preset marks a focus at the top with ! signs, where the ordinary preset uses
    // «».
    EXPECT_EQ(showPredicate(succinctFO(), top), "!  A /\\ B  !");
    EXPECT_EQ(showPredicate(succinct(), top), "«A /\\ B»");
    EXPECT_EQ(showPredicate(succinctFO(), pA), "A");
    const auto [ok, down] = downPFocus(2, top);
    ASSERT_TRUE(ok);
    EXPECT_EQ(showPredicate(succinctFO(), down), "!_  B  _!");
}

}  // namespace
}  // namespace pel
