// A name of a million characters in a theory document reads, is written as
// a document and as a saved object, reads and loads back, and is released.
#include <gtest/gtest.h>

#include <string>

#include "persist/ImportExport.h"
#include "theories/DocTextParser.h"
#include "theories/Theory2Txt.h"

namespace pel {
namespace {

TEST(LongNames, DocumentAndSavedObject) {
    const std::string name(1'000'000, 'n');
    const std::string doc = "Long 1\nSYNTAXFROM\n\nENDSYNTAX\nCONSTDEF\n " + name + " ^= 1\nOBSVAR\n " + name +
                            "o : B\nCONJECTURES\n \"" + name + "c\" | P\nEND\n";
    const List<Theory> ths{rootTheory()};
    const auto read = theoryTextParser(ths, "long", doc);
    ASSERT_FALSE(convFailed(read)) << convMsg(read).substr(0, 300);
    const Theory& t = convVal(read);
    const auto names = [](const Theory& th) {
        return std::vector<List<std::string>>{trieDom(th.consts), trieDom(th.obs), trieDom(th.conjectures)};
    };
    const std::vector<List<std::string>> expected = {{name}, {name + "o"}, {name + "c"}};
    EXPECT_EQ(names(t), expected);

    const auto again = theoryTextParser(ths, "long", theory2txt(ths, t));
    ASSERT_FALSE(convFailed(again)) << convMsg(again).substr(0, 300);
    EXPECT_EQ(names(convVal(again)), expected);
    EXPECT_EQ(convVal(again).consts, t.consts);

    const auto loaded = loadPX(dumpPX(t));
    ASSERT_TRUE(loaded.r.ok) << loaded.r.msg.substr(0, 300);
    EXPECT_EQ(*loaded.v, t);
}

}  // namespace
}  // namespace pel
