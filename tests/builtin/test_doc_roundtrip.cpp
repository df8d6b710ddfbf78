// Printed laws of the built-in theories read back as the same laws, less
// type annotations and the spelling of expression meta-variables.
#include <gtest/gtest.h>

#include "RoundTrip.h"
#include "builtin/Logic.h"
#include "core/Walk.h"
#include "engine/DSL.h"
#include "syntax/Print.h"
#include "theories/DocTextParser.h"
#include "theories/TextParsers.h"
#include "theories/Theory2Txt.h"

namespace pel {
namespace {

// Starts from the empty theory named "Logic" and fills four fields: the syntax dependency on the
// root theory, the laws, the language constructs and the operator types. The tests below compare
// what they read back against this record, so a field left unset here is compared in its empty
// state.
Theory logicTheory() {
    Theory t = nmdNullPrfCtxt("Logic");
    t.syntaxDeps = Names{std::string(rootName)};
    t.laws = logicLawTable();
    t.lang = makeLogicLang();
    t.types = boolOpTypes();
    return t;
}

using roundtrip::Norm;

// Texts that no grammar rule reads yet: the conditional "P <| c |> Q"
// (printed but not read), and a quantifier over list variables only
// ("exists ;xs @ P"), which the quantifier-list grammar does not take.
bool knownUnread(const std::string& text) {
    // The semicolon must follow the quantifier directly, so "exists x;xs @ P" is not caught: there
    // a variable stands before it.
    return text.find(" <| ") != std::string::npos || text.find("exists ;") != std::string::npos ||
           text.find("forall ;") != std::string::npos;
}

TEST(DocRoundTrip, LogicLawsReadBack) {
    const Theory logic = logicTheory();
    const List<Theory> stack{logic, rootTheory()};
    int differ = 0, unread = 0;
    for (const auto& [name, law] : logic.laws) {
        std::string text = predText(law.first);
        // A trivial side condition is left out of the text, so the parser has to supply SCtrue
        // itself for the comparison at the end of the loop to hold.
        if (law.second.kind() != SideCond::kSCtrue) text += " ,- " + showSideCond(law.second);
        auto r = lawTextParser(stack, name, text);
        // A listed text that fails is counted without its own message; the final check wants that
        // count to be zero, so one such law still fails the test.
        if (convFailed(r) && knownUnread(text)) {
            ++unread;
            continue;
        }
        if (convFailed(r)) {
            ADD_FAILURE() << name << ": " << text << "\n" << convMsg(r);
            continue;
        }
        const Pred want = Norm()(law.first), got = Norm()(convVal(r).first);
        if (!(want == got)) {
            ++differ;
            // The trees are dumped beside the printed forms because two different trees can print
            // as the same text.
            ADD_FAILURE() << name << ": " << text << "\n  read back as " << predText(got) << "\n  "
                          << ::testing::PrintToString(want) << "\n  " << ::testing::PrintToString(got);
        }
        EXPECT_EQ(convVal(r).second, law.second) << name << ": " << text;
    }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(unread, 0);  // the conditional, and "=" with no theory precedence, now read
}

}  // namespace
}  // namespace pel

namespace pel {
namespace {

TEST(DocRoundTrip, LogicTheoryDocumentReadsBack) {
    const Theory logic = logicTheory();
    const std::string text = theory2txt(List<Theory>(), logic);
    auto r = theoryTextParser(List<Theory>{rootTheory()}, "Logic.uttxt", text);
    ASSERT_FALSE(convFailed(r)) << convMsg(r);
    const Theory& back = convVal(r);
    EXPECT_EQ(back.thryName, "Logic");
    EXPECT_EQ(flattenTrie(back.types), flattenTrie(logic.types));  // "|~|" and "|=" keys
    EXPECT_EQ(flattenTrie(back.lang), flattenTrie(logic.lang));
    EXPECT_EQ(tlookup(back.precs, ":="), Precs(Precs{130, Assoc::AssocNone}));
    // Asserted, not expected: the loop indexes the laws read back by the original count and would
    // run past a shorter table.
    ASSERT_EQ(back.laws.size(), logic.laws.size());
    for (std::size_t k = 0; k < logic.laws.size(); ++k) {
        const auto& [name, law] = logic.laws[k];
        EXPECT_EQ(back.laws[k].first, name);
        // Skips the predicate and side condition when a listed text came back as a plain
        // observation. The name has been compared by then.
        if (knownUnread(predText(law.first)) && back.laws[k].second.first.kind() == Pred::kObs) continue;
        EXPECT_EQ(Norm()(back.laws[k].second.first), Norm()(law.first)) << name;
        EXPECT_EQ(back.laws[k].second.second, law.second) << name;
    }
}

TEST(DocRoundTrip, AssignmentReadsAndPrintsBack) {
    const List<Theory> stack{logicTheory(), rootTheory()};
    auto r = predTextParser(stack, "asg", "x := e");
    ASSERT_FALSE(convFailed(r)) << convMsg(r);
    const auto& l = convVal(r).as<Pred::Lang>();
    EXPECT_EQ(l.name, "asg");
    EXPECT_EQ(l.syn, tlookup(makeLogicLang(), "asg")->syn);
    EXPECT_NE(predText(convVal(r)).find("x := e"), std::string::npos) << predText(convVal(r));
    // Feeds the printer's own output to the parser, which is stricter than finding "x := e"
    // somewhere in it.
    auto again = predTextParser(stack, "asg", predText(convVal(r)));
    ASSERT_FALSE(convFailed(again)) << convMsg(again);
    EXPECT_EQ(Norm()(convVal(again)), Norm()(convVal(r)));
}

}  // namespace
}  // namespace pel
