// The theory window's pure pieces: labels, cell names, row arithmetic,
// page pictures and row lookup, the stack walk, name rules, menu titles,
// citations and the summary text.
#include <gtest/gtest.h>

#include "gui/state/LumvaleStateAccess.h"
#include "gui/render/RecordingCanvas.h"
#include "gui/render/RenderLayout.h"
#include "gui/theory_window/TheoryWindowConj.h"
#include "gui/theory_window/TheoryWindowLabels.h"
#include "gui/theory_window/TheoryWindowLaws.h"
#include "gui/theory_window/TheoryWindowPages.h"
#include "gui/theory_window/TheoryWindowTheorems.h"
#include "syntax/Print.h"
#include "theories/ProofCompare.h"
#include "theories/Proofs.h"
#include "test_state_fixture.h"

namespace pel {
namespace {

using testing::FakeGui;

// A law is a pair, predicate first and side condition second. SCtrue prints as "true", so pages
// built from this helper show "true" in their middle column.
Law law(const std::string& p) { return Law{Pred::Pvar{p}, SideCond::SCtrue{}}; }

Theory thy(const std::string& name) { return nmdNullPrfCtxt(name); }

// Keeps stack order, index 0 being the top theory, so the stack tests can compare plain name
// lists.
std::vector<std::string> names(const TheoryStack& s) {
    std::vector<std::string> v;
    for (const Theory& t : s) v.push_back(t.thryName);
    return v;
}

// kthindex(n, k) turns cell k of an n-column grid, counted from 1 row by row, into the first cell
// of its row. With n = 3, cell 6 lies in the second row, which starts at 4; cell 7 already starts
// the third row and gives itself.
TEST(TheoryWindowRows, KthIndex) {
    struct Case { std::int32_t n, k, want; };
    for (Case c : {Case{3, 1, 1}, Case{3, 3, 1}, Case{3, 4, 4}, Case{2, 6, 5}, Case{3, 6, 4}, Case{3, 7, 7}})
        EXPECT_EQ(kthindex(c.n, c.k), c.want) << c.n << "," << c.k;
}

// Codes and titles are compared exactly, down to the two spaces after "Conjectures". The titles
// are more than text to show: columnHeadings takes the column names from the part in brackets, on
// either side of "-+->", so rewording a title also changes the headings of an empty table.
TEST(TheoryWindowLabels, ThirteenLabels) {
    struct Case { const PageLabel& l; const char* code; const char* title; };
    const Case cases[] = {
        {lawsLbl(), "LW", "Laws (Name -+-> SideCond x Pred)"},
        {theoremsLbl(), "TM", "Theorems (Name -+-> Proof)"},
        {conjecturesLbl(), "CJ", "Conjectures  (Name -+-> SideCond x Pred)"},
        {typesLbl(), "VT", "Variable Types (Var -+-> Type)"},
        {precsLbl(), "OP", "Operator Precedences (Var -+-> Nat x Assoc)"},
        {langLbl(), "LG", "Language Specification (Name -+-> LangSpec)"},
        {obsLbl(), "OB", "Observation Variables (Var -+-> Type)"},
        {predsLbl(), "PD", "Predicate Definitions (pVar -+-> Pred)"},
        {exprsLbl(), "ED", "Expression Definitions (eVar -+-> Expr)"},
        {constsLbl(), "CD", "Constant Definitions (Var -+-> Expr)"},
        {typedefsLbl(), "TD", "Type Definitions (TVar -+-> Type)"},
        {alphasLbl(), "AL", "Predicate Alphabets (pVar -+-> Alpha)"},
        {allLbl(), "A", "Whole Theory (String -+-> whatever)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.l.code, c.code);
        EXPECT_EQ(c.l.title, c.title);
    }
    EXPECT_EQ(showTheoryView(TheoryView::TabbedView), std::string("TabbedView"));
    EXPECT_EQ(showTheoryView(TheoryView::FlatView), std::string("FlatView"));
}

TEST(TheoryWindowLabels, CellNamesKeepBarsInTheoryNames) {
    EXPECT_EQ(theoryIDName("Logic", "LW"), "Logic|LW");
    EXPECT_EQ(theoryIDName("a|b", "CJ"), "a|b|CJ");
    // The code is the text after the last "|".
    const std::string n = theoryIDName("x|LW", "CJ");
    // The name here is "x|LW|CJ". Searching from the right finds the bar at index 4 and leaves
    // "CJ"; a search from the left would stop at the theory's own bar and give "LW|CJ".
    EXPECT_EQ(n.substr(n.rfind('|') + 1), "CJ");
    EXPECT_NE(theoryIDName("x|LW", "CJ"), theoryIDName("x", "LW"));
}

// Covers two ways to a named cell. getNamedImage takes a table and returns the cell with the table
// that now holds it, so the second lookup has to use the returned table. setNamedImage works on
// the GUI state, and storing under a name that exists gives back the same cell, so holders of the
// cell see the new picture.
TEST(TheoryWindowLabels, NamedImagesAreMadeOnceAndShared) {
    FakeGui g;
    auto [cell, table] = getNamedImage(getNmdImages(g.cell), "T|LW");
    EXPECT_EQ(cell.get(), nullID());
    auto [again, same] = getNamedImage(table, "T|LW");
    EXPECT_EQ(again, cell);
    ImageDescr pic{Point{1, 2}, DrawSpec::DrawNull{}, nullBB()};
    ImageCell stored = setNamedImage("T|LW", pic, g.cell);
    EXPECT_EQ(setNamedImage("T|LW", pic, g.cell), stored);
    EXPECT_EQ(tlookup(getNmdImages(g.cell), "T|LW")->get(), pic);
}

// A table without rows still gets one grid row, made from the title. With three columns the
// right-hand side "SideCond x Pred" is split at the "x", giving Name, SideCond and Pred. The box
// stays nullBB because nothing has been laid out yet.
TEST(TheoryWindowPictures, EmptyTableShowsItsColumnHeadings) {
    const ImageDescr d = pagePicture(Maybe<TextStyle>(), Maybe<VertStyle>(), Maybe<VTableStyle>(),
                                     conjecturesLbl().title, {}, 3);
    EXPECT_EQ(d.iorigin, (Point{30, 30}));
    EXPECT_EQ(d.ibb, nullBB());
    const auto& vert = d.ispec.as<DrawSpec::DrawVert>();
    EXPECT_EQ(vert.align, DrawCentre);
    ASSERT_EQ(vert.children.size(), 2u);
    EXPECT_EQ(vert.children[0].as<DrawSpec::DrawChars>().text, "Conjectures  (Name -+-> SideCond x Pred)");
    const auto& grid = vert.children[1].as<DrawSpec::DrawVTable>();
    EXPECT_EQ(grid.n, 3);
    EXPECT_TRUE(grid.rules);
    EXPECT_EQ(grid.rowSpacing, DrawTight);
    EXPECT_EQ(grid.colSpacing, DrawTight);
    ASSERT_EQ(grid.rows.size(), 1u);
    std::vector<std::string> headings;
    // Headings are DrawText, whereas the cells of data rows are DrawChars, as the law page test
    // below reads them. Asking for the wrong kind here would fail.
    for (const DrawSpec& cell : grid.rows[0]) headings.push_back(cell.as<DrawSpec::DrawText>().text);
    EXPECT_EQ(headings, (std::vector<std::string>{"Name", "SideCond", "Pred"}));
    // A click on the headings finds no row, though "Name" were a conjecture.
    for (std::int32_t q = 1; q <= 3; ++q) EXPECT_FALSE(rowNameAt(d.ispec, HitPath{2, q}));

    // Two columns: the title's two sides; a title without them gives Name and Value.
    EXPECT_EQ(columnHeadings(obsLbl().title, 2), (TextRow{"Var", "Type"}));
    // With two columns the right-hand side stays whole, so "Nat x Assoc" is one heading here,
    // though the same form is split in two on a three-column page.
    EXPECT_EQ(columnHeadings(precsLbl().title, 2), (TextRow{"Var", "Nat x Assoc"}));
    EXPECT_EQ(columnHeadings("t", 2), (TextRow{"Name", "Value"}));
    const ImageDescr obs = pagePicture(Maybe<TextStyle>(), Maybe<VertStyle>(), Maybe<VTableStyle>(), obsLbl().title, {}, 2);
    EXPECT_EQ(obs.ispec.as<DrawSpec::DrawVert>().children[1].as<DrawSpec::DrawVTable>().rows[0].size(), 2u);
}

// An inline picture is a single line: the title, " : " and the names joined by commas without
// spaces. With no names the separator remains, so the text ends in a space. A precedence entry
// becomes a two-cell row, its number and associativity printed together as one bracketed pair.
TEST(TheoryWindowPictures, InlineStyleAndPrecedenceCells) {
    Trie<Type> t = tupdate("b", Type(Type::Z{}), tupdate("a", Type(Type::B{}), Trie<Type>()));
    const ImageDescr d = inlinePicture(Maybe<TextStyle>(), "Title", trieDom(t));
    EXPECT_EQ(d.ispec.as<DrawSpec::DrawChars>().text, "Title : a,b");
    EXPECT_EQ(inlinePicture(Maybe<TextStyle>(), "Title", {}).ispec.as<DrawSpec::DrawChars>().text, "Title : ");
    Trie<Precs> precs = tupdate("+", Precs{500, Assoc::AssocLeft}, Trie<Precs>());
    auto rows = entryRows<Precs>([](const Precs& p) { return textOf(p); }, trieFlatten("", precs));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (TextRow{"+", "(500,AssocLeft)"}));
}

// Laws are a list and not a trie, so neither sorting nor merging may happen: the two laws named
// "z" both get a row, and "a" stays between them. The cells run name, side condition, predicate,
// the reverse of the order inside a Law.
TEST(TheoryWindowPictures, LawsKeepListOrderSideConditionFirst) {
    FakeGui g;
    Theory t = thy("T");
    t.laws = LawTable{{"z", law("Z")}, {"a", law("A")}, {"z", law("Y")}};
    const ImageDescr d = lawsPicture(g.cell, lawsLbl(), lawRows(t), predText, showSideCond);
    const auto& grid = d.ispec.as<DrawSpec::DrawVert>().children[1].as<DrawSpec::DrawVTable>();
    ASSERT_EQ(grid.rows.size(), 3u);
    EXPECT_EQ(grid.rows[1][0].as<DrawSpec::DrawChars>().text, "a");
    EXPECT_EQ(grid.rows[1][1].as<DrawSpec::DrawChars>().text, "true");
    EXPECT_EQ(grid.rows[1][2].as<DrawSpec::DrawChars>().text, "A");
}

// The scrollable size is the page origin (30, 30) plus the picture's size, but at least 2000 by
// 5000. The small picture would need only 130 by 130 and gets the minimum; the tall one needs 2500
// + 30 by 9000 + 30.
TEST(TheoryWindowPictures, VirtualSizeGrowsWithThePicture) {
    ImageDescr small{pageOrigin, DrawSpec::DrawNull{}, BB::AtmBB{Size{100, 100}}};
    EXPECT_EQ(pageVirtualSize(small), (Size{2000, 5000}));
    ImageDescr tall{pageOrigin, DrawSpec::DrawNull{}, BB::AtmBB{Size{2500, 9000}}};
    EXPECT_EQ(pageVirtualSize(tall), (Size{2530, 9030}));
}

// A state whose top theory T has conjectures C1 and C2, with the CJ page's
// picture painted on the recording canvas.
struct ConjPage : ::testing::Test {
    FakeGui g;
    // T goes on top of the root theory. No named image exists after this, which the test of a
    // click before painting depends on; tests that need a picture build or paint it themselves.
    void SetUp() override {
        Theory t = thy("T");
        t.conjectures = tupdate("C2", law("Q"), tupdate("C1", law("P"), Trie<Law>()));
        setMstk(g.cell, TheoryStack{t, rootTheory()});
    }
    // Picks the table a hit is looked up in. It is applied to the theory as it stands at the time
    // of the click, not to what the picture shows.
    TableSelector<Law> conjs = [](const Theory& t) { return t.conjectures; };
};

// A path's first number chooses the title (1) or the grid (2), its second the cell, and deeper
// numbers are ignored, as {2, 1, 9} shows. Two rows of three make cells 1 to 6, so {2, 6} goes
// back to cell 4, whose text is C2, while 0 and 7 fall outside the grid.
TEST_F(ConjPage, LocateRowFindsTheRowOfAnyCell) {
    const ImageDescr d = lawsPagePicture(predText, showSideCond, "T", conjecturesLbl(), conjectureRows, g.cell);
    struct Case { HitPath path; std::optional<std::string> want; };
    const Case cases[] = {
        {{2, 6}, "C2"}, {{2, 4}, "C2"}, {{2, 1, 9}, "C1"}, {{2, 3}, "C1"},  // any cell of a row
        {{1}, std::nullopt}, {{1, 1}, std::nullopt},                        // the title
        {{2}, std::nullopt}, {{2, 7}, std::nullopt}, {{2, 0}, std::nullopt}, {{3, 1}, std::nullopt},
    };
    for (const Case& c : cases) {
        RowHit<Law> hit = locateRow<Law>(d.ispec, c.path, "T", g.status->handle(), conjs, g.cell);
        if (c.want) {
            ASSERT_TRUE(hit.hit);
            EXPECT_EQ(hit.hit->first, *c.want);
        } else {
            EXPECT_FALSE(hit.hit);
        }
    }
    // Besides the name, a hit carries the entry itself, read from the theory's table as a whole
    // law and not rebuilt from the printed cells.
    RowHit<Law> c2 = locateRow<Law>(d.ispec, {2, 6}, "T", g.status->handle(), conjs, g.cell);
    EXPECT_EQ(c2.hit->second, law("Q"));
}

// The first cells name conjectures that T really has, yet no row is reported: row lookup answers
// for three-column grids, and a two-column page must not be read as if it were one.
TEST_F(ConjPage, TwoColumnGridsGiveNoRow) {
    ImageDescr d = pagePicture(Maybe<TextStyle>(), Maybe<VertStyle>(), Maybe<VTableStyle>(), "t",
                               {TextRow{"C1", "x"}, TextRow{"C2", "y"}}, 2);
    EXPECT_FALSE(rowNameAt(d.ispec, HitPath{2, 1}));
    EXPECT_FALSE(rowNameAt(d.ispec, HitPath{2, 3}));
}

// The picture is made before C2 is removed, so it still shows the old row. Cell 6 leads to the
// name C2, which the current table no longer has, and the result is empty. Cell 2 still leads to
// C1, so one stale row does not spoil the others.
TEST_F(ConjPage, RowWhoseEntryHasGoneGivesNothing) {
    const ImageDescr d = lawsPagePicture(predText, showSideCond, "T", conjecturesLbl(), conjectureRows, g.cell);
    Theory t = *doTheoryLookup("T", g.cell);
    t.conjectures = remConjecture("C2", t);
    doTheoryUpdate("T", t, g.cell);
    EXPECT_FALSE(locateRow<Law>(d.ispec, {2, 6}, "T", g.status->handle(), conjs, g.cell).hit);
    EXPECT_TRUE(locateRow<Law>(d.ispec, {2, 2}, "T", g.status->handle(), conjs, g.cell).hit);
}

// A click only looks the image up. If it made the missing cell instead, the table would no longer
// be null and the message would not appear.
TEST_F(ConjPage, ClickBeforeFirstPaintScreams) {
    RowHit<Law> hit = handleConjClick("T", g.cell, Point{40, 40});
    EXPECT_FALSE(hit.hit);
    EXPECT_EQ(g.status->text, "Whoops ! Named ImageDescr not found : T|CJ");
    EXPECT_TRUE(getNmdImages(g.cell).isNull());  // no cell made
}

// Painting lays the picture out and stores it under "T|CJ", where handleConjClick finds it again,
// so this covers the whole way from a pixel to a conjecture.
TEST_F(ConjPage, ClickThroughThePaintedPicture) {
    RecordingCanvas cv;
    ImageCell cell = paintTheoryLaws(predText, showSideCond, "T", conjecturesLbl(), conjectureRows, g.cell, cv,
                                     Rect{0, 0, 2000, 5000});
    const ImageDescr d = cell.get();
    // Find the second row's last cell by walking points down its middle.
    const auto& tb = d.ibb.as<BB::ListBB>().children[1].as<BB::TableBB>();
    const std::int32_t titleH = getbb(d.ibb.as<BB::ListBB>().children[0]).h;
    ASSERT_EQ(tb.rowHeights.size(), 2u);
    // The grid is centred within the whole picture, so its left edge lies in by half the
    // difference of the two widths. The vertical position then adds the title, the first row and
    // half of the second, with 3 between neighbouring parts; x ends 6 short of the grid's right
    // edge, inside the last column.
    const std::int32_t gridX = d.iorigin.x + (getbb(d.ibb).w - tb.size.w) / 2;
    const std::int32_t y = d.iorigin.y + titleH + 3 + tb.rowHeights[0] + 3 + tb.rowHeights[1] / 2;
    const std::int32_t x = gridX + tb.size.w - 6;
    RowHit<Law> hit = handleConjClick("T", g.cell, Point{x, y});
    ASSERT_TRUE(hit.hit) << x << "," << y;
    EXPECT_EQ(hit.hit->first, "C2");
    EXPECT_FALSE(handleConjClick("T", g.cell, Point{d.iorigin.x + 1, d.iorigin.y + 1}).hit);  // title row
    EXPECT_FALSE(handleThmClick("T", g.cell, Point{x, y}).hit);                              // never painted
}

// Theories move one at a time between the tops of the two stacks, so a moved run comes out
// reversed. Bringing C up from A, B, C, root pushes A and then B onto the reserve, leaving B, A.
// For Y in the reserve X, Y, Z, first X and then Y go onto the main stack, and Z stays behind.
TEST(TheoryWindowStacks, SetTop) {
    const Theory A = thy("A"), B = thy("B"), C = thy("C"), X = thy("X"), Y = thy("Y"), Z = thy("Z");
    const Theory root = rootTheory();
    struct Case {
        TheoryStack main, reserve;
        std::string name;
        std::vector<std::string> wantMain, wantReserve;
    };
    const Case cases[] = {
        {{A, B, C, root}, {}, "C", {"C", "_ROOT"}, {"B", "A"}},
        {{A, root}, {X, Y, Z}, "Y", {"Y", "X", "A", "_ROOT"}, {"Z"}},
        {{A, root}, {X}, "A", {"A", "_ROOT"}, {"X"}},
        {{A, B, root}, {X}, "_ROOT", {"_ROOT"}, {"B", "A", "X"}},
    };
    for (const Case& c : cases) {
        FakeGui g;
        setMstk(g.cell, c.main);
        setRstk(g.cell, c.reserve);
        setTheoryAsTop(c.name, g.cell);
        EXPECT_EQ(names(getMstk(g.cell)), c.wantMain) << c.name;
        EXPECT_EQ(names(getRstk(g.cell)), c.wantReserve) << c.name;
        // The modified mark is set in the third case too, where A is already on top and neither
        // stack changes.
        EXPECT_TRUE(getStkMod(g.cell));
    }
    // With both stacks empty there is nothing to move, and the walk must end with an empty stack
    // instead of reading a top that is not there.
    EXPECT_TRUE(settop("A", {}, {}).first.empty());
}

// Conjectures and laws are separate name spaces: each rule refuses the empty name and names taken
// in its own table, but not those of the other. badConjName also refuses names that look like
// paths, which badCJname by itself lets through.
TEST(TheoryWindowNames, ConjectureAndLawNameRules) {
    Theory t = thy("T");
    t.laws = LawTable{{"L1", law("P")}};
    t.conjectures = tupdate("C1", law("P"), Trie<Law>());
    EXPECT_FALSE(badConjName(t, "L1"));  // a law's name is free for a conjecture
    EXPECT_FALSE(badConjName(t, "new"));
    for (const char* bad : {"", "C1", "../x", "a/b", "..", "."}) EXPECT_TRUE(badConjName(t, bad)) << bad;
    EXPECT_FALSE(badCJname(t, "../x"));  // the plain rule knows no paths
    EXPECT_TRUE(badLWname(t, "L1"));
    EXPECT_TRUE(badLWname(t, ""));
    EXPECT_FALSE(badLWname(t, "C1"));
}

// To refute a conjecture is to prove its negation. Only the predicate is negated; the side
// condition carries over unchanged, and the suffix "-NOT!" keeps the goal's name apart from the
// conjecture's.
TEST(TheoryWindowNames, RefutationGoal) {
    const Law c{Pred::Pvar{"P"}, SideCond::SCisCond{MType::ExprM, "e"}};
    auto [name, goal] = refutationGoal("C1", c);
    EXPECT_EQ(name, "C1-NOT!");
    EXPECT_EQ(goal.first, Pred(Pred::Not{Pred::Pvar{"P"}}));
    EXPECT_EQ(goal.second, c.second);
}

// Starts from dummyProof and sets only what the menu, citation and summary tests read. The plan
// stays as dummyProof gives it, which yields no citations.
Proof proofOf(const std::string& name, const std::string& prover) {
    Proof p = dummyProof();
    p.thname = "T";
    p.pname = name;
    p.goal = Pred::Pvar{"P"};
    p.side = SideCond::SCtrue{};
    p.prover = prover;
    return p;
}

// A proof of n steps, each citing the qualified law name.
Proof stepsProof(int n, const std::string& qname) {
    // The steps all repeat the goal, since only their number and the law they cite matter here:
    // proofLength counts them, and the citation list is drawn from their NamedLaw inferences.
    Proof p = proofOf("t", "ann");
    std::vector<Argument> args;
    for (int i = 0; i < n; ++i) {
        Justification j;
        j.inf = Inference{Inference::NamedLaw{MatchType{}, qname}};
        args.push_back(Argument{Argument::Justify{ProofStep{j, p.goal}}});
    }
    p.plan = Strategy{Strategy::Reduce{ProofSection{p.goal, FVSet{}, List<Argument>(std::move(args))}}};
    return p;
}

// An empty TW and a null last argument are enough because the menu is only built and read; no item
// is chosen.
TEST(TheoryWindowTheorems, MenuTitleAndItems) {
    const Proof p = stepsProof(12, "x");
    ASSERT_EQ(proofLength(p), 12);
    EXPECT_EQ(thmMenuTitle("t", p), "Theorem \u00ABt\u00BB (by ann,length:12)");
    const MenuModel m = thmMenu("T", "t", p, TW{}, nullptr);
    EXPECT_EQ(m.title, thmMenuTitle("t", p));
    EXPECT_EQ(menuLabels(m), (std::vector<std::string>{"Output to text File", "Output to LaTeX File",
                                                        "Show Citations (this proof)", "Summarise (this proof)"}));
}

// A qualified name is cut at its "$" signs into theory, version and law, so
// "Logic$3$Golden-Rule.1" gives ("Logic",3) and a law name that keeps its hyphen and dot.
TEST(TheoryWindowTheorems, CitationTexts) {
    EXPECT_EQ(displayCites("W", List<Proof>{stepsProof(1, "Logic$3$Golden-Rule.1")}),
              std::vector<std::string>{"[((\"Logic\",3),\"Golden-Rule.1\")]"});
    EXPECT_EQ(citesText(Citations{Citation{{"Logic", 3}, "Golden-Rule.1"}}), "[((\"Logic\",3),\"Golden-Rule.1\")]");
    EXPECT_EQ(citesText(Citations{}), "[]");
    // Quotes and backslashes inside names are escaped with a backslash, and a negative version is
    // written bare, as -1 without brackets.
    EXPECT_EQ(citesText(Citations{Citation{{"A\"B", -1}, "x\\y"}, Citation{{"L", 0}, "z"}}),
              "[((\"A\\\"B\",-1),\"x\\\\y\"),((\"L\",0),\"z\")]");
    EXPECT_EQ(displayCites("T", List<Proof>{proofOf("t", "u")}), std::vector<std::string>{"[]"});
}

TEST(TheoryWindowTheorems, SummaryTextHasTwoLinesAndNoFinalLineFeed) {
    const Proof p = proofOf("t", "ann");
    const std::string s = summaryText("W", p);
    const auto nl = s.find('\n');
    ASSERT_NE(nl, std::string::npos);
    // The prefix is the theory name passed in, "W", not the "T" stored in the proof.
    EXPECT_EQ(s.substr(0, nl), "W$t | ann | " + hashProof(p));
    EXPECT_EQ(s.substr(nl + 1), "P ,- true");
}

}  // namespace
}  // namespace pel

namespace pel {
namespace {

// The grid search answers as the renderer's hit test does, everywhere.
TEST(TheoryWindowPictures, PageLookupAgreesWithTheRenderer) {
    // The rows are uneven on purpose: one has an empty cell and one has a single cell. The title
    // is wider than the grid, so there is blank space beside the grid where both lookups must
    // agree on finding nothing.
    const std::vector<TextRow> rows = {{"a", "longer text", "P"}, {"bb", "", "Q /\\ R"}, {"c"}};
    for (std::int32_t n : {2, 3}) {
        for (const auto& rs : {rows, std::vector<TextRow>{}}) {
            ImageDescr d = pagePicture(Maybe<TextStyle>(), Maybe<VertStyle>(), Maybe<VTableStyle>(),
                                       "A title wider than the table", rs, n);
            RecordingCanvas cv;
            // The box tree has to be computed and stored first, since lookups go by it and find
            // nothing under nullBB.
            d.ibb = drawSpecBB(cv, d.ispec);
            const Size s = getbb(d.ibb);
            int hits = 0;
            // The picture starts at (30, 30), so scanning to its size plus 40 covers the margin
            // before it and about 10 beyond its far edges. A step of 2 keeps the number of points
            // down.
            for (std::int32_t y = 0; y < s.h + 40; y += 2)
                for (std::int32_t x = 0; x < s.w + 40; x += 2) {
                    const Point p{x, y};
                    const auto want = pointLookup(p, d.ispec, d.ibb, d.iorigin);
                    ASSERT_EQ(pageLookup(p, d), want) << x << "," << y;
                    hits += want.has_value();
                }
            // Without this count the test would also pass if both lookups found nothing at any
            // point.
            EXPECT_GT(hits, 0);
        }
    }
    // Before the first layout (nullBB) neither finds anything.
    const ImageDescr unpainted = pagePicture(Maybe<TextStyle>(), Maybe<VertStyle>(), Maybe<VTableStyle>(), "t", rows, 3);
    EXPECT_FALSE(pageLookup(Point{35, 35}, unpainted));
}

}  // namespace
}  // namespace pel
