// The golden-text oracle itself: the loader refuses malformed files, the
// compare reports every mismatch, the textbook notation prints as written,
// and the golden files hold the counts the built-in theories must have.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "Golden.h"

#include "support/TermShorthands.h"
namespace pel::golden {
namespace {

// ---- Loading -------------------------------------------------------------------------

TEST(GoldenLoader, RefusesMalformedFilesNamingFileAndLine) {
    // One malformed file under "bad/", the line the loader must blame, counted from 1, and the
    // message that follows the path and line.
    struct Case {
        const char* file;
        int line;
        const char* what;
    };
    const Case cases[] = {
        {"too_few_tabs.txt", 4, "expected 2 tabs in a line of [Logic laws_2_1], found 1"},
        {"too_many_tabs.txt", 2, "expected 2 tabs in a line of [Logic laws_2_1], found 3"},
        {"outside_group.txt", 3, "entry outside any [Theory table] group"},
        {"preds_three_fields.txt", 3, "expected 1 tabs in a line of [R preds], found 2"},
        {"bad_header.txt", 1, "malformed header \"[Logic]\", expected [Theory table]"},
        {"duplicate_group.txt", 3, "group [Logic laws_3] appears twice"},
        {"empty_field.txt", 2, "empty field"},
        {"crlf.txt", 1, "line ends in a carriage return"},
    };
    for (const Case& c : cases) {
        std::string path = goldenPath(std::string("bad/") + c.file);
        GoldenLoad r = loadGolden(path);
        // A refused file yields no partial result: the file member is unset and only the error is
        // filled in.
        EXPECT_FALSE(r.file) << c.file;
        // The whole string is compared. For "crlf.txt" it is the path, then ":1: ", then "line
        // ends in a carriage return".
        EXPECT_EQ(r.error, path + ":" + std::to_string(c.line) + ": " + c.what);
    }
    GoldenLoad missing = loadGolden(goldenPath("no-such-file.txt"));
    EXPECT_FALSE(missing.file);
    // A file that cannot be opened has no line to blame, so the message goes straight from the
    // path to the reason.
    EXPECT_EQ(missing.error, goldenPath("no-such-file.txt") + ": cannot be read");
}

TEST(GoldenLoader, KeepsFieldsExactlyAndSkipsCommentsAndBlankLines) {
    // The literals join into one nine-line text. Its last entry ends at the end of the input and
    // not at a line break, so a reader that stores an entry only on seeing a newline would lose
    // it.
    const std::string text =
        "# comment\n"
        "\n"
        "[UTP laws]\n"
        ";-assoc\t P ; ( Q ; R )  ==  ( P ; Q ) ; R \ttrue\n"
        "# comment inside a group\n"
        "the-Galois-Connection\t[[  D ]]\tnotinP  D a;notinP  S c\n"
        "[UTP empty]\n"
        "[R preds]\n"
        "CSP2\t!! P @  P ; JAY ";  // no final line break
    GoldenLoad r = parseGolden(text, "inline");
    ASSERT_TRUE(r.file) << r.error;
    const GoldenFile& f = *r.file;
    // The empty group counts too, which makes three. Asserted because the next lines index into
    // the list.
    ASSERT_EQ(f.groups.size(), 3u);

    const GoldenGroup& utp = f.groups[0];
    EXPECT_EQ(utp.theory, "UTP");
    EXPECT_EQ(utp.table, "laws");
    EXPECT_EQ(utp.line, 3);
    // Three fields are name, predicate and side condition. The tabs demanded of a line are one
    // fewer than its fields, hence "expected 2 tabs" for laws and "expected 1 tabs" for preds.
    EXPECT_EQ(utp.fields, 3);
    ASSERT_EQ(utp.lines.size(), 2u);
    EXPECT_EQ(utp.lines[0].name, ";-assoc");
    // The blanks next to the tabs belong to the field. Trimming them would make the loader accept
    // a text that the printer does not produce exactly.
    EXPECT_EQ(utp.lines[0].pred, " P ; ( Q ; R )  ==  ( P ; Q ) ; R ");
    EXPECT_EQ(utp.lines[0].sc, "true");
    EXPECT_EQ(utp.lines[0].line, 4);
    EXPECT_EQ(utp.lines[1].sc, "notinP  D a;notinP  S c");
    EXPECT_EQ(utp.lines[1].line, 6);

    // A group with a header and no entries is found and is empty, while a group that was never
    // declared gives a null pointer, as the next check shows.
    EXPECT_TRUE(f.find("UTP", "empty")->lines.empty());
    EXPECT_EQ(f.find("UTP", "preds"), nullptr);

    const GoldenGroup* preds = f.find("R", "preds");
    ASSERT_NE(preds, nullptr);
    EXPECT_EQ(preds->fields, 2);
    ASSERT_EQ(preds->lines.size(), 1u);
    EXPECT_EQ(preds->lines[0].pred, "!! P @  P ; JAY ");
    // A two-field group has no side-condition column, so this member stays empty and does not
    // become "true".
    EXPECT_EQ(preds->lines[0].sc, "");
}

// ---- Comparing -----------------------------------------------------------------------

GoldenGroup parsedGroup(const std::string& text) {
    // Parses a text that should hold one group and hands back the first. A parse error is recorded
    // as a failure and an empty group returned, so the calling test goes on and may report further
    // mismatches that follow from it.
    GoldenLoad r = parseGolden(text, "g.txt");
    EXPECT_TRUE(r.file) << r.error;
    return r.file ? r.file->groups.at(0) : GoldenGroup{};
}

TEST(GoldenCompare, MatchesEachLineOnceWithRepeatedNamesInAnyOrder) {
    GoldenGroup g = parsedGroup(
        "[Logic laws_3]\n"
        "=>-\\/-join\tA => A \\/ B\ttrue\n"
        "=>-\\/-join\tB => A \\/ B\ttrue\n"
        "/\\-=>-meet\tA /\\ B => A\ttrue\n");
    // The order is reversed against the golden lines, and the two entries that share a name are
    // told apart by their predicates. Neither position nor name alone can pair them.
    std::vector<Printed> stored = {
        {"/\\-=>-meet", "A /\\ B => A", "true"},
        {"=>-\\/-join", "B => A \\/ B", "true"},
        {"=>-\\/-join", "A => A \\/ B", "true"},
    };
    EXPECT_TRUE(compareGroup(g, stored).empty());
    EXPECT_TRUE(matchesGolden(g, stored));
}

TEST(GoldenCompare, ReportsEveryMismatchNamingBothSides) {
    GoldenGroup g = parsedGroup(
        "[T laws]\n"
        "a\tP\ttrue\n"
        "a\tQ\ttrue\n"
        "b\tP\tnotinP P x\n"
        "c\tR\ttrue\n");
    std::vector<Printed> stored = {
        {"a", "Q", "true"},        // matches line 3
        {"a", "R", "true"},        // differs from line 2, the unused "a"
        {"b", "P", "true"},        // side condition differs from line 4
        {"d", "S", "true"},        // no line of that name
        {"a", "Q", "true"},        // a second copy: no line left
    };
    std::vector<std::string> problems = compareGroup(g, stored);
    const std::vector<std::string> expected = {
        "stored entry \"a\" differs from its golden line g.txt:2 in [T laws]\n"
        "    golden: P | true\n    stored: R | true",
        "stored entry \"b\" differs from its golden line g.txt:4 in [T laws]\n"
        "    golden: P | notinP P x\n    stored: P | true",
        "stored entry \"d\" has no golden line in [T laws]\n    stored: S | true",
        "stored entry \"a\" has no golden line in [T laws]\n    stored: Q | true",
        "golden line g.txt:5 \"c\" matches no stored entry in [T laws]\n    golden: R | true",
    };
    EXPECT_EQ(problems, expected);
    EXPECT_FALSE(matchesGolden(g, stored));
}

TEST(GoldenCompare, DefinitionTablesCompareNameAndText) {
    GoldenGroup g = parsedGroup("[R preds]\nGROW\ttr <<= tr'\n");
    // The group has two fields, so the third member of the stored entry plays no part: "ignored"
    // does not spoil the match.
    EXPECT_TRUE(compareGroup(g, {{"GROW", "tr <<= tr'", "ignored"}}).empty());
    // The report for a two-field group shows the text alone, without the " | " and side condition
    // that a law's report carries.
    EXPECT_EQ(compareGroup(g, {{"GROW", "tr << tr'", ""}}),
              std::vector<std::string>{"stored entry \"GROW\" differs from its golden line g.txt:2 in [R preds]\n"
                                       "    golden: tr <<= tr'\n    stored: tr << tr'"});
}

// ---- Theorem names --------------------------------------------------------------------

TEST(GoldenNames, UnnumberedNamesDropTheLeadingNumber) {
    // A theorem number is digits, a space and a remaining name that is not empty. The three
    // refusals below lack, in turn, the number, the space and the name.
    EXPECT_EQ(dropTheoremNumber("01 TRUE"), "TRUE");
    EXPECT_EQ(dropTheoremNumber("90 Quant-Interchange"), "Quant-Interchange");
    EXPECT_EQ(dropTheoremNumber("==-Assoc"), std::nullopt);
    EXPECT_EQ(dropTheoremNumber("01TRUE"), std::nullopt);
    EXPECT_EQ(dropTheoremNumber("01 "), std::nullopt);

    // One entry without a number fails the whole group: no shortened group comes back, and the
    // error names the file and line of the entry.
    GoldenDerived d = unnumbered(parsedGroup("[Q laws]\nExcluded-Middle\tP \\/ ~P\ttrue\n"));
    EXPECT_FALSE(d.group);
    EXPECT_EQ(d.error, "g.txt:2: \"Excluded-Middle\" has no theorem number");
}

// ---- The textbook notation ------------------------------------------------------------

Pred pv(const char* n) { return Pred::Pvar{n}; }
using shorthand::var;
// Builds a single node over all the operands and does not flatten nested ones. This lets the cases
// below tell a disjunction of three operands from a disjunction whose first operand is itself a
// disjunction.
Pred pand(std::vector<Pred> ps) { return Pred::And{List<Pred>(std::move(ps))}; }
Pred por(std::vector<Pred> ps) { return Pred::Or{List<Pred>(std::move(ps))}; }
// Ordinary variables come first and list variables second. Given {"x"} and {"xs"}, the printed
// list is "x;xs"; with no ordinary variables it is ";xs".
QVars qv(std::vector<Name> vs, std::vector<Name> ls = {}) { return QVars{Names(std::move(vs)), Names(std::move(ls))}; }
// The arguments follow the printed order, replacement before variable, while the stored pair is
// variable first: sub(P, y, "x") prints as "P[ y//x ]".
Pred sub(const Pred& p, const Expr& e, const char* x) {
    return Pred::Sub{p, ESubst{0, List<std::pair<Name, Expr>>{{x, e}}, {}}};
}

TEST(GoldenNotation, PrintsTheTextbookForms) {
    const Pred P = pv("P"), Q = pv("Q"), R = pv("R");
    // Used as the range of a quantifier, TRUE means no restriction, and the printer then drops the
    // "| range" part.
    const Pred T = Pred::TRUE{};
    const Type tv = Type::Tvar{"T"};
    struct Case {
        Pred p;
        const char* text;
    };
    // The cases fix where brackets appear. An operand of == or => that is a quantifier is
    // bracketed, since its body would otherwise run on to the right, whereas a quantifier that is
    // itself the body of another needs none. Nested disjunctions keep their brackets, so the
    // tree's shape stays visible in the text.
    const Case cases[] = {
        {Pred::Eqv{por({P, Q}), por({Q, P})}, "(P \\/ Q) == (Q \\/ P)"},
        {por({por({P, Q}), R}), "(P \\/ Q) \\/ R"},
        {por({P, Q, R}), "P \\/ Q \\/ R"},
        {Pred::Not{Pred(Pred::Not{P})}, "~~P"},
        {Pred::Not{Pred::Eqv{P, Q}}, "~(P == Q)"},
        {Pred::Imp{P, Pred::Forall{qv({}, {"xs"}), T, P}}, "P => (forall ;xs @ P)"},
        {Pred::Eqv{Pred::Univ{P}, Pred::Forall{qv({}, {"xs"}), T, P}}, "[[ P ]] == (forall ;xs @ P)"},
        {Pred::Exists{qv({}, {"xs"}), R, Pred::Exists{qv({}, {"ys"}), Q, P}},
         "exists ;xs | R @ exists ;ys | Q @ P"},
        {Pred::Forall{qv({}, {"xs"}), pand({R, Q}), por({P, Q})}, "forall ;xs | R /\\ Q @ P \\/ Q"},
        {Pred::Exists1{qv({"x"}), R, P}, "exists1 x | R @ P"},
        {Pred::Forall{qv({"x"}, {"xs"}), Pred::Obs{Type::Tarb{}, Expr::Equal{var("x"), Expr::Evar{"e"}}}, P},
         "forall x;xs | x = e @ P"},
        {Pred::Imp{Pred::TypeOf{tv, Expr::Evar{"e"}, tv}, sub(P, Expr::Evar{"e"}, "x")}, "e|:T:| => P[ e//x ]"},
        {Pred::Forall{qv({"x"}), Pred::TypeOf{tv, var("x"), tv}, P}, "forall x | x|:T:| @ P"},
        {sub(pand({P, Q}), var("y"), "x"), "(P /\\ Q)[ y//x ]"},
        {Pred::If{P, Q, R}, "?Q <| P |> R"},
    };
    // A predicate the notation has no form for falls back to the ordinary printed form behind a
    // question mark, as the conditional does in the last case. The mark keeps it from passing for
    // textbook text.
    for (const Case& c : cases) EXPECT_EQ(qwText(c.p), c.text);
}

TEST(GoldenNotation, PrintsSideConditionsInWords) {
    // The kind is passed separately from the name of the meta-variable, so a test can also build a
    // pair that does not fit together.
    auto notIn = [](MType k, std::vector<Name> vs, const char* m) {
        return SideCond(SideCond::SCnotFreeIn{k, Names(std::move(vs)), m});
    };
    EXPECT_EQ(qwSideCond(SideCond::SCtrue{}), "true");
    EXPECT_EQ(qwSideCond(notIn(MType::ExprM, {"x"}, "e")), "x not free in e");
    EXPECT_EQ(qwSideCond(SideCond::SCcoverTheFreeOf{MType::PredM, Names{"xs"}, "P"}),
              "xs cover the free variables of P");
    // The parts of a conjunction keep their stored order, joined by "; ", so swapping them would
    // change the text.
    EXPECT_EQ(qwSideCond(SideCond::SCAnd{List<SideCond>{notIn(MType::PredM, {"ys"}, "R"),
                                                        notIn(MType::PredM, {"xs"}, "Q")}}),
              "ys not free in R; xs not free in Q");
    // A kind that does not fit its meta-variable, and a form the words lack.
    EXPECT_EQ(qwSideCond(notIn(MType::ExprM, {"xs"}, "P")), "?notinE P xs");
    EXPECT_EQ(qwSideCond(SideCond::SCisCond{MType::PredM, "b"}), "?condP b");
}

// The mended axiom, built as the textbook states it, prints to its line.
TEST(GoldenNotation, ExistsOneDefinitionPrintsToItsGoldenLine) {
    const Pred P = pv("P"), R = pv("R");
    Pred xIsY = Pred::Obs{Type::Tarb{}, Expr::Equal{var("x"), var("y")}};
    // States that exactly one x in range R satisfies P: some x does, and any two values x and y
    // that both lie in R and satisfy P are equal. The substituted copies speak of the second
    // value, y.
    Pred p = Pred::Eqv{
        Pred::Exists1{qv({"x"}), R, P},
        pand({Pred::Exists{qv({"x"}), R, P},
              Pred::Forall{qv({"x", "y"}), pand({R, sub(R, var("y"), "x")}),
                           Pred::Imp{pand({P, sub(P, var("y"), "x")}), xIsY}}})};
    // The universal quantifier binds y, so y must be new to P and R. Take P as ~(x = y) with no
    // restriction from R: over the integers many x differ from a given y, so the left side is
    // false, yet on the right P[ y//x ] is ~(y = y), which makes the implication hold and the
    // right side true.
    SideCond sc = SideCond::SCAnd{List<SideCond>{SideCond::SCnotFreeIn{MType::PredM, Names{"y"}, "P"},
                                                 SideCond::SCnotFreeIn{MType::PredM, Names{"y"}, "R"}}};
    GoldenGroup g = goldenGroup(goldenFile("qw.txt"), "QW3001", "qw_laws_9");
    // Golden lines left over are reported too, so this passes only if the group holds this one law
    // and nothing else.
    EXPECT_TRUE(matchesGolden(g, {{"Exists1-Def", qwText(p), qwSideCond(sc)}}));
}

// ---- The golden files against the counts of the theories ------------------------------

std::size_t countIf(const GoldenGroup& g, bool (*pred)(const GoldenLine&)) {
    // The standard count is signed; the cast lets it be compared with unsigned literals such as
    // 43u without a sign mismatch.
    return static_cast<std::size_t>(std::count_if(g.lines.begin(), g.lines.end(), pred));
}
// Meant for groups with three fields. In a two-field group the side condition is empty text, which
// differs from "true", so every line there would be counted.
bool hasSideCondition(const GoldenLine& l) { return l.sc != "true"; }

TEST(GoldenFiles, GroupsHoldTheCountsOfTheTheories) {
    struct Case {
        const char* file;
        const char* theory;
        const char* table;
        std::size_t count;
    };
    // A group listed with count 0 still has to be declared in its file, because empty groups are
    // kept by the loader and enter the comparison of group totals below.
    const Case cases[] = {
        {"logic.txt", "Logic", "laws_2_1", 18},        {"logic.txt", "Logic", "laws_2_2", 21},
        {"logic.txt", "Logic", "laws_2_3", 38},        {"logic.txt", "Logic", "laws_2_4", 52},
        {"logic.txt", "Logic", "laws_3", 4},           {"logic.txt", "Logic", "laws_4_3", 6},
        {"logic.txt", "Logic", "laws_4_4", 4},         {"logic.txt", "Logic", "laws_4_5", 2},
        {"logic.txt", "Logic", "laws_4_6", 13},        {"logic.txt", "Logic", "laws_4_7", 23},
        {"logic.txt", "Logic", "laws_boolvar", 35},
        {"qw.txt", "QW3001", "qw_laws_1", 3},          {"qw.txt", "QW3001", "qw_laws_2", 2},
        {"qw.txt", "QW3001", "qw_laws_3", 5},          {"qw.txt", "QW3001", "qw_laws_4", 1},
        {"qw.txt", "QW3001", "qw_laws_5", 1},          {"qw.txt", "QW3001", "qw_laws_6", 12},
        {"qw.txt", "QW3001", "qw_laws_7", 2},          {"qw.txt", "QW3001", "qw_laws_8", 1},
        {"qw.txt", "QW3001", "qw_laws_9", 1},          {"qw.txt", "QW3001", "qw_laws_10", 1},
        {"qw.txt", "QW3001", "qw_conj_1", 2},          {"qw.txt", "QW3001", "qw_conj_2", 7},
        {"qw.txt", "QW3001", "qw_conj_3", 4},          {"qw.txt", "QW3001", "qw_conj_4", 22},
        {"qw.txt", "QW3001", "qw_conj_5", 30},         {"qw.txt", "QW3001", "qw_conj_6", 2},
        {"qw.txt", "QW3001", "qw_conj_7", 9},          {"qw.txt", "QW3001", "qw_conj_8", 14},
        {"qw.txt", "QW3001", "qw_conj_9", 0},          {"qw.txt", "QW3001", "qw_conj_10", 0},
        {"equality.txt", "Equality", "laws", 5},
        {"arithmetic.txt", "Arithmetic", "laws", 52},
        {"sets.txt", "Sets", "laws", 11},              {"sets.txt", "Sets", "conjectures", 15},
        {"lists.txt", "Lists", "laws", 54},            {"lists.txt", "Lists", "conjectures", 9},
        {"lists.txt", "7QC52Lists", "conjectures", 9},
        {"utp.txt", "UTP", "laws", 25},
        {"xyzdesign.txt", "XYZDesign", "laws", 7},     {"xyzdesign.txt", "XYZDesign", "conjectures", 7},
        {"r.txt", "R", "preds", 21},                   {"r.txt", "R", "laws", 1},
        {"r.txt", "R", "conjectures", 11},
        {"ralg.txt", "RAlgAxioms", "preds", 5},        {"ralg.txt", "RAlgAxioms", "laws", 19},
        {"ralg.txt", "RAlgAxioms", "conjectures", 3},  {"ralg.txt", "RAlgConjs", "conjectures", 22},
    };
    std::map<std::string, std::size_t> groupsPerFile;
    for (const Case& c : cases) {
        GoldenFile f = goldenFile(c.file);
        EXPECT_EQ(goldenGroup(f, c.theory, c.table).lines.size(), c.count) << c.file << " " << c.table;
        // Rows for the same file store the same number again, so the map ends with one total per
        // file.
        groupsPerFile[c.file] = f.groups.size();
    }
    // Every group of every file is counted above.
    std::map<std::string, std::size_t> listed;
    for (const Case& c : cases) ++listed[c.file];
    // Compares groups present with rows listed. The table has 11 rows for "logic.txt", so a
    // twelfth group added to that file fails here even though each listed count still agrees.
    EXPECT_EQ(groupsPerFile, listed);
}

TEST(GoldenFiles, LogicHasItsTotalsAndSideConditions) {
    GoldenFile f = goldenFile("logic.txt");
    // Joins the groups whose table name starts with "laws_" into one. The eleven counts listed
    // above add up to the 216 lines expected next.
    GoldenGroup all = concatGroups(f, "Logic", "laws_", "laws");
    EXPECT_EQ(all.lines.size(), 216u);
    // The three groups checked below account for all of these: 6 in laws_4_3, 21 in laws_4_7 and
    // 16 in laws_boolvar make 43, so the other groups carry trivial conditions.
    EXPECT_EQ(countIf(all, hasSideCondition), 43u);
    EXPECT_EQ(countIf(goldenGroup(f, "Logic", "laws_4_3"), hasSideCondition), 6u);
    EXPECT_EQ(countIf(goldenGroup(f, "Logic", "laws_4_7"), hasSideCondition), 21u);
    GoldenGroup boolvar = goldenGroup(f, "Logic", "laws_boolvar");
    EXPECT_EQ(countIf(boolvar, [](const GoldenLine& l) { return l.sc == "notinP A xs"; }), 16u);
    // Together with the line before, this shows that the group's nontrivial conditions are all the
    // same text: 16 match it and 16 exist.
    EXPECT_EQ(countIf(boolvar, hasSideCondition), 16u);
    // Three names occur twice, every other once.
    std::map<std::string, int> seen;
    for (const GoldenLine& l : all.lines) ++seen[l.name];
    std::set<std::string> twice;
    for (const auto& [name, n] : seen) {
        // Without this limit a name that occurs three times would be missing from the set of
        // doubles and show up there only if it was one of the expected three.
        EXPECT_LE(n, 2) << name;
        if (n == 2) twice.insert(name);
    }
    EXPECT_EQ(twice, (std::set<std::string>{"/\\-=>-meet", "/\\-\\/-distr.1", "=>-\\/-join"}));
}

TEST(GoldenFiles, TextbookNamesAndSideConditions) {
    GoldenFile f = goldenFile("qw.txt");
    GoldenGroup laws = concatGroups(f, "QW3001", "qw_laws_", "laws");
    GoldenGroup conjs = concatGroups(f, "QW3001", "qw_conj_", "conjectures");
    ASSERT_EQ(laws.lines.size(), 29u);
    ASSERT_EQ(conjs.lines.size(), 90u);
    // Eight side conditions as stated, and the one added to "Exists1-Def".
    EXPECT_EQ(countIf(laws, hasSideCondition), 9u);
    EXPECT_EQ(countIf(conjs, hasSideCondition), 6u);
    // The theorems are numbered 01 to 90 in order.
    for (std::size_t i = 0; i < conjs.lines.size(); ++i) {
        // Builds the two digits by division and remainder: index 0 gives "01", index 9 gives "10"
        // and index 89 gives "90". The scheme holds up to 99 entries, and the final zero ends the
        // string.
        char number[3] = {static_cast<char>('0' + (i + 1) / 10), static_cast<char>('0' + (i + 1) % 10), 0};
        EXPECT_TRUE(conjs.lines[i].name.starts_with(std::string(number) + " ")) << conjs.lines[i].name;
    }
    // The unnumbered names are distinct, and distinct from the axiom names.
    GoldenDerived bare = unnumbered(conjs);
    ASSERT_TRUE(bare.group) << bare.error;
    std::set<std::string> names;
    for (const GoldenLine& l : laws.lines) names.insert(l.name);
    EXPECT_EQ(names.size(), 29u);
    for (const GoldenLine& l : bare.group->lines) names.insert(l.name);
    // The set grows by one for each new name, so 29 axioms and 90 theorems reach 119 only without
    // a clash. A single theorem named like an axiom, or like another theorem, would leave 118.
    EXPECT_EQ(names.size(), 119u);
    EXPECT_EQ(bare.group->lines.front().name, "TRUE");
    EXPECT_EQ(bare.group->lines.back().name, "Quant-Interchange");
}

TEST(GoldenFiles, SharedConjectureListsAreTheSame) {
    // Reduces a group to its sorted texts, leaving out line numbers and order, which differ
    // between two places in a file. Repeated entries stay in the vector, so a different number of
    // copies still shows.
    auto texts = [](const GoldenGroup& g) {
        std::vector<std::tuple<std::string, std::string, std::string>> out;
        for (const GoldenLine& l : g.lines) out.emplace_back(l.name, l.pred, l.sc);
        std::sort(out.begin(), out.end());
        return out;
    };
    GoldenFile lists = goldenFile("lists.txt");
    EXPECT_EQ(texts(goldenGroup(lists, "Lists", "conjectures")), texts(goldenGroup(lists, "7QC52Lists", "conjectures")));
    GoldenFile ralg = goldenFile("ralg.txt");
    GoldenGroup both = goldenGroup(ralg, "RAlgAxioms", "laws");
    GoldenGroup conjs = goldenGroup(ralg, "RAlgAxioms", "conjectures");
    // Extends a local copy of the laws with the conjectures. The counts above agree with the
    // comparison that follows: 19 laws and 3 conjectures against the 22 entries of RAlgConjs.
    both.lines.insert(both.lines.end(), conjs.lines.begin(), conjs.lines.end());
    EXPECT_EQ(texts(both), texts(goldenGroup(ralg, "RAlgConjs", "conjectures")));
}

}  // namespace
}  // namespace pel::golden
