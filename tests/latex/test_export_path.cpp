/*
 * Checks that an export path is folder, name, dash, number and .utp, and that names which could
 * leave the folder are refused with a reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "latex/export/ExportPath.h"

namespace pel {
namespace {

TEST(ExportPath, AcceptedNames) {
    EXPECT_EQ(theoryExportPath("/fs", "Logic", 12).path, "/fs/Logic-12.utp");
    EXPECT_EQ(theoryExportPath("/fs/", "Logic", 12).path, "/fs/Logic-12.utp");
    EXPECT_EQ(theoryExportPath("/fs", "my thy", -1).path, "/fs/my thy--1.utp");
    EXPECT_EQ(theoryExportPath("/fs", "...", 0).path, "/fs/...-0.utp");
    EXPECT_EQ(theoryExportPath("/fs", "\u03b1", 1).path, "/fs/\u03b1-1.utp");
}

TEST(ExportPath, RefusedNames) {
    // The explicit length keeps the NUL inside the string. The literal with \x7f is split because
    // the hex escape would otherwise take in the b.
    const std::vector<std::string> bad{"../../x", "a/b", "/etc/passwd", "a\\b", std::string("a\0b", 3),
                                       "a\nb", "a\x7f" "b", "", ".", ".."};
    for (const auto& name : bad) {
        const GuardedPath g = theoryExportPath("/fs", name, 12);
        EXPECT_FALSE(g.path) << name;
        EXPECT_FALSE(g.refusal.empty()) << name;
    }
    EXPECT_EQ(theoryExportPath("/fs", "a/b", 1).refusal, guardedPath("/fs", "a/b", "").refusal);
}

}  // namespace
}  // namespace pel
