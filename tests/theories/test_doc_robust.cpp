// No byte string makes the document or law reader crash or hang; text nested
// to the grammar's limit reads.
#include <gtest/gtest.h>

#include <random>

#include "syntax/Grammar.h"
#include "theories/DocTextParser.h"
#include "theories/TextParsers.h"

namespace pel {
namespace {

// The test below needs this text to read without error from first line to last, so a construct
// added here must be valid under the root theory alone. The literals join into one string, and the
// line ends inside them are part of the document's syntax.
const char* const kSample =
    "Sample 1\nSYNTAXFROM\nPRECEDENCES\n <+> 60 Left\n ==> 25 Right\nLANGUAGE\n \"asg\" | \"V := E\" .\n"
    " \"ite\" | \"if P then P else P fi\"\nENDSYNTAX\nTYPEDEF\n S ^= P Z\nCONSTDEF\n zero ^= 0\n"
    "EXPRDEF\n one ^= 1\nPREDDEF\n Q1 ^= P /\\ Q\nOBSVAR\n ok : B\nTYPES\n |~| : B x B -> B .\n f : Z -> Z\n"
    "CONJECTURES\n \"c\" | P <+> Q ,- notinP P x, y ; condE e\nLAWS\n \"l1\" | forall x | x = 1 @ f x = zero .\n"
    " \"l2\" | ~ P \\/ `if P then Q else R fi` .\n \"l3\" | x := y ,- freeE e z\n! a comment\nEND\n";

// The results of the cut and mutated reads are discarded: either success or a reported failure
// will do, as long as the call returns. The prefix loop runs from the empty text up to and
// including the whole document.
TEST(DocRobust, EveryPrefixAndMutationReads) {
    const std::string doc = kSample;
    const List<Theory> ths{rootTheory()};
    // If the sample itself failed to read, the longer prefixes could all stop at that same error
    // and the later sections would go untested.
    ASSERT_FALSE(convFailed(theoryTextParser(ths, "s", doc))) << convMsg(theoryTextParser(ths, "s", doc));
    for (std::size_t n = 0; n <= doc.size(); ++n) {
        (void)theoryTextParser(ths, "s", doc.substr(0, n));
        (void)lawTextParser(ths, "s", doc.substr(0, n));
    }
    // The fixed seed makes each run produce the same mutations, so a failure can be reproduced.
    std::mt19937 rng(1234);
    // The NUL byte is built with a count because a plain "\0" literal would convert to an empty
    // string. "\xff" and "\xc3" are not complete UTF-8 sequences on their own.
    const std::string specials[] = {"\"", "`", "\\", std::string(1, '\0'), "\xff", "\xc3", "(", "[[", ".\n",
                                    "LAWS", "END", " ,- ", "|:", "~"};
    for (int k = 0; k < 400; ++k) {
        std::string m = doc;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            // The position may equal the size, which lets an insertion append. Erasing and
            // overwriting need an existing byte, hence their guards; at the end of the text such
            // an edit does nothing.
            const std::size_t at = rng() % (m.size() + 1);
            switch (rng() % 3) {
                case 0: m.insert(at, specials[rng() % std::size(specials)]); break;
                case 1: if (at < m.size()) m.erase(at, 1 + rng() % 8); break;
                default: if (at < m.size()) m[at] = static_cast<char>(rng() % 256); break;
            }
        }
        (void)theoryTextParser(ths, "s", m);
        (void)lawTextParser(ths, "s", m);
    }
}

TEST(DocRobust, NestingToTheLimitReadsAndDeeperIsRefused) {
    const List<Theory> ths{rootTheory()};
    auto nested = [](int depth) {
        std::string s;
        for (int k = 0; k < depth; ++k) s += "(";
        s += "P";
        for (int k = 0; k < depth; ++k) s += ")";
        return s;
    };
    // The negation adds a level around the brackets, which the margin of 10 leaves room for.
    auto ok = lawTextParser(ths, "n", "~" + nested(kMaxTermDepth - 10));
    EXPECT_FALSE(convFailed(ok)) << convMsg(ok).substr(0, 200);
    std::string conj;
    // Each round nests both a conjunction and a bracket, so the count is half the limit: about two
    // levels per round, ending just below it.
    for (int k = 0; k < kMaxTermDepth / 2 - 5; ++k) conj += "P /\\ (";
    conj += "P";
    for (int k = 0; k < kMaxTermDepth / 2 - 5; ++k) conj += ")";
    auto deep = predTextParser(ths, "n", conj);
    EXPECT_FALSE(convFailed(deep)) << convMsg(deep).substr(0, 200);
    auto tooDeep = predTextParser(ths, "n", nested(kMaxTermDepth + 10));
    ASSERT_TRUE(convFailed(tooDeep));
    EXPECT_NE(convMsg(tooDeep).find(kNestingMessage), std::string::npos);
}

// Past the limit, each single-item reader reports the nesting refusal
// alone, at the token where it was made, as the saved-object and LaTeX
// readers do: brackets, and an operator chain whose tree would be too deep.
TEST(DocRobust, SingleItemReadersReportNestingAlone) {
    const List<Theory> ths{rootTheory()};
    auto nested = [](const char* inner) {
        return std::string(5000, '(') + inner + std::string(5000, ')');
    };
    // No brackets here: the depth comes only from the operator chain, with 100 more operators than
    // the limit.
    std::string conj = "P";
    for (int k = 0; k < kMaxTermDepth + 100; ++k) conj += " /\\ P";
    // The tail starts with the end of the position, so matching it as a suffix shows that nothing
    // stands between the position and the nesting message.
    const std::string tail = std::string("):\n") + kNestingMessage;
    for (const std::string& m : {convMsg(lawTextParser(ths, "n", nested("P"))),
                                 convMsg(predTextParser(ths, "n", nested("P"))),
                                 convMsg(exprTextParser(ths, "n", nested("x"))),
                                 convMsg(typeTextParser(ths, "n", nested("Z"))),
                                 convMsg(predTextParser(ths, "n", conj)), convMsg(lawTextParser(ths, "n", conj))}) {
        EXPECT_EQ(m.rfind("\"n\" (line 1, column ", 0), 0u) << m.substr(0, 300);
        EXPECT_EQ(m.find("unexpected"), std::string::npos) << m.substr(0, 300);
        // The size test comes first because a message shorter than the tail would make the
        // unsigned subtraction wrap and compare throw.
        EXPECT_TRUE(m.size() > tail.size() && m.compare(m.size() - tail.size(), tail.size(), tail) == 0)
            << m.substr(0, 300);
    }
}

}  // namespace
}  // namespace pel
