// User-defined constructs: templates, construct trees, and parsing uses.
#include <gtest/gtest.h>

#include "syntax/LangSyntax.h"
#include "syntax/Print.h"
#include "test_read_util.h"

namespace pel {

// Exercises user-defined syntax in three stages. A template string is parsed into a LangSpec,
// specs become prefix trees that are merged on their common beginnings, and langParse follows such
// a tree over prepared tokens to build a term whose printed text is compared. The later tests
// build their trees mostly from parsed templates, so a template error surfaces there too. Tokens
// and parser must be given the same tree, since the constructs' keywords and symbols are read from
// it. PrintTo stays in namespace pel, outside the unnamed one, so that gtest finds it by
// argument-dependent lookup and prints mismatched trees readably.
inline void PrintTo(const LPTree& t, std::ostream* os) { *os << "\n" << showLPT(0, t); }

namespace {

using namespace rtest;

const SynSpec N = SynSpec::SSNull{};
SynSpec tk(const char* t) { return SynSpec::SSTok{t}; }
SynSpec sp(const char* s) { return SynSpec::SSSep{s}; }
LElem lst(const LElem& e) { return LElem::LList{{e}}; }
LElem cnt(const LElem& e) { return LElem::LCount{{e}}; }

// Index 1 of the result holds the spec, index 0 the error text. A template that does not parse
// records a non-fatal failure and yields an empty LangSpec, so the calling test runs on instead of
// throwing from std::get.
LangSpec spec(const char* t) {
    auto r = parseLangSpec(t);
    EXPECT_EQ(r.index(), 1u) << t;
    return r.index() == 1 ? std::get<1>(r) : LangSpec{};
}

// ---- Templates ---------------------------------------------------------------------------

TEST(ReadLangTemplates, Shapes) {
    struct Case {
        const char* text;
        LangSpec expected;
    };
    // A template gives one piece before, between and after its slots, plus one separator piece for
    // each list or count slot. So "V := E" has two slots and three pieces, while "P V#;" has two
    // slots and four pieces, the third being the separator. Only the first * or # after the letter
    // marks repetition: in "T*#x" the separator is "#x".
    const Case cases[] = {
        {"V := E", {{lVarSpec(), lExprSpec()}, {N, tk(":="), N}}},
        {"{ V*, }", {{lst(lVarSpec())}, {tk("{"), sp(","), tk("}")}}},
        {"V*,", {{lst(lVarSpec())}, {N, sp(","), N}}},
        {"P V#;", {{lPredSpec(), cnt(lVarSpec())}, {N, N, sp(";"), N}}},
        {"V*", {{lst(lVarSpec())}, {N, sp(""), N}}},
        {"T*#x", {{lst(lTypeSpec())}, {N, sp("#x"), N}}},
        {"E E", {{lExprSpec(), lExprSpec()}, {N, N, N}}},
        {"skip", {{}, {tk("skip")}}},
        {"if P then P", {{lPredSpec(), lPredSpec()}, {tk("if"), tk("then"), N}}},
        {"V Vx", {{lVarSpec()}, {N, tk("Vx")}}},
        {"VV Q*x V+ :=", {{}, {tk("VV")}}},  // fails below: tokens in a row
        {"  \tV\n:=  E \n", {{lVarSpec(), lExprSpec()}, {N, tk(":="), N}}},
    };
    for (const Case& c : cases) {
        // rfind at position 0 is a prefix test. The row is left out because spec() would record a
        // failure for it; "V Vx" does not match and is still checked.
        if (std::string(c.text).rfind("VV", 0) == 0) continue;
        EXPECT_EQ(spec(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(lTypeSpec(), LElem(LElem::LType{Type::Tvar{"T"}}));
    EXPECT_EQ(lExprSpec(), LElem(LElem::LExpr{Expr::Evar{"E"}}));
    EXPECT_EQ(lPredSpec(), LElem(LElem::LPred{Pred::Pvar{"P"}}));
}

TEST(ReadLangTemplates, Failures) {
    // Returning "ok" on success turns an unexpected parse into a readable mismatch.
    auto failure = [](const char* t) {
        auto r = parseLangSpec(t);
        return r.index() == 0 ? std::get<0>(r) : std::string("ok");
    };
    EXPECT_EQ(failure(""), "parseSynSpec: empty spec");
    EXPECT_EQ(failure(" \t\n "), "parseSynSpec: empty spec");
    // Only one piece fits between two slots, so adjacent tokens are rejected and the first such
    // pair is named. "Vx" and "Q*x" count as whole tokens here, not as slots.
    EXPECT_EQ(failure("a b"), "parseSynSpec: double tokens: 'a' 'b'");
    EXPECT_EQ(failure("if then P"), "parseSynSpec: double tokens: 'if' 'then'");
    EXPECT_EQ(failure("x Vx"), "parseSynSpec: double tokens: 'x' 'Vx'");
    EXPECT_EQ(failure("VV Q*x"), "parseSynSpec: double tokens: 'VV' 'Q*x'");
}

TEST(ReadLangTemplates, PrintedTemplatesReadBack) {
    for (const char* t : {"V := E", "{ V*, }", "V*,", "P V#;", "V*", "E E", "skip", "if P then P else P fi",
                          "var V*, := E*, end", "T x T"}) {
        const LangSpec s = spec(t);
        // Specs are compared rather than strings, so the printed form may differ from the input in
        // spacing as long as it reads back to the same value.
        EXPECT_EQ(spec(showLangSpec(s).c_str()), s) << t << " printed as " << showLangSpec(s);
    }
}

// ---- Construct trees -----------------------------------------------------------------------------

LPTree leaf(const char* name, List<SynSpec> syn) { return LPTree::LPLeaf{name, syn}; }
// A list node with a single branch. Nested calls spell out one path from the first thing parsed
// down to the leaf.
LPTree one(LParseSpec s, LPTree sub) { return LPTree::LPList{{{s, sub}}}; }
// End marks the branch taken when a construct is complete at a node where others may go on.
const LParseSpec Var = LParseSpec::LPSVar{}, Exp = LParseSpec::LPSExpr{}, Prd = LParseSpec::LPSPred{},
                 End = LParseSpec::LPSNull{};
LParseSpec ptok(const char* t) { return LParseSpec::LPSTok{t}; }

TEST(ReadLangTrees, SingleConstructs) {
    const List<SynSpec> asgSyn{N, tk(":="), N};
    // Empty pieces add no node to the path, but the leaf keeps the full piece list, empty ones
    // included.
    EXPECT_EQ(lang2tree("asg", spec("V := E")), one(Var, one(ptok(":="), one(Exp, leaf("asg", asgSyn)))));
    EXPECT_EQ(lang2tree("s", spec("skip")), one(ptok("skip"), leaf("s", {tk("skip")})));
    EXPECT_EQ(lang2tree("l", spec("{ E*, }")),
              one(ptok("{"), one(LParseSpec::LPSList{Exp, ","}, one(ptok("}"), leaf("l", {tk("{"), sp(","), tk("}")})))));
    EXPECT_EQ(lang2tree("c", spec("P V#;")),
              one(Prd, one(LParseSpec::LPSCount{Var, ";"}, leaf("c", {N, N, sp(";"), N}))));

    // Specifications without the template layout.
    const LangSpec noPieces{{lVarSpec()}, {}};
    // One slot with no pieces at all still gives a tree, with ILLFORMED as a token and in the
    // leaf's name. Likewise a separator without a list before it becomes the token "BADSEP-,".
    EXPECT_EQ(lang2tree("bad", noPieces), one(ptok("ILLFORMED"), leaf("ILLFORMED-bad", {})));
    const LangSpec sepFirst{{lVarSpec()}, {sp(","), N}};
    EXPECT_EQ(lang2tree("b", sepFirst), one(ptok("BADSEP-,"), one(Var, leaf("b", {sp(","), N}))));
    const LangSpec emptyList{{LElem::LList{}}, {N, sp(","), N}};
    EXPECT_EQ(lang2tree("e", emptyList), one(End, one(ptok("ILLFORMED"), leaf("ILLFORMED-e", {N, sp(","), N}))));
}

TEST(ReadLangTrees, Merging) {
    // "V := E" is infix-shaped: merged by hand, it never enters a tree from a list.
    const LPTree t = lptmerge(lang2tree("asg", spec("V := E")), lang2tree("ifz", spec("V := E fi")));
    // The shared beginning V, ":=", E appears once and the tree splits after it: "fi" leads to ifz
    // and End to asg, with End sorted last.
    const LPTree expected = one(
        Var, one(ptok(":="), one(Exp, LPTree::LPList{{{ptok("fi"), leaf("ifz", {N, tk(":="), tk("fi")})},
                                                      {End, leaf("asg", {N, tk(":="), N})}}})));
    EXPECT_EQ(t, expected);

    // Two constructs with the same path end in one leaf that names both and has no pieces.
    EXPECT_EQ(langList2LPTree({{"a", spec("foo V")}, {"b", spec("foo V")}}),
              one(ptok("foo"), one(Var, leaf("AMBIGUOUS-\"a\"-\"b\"", {}))));
    EXPECT_EQ(langList2LPTree({}), LPTree());
    EXPECT_EQ(langList2LPTree({{"seq", spec("P ; P")}, {"dsg", spec("P |- P")}}), LPTree());

    // Branches come out sorted, whatever the order of the constructs.
    const LPTree u = langList2LPTree({{"z", spec("P zz")}, {"y", spec("E yy")}, {"x", spec("skip")}, {"w", spec("V ww")}});
    const auto& es = u.as<LPTree::LPList>().entries;
    // Fatal on a wrong size, because the indexing below needs four entries.
    ASSERT_EQ(es.size(), 4u);
    EXPECT_EQ(es[0].first, ptok("skip"));
    EXPECT_EQ(es[1].first, Var);
    EXPECT_EQ(es[2].first, Exp);
    EXPECT_EQ(es[3].first, Prd);

    // A leaf meeting a list takes its end entry, also over an existing one.
    const LPTree l = LPTree::LPList{{{Var, leaf("v", {})}, {End, leaf("old", {})}}};
    EXPECT_EQ(lptmerge(leaf("new", {}), l), (LPTree(LPTree::LPList{{{Var, leaf("v", {})}, {End, leaf("new", {})}}})));
    // The leaf wins on either side, so here the order of the arguments does not matter.
    EXPECT_EQ(lptmerge(l, leaf("new", {})), lptmerge(leaf("new", {}), l));

    const Trie<LangSpec> table = lbuild(TrieEntries<LangSpec>{{"ifz", spec("V := E fi")}, {"asg", spec("V := E")}});
    // The table drops the infix-shaped asg just as a list does; ifz stays because of its closing
    // "fi".
    EXPECT_EQ(langTable2LPTree(table), lang2tree("ifz", spec("V := E fi")));
    EXPECT_EQ(langTable2LPTree(lbuild(TrieEntries<LangSpec>{{"b", spec("foo V")}, {"a", spec("foo V")}})),
              one(ptok("foo"), one(Var, leaf("AMBIGUOUS-\"a\"-\"b\"", {}))));
}

TEST(ReadLangTrees, Texts) {
    EXPECT_EQ(showLPT(0, LPTree()), " LP-NIL");
    EXPECT_EQ(showLPT(2, LPTree()), ".. LP-NIL");
    // Each branch is indented one step more than its node, and the subtree four more: 0, 1, 5, 6,
    // 10, 11, 15. The leaf joins its pieces with commas, so two empty ones around ":=" print as
    // [,:=,].
    EXPECT_EQ(showLPT(0, lang2tree("asg", spec("V := E"))),
              " LP-LIST(1)\n"
              ". LPSVar -> \n"
              "..... LP-LIST(1)\n"
              "...... LPSTok \":=\" -> \n"
              ".......... LP-LIST(1)\n"
              "........... LPSExpr -> \n"
              "............... LP-LEAF asg [,:=,]");
    EXPECT_EQ(mkSepList(',', {"a", "b", "c"}), "a,b,c");
    EXPECT_EQ(mkSepList(',', {"a"}), "a");
    EXPECT_EQ(mkSepList(',', {}), "");
    // The separator is an element put between the inner sequences, so this works for integers as
    // well as characters.
    EXPECT_EQ(mkSepList(0, std::vector<std::vector<int>>{{1, 2}, {3}}), (std::vector<int>{1, 2, 0, 3}));
}

// ---- Parsing uses ------------------------------------------------------------------------------------

// Tokens as a reader prepares them with the constructs' keywords and key
// symbols added to its tables.
PosTokens langToks(std::string_view text, const LPTree& tree) {
    const auto [kws, ksyms] = languageKeys(tree);
    Trie<Unit> keywords = peKeywords(), keysyms = peKeysymbols();
    // The constructs' words are added to the standard tables, so ordinary terms inside a use are
    // still tokenized as usual.
    for (const std::string& k : kws) keywords = tupdate(k, Unit{}, keywords);
    for (const std::string& k : ksyms)
        if (!k.empty()) keysyms = tupdate(k, Unit{}, keysyms);
    return prepare(text, keywords, keysyms);
}

// Gives the printed term, or "FAIL " and the error text, so callers can compare plain strings. The
// one tree goes to the tokenizer, the context and langParse alike.
std::string use(std::string_view text, const LPTree& tree) {
    const SyntaxCtxt ctx(testPrecs(), tree);
    auto o = runOn(langToks(text, tree), [&](TokenState& st) { return langParse(st, ctx, tree); });
    if (o.value) return showTEP(0, *o.value);
    return "FAIL " + o.error.text();
}

TEST(ReadLangUse, Constructs) {
    const LPTree asg = lang2tree("asg", spec("V := E"));
    EXPECT_EQ(use("`x := y + 1`", asg),
              "TEPlang \"asg\" [(\"V\",TEPname \"x\"),(\"E\",TEPinfix 250 \"+\" (TEPname \"y\") (TEPnum 1))] [,:=,]");

    // "skip" is a beginning of "skip V", so after the keyword the tree offers both a V branch and
    // End. The closing backquote selects s1, a name selects s2.
    const LPTree skips = langList2LPTree({{"s1", spec("skip")}, {"s2", spec("skip V")}});
    EXPECT_EQ(use("`skip`", skips), "TEPlang \"s1\" [] [skip]");
    EXPECT_EQ(use("`skip x`", skips), "TEPlang \"s2\" [(\"V\",TEPname \"x\")] [skip,]");

    const LPTree lists = langList2LPTree({{"vs", spec("vars V*, end")}, {"one", spec("one V* stop")},
                                          {"ts", spec("types T#; end")}, {"ps", spec("all P*, end")}});
    // A repeated slot binds all its elements as one list, under the slot's template spelling with
    // its separator, here "V*,".
    EXPECT_EQ(use("`vars a, b, c end`", lists),
              "TEPlang \"vs\" [(\"V*,\",TEPllist [TEPname \"a\",TEPname \"b\",TEPname \"c\"])] [vars,,,end]");
    EXPECT_EQ(use("`one a stop`", lists), "TEPlang \"one\" [(\"V*\",TEPllist [TEPname \"a\"])] [one,,stop]");
    EXPECT_EQ(use("`types Z; P B end`", lists),
              "TEPlang \"ts\" [(\"T#;\",TEPllist [TEPname \"Z\",TEPtset (TEPname \"B\")])] [types,;,end]");
    EXPECT_EQ(use("`all P /\\ Q, R end`", lists).rfind("TEPlang \"ps\" [(\"P*,\",TEPllist [TEPinfix 80", 0), 0u);
    // A separator must be followed by another element, so the trailing comma fails. With the empty
    // separator of "V*", a second element is not accepted either.
    EXPECT_EQ(use("`vars a, end`", lists).substr(0, 4), "FAIL");
    EXPECT_EQ(use("`one a b stop`", lists).substr(0, 4), "FAIL");

    const LPTree amb = langList2LPTree({{"a", spec("foo V")}, {"b", spec("foo V")}});
    // Ambiguity is no parse error: the use succeeds under the combined name, with its bindings
    // kept and an empty piece list.
    EXPECT_EQ(use("`foo x`", amb), "TEPlang \"AMBIGUOUS-\\\"a\\\"-\\\"b\\\"\" [(\"V\",TEPname \"x\")] []");
}

TEST(ReadLangUse, Failures) {
    const LPTree asg = lang2tree("asg", spec("V := E"));
    {
        auto o = runOn(termToks("x"), [&](TokenState& st) { return langParse(st, SyntaxCtxt(), asg); });
        EXPECT_FALSE(o.value);
        // Without an opening backquote nothing is consumed, which leaves a caller free to try
        // another alternative at the same token.
        EXPECT_EQ(o.consumed, 0u);
        EXPECT_EQ(o.error.expected, std::vector<std::string>{"invalid lang. syntax"});
    }
    const std::string none = use("`x`", LPTree());
    EXPECT_NE(none.find("; No User-Specified Language Constructs"), std::string::npos) << none;

    const std::string after = use("`x = y`", asg);
    // The message lists what was bound before the failure: x had filled V when "=" came instead of
    // ":=".
    EXPECT_NE(after.find("; langParse fails after [(\"V\",TEPname \"x\")]"), std::string::npos) << after;
    EXPECT_NE(after.find("the-token::="), std::string::npos) << after;

    const std::string open = use("`x := y", asg);
    // The input is seven characters long, so its end is reported at column 8. Opening and closing
    // quote are the same token, hence "lquote" as what was expected.
    EXPECT_EQ(open.substr(0, 35), "FAIL (1,8): unexpected end of input") << open;
    EXPECT_NE(open.find("lquote"), std::string::npos) << open;

    // Built by hand to get a list whose elements are a bare token rather than a slot.
    const LPTree bad = LPTree::LPList{{{LParseSpec::LPSList{ptok("x"), ","}, leaf("bad", {})}}};
    const std::string invalid = use("`x`", bad);
    EXPECT_NE(invalid.find("; invalid LParseSpec:LPSList (LPSTok \"x\") \",\""), std::string::npos) << invalid;
}

TEST(ReadLangUse, InsideTerms) {
    const LPTree asg = lang2tree("asg", spec("V := E"));
    const SyntaxCtxt ctx(testPrecs(), asg);
    const ReadResult<TEP> r = readTEP(ctx, langToks("`x := y` /\\ P", asg));
    EXPECT_EQ(shown(r).substr(0, 32), "TEPinfix 80 \"/\\\\\" (TEPlang \"asg\"");
    // A failed use is abandoned: the failure is reported at the backquote.
    const ReadResult<TEP> f = readTEP(ctx, langToks("a /\\ `x = y`", asg));
    // The mismatch itself is at "=" in column 9, yet the position given is column 6, where the use
    // begins.
    EXPECT_EQ(shown(f).substr(0, 11), "FAIL (1,6):");
    // Constructs nest, within the nesting limit.
    std::string deep;
    // Each opening puts the next use inside the E slot of the one before, 3000 deep. The expected
    // outcome is the nesting message, not exhausted stack.
    for (int k = 0; k < 3000; ++k) deep += "`x := ";
    deep += "y";
    for (int k = 0; k < 3000; ++k) deep += "`";
    EXPECT_NE(shown(readTEP(ctx, langToks(deep, asg))).find(kNestingMessage), std::string::npos);
}

// A run of backquotes with constructs that begin with a predicate and with
// an expression slot: each backquote is tried as both, which once doubled
// the work per backquote.
TEST(ReadLangUse, RunsOfBackquotesFailAsUsual) {
    const LPTree tree = langList2LPTree({{"seq", spec("P ;; P")}, {"asg", spec("E := E fi")}});
    const SyntaxCtxt ctx(testPrecs(), tree);
    auto run = [&](int n) { return shown(readTEP(ctx, langToks(std::string(static_cast<std::size_t>(n), '`'), tree))); };
    const std::string usual = run(2);
    // Fatal, since this text is the reference for the longer runs below.
    ASSERT_EQ(usual.substr(0, 36), "FAIL (1,1): unexpected end of input;") << usual;
    EXPECT_NE(usual.find("; langParse fails after []"), std::string::npos) << usual;
    EXPECT_EQ(run(20), usual);
    // If each backquote doubled the work, 40 of them would take about 2^40 attempts, so a
    // regression would show as a test that hangs. Equal text also means that the message does not
    // depend on the length of the run.
    EXPECT_EQ(run(40), usual);
    EXPECT_EQ(run(1000), usual);
}

}  // namespace
}  // namespace pel
