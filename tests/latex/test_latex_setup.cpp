/*
 * Pins the numbering of the symbols, the LaTeX and ASCII spelling tables, and the lookups that a
 * layout builds from them. The checks build on each other: symbol positions serve as row numbers
 * of the LaTeX table, and the distinct texts counted in the tables reappear as the key counts of
 * the layout's tries. Several symbols may share one spelling, so a text lookup must settle on one
 * of them, and the tables of cases fix which one. Small hand-made layouts then show the pairing
 * rules without the full tables, and a last test checks that copying a layout does not rebuild its
 * lookups.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "core/Tables.h"
#include "latex/LaTeXLayout.h"
#include "latex/Symbol.h"
#include "latex/SymbolTables.h"

using namespace pel;

namespace {

using S = Symbol;

int pos(Symbol s) { return static_cast<int>(s); }

// Counts distinct keys, not table rows: rows that share a text end up under one key of the trie,
// so the result can be smaller than the table it was built from.
template <class V>
std::size_t keyCount(const TextLookup<V>& l) {
    return flattenTrie(l.table).size();
}

}  // namespace

// ---------------------------------------------------------------------------
// Symbols

TEST(Symbols, PositionsOrderAndNames) {
    // The positions fall into three runs: 0 to 39, 40 to 45 and 46 to 123. Their lengths 40, 6 and
    // 78 are the row counts of the rigid, semi-rigid and fluid tables, so inserting a symbol
    // shifts every later position and row.
    EXPECT_EQ(pos(S::ABRDEF), 0);
    EXPECT_EQ(pos(S::XI), 39);
    EXPECT_EQ(pos(S::ASSUME), 40);
    EXPECT_EQ(pos(S::RHS2LHS), 45);
    EXPECT_EQ(pos(S::AND), 46);
    EXPECT_EQ(pos(S::WHERE), 123);
    // The groups do not follow the alphabet across their borders.
    EXPECT_LT(S::XI, S::ASSUME);
    EXPECT_LT(S::RHS2LHS, S::AND);
    EXPECT_NE(S::AND, S::LAND);
    EXPECT_EQ(symbolName(S::REDUCE2), "REDUCE2");
    EXPECT_EQ(symbolName(S::ABRDEF), "ABRDEF");
    EXPECT_EQ(symbolName(S::LHS2RHS), "LHS2RHS");
    EXPECT_EQ(symbolName(S::WHERE), "WHERE");
}

// ---------------------------------------------------------------------------
// Symbol tables

TEST(SymbolTables, RowsAndOrder) {
    EXPECT_EQ(rigidSymLTXTbl().size(), 40u);
    EXPECT_EQ(semiRigidSymLTXTbl().size(), 6u);
    EXPECT_EQ(fuzzFluidSymLTXTbl().size(), 78u);
    EXPECT_EQ(asciiLaTeXMapping().size(), 20u);
    const SymTextTable& ltx = fuzzSymLTXTbl();
    const SymTextTable& asc = lmvlSymASCTbl();
    // These two are ASSERT, not EXPECT, because the loop below indexes both tables up to the size
    // of the first; a shorter ASCII table would otherwise be read past its end.
    ASSERT_EQ(ltx.size(), 124u);
    ASSERT_EQ(asc.size(), 124u);
    // Row n holds symbol n - 1; the ASCII table holds each symbol once.
    std::set<Symbol> seen;
    for (std::size_t i = 0; i < ltx.size(); ++i) {
        EXPECT_EQ(pos(ltx[i].first), static_cast<int>(i));
        seen.insert(asc[i].first);
    }
    EXPECT_EQ(seen.size(), 124u);
    // ABRDEF has position 0 but stands in the second ASCII row, so a position must not be used as
    // an index into this table.
    EXPECT_EQ(asc[0].first, S::ALSO);
    EXPECT_EQ(asc[1].first, S::ABRDEF);
    // The joined table is the three group tables in order.
    EXPECT_EQ(ltx, append(append(rigidSymLTXTbl(), semiRigidSymLTXTbl()), fuzzFluidSymLTXTbl()));
    EXPECT_TRUE(ltx.sameAs(fuzzSymLTXTbl()));  // formed once

    // The exceptions to alphabetical order in the ASCII table, by row.
    auto ascRow = [&](Symbol s) {
        // Gives the row counted from 1, which leaves 0 free to mean that the symbol has no row.
        for (std::size_t i = 0; i < asc.size(); ++i)
            if (asc[i].first == s) return static_cast<int>(i) + 1;
        return 0;
    };
    EXPECT_EQ(ascRow(S::ASSUME), 4);
    EXPECT_EQ(ascRow(S::ASSIGN), 5);
    EXPECT_EQ(ascRow(S::INTEGER), 42);
    EXPECT_EQ(ascRow(S::INTCHOICE), 43);
    EXPECT_EQ(ascRow(S::PROJECT), 83);
    EXPECT_EQ(ascRow(S::SEQP), 104);
    EXPECT_EQ(ascRow(S::XI), 124);
}

TEST(SymbolTables, Spellings) {
    // Direct indexing works only because LaTeX row i holds the symbol at position i; the ASCII
    // table has no such order, so ascOf has to search and gives "?" when nothing matches.
    auto ltxOf = [](Symbol s) { return fuzzSymLTXTbl()[static_cast<std::size_t>(s)].second; };
    auto ascOf = [](Symbol s) {
        for (const auto& [sym, t] : lmvlSymASCTbl())
            if (sym == s) return t;
        return std::string("?");
    };
    struct Case {
        Symbol s;
        std::string ltx, asc;
    };
    // Trailing spaces count: ASSUME ends in a space in LaTeX but not in ASCII. DBLBACKSLASH and
    // ELAMBDA have different LaTeX texts but the same ASCII text, a single backslash.
    const Case cases[] = {
        {S::DBLBACKSLASH, "\\\\", "\\"},
        {S::ELAMBDA, "\\elambda", "\\"},
        {S::ASSUME, "Assume, then ", "Assume, then"},
        {S::LAWRED, "Reduce Law to Goal : ", "Reduce Law to Goal :"},
        {S::MAP, "\\ffun", "\\ffun"},
        {S::MAPSTO, "\\mapsto", "\\mapsto"},
        {S::PFALSE, "false", "false"},
        {S::PTRUE, "true", "true"},
        {S::STPRED, "&&", "&&"},
        {S::SSTPRED, "\\&", "&"},
        {S::ELSE, "\\ELSE", "else"},
        {S::IF, "\\IF", "if"},
        {S::LET, "\\LET", "let"},
        {S::THEN, "\\THEN", "then"},
        {S::NEQ, "\\neq", "/="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ltxOf(c.s), c.ltx) << symbolName(c.s);
        EXPECT_EQ(ascOf(c.s), c.asc) << symbolName(c.s);
    }
    // Distinct texts.
    std::set<std::string> l, a;
    for (const auto& r : fuzzSymLTXTbl()) l.insert(r.second);
    for (const auto& r : lmvlSymASCTbl()) a.insert(r.second);
    // With 124 rows each, 101 distinct LaTeX texts mean that 23 rows repeat an earlier spelling,
    // and 86 distinct ASCII texts mean that 38 do.
    EXPECT_EQ(l.size(), 101u);
    EXPECT_EQ(a.size(), 86u);
}

// ---------------------------------------------------------------------------
// Layout

TEST(LaTeXLayout, DefaultFieldsAndCounts) {
    const LaTeXLayout& d = defaultLaTeXLayout();
    EXPECT_EQ(&d, &defaultLaTeXLayout());  // built once
    EXPECT_EQ(d.lineLength, 45);
    EXPECT_EQ(d.indentLength, 4);
    EXPECT_FALSE(d.wantBindings);
    EXPECT_TRUE(d.symAltx.sameAs(fuzzSymLTXTbl()));
    EXPECT_TRUE(d.symAasc.sameAs(lmvlSymASCTbl()));
    EXPECT_TRUE(d.ascAltx.sameAs(asciiLaTeXMapping()));
    EXPECT_EQ(keyCount(d.ltx2sym), 101u);
    EXPECT_EQ(keyCount(d.asc2sym), 86u);
    // The text-to-text lookups also take in the 20 rows of the extra mapping. LaTeX keys grow from
    // 101 to 121, so each row adds one; ASCII keys grow only from 86 to 98, so 8 rows land on a
    // key that is already there.
    EXPECT_EQ(keyCount(d.asc2ltx), 98u);
    EXPECT_EQ(keyCount(d.ltx2asc), 121u);
    for (int i = 0; i < kSymbolCount; ++i) {
        EXPECT_TRUE(d.sym2ltx(static_cast<Symbol>(i)).has_value());
        EXPECT_TRUE(d.sym2asc(static_cast<Symbol>(i)).has_value());
    }
}

TEST(LaTeXLayout, DefaultLookups) {
    const LaTeXLayout& d = defaultLaTeXLayout();
    const std::string bs = "\\";
    const std::optional<std::string> none;

    struct SymCase {
        std::string key;
        std::optional<Symbol> ltx2sym, asc2sym;
    };
    // Each key is looked up in both notations, and nullopt means that the notation lacks that
    // text. Where symbols share a text the winner matters: LAND is written \land, yet reading
    // \land gives AND, so going from symbol to text and back need not return the same symbol.
    const SymCase symCases[] = {
        {"\\land", S::AND, std::nullopt},  // not LAND
        {"\\intchoice", S::INTCHOICE, std::nullopt},  // not NDETC
        {"\\extchoice", S::EC, std::nullopt},
        {"}", S::CLOSEBRACE, S::CLOSEBRACE},
        {"[", S::OPENBRACKET, S::OPENBRACKET},
        {"::=", S::COLONCOLONEQUALS, S::COLONCOLONEQUALS},
        {"|", S::VERT, S::PIPE},
        {"{", S::OPENBRACE, S::MAPSTOSTART},  // ASCII: not OPENBRACE
        {"/", S::SLASH, S::SEPSLASH},         // ASCII: not SLASH
        {"==", S::ABRDEF, S::ABRDEF},
        {bs, std::nullopt, S::DBLBACKSLASH},
        {"\\\\", S::DBLBACKSLASH, std::nullopt},
        {"/\\", std::nullopt, S::AND},
        {"land", std::nullopt, std::nullopt},
    };
    for (const SymCase& c : symCases) {
        EXPECT_EQ(d.ltx2sym(c.key), c.ltx2sym) << c.key;
        EXPECT_EQ(d.asc2sym(c.key), c.asc2sym) << c.key;
    }

    EXPECT_EQ(d.sym2ltx(S::NEQ), "\\neq");
    EXPECT_EQ(d.sym2asc(S::NEQ), "/=");
    EXPECT_EQ(d.sym2ltx(S::LAND), "\\land");
    EXPECT_EQ(d.sym2asc(S::DBLBACKSLASH), bs);

    struct TextCase {
        std::string key;
        std::optional<std::string> asc2ltx, ltx2asc;
    };
    // On a shared key the symbol's own pair beats the extra mapping, and the two directions are
    // decided separately. So "then" as LaTeX gives "->", while "->" as ASCII gives \fun. Keys are
    // matched whole, backslash included: "cup" is known, \cup is not.
    const TextCase textCases[] = {
        {"/=", "\\neq", none},
        {"\\neq", none, "/="},
        {"cup", none, "union"},
        {"union", "cup", none},
        {"leq", none, "<="},
        {"<=", "leq", none},  // ltx2asc of "<=" is none
        {"times", none, "*"},
        {"*", "times", none},  // ltx2asc of "*" is none
        {"neq", none, "//="},
        {"\\cup", none, none},
        {"/", "/", "/"},              // the pair of SLASH, not "div"
        {"->", "\\fun", none},        // the pair of FUN, not "then"
        {"in", "\\in", "in"},
        {"|~|", "\\intchoice", none},
        {"then", "\\THEN", "->"},     // no symbol has the LaTeX text "then"
        {bs, "\\\\", none},           // DBLBACKSLASH first of five, not "setminus"
        {"setminus", none, bs},
        {"\\\\", none, bs},
        {"Assume, then", "Assume, then ", none},
        {"Assume, then ", none, "Assume, then"},
    };
    for (const TextCase& c : textCases) {
        EXPECT_EQ(d.asc2ltx(c.key), c.asc2ltx) << c.key;
        EXPECT_EQ(d.ltx2asc(c.key), c.ltx2asc) << c.key;
    }
}

TEST(LaTeXLayout, OtherTables) {
    // NEQ only in the LaTeX table, IN only in the ASCII table: no pair. AND
    // has two ASCII rows: one pair, with the smaller ASCII text.
    const LaTeXLayout l = mkLaTeXLayout(
        10, 2, true, {{S::NEQ, "\\neq"}, {S::AND, "\\land"}},
        {{S::AND, "and"}, {S::IN, "in"}, {S::AND, "&"}}, {{"cup", "union"}});
    EXPECT_EQ(l.lineLength, 10);
    EXPECT_EQ(l.indentLength, 2);
    EXPECT_TRUE(l.wantBindings);
    // Only two keys remain. AND pairs \land with "&", which sorts before "and", and the extra row
    // is turned round so that "union" leads to "cup"; NEQ and IN each lack a partner and add
    // nothing.
    EXPECT_EQ(flattenTrie(l.asc2ltx.table),
              (TrieEntries<std::string>{{"&", "\\land"}, {"union", "cup"}}));
    EXPECT_EQ(l.ltx2asc("\\land"), "&");
    EXPECT_EQ(l.ltx2asc("\\neq"), std::nullopt);
    // The spelling left out of the pairing can still be read: "and" and "&" are both rows for AND,
    // and only the text-to-text lookup narrows them to one.
    EXPECT_EQ(l.asc2sym("and"), S::AND);
    EXPECT_EQ(l.asc2sym("in"), S::IN);
    // Two pairs of one symbol: sorted ("&" first), the root of three pairs
    // is the first, so the search meets it first.
    EXPECT_EQ(l.sym2asc(S::AND), "&");
    EXPECT_EQ(l.sym2ltx(S::IN), std::nullopt);

    // Three empty tables: every lookup gives none.
    const LaTeXLayout e = mkLaTeXLayout(45, 4, false, {}, {}, {});
    EXPECT_EQ(e.ltx2sym("\\land"), std::nullopt);
    // The empty text is an ordinary missing key here, not a match at the root of the empty trie.
    EXPECT_EQ(e.asc2sym(""), std::nullopt);
    EXPECT_EQ(e.sym2ltx(S::AND), std::nullopt);
    EXPECT_EQ(e.sym2asc(S::AND), std::nullopt);
    EXPECT_EQ(e.asc2ltx("union"), std::nullopt);
    EXPECT_EQ(e.ltx2asc("cup"), std::nullopt);
}

TEST(LaTeXLayout, CopiesShareLookups) {
    LaTeXLayout narrow = defaultLaTeXLayout();
    // Only the copy gets the new width. The lookups do not depend on lineLength, so a layout can
    // be narrowed this way without building its tries again.
    narrow.lineLength = 20;
    EXPECT_TRUE(narrow.ltx2sym.table.sameAs(defaultLaTeXLayout().ltx2sym.table));
    EXPECT_TRUE(narrow.sym2ltx.tree.sameAs(defaultLaTeXLayout().sym2ltx.tree));
    EXPECT_EQ(narrow.ltx2sym("\\land"), S::AND);
}
