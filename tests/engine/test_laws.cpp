// Laws, law form, the ordered join of law tables, lookups and listings.
#include "engine/Laws.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/PredMemo.h"
#include "engine/Split.h"
#include "test_manip_util.h"

namespace pel {
namespace {

using namespace mtest;

// Keeps the table's order and its duplicate names, so a test can check where a merge put each
// entry without spelling out the laws.
std::vector<std::string> names(const LawTable& t) {
    std::vector<std::string> out;
    for (const auto& [n, law] : t) out.push_back(n);
    return out;
}

// The predicate goes in exactly as given, without pred2law, so an expected table has to be written
// in law form already.
NamedLaw entry(const std::string& n, const Pred& p, const SideCond& sc = scTrue) { return {n, {p, sc}}; }

TEST(LawForm, Pred2law) {
    const Pred P = PV("P"), Q = PV("Q"), R = PV("R"), body = obs(V("b"));
    const Pred r = obs(V("r"));
    // Shared by two rows to show what the outer range decides: without a range both foralls go and
    // only body is left, while with range r the outer one becomes an implication and this inner
    // one survives whole.
    const Pred inner = forall(qv({"y"}), body);
    struct Case {
        const char* what;
        Pred in, out;
    } cases[] = {
        {"variable on the left turns round", eqv(P, andP({Q, R})), eqv(andP({Q, R}), P)},
        {"same variables give TRUE", eqv(P, P), tru()},
        {"different variables give FALSE", eqv(P, Q), fls()},
        {"variable on the right stays", eqv(andP({Q, R}), P), eqv(andP({Q, R}), P)},
        {"nested foralls with TRUE ranges stripped", forall(qv({"x"}), inner), body},
        {"range other than TRUE: implication, inner forall kept", forall(qv({"x"}), inner, r), imp(r, inner)},
        {"Univ stripped", Pred::Univ{forall(qv({"x"}), body)}, body},
        {"exists kept", exists(qv({"x"}), body), exists(qv({"x"}), body)},
    };
    for (const auto& c : cases) EXPECT_EQ(pred2law(c.in), c.out) << c.what;
    // freelaw and mklaw put the predicate into law form.
    EXPECT_EQ(freelaw("n", eqv(P, andP({Q, R}))), (LawTable{entry("n", eqv(andP({Q, R}), P))}));
    // Only the predicate is rewritten: the equivalence of P with itself collapses to TRUE, while
    // the side condition is carried over although it still speaks of P.
    EXPECT_EQ(mklaw("n", eqv(P, P), condP("P")), (LawTable{entry("n", tru(), condP("P"))}));
    // trivSC does not apply law form; pred2law would have turned this same predicate into TRUE.
    EXPECT_EQ(trivSC(eqv(P, P)), (Law{eqv(P, P), scTrue}));
}

TEST(LawTables, JoinMergesInTheOrderOfLaws) {
    const Pred A = PV("A"), B = PV("B");
    // A chain of one-entry tables comes out sorted.
    LawTable chain = lawMerge(freelaw("b", A), lawMerge(freelaw("a", A), freelaw("c", A)));
    EXPECT_EQ(names(chain), (std::vector<std::string>{"a", "b", "c"}));
    // Equal names: ordered by predicate; identical entries both stay, left first.
    EXPECT_EQ(lawMerge(freelaw("n", B), freelaw("n", A)), (LawTable{entry("n", A), entry("n", B)}));
    // With name and predicate equal the side condition decides, so the entry with scTrue comes
    // first even though it is in the right-hand table.
    EXPECT_EQ(lawMerge(mklaw("n", A, condP("Q")), mklaw("n", A, scTrue)),
              (LawTable{entry("n", A), entry("n", A, condP("Q"))}));
    // The left table is deliberately out of order. Its head n equals the right-hand n, and both
    // come out before m; taking only the left n would leave m facing n, and the result would be n,
    // m, n.
    LawTable twice = lawMerge(LawTable{entry("n", A), entry("m", A)}, LawTable{entry("n", A)});
    EXPECT_EQ(names(twice), (std::vector<std::string>{"n", "n", "m"}));
    // The join merges, it does not sort.
    LawTable ca{entry("c", A), entry("a", A)};
    // Only heads are compared: b goes before c, then the right side is empty and the remaining c,
    // a is copied as it stands.
    EXPECT_EQ(names(lawMerge(ca, freelaw("b", A))), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(lawMerge(ca, {}), ca);
    EXPECT_EQ(lawMerge({}, ca), ca);
}

// A prefix sorts before any longer name that starts with it, and upper case before lower, with the
// backslash (5C) between Z (5A) and f (66). The last two names begin with the bytes C3 and E2,
// which must compare as unsigned values to land after z (7A).
TEST(LawTables, NamesCompareByCodePoint) {
    // Each name sorts before the next one.
    const std::vector<std::string> ordered = {
        "",          " x",           "$T$law",        "/\\-assoc", "/\\-comm",    "/\\-idem", "=>-neg",
        "=>-neg.1",  "Z",            "\\/-assoc",     "forall-alpha", "forall-alpha'", "z",   "\xC3\xA9t\xC3\xA9",
        "\xE2\x88\x80"};
    LawTable chain;
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) chain = lawMerge(freelaw(*it, tru()), chain);
    EXPECT_EQ(names(chain), ordered);
    // Built from the other end, the same order results.
    LawTable other;
    // Here each new name is larger than all those in the table, so the merge walks to the end; the
    // loop above always inserts at the front.
    for (const auto& n : ordered) other = lawMerge(freelaw(n, tru()), other);
    EXPECT_EQ(names(other), ordered);
}

TEST(LawTables, LookupAndRankedOrder) {
    LawTable t{entry("a", PV("A")), entry("b", PV("B1")), entry("b", PV("B2"))};
    // With duplicate names the first entry in table order wins, so B2 is not reachable by this
    // lookup.
    EXPECT_EQ(lawLookup(t, "b"), (Law{PV("B1"), scTrue}));
    EXPECT_EQ(lawLookup(t, "c"), std::nullopt);
    // The caller's predicate decides what equal means: 12 and 2 agree modulo 10, so the first pair
    // is returned before the exact key 2 is reached.
    EXPECT_EQ(llookup([](int a, int b) { return a % 10 == b % 10; }, List<std::pair<int, char>>{{12, 'x'}, {2, 'y'}}, 2),
              std::optional<char>('x'));

    auto ranked = [](const std::string& n, Rank r, const Pred& p) { return RankedLaw{n, {r, {p, scTrue}}}; };
    // Rank is compared first and the higher one sorts earlier, so 5 precedes 3 although z follows
    // a. Name and then predicate only break ties.
    EXPECT_EQ(lawCompare(ranked("z", 5, tru()), ranked("a", 3, tru())), std::strong_ordering::less);
    EXPECT_EQ(lawCompare(ranked("a", 3, tru()), ranked("z", 5, tru())), std::strong_ordering::greater);
    EXPECT_EQ(lawCompare(ranked("a", 3, tru()), ranked("b", 3, tru())), std::strong_ordering::less);
    EXPECT_EQ(lawCompare(ranked("a", 3, fls()), ranked("a", 3, tru())), std::strong_ordering::greater);
    EXPECT_EQ(lawCompare(ranked("a", 3, tru()), ranked("a", 3, tru())), std::strong_ordering::equal);

    // ltmerge is generic: any element type and any three-way comparison.
    EXPECT_EQ(ltmerge([](int a, int b) { return a - b; }, List<int>{1, 4, 4}, List<int>{2, 4, 9}),
              (List<int>{1, 2, 4, 4, 4, 9}));
}

TEST(LawTables, Listings) {
    const LawTable two{entry("n1", PV("A")), entry("n2", imp(PV("A"), PV("B")), condP("A"))};
    EXPECT_EQ(showLawsAsText({}), "-\n");
    EXPECT_EQ(showLawsAsText(two), "n1(A,true)\n      :-      n2(A => B,condP A)\n      :-      -\n");
    // No groups give an empty text, whereas an empty table still prints its closing dash.
    EXPECT_EQ(showLawsByContextAsText({}), "");
    const List<std::pair<std::string, LawTable>> groups{{"T1", LawTable{entry("a", PV("A"))}}, {"T2", {}}};
    // Groups nest: each bracket closes only after all later groups, so both closing brackets stand
    // together at the end.
    EXPECT_EQ(showLawsByContextAsText(groups), "[ T1a(A,true)\n      :-      -\n[ T2-\n ]\n ]\n");
    // Names of any text print as they are.
    EXPECT_EQ(showLawsAsText(LawTable{entry("$ \xE2\x88\x80", PV("A"))}), "$ \xE2\x88\x80(A,true)\n      :-      -\n");
}

TEST(LawTables, DisplayWritesToStandardOutput) {
    testing::internal::CaptureStdout();
    displayLaw("n", {PV("A"), scTrue});
    // The prefix filter keeps table order and accepts a name equal to the prefix; b is dropped.
    // The empty prefix in the next call accepts every name.
    displayPfxLaws("ab", LawTable{entry("abc", PV("A")), entry("b", PV("B")), entry("ab", PV("C"))});
    displayPfxLaws("", LawTable{entry("x", tru())});
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "n = (A,true)\nabc = (A,true)\nab = (C,true)\nx = (TRUE,true)\n");
}

TEST(LawTables, MarkerLaws) {
    std::vector<std::string> ns;
    for (const auto& [n, rl] : manipErrLaws()) {
        ns.push_back(n);
        EXPECT_EQ(rl.first, badRank);
        EXPECT_EQ(rl.second.second, scTrue);
    }
    // The whole list is compared in order, so adding, renaming or moving a marker law must be
    // matched here and in the indexed checks below.
    EXPECT_EQ(ns, (std::vector<std::string>{"exprOSub mctxt-of-Efocus", "exprPSub-of-Efocus", "free-capture-problem-NYI",
                                            "predOSub-of-focus", "exprPSub-of-Pfocus", "Cannot-expand-pfocus",
                                            "alpha-substitution-NYI"}));
    EXPECT_EQ(manipErrLaws()[0], mrkELaw("exprOSub mctxt-of-Efocus"));
    EXPECT_EQ(manipErrLaws()[3], mrkPLaw("predOSub-of-focus"));
}

}  // namespace
}  // namespace pel

namespace pel {
namespace {

using namespace mtest;

// The observations a law fixes: its dashed names and their undashed forms,
// wherever the law names them; and those a quantifier of it binds.
TEST(LawObservations, DashedNamesAndTheirPartners) {
    const Pred P = PV("P");
    struct Row {
        const char* what;
        Pred law;
        Names fixed, binders;
    } rows[] = {
        {"no dashed name", forall(qv({"x"}), eqP(V("x"), V("y"))), {}, {}},
        {"a dashed name alone", andP({P, obsB(V("b'"))}), {"b'"}, {}},
        {"with its partner", eqv(andP({P, obsB(V("b'"))}), andP({obsB(V("b")), P})), {"b", "b'"}, {}},
        {"a partner without its dashed name is not fixed", andP({obsB(V("b")), obsB(V("c'"))}), {"c'"}, {}},
        {"bound", forall(qv({"x", "x'", "y"}), P), {"x", "x'"}, {"x", "x'"}},
        {"substituted names", exists(qv({"m"}), sub(P, sb1("x'", V("m")))), {"x'"}, {}},
    };
    // A memo answers the same, computed or kept (each law asked twice).
    PredMemo kept;
    // The memo outlives both rounds, so the second round asks about laws it has already met;
    // declaring it inside the loop would leave that path untested.
    for (int round = 0; round < 2; ++round)
        for (const Row& r : rows) {
            EXPECT_EQ(lawObservations(r.law), r.fixed) << r.what;
            EXPECT_EQ(lawFactsIn(&kept, r.law).obs, r.fixed) << r.what;
            // Binders are the fixed names that a quantifier lists. In the "bound" row y drops out
            // because the law has no y', and in the last row x' is fixed by the substitution but
            // bound by nothing, so the answer is empty.
            EXPECT_EQ(lawObservationBinders(r.law), r.binders) << r.what;
        }
}

}  // namespace
}  // namespace pel
