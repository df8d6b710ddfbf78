// Matching single laws against the focus, completing a match through the
// "User Binding" dialogs, the re-check of the completed match, and the
// commands that apply a match.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtin/Logic.h"
#include "engine/Focus.h"
#include "gui/render/RecordingCanvas.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/proof/ProofCommands.h"
#include "gui/proof/ProofDisplay.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofLifecycle.h"
#include "gui/proof/ProofMatching.h"
#include "syntax/Print.h"
#include "test_proof_commands_fixture.h"
#include "theories/TheoryStacks.h"

namespace pel {
namespace {

using testing::lastCommandStep;
using testing::CommandGui;

// Builds a theory with the given name and sequence number. Both numbers and names matter to
// callers, because a match is cited as name, sequence number and law joined by "$": "T", 3 and
// "swap" give "T$3$swap". The law texts go through the parser of g, so the fixture must exist
// first.
Theory theoryWithLaws(const CommandGui& g, const std::string& name, std::int32_t ver,
                      const std::vector<std::pair<std::string, std::string>>& laws) {
    Theory t = nmdNullPrfCtxt(name);
    t.thrySeqNo = ver;
    LawTable table;
    // The list is walked from its end and each law is merged as the first argument, so the first
    // law given is the last one merged.
    for (auto it = laws.rbegin(); it != laws.rend(); ++it) table = lawMerge(freelaw(it->first, g.parse(it->second)), table);
    t.laws = table;
    return t;
}

// ---- Matching one law ---------------------------------------------------------------------

TEST(MatchLaw, SortedByMatchTypeAndLabelled) {
    CommandGui g;
    const Theory t = theoryWithLaws(g, "T", 3, {{"swap", "A /\\ B == B /\\ A"}, {"DEF-swap", "A /\\ B == B /\\ A"}});
    // T is put on top of Logic and the root theory, and before start, so that the proof and the
    // lookup by name both work with a stack that holds the new law.
    setMstk(g.cell, TheoryStack{t, logicProofContext(), rootTheory()});
    g.start(g.parse("A /\\ B"));
    // Answers are queued before the command that asks for them, because the dialog takes its
    // answer while matchLaw is still running.
    g.dialogs->answer(DialogAnswer::entered("swap"));
    matchLaw(g.cell);
    const List<RankedMatch> ms = getMatches(g.cell);
    ASSERT_GE(ms.size(), 2u);
    std::vector<MatchType> types;
    for (const RankedMatch& m : ms) {
        EXPECT_EQ(m.law, "T$3$swap");
        types.push_back(m.match.mtype);
    }
    EXPECT_TRUE(std::is_sorted(types.begin(), types.end()));
    EXPECT_NE(std::find(types.begin(), types.end(), MatchType::LEqv), types.end());
    EXPECT_NE(std::find(types.begin(), types.end(), MatchType::REqv), types.end());
    EXPECT_EQ(g.proofStatus->text, "Matched against law: swap");
    EXPECT_TRUE(g.cues().empty());
    EXPECT_EQ(g.dialogs->calls.at(0).caption, "Match Law");
    EXPECT_EQ(g.dialogs->calls.at(0).message, "Enter Law Name");

    // The equation is the same as that of "swap", so a rank of -1 here comes from the "DEF-" name
    // and not from the shape of the law.
    g.dialogs->answer(DialogAnswer::entered("DEF-swap"));
    matchLaw(g.cell);
    for (const RankedMatch& m : getMatches(g.cell)) EXPECT_EQ(m.rank, -1);
}

TEST(MatchLaw, UnknownNamesAlertAndChangeNothing) {
    CommandGui g;
    g.start(g.parse("A /\\ B"));
    // The list is filled from the focus before the bad names are tried, so the comparison at the
    // end notices a failed lookup that clears or replaces it.
    findMatches(g.cell);
    const List<RankedMatch> ms = getMatches(g.cell);
    const Proof before = g.proof();
    // The answers cover an empty name, a blank, a plain unknown name, bytes outside ASCII with a
    // control character, and a very long name. The status must repeat the text exactly as typed,
    // neither trimmed nor shortened.
    for (const std::string& a : std::vector<std::string>{"", " ", "nope", "\xce\xb1\x07", std::string(100000, 'x')}) {
        g.dialogs->answer(DialogAnswer::entered(a));
        matchLaw(g.cell);
        EXPECT_EQ(g.proofStatus->text, "No such law: " + a);
    }
    // A cancelled dialog counts as an empty name here, so its message is the one the empty answer
    // gave. The number prompt of applyMatches differs: there a cancel stays silent.
    g.dialogs->answer(DialogAnswer::cancel(DialogKind::TextEntry));
    matchLaw(g.cell);
    EXPECT_EQ(g.proofStatus->text, "No such law: ");
    EXPECT_EQ(getMatches(g.cell), ms);
    EXPECT_EQ(g.proof(), before);
}

TEST(MatchLaw, PatternTestLabelsAndWarns) {
    CommandGui g;
    const Theory t = theoryWithLaws(g, "T", 2, {{"swap", "A /\\ B == B /\\ A"}});
    setMstk(g.cell, TheoryStack{t, logicProofContext(), rootTheory()});
    g.start(g.parse("A /\\ B"));
    g.dialogs->answer(DialogAnswer::entered("swap"));
    ::testing::internal::CaptureStdout();
    testPattern(g.cell);
    // testPattern writes its trace to standard output, so the capture has to surround the call,
    // and the text is read before the match list is looked at.
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("\n\n **** Test match against law 'swap'\n"), std::string::npos);
    ASSERT_FALSE(getMatches(g.cell).empty());
    for (const RankedMatch& m : getMatches(g.cell)) EXPECT_EQ(m.law, "T$2$??\?-swap-??\?");
    EXPECT_EQ(g.proofStatus->text, "WARNING: Matched against Pattern only: swap");
    // The alert sound goes with the warning. An ordinary match of the same law by matchLaw leaves
    // the list of cues empty.
    EXPECT_EQ(g.cues(), std::vector<std::string>{"Lumvale-alert.wav"});
    EXPECT_EQ(g.dialogs->calls.at(0).caption, "Choose Law");
    // A pattern-test match is applied like any other, citing its label.
    g.dialogs->answer(DialogAnswer::entered("1"));
    applyMatches(g.cell);
    ASSERT_TRUE(lastCommandStep(g.proof()));
    // The step keeps the marked label and not the plain T$2$swap, so the finished proof still
    // shows that the law was matched by its pattern alone.
    EXPECT_EQ(std::get<Inference::NamedLaw>(lastCommandStep(g.proof())->inf.alt).name, "T$2$??\?-swap-??\?");
}

// Matching a law with no proof in progress leaves no proof and no matches.
TEST(MatchLaw, NoPhantomProof) {
    CommandGui g;
    // The lookup result is dereferenced unchecked, so forall-alpha has to be in the stack the
    // fixture starts with. No start call comes first: that is what leaves the cell without a
    // proof.
    const FoundLaw f = *fullLawLookup("forall-alpha", getMstk(g.cell));
    matchLawAgainstGoal(g.cell, f.thryName, f.thrySeqNo, "forall-alpha", f.law, getSts(g.cell), getMstk(g.cell));
    EXPECT_FALSE(getCurrprf(g.cell));
    EXPECT_TRUE(getMatches(g.cell).empty());
    // The message lands in g.status and not in g.proofStatus, because the caller passes the status
    // field itself, here the one from getSts.
    EXPECT_EQ(g.status->text, "Matched against law: forall-alpha");
    EXPECT_TRUE(g.dialogs->calls.empty());
}

// ---- Completion ------------------------------------------------------------------------------

RankedMatch handMatch(const Pred& repl, const std::string& law, MatchType mt = MatchType::LEqv,
                      const Binding& b = Binding{}) {
    // The match has rank 0 and a single replacement. With the default empty binding, a variable in
    // the replacement stays open until the known definitions or the user supply it.
    return RankedMatch{0, LawMatch{mt, b, List<Pred>{repl}}, law};
}

// The match of a law "A /\ B == r" (left to right) at the focus B /\ C.
RankedMatch atBandC(const Pred& r, const std::string& law) {
    return handMatch(r, law, MatchType::LEqv, *mrgB(bindP("A", Pred::Pvar{"B"}), bindP("B", Pred::Pvar{"C"})));
}

TEST(MatchCompletion, ThreeDialogsInOrderAndCancelChangesNothing) {
    CommandGui g;
    // The replacement holds two predicate variables and one expression variable inside an
    // observation. None of them is bound or known, so completion has three names to ask for.
    const Pred r = Pred::And{List<Pred>{Pred::Pvar{"Q"}, Pred::Pvar{"R"},
                                        Pred::Obs{Type::B{}, Expr::Evar{"e"}}}};
    const RankedMatch m = handMatch(r, "Logic$0$x");
    const KnownDefs none{List<Trie<Expr>>{}, List<Trie<Pred>>{}};

    g.dialogs->answer(DialogAnswer::entered("Q"));
    g.dialogs->answer(DialogAnswer::entered("S1"));
    g.dialogs->answer(DialogAnswer::entered("f x"));
    // The result pairs a success flag with the completed match. The answers were queued in the
    // order of the questions: predicates Q and R first, then expression e.
    const auto [ok, done] = finaliseMatch(g.cell, "H", none, g.proofFrame->handle(), m);
    EXPECT_TRUE(ok);
    EXPECT_EQ(tlookup(done.match.binds.pbinds, "Q"), Pred(Pred::Pvar{"Q"}));
    EXPECT_EQ(tlookup(done.match.binds.pbinds, "R"), Pred(Pred::Pvar{"S1"}));
    EXPECT_EQ(tlookup(done.match.binds.ebinds, "e"), Expr(Expr::Var{"f x"}));  // taken whole
    ASSERT_EQ(g.dialogs->calls.size(), 3u);
    // Each dialog offers the variable's own name as its default, so accepting Q unchanged binds Q
    // to itself.
    const std::vector<std::string> defaults{"Q", "R", "e"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(g.dialogs->calls[i].caption, "User Binding");
        EXPECT_EQ(g.dialogs->calls[i].defaultText, defaults[i]);
    }
    const auto& first = std::get<TextRequest>(g.dialogs->calls[0].request);
    const auto& second = std::get<TextRequest>(g.dialogs->calls[1].request);
    const std::string rtext = predText(r);
    EXPECT_EQ(*first.area, "H\n\nKnown Predicates: none.\npbnds:\n{}rdisp = " + rtext + "\n\nName to bind Predicate 'Q'\n");
    // The second dialog of the pass shows the table as it was at the start.
    EXPECT_EQ(*second.area, "H\n\nKnown Predicates: none.\npbnds:\n{}rdisp = " + rtext + "\n\nName to bind Predicate 'R'\n");
    EXPECT_EQ(first.message, "Name to bind Predicate 'Q'");
    const auto& third = std::get<TextRequest>(g.dialogs->calls[2].request);
    // Expressions are asked for in a pass of their own, with their own heading and table. The
    // answers for Q and R are therefore absent from this text, and ebnds is still empty.
    EXPECT_EQ(*third.area, "H\n\nKnown Expressions: none.\nebnds:\n{}rdisp = " + rtext + "\n\nName to bind Expression 'e'\n");

    // Cancelling the second of three: nothing completed.
    g.dialogs->answer(DialogAnswer::entered("Q"));
    g.dialogs->answer(DialogAnswer::cancel(DialogKind::TextEntry));
    const auto [ok2, same] = finaliseMatch(g.cell, "H", none, g.proofFrame->handle(), m);
    EXPECT_FALSE(ok2);
    // The answer for Q was already given when the second dialog was cancelled, yet the match comes
    // back as it went in, so a cancel leaves no half-filled binding.
    EXPECT_EQ(same, m);
    // Three dialogs from the first run plus two from this one make five: after the cancel, e is
    // not asked for.
    EXPECT_EQ(g.dialogs->calls.size(), 5u);
}

TEST(MatchCompletion, KnownAndBoundNamesAreNotAsked) {
    CommandGui g;
    Theory t = nmdNullPrfCtxt("D");
    // Q is settled by a definition in theory D, while R is bound to TRUE in the match itself.
    // Together they cover both ways in which a name needs no dialog.
    t.preds = tupdate("Q", g.parse("A \\/ B"), t.preds);
    const KnownDefs known = knownDefs(TheoryStack{t, rootTheory()});
    RankedMatch m = handMatch(Pred::And{List<Pred>{Pred::Pvar{"Q"}, Pred::Pvar{"R"}}}, "D$0$x");
    m.match.binds.pbinds = tupdate("R", Pred(Pred::TRUE{}), m.match.binds.pbinds);
    const auto [ok, done] = finaliseMatch(g.cell, "H", known, WindowHandle{}, m);
    EXPECT_TRUE(ok);
    // The known definition is copied into the bindings of the match, so Q stands for A \/ B there
    // and not for itself.
    EXPECT_EQ(tlookup(done.match.binds.pbinds, "Q"), g.parse("A \\/ B"));
    EXPECT_TRUE(g.dialogs->calls.empty());
    EXPECT_EQ(knownListing(known.preds), "\nQ |-> " + predText(g.parse("A \\/ B")));
    EXPECT_EQ(knownListing(List<Trie<Pred>>{Trie<Pred>{}}), " none.");
    // Not exactly one replacement: no dialog, not completed.
    RankedMatch two = m;
    // With an empty replacement list there is nothing to complete, and the flag comes back false
    // although the bindings would suffice.
    two.match.repl = List<Pred>{};
    EXPECT_FALSE(finaliseMatch(g.cell, "H", known, WindowHandle{}, two).first);
}

// ---- "l" ------------------------------------------------------------------------------------

TEST(ApplyMatches, NumberedAnswers) {
    CommandGui g;
    // The five laws have the same equation and so the same result. The label cited in the step is
    // what shows which number was taken.
    const Theory t = theoryWithLaws(g, "T", 0,
                                    {{"L1", "A /\\ B == FALSE"}, {"L2", "A /\\ B == FALSE"}, {"L3", "A /\\ B == FALSE"},
                                     {"L4", "A /\\ B == FALSE"}, {"L5", "A /\\ B == FALSE"}});
    setMstk(g.cell, TheoryStack{t, logicProofContext(), rootTheory()});
    std::vector<RankedMatch> five;
    for (int i = 1; i <= 5; ++i) five.push_back(atBandC(Pred::FALSE{}, "T$0$L" + std::to_string(i)));
    struct Case {
        std::string answer;
        std::optional<std::string> law;
        std::string said;  // the status field, when no law applies
    };
    const std::string wanted = " is not a match number: type a number from 1 to 5";
    const std::string range = ": the matches are numbered from 1 to 5";
    // Digits at the start decide the number and what follows them is dropped: "2a" gives 2, and
    // "5" with a control character gives 5. A letter, a blank or a non-ASCII byte in front is
    // refused. A number too large for 32 bits is reported out of range with its digits intact,
    // neither wrapped round nor cut.
    const Case cases[] = {{"2", "T$0$L2", ""},
                          {"2a", "T$0$L2", ""},
                          {"a2", std::nullopt, "'a2'" + wanted},
                          {"0", std::nullopt, "No match number 0" + range},
                          {"", std::nullopt, "No match number given: type a number from 1 to 5"},
                          {"7", std::nullopt, "No match number 7" + range},
                          {"99999999999", std::nullopt, "No match number 99999999999" + range},
                          {" 2", std::nullopt, "' 2'" + wanted},
                          {"\xd9\xa2", std::nullopt, "'\xd9\xa2'" + wanted},
                          {"5\x01", "T$0$L5", ""}};
    for (const Case& c : cases) {
        // A case that succeeds rewrites the goal and uses up the list, so each case starts a new
        // proof and sets its matches after that.
        g.start(g.parse("B /\\ C"));
        setMatches(g.cell, List<RankedMatch>(five));
        g.proofStatus->text.clear();
        g.dialogs->answer(DialogAnswer::entered(c.answer));
        applyMatches(g.cell);
        if (!c.law) {
            EXPECT_EQ(g.steps(), 0) << c.answer;
            // A refused answer keeps the five matches, so the user can type another number without
            // matching again.
            EXPECT_EQ(getMatches(g.cell).size(), 5u) << c.answer;
            EXPECT_EQ(g.proofStatus->text, c.said);
            continue;
        }
        ASSERT_EQ(g.steps(), 1) << c.answer;
        const Justification j = *lastCommandStep(g.proof());
        EXPECT_EQ(j.rel, ProofRel::EQV);
        EXPECT_EQ(j.inf, (Inference{Inference::NamedLaw{MatchType::LEqv, *c.law}}));
        // The list belonged to the old focus. Once a match has rewritten it, the list is emptied,
        // so a second "l" cannot apply a stale match.
        EXPECT_TRUE(getMatches(g.cell).empty());
        // The focus marking is removed first, because the goal is compared with a plain predicate.
        EXPECT_EQ(clearPFocus(currProofPred(g.proof())), Pred(Pred::FALSE{}));
    }
    EXPECT_EQ(g.dialogs->calls.at(0).caption, "Apply Matching Law");
    EXPECT_EQ(g.dialogs->calls.at(0).message, "Match No.");

    // With no list, "l" says how to get one; a cancelled dialog says nothing.
    g.start(g.parse("B /\\ C"));
    g.dialogs->answer(DialogAnswer::entered("1"));
    applyMatches(g.cell);
    EXPECT_EQ(g.proofStatus->text, "No matches listed: \"m\" lists the laws that match the focus");
    setMatches(g.cell, List<RankedMatch>(five));
    g.proofStatus->text.clear();
    g.dialogs->answer(DialogAnswer::cancel(DialogKind::TextEntry));
    applyMatches(g.cell);
    EXPECT_EQ(g.proofStatus->text, "");
    EXPECT_EQ(g.steps(), 0);
}

// A refusal stays only until the next command: "m" listing matches after
// "No matches listed", a good number after a refused one; a refusal of the
// command itself shows.
TEST(ApplyMatches, ASuccessReplacesAnEarlierRefusal) {
    CommandGui g;
    const Theory t = theoryWithLaws(g, "T", 0, {{"L1", "A /\\ B == FALSE"}});
    setMstk(g.cell, TheoryStack{t, logicProofContext(), rootTheory()});
    g.start(g.parse("B /\\ C"));
    // The commands go through the key handler here, not through direct calls, because the test is
    // about what one command leaves in the status field for the next. Nothing clears the field by
    // hand.
    auto key = [&](char32_t k) { handleKeys(g.cell, Key::character(k)); };
    g.dialogs->answer(DialogAnswer::entered("1"));
    key(U'l');
    EXPECT_EQ(g.proofStatus->text, "No matches listed: \"m\" lists the laws that match the focus");
    key(U'm');
    ASSERT_FALSE(getMatches(g.cell).empty());
    EXPECT_EQ(g.proofStatus->text, "");
    g.dialogs->answer(DialogAnswer::entered("99"));
    key(U'l');
    // The test looks at the start of the message only, as the upper end of the range depends on
    // how many matches "m" found.
    EXPECT_EQ(g.proofStatus->text.rfind("No match number 99: ", 0), 0u) << g.proofStatus->text;
    g.dialogs->answer(DialogAnswer::entered("1"));
    key(U'l');
    EXPECT_EQ(g.steps(), 1);
    EXPECT_EQ(g.proofStatus->text, "");
}

TEST(ApplyMatches, LawNoLongerFoundIsRefused) {
    CommandGui g;
    g.start(g.parse("B /\\ C"));
    // The label names a theory that is not in the stack. The match can be listed and chosen, but
    // the check before the step looks the law up again and finds nothing.
    setMatches(g.cell, List<RankedMatch>{handMatch(Pred::TRUE{}, "Gone$0$L1")});
    g.dialogs->answer(DialogAnswer::entered("1"));
    applyMatches(g.cell);
    EXPECT_EQ(g.steps(), 0);
    EXPECT_EQ(g.proofStatus->text, kRecheckRefused);
    EXPECT_EQ(g.cues(), std::vector<std::string>{"Lumvale-alert.wav"});
}

// The side condition of the law is checked again with the names supplied.
// The new binder y of forall-alpha is asked with a fresh default; y itself
// is free in the body and is refused (and asked again), z is taken.
TEST(ApplyMatches, ForallAlphaNewBinderKeptApart) {
    for (const std::string y : {"y", "z"}) {
        CommandGui g;
        g.start(g.parse("forall x @ x = y"));
        g.dialogs->answer(DialogAnswer::entered("forall-alpha"));
        matchLaw(g.cell);
        const List<RankedMatch> ms = getMatches(g.cell);
        std::size_t n = 0;
        for (std::size_t i = 0; i < ms.size(); ++i)
            if (ms[i].match.mtype == MatchType::LEqv) n = i + 1;
        ASSERT_NE(n, 0u);
        g.dialogs->answer(DialogAnswer::entered(std::to_string(n)));
        g.dialogs->answer(DialogAnswer::entered(y));  // the "User Binding" for y
        // The refused y brings the same dialog up again, so this run needs one answer more than
        // the run with z. Cancelling that second dialog ends the command.
        if (y == "y") g.dialogs->answer(DialogAnswer::cancel(DialogKind::TextEntry));
        applyMatches(g.cell);
        EXPECT_EQ(g.dialogs->calls.back().caption, "User Binding");
        // The default is y0 because the law's own name y occurs free in the body "x = y": binding
        // it there would capture that y.
        EXPECT_EQ(g.dialogs->calls.back().defaultText, "y0");
        const auto& asked = std::get<TextRequest>(g.dialogs->calls.back().request);
        EXPECT_EQ(asked.area->rfind("Curr. Proof Pred.:-\n", 0), 0u);
        EXPECT_EQ(asked.message, "Name to bind QVar 'y'");
        // No queued answer may be left over. This proves that y was asked for twice and z once.
        EXPECT_TRUE(g.dialogs->done());
        if (y == "y") {
            EXPECT_EQ(g.steps(), 0);
            EXPECT_EQ(g.proofStatus->text, binderCaptureNote("y", "y"));
        } else {
            EXPECT_EQ(g.steps(), 1);
            // The law leaves the substitution explicit, under the new name.
            EXPECT_EQ(predText(clearPFocus(currProofPred(g.proof()))), "forall z @ ((x = y)[ z//x ])");
        }
    }
}

// A double-click applies the match under it and gives the keyboard back
// to the goal panel, where the one-key commands work.
TEST(ApplyMatches, DoubleClickAppliesAndGivesTheGoalTheKeyboard) {
    CommandGui g;
    const Theory t = theoryWithLaws(g, "T", 0, {{"L1", "A /\\ B == TRUE"}, {"L2", "A /\\ B == FALSE"}});
    setMstk(g.cell, TheoryStack{t, logicProofContext(), rootTheory()});
    g.start(g.parse("B /\\ C"));
    setMatches(g.cell, List<RankedMatch>{atBandC(Pred::TRUE{}, "T$0$L1"), atBandC(Pred::FALSE{}, "T$0$L2")});
    RecordingCanvas cv;
    // Painting records where each match was drawn. A click is resolved through these areas, so
    // they have to exist before the double-click.
    paintMatches(g.cell, cv, Rect{});
    const List<ImageDescr> ims = getMatchIDs(g.cell).get();
    ASSERT_EQ(ims.size(), 2u);
    // Earlier entries are dropped, so the last line of the log can only come from the
    // double-click.
    g.log->clear();
    ::testing::internal::CaptureStdout();
    // The point lies two units inside the corner of the second match, which should pick L2. L1
    // would leave TRUE in place of FALSE and cite another label.
    matchDoubleClick(g.cell, Point{ims[1].iorigin.x + 2, ims[1].iorigin.y + 2});
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(g.steps(), 1) << g.proofStatus->text;
    EXPECT_EQ(lastCommandStep(g.proof())->inf, (Inference{Inference::NamedLaw{MatchType::LEqv, "T$0$L2"}}));
    ASSERT_FALSE(g.log->lines.empty());
    EXPECT_EQ(g.log->lines.back(), "goal.focus");
}

TEST(ApplyMatches, DoubleClickBesideEveryMatchDoesNothing) {
    CommandGui g;
    g.start(g.parse("A /\\ B"));
    findMatches(g.cell);
    ::testing::internal::CaptureStdout();
    // Both coordinates are negative, so the point is outside every painted match. It is still
    // echoed to standard output.
    findAndApplyLaw(g.cell, Point{-5, -5});
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "(-5,-5)\n");
    EXPECT_EQ(g.steps(), 0);
    // The mouse command takes the number of a match, counted from 1. Zero and negative numbers
    // must fall through without a step.
    applyMatchMouse(0, g.cell);
    applyMatchMouse(-3, g.cell);
    EXPECT_EQ(g.steps(), 0);
}

// ---- "w" ------------------------------------------------------------------------------------

TEST(Witness, UnreadableOrEmptyAnswersDoNothing) {
    CommandGui g;
    g.start(g.parse("exists x @ x = y"));
    // These are empty or blank texts, an expression without the "//" of a substitution, stray
    // bytes, and unclosed brackets. The 5000 brackets check that deep nesting ends in a failed
    // read and not in an exhausted stack.
    for (const std::string& a : std::vector<std::string>{"", "   ", "x", "((", "\x01", "\xce\xb1", std::string(5000, '(')}) {
        g.dialogs->answer(DialogAnswer::entered(a));
        witnessIt(g.cell);
    }
    g.dialogs->answer(DialogAnswer::cancel(DialogKind::TextEntry));
    witnessIt(g.cell);
    EXPECT_EQ(g.steps(), 0);
    EXPECT_EQ(g.dialogs->calls.at(0).caption, "Witness Expressions");
    EXPECT_EQ(g.dialogs->calls.at(0).message, "Enter expression substitution without enclosing braces");
    // A readable witness instantiates the quantifier: one step.
    g.dialogs->answer(DialogAnswer::entered("y//x"));
    witnessIt(g.cell);
    ASSERT_EQ(g.steps(), 1);
    const std::optional<Justification> j = lastCommandStep(g.proof());
    ASSERT_TRUE(j);
    const auto* w = std::get_if<Inference::Witness>(&j->inf.alt);
    ASSERT_TRUE(w);
    // "y//x" puts y for x, so the recorded substitution has a single pair.
    EXPECT_EQ(w->sub.vsubs.size(), 1u);
}

// A witness names only variables of the focused existential: one for a free
// name would instantiate nothing and turn the goal into a weaker one
// ("exists x @ b" into "(exists x @ TRUE) \/ ..."), which "x" then proves.
TEST(Witness, ANameTheExistentialDoesNotBindIsRefused) {
    struct Case {
        const char* goal;
        const char* answer;
        const char* names;
    };
    // One unbound name refuses the whole answer, and the message lists just the offending names in
    // the order typed: from "z,x,w" the bound x is left out, giving "z, w". In the second case y
    // occurs in the goal but is free there, so it is refused too.
    for (const Case c : {Case{"exists x @ b", "TRUE//b", "b"}, Case{"exists x @ x = y", "y,1//x,y", "y"},
                         Case{"exists x @ x = y", "1,2,3//z,x,w", "z, w"}}) {
        CommandGui g;
        g.start(g.parse(c.goal));
        g.dialogs->answer(DialogAnswer::entered(c.answer));
        handleKeys(g.cell, Key::character(U'w'));
        EXPECT_EQ(g.proofStatus->text, std::string(kWitnessUnbound) + c.names) << c.goal;
        EXPECT_EQ(g.steps(), 0) << c.goal;
        // The key that would prove the weakened goal is pressed after the refusal. The proof must
        // still be open, which shows that the goal was left alone.
        handleKeys(g.cell, Key::character(U'x'));
        EXPECT_TRUE(getCurrprf(g.cell)) << c.goal << ": proved";
    }
    // A witness for the bound variable still applies, also with a range,
    // and below the top of the goal.
    CommandGui g;
    g.start(g.parse("A /\\ (exists x,z | x = 1 @ x = y /\\ z = y)"));
    // The key "2" moves the focus to the second conjunct, so the existential is rewritten in place
    // while A stays outside it.
    handleKeys(g.cell, Key::character(U'2'));
    g.dialogs->answer(DialogAnswer::entered("y//x"));
    handleKeys(g.cell, Key::character(U'w'));
    ASSERT_EQ(g.steps(), 1);
    // The witness y replaces x in the range as well as in the body. z got no witness and stays
    // quantified, and the original existential is kept as the second disjunct.
    EXPECT_EQ(predText(clearPFocus(currProofPred(g.proof()))),
              predText(g.parse("A /\\ ((exists z | y = 1 @ y = y /\\ z = y) \\/ (exists x,z | x = 1 @ x = y /\\ z = y))")));
}

// Witnesses typed out of name order meet a substitution already in the
// body: n, replaced by both, gets one pair, the inner one.
TEST(Witness, WitnessesInAnyOrderComposeWithASubstitutionInTheBody) {
    CommandGui g;
    g.start(g.parse("exists n,z @ P[ y//n ]"));
    g.dialogs->answer(DialogAnswer::entered("0,2//z,n"));
    handleKeys(g.cell, Key::character(U'w'));
    ASSERT_EQ(g.steps(), 1);
    // The inner substitution has already turned n into y, so the witness 2 finds no n to replace.
    // The witness 0 for z is added to it, which gives [ y,0//n,z ] and not a second pair for n.
    EXPECT_EQ(predText(clearPFocus(currProofPred(g.proof()))), "(P[ y,0//n,z ]) \\/ (exists n,z @ P[ y//n ])");
}

}  // namespace
}  // namespace pel

namespace pel {
namespace {

// A goal nested as deep as the readers admit: listed, moved about and
// rewritten by a match without exhausting the stack.
TEST(DeepGoal, MatchAndApplyAtTheLimit) {
    testing::CommandGui g;
    g.dialogs->onFailure = nullptr;  // any completion dialog is cancelled
    Pred p = Pred::Pvar{"A"};
    // Each round wraps the goal once more on the right, so A ends up under 1999 conjunctions, with
    // a B beside it at each level.
    for (int i = 0; i < 1999; ++i) p = Pred::And{List<Pred>{Pred::Pvar{"B"}, p}};
    g.start(p);
    findMatches(g.cell);
    const std::size_t n = getMatches(g.cell).size();
    EXPECT_GT(n, 0u);
    // The nesting is in the second conjunct, so going down to child 2 fifty times follows the deep
    // branch.
    for (int i = 0; i < 50; ++i) focusDown(g.cell, 2);
    focusRight(g.cell);
    focusLeft(g.cell);
    // The focus has moved since the first search, so the matches are computed again before one is
    // applied by number.
    findMatches(g.cell);
    g.dialogs->answer(DialogAnswer::entered("1"));
    applyMatches(g.cell);
    // Match 1 may need a name completed. That dialog is cancelled here, which leaves no step, so
    // both 0 and 1 are right.
    EXPECT_LE(g.steps(), 1);
}

}  // namespace
}  // namespace pel
