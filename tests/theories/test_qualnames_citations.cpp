/*
 * Exercises the parsing and printing of qualified law names, the lookup of laws and language
 * definitions by such names, and the analysis that reads which laws a proof cites. The tests build
 * small theories in memory, fill just the tables a case needs and compare whole results. Proofs
 * come from citing, whose steps carry names of the form theory$version$law, so the parsing rules
 * pinned by the first tests also decide the dependencies expected in the later ones. Stacks are
 * written top first, and a search meets the upper theories before the lower ones.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "theories/Citations.h"
#include "theories/QualNames.h"
#include "theories/TheoryStacks.h"

namespace pel {
namespace {

Pred pv(const std::string& n) { return Pred::Pvar{n}; }

// The number of parts between the "$" signs chooses the reading: one part is a bare law, two are
// theory and law with version -1, three add the version. Four or more parts give the same empty
// name as the empty text, so "a$b$c$d" is not read as a law "d".
TEST(QualNames, Parse) {
    struct Case {
        std::string text;
        QualName want;
    };
    // A middle part that is no number, empty or "x1", gives INT32_MIN and not -1, which keeps an
    // unreadable version apart from an absent one. An oversized number is no error: 4294967297 is
    // 2^32 + 1 and comes out as version 1.
    const Case cases[] = {
        {"l", {"", -1, "l"}},
        {"t$l", {"t", -1, "l"}},
        {"t$3$l", {"t", 3, "l"}},
        {"t$-2$l", {"t", -2, "l"}},
        {"t$$l", {"t", INT32_MIN, "l"}},
        {"t$x1$l", {"t", INT32_MIN, "l"}},
        {"t$4294967297$l", {"t", 1, "l"}},  // digits wrap in 32 bits
        {"a$b$c$d", {"", -1, ""}},
        {"$$$$", {"", -1, ""}},
        {"$", {"", -1, ""}},
        {"", {"", -1, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(qparse(c.text), c.want);
    }
    // A separator at the edge yields an empty part, and the empty text yields one empty part
    // rather than none. That is why "$" parses as a two-part name with both parts empty.
    EXPECT_EQ(qualSplit("$"), (List<std::string>{"", ""}));
    EXPECT_EQ(qualSplit(""), List<std::string>{""});
    // Printing and parsing must be inverse for each version, negative ones included. For INT32_MIN
    // the check is weaker, since an unreadable version would give the same number.
    for (std::int32_t v : {0, 7, -1, INT32_MIN, INT32_MAX}) EXPECT_EQ(qparse(qlawprint3({"T", v, "l"})).ver, v);
    EXPECT_EQ(qlawprint3({"Sets", -3, "x"}), "Sets$-3$x");
    EXPECT_EQ(qlawprint2({"Sets", 2}, "x"), "Sets$2$x");
    Theory t = nmdNullPrfCtxt("Sets");
    t.thrySeqNo = 2;
    EXPECT_EQ(pcqname(t), "Sets$2");
    EXPECT_EQ(ctxtEntryFullName("Sets", 4), "Sets$4");
}

// The three flags choose theory, version and law in turn. A part that is switched off or empty
// takes its separator with it: "a$b$c$d" parses to an empty name with version -1, so with all
// flags on only "-1" is left. A version that was absent in the text is printed as -1 too, as "t$l"
// shows.
TEST(QualNames, ShowLName) {
    struct Case {
        bool thry, num, law;
        std::string q, want;
    };
    const Case cases[] = {
        {false, false, true, "t$0$l", "l"},   {true, false, true, "t$0$l", "t$l"},
        {true, true, true, "t$l", "t$-1$l"},  {true, false, false, "l", ""},
        {false, false, false, "t$0$l", ""},   {true, true, true, "a$b$c$d", "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.q);
        EXPECT_EQ(showLName(c.thry, c.num, c.law, c.q), c.want);
    }
}

// A given version has to match exactly, so version 2 of "Sets" finds nothing while the stack holds
// version 1. Version -1 accepts whichever version is there. With no theory name the first theory
// holding the law wins: "Top" has no "l", "Sets" answers with S, and the L of "Logic" is reached
// only by naming that theory.
TEST(QualNames, QualLookup) {
    Theory sets1 = nmdNullPrfCtxt("Sets");
    sets1.thrySeqNo = 1;
    sets1.laws = freelaw("l", pv("S"));
    Theory logic = nmdNullPrfCtxt("Logic");
    logic.laws = freelaw("l", pv("L"));
    const TheoryStack s{nmdNullPrfCtxt("Top"), sets1, logic};
    const std::function<std::optional<Law>(const std::string&, const Theory&)> f = lawsLkp;
    EXPECT_FALSE(qualLookup(QualName{"Sets", 2, "l"}, f, s));
    EXPECT_EQ(qualLookup(QualName{"Sets", 1, "l"}, f, s)->first, pv("S"));
    EXPECT_EQ(qualLookup(QualName{"", -1, "l"}, f, s)->first, pv("S"));
    EXPECT_EQ(qualLookup(QualName{"Logic", -1, "l"}, f, s)->first, pv("L"));
}

Pred lang(const std::string& name, List<LElem> elems = {}) {
    return Pred::Lang{name, 50, elems, List<SynSpec>{}};
}

// A law counts as a definition when its name starts with "DEF " and it states an equivalence on
// the construct. This leaves "DEF c 1", "DEF c 2" and "DEF c.2", hence the three. Assembly then
// drops "c.2", which the lang table lacks, and makes no entry for "c.1", which is declared but has
// no definition.
TEST(LangDefinitions, FindAndAssemble) {
    Theory t = nmdNullPrfCtxt("T");
    t.lang = lbuild(TrieEntries<LangSpec>{{"c", LangSpec{}}, {"c.1", LangSpec{}}});
    t.laws = LawTable{
        {"DEF c 1", trivSC(Pred::Eqv{lang("c"), pv("A")})},
        {"DEF c 2", trivSC(Pred::Eqv{lang("c"), pv("B")})},
        {"DEF c.2", trivSC(Pred::Eqv{lang("c.2"), pv("C")})},  // no construct "c.2"
        {"DEF c 3", trivSC(Pred::Imp{lang("c"), pv("D")})},    // not an equivalence
        {"DEFc", trivSC(Pred::Eqv{lang("c"), pv("E")})},
    };
    EXPECT_EQ(findDefns(t.laws).size(), 3u);
    const Theory b = buildLangDefinitions(t);
    EXPECT_EQ(trieDom(b.langDefs), Names{"c"});
    // Within a group the definitions stand in the reverse of the law table's order, B before A.
    // The comparison is of ordered lists, so a change of order fails here.
    EXPECT_EQ(*tlookup(b.langDefs, "c"),
              (LangDefs{{lang("c"), pv("B")}, {lang("c"), pv("A")}}));
}

// A reaches B and B reaches A through a conjunction, so neither can be unfolded to an end and both
// go. C leads to D and stops there, which is a chain and no cycle, so both stay in their old
// order.
TEST(LangDefinitions, RecursiveConstructsDropped) {
    const LangGroups g{{"A", LangDefs{{lang("A"), lang("B")}}},
                       {"B", LangDefs{{lang("B"), Pred::And{List<Pred>{lang("A"), pv("P")}}}}},
                       {"C", LangDefs{{lang("C"), lang("D")}}},
                       {"D", LangDefs{{lang("D"), pv("Q")}}}};
    // The dropped names are reported on standard output only, so the capture has to start before
    // the call. Reading the captured text also ends the capture.
    testing::internal::CaptureStdout();
    const LangGroups kept = stripLDefRec(g);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Recursive Lang : [\"A\",\"B\"]\n");
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].first, "C");
    EXPECT_EQ(kept[1].first, "D");
}

// A proof of theory `th` whose steps cite the given qualified names.
Proof citing(const std::string& th, const std::vector<std::string>& names) {
    // One step is made per name, in the given order and with repeats kept, all in a single Reduce
    // section. The goal is P in each proof made here, which the tests on own names rely on when
    // they compare statements.
    std::vector<Argument> args;
    for (const std::string& n : names)
        args.push_back(Argument{Argument::Justify{ProofStep{
            Justification{ProofRel::EQV, {}, Inference{Inference::NamedLaw{MatchType::All, n}}, nullBinds},
            pv("P")}}});
    const ProofSection sec{pv("P"), fvClosed, List<Argument>(std::move(args))};
    return Proof{th, "p", pv("P"), SideCond::SCtrue{}, Strategy{Strategy::Reduce{sec}}, true, "me"};
}

TEST(Citations, OfATheory) {
    Theory t = nmdNullPrfCtxt("T");
    t.theorems = tupdate("p", citing("T", {"Logic$0$x", "T$0$y", "_HYP_c$0$h", "z", "Logic$0$x"}), Trie<Proof>());
    EXPECT_EQ(citations(t), (Citations{{{"???", -1}, "z"}, {{"Logic", 0}, "x"}, {{"Logic", 0}, "x"}}));
    EXPECT_EQ(theoryDependencies(t), (Names{"???", "Logic"}));
    EXPECT_EQ(markTheoryDeps(t).proofDeps, (Names{"???", "Logic"}));
    // The four-part text parses to an empty name, so it is still counted as a citation of an
    // unknown theory instead of being lost.
    EXPECT_TRUE(mkCitation("T", "a$b$c$d") == (Citations{{{"???", -1}, ""}}));
}

// A proof of c, P, stands on T's law c stating P: cited (qualified or
// bare), or reached through T's theorems whose laws it cites. A law c
// stating otherwise, another theory's c, and a loop of theorems that never
// reaches c do not count.
TEST(Citations, StandsOnOwnName) {
    Theory t = nmdNullPrfCtxt("T");
    t.laws = LawTable{{"c", Law{pv("P"), SideCond::SCtrue{}}}, {"d", Law{pv("P"), SideCond::SCtrue{}}}};
    // The theorems e and f cite each other, f by a bare name. The citations say version 1 although
    // T has version 0, so own theorems and laws are found here without regard to the version.
    t.theorems = lbuild(TrieEntries<Proof>{{"d", citing("T", {"Logic$0$x", "T$1$c"})},
                                           {"e", citing("T", {"T$1$f"})},
                                           {"f", citing("T", {"e"})}});
    struct Case {
        std::vector<std::string> cites;
        bool stands;
    };
    const std::vector<Case> cases = {{{"T$1$c"}, true},      {{"c"}, true},        {{"Logic$0$x", "T$1$d"}, true},
                                     {{"Logic$0$c"}, false}, {{"T$1$e"}, false},   {{"_HYP_c$0$c"}, false},
                                     {{}, false}};
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(standsOnOwnName(t, "c", citing("T", cases[i].cites)), cases[i].stands) << "case " << i;
    // The same citation with goal Q is harmless: law c states P, which is not what this proof is
    // about.
    Proof other = citing("T", {"T$1$c"});
    other.goal = pv("Q");
    EXPECT_FALSE(standsOnOwnName(t, "c", other));
}

// Through other theories: U's law c copies T's theorem c (Make Law), U's
// theorem d cites that copy, U's law e is its own theorem's (citing
// Logic), and V's law c states otherwise than T's theorem c. A copy is
// followed to each theorem of its name and statement, a theorem into its
// proof; a copy of another statement, or a theory not on the stacks, is not.
TEST(Citations, StandsOnOwnNameThroughOtherTheories) {
    Theory t = nmdNullPrfCtxt("T");
    t.laws = LawTable{{"c", Law{pv("P"), SideCond::SCtrue{}}}};
    t.theorems = lbuild(TrieEntries<Proof>{{"c", citing("T", {"Logic$0$x"})}});
    Theory u = nmdNullPrfCtxt("U");
    u.laws = LawTable{{"c", Law{pv("P"), SideCond::SCtrue{}}}, {"d", Law{pv("P"), SideCond::SCtrue{}}},
                      {"e", Law{pv("P"), SideCond::SCtrue{}}}};
    u.theorems = lbuild(TrieEntries<Proof>{{"d", citing("U", {"U$0$c"})}, {"e", citing("U", {"Logic$0$x"})}});
    Theory v = nmdNullPrfCtxt("V");
    v.laws = LawTable{{"c", Law{pv("Q"), SideCond::SCtrue{}}}};
    const TheoryStack others{t, u, v};
    struct Case {
        std::vector<std::string> cites;
        bool stands;
    };
    // In the last case the first citation leads nowhere, but "U$3$d" leads to U's theorem d, whose
    // proof cites "U$0$c", and that law states P just as T's c does. "U$0$e" ends at Logic, V's c
    // states Q, and W is not on the stacks, so these three are false.
    const std::vector<Case> cases = {{{"U$0$c"}, true},  {{"U$0$d"}, true},  {{"U$0$e"}, false},
                                     {{"V$0$c"}, false}, {{"W$0$c"}, false}, {{"Logic$0$x", "U$3$d"}, true}};
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(standsOnOwnName(t, "c", citing("T", cases[i].cites), others), cases[i].stands) << "case " << i;
    // Without the other theories, U's laws are not read.
    EXPECT_FALSE(standsOnOwnName(t, "c", citing("T", {"U$0$c"})));
}

TEST(Citations, StrategiesAndCases) {
    const Proof p = citing("T", {"A$1$a"});
    const ProofSection sec = std::get<Strategy::Reduce>(p.plan.alt).sect;
    // The law that a LawReduce strategy reduces by is itself a citation and comes before those of
    // its section.
    const Strategy lr{Strategy::LawReduce{"B$0$b", SideCond::SCtrue{}, sec}};
    EXPECT_EQ(stratCites("T", lr), (Citations{{{"B", 0}, "b"}, {{"A", 1}, "a"}}));
    Strategy nested = lr;
    // Assume adds no citation of its own, however deep the nesting. A thousand levels also make
    // the walk go through a long chain of plans.
    for (int i = 0; i < 1000; ++i) nested = Strategy{Strategy::Assume{pv("C"), nested}};
    EXPECT_EQ(stratCites("T", nested), stratCites("T", lr));
    // The section is copied out by value, because the proof it is taken from is a temporary that
    // ends with this statement.
    const ProofSection secC = std::get<Strategy::Reduce>(citing("T", {"C$2$c"}).plan.alt).sect;
    const Strategy both{Strategy::RedBoth{0, sec, secC}};
    EXPECT_EQ(stratCites("T", both), (Citations{{{"A", 1}, "a"}, {{"C", 2}, "c"}}));
    // A case split cites through the sections of its cases, in ring order.
    const ProofCase c1{pv("X"), sec, {}};
    const ProofCase c2{pv("Y"), std::get<Strategy::Reduce>(citing("T", {"D$0$d"}).plan.alt).sect, {}};
    const Argument split{Argument::CaseAnalysis{true, Ring<ProofCase>{List<ProofCase>{c1}, List<ProofCase>{c2}}}};
    EXPECT_EQ(argCites("T", split), (Citations{{{"A", 1}, "a"}, {{"D", 0}, "d"}}));
    EXPECT_TRUE(stratCites("T", Strategy{}).empty());
}

// The dependencies are the theory names of the citations, for names of
// every shape and through every strategy form.
TEST(Citations, DependenciesAreTheCitedTheories) {
    // This is the long way round: collect the theory of each citation, then normalise the list.
    // theoryDependencies has to agree with it for each plan below.
    const auto names = [](const Theory& t) {
        std::vector<std::string> v;
        for (const Citation& c : citations(t)) v.push_back(c.first.first);
        return lnorm(Names(std::move(v)));
    };
    // The names cover empty parts, missing versions, too many parts, the theory's own name and a
    // hypothesis theory, so each parsing case passes through the dependency code.
    const ProofSection sec = std::get<Strategy::Reduce>(
        citing("T", {"", "$", "$x", "a$", "a$$l", "a$b$c$d", "$$$", "_HYP_h$0$x", "T$1$x", "U$2$u", "V$v"}).plan.alt)
                                 .sect;
    const ProofSection secW = std::get<Strategy::Reduce>(citing("T", {"W$0$w"}).plan.alt).sect;
    const Argument split{Argument::CaseAnalysis{false, Ring<ProofCase>{List<ProofCase>{ProofCase{pv("X"), secW, {}}},
                                                                       List<ProofCase>{ProofCase{pv("Y"), sec, {}}}}}};
    const ProofSection withSplit{pv("P"), fvClosed, List<Argument>{split}};
    // The two LawReduce plans differ only in the cited theory: "Z$3$z" adds Z, while "T$3$z" names
    // the theory itself and adds nothing. The last plan puts a case split inside an Assume, so
    // both kinds of nesting are crossed at once.
    const Strategy plans[] = {
        Strategy{},
        Strategy{Strategy::Reduce{sec}},
        Strategy{Strategy::Lhs2Rhs{withSplit}},
        Strategy{Strategy::RedBoth{0, secW, sec}},
        Strategy{Strategy::LawReduce{"Z$3$z", SideCond::SCtrue{}, secW}},
        Strategy{Strategy::LawReduce{"T$3$z", SideCond::SCtrue{}, secW}},
        Strategy{Strategy::Assume{pv("C"), Strategy{Strategy::Reduce{withSplit}}}},
    };
    Theory all = nmdNullPrfCtxt("T");
    int k = 0;
    for (const Strategy& plan : plans) {
        Theory t = nmdNullPrfCtxt("T");
        Proof p = citing("T", {});
        p.plan = plan;
        t.theorems = tupdate("p", p, Trie<Proof>());
        // Each plan gets its own key, p0 to p6, so that no proof replaces another in the combined
        // theory.
        all.theorems = tupdate("p" + std::to_string(k++), p, all.theorems);
        EXPECT_EQ(theoryDependencies(t), names(t));
    }
    // "a$" and "a$$l" cite "a"; "$x", "" and the four-part names cite "???".
    EXPECT_EQ(theoryDependencies(all), (Names{"???", "U", "V", "W", "Z", "a"}));
}

// The first theory of a stack is its top and may cite only those below. Hi cites Lo, so Hi over Lo
// passes both checks. Two theories of one name break the invariant even without citations, and a
// stack without Lo is incomplete. The empty stack passes both.
TEST(Citations, StackChecks) {
    Theory hi = nmdNullPrfCtxt("Hi");
    hi.theorems = tupdate("p", citing("Hi", {"Lo$0$x"}), Trie<Proof>());
    const Theory lo = nmdNullPrfCtxt("Lo");
    EXPECT_TRUE(invTheoryStack(TheoryStack{hi, lo}));
    EXPECT_TRUE(completeStack(TheoryStack{hi, lo}));
    EXPECT_FALSE(invTheoryStack(TheoryStack{lo, hi}));  // a lower theory cites an upper one
    EXPECT_FALSE(completeStack(TheoryStack{lo, hi}));
    EXPECT_FALSE(invTheoryStack(TheoryStack{lo, lo}));
    EXPECT_FALSE(completeStack(TheoryStack{hi}));
    EXPECT_TRUE(invTheoryStack(TheoryStack{}));
    EXPECT_TRUE(completeStack(TheoryStack{}));
}

// The side condition speaks of the expression meta-variable "e", which makes "e" a meta-name. So
// Var e becomes Evar e, and Evar f becomes Var f because nothing makes "f" a meta-name. The
// rewriting goes through the negation.
TEST(Citations, ConditionLaw) {
    const SideCond sc = SideCond::SCnotFreeIn{MType::ExprM, Names{"x"}, "e"};
    const Pred eqn = Pred::Obs{Type(Type::Tarb{}), Expr::Equal{Expr::Var{"e"}, Expr::Evar{"f"}}};
    const Pred want = Pred::Obs{Type(Type::Tarb{}), Expr::Equal{Expr::Evar{"e"}, Expr::Var{"f"}}};
    EXPECT_EQ(conditionLaw({}, {Pred::Not{eqn}, sc}).first, Pred(Pred::Not{want}));

    // Under a binder of e (here at the root) both forms become Var e.
    const Pred bound = Pred::Obs{Type(Type::Tarb{}), Expr::Equal{Expr::Var{"e"}, Expr::Var{"e"}}};
    const Pred both = Pred::Obs{Type(Type::Tarb{}), Expr::Equal{Expr::Var{"e"}, Expr::Evar{"e"}}};
    const QVars qe{Names{"e"}, Names{}};
    EXPECT_EQ(conditionLaw({}, {Pred::Forall{qe, Pred::TRUE{}, both}, sc}).first,
              Pred(Pred::Forall{qe, Pred::TRUE{}, bound}));

    // A replacement is converted outside the substitution; its target counts as bound in the body.
    const Pred body = Pred::Obs{Type(Type::Tarb{}), Expr::Equal{Expr::Evar{"x"}, Expr::Var{"e"}}};
    const ESubst sub{0, {{"x", Expr::Var{"e"}}}, {}};
    const ESubst subW{0, {{"x", Expr::Evar{"e"}}}, {}};
    const Pred bodyW = Pred::Obs{Type(Type::Tarb{}), Expr::Equal{Expr::Var{"x"}, Expr::Evar{"e"}}};
    EXPECT_EQ(conditionLaw({}, {Pred::Sub{body, sub}, sc}).first, Pred(Pred::Sub{bodyW, subW}));

    // Expression definitions of the theories are meta-names too.
    Theory t = nmdNullPrfCtxt("T");
    t.exprs = tupdate("g", Expr(Expr::Num{1}), Trie<Expr>());
    const Pred g = Pred::Obs{Type(Type::Tarb{}), Expr::Var{"g"}};
    // trivSC is given no condition that mentions "g", so the entry in t.exprs is what turns Var g
    // into Evar g.
    EXPECT_EQ(conditionLaw({t}, trivSC(g)).first, Pred(Pred::Obs{Type(Type::Tarb{}), Expr::Evar{"g"}}));
}

}  // namespace
}  // namespace pel
