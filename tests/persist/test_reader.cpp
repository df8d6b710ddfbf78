#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DSL.h"
#include "persist/ImportExport.h"
#include "persist/ReaderDetail.h"
#include "syntax/Grammar.h"

#include "support/TermShorthands.h"

namespace pel {
namespace {

const std::string V = "v2.2\n";

using shorthand::var;
Pred pv(const char* n) { return Pred::Pvar{n}; }

std::string failOf(const ImportResult& r) { return r.ok ? "<ok>" : r.msg; }

TEST(Leaves, PushedArgumentsBecomeTextsNumbersOrFlags) {
    struct Case { const char* arg; std::size_t tag; };
    for (const Case c : {Case{"", se::Txt}, {"-", se::Txt}, {"-0", se::Count}, {"12", se::Count},
                         {"--1", se::Txt}, {"1a", se::Txt}, {"+5", se::Txt}, {"$T", se::Flag}, {"$F", se::Flag},
                         {"$t", se::Txt}, {"2147483647", se::Count}, {"-2147483648", se::Count},
                         {"2147483648", se::Txt}, {"99999999999999999999", se::Txt}})
        EXPECT_EQ(leafFor(c.arg).tag(), c.tag) << c.arg;
    EXPECT_EQ(std::get<se::Count>(leafFor("-2147483648").alt).n, INT32_MIN);
    EXPECT_EQ(std::get<se::Count>(leafFor("-0").alt).n, 0);
}

TEST(Loading, WorkedEncodings) {
    const auto e = loadExpr(V + "^+ ^60 ^x !EV\n^1 !EN\n!EB\n");
    ASSERT_TRUE(e.r.ok) << e.r.msg;
    EXPECT_EQ(*e.v, Expr(Expr::Bin{"+", 60, var("x"), Expr::Num{1}}));
    const auto l = loadLaw("^x ^1 !QL !PT ^P !PV !PAL !CT !L");
    ASSERT_TRUE(l.r.ok) << l.r.msg;
    EXPECT_EQ(*l.v, (Law{Pred::Forall{QVars{{"x"}, {}}, Pred::TRUE{}, pv("P")}, SideCond::SCtrue{}}));
}

TEST(Loading, SmallForms) {
    EXPECT_EQ(*loadExpr("!ET").v, Expr(Expr::T{}));
    EXPECT_EQ(*loadPred("^0 !PA").v, Pred(Pred::TRUE{}));
    EXPECT_EQ(*loadPred("^0 !PO").v, Pred(Pred::FALSE{}));
    EXPECT_EQ(*loadPred("^P !PV ^1 !PA").v, pv("P"));
    EXPECT_EQ(*loadQuant("^y ^x ^y ^3 !QL").v, (QVars{{"x", "y"}, {}}));
    EXPECT_EQ(*loadQuant("^y ^x ^2 ^0 !QP").v, (QVars{{"y", "x"}, {}}));
    EXPECT_EQ(*loadSC("^P !Cc").v, *loadSC("^P !CX").v);
    const auto p = loadIt(popOP, "^100 ^7 !p");
    EXPECT_EQ(*p.v, (Precs{100, Assoc::AssocNone}));
    EXPECT_EQ(*loadIt(popOP, "^100 ^2 !p").v, (Precs{100, Assoc::AssocRight}));
    EXPECT_EQ(*loadIt(popType, "^oops !T?").v, Type(Type::Terror{"oops", Type::Tarb{}}));
    EXPECT_EQ(*loadPred("^x !EV !TZ !P:").v, Pred(Pred::TypeOf{Type::Tarb{}, var("x"), Type::Z{}}));
    EXPECT_EQ(*loadPred("^x !EV !P?").v, Pred(Pred::Defd{Type::Tarb{}, var("x")}));
}

TEST(Loading, OlderTextsStillRead) {
    EXPECT_EQ(*loadQuant("^x !QV").v, (QVars{{"x"}, {}}));
    EXPECT_EQ(*loadQuant("^l !QQ").v, (QVars{{}, {"l"}}));
    EXPECT_EQ(*loadPred("^P !PV ^Q !PV !P;").v, dsl::pseqc(pv("P"), pv("Q")));
    EXPECT_EQ(*loadExpr("^export&32;of&32;Map&32;not&32;yet&32;implemented !E!").v,
              Expr(Expr::Eerror{"export of Map not yet implemented"}));
    // "QL" under a substitution pairs the replacements with the sorted variables.
    const auto s = loadESubst("^1 !EN ^2 !EN ^2 ^y ^x ^2 !QL !SE");
    ASSERT_TRUE(s.r.ok);
    EXPECT_EQ(s.v->vsubs[0].first, "x");
    EXPECT_EQ(s.v->vsubs[0].second, Expr(Expr::Num{1}));
    // "B": three tables, no type bindings.
    const auto b = loadIt(popB, "^0 !MP ^0 !ME ^0 !MQ !B");
    ASSERT_TRUE(b.r.ok) << b.r.msg;
    EXPECT_EQ(*b.v, nullBinds);
}

TEST(Loading, ScanMessages) {
    EXPECT_EQ(failOf(loadPX("").r), "popPX: empty stack");
    EXPECT_EQ(failOf(loadPX(V).r), "popPX: empty stack");
    EXPECT_EQ(failOf(loadPX("v3.0\n^x").r), "importScan(2.2) failed -- incompatible version: 3.0");
    EXPECT_EQ(failOf(loadExpr("!ET ?x").r), "importScan(2.2) failed -- bad command: ?");
    EXPECT_EQ(failOf(loadExpr("^a !zz").r), "importScan failed: bad build code: \"zz\", stack(\nStr'a'\n)");
    EXPECT_EQ(failOf(loadExpr("!a\"b").r), "importScan failed: bad build code: \"a\\\"b\", stack(\n\n)");
    EXPECT_EQ(failOf(loadLaw(dumpPX(nmdNullPrfCtxt("T"))).r), "popLaw: stack top (\nTheory'T'\n) not a law");
    EXPECT_EQ(failOf(loadExpr("^x !EN").r), "popNum: stack top (\nStr'x'\n) not a num : Str'x'");
    EXPECT_EQ(failOf(loadExpr("!ET !ET ^3 !EP").r), "popList: too few stack items");
    EXPECT_EQ(failOf(loadExpr("^x !ET !ET ^3 !EP").r), "popExpr: stack top (\nStr'x'\n) not an expression");
    EXPECT_EQ(failOf(loadExpr("^2000000000 !EP").r), "popList: too few stack items");
    EXPECT_EQ(failOf(loadExpr("^1 !EN !EM").r), "import of Map not implemented!!");
    EXPECT_EQ(failOf(loadIt(popLawTable, "^1 !LM").r), "popAList: too few stack items");
    // A "." stop: what follows is not read.
    EXPECT_EQ(*loadExpr("!ET . !zz").v, Expr(Expr::T{}));
    // Two objects: the last one built is taken.
    EXPECT_EQ(loadPX(dumpPX(nmdNullPrfCtxt("A")) + dumpPX(nmdNullPrfCtxt("B"))).v->thryName, "B");
}

TEST(Loading, ReadMessages) {
    Stack s;
    EXPECT_EQ(toptyp(StackView(s)), "\n\n");
    for (int i = 0; i < 7; ++i) pushArg("x", s);
    pushArg("-5", s);
    pushArg("$F", s);
    EXPECT_EQ(popPred(StackView(s)).r.msg,
              "popPred: stack top (\nBool.False\n:Int.-5\n:Str'x'\n:Str'x'\n:Str'x'\n) not a predicate");
    EXPECT_EQ(popAR(StackView(s)).r.msg, "popAR: stack top not an argument");
    EXPECT_EQ(popESubst(StackView()).r.msg, "popESubst: empty stack");
    Stack one{mkElem<se::SCelem>(SideCond::SCtrue{})};
    EXPECT_EQ(popRawLaw(StackView(one)).r.msg, "popRawLaw: singleton stack");
    Stack swapped{mkElem<se::SCelem>(SideCond::SCtrue{}), mkElem<se::Pelem>(pv("P"))};
    EXPECT_EQ(popRawLaw(StackView(swapped)).r.msg,
              "popRawLaw: stack top-2 (\nPred\n:SideCond\n) not a (pred,sc)-pair");
    Stack bad{mkElem<se::Txt>(TxtLeaf{"zz zz"})};
    EXPECT_EQ(popLS(StackView(bad)).r.msg, "popLS: invalid lang. spec 'zz zz'");
    EXPECT_EQ(popLS(StackView(swapped)).r.msg, "popLS: stack top (\nPred\n:SideCond\n) not a lang. spec. string");
    EXPECT_EQ(showImportResult(importFail("no")), "ImportFail \"no\"");
    EXPECT_EQ(showImportResult(importOK()), "ImportOK");
    EXPECT_LT(importOK(), importFail(""));
    EXPECT_EQ(checkreports(0, {}), (std::pair<bool, std::optional<std::int32_t>>{true, std::nullopt}));
    EXPECT_EQ(checkreports(0, {importOK(), importFail("a"), importFail("b")}),
              (std::pair<bool, std::optional<std::int32_t>>{false, 1}));
}

TEST(Loading, FailedBuildKeepsTheStack) {
    const TokenList toks = importParse("!ET ^x !EB");
    const ScanResult r = importScan({}, toks);
    ASSERT_FALSE(r.r.ok);
    ASSERT_EQ(r.stack.size(), 2u);
    EXPECT_EQ(r.stack[0].tag(), se::Eelem);
    EXPECT_EQ(r.stack[1].tag(), se::Txt);
    EXPECT_EQ(r.next, 3u);
}

TEST(Loading, LeavesAreSharedWithinOneLoadOnly) {
    // Same name (or number) within one load: one node; a different name in
    // the same slot of the leaf table, or another load: a node of its own.
    const std::string text = V + "^x !EV\n^x !EV\n!E=\n^7 !EN\n^7 !EN\n!E=\n!E=\n";
    const auto a = loadExpr(text);
    const auto b = loadExpr(text);
    ASSERT_TRUE(a.r.ok && b.r.ok) << a.r.msg;
    const Expr x = var("x"), seven = Expr::Num{7};
    EXPECT_EQ(*a.v, Expr(Expr::Equal{Expr::Equal{x, x}, Expr::Equal{seven, seven}}));
    const auto& outer = a.v->as<Expr::Equal>();
    const auto& vars = outer.left.as<Expr::Equal>();
    const auto& nums = outer.right.as<Expr::Equal>();
    EXPECT_TRUE(vars.left.sameNode(vars.right));
    EXPECT_TRUE(nums.left.sameNode(nums.right));
    EXPECT_FALSE(vars.left.sameNode(b.v->as<Expr::Equal>().left.as<Expr::Equal>().left));
    // Lists of names: equal lists share, a split of the same letters does not.
    const std::string all = "!PT\n!PT\n!PAL\n";
    const auto q = loadPred(V + "^a ^b ^2 !QL\n" + all + "^a ^b ^2 !QL\n" + all + "^ab ^1 !QL\n" + all + "!PC\n");
    ASSERT_TRUE(q.r.ok) << q.r.msg;
    const auto& c = q.v->as<Pred::If>();
    const Names& ab = c.cond.as<Pred::Forall>().qs.vars;
    EXPECT_EQ(ab, (Names{"a", "b"}));
    EXPECT_TRUE(ab.sameAs(c.then.as<Pred::Forall>().qs.vars));
    EXPECT_EQ(c.els.as<Pred::Forall>().qs.vars, Names{"ab"});
    // Many distinct names (more than the table has slots) still read back.
    std::string many = V;
    std::vector<Expr> es;
    for (int i = 0; i < 3000; ++i) {
        const std::string n = "v" + std::to_string(i % 1500);
        many += "^" + n + " !EV\n";
        es.push_back(Expr::Var{n});
    }
    many += "^3000 !EL\n";
    const auto m = loadExpr(many);
    ASSERT_TRUE(m.r.ok) << m.r.msg;
    EXPECT_EQ(*m.v, Expr(Expr::Seq{List<Expr>(es)}));
}

TEST(Loading, PushAndLeafBuildRunAsOne) {
    // A push followed by a leaf's build token is run as one step; it must
    // give what the two steps give one at a time, failures included.
    const auto stepwise = [](const std::vector<std::pair<std::string, std::string>>& toks) {
        Stack s;
        for (const auto& [arg, code] : toks) {
            pushArg(arg, s);
            if (const ImportResult r = buildIt(code, s); !r.ok) return std::make_pair(r, s);
        }
        return std::make_pair(importOK(), s);
    };
    for (const char* arg : {"x", "", "007", "-0", "$T", "$F", "2147483648", "-2147483648", "a&b", "x y", "\xc3\xa9"})
        for (const char* code : {"EV", "EEV", "PV", "EN", "ET", "EB", "zz"}) {
            const std::string text = V + "^" + encodeString(arg) + " !" + code + "\n^y !EV\n";
            const ScanResult got = importIt(text);
            const std::vector<std::pair<std::string, std::string>> steps{{arg, code}, {"y", "EV"}};
            const auto want = stepwise(steps);  // its leaves view steps
            const std::string what = std::string(arg) + " !" + code;
            EXPECT_EQ(failOf(got.r), failOf(want.first)) << what;
            EXPECT_EQ(showStack(StackView(got.stack)), showStack(StackView(want.second))) << what;
            ASSERT_EQ(got.stack.size(), want.second.size()) << what;
            for (std::size_t k = 0; k < got.stack.size(); ++k) EXPECT_EQ(got.stack[k].depth, want.second[k].depth) << what;
            // The index of the next token: after all four, or after the failing build.
            EXPECT_EQ(got.next, want.first.ok ? 5u : 3u) << what;
        }
    // Escaped arguments one after another keep their own texts.
    EXPECT_EQ(showStack(StackView(importIt(V + "^a&38;b ^c&32;d ^e&38;f !EV").stack)),
              "[Eelem e&f,Txt \"c d\",Txt \"a&b\"]");
    // A push at the end of the text, and one before a version or stop token.
    EXPECT_EQ(showStack(StackView(importIt(V + "^x").stack)), "[Txt \"x\"]");
    const ScanResult stop = importIt(V + "^x .\n^y !EV\n");
    EXPECT_EQ(showStack(StackView(stop.stack)), "[Txt \"x\"]");
    EXPECT_EQ(stop.next, 3u);
}

TEST(Loading, NamesThatLookLikeNumbersStillReadAsNames) {
    for (const char* n : {"42", "007", "-0", "$T", "$F", "-2147483648", "99999999999"}) {
        EXPECT_EQ(*loadExpr(dumpExpr(Expr::Var{n})).v, Expr(Expr::Var{n})) << n;
        Theory t = nmdNullPrfCtxt(n);
        const auto back = loadPX(dumpPX(t));
        ASSERT_TRUE(back.r.ok) << back.r.msg;
        EXPECT_EQ(back.v->thryName, n);
    }
    // Numbers still read as numbers.
    EXPECT_EQ(failOf(loadExpr("^x !EN").r).substr(0, 14), "popNum: stack ");
}

TEST(Loading, DeepNestingIsRefused) {
    std::string text;
    for (int i = 0; i < kMaxTermDepth + 5; ++i) text += "^P !PV ";
    text += "!PT";
    for (int i = 0; i < kMaxTermDepth + 5; ++i) text += " !PI";
    EXPECT_EQ(failOf(loadPred(text).r), std::string("importScan failed: ") + kNestingMessage);
    std::string ok = "!PT";
    for (int i = 0; i < 100; ++i) ok += " !PN";
    EXPECT_TRUE(loadPred(ok).r.ok);
    // Strategies nest the same way: Assume(TRUE, Assume(TRUE, ... NoStrategy)).
    std::string sg;
    for (int i = 0; i < kMaxTermDepth + 5; ++i) sg += "!PT ";
    sg += "!?x";
    for (int i = 0; i < kMaxTermDepth + 5; ++i) sg += " !?A";
    EXPECT_EQ(failOf(loadSG(sg).r), std::string("importScan failed: ") + kNestingMessage);
}

// A count below zero is refused before any item is read (counting down from
// the least number would overflow); one beyond the stack runs out of items.
TEST(Loading, NegativeAndOversizedCountsAreRefused) {
    EXPECT_EQ(failOf(loadSC("^ ^-2147483648 ^ !Cf").r), "popList: negative item count -2147483648");
    EXPECT_EQ(failOf(loadExpr("!ET ^-1 !EP").r), "popList: negative item count -1");
    EXPECT_EQ(failOf(loadIt(popLawTable, "^-2147483648 !LM").r), "popAList: negative item count -2147483648");
    EXPECT_EQ(failOf(loadPT("^-3 !MP").r), "popAList: negative item count -3");
    EXPECT_EQ(failOf(loadExpr("!ET ^2147483647 !EP").r), "popList: too few stack items");
    Stack preds{mkElem<se::Pelem>(pv("P"))};
    EXPECT_EQ(popPList(INT32_MIN, StackView(preds)).r.msg, "popPList: negative item count -2147483648");
}

// A message quotes at most the first 80 characters of a token, then "...".
TEST(Loading, LongTokensAreCutInMessages) {
    const std::string big(10'000'000, 'x');
    const std::string shown = std::string(80, 'x') + "...";
    EXPECT_EQ(failOf(loadExpr("^" + big + " !EN").r),
              "popNum: stack top (\nStr'" + shown + "'\n) not a num : Str'" + shown + "'");
    EXPECT_EQ(failOf(loadExpr("!" + big).r), "importScan failed: bad build code: \"" + shown + "\", stack(\n\n)");
    EXPECT_EQ(failOf(loadPX("v" + big + "\n").r), "importScan(2.2) failed -- incompatible version: " + shown);
    const std::string badSpec = big + " zz";
    Stack bad{mkElem<se::Txt>(TxtLeaf{badSpec})};
    EXPECT_EQ(popLS(StackView(bad)).r.msg, "popLS: invalid lang. spec '" + shown + "'");
    // Characters, not bytes; a token of 80 characters is shown whole.
    std::string wide;
    for (int i = 0; i < 100; ++i) wide += "\xC3\xA9";
    EXPECT_EQ(shownToken(wide), wide.substr(0, 160) + "...");
    EXPECT_EQ(shownToken(big.substr(0, 80)), big.substr(0, 80));
}

// A table key is a path of one trie node per character, walked, compared,
// written and released in loops: a key of any length loads, and what a
// save writes loads back equal.
TEST(Loading, LongTableKeysLoad) {
    const std::string name(1'000'000, 'k');
    std::string wide;
    for (int i = 0; i < 300'000; ++i) wide += "\xC3\xA9";
    for (const std::string& key : {name, wide}) {
        const Trie<Pred> t = tupdate(key + "b", pv("Q"), tupdate(key, pv("P"), Trie<Pred>()));
        const std::string text = dumpPT(t);
        const auto back = loadPT(text);
        ASSERT_TRUE(back.r.ok) << back.r.msg.substr(0, 200);
        EXPECT_EQ(*back.v, t);
        EXPECT_EQ(dumpPT(*back.v), text);
    }
    // Inside a theory too, as a conjecture's and a constant's name.
    Theory t = nmdNullPrfCtxt("T");
    t.preds = tupdate(name, pv("P"), Trie<Pred>());
    t.consts = tupdate(name, Expr(Expr::T{}), Trie<Expr>());
    t.conjectures = tupdate(name, Law{pv("P"), SideCond::SCtrue{}}, Trie<Law>());
    const auto back = loadPX(dumpPX(t));
    ASSERT_TRUE(back.r.ok) << back.r.msg.substr(0, 200);
    EXPECT_EQ(*back.v, t);
}

TEST(Theories, EmptyTheoryText) {
    const std::string t = dumpPX(nmdNullPrfCtxt("X"));
    EXPECT_EQ(t, V + "^X ^0 ^0 ^0 !MK\n^0 !ME\n^0 !ME\n^0 !MP\n^0 !MK\n^0 !MO\n^0 !MG\n^0 !MK\n^0 !LM\n^0 !ML\n^0 "
                     "!MT\n!@\n");
    const auto back = loadPX(t);
    ASSERT_TRUE(back.r.ok) << back.r.msg;
    EXPECT_EQ(*back.v, nmdNullPrfCtxt("X"));
}

TEST(Proofs, NoStrategyProofAndBundles) {
    const Proof p{"Th", "c 1", pv("P"), SideCond::SCtrue{}, Strategy{Strategy::NoStrategy{}}, false, "Ann"};
    EXPECT_EQ(dumpPF(p), V + "^Th ^c&32;1 ^P !PV\n!CT\n!?x\n^$F ^0 ^Naa !!\n");
    EXPECT_EQ(dumpSG(Strategy{Strategy::NoStrategy{}}), V + "!?x\n");
    EXPECT_EQ(*loadPF(dumpPF(p)).v, p);
    EXPECT_EQ(exportIt(exportB, nullBinds), V + "^0 !MP\n^0 !ME\n^0 !MK\n^0 !MQ\n!B4\n");
    // loadPLT: a bundle, a bare proof, neither.
    const ProofBundle b{p, {nmdNullPrfCtxt("_PLT_a"), nmdNullPrfCtxt("_HYP_b")}};
    EXPECT_EQ(*loadPLT(dumpPLT(b)).v, b);
    EXPECT_EQ(*loadPLT(dumpPF(p)).v, (ProofBundle{p, {}}));
    EXPECT_EQ(failOf(loadPLT("").r), "popPF: empty stack");
    EXPECT_EQ(failOf(loadPLT(dumpPX(nmdNullPrfCtxt("T"))).r), "popPF: stack top (\nTheory'T'\n) not a proof");
    EXPECT_EQ(failOf(loadPX(dumpPLT(b)).r), "popPX: stack top (\n(Proof,[Theory])\n) not a proof-context");
}

TEST(BuildTable, HoldsEveryCode) {
    // The 152 codes ("EM" and the code of Build among them) and the eight
    // added ones: "EMP", "ETH", "P!", "PSP", "CYT", "CET", "CfT", "CDT".
    EXPECT_EQ(buildTableSize(), 152u + 8u);
}

}  // namespace
}  // namespace pel
