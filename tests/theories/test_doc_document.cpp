// The theory document reader and writer: header, sections, failures, and
// reading back what the writer wrote.
#include <gtest/gtest.h>

#include "engine/DSL.h"
#include "syntax/LangSyntax.h"
#include "syntax/Print.h"
#include "theories/DocTextParser.h"
#include "theories/Theory2Txt.h"

namespace pel {
namespace {

LangSpec spec(std::string_view text) { return std::get<1>(parseLangSpec(text)); }

// The default list of known theories. A document with an empty SYNTAXFROM still gets the root
// theory as its dependency.
List<Theory> root() { return List<Theory>{rootTheory()}; }

// A failed read is reported here but does not stop the test, since the fatal assertions cannot be
// used in a function that returns a value. The caller gets an empty Theory, so convVal is never
// applied to a failure.
Theory read(std::string_view text, const List<Theory>& ths = root()) {
    auto r = theoryTextParser(ths, "t.uttxt", text);
    EXPECT_FALSE(convFailed(r)) << convMsg(r);
    return convFailed(r) ? Theory() : convVal(r);
}
// The marker text makes a document that reads without error show up as a plain mismatch in the
// caller's comparison.
std::string failure(std::string_view text, const List<Theory>& ths = root()) {
    auto r = theoryTextParser(ths, "t.uttxt", text);
    return convFailed(r) ? convMsg(r) : "<no failure>";
}

// These failures concern the document as a whole and carry no position. The fourth text begins
// with SYNTAXFROM, but the first line is taken as the header whatever it holds, so LAWS counts as
// its first section.
TEST(DocDocument, DocumentLevelMessages) {
    EXPECT_EQ(failure(""), "No theory sections found");
    EXPECT_EQ(failure("T 1\n"), "No theory sections found");
    EXPECT_EQ(failure("T 1\nLAWS\n \"a\" | P\n"), "First section must be SYNTAXFROM");
    EXPECT_EQ(failure("SYNTAXFROM\nLAWS\n \"a\" | P\n"), "First section must be SYNTAXFROM");
    EXPECT_EQ(failure("T 1\nSYNTAXFROM Sets\nEND\n"), "Can't parse: Theories [\"Sets\"] needed to parse");
}

TEST(DocDocument, Header) {
    struct Case { const char* text; const char* name; int seq; };
    // A header without a number gets 0. In the last case the empty first line is the header, so
    // the theory stays UnNamed and the name and number on the second line are not picked up.
    const Case cases[] = {
        {"MyTheory 3\nSYNTAXFROM\nEND\n", "MyTheory", 3},
        {"MyTheory\nSYNTAXFROM\nEND\n", "MyTheory", 0},
        {"\nMyTheory 3\nSYNTAXFROM\nEND\n", "UnNamed", 0},
    };
    for (const Case& c : cases) {
        const Theory t = read(c.text);
        EXPECT_EQ(t.thryName, c.name) << c.text;
        EXPECT_EQ(t.thrySeqNo, c.seq) << c.text;
        EXPECT_EQ(t.syntaxDeps, Names{std::string(rootName)});
    }
}

TEST(DocDocument, HeaderVersionOutOfRange) {
    // This is the largest 32-bit signed value. The next number up must be refused rather than wrap
    // round, and the twenty-digit one is too large even for a 64-bit integer.
    EXPECT_EQ(read("T 2147483647\nSYNTAXFROM\nEND\n").thrySeqNo, 2147483647);
    for (const std::string n : {"2147483648", "99999999999999999999"})
        EXPECT_EQ(failure("T " + n + "\nSYNTAXFROM\nEND\n"),
                  "\"t.uttxt\" (line 1, column 4):\nunexpected (" + n + ")\nnumber " + n +
                      " is out of range: numbers lie between -2147483648 and 2147483647");
}

// END is not required: whatever the last section, a text may end right after
// its last entry or with line feeds.
TEST(DocDocument, LastSectionWithoutEnd) {
    // Each of these ten sections is closed by each of the four endings, giving 40 documents. None
    // has a separator after its last entry, which would be an error of its own.
    const char* sections[] = {"PRECEDENCES\n <+> 60 Left", "LANGUAGE\n \"asg\" | \"V := E\"",
                              "TYPEDEF\n T ^= P Z",        "CONSTDEF\n c ^= 1",
                              "EXPRDEF\n e ^= 1",           "PREDDEF\n p ^= P",
                              "OBSVAR\n ok : B",            "TYPES\n f : Z -> Z",
                              "CONJECTURES\n \"c\" | P",    "LAWS\n \"l\" | P"};
    for (const char* sec : sections)
        for (const char* end : {"", "\n", "\n\n", " \n \n"}) {
            const std::string doc = std::string("T 0\nSYNTAXFROM\n") + sec + end;
            auto r = theoryTextParser(root(), "t.uttxt", doc);
            EXPECT_FALSE(convFailed(r)) << doc << "\n" << convMsg(r);
        }
    // Success alone would not show that the final entry was kept, so the last observation is
    // looked up as well.
    const Theory t = read("T 0\nSYNTAXFROM\nOBSVAR\n ok : B .\n x : Z\n");
    EXPECT_EQ(tlookup(t.obs, "x"), Type(Type::Z{}));
    // Still refused: a separator with no entry after it.
    EXPECT_NE(failure("T 0\nSYNTAXFROM\nTYPES\n a : Z .\n").find("t.uttxt#TYPES"), std::string::npos);
}

// The name must not be split into a number 7 and a remainder, either in the header, where a
// version number follows it, or in the list after SYNTAXFROM. The named dependency comes before
// the root theory.
TEST(DocDocument, NamesBeginningWithDigits) {
    Theory lists = nmdNullPrfCtxt("7QC52Lists");
    const Theory t = read("7QC52Lists 2\nSYNTAXFROM 7QC52Lists\nEND\n", List<Theory>{lists, rootTheory()});
    EXPECT_EQ(t.thryName, "7QC52Lists");
    EXPECT_EQ(t.thrySeqNo, 2);
    EXPECT_EQ(t.syntaxDeps, (Names{"7QC52Lists", std::string(rootName)}));
}

TEST(DocDocument, Precedences) {
    // The first declaration of an operator wins: <+> stays at 60 Right although a later line says
    // 61 None.
    const Theory t = read("T 0\nSYNTAXFROM\nPRECEDENCES\n ==> 25 Left\n <+> 60 Right\n <+> 61 None\nEND\n");
    EXPECT_EQ(tlookup(t.precs, "==>"), Precs(Precs{25, Assoc::AssocLeft}));
    EXPECT_EQ(tlookup(t.precs, "<+>"), Precs(Precs{60, Assoc::AssocRight}));
    struct Case { const char* decls; const char* error; };
    // A malformed declaration does not fail the document. Its message becomes the key of an entry
    // with precedence 0 and no associativity, which is where the loop below looks for it.
    const Case cases[] = {
        {" 25 Left\n", "PREC-ERROR:invalid binop: '(25)'"},
        {" op 25 left\n", "PREC-ERROR:assoc exp., not 'left'"},
        {" op x Left\n", "PREC-ERROR:num exp., not 'x'"},
        {" op\n", "PREC-ERROR:num exp., not end of section"},
        {" op 25\n", "PREC-ERROR:assoc exp., not end of section"},
    };
    for (const Case& c : cases) {
        const Theory e = read(std::string("T 0\nSYNTAXFROM\nPRECEDENCES\n") + c.decls + "END\n");
        EXPECT_EQ(tlookup(e.precs, c.error), Precs(Precs{0, Assoc::AssocNone})) << c.decls;
    }
}

TEST(DocDocument, BinaryConstructGetsDefaultPrecedence) {
    // No PRECEDENCES section mentions :=, so the construct gives it 130 without associativity. The
    // law x := y then reads as asg, with x filling the V place as a variable and y the E place as
    // an expression.
    const Theory t = read("T 0\nSYNTAXFROM\nLANGUAGE\n \"asg\" | \"V := E\"\nLAWS\n \"a\" | x := y\nEND\n");
    EXPECT_EQ(tlookup(t.precs, ":="), Precs(Precs{130, Assoc::AssocNone}));
    ASSERT_EQ(t.laws.size(), 1u);
    const auto& l = t.laws[0].second.first.as<Pred::Lang>();
    EXPECT_EQ(l.name, "asg");
    EXPECT_EQ(l.elems, (List<LElem>{LElem::LVar{"x"}, LElem::LExpr{Expr::Var{"y"}}}));
    // A declared precedence takes the place of the default.
    const Theory d = read("T 0\nSYNTAXFROM\nPRECEDENCES\n := 20 Left\nLANGUAGE\n \"asg\" | \"V := E\"\nEND\n");
    EXPECT_EQ(tlookup(d.precs, ":="), Precs(Precs{20, Assoc::AssocLeft}));
}

TEST(DocDocument, SyntaxSectionsAreReadFirst) {
    // The law uses <+> before the document declares it. Read in document order, it would meet an
    // operator without a precedence; it parses because PRECEDENCES is handled ahead of LAWS.
    const Theory t = read("T 0\nSYNTAXFROM\nLAWS\n \"a\" | P <+> Q\nPRECEDENCES\n <+> 60 Left\nEND\n");
    ASSERT_EQ(t.laws.size(), 1u);
    EXPECT_EQ(t.laws[0].second.first.as<Pred::Lang>().name, "<+>");
}

TEST(DocDocument, ParseFailureNamesTheSection) {
    std::string doc = "T 0\nSYNTAXFROM\n";
    for (int k = 3; k < 10; ++k) doc += "\n";
    doc += "EXPRDEF\n e ^= 1 .\n f ^= (\nEND\n";  // "f" on line 12
    const std::string msg = failure(doc);
    EXPECT_EQ(msg.rfind("\"t.uttxt#EXPRDEF\" (line 12,", 0), 0u) << msg;
}

TEST(DocDocument, TableEntries) {
    // Repeated names are settled differently by table: in TYPES the first entry for a stays,
    // giving Z, while in PREDDEF the last one for p replaces the earlier, giving Q.
    const Theory t = read(
        "T 0\nSYNTAXFROM\nTYPES\n a : Z .\n a : B .\n |~| : B x B -> B\n"
        "PREDDEF\n p ^= P .\n p ^= Q\nOBSVAR\n ok : B\nEND\n");
    EXPECT_EQ(tlookup(t.types, "a"), Type(Type::Z{}));
    EXPECT_EQ(tlookup(t.types, "|~|"), Type(dsl::tBoolBinOp));
    EXPECT_EQ(tlookup(t.preds, "p"), Pred(Pred::Pvar{"Q"}));
    EXPECT_EQ(tlookup(t.obs, "ok"), Type(Type::B{}));
    // A separator after the last entry starts an entry that is not there.
    EXPECT_NE(failure("T 0\nSYNTAXFROM\nTYPES\n a : Z .\nEND\n").find("t.uttxt#TYPES"), std::string::npos);
}

// Both bodies get through the grammar and fail when the parse tree is converted: a conjunction is
// no expression for a constant, and Forall is not a known quantifier. Unlike a bad law, which is
// kept as an error entry, a bad definition fails the whole document.
TEST(DocDocument, BodiesThatDoNotConvertAreMessages) {
    const std::string c = failure("T 0\nSYNTAXFROM\nCONSTDEF\n c ^= P /\\ Q\nEND\n");
    EXPECT_EQ(c.rfind("\"t.uttxt#CONSTDEF\" (line 4, column ", 0), 0u) << c;
    EXPECT_NE(c.find("Definition 'c'"), std::string::npos) << c;
    const std::string p = failure("T 0\nSYNTAXFROM\nPREDDEF\n p ^= Forall P | R @ P\nEND\n");
    EXPECT_NE(p.find("Definition 'p' : t2p bind---unknown quantifier: Forall"), std::string::npos) << p;
}

TEST(DocDocument, ExprTypeCheck) {
    const std::string m = failure("T 0\nSYNTAXFROM\nTYPES\n f : Z -> Z .\n x : B\nEXPRDEF\n e ^= f x\nEND\n");
    EXPECT_EQ(m.rfind("(line 0, column 0):\nExpr 'e' has errors : ", 0), 0u) << m;
}

TEST(DocDocument, Laws) {
    // The first section has five entries: two laws named a, which are both kept, one without a
    // quoted name, one with nothing between its separators, and b. The second section adds z, for
    // six in all.
    const Theory t = read(
        "T 0\nSYNTAXFROM\nLAWS\n \"a\" | P .\n \"a\" | Q ,- notinP P x .\n P junk .\n\n .\n"
        " \"b\" | R ,- notin P x\nLAWS\n \"z\" | P\nEND\n");
    ASSERT_EQ(t.laws.size(), 6u);
    EXPECT_EQ(t.laws[0].first, "z");  // a later section's laws come first
    EXPECT_EQ(t.laws[1].first, "a");
    EXPECT_EQ(t.laws[2].first, "a");
    EXPECT_EQ(t.laws[2].second.second, SideCond(SideCond::SCnotFreeIn{MType::PredM, Names{"x"}, "P"}));
    EXPECT_EQ(t.laws[3].first, "???");
    const auto& err = t.laws[3].second.first.as<Pred::Obs>().e.as<Expr::Eerror>().msg;
    EXPECT_EQ(err, "PRD:Bad Named Predicate : 'P' 'junk' ..");
    EXPECT_EQ(t.laws[4].first, "???");
    // A side condition that does not parse is not dropped: the law becomes
    // an error.
    EXPECT_EQ(t.laws[5].first, "b");
    EXPECT_NE(predText(t.laws[5].second.first).find("Bad Side Condition"), std::string::npos);
}

// A law entry is read whole: a tail the grammar cannot read makes the entry
// an error under its name, never a shorter law; the last entry (which holds
// the end-of-input token) and an entry before side conditions alike.
TEST(DocDocument, LawEntryIsReadWhole) {
    const Theory t = read("T 0\nSYNTAXFROM\nLAWS\n \"a\" | P <<= Q ,- condP P .\n \"b\" | P /\\ Q )\n");
    ASSERT_EQ(t.laws.size(), 2u);
    for (const auto& [name, law] : t.laws) {
        // The pointer is null when the predicate has another form, and the assertion after it ends
        // the test before the pointer is used.
        const auto* o = law.first.get<Pred::Obs>();
        ASSERT_NE(o, nullptr) << name << ": " << predText(law.first);
        const auto& msg = o->e.as<Expr::Eerror>().msg;
        EXPECT_EQ(msg.rfind("PRD:parseTEP error :", 0), 0u) << msg;
        EXPECT_NE(msg.find("end of input"), std::string::npos) << msg;
    }
    EXPECT_EQ(t.laws[0].first, "a");
    // The message names the token where reading stopped, which tells the two failures apart.
    EXPECT_NE(t.laws[0].second.first.as<Pred::Obs>().e.as<Expr::Eerror>().msg.find("'<<='"), std::string::npos);
    EXPECT_NE(t.laws[1].second.first.as<Pred::Obs>().e.as<Expr::Eerror>().msg.find("')'"), std::string::npos);
}

TEST(DocDocument, Conjectures) {
    // Conjectures are a table with one entry for each name, so the second c replaces the first,
    // where LAWS would keep both. The type assertion without an expression turns into an error
    // predicate under d and does not fail the document.
    const Theory t = read("T 0\nSYNTAXFROM\nCONJECTURES\n \"c\" | P .\n \"c\" | Q .\n \"d\" | |:Z:|\nEND\n");
    EXPECT_EQ(tlookup(t.conjectures, "c")->first, Pred(Pred::Pvar{"Q"}));
    EXPECT_EQ(tlookup(t.conjectures, "d")->first, Pred(Pred::Perror{"Type assertion without expression"}));
}

// Conjectures of several sections: the last of a name within a section,
// the earliest section's over a later one's.
TEST(DocDocument, ConjectureSections) {
    // c is Q, the last in its own section, and the R of the second section does not replace it. d
    // is R from the second section, ahead of the S in the third, and e appears once. Flattening
    // gives them in name order, hence the indexes 0, 1 and 2.
    const Theory t = read("T 0\nSYNTAXFROM\nCONJECTURES\n \"c\" | P .\n \"c\" | Q\nCONJECTURES\n \"c\" | R .\n"
                          " \"d\" | R\nCONJECTURES\n \"d\" | S .\n \"e\" | S\nEND\n");
    const auto all = flattenTrie(t.conjectures);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].second.first, Pred(Pred::Pvar{"Q"}));
    EXPECT_EQ(all[1].second.first, Pred(Pred::Pvar{"R"}));
    EXPECT_EQ(all[2].second.first, Pred(Pred::Pvar{"S"}));
}

TEST(DocDocument, IgnoredSections) {
    // The unclosed bracket and the stray ]] would be errors if these sections were parsed, and the
    // second SYNTAXFROM asks for a theory x that is not in the list. The document reads all the
    // same.
    const Theory t = read("T 0\nSYNTAXFROM\nTHEOREMS\n what ever ( \nENDSYNTAX\n ]]\nSYNTAXFROM x\nEND\n");
    EXPECT_EQ(t.thryName, "T");
}

// Empty tables produce no section heading at all. The blank third line is the empty dependency
// list.
TEST(DocWriter, EmptyTheoryIsFiveLines) {
    EXPECT_EQ(theory2txt(List<Theory>(), nmdNullPrfCtxt("E")), "E 0\nSYNTAXFROM\n\nENDSYNTAX\nEND\n");
}

TEST(DocWriter, SeparatorsAndSideConditions) {
    Theory t = nmdNullPrfCtxt("W");
    t.thrySeqNo = 4;
    // The root theory is left out of the written SYNTAXFROM list; the reader adds it again by
    // itself.
    t.syntaxDeps = Names{"Sets", std::string(rootName)};
    t.types = lbuild(TrieEntries<Type>{{"a", Type::Z{}}, {"b", Type::B{}}, {"c", Type::Z{}}});
    t.laws = LawTable{{"l1", Law{Pred::Pvar{"P"}, SideCond::SCtrue{}}},
                      {"l2", Law{Pred::Pvar{"Q"}, SideCond::SCisCond{MType::PredM, "Q"}}}};
    // The separator goes between entries and not after the last one, because the reader refuses a
    // separator with nothing after it. A side condition of true is not written, so l1 ends right
    // after its predicate.
    EXPECT_EQ(theory2txt(List<Theory>(), t),
              "W 4\nSYNTAXFROM\nSets\nENDSYNTAX\nTYPES\n a : Z .\n b : B .\n c : Z\nLAWS\n"
              " \"l1\" | P .\n \"l2\" | Q ,- " + showSideCond(SideCond::SCisCond{MType::PredM, "Q"}) + "\nEND\n");
}

// A law that failed to read is written as its failure, which reads back as
// that failure under its name; type errors are not written.
TEST(DocWriter, FailuresAreWrittenAsFailures) {
    Theory t = nmdNullPrfCtxt("F");
    // The message has quotes, a line feed, a backslash and, at the start of a line, the word END.
    // Written as it stands, it could end the string or the section early, so the writer has to
    // encode it and the reader must restore it exactly.
    const std::string msg = "parseTEP error :\"f#LAWS\" (line 3, column 2):\nunexpected '.'\nEND \\ LAWS";
    t.conjectures = lbuild(TrieEntries<Law>{
        {"c", Law{Pred::Obs{Type::Tarb{}, Expr::Eerror{msg}}, SideCond::SCtrue{}}},
        {"d", Law{Pred::Perror{"bad"}, SideCond::SCtrue{}}}});
    // Here the fault lies in the type annotation and not in the reading, so the law is written as
    // an ordinary one.
    t.laws = LawTable{{"l", Law{Pred::Obs{Type::Terror{"Top-level not B : ", Type::Z{}}, Expr::Var{"x"}},
                                 SideCond::SCtrue{}}}};
    const std::string text = theory2txt(List<Theory>(), t);
    for (const char* e : {"PERR(", "EERR(", "TERR(", ":?"}) EXPECT_EQ(text.find(e), std::string::npos) << text;
    const Theory back = read(text);
    // The message survives but its form changes: an error expression inside an observation comes
    // back as an error predicate.
    EXPECT_EQ(tlookup(back.conjectures, "c")->first, Pred(Pred::Perror{msg}));
    EXPECT_EQ(tlookup(back.conjectures, "d")->first, Pred(Pred::Perror{"bad"}));
    ASSERT_EQ(back.laws.size(), 1u);
    EXPECT_EQ(back.laws[0].first, "l");
    // Since the first reading may change the form of a failure, stability is checked from back
    // onwards: writing it, reading that and writing again must give the same text.
    EXPECT_EQ(theory2txt(List<Theory>(), read(theory2txt(List<Theory>(), back))), theory2txt(List<Theory>(), back));
}

// A theory with every section, written and read back.
TEST(DocWriter, RoundTrip) {
    Theory t = nmdNullPrfCtxt("Rich");
    t.thrySeqNo = 2;
    t.syntaxDeps = Names{std::string(rootName)};
    // The entry for := equals the default a binary construct gets, so nothing changes whether it
    // is read from the text or filled in.
    t.precs = lbuild(TrieEntries<Precs>{{"<+>", Precs{60, Assoc::AssocLeft}}, {":=", Precs{130, Assoc::AssocNone}}});
    // The second construct has a name with a non-ASCII letter and a keyword containing a quote and
    // a backslash, both of which have to survive the quoting in the LANGUAGE section.
    t.lang = lbuild(TrieEntries<LangSpec>{{"asg", spec("V := E")}, {"ité", spec("if E then P \"else\\ P")}});
    t.typedefs = lbuild(TrieEntries<Type>{{"S", Type::Tset{Type::Z{}}}});
    t.consts = lbuild(TrieEntries<Expr>{{"zero", Expr::Num{0}}});
    t.exprs = lbuild(TrieEntries<Expr>{{"two", Expr::Num{2}}});
    t.obs = lbuild(TrieEntries<Type>{{"ok", Type::B{}}});
    // Names made of symbols that share their first character, so the reader has to take each one
    // whole.
    t.types = lbuild(TrieEntries<Type>{{"|~|", dsl::tBoolBinOp}, {"|=", dsl::tBoolBinOp}});
    t.preds = lbuild(TrieEntries<Pred>{{"Q1", Pred::Pvar{"P"}}});
    t.conjectures = lbuild(TrieEntries<Law>{{"c", Law{Pred::Pvar{"P"}, SideCond::SCtrue{}}}});
    t.laws = LawTable{{"l", Law{Pred::Pvar{"P"}, SideCond::SCnotFreeIn{MType::PredM, Names{"x"}, "P"}}}};
    const std::string text = theory2txt(List<Theory>(), t);
    // The tables are compared one at a time, so a failure shows which section was lost or altered.
    const Theory back = read(text);
    EXPECT_EQ(back.thryName, t.thryName);
    EXPECT_EQ(back.thrySeqNo, t.thrySeqNo);
    EXPECT_EQ(back.syntaxDeps, t.syntaxDeps);
    EXPECT_EQ(flattenTrie(back.precs), flattenTrie(t.precs)) << text;
    EXPECT_EQ(flattenTrie(back.lang), flattenTrie(t.lang)) << text;
    EXPECT_EQ(flattenTrie(back.typedefs), flattenTrie(t.typedefs));
    EXPECT_EQ(flattenTrie(back.consts), flattenTrie(t.consts));
    EXPECT_EQ(flattenTrie(back.exprs), flattenTrie(t.exprs)) << text;
    EXPECT_EQ(flattenTrie(back.obs), flattenTrie(t.obs));
    EXPECT_EQ(flattenTrie(back.types), flattenTrie(t.types)) << text;
    EXPECT_EQ(flattenTrie(back.preds), flattenTrie(t.preds));
    EXPECT_EQ(flattenTrie(back.conjectures), flattenTrie(t.conjectures));
    EXPECT_EQ(back.laws, t.laws);
    // Writing the result again must give the same text, which also covers the order of sections
    // and entries.
    EXPECT_EQ(theory2txt(List<Theory>(), back), text);
}

}  // namespace
}  // namespace pel
