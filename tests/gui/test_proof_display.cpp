// The proof window's panels: goal and proof text, caption, match list text
// and pictures, hit test on the pictures.
#include <gtest/gtest.h>

#include "engine/Focus.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateStyles.h"
#include "gui/proof/ProofDisplay.h"
#include "gui/render/RecordingCanvas.h"
#include "gui/render/RenderText.h"
#include "syntax/Print.h"
#include "test_state_fixture.h"

#include "support/TermShorthands.h"

namespace pel {
namespace {

using testing::FakeGui;

// Only the size departs from defaultFont(), so a test that sets one of these fonts varies nothing
// else that could change a measured width or a line height.
FontDescr sized(std::int32_t n) {
    FontDescr f = defaultFont();
    f.size = n;
    return f;
}

Pred pv(const char* n) { return Pred::Pvar{n}; }
using shorthand::var;
// The section has no arguments, so it stands for a proof with no steps taken yet, and its display
// is just the free variables and the predicate.
ProofSection sect(const Pred& p) { return ProofSection{p, fvClosed, {}}; }

// The goal is A == B whatever the plan holds. Tests that vary the plan therefore change the
// strategy and section part of the panel text, while the goal line stays the same.
Proof proofWith(Strategy plan, SideCond side = SideCond::SCtrue{}, bool done = false) {
    return Proof{"Logic", "c1", Pred::Eqv{pv("A"), pv("B")}, side, std::move(plan), done, "me"};
}

// dummyProof() stands in when there is no proof. The text still has the goal, side condition and
// strategy lines, so the panel keeps its layout, with "?" for the user.
TEST(GoalPanel, NoProofShowsThePlaceholder) {
    EXPECT_EQ(goalPanelText(succinct(), dummyProof()),
              "Proof of   : '-dummy-'     user = ?\nGoal     : Nonsense\nNo Side-Condition.\n"
              "Strategy  : No Strategy specified [incomplete]\n");
}

TEST(GoalPanel, HeaderSideConditionAndCompletionMark) {
    // The expected text is built with showSideCond, so the test fixes where the condition appears
    // and its "Provided : " label, not how the condition itself is worded.
    const SideCond sc = SideCond::SCnotFreeIn{MType::ExprM, Names{"x"}, "e"};
    struct Case {
        Proof proof;
        std::string wantPrefix;
    } cases[] = {
        {proofWith(Strategy{Strategy::NoStrategy{}}),
         "Proof of   : 'c1'     user = me\nGoal     : A == B\nNo Side-Condition.\nStrategy  : No Strategy specified "
         "[incomplete]\n"},
        {proofWith(Strategy{Strategy::NoStrategy{}}, sc),
         "Proof of   : 'c1'     user = me\nGoal     : A == B\nProvided : " + showSideCond(sc) +
             "\nStrategy  : No Strategy specified [incomplete]\n"},
        {proofWith(Strategy{Strategy::NoStrategy{}}, SideCond::SCtrue{}, true),
         "Proof of   : 'c1'     user = me\nGoal     : A == B\nNo Side-Condition.\nStrategy  : No Strategy specified"
         "   --==** QED **==--\n"},
    };
    // The whole text is compared, so with NoStrategy nothing may follow the strategy line. The
    // cases differ from the first in one thing each: a side condition replaces "No
    // Side-Condition.", and completion replaces "[incomplete]" with the QED mark.
    for (const Case& c : cases) EXPECT_EQ(goalPanelText(succinct(), c.proof), c.wantPrefix);
}

TEST(GoalPanel, SectionsShownByStrategy) {
    const ProofSection l = sect(pv("L")), r = sect(pv("R"));
    const std::string ls = psDisplay(succinct(), l), rs = psDisplay(succinct(), r);
    // This pins the section layout literally. The table below can then use ls and rs as building
    // blocks without repeating it.
    EXPECT_EQ(ls, "\nFree vars. : " + showFVSet(fvClosed) + "\n\nL\n\n");
    const std::string lh = "\n**Lefthand Side**\n", rh = "\n**Righthand Side**\n";
    // Side titles appear only for RedBoth, whose number selects what is shown: 1 gives the left
    // section, 2 the right, and 3 both, left first. The other strategies with a section print it
    // untitled, and Assume prints the section of the strategy inside it, leaving out the assumed
    // H.
    struct Case {
        Strategy s;
        std::string want;
    } cases[] = {
        {Strategy{Strategy::NoStrategy{}}, ""},
        {Strategy{Strategy::Reduce{l}}, ls},
        {Strategy{Strategy::Lhs2Rhs{l}}, ls},
        {Strategy{Strategy::Rhs2Lhs{l}}, ls},
        {Strategy{Strategy::LawReduce{"law", SideCond::SCtrue{}, l}}, ls},
        {Strategy{Strategy::RedBoth{1, l, r}}, lh + ls},
        {Strategy{Strategy::RedBoth{2, l, r}}, rh + rs},
        {Strategy{Strategy::RedBoth{3, l, r}}, lh + ls + rh + rs},
        {Strategy{Strategy::Assume{pv("H"), Strategy{Strategy::Reduce{l}}}}, ls},
    };
    for (const Case& c : cases) EXPECT_EQ(proofDisplay(succinct(), c.s), c.want) << strategyHeader(c.s);
    // The header names the whole strategy of an Assume.
    const Proof p = proofWith(Strategy{Strategy::Assume{pv("H"), Strategy{Strategy::Reduce{l}}}});
    // A search is enough here, because only the strategy line matters: proofDisplay shows just the
    // inner section, so the header is where the Assume itself becomes visible.
    EXPECT_NE(goalPanelText(succinct(), p).find("Strategy  : Assume, then Reduce to TRUE [incomplete]\n"),
              std::string::npos);
}

TEST(GoalPanel, ContextLineOfAFocusedObservation) {
    const Expr e = Expr::App{"f", var("x")};
    const Expr atTop = setEFocus(e);
    // The step down reports whether it succeeded. It has to be checked, since without a real move
    // the first case would hold a top-level focus and would test the same thing as the second.
    const auto [moved, inside] = downEFocus(1, atTop);
    ASSERT_TRUE(moved);
    const std::string ctx = showContext(nullCtxt) + "        Free vars. : " + showFVSet(fvClosed);
    const std::string ty = typeText(Type::Z{});
    // The label depends on where the focus lies within the observation. A focus inside the
    // expression gives "Type", while a focus at the top, or no expression focus, gives "Underlying
    // Type". A focused predicate that is no observation gets no type, and an unfocused one gets
    // only its free variables, without context or indent.
    struct Case {
        Pred p;
        std::string want;
    } cases[] = {
        {Pred::Pfocus{nullCtxt, Pred::Obs{Type::Z{}, inside}, {}}, ctx + "        Type : " + ty},
        {Pred::Pfocus{nullCtxt, Pred::Obs{Type::Z{}, atTop}, {}}, ctx + "        Underlying Type : " + ty},
        {Pred::Pfocus{nullCtxt, Pred::Obs{Type::Z{}, e}, {}}, ctx + "        Underlying Type : " + ty},
        {Pred::Pfocus{nullCtxt, pv("P"), {}}, ctx},
        {pv("P"), "\nFree vars. : " + showFVSet(fvClosed)},
    };
    for (const Case& c : cases) EXPECT_EQ(contextDisplay(fvClosed, c.p), c.want);
}

TEST(GoalPanel, CaptionAndStatusFromTheCurrentProof) {
    FakeGui g;
    // A new state has no current proof, so the caption falls back to fixed texts and its flag is
    // false. Once a proof is set, the flag is true and both texts carry the theory and conjecture
    // names joined by "$".
    EXPECT_EQ(chkPrf(g.cell), (ProofWindowCaption{"No proof", "No proof at present", false}));
    setCurrprf(g.cell, proofWith(Strategy{Strategy::NoStrategy{}}));
    EXPECT_EQ(chkPrf(g.cell), (ProofWindowCaption{"Proof of Logic$c1", "Proof of 'Logic$c1' started", true}));
}

TEST(GoalPanel, PaintsInTheTextStyleAndRestoresTheColour) {
    FakeGui g;
    RecordingCanvas cv;
    cv.setTextColour(Colour{1, 2, 3});
    // The size 30 font and the grey colour passed in must not reach the text. With no text style
    // in the state, the default font and colour are used, and the canvas gets back the colour it
    // had before the paint.
    paintProof(sized(30), Colour{9, 9, 9}, g.cell, cv, Rect{});
    EXPECT_EQ(cv.textColour(), (Colour{1, 2, 3}));
    const std::vector<std::string> draws = cv.draws();
    ASSERT_FALSE(draws.empty());
    // The first line sits one "m" width in and one line height down: 9 and 15 at the default size
    // of 10.
    EXPECT_EQ(draws[0], "text 9 15 Proof of   : '-dummy-'     user = ?");  // default font, black
    for (const CanvasCall& call : cv.calls()) {
        if (call.kind == CanvasCall::Text) {
            EXPECT_EQ(call.colour, defaultColour);
        }
    }

    const TextStyle big{sized(20), Colour{200, 0, 0}};
    // With a style in the state, its font and colour win over the arguments, which are now the
    // defaults, so a match with the style cannot come from them.
    setTextStyle(g.cell, Maybe<TextStyle>(big));
    RecordingCanvas cv2;
    paintProof(defaultFont(), defaultColour, g.cell, cv2, Rect{});
    for (const CanvasCall& call : cv2.calls()) {
        if (call.kind != CanvasCall::Text) continue;
        EXPECT_EQ(call.colour, (Colour{200, 0, 0}));
        EXPECT_EQ(call.font.size, 20);
    }
    EXPECT_EQ(cv2.textColour(), defaultColour);
}

// Each repaint shows the proof and verbosity of its own moment, whatever
// was painted before: a step, another proof, an equal proof of other nodes.
TEST(GoalPanel, RepaintAfterTheProofChangesShowsTheNewProof) {
    FakeGui g;
    const Proof a = proofWith(Strategy{Strategy::Reduce{sect(pv("A"))}});
    const Proof stepped = proofWith(Strategy{Strategy::Reduce{sect(Pred::Not{pv("A")})}});
    const Proof done = proofWith(Strategy{Strategy::Reduce{sect(pv("A"))}}, SideCond::SCtrue{}, true);
    const Proof twin = proofWith(Strategy{Strategy::Reduce{sect(pv("A"))}});
    // Each step differs from its predecessor in a chosen way: another section predicate, only the
    // completion flag, or only the verbosity. The twin equals the first proof but is built
    // separately, and the last step returns to a proof and verbosity already painted, so a stale
    // text kept from any earlier paint would show up as a difference.
    struct Step {
        Proof proof;
        Verbosity vb;
    } steps[] = {{a, succinct()}, {stepped, succinct()}, {a, succinct()}, {done, succinct()},
                 {twin, succinct()}, {twin, expansive()}, {a, succinct()}};
    for (const Step& s : steps) {
        setCurrprf(g.cell, s.proof);
        setVb(g.cell, s.vb);
        // A new canvas for each step keeps the recorded calls to this one repaint.
        RecordingCanvas cv;
        paintProof(defaultFont(), defaultColour, g.cell, cv, Rect{});
        std::vector<std::string> drawn, expected;
        for (const CanvasCall& call : cv.calls())
            if (call.kind == CanvasCall::Text) drawn.push_back(call.text);
        // Empty lines are left out of the expected list because the paint records no text call for
        // them.
        for (const std::string& line : splitLines(goalPanelText(s.vb, s.proof)))
            if (!line.empty()) expected.push_back(line);
        EXPECT_EQ(drawn, expected);
    }
}

// ---- Matches panel ----------------------------------------------------------------------

List<RankedMatch> threeMatches() {
    // Two bound predicates make the second entry three lines high, its own line and one per
    // binding. The picture tests need such an entry to show that later entries are shifted by the
    // height of earlier ones.
    Binding twoLines;
    twoLines.pbinds = tupdate("P", pv("A"), tupdate("Q", pv("B"), tnil<Pred>()));
    // The first and third entries have no bindings and take one line each. The third also has an
    // empty predicate list, which is what makes its text read "unavailable !!", and a negative
    // rank, which is printed as it stands.
    return List<RankedMatch>{
        RankedMatch{0, LawMatch{MatchType::LEqv, Binding{}, List<Pred>{pv("A")}}, "and-idem"},
        RankedMatch{2, LawMatch{MatchType::REqv, twoLines, List<Pred>{pv("B")}}, "or-comm"},
        RankedMatch{-1, LawMatch{MatchType::TREqv, Binding{}, List<Pred>{}}, "DEF-x"},
    };
}

TEST(MatchPanel, EntryTextsMakeUpTheListing) {
    // The number passed in counts from 1 while the list counts from 0, so ms[0] is shown as "(1)".
    // The number in brackets at the end is the rank, and the text ends with its own newline, which
    // lets the listing be a plain concatenation.
    const List<RankedMatch> ms = threeMatches();
    EXPECT_EQ(matchEntryText(1, ms[0]), "(1)   A" + std::string(30, ' ') + "--- and-idem : LEqv(0)\n");
    EXPECT_EQ(matchEntryText(3, ms[2]), "(3)   unavailable !!" + std::string(30, ' ') + "--- DEF-x : TREqv(-1)\n");
    EXPECT_EQ(showMatches(ms),
              "Law Matches:\n\n" + matchEntryText(1, ms[0]) + matchEntryText(2, ms[1]) + matchEntryText(3, ms[2]));
}

TEST(MatchPanel, PicturesOfThreeMatches) {
    const List<RankedMatch> ms = threeMatches();
    RecordingCanvas cv;  // size 10: "m" 9 wide, lines 15 high
    const List<ImageDescr> ims = getMatchids(Maybe<TextStyle>(), cv, ms);
    ASSERT_EQ(ims.size(), 3u);
    // Lines: 0 "Law Matches:", 1 "", 2 entry 1, 3..5 entry 2, 6 entry 3.
    const std::int32_t lh = 15;
    const std::int32_t starts[] = {2, 3, 6}, heights[] = {1, 3, 1};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(ims[k].iorigin, (Point{9, lh * (starts[k] + 1)})) << k;
        EXPECT_EQ(getbb(ims[k].ibb).h, lh * heights[k]) << k;
        EXPECT_EQ(ims[k].ispec, DrawSpec(DrawSpec::DrawText{Maybe<TextStyle>(), matchEntryText(static_cast<std::int32_t>(k + 1), ms[k])}));
    }
    const std::int32_t y3 = lh * 7 + 3;  // first line of the third entry
    // The second argument is added to the position found: the third entry has position 2, which
    // gives 2 with 0 and 3 with 1. A miss gives -1, whether the point is on the heading, to the
    // right of the text, or there are no pictures.
    EXPECT_EQ(getMatchIndex(Point{20, y3}, 0, ims), 2);
    EXPECT_EQ(getMatchIndex(Point{20, y3}, 1, ims), 3);
    EXPECT_EQ(getMatchIndex(Point{20, lh + 3}, 0, ims), -1);                          // "Law Matches:"
    EXPECT_EQ(getMatchIndex(Point{9 + getbb(ims[2].ibb).w + 5, y3}, 0, ims), -1);   // right of the text
    EXPECT_EQ(getMatchIndex(Point{20, y3}, 0, List<ImageDescr>{}), -1);
    EXPECT_TRUE(getMatchids(Maybe<TextStyle>(), cv, List<RankedMatch>{}).empty());
}

TEST(MatchPanel, PaintStoresPicturesInANewCellAndRestoresTheCanvas) {
    FakeGui g;
    const TextStyle style{sized(14), Colour{0, 0, 200}};
    setTextStyle(g.cell, Maybe<TextStyle>(style));
    setMatches(g.cell, threeMatches());
    // The cell is read before painting to show that the paint leaves a different one in the state.
    // The pictures must therefore be fetched through getMatchIDs again afterwards.
    const ImagesCell before = getMatchIDs(g.cell);
    RecordingCanvas cv;
    cv.setTextColour(Colour{5, 5, 5});
    const FontDescr fontBefore = cv.font();
    paintMatches(g.cell, cv, Rect{});
    EXPECT_EQ(cv.textColour(), (Colour{5, 5, 5}));
    EXPECT_EQ(cv.font(), fontBefore);
    EXPECT_FALSE(getMatchIDs(g.cell) == before);
    const List<ImageDescr> ims = getMatchIDs(g.cell).get();
    ASSERT_EQ(ims.size(), 3u);
    // The panel paints 2 points smaller (size 12: "m" 11 wide, lines 17
    // high); the pictures' widths are measured in the style's own size 14.
    for (const CanvasCall& call : cv.calls()) {
        if (call.kind == CanvasCall::Text) {
            EXPECT_EQ(call.font.size, 12);
        }
    }
    EXPECT_EQ(ims[0].iorigin, (Point{11, 17 * 3}));
    const std::int32_t w = RecordingCanvas::measure(sized(14), matchEntryText(1, threeMatches()[0])).width;
    EXPECT_EQ(getbb(ims[0].ibb), (Size{w, 17}));
    // Width grows by one "m" per character, and the trailing newline counts too: the first entry
    // has 7 + 30 + 22 + 1 = 60 characters, so it is 60 times as wide as "m" at size 14.
    EXPECT_EQ(w, RecordingCanvas::measure(sized(14), "m").width * static_cast<std::int32_t>(matchEntryText(1, threeMatches()[0]).size()));
}

// The panel keeps the listing it painted last; a repaint after the list
// changes (another list, an equal one built anew, the first again) paints
// and pictures the list now held.
TEST(MatchPanel, RepaintAfterTheListChangesShowsTheNewList) {
    FakeGui g;
    const List<RankedMatch> three = threeMatches();
    // The last two entries in reverse order: laws painted before now get other numbers and other
    // starting lines, so pictures kept from the earlier list would not fit.
    const List<RankedMatch> others{three[2], three[1]};
    for (const List<RankedMatch>& ms : {three, others, threeMatches(), three, List<RankedMatch>{}}) {
        setMatches(g.cell, ms);
        RecordingCanvas cv;
        paintMatches(g.cell, cv, Rect{});
        std::vector<std::string> drawn, expected;
        for (const CanvasCall& call : cv.calls())
            if (call.kind == CanvasCall::Text) drawn.push_back(call.text);
        for (const std::string& line : splitLines(showMatches(ms)))
            if (!line.empty()) expected.push_back(line);
        EXPECT_EQ(drawn, expected);
        const List<ImageDescr> ims = getMatchIDs(g.cell).get();
        // The empty list at the end must also clear the pictures of the list before it, otherwise
        // a click could still hit an entry that is gone.
        ASSERT_EQ(ims.size(), ms.size());
        for (std::size_t k = 0; k < ms.size(); ++k)
            EXPECT_EQ(ims[k].ispec, DrawSpec(DrawSpec::DrawText{Maybe<TextStyle>(), matchEntryText(static_cast<std::int32_t>(k + 1), ms[k])}));
    }
}

// Each state record's proof window keeps its own panels: two windows painted
// in turn each show their own proof and list, and a record made without a
// memo paints the same as one with it.
TEST(ProofPanels, EachRecordKeepsItsOwnPanels) {
    FakeGui kept, other, bare;
    // The record is read, stripped of its memo and written back, so only this window has to paint
    // without one.
    LumvaleState s = bare.cell.read();
    s.guistate.proofGUI.memo = nullptr;
    bare.cell.write(std::move(s));
    const Proof a = proofWith(Strategy{Strategy::Reduce{sect(pv("A"))}});
    const Proof b = proofWith(Strategy{Strategy::Reduce{sect(Pred::Not{pv("B")})}});
    const List<RankedMatch> three = threeMatches();
    const List<RankedMatch> one{three[1]};
    auto texts = [](const RecordingCanvas& cv) {
        std::vector<std::string> out;
        for (const CanvasCall& call : cv.calls())
            if (call.kind == CanvasCall::Text) out.push_back(call.text);
        return out;
    };
    auto nonEmpty = [](const std::string& text) {
        std::vector<std::string> out;
        for (const std::string& line : splitLines(text))
            if (!line.empty()) out.push_back(line);
        return out;
    };
    // The windows alternate, so one painted again unchanged, such as kept on its second turn, has
    // had others painted in between. The last turns give a window new contents, and kept ends with
    // the proof and list that other showed, to catch panels shared between records.
    struct Turn {
        FakeGui* gui;
        Proof proof;
        List<RankedMatch> ms;
    } turns[] = {{&kept, a, three}, {&other, b, one}, {&bare, b, three}, {&kept, a, three},
                 {&other, b, one},  {&bare, a, one},  {&kept, b, one}};
    for (const Turn& t : turns) {
        // Proof and list go into the state first, because both paint functions take their contents
        // from the cell.
        setCurrprf(t.gui->cell, t.proof);
        setMatches(t.gui->cell, t.ms);
        RecordingCanvas goal, matches;
        paintProof(defaultFont(), defaultColour, t.gui->cell, goal, Rect{});
        paintMatches(t.gui->cell, matches, Rect{});
        EXPECT_EQ(texts(goal), nonEmpty(goalPanelText(succinct(), t.proof)));
        EXPECT_EQ(texts(matches), nonEmpty(showMatches(t.ms)));
        EXPECT_EQ(getMatchIDs(t.gui->cell).get().size(), t.ms.size());
    }
}

TEST(MatchPanel, NoMatchesNoPictures) {
    FakeGui g;
    RecordingCanvas cv;
    // Without matches the panel draws a single line and omits the "Law Matches:" heading.
    paintMatches(g.cell, cv, Rect{});
    EXPECT_EQ(cv.draws(), (std::vector<std::string>{"text 7 13 No matches"}));  // size 8: "m" 7 wide, line 13
    EXPECT_TRUE(getMatchIDs(g.cell).get().empty());
}

TEST(MatchPanel, BBTexts) {
    EXPECT_EQ(showBB(BB::AtmBB{Size{120, 45}}), "AtmBB (120,45)");
}

// ---- Deep goals ---------------------------------------------------------------------------

TEST(ProofPanelsDeep, GoalAndMatchesNested2000Deep) {
    Pred deep = pv("P");
    for (int i = 0; i < 2000; ++i) deep = Pred::Not{deep};
    // The section holds the deep predicate under a focus and the goal holds it plain, so both
    // forms are printed at full depth, and the match list prints it once more.
    Proof p = proofWith(Strategy{Strategy::Reduce{sect(setPFocus(deep))}});
    p.goal = deep;
    FakeGui g;
    setCurrprf(g.cell, p);
    setMatches(g.cell, List<RankedMatch>{RankedMatch{0, LawMatch{MatchType::All, Binding{}, List<Pred>{deep}}, "deep"}});
    RecordingCanvas cv;
    paintProof(defaultFont(), defaultColour, g.cell, cv, Rect{});
    paintMatches(g.cell, cv, Rect{});
    const List<ImageDescr> ims = getMatchIDs(g.cell).get();
    ASSERT_EQ(ims.size(), 1u);
    // Just below the top of the only picture, the hit test must find entry 0. The texts are not
    // compared; what counts is that printing, painting and measuring get through 2000 levels.
    EXPECT_EQ(getMatchIndex(Point{20, ims[0].iorigin.y + 2}, 0, ims), 0);
}

}  // namespace
}  // namespace pel
