// Laws and definitions read from a LaTeX document mean what they print: a
// lone name that the document or a theory below defines as a predicate is
// that predicate, not a boolean observation that matches any atomic
// predicate. Driven through both ways a document comes in (File > Load
// Theory and the theory window's Import LaTeX) and the proof window's keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "builtin/Mathematics.h"
#include "builtin/R.h"
#include "builtin/UTP.h"
#include "engine/Focus.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofMatching.h"
#include "gui/shell/LumvaleFilesLoad.h"
#include "gui/theory_window/TheoryWindowFiles.h"
#include "support/TestFiles.h"
#include "syntax/Print.h"
#include "BuiltinStacks.h"
#include "test_proof_commands_fixture.h"

namespace pel {
namespace {

using testing::CommandGui;
using testing::rStack;


const char* const kDDoc =
    "\\begin{theoryid}\n\\theoryNameVersion{DDoc}{1}\n\\end{theoryid}\n"
    "\\begin{preds}\nD \\defs true \\\\ E \\defs D\n\\end{preds}\n"
    "\\begin{laws}\n\\propname{D-def} \\names D \\iff true\n\\end{laws}\n";

const char* const kGrowDoc =
    "\\begin{theoryid}\n\\theoryNameVersion{GrowDoc}{1}\n\\end{theoryid}\n"
    "\\begin{laws}\n\\propname{grow-div} \\names GROW \\land DIV \\iff DIV\n\\end{laws}\n";

// A way a LaTeX document comes onto the Main stack.
struct Loader {
    const char* name;
    std::function<void(StateCell&)> command;
};

const std::vector<Loader>& loaders() {
    static const std::vector<Loader> ls{{"Load Theory", loadTheory}, {"Import LaTeX", importLaTeX}};
    return ls;
}

struct LaTeXGui : CommandGui {
    LaTeXGui(const TheoryStack& s, const Loader& loader, const char* doc) {
        setMstk(cell, s);
        const std::string path = (folder.path / "doc.utp").string();
        EXPECT_TRUE(writeTestFile(path, doc)) << path;
        dialogs->answer(DialogAnswer::openPath(path));
        loader.command(cell);
    }

    TempFolder folder{"pelmora-latex"};
};

// "D-def" read D as an observation, so it matched x = 2 and proved it in
// one step. It now matches D alone, and proves D.
TEST(LaTeXLawSoundness, ADefinedNameIsItsPredicate) {
    for (const Loader& l : loaders()) {
        LaTeXGui g(TheoryStack{logicProofContext(), rootTheory()}, l, kDDoc);
        ASSERT_EQ(getMstk(g.cell).front().thryName, "DDoc") << l.name << ": " << g.status->text;
        g.start(g.parse("x = 2"));
        g.key(U'm');
        EXPECT_EQ(g.listed("D-def"), 0u) << l.name;

        g.start(g.parse("D"));
        g.key(U'm');
        const std::size_t n = g.listed("D-def");
        ASSERT_NE(n, 0u) << l.name;
        g.apply(n);
        EXPECT_TRUE(g.proved()) << l.name << ": " << g.goal();
    }
}

// E \defs D unfolds to D, and D to its own definition.
TEST(LaTeXLawSoundness, ADefinitionThroughADefinedNameUnfolds) {
    for (const Loader& l : loaders()) {
        LaTeXGui g(TheoryStack{logicProofContext(), rootTheory()}, l, kDDoc);
        g.start(g.parse("E == TRUE"));
        g.key(U'1');
        g.key(U'r');
        ASSERT_EQ(g.focus(), "D") << l.name;
        g.key(U'r');
        EXPECT_EQ(g.focus(), "TRUE") << l.name;
        g.closeBySame();
        EXPECT_TRUE(g.proved()) << l.name << ": " << g.goal();
    }
}

// On R, GROW and DIV are R's predicates: the law no longer reads as
// b1 /\ b2 == b2 over any two atomic predicates, and still proves itself.
TEST(LaTeXLawSoundness, ANameALowerTheoryDefinesIsItsPredicate) {
    for (const Loader& l : loaders()) {
        LaTeXGui g(rStack(), l, kGrowDoc);
        ASSERT_EQ(getMstk(g.cell).front().thryName, "GrowDoc") << l.name << ": " << g.status->text;
        g.start(g.parse("(x = 1) /\\ (x = 2) == (x = 2)"));
        g.key(U'm');
        EXPECT_EQ(g.listed("grow-div"), 0u) << l.name;
        g.key(U'1');
        g.key(U'm');
        EXPECT_EQ(g.listed("grow-div"), 0u) << l.name;

        g.start(g.parse("GROW /\\ DIV == DIV"));
        g.key(U'm');
        const std::size_t n = g.listed("grow-div");
        ASSERT_NE(n, 0u) << l.name;
        g.apply(n);
        EXPECT_TRUE(g.proved()) << l.name << ": " << g.goal();
    }
}

}  // namespace
}  // namespace pel
