/*
 * Compares the fixed precedence table with literal names and numbers, both through the lookup
 * functions and row by row in the underlying array. Theory tables are a separate source with their
 * own lookup, precOf.
 */
#include "core/Precedences.h"

#include <gtest/gtest.h>

namespace pel {
namespace {

TEST(TermsPrecedences, BuiltInTable) {
    EXPECT_EQ(opPrec(1, "="), 220);
    EXPECT_EQ(opPrec(1, "/="), 220);
    EXPECT_EQ(opPrec(1, "E@"), 280);
    // An unknown name, the empty one included, returns the first argument unchanged.
    EXPECT_EQ(opPrec(1, "+"), 1);
    EXPECT_EQ(opPrec(-5, ""), -5);
    EXPECT_EQ(opPrec(1, lcondName), opPrec(1, rcondName));
    EXPECT_EQ(opPrec(1, orName), 60);
    EXPECT_EQ(opPrec(1, ndcName), 60);
    // Each name constant with its number, in the order the table is entered.
    const std::vector<std::pair<std::string, std::int32_t>> rows = {
        {exprBinGen, 280}, {equalName, 220}, {neqName, 220}, {langBinGen, 150}, {notName, 90}, {predBinGen, 85},
        {andName, 80},     {lcondName, 70},  {rcondName, 70}, {orName, 60},     {ndcName, 60}, {dsgnName, 55},
        {compName, 50},    {rbyName, 40},    {impName, 30},  {equivName, 20}};
    const std::vector<std::string> spelled = {"E@", "=",  "/=", "L@", "~",  "P@", "/\\", "<|",
                                              "|>", "\\/", "|~|", "|-", ";", "|=", "=>",  "=="};
    // The loop reads both tables at the same index, so their lengths must agree before it starts.
    // The spelled list is read at that index too and has to grow along with rows.
    ASSERT_EQ(rows.size(), std::size(hardPrecRows));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].first, spelled[i]);
        EXPECT_EQ(hardPrecRows[i].name, rows[i].first);
        EXPECT_EQ(hardPrecRows[i].prec, rows[i].second);
        EXPECT_EQ(opPrec(1, rows[i].first), rows[i].second);
        EXPECT_EQ(tlookup(hardPrecs(), rows[i].first), std::optional<std::int32_t>(rows[i].second));
    }
    // Sixteen distinct keys confirm that no name is entered twice, since a repeated key would make
    // the domain smaller than the row count.
    EXPECT_EQ(trieDom(hardPrecs()).size(), 16u);
    EXPECT_EQ(precLoosest, 0);
    EXPECT_EQ(precMidLang, 150);
    EXPECT_EQ(precTightest, 1000);
}

TEST(TermsPrecedences, TheoryTables) {
    // precOf reports a missing operator as -1, below precLoosest, instead of taking a default from
    // the caller.
    EXPECT_EQ(precOf(tnil<Precs>(), "="), -1);
    PrecTable t = lbuild(TrieEntries<Precs>{{"+", Precs{250, Assoc::AssocLeft}}});
    EXPECT_EQ(precOf(t, "+"), 250);
    EXPECT_EQ(precOf(t, "-"), -1);
    // The built-in lookup never looks at a theory's table.
    EXPECT_EQ(opPrec(1, "+"), 1);
    EXPECT_STREQ(showAssoc(Assoc::AssocNone), "AssocNone");
    EXPECT_STREQ(showAssoc(Assoc::AssocLeft), "AssocLeft");
    EXPECT_STREQ(showAssoc(Assoc::AssocRight), "AssocRight");
    EXPECT_EQ(textOf(Precs{250, Assoc::AssocRight}), "(250,AssocRight)");
    EXPECT_LT(Assoc::AssocNone, Assoc::AssocLeft);
    // Precedence is compared before associativity: 10 sorts before 20 although AssocRight comes
    // after AssocNone.
    EXPECT_LT((Precs{10, Assoc::AssocRight}), (Precs{20, Assoc::AssocNone}));
}

}  // namespace
}  // namespace pel
