// A theory window follows the versions of its theory: whenever the theory
// changes (a switch of file space, the end of a proof), every page's
// picture is rebuilt from the new version and every page is refreshed
// whole, so what the pages draw pairs each name with its own predicate.
// The toolkit is played by fake panes: a refreshed pane is painted whole
// on a recording canvas, one not refreshed keeps showing what it drew.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "gui/proof/ProofLifecycle.h"
#include "gui/render/RecordingCanvas.h"
#include "gui/shell/LumvaleFilesSpace.h"
#include "gui/state/TheoryWindows.h"
#include "gui/theory_window/TheoryWindowLabels.h"
#include "gui/theory_window/TheoryWindowPageTable.h"
#include "persist/Writers.h"
#include "test_shell_support.h"

namespace pel {
namespace {

using testing::ShellFolder;
using Rows = std::vector<TextRow>;

Law law(const std::string& p) { return Law{Pred::Pvar{p}, SideCond::SCtrue{}}; }

// Version 0 of T: conjectures C1 (P) and C2 (Q).
Theory conjectured() {
    Theory t = nmdNullPrfCtxt("T");
    t.conjectures = tupdate("C2", law("Q"), tupdate("C1", law("P"), Trie<Law>()));
    return t;
}

Proof proofOfC1() {
    Proof p = dummyProof();
    p.thname = "T";
    p.pname = "C1";
    p.goal = Pred::Pvar{"P"};
    p.side = SideCond::SCtrue{};
    p.done = true;
    p.prover = "tester";
    return p;
}

// Version 1 of T: C1 proven.
Theory proven() {
    Theory t = conjectured();
    t.conjectures = tblank("C1", t.conjectures);
    t.theorems = tupdate("C1", proofOfC1(), t.theorems);
    t.thrySeqNo = 1;
    return t;
}

// The table rows a page drew: the texts drawn at one height, left to
// right, below the title.
Rows drawnRows(const RecordingCanvas& cv) {
    std::map<std::int32_t, std::map<std::int32_t, std::string>> byLine;
    for (const CanvasCall& call : cv.calls())
        if (call.kind == CanvasCall::Text) byLine[call.a.y][call.a.x] = call.text;
    Rows rows;
    for (const auto& line : byLine) {
        TextRow r;
        for (const auto& cell : line.second) r.push_back(cell.second);
        rows.push_back(r);
    }
    if (!rows.empty()) rows.erase(rows.begin());  // the title
    return rows;
}

// The rows of a picture's table, as texts.
Rows pictureRows(const ImageDescr& d) {
    Rows rows;
    const auto& grid = d.ispec.as<DrawSpec::DrawVert>().children[1].as<DrawSpec::DrawVTable>();
    for (const List<DrawSpec>& row : grid.rows) {
        TextRow r;
        for (const DrawSpec& cell : row)
            r.push_back(cell.kind() == DrawSpec::kDrawChars ? cell.as<DrawSpec::DrawChars>().text
                                                              : cell.as<DrawSpec::DrawText>().text);
        rows.push_back(r);
    }
    return rows;
}

// A window on T built as the toolkit builds it: one fake pane per page.
struct FakeTheoryWindow {
    std::vector<PageSpec> pages = theoryPages("T", nullptr);
    std::shared_ptr<FakeWindow> frame;
    std::vector<std::shared_ptr<FakeWindow>> panes;
    std::vector<Rows> shown;  // what each pane shows
    std::vector<int> painted;  // each pane's refreshes when it was painted last

    FakeTheoryWindow(StateCell& c, const std::shared_ptr<CallLog>& log) : frame(FakeWindow::frame("T-window", log)) {
        std::vector<WindowHandle> handles;
        for (const PageSpec& p : pages) {
            panes.push_back(FakeWindow::pane("T-" + p.label.code, log, frame->handle()));
            handles.push_back(panes.back()->handle());
        }
        setThryFrames(c, tupdate("T", theoryWindowRecord("T", frame->handle(), {}, pages, handles), Trie<TW>{}));
        shown.resize(pages.size());
        painted.assign(pages.size(), -1);
        paintRefreshed(c);
    }
    // Paints, whole, every pane refreshed since it was painted last.
    void paintRefreshed(StateCell& c) {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (painted[i] == panes[i]->refreshes) continue;
            RecordingCanvas cv;
            pages[i].paint(c, cv, Rect{0, 0, 2000, 5000});
            shown[i] = drawnRows(cv);
            painted[i] = panes[i]->refreshes;
        }
    }
    const Rows& rowsOf(const PageLabel& l) const {
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (pages[i].label.code == l.code) return shown[i];
        return shown.front();
    }
};

struct Trigger {
    std::string what;
    std::string title;  // the window's title after it
    std::function<void(testing::ShellGui&, const ShellFolder&)> run;
};

TEST(TheoryWindowFollow, EveryPageIsDrawnFromTheNewVersion) {
    const Trigger triggers[] = {
        {"a switch of file space", "Theory 'T$1'",
         [](testing::ShellGui& g, const ShellFolder& tmp) {
             ::testing::internal::CaptureStdout();
             EXPECT_TRUE(setWorking("beta", tmp.sub("beta"), g.cell)) << g.status->text;
             ::testing::internal::GetCapturedStdout();
         }},
        {"the end of a proof", "Theory 'T$0'",
         [](testing::ShellGui& g, const ShellFolder&) {
             startProof(g.cell, "T", "C1", Pred::Pvar{"P"}, SideCond::SCtrue{});
             g.dialogs->answer(DialogAnswer::ok(DialogKind::Info));
             setAST(g.cell, false);
             setTheorem(g.cell, "C1", proofOfC1());
         }},
    };
    for (const Trigger& t : triggers) {
        SCOPED_TRACE(t.what);
        ShellFolder tmp;
        for (const char* space : {"alpha", "beta"}) {
            std::filesystem::create_directories(tmp.sub(std::string(space) + "/History"));
            writeTestFile(tmp.sub(std::string(space) + "/_ACALAI.creat"), "0\nT\n");
        }
        writeTestFile(tmp.sub("alpha/T.teoric"), dumpPX(conjectured()));
        writeTestFile(tmp.sub("beta/T.teoric"), dumpPX(proven()));
        testing::ShellGui g(testing::spaceAt("alpha", tmp.sub("alpha")));
        setMstk(g.cell, TheoryStack{conjectured(), rootTheory()});
        FakeTheoryWindow w(g.cell, g.log);
        ASSERT_EQ(w.rowsOf(conjecturesLbl()), (Rows{{"C1", "true", "P"}, {"C2", "true", "Q"}}));

        t.run(g, tmp);
        EXPECT_EQ(w.frame->title, t.title);
        // Every page's picture is rebuilt before any paint, and every page
        // is refreshed whole.
        const auto cell = [&](const PageLabel& l) {
            return tlookup(getNmdImages(g.cell), theoryIDName("T", l.code))->get();
        };
        EXPECT_EQ(pictureRows(cell(conjecturesLbl())), (Rows{{"C2", "true", "Q"}}));
        EXPECT_EQ(pictureRows(cell(theoremsLbl())), (Rows{{"C1", "true", "P"}}));
        for (std::size_t i = 0; i < w.panes.size(); ++i)
            EXPECT_GT(w.panes[i]->refreshes, w.painted[i]) << w.pages[i].caption;
        w.paintRefreshed(g.cell);
        EXPECT_EQ(w.rowsOf(conjecturesLbl()), (Rows{{"C2", "true", "Q"}}));
        EXPECT_EQ(w.rowsOf(theoremsLbl()), (Rows{{"C1", "true", "P"}}));
    }
}

}  // namespace
}  // namespace pel
