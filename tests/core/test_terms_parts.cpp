/*
 * Checks the functions that break a term into a uniform record: a name, then its direct
 * predicates, expressions and quantifier lists, with types as a further field for predicates.
 * Lookups by name and the single-field selectors are held against the full records. The last test
 * turns to tables keyed by name, covering how entries are inserted from predicate variables and
 * how alphabets answer membership. Expected records are positional, so the order of the fields
 * matters when a case is added.
 */
#include "core/TermParts.h"

#include <gtest/gtest.h>

#include "test_terms_util.h"

namespace pel {
namespace {

using namespace testterms;

TEST(TermsParts, PredicateViews) {
    const Pred a = pvar("A"), b = pvar("B");
    // A TRUE range is left out; any other range comes first.
    EXPECT_EQ(predParts(Pred::Forall{qv({"x"}), Pred::TRUE{}, b}), (PredParts{"Forall", {b}, {}, {qv({"x"})}, {}}));
    EXPECT_EQ(predParts(Pred::Exists1{qv({"x"}), Pred::FALSE{}, b}),
              (PredParts{"Exists1", {Pred::FALSE{}, b}, {}, {qv({"x"})}, {}}));
    // Psub: the predicate, then the replacements; one QVars of the variables.
    const Pred r1 = pvar("R1"), r2 = pvar("R2"), r3 = pvar("R3");
    // Replacements follow the body in order, ordinary ones before list ones, and their variables
    // form one QVars. The name is Sub, the same as for the expression substitution below, and the
    // marker 4 does not appear in the record.
    EXPECT_EQ(predParts(Pred::Psub{a, PSubst{4, {{"x1", r1}, {"x2", r2}}, {{"l1", r3}}}}),
              (PredParts{"Sub", {a, r1, r2, r3}, {}, {qv({"x1", "x2"}, {"l1"})}, {}}));
    // Here the replacements are expressions, so they go to the expression field and only the body
    // remains among the predicates.
    EXPECT_EQ(predParts(Pred::Sub{a, ESubst{0, {{"x", var("e")}}, {{"l", var("f")}}}}),
              (PredParts{"Sub", {a}, {var("e"), var("f")}, {qv({"x"}, {"l"})}, {}}));
    // An empty substitution still contributes one empty QVars, not an empty list of them.
    EXPECT_EQ(predParts(Pred::Sub{a, ESubst{}}), (PredParts{"Sub", {a}, {}, {QVars{}}, {}}));
    // Both types are collected in the order of the constructor fields, the one before the
    // expression first.
    EXPECT_EQ(predParts(Pred::TypeOf{Type::Tarb{}, var("e"), Type::Z{}}),
              (PredParts{"TypeOf", {}, {var("e")}, {}, {Type::Tarb{}, Type::Z{}}}));
    // An error form yields only the general name pred; its message is not carried into the record.
    EXPECT_EQ(predParts(Pred::Perror{"m"}), (PredParts{"pred", {}, {}, {}, {}}));
    EXPECT_EQ(predParts(Pred::Pfocus{nullCtxt, a, {}}), (PredParts{"Pfocus", {a}, {}, {}, {}}));
    EXPECT_EQ(predParts(Pred::Psetc{Names{"Q"}, a, b}), (PredParts{"Psetc", {a, b}, {}, {}, {}}));
    EXPECT_EQ(predParts(Pred::If{a, b, a}).preds, (List<Pred>{a, b, a}));
    // Lang: elements visited in order, lists flattened in place.
    const Pred p = pvar("p");
    const Expr e = var("e");
    Pred lang = Pred::Lang{"L", 150,
                           List<LElem>{LElem::LVar{"x"}, LElem::LList{List<LElem>{LElem::LPred{p}, LElem::LType{Type::Z{}}}},
                                       LElem::LExpr{e}},
                           {}};
    // Each kind of element lands in its own field. The LVar x becomes an expression variable and
    // comes before e because it is visited first, while the list in between supplies p and the
    // type without leaving any trace of its nesting.
    const PredParts want{"Lang-L", {p}, {var("x"), e}, {}, {Type::Z{}}};
    EXPECT_EQ(predParts(lang), want);
    EXPECT_EQ(langParts("L", lang.as<Pred::Lang>().elems), want);
    // Counted lists show their contents like lists.
    EXPECT_EQ(langParts("C", List<LElem>{LElem::LCount{List<LElem>{LElem::LPred{p}, LElem::LVar{"y"}}}}),
              (PredParts{"Lang-C", {p}, {var("y")}, {}, {}}));
    // The name alone, and the selectors.
    for (const Pred& x : samplePreds()) EXPECT_EQ(predNPart(x), predParts(x).name);
    EXPECT_EQ(predNPart(pvar("Q1")), "Pvar-Q1");
    EXPECT_EQ(predNPart(Pred::Pfocus{}), "Pfocus");
    EXPECT_EQ(predPParts(Pred::Not{a}), List<Pred>{a});
    EXPECT_EQ(predEParts(obs(e)), List<Expr>{e});
    EXPECT_EQ(predQParts(Pred::Exists{qv({"y"}), a, b}), List<QVars>{qv({"y"})});
    EXPECT_EQ(predTParts(obs(e)), List<Type>{Type::B{}});
}

TEST(TermsParts, ExpressionViews) {
    const Expr a = var("a"), b = var("b"), c = var("c"), d = var("d");
    const Pred p = pvar("P"), q = pvar("Q");
    // The domain sides come first and the range sides after them: the pairs (a, b) and (c, d) give
    // a, c, b, d rather than a, b, c, d.
    EXPECT_EQ(exprParts(Expr::Map{List<std::pair<Expr, Expr>>{{a, b}, {c, d}}}),
              (ExprParts{"Map", {}, {a, c, b, d}, {}}));
    // As with predicates, the error text is dropped and a general name, here expr, is used.
    EXPECT_EQ(exprParts(Expr::Eerror{"m"}), (ExprParts{"expr", {}, {}, {}}));
    EXPECT_EQ(exprParts(Expr::Esub{a, ESubst{1, {{"x", b}}, {{"l", c}}}}),
              (ExprParts{"Esub", {}, {a, b, c}, {qv({"x"}, {"l"})}}));
    EXPECT_EQ(exprParts(Expr::Setc{qv({"x"}), p, a}), (ExprParts{"Setc", {p}, {a}, {qv({"x"})}}));
    EXPECT_EQ(exprParts(Expr::The{qv({"t"}), p, q}), (ExprParts{"The", {p, q}, {}, {qv({"t"})}}));
    EXPECT_EQ(exprParts(Expr::Cond{p, a, b}), (ExprParts{"Cond", {p}, {a, b}, {}}));
    EXPECT_EQ(exprParts(Expr::Bin{"+", 250, a, b}), (ExprParts{"Bin", {}, {a, b}, {}}));
    EXPECT_EQ(exprParts(Expr::Efocus{a, {}}), (ExprParts{"Efocus", {}, {a}, {}}));
    EXPECT_EQ(exprNPart(var("v1")), "Var-v1");
    EXPECT_EQ(exprNPart(evar("E")), "Evar-E");
    EXPECT_EQ(exprNPart(num(3)), "Num");
    for (const Expr& x : sampleExprs()) EXPECT_EQ(exprNPart(x), exprParts(x).name);
    EXPECT_EQ(exprPParts(Expr::Cond{p, a, b}), List<Pred>{p});
    EXPECT_EQ(exprEParts(Expr::App{"f", a}), List<Expr>{a});
    EXPECT_EQ(exprQParts(Expr::Eabs{qv({"x"}), a}), List<QVars>{qv({"x"})});
}

TEST(TermsParts, DefinitionTablesAndAlphabets) {
    using Entry = std::pair<Pred, int>;
    // Entries are keyed by the name of a predicate variable. TRUE has no such name and is skipped,
    // and for the doubled A the first value, 1, stands against the later 2.
    Trie<int> t = plupdate(tnil<int>(), List<Entry>{{pvar("A"), 1}, {Pred::TRUE{}, 9}, {pvar("A"), 2}});
    EXPECT_EQ(flattenTrie(t), (TrieEntries<int>{{"A", 1}}));
    // The first entry also wins over the table's own value.
    Trie<int> t2 = plupdate(lbuild(TrieEntries<int>{{"B", 5}, {"A", 0}}), List<Entry>{{pvar("B"), 6}});
    EXPECT_EQ(flattenTrie(t2), (TrieEntries<int>{{"A", 0}, {"B", 6}}));
    // A predicate that is not a variable leaves the table as it was.
    EXPECT_EQ(mkpentry(Entry{obs(var("x")), 3}, t), t);

    // The merge of the two collected lists, each item once.
    ESubst s{0, {{"x", var("o")}}, {{"l", var("l")}}};
    // The answer depends on the list received, so the test can tell that both the ordinary and the
    // list replacements were passed in: the first gives b, c and the second a, c.
    auto collect = [](const List<Expr>& es) {
        return es == List<Expr>{var("o")} ? Names{"b", "c"} : Names{"a", "c"};
    };
    // The shared c appears once and the result is ordered by the comparison passed in. Both
    // collected lists are already sorted, as a merge needs.
    EXPECT_EQ(subLang(std::less<Name>(), collect, s), (Names{"a", "b", "c"}));

    // The names become trie keys, so the second x adds nothing.
    Alphabet al = mkAlpha(Names{"x", "y", "x"});
    EXPECT_EQ(trieDom(al), (Names{"x", "y"}));
    EXPECT_TRUE(mofA("y", al));
    EXPECT_FALSE(mofA("z", al));
    // The empty name is an ordinary query that finds no entry and answers false.
    EXPECT_FALSE(mofA("", al));
}

}  // namespace
}  // namespace pel
