// Raw names and messages never stop LaTeX: each special character is
// written as in the mode of its place; plain names come out unchanged.
#include <gtest/gtest.h>

#include "ExportFixtures.h"
#include "latex/export/PrettyContext.h"
#include "latex/export/PrettyPred.h"
#include "latex/export/PrettyProof.h"
#include "latex/export/PrettyTheory.h"

namespace pel {
namespace {

using namespace ptest;

// The forms of each special character, written out by hand.
struct Forms {
    // The raw character as it stands in a name; the other fields are what must appear in its
    // place.
    char c;
    const char* math;
    const char* text;
    const char* ruleText;  // text mode where the word replacement ran first
};
// The columns differ for three characters only. In math mode the caret needs a text box around its
// accent form, while in text mode the tilde and backslash need a short switch into math. Where
// word replacement has run first, those two are written with text commands instead.
const std::vector<Forms> kForms{
    {'#', "\\#", "\\#", "\\#"},
    {'$', "\\$", "\\$", "\\$"},
    {'%', "\\%", "\\%", "\\%"},
    {'&', "\\&", "\\&", "\\&"},
    {'^', "\\mbox{\\^{}}", "\\^{}", "\\^{}"},
    {'_', "\\_", "\\_", "\\_"},
    {'{', "\\{", "\\{", "\\{"},
    {'}', "\\}", "\\}", "\\}"},
    {'~', "\\tilde{}", "{$\\tilde{}$}", "\\textasciitilde{}"},
    {'\\', "{\\backslash}", "{$\\backslash$}", "\\textbackslash{}"},
};

// Selects the column of kForms that applies to a kind of name.
enum class Mode { Math, Text, RuleText };

// A kind of name: how to export a name of that kind, and the fragment that
// surrounds it in the output.
struct Kind {
    // Also read by the test loop, which recognises quoted messages and the variable root by this
    // text; renaming such a row changes what is expected of it.
    const char* what;
    Mode mode;
    // Prints a complete expression, predicate, theory or proof with the given name in it, so
    // escaping is checked where it really happens.
    std::function<std::string(const std::string&)> exportWith;
    // Together with after, this must touch the name directly in the output, so that stray braces
    // or blanks around the name also fail the search.
    const char* before;
    const char* after;
};

const PrintContext& ctx() {
    // Built once, on first use. The precedence list is empty, so no function name is infix in this
    // context.
    static const PrintContext c = printContext({}, defaultLaTeXLayout());
    return c;
}

std::string theoryText(const Theory& t) { return pprint_proofcontext({}, defaultLaTeXLayout(), t); }

// Takes any callable that changes a theory, applies it to an otherwise empty theory T and hands
// back the result, so each row fills just the table it tests.
Theory with(auto set) {
    Theory t = nmdNullPrfCtxt("T");
    set(t);
    return t;
}

std::string proofNamed(const std::string& n, Inference inf) {
    // The proof needs one step, because the inference text is printed only as the justification of
    // a step.
    const ProofSection s{Pred::TRUE{}, fvClosed,
                         List<Argument>{Argument{Argument::Justify{
                             ProofStep{Justification{ProofRel::EQV, {}, std::move(inf), Binding{}}, Pred::TRUE{}}}}}};
    return pprint_proof({}, {}, defaultLaTeXLayout(),
                        Proof{"T", n, Pred::TRUE{}, SideCond::SCtrue{}, Strategy{Strategy::Reduce{s}}, false, ""});
}

std::vector<Kind> kinds() {
    auto expr = [](Expr e) { return pprint_expr(ctx(), e); };
    auto pred = [](Pred p) { return pprint_pred(ctx(), p); };
    auto type = [](Type t) {
        // A type is printed through a theory with the single entry v, which is why the type rows
        // expect the name right after the entry's colon.
        return theoryText(with([&](Theory& th) { th.types = lbuild(TrieEntries<Type>{{"v", t}}); }));
    };
    return {
        {"theory name", Mode::Text, [](const std::string& n) { return theoryText(nmdNullPrfCtxt(n)); },
         "\\theoryNameVersion{", "}{0}"},
        {"law name", Mode::Text,
         [](const std::string& n) {
             return theoryText(with([&](Theory& t) { t.laws = LawTable{{n, Law{Pred::TRUE{}, SideCond::SCtrue{}}}}; }));
         },
         "\\mbox{", "}"},
        {"conjecture name", Mode::Text,
         [](const std::string& n) {
             return theoryText(with([&](Theory& t) {
                 t.conjectures = lbuild(TrieEntries<Law>{{n, Law{Pred::TRUE{}, SideCond::SCtrue{}}}});
             }));
         },
         "\\mbox{", "}"},
        {"proof name", Mode::RuleText, [](const std::string& n) { return proofNamed(n, Inference{Inference::IApply{}}); },
         "\\ProofName{", "}"},
        {"inference text", Mode::RuleText,
         [](const std::string& n) { return proofNamed("p", Inference{Inference::NamedLaw{MatchType::All, n}}); },
         "\\mbox{", "}"},
        {"operator name", Mode::Math, [&](const std::string& n) { return expr(Expr::Bin{n, 1, Expr::Num{1}, Expr::Num{2}}); },
         "1 ", " 2"},
        {"infix function name", Mode::Math,
         [](const std::string& n) {
             // Infix form needs an entry in the precedence tables, so a table is built for the
             // very name under test. The argument must also be a pair; with the shared context the
             // same term would print as a prefix application.
             const PrintContext c = printContext(List<Trie<Precs>>{lbuild(TrieEntries<Precs>{{n, Precs{5, Assoc::AssocNone}}})},
                                                 defaultLaTeXLayout());
             return pprint_expr(c, Expr::App{n, Expr::Prod{{Expr::Num{1}, Expr::Num{2}}}});
         },
         "1 ", " 2"},
        {"function name", Mode::Math, [&](const std::string& n) { return expr(Expr::App{n, Expr::Num{1}}); }, "", " (1"},
        {"Build name", Mode::Math, [&](const std::string& n) { return expr(Expr::Build{n, {Expr::Num{1}}}); }, "", " 1"},
        {"Lang name", Mode::Math, [&](const std::string& n) { return pred(Pred::Lang{n, 0, {}, {}}); }, "Lang-NYI- ", " "},
        {"type variable", Mode::Math, [&](const std::string& n) { return type(Type::Tvar{n}); }, "& : &", "\n"},
        {"free type name", Mode::Math, [&](const std::string& n) { return type(Type::Tfree{n, {}}); }, "\\tfreename{",
         "}"},
        {"free type constructor", Mode::Math,
         [&](const std::string& n) { return type(Type::Tfree{"F", {Variant{n, {}}}}); }, "::=", " "},
        {"constant entry", Mode::Math,
         [](const std::string& n) {
             return theoryText(with([&](Theory& t) { t.consts = lbuild(TrieEntries<Expr>{{n, Expr::Num{1}}}); }));
         },
         "\n", " & \\defs &"},
        {"expression entry", Mode::Math,
         [](const std::string& n) {
             return theoryText(with([&](Theory& t) { t.exprs = lbuild(TrieEntries<Expr>{{n, Expr::Num{1}}}); }));
         },
         "\n", " & \\defs &"},
        {"variable root", Mode::Math, [&](const std::string& n) { return expr(Expr::Var{"r" + n}); }, "r", " "},
        {"variable superscript", Mode::Math, [&](const std::string& n) { return expr(Expr::Var{"x^" + n + "a"}); },
         "x^{", "a}"},
        {"list variable", Mode::Math,
         [&](const std::string& n) { return pred(Pred::Forall{QVars{{}, {n}}, Pred::TRUE{}, Pred::TRUE{}}); }, ";",
         " @"},
        {"Terror message", Mode::Math, [&](const std::string& n) { return type(Type::Terror{n, Type::Z{}}); }, "& : &",
         " \n"},
        {"Eerror message", Mode::Math, [&](const std::string& n) { return expr(Expr::Eerror{n}); }, "Error: \"", "\""},
        {"Perror message", Mode::Math, [&](const std::string& n) { return pred(Pred::Perror{n}); }, "Error: \"", "\""},
    };
}

// The name "a" c "b" written in the mode.
std::string written(const Forms& f, Mode m, bool quoted) {
    // Picks the column for the mode, for instance a\_b for an underscore in any of them.
    const char* form = m == Mode::Math ? f.math : m == Mode::Text ? f.text : f.ruleText;
    std::string mid = form;
    // Inside a quoted message a backslash is first doubled by the quoting.
    if (quoted && f.c == '\\') mid = std::string(f.math) + f.math;
    // The letters on both sides show that the escape neither swallows nor separates its
    // neighbours.
    return std::string("a") + mid + "b";
}

TEST(NameEscapes, EveryKindEverySpecialCharacter) {
    for (const Kind& k : kinds()) {
        // Only names at the start of the text count. Terror message is left out: its text is
        // printed without quoting, so a backslash there is not doubled.
        const bool quoted = std::string(k.what).find("Eerror") == 0 || std::string(k.what).find("Perror") == 0;
        for (const Forms& f : kForms) {
            if (std::string(k.what) == "variable root" && f.c == '^') continue;  // starts the superscript
            const std::string name = std::string("a") + f.c + "b";
            const std::string text = k.exportWith(name);
            // For the function name a#b this gives a\#b followed by " (1", and for the operator
            // name a_b it gives "1 a\_b 2". The pieces are searched for as one string, so they
            // must be adjacent.
            const std::string want = k.before + written(f, k.mode, quoted) + k.after;
            EXPECT_NE(text.find(want), std::string::npos) << k.what << " " << name << "\nwant " << want << "\nin " << text;
        }
        // Plain names, blanks and other punctuation included, come out unchanged.
        const std::string plain = "ab-1.c";
        EXPECT_NE(k.exportWith(plain).find(k.before + std::string("ab-1.c") + k.after), std::string::npos) << k.what;
    }
}

TEST(NameEscapes, ControlCharactersInMessagesAreBlanks) {
    // The literal is split before the c because c is a hexadecimal digit and would otherwise be
    // read as part of the escape. The tab and the control character each become one blank.
    EXPECT_EQ(pprint_expr(ctx(), Expr::Eerror{"a\tb\x01" "c"}), "Error: \"a b c\" ");
    // The reader's error entries: a quoted constructor form.
    EXPECT_EQ(pprint_expr(ctx(), Expr::Eerror{"ZApp \"x\""}), "Error: \"ZApp {\\backslash}\"x{\\backslash}\"\" ");
}

// Operators: a backslash only before a command name.
TEST(OperatorNames, LookupAndDocument) {
    // The lookup gives the command name without its backslash, or nothing when the operator has no
    // entry.
    const TextLookup<std::string> ops = opMacroLookup(defaultLaTeXLayout());
    EXPECT_EQ(ops("*"), std::optional<std::string>("times"));
    EXPECT_EQ(ops("union"), std::optional<std::string>("cup"));
    EXPECT_EQ(ops("intsct"), std::optional<std::string>("cap"));
    EXPECT_EQ(ops("<="), std::optional<std::string>("leq"));
    EXPECT_EQ(ops("\\"), std::optional<std::string>("setminus"));
    EXPECT_EQ(ops("++"), std::optional<std::string>("cat"));
    // No entry is a normal answer: the operator is then printed under its own name.
    EXPECT_EQ(ops("+"), std::nullopt);
    // An entry may map to a plain sign. The printer must not put a backslash before such a result,
    // or it would name a different command.
    EXPECT_EQ(ops("-"), std::optional<std::string>("-"));
    EXPECT_EQ(ops("="), std::optional<std::string>("="));
    EXPECT_EQ(ops("/"), std::optional<std::string>("/"));
    // The sharp sign has no entry and goes through the escapes for math mode, while a single
    // backslash is looked up and becomes \setminus.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"*", "1 \\times 2 "}, {"=", "1 = 2 "}, {"-", "1 - 2 "}, {"/", "1 / 2 "},
        {"+", "1 + 2 "},       {"union", "1 \\cup 2 "}, {"#", "1 \\# 2 "}, {"\\", "1 \\setminus 2 "},
    };
    for (const auto& [op, text] : cases)
        EXPECT_EQ(pprint_expr(ctx(), Expr::Bin{op, 1, Expr::Num{1}, Expr::Num{2}}), text) << op;
}

}  // namespace
}  // namespace pel
