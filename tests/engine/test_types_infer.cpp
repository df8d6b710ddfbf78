// Type inference: tables, fresh type variables, typing rules, classes of
// equal types, unification, the loop check, the binding tables and the whole
// pipeline.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/Types.h"
#include "test_types_util.h"
#include "syntax/Print.h"

namespace pel {
namespace {

using namespace types_test;

// ---- Shorthands -----------------------------------------------------------------------

Type seq(Type t) { return Type::Tseq{std::move(t)}; }
// A separate constructor from Tseq: the two do not unify, as MergeCases shows for seq(Z) and
// seqp(Z).
Type seqp(Type t) { return Type::Tseqp{std::move(t)}; }
Type fun(Type a, Type b) { return Type::Tfun{std::move(a), std::move(b)}; }
Type pfun(Type a, Type b) { return Type::Tpfun{std::move(a), std::move(b)}; }
Type tmap(Type a, Type b) { return Type::Tmap{std::move(a), std::move(b)}; }
Type tfree(const std::string& n, std::initializer_list<Variant> vs) { return Type::Tfree{n, List<Variant>(vs)}; }
Variant variant(const std::string& n, std::initializer_list<Type> ts = {}) { return Variant{n, List<Type>(ts)}; }
std::string txt(const Type& t) { return tShow(0, t); }

Expr setE(std::initializer_list<Expr> es) { return Expr::Set{List<Expr>(es)}; }
Expr prodE(std::initializer_list<Expr> es) { return Expr::Prod{List<Expr>(es)}; }
Expr bin(const std::string& op, Expr a, Expr b) { return Expr::Bin{op, 50, std::move(a), std::move(b)}; }

// Puts all declarations into one table. A test about lookup across several tables has to build its
// TypeContext by hand.
TypeContext ctx(std::initializer_list<std::pair<std::string, Type>> decls) {
    Trie<Type> t;
    for (const auto& [n, ty] : decls) t = tupdate(n, ty, t);
    return TypeContext{t};
}

// Turns a table into a vector of pairs, which gtest can compare and print. The expected lists in
// these tests therefore have to give their keys in text order.
template <class V>
std::vector<std::pair<std::string, V>> entries(const Trie<V>& t) {
    return flattenTrie(t).toVector();
}
using TypeEntries = std::vector<std::pair<std::string, List<Type>>>;
using NameEntries = std::vector<std::pair<std::string, Names>>;

// ---- Entry tables and fresh type variables ---------------------------------------------

TEST(TypesTables, EntriesAreSortedSets) {
    // The entries go in as B, Z, t1 and come out as t1, Z, B. Type variables sort before the
    // constants, and the loop check and the splitting of classes rely on variables coming first.
    TypeTable tt;
    tt = insTentry("k", B(), tt);
    tt = insTentry("k", Z(), tt);
    tt = insTentry("k", tv("t1"), tt);
    EXPECT_EQ(entries(tt), (TypeEntries{{"k", {tv("t1"), Z(), B()}}}));
    // Inserting a type that is already there changes nothing.
    EXPECT_EQ(entries(insTentry("k", Z(), tt)), entries(tt));

    // Type variable names compare as text, so t10 comes before t2. The same order later decides
    // which variable represents a class.
    VarTvarTable vt = insTentry<Name>("x", "t10", insTentry<Name>("x", "t2", VarTvarTable()));
    EXPECT_EQ(entries(vt), (NameEntries{{"x", {"t10", "t2"}}}));

    // An empty list must not create an empty entry for y: the very same table comes back.
    EXPECT_TRUE(insTeList<Name>("y", {}, vt).sameAs(vt));
    EXPECT_EQ(entries(insTeList<Name>("y", {"t3", "t1", "t3"}, vt)),
              (NameEntries{{"x", {"t10", "t2"}}, {"y", {"t1", "t3"}}}));
    // Surplus keys are ignored; a repeated key collects all its values.
    EXPECT_EQ(entries(insTEntries<Name>({"a", "b", "c"}, {"t9"}, VarTvarTable())), (NameEntries{{"a", {"t9"}}}));
    // Keys and values are paired by position, so a collects t9 and t8, and t7 has no key left and
    // is dropped.
    EXPECT_EQ(entries(insTEntries<Name>({"a", "a"}, {"t9", "t8", "t7"}, VarTvarTable())),
              (NameEntries{{"a", {"t8", "t9"}}}));
}

// Both calls break a precondition and end the process, so they run under EXPECT_DEATH, which uses
// a child process. A merge takes at most one new element, and a renaming must already cover every
// variable of the type it is applied to.
TEST(TypesTablesDeathTest, MergeOfSeveralNewElementsStops) {
    EXPECT_DEATH(mrgTentry<Name>({"t1"}, {"t2", "t3"}), "mrgTentry");
    EXPECT_DEATH(buildFreshType(TvarRenaming(), tv("a")), "buildFreshType");
}

// Distinct variables are numbered by first occurrence, so the counter rises by their number: in
// the map from b to (a, b), b gets t5 and a gets t6, and the counter goes from 5 to 7. Variables
// inside an error are not renamed and draw nothing.
TEST(TypesFresh, DeclaredTypesGetFreshVariables) {
    struct Case {
        Type declared;
        Type fresh;
        std::int32_t counterAfter;
    };
    const Case cases[] = {
        {fun(tv("a"), set(tv("a"))), fun(tv("t5"), set(tv("t5"))), 6},
        {tmap(tv("b"), prod({tv("a"), tv("b")})), tmap(tv("t5"), prod({tv("t6"), tv("t5")})), 7},
        {fun(tv("t6"), tv("t5")), fun(tv("t5"), tv("t6")), 7},  // renamed all at once
        {tfree("T", {variant("c", {tv("a")}), variant("d", {Z(), tv("b"), tv("a")})}),
         tfree("T", {variant("c", {tv("t5")}), variant("d", {Z(), tv("t6"), tv("t5")})}), 7},
        {B(), B(), 5},
        {set(Z()), set(Z()), 5},
        {tfree("T", {variant("c", {Z()})}), tfree("T", {variant("c", {Z()})}), 5},
        {err("m", tv("a")), err("m", tv("a")), 5},
        {arb(), arb(), 5},
    };
    for (const Case& c : cases) {
        // Starts at 5 so that the declared t5 and t6 of one case clash with the names drawn.
        // Renaming one after the other would turn both into the same variable.
        UniqueSupply s(5);
        EXPECT_EQ(freshType(c.declared, s), c.fresh) << txt(c.declared);
        EXPECT_EQ(s.peek(), c.counterAfter) << txt(c.declared);
    }
    // Two calls on one supply must not share a variable, even for the same declared type. That
    // keeps separate uses of a polymorphic name independent.
    UniqueSupply s(0);
    EXPECT_EQ(freshType(set(tv("a")), s), set(tv("t0")));
    EXPECT_EQ(freshType(set(tv("a")), s), set(tv("t1")));
    EXPECT_EQ(mkTvarName(12), "t12");
}

// ---- Typing rules --------------------------------------------------------------------------

TEST(TypesRules, LeavesAndVariables) {
    TypingTables e = bldTT({}, {});
    EXPECT_TRUE(e.roots.empty());
    EXPECT_TRUE(e.vars.isNull());
    EXPECT_TRUE(e.types.isNull());

    TypingTables n = bldTT({}, {num(3)});
    // A root record holds the type variable of the expression and those of its operands; a number
    // has no operands.
    EXPECT_EQ(n.roots.vec(), (std::vector<RootRecord>{{"t0", {}}}));
    EXPECT_EQ(entries(n.types), (TypeEntries{{"t0", {Z()}}}));
    EXPECT_TRUE(n.vars.isNull());

    // An undeclared variable at the top is boolean; as an operand it is free.
    TypingTables x = bldTT({}, {var("x")});
    EXPECT_EQ(entries(x.types), (TypeEntries{{"t0", {B()}}}));
    EXPECT_EQ(entries(x.vars), (NameEntries{{"x", {"t0"}}}));

    TypingTables p = bldTT({}, {prodE({var("x"), var("x")})});
    EXPECT_EQ(entries(p.types), (TypeEntries{{"t0", {prod({tv("t1"), tv("t2")})}}}));
    // Each occurrence of x gets its own type variable. Only this entry in the variable table says
    // that t1 and t2 must be equal.
    EXPECT_EQ(entries(p.vars), (NameEntries{{"x", {"t1", "t2"}}}));
}

TEST(TypesRules, DeclaredTypeVariableIsFreshenedPerUse) {
    const TypeContext c = ctx({{"x", tv("a")}});
    // Inside an expression: one name drawn by the lookup, no entry.
    TypingTables in = bldTT(c, {prodE({var("x")})});
    EXPECT_EQ(entries(in.types), (TypeEntries{{"t0", {prod({tv("t1")})}}}));
    // At the top: freshened twice, the second fresh variable entered.
    TypingTables top = bldTT(c, {var("x"), num(1)});
    // The root draws t0 and the two freshenings draw t1 and t2. Only t2 is entered, and the number
    // that follows gets t3.
    EXPECT_EQ(entries(top.types), (TypeEntries{{"t0", {tv("t2")}}, {"t3", {Z()}}}));
    // The first table of the context that declares a name decides.
    TypeContext two = TypeContext{tupdate("x", Z(), Trie<Type>()), tupdate("x", B(), Trie<Type>())};
    EXPECT_EQ(entries(bldTT(two, {var("x")}).types), (TypeEntries{{"t0", {Z()}}}));
}

TEST(TypesRules, OperatorExampleDrawsInOrder) {
    // x : Z, op : P a x P a -> P a, y undeclared.
    const TypeContext c = ctx({{"x", Z()}, {"op", fun(prod({set(tv("a")), set(tv("a"))}), set(tv("a")))}});
    // The result draws t0, the operands t1 and t2, and the operator's a becomes t3. The clash on
    // x, declared Z but used as a set, is only recorded as two types under t1; building the tables
    // reports nothing.
    TypingTables r = bldTT(c, {bin("op", var("x"), var("y"))});
    EXPECT_EQ(r.roots.vec(), (std::vector<RootRecord>{{"t0", {"t1", "t2"}}}));
    EXPECT_EQ(entries(r.types), (TypeEntries{{"t0", {set(tv("t3"))}},
                                             {"t1", {set(tv("t3")), Z()}},
                                             {"t2", {set(tv("t3"))}}}));
    EXPECT_EQ(entries(r.vars), (NameEntries{{"x", {"t1"}}, {"y", {"t2"}}}));
}

TEST(TypesRules, FunctionShapeErrorsAndUnhandledForms) {
    const TypeContext c = ctx({{"f", Z()}, {"op", fun(prod({Z(), Z(), Z()}), B())}});
    TypingTables app = bldTT(c, {Expr::App{"f", num(1)}});
    EXPECT_EQ(app.roots.front(), (RootRecord{"t0", {"t1"}}));
    // A name that is not a function gives an error type that carries its declared type. The
    // argument is still typed, so t1 has its Z.
    EXPECT_EQ(entries(app.types), (TypeEntries{{"t0", {err("'Fun' f has type ", Z())}}, {"t1", {Z()}}}));

    TypingTables b = bldTT(c, {bin("op", var("u"), var("v"))});
    EXPECT_EQ(b.roots.front(), (RootRecord{"t0", {"t1", "t2"}}));
    // A binary operator needs a pair as its argument type, and this one declares a triple. The
    // operands still draw t1 and t2, but no type is entered for them.
    EXPECT_EQ(entries(b.types), (TypeEntries{{"t0", {err("'Binop' op has type ", fun(prod({Z(), Z(), Z()}), B()))}}}));

    // Build: one name, the "not handled" error, nothing drawn for its parts.
    TypingTables bl = bldTT({}, {Expr::Build{"mk", List<Expr>{num(1)}}, num(2)});
    ASSERT_EQ(bl.roots.size(), 2u);
    // The second expression gets t1, which shows that Build used up only t0.
    EXPECT_EQ(bl.roots[1].tvar, "t1");
    const List<Type> e0 = *tlookup(bl.types, "t0");
    ASSERT_EQ(e0.size(), 1u);
    const auto* te = e0.front().get<Type::Terror>();
    ASSERT_NE(te, nullptr);
    // A match at position 0 makes this a test for the prefix. The middle of the message is left
    // open, and the 13 characters taken below are the length of the expected ending.
    EXPECT_EQ(te->msg.rfind("bldTT(", 0), 0u);
    EXPECT_EQ(te->msg.substr(te->msg.size() - 13), ") not handled");

    // A substitution of a list variable is not handled either; its body is not typed.
    ESubst s{0, {}, {{"l", var("y")}}};
    TypingTables es = bldTT({}, {Expr::Esub{var("x"), s}});
    EXPECT_TRUE(es.vars.isNull());
    // The single entry is the error type of the whole expression. x and y have no entries, because
    // neither the body nor the replacement was visited.
    EXPECT_EQ(flattenTrie(es.types).size(), 1u);
}

TEST(TypesRules, EqualityCollectionsAndComprehensions) {
    TypingTables e = bldTT({}, {equal(num(1), var("x"))});
    EXPECT_EQ(e.roots.front(), (RootRecord{"t0", {"t1", "t2"}}));
    // Both operands share the extra variable t3, and that is what makes their types equal. The Z
    // of the number reaches x only when the classes are built.
    EXPECT_EQ(entries(e.types), (TypeEntries{{"t0", {B()}}, {"t1", {tv("t3"), Z()}}, {"t2", {tv("t3")}}}));

    TypingTables s = bldTT({}, {setE({num(1), tt()})});
    // The element variable t1 collects one variable for each element. A number next to a truth
    // value is accepted here and clashes only in unification.
    EXPECT_EQ(entries(s.types),
              (TypeEntries{{"t0", {set(tv("t1"))}}, {"t1", {tv("t2"), tv("t3")}}, {"t2", {Z()}}, {"t3", {B()}}}));

    // Seqc is typed as a sequence of its body; its predicate is not looked into.
    const Pred p = Pred::Obs{arb(), var("q")};
    TypingTables sq = bldTT({}, {Expr::Seqc{{}, p, num(1)}});
    EXPECT_EQ(entries(sq.types), (TypeEntries{{"t0", {seq(tv("t1"))}}, {"t1", {tv("t2")}}, {"t2", {Z()}}}));
    EXPECT_TRUE(sq.vars.isNull());
    // Setc types the predicate's expressions first and reports its body's operands.
    TypingTables sc = bldTT({}, {Expr::Setc{{}, p, equal(var("a"), var("b"))}});
    // q draws t1 before the body. The body's own variable t2 gives the element type of the set,
    // and its operands get t3 and t4.
    EXPECT_EQ(sc.roots.front(), (RootRecord{"t0", {"t3", "t4"}}));
    EXPECT_EQ(entries(sc.vars), (NameEntries{{"a", {"t3"}}, {"b", {"t4"}}, {"q", {"t1"}}}));
    EXPECT_EQ(*tlookup(sc.types, "t0"), List<Type>{set(tv("t2"))});
}

TEST(TypesRules, MapPartsAreKeyedApartFromVariables) {
    TypingTables empty = bldTT({}, {Expr::Map{}});
    EXPECT_EQ(entries(empty.types), (TypeEntries{{"t0", {tmap(tv("t1"), tv("t2"))}}}));
    EXPECT_TRUE(empty.vars.isNull());

    // A variable named like the map's key type variable keeps its own entry.
    TypingTables m = bldTT({}, {Expr::Map{{{num(1), tt()}}}, var("t1")});
    // The variable table is keyed by name, and the map also files its parts there. Without the
    // prefix the map's key type variable t1 and the program variable t1 would share one entry and
    // be made equal.
    EXPECT_EQ(entries(m.vars), (NameEntries{{mapPartKeyPrefix + "t1", {"t3"}},
                                            {mapPartKeyPrefix + "t2", {"t4"}},
                                            {"t1", {"t5"}}}));
}

TEST(TypesRules, SubstitutionsLinkNamesForTheWholeCall) {
    ESubst s{0, {{"x", num(1)}}, {}};
    TypingTables r = bldTT({}, {Expr::Esub{equal(var("x"), var("y")), s}, var("x")});
    EXPECT_EQ(r.roots[0], (RootRecord{"t0", {"t3", "t4"}}));
    // The type of the substituted expression is that of its body, t2, and the root above reports
    // the body's operands as its own.
    EXPECT_EQ(*tlookup(r.types, "t0"), List<Type>{tv("t2")});
    // t1 (the replacement), t3 (x in the body) and t6 (x at the top of the second expression).
    EXPECT_EQ(*tlookup(r.vars, "x"), (Names{"t1", "t3", "t6"}));
    EXPECT_EQ(r.roots[1].tvar, "t6");
}

TEST(TypesRules, FocusMarkers) {
    const Expr inner = equal(num(1), num(2));
    // An input focus without ancestors is typed like what it holds.
    TypingTables plain = bldTT({}, {inner});
    TypingTables focused = bldTT({}, {Expr::Efocus{inner, {}}});
    EXPECT_EQ(focused.roots.vec(), plain.roots.vec());
    EXPECT_EQ(entries(focused.types), entries(plain.types));

    // With ancestors, the focused part's record is reported from the outermost parent.
    const Expr marked = Expr::Efocus{inner, {}};
    const Expr parent = prodE({num(0), marked});
    TypingTables up = bldTT({}, {Expr::Efocus{inner, List<EAncestor>{EAncestor{parent, 2}}}});
    // Typing starts at the product: it draws t0 and the number 0 draws t1, so the focused equation
    // gets t2 with operands t3 and t4.
    EXPECT_EQ(up.roots.front(), (RootRecord{"t2", {"t3", "t4"}}));
}

TEST(TypesRulesDeathTest, FocusMarkersNestedOrTwice) {
    const Expr f = Expr::Efocus{num(1), {}};
    // Fails on a marker found inside what another marker holds.
    EXPECT_DEATH(bldTT({}, {prodE({Expr::Efocus{prodE({f}), {}}})}), "bldTT: nested Efocii!");
    const Expr twice = prodE({f, f});
    // Fails on two markers side by side below the ancestor. The check belongs to typing a focus
    // with ancestors, where the one focused part has to be picked out.
    EXPECT_DEATH(bldTT({}, {Expr::Efocus{twice, List<EAncestor>{EAncestor{twice, 1}}}}), "bldTT: two Efocii !!");
    // Two markers below an ordinary top-level expression are never examined.
    EXPECT_EQ(bldTT({}, {twice}).roots.size(), 1u);
}

// ---- Unification -------------------------------------------------------------------------------

TEST(TypesUnify, MergeCases) {
    // A result is the merged type, the bindings from variables to types, and the pairs of
    // variables made equal.
    struct Case {
        Type a, b;
        MergeResult want;
    };
    // The text is the same for either argument order: the type that sorts first is named first,
    // here Z before B.
    const std::string zb = txt(Z()) + " cannot equal " + txt(B());
    // For lists of unequal length the message shows the shorter list and then the surplus of the
    // longer one: (a, Z) against (B) gives [B] | [Z], and a is not bound to B. Products list the
    // bindings of later components first, functions those of the argument first. Two variables
    // merge to the smaller name.
    const Case cases[] = {
        {Z(), Z(), {Z(), {}, {}}},
        {tv("a"), tv("a"), {tv("a"), {}, {}}},
        {err("m"), err("m"), {err("m"), {}, {}}},
        {Z(), B(), {err(zb), {}, {}}},
        {tv("b"), tv("a"), {tv("a"), {}, {{"a", "b"}}}},
        {arb(), tv("a"), {tv("a"), {}, {}}},
        {tv("a"), Z(), {Z(), {{"a", Z()}}, {}}},
        {fun(Z(), tv("a")), fun(Z(), B()), {fun(Z(), B()), {{"a", B()}}, {}}},
        {prod({tv("a"), tv("b")}), prod({Z(), B()}), {prod({Z(), B()}), {{"b", B()}, {"a", Z()}}, {}}},
        {fun(tv("a"), tv("b")), fun(Z(), B()), {fun(Z(), B()), {{"a", Z()}, {"b", B()}}, {}}},
        {prod({tv("a"), Z()}), prod({B()}),
         {prod({err("(,) length mismatch [" + txt(B()) + "] | [" + txt(Z()) + "]")}), {}, {}}},
        {prod({}), prod({Z()}), {prod({err("(,) length mismatch [] | [" + txt(Z()) + "]")}), {}, {}}},
        {seq(Z()), seqp(Z()), {err(txt(seq(Z())) + " cannot equal " + txt(seqp(Z()))), {}, {}}},
        {pfun(Z(), Z()), fun(Z(), Z()), {err(txt(fun(Z(), Z())) + " cannot equal " + txt(pfun(Z(), Z()))), {}, {}}},
        {tmap(Z(), B()), fun(Z(), B()), {err(txt(fun(Z(), B())) + " cannot equal " + txt(tmap(Z(), B()))), {}, {}}},
        {err("m"), Z(), {err(txt(Z()) + " cannot equal " + txt(err("m"))), {}, {}}},
        {err("m"), tv("a"), {err("m"), {{"a", err("m")}}, {}}},
        {tv("a"), set(tv("a")), {set(tv("a")), {{"a", set(tv("a"))}}, {}}},  // no occurs check here
        {set(tv("x")), set(tv("y")), {set(tv("x")), {}, {{"x", "y"}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mergeTypes(c.a, c.b), c.want) << txt(c.a) << " ~ " << txt(c.b);
        // Merging has to be symmetric in all three parts, not just in the merged type, so each
        // case runs both ways.
        EXPECT_EQ(mergeTypes(c.b, c.a), c.want) << txt(c.b) << " ~ " << txt(c.a);
    }
}

TEST(TypesUnify, FreeTypes) {
    const Type ab = tfree("T", {variant("a"), variant("b")});
    const Type ac = tfree("T", {variant("a"), variant("c")});
    const Type a = tfree("T", {variant("a")});
    const Type abz = tfree("T", {variant("a"), variant("b", {Z()})});
    EXPECT_EQ(mergeTypes(ab, ac).merged, err("Tfree 'T' constructor mismatch: b,c"));
    EXPECT_EQ(mergeTypes(a, abz).merged, err("Tfree 'T' constructor mismatch: b,<none>"));
    EXPECT_EQ(mergeTypes(abz, a).merged, err("Tfree 'T' constructor mismatch: b,<none>"));
    const Type s = tfree("S", {variant("a")});
    EXPECT_EQ(mergeTypes(a, s).merged, err(txt(s) + " cannot equal " + txt(a)));

    const MergeResult bound = mergeTypes(tfree("T", {variant("a", {tv("x")})}), tfree("T", {variant("a", {Z()})}));
    EXPECT_EQ(bound, (MergeResult{tfree("T", {variant("a", {Z()})}), {{"x", Z()}}, {}}));

    // A length mismatch inside one variant spoils only that variant's arguments.
    const MergeResult lm = mergeTypes(tfree("T", {variant("a", {Z()}), variant("b", {tv("y")})}),
                                      tfree("T", {variant("a", {Z(), B()}), variant("b", {B()})}));
    EXPECT_EQ(lm.merged, tfree("T", {variant("a", {err("Tfree T.a length mismatch [" + txt(Z()) + "] | [" +
                                                        txt(B()) + "]")}),
                                     variant("b", {B()})}));
    // The mismatch is confined to variant a, so y is still bound through variant b.
    EXPECT_EQ(lm.binds, (List<TypeBinding>{{"y", B()}}));
    // Later variants' implications come first.
    const MergeResult order = mergeTypes(tfree("T", {variant("a", {tv("p")}), variant("b", {tv("q")})}),
                                         tfree("T", {variant("a", {Z()}), variant("b", {B()})}));
    EXPECT_EQ(order.binds, (List<TypeBinding>{{"q", B()}, {"p", Z()}}));
}

TEST(TypesUnify, LoopCheckWithinOneList) {
    // Variables are listed from left to right with repeats, and those inside an error are left
    // out, which keeps a reported loop from being found again.
    EXPECT_EQ(typeVarsOf(fun(tv("a"), prod({tv("b"), tv("a")}))), (Names{"a", "b", "a"}));
    EXPECT_TRUE(typeVarsOf(err("m", tv("a"))).empty());

    const Type s = set(tv("a"));
    const Type f = fun(tv("b"), tv("a"));
    // Each variable is paired with the later members that contain it: a occurs in both s and f, b
    // only in f.
    EXPECT_EQ(findTypeLoop({tv("a"), s, tv("b"), f}),
              (List<TypeLoop>{{tv("a"), s}, {tv("a"), f}, {tv("b"), f}}));
    // A repeated variable counts as a loop with itself, so a list must be free of duplicates
    // before it is checked.
    EXPECT_EQ(findTypeLoop({tv("a"), tv("a")}), (List<TypeLoop>{{tv("a"), tv("a")}}));
    // Nothing is found when the variable comes after the type. This is enough for the sorted
    // classes, where variables come first.
    EXPECT_TRUE(findTypeLoop({s, tv("a")}).empty());
    EXPECT_TRUE(findTypeLoop({}).empty());
    EXPECT_TRUE(findTypeLoop({tv("a"), err("m", tv("a"))}).empty());
    EXPECT_EQ(findTypeLoops({{tv("a"), s}, {Z()}, {tv("b"), f}}), (List<TypeLoop>{{tv("a"), s}, {tv("b"), f}}));
}

// ---- Classes of equal types ----------------------------------------------------------------------

TEST(TypesClasses, DetEquivListsCases) {
    EXPECT_TRUE(detEquivLists({}, {}).empty());

    VarTvarTable vt = insTeList<Name>("x", {"t3", "t1"}, VarTvarTable());
    TypeTable tt = insTentry("t3", tv("t5"), insTentry("t1", Z(), TypeTable()));
    EXPECT_EQ(vt2tlist(vt), (List<EquivList>{{tv("t1"), tv("t3")}}));
    // Each key of the type table becomes a variable at the head of its own list of types.
    EXPECT_EQ(tt2tlist(tt), (List<EquivList>{{tv("t1"), Z()}, {tv("t3"), tv("t5")}}));
    // x ties t1 to t3, t1 brings in Z and t3 brings in t5, so all three lists join into one class.
    EXPECT_EQ(detEquivLists(vt, tt), (List<EquivList>{{tv("t1"), tv("t3"), tv("t5"), Z()}}));

    // Names sort as texts.
    VarTvarTable nums = insTeList<Name>("y", {"t2", "t10", "t9"}, VarTvarTable());
    EXPECT_EQ(detEquivLists(nums, {}), (List<EquivList>{{tv("t10"), tv("t2"), tv("t9")}}));

    // Neighbouring structured members induce equations between their parts.
    TypeTable sets = insTeList("t1", {set(tv("t2")), set(tv("t5"))}, TypeTable());
    EXPECT_EQ(detEquivLists({}, sets),
              (List<EquivList>{{tv("t1"), set(tv("t2")), set(tv("t5"))}, {tv("t2"), tv("t5")}}));
    TypeTable setz = insTeList("t1", {set(tv("t2")), set(Z())}, TypeTable());
    // A variable facing a constant, here t2 and Z, induces no class. The binding of t2 comes later
    // from unification, as BuildEqvTablesCases shows for the same pair of sets.
    EXPECT_EQ(detEquivLists({}, setz), (List<EquivList>{{tv("t1"), set(tv("t2")), set(Z())}}));
    TypeTable funs = insTeList("t1", {fun(tv("t4"), Z()), fun(tv("t6"), Z())}, TypeTable());
    // The argument parts t4 and t6 form a class of their own, which sorts after the one that
    // starts with t1.
    EXPECT_EQ(detEquivLists({}, funs).back(), (EquivList{tv("t4"), tv("t6")}));

    // Matching runs on each input list before fusion: t4 and t6 stay apart.
    VarTvarTable y = insTeList<Name>("y", {"t2", "t3"}, VarTvarTable());
    TypeTable two = insTentry("t3", set(tv("t6")), insTentry("t2", set(tv("t4")), TypeTable()));
    EXPECT_EQ(detEquivLists(y, two),
              (List<EquivList>{{tv("t2"), tv("t3"), set(tv("t4")), set(tv("t6"))}}));

    EXPECT_EQ(eqvInduce({tv("t1"), set(tv("t2")), set(set(Z()))}),
              (List<EquivList>{{tv("t1"), set(tv("t2")), set(set(Z()))}}));
    // Induction looks at neighbours in the order given, so swapping the two sets changes the
    // result. It can also yield an empty list, which the steps that follow have to accept.
    EXPECT_EQ(eqvInduce({tv("t1"), set(set(Z())), set(tv("t2"))}),
              (List<EquivList>{{tv("t1"), set(set(Z())), set(tv("t2"))}, {}}));
}

using NameLists = List<Names>;

TEST(TypesClasses, FusionPassesAndPairs) {
    using P = std::pair<Names, Names>;
    // An empty second part means the two lists were joined. Fusing with an empty list looks the
    // same, as the third case shows.
    EXPECT_EQ(fuseEqvListPair<Name>({"a", "z"}, {"b", "z"}), (P{{"a", "b", "z"}, {}}));
    EXPECT_EQ(fuseEqvListPair<Name>({"a"}, {"b"}), (P{{"a"}, {"b"}}));
    EXPECT_EQ(fuseEqvListPair<Name>({"a"}, {}), (P{{"a"}, {}}));
    EXPECT_EQ(fuseEqvListPair<Name>({}, {"z"}), (P{{}, {"z"}}));

    // A second pass is needed, and a third that fuses nothing ends the repetition.
    EXPECT_EQ(fuseEqvPass<Name>({{"a", "b"}, {"c", "d"}, {"b", "c"}}), (NameLists{{"c", "d"}, {"a", "b", "c"}}));
    EXPECT_EQ(fuseEqvLists<Name>({{"a", "b"}, {"c", "d"}, {"b", "c"}}), (NameLists{{"a", "b", "c", "d"}}));
    // Disjoint lists A, B, C, D come back as C, B, D, A.
    EXPECT_EQ(fuseEqvPass<Name>({{"a"}, {"b"}, {"c"}, {"d"}}), (NameLists{{"c"}, {"b"}, {"d"}, {"a"}}));
    // Disjoint lists get exactly one pass. A second one would reorder them again, so the order
    // shown here also checks that the repetition stops at once.
    EXPECT_EQ(fuseEqvLists<Name>({{"a"}, {"b"}, {"c"}, {"d"}}), (NameLists{{"c"}, {"b"}, {"d"}, {"a"}}));
    EXPECT_TRUE(fuseEqvLists<Name>({}).empty());
}

// The union-find behind detEquivLists finds the same classes as repeated
// fusion passes followed by sorting.
TEST(TypesClasses, UnionFindAgreesWithFusionPasses) {
    // Draws come straight from the engine with a modulo and no distribution, so the cases are the
    // same with every standard library. Few names are used, so that classes often meet.
    std::mt19937 gen(7);
    for (int round = 0; round < 200; ++round) {
        VarTvarTable vt;
        TypeTable tt;
        const int n = 1 + static_cast<int>(gen() % 12);
        for (int i = 0; i < n; ++i) {
            const std::string a = "t" + std::to_string(gen() % 15);
            const std::string b = "t" + std::to_string(gen() % 15);
            switch (gen() % 4) {
                case 0: vt = insTentry<Name>("v" + std::to_string(gen() % 4), a, vt); break;
                case 1: tt = insTentry(a, tv(b), tt); break;
                case 2: tt = insTentry(a, set(tv(b)), tt); break;
                default: tt = insTentry(a, gen() % 2 ? Z() : B(), tt); break;
            }
        }
        // Repeats the first step of detEquivLists by hand: equations are induced from each input
        // list on its own, before any fusion.
        std::vector<EquivList> joined;
        for (const auto& lists : {vt2tlist(vt), tt2tlist(tt)})
            for (const EquivList& l : lists)
                for (const EquivList& m : eqvInduce(l)) joined.push_back(m);
        std::vector<EquivList> slow = fuseEqvLists(List<EquivList>(joined)).toVector();
        // Fusion leaves the classes in an order that depends on its passes, while detEquivLists
        // returns them sorted.
        std::sort(slow.begin(), slow.end());
        EXPECT_EQ(detEquivLists(vt, tt).vec(), slow) << "round " << round;
    }
}

// ---- Representative and binding tables ---------------------------------------------------------

TEST(TypesBindings, BuildEqvTablesCases) {
    auto [r0, b0] = buildEqvTables({}, {});
    EXPECT_TRUE(r0.isNull());
    EXPECT_TRUE(b0.isNull());

    auto [r1, b1] = buildEqvTables({{"t1", Z()}, {"t1", B()}}, {});
    EXPECT_TRUE(r1.isNull());
    // Two bindings of one variable are unified. Z and B clash, and the error type becomes the
    // binding instead of stopping the run.
    EXPECT_EQ(entries(b1), (std::vector<std::pair<std::string, Type>>{{"t1", mergeTypes(B(), Z()).merged}}));

    auto [r2, b2] = buildEqvTables({{"t1", set(tv("t2"))}, {"t1", set(Z())}}, {});
    // Unifying the two sets binds t2 to Z, and that implied binding enters the table as well.
    EXPECT_EQ(entries(b2), (std::vector<std::pair<std::string, Type>>{{"t1", set(Z())}, {"t2", Z()}}));

    auto [r3, b3] = buildEqvTables({{"t2", Z()}}, {{"t1", "t2"}});
    EXPECT_EQ(entries(r3), (std::vector<std::pair<std::string, Name>>{{"t2", "t1"}}));
    // Bindings are filed under the representative: t1 stands for t2, so the Z given for t2 is
    // found under t1.
    EXPECT_EQ(entries(b3), (std::vector<std::pair<std::string, Type>>{{"t1", Z()}}));

    auto [r4, b4] = buildEqvTables({}, {{"t1", "t2"}});
    EXPECT_EQ(entries(r4), (std::vector<std::pair<std::string, Name>>{{"t2", "t1"}}));
    EXPECT_TRUE(entries(b4).empty());

    // t5 -> t3 first; then (t4, t5): t3 comes before t4 and stays.
    auto [r5, b5] = buildEqvTables({}, {{"t3", "t5"}, {"t4", "t5"}});
    EXPECT_EQ(entries(r5), (std::vector<std::pair<std::string, Name>>{{"t4", "t3"}, {"t5", "t3"}}));

    // t5 -> t3 and t7 -> t6, then (t5, t7): the whole class of t6 moves to t3.
    auto [r6, b6] = buildEqvTables({{"t6", B()}}, {{"t3", "t5"}, {"t6", "t7"}, {"t5", "t7"}});
    EXPECT_EQ(entries(r6), (std::vector<std::pair<std::string, Name>>{{"t5", "t3"}, {"t6", "t3"}, {"t7", "t3"}}));
    // The binding of t6 has to move with its class, or a lookup through t3 would miss it.
    EXPECT_EQ(entries(b6), (std::vector<std::pair<std::string, Type>>{{"t3", B()}}));

    // Names of one class change nothing; t10 represents t9.
    auto [r7, b7] = buildEqvTables({}, {{"t10", "t9"}, {"t10", "t9"}});
    EXPECT_EQ(entries(r7), (std::vector<std::pair<std::string, Name>>{{"t9", "t10"}}));

    // Unifying two classes' types feeds the implied equivalence back.
    auto [r8, b8] = buildEqvTables({{"t1", set(tv("t4"))}, {"t2", set(tv("t5"))}}, {{"t1", "t2"}});
    // Joining t1 and t2 unifies the set of t4 with the set of t5, which in turn makes t4 represent
    // t5.
    EXPECT_EQ(entries(r8), (std::vector<std::pair<std::string, Name>>{{"t2", "t1"}, {"t5", "t4"}}));
    EXPECT_EQ(entries(b8), (std::vector<std::pair<std::string, Type>>{{"t1", set(tv("t4"))}}));
}

TEST(TypesBindings, TransCloseAndLookups) {
    BindTable chain;
    // Each variable is bound to the set of the next one and t5 to Z, so closing the table puts
    // four nested sets around Z for t1.
    for (int i = 1; i < 5; ++i) chain = tupdate("t" + std::to_string(i), set(tv("t" + std::to_string(i + 1))), chain);
    chain = tupdate("t5", Z(), chain);
    const BindTable closed = transClose(chain);
    EXPECT_EQ(*tlookup(closed, "t1"), set(set(set(set(Z())))));
    EXPECT_EQ(*tlookup(closed, "t4"), set(Z()));
    // A closed table is a fixed point.
    EXPECT_EQ(transClose(closed), closed);

    BindTable flat = tupdate("t1", set(tv("t9")), BindTable());
    // A variable without a binding stays as it is, and so do variables inside an error, as the
    // next case shows.
    EXPECT_EQ(transClose(flat), flat);
    BindTable inErr = tupdate("t2", Z(), tupdate("t1", err("m", tv("t2")), BindTable()));
    EXPECT_EQ(transClose(inErr), inErr);

    BindTable b = tupdate("t2", Z(), tupdate("t1", set(tv("t2")), BindTable()));
    // One application replaces each variable once and does not look into the replacement, so t2 is
    // left over and a second application is needed. Closing the table beforehand removes that
    // need.
    EXPECT_EQ(typeMap(b, tv("t1")), set(tv("t2")));
    EXPECT_EQ(typeMap(b, typeMap(b, tv("t1"))), set(Z()));
    EXPECT_EQ(typeMap(BindTable(), fun(tv("t1"), Z())), fun(tv("t1"), Z()));
    EXPECT_EQ(typeMap(b, err("m", tv("t1"))), err("m", tv("t1")));
    EXPECT_EQ(typeMap(b, tfree("F", {variant("c", {tv("t2")})})), tfree("F", {variant("c", {Z()})}));
    RepTable reps = tupdate("t3", Name("t1"), RepTable());
    EXPECT_EQ(typeVarMap(reps, prod({tv("t3"), tv("t4")})), prod({tv("t1"), tv("t4")}));

    // The two lookups treat an unknown name differently: vlkp gives the arbitrary type, while
    // vvlookup gives the variable itself.
    EXPECT_EQ(vlkp(b, "t9"), arb());
    EXPECT_EQ(vvlookup({reps, b}, "t9"), tv("t9"));
    // Goes from t3 to its representative t1 and returns that one's binding. If the representative
    // has no binding, the representative itself is the answer.
    EXPECT_EQ(vvlookup({reps, b}, "t3"), set(tv("t2")));
    EXPECT_EQ(vvlookup({tupdate("t7", Name("t6"), RepTable()), b}, "t7"), tv("t6"));
    // A name's own binding wins over its representative's.
    EXPECT_EQ(vvlookup({reps, tupdate("t3", B(), b)}, "t3"), B());
}

TEST(TypesBindings, SplitDetLists) {
    auto [b0, e0] = splitDetLists({});
    EXPECT_TRUE(b0.empty() && e0.empty());
    auto [b1, e1] = splitDetLists({{tv("a"), Z(), tv("b")}, {tv("c"), B()}, {}, {arb(), tv("d"), Z()}, {Z()}});
    // The first member anchors its list: the other variables are made equal to it and the types
    // are bound to it. A list that does not start with a variable contributes nothing, so d is not
    // bound to Z. Results are added at the front, hence c before a.
    EXPECT_EQ(b1, (List<TypeBinding>{{"c", B()}, {"a", Z()}}));
    EXPECT_EQ(e1, (List<VarEquiv>{{"a", "b"}}));
    auto [b2, e2] = splitDetList({{"q", B()}}, {}, {tv("a"), tv("b"), Z()});
    // Only a is bound; b gets its Z through the equivalence. The binding of q passed in stays
    // behind the new one.
    EXPECT_EQ(b2, (List<TypeBinding>{{"a", Z()}, {"q", B()}}));
    EXPECT_EQ(e2, (List<VarEquiv>{{"a", "b"}}));
}

// ---- The whole pipeline --------------------------------------------------------------------------

TEST(TypesInfer, BasicTypings) {
    EXPECT_TRUE(itypes({}, {}).empty());
    const TypeContext c = ctx({{"x", Z()}, {"s", set(Z())}});
    const Expr e = equal(var("x"), num(1));
    EXPECT_EQ(itype(c, e), (ExprTyping{B(), {Z(), Z()}}));
    // One expression alone is typed as the first of a longer call. This holds because the added
    // number has no link to x.
    EXPECT_EQ(itype(c, e), itypes(c, {e, num(2)}).front());
    // Nothing constrains a free variable: its class's representative.
    EXPECT_EQ(itype({}, prodE({var("y")})).type, prod({tv("t1")}));
    // Set and product types flow through classes.
    EXPECT_EQ(itype(c, equal(var("s"), setE({var("z")}))).operands, (List<Type>{set(Z()), set(Z())}));
    // A free variable means the same thing in all expressions of one call: z gets Z from the first
    // expression and the second product shows it.
    EXPECT_EQ(itypes(c, {equal(var("s"), setE({var("z")})), prodE({var("z")})})[1].type, prod({Z()}));
}

TEST(TypesInfer, MismatchesStayInsideTheTypes) {
    // x = 1 and x = T: x's class must be both Z and B.
    const List<ExprTyping> zb = itypes({}, {equal(var("x"), num(1)), equal(var("x"), tt())});
    const std::string want = txt(Z()) + " cannot equal " + txt(B());
    // A clash does not make the call fail. The error sits in the returned type, and errsInType
    // collects its message.
    EXPECT_EQ(errsInType(zb[0].operands[0]), (List<std::string>{want}));
    // Classes that share a member type join: every class holding B is one
    // class here, so the second equation's own type carries the error too.
    EXPECT_EQ(zb[1].type, zb[0].operands[0]);

    const TypeContext c = ctx({{"p", tfree("T", {variant("a"), variant("b")})},
                               {"q", tfree("T", {variant("a"), variant("c")})}});
    const ExprTyping pq = itype(c, equal(var("p"), var("q")));
    EXPECT_EQ(errsInType(pq.operands[0]), (List<std::string>{"Tfree 'T' constructor mismatch: b,c"}));

    // An operator whose declared type is no binary function.
    const ExprTyping bad = itype(ctx({{"op", Z()}}), bin("op", num(1), num(2)));
    EXPECT_EQ(bad.type, err("'Binop' op has type ", Z()));
}

TEST(TypesInfer, LoopInsideOneClass) {
    // x = {x}: t3 is the element type of {x} and also x's type.
    const List<ExprTyping> r = itypes({}, {equal(var("x"), setE({var("x")})), num(1)});
    // The draws are t1 for the left x, t2 for the set, t3 for its element and t4 for the inner x.
    // The equation and the two uses of x put all of them into one class with the set of t3, so the
    // check within one list finds the loop.
    const Type loop = tvarLoopError("t3", set(tv("t3")));
    EXPECT_EQ(r[0], (ExprTyping{loop, {loop, loop}}));
    EXPECT_EQ(r[1], (ExprTyping{loop, {}}));  // every typing of the call
    EXPECT_EQ(errsInType(loop), (List<std::string>{"Tvar loop for 't3' in "}));
}

TEST(TypesInfer, CycleThroughTwoClassesEnds) {
    // x = {y} /\ y = {x}: each class holds a set of the other's variables.
    const List<ExprTyping> r = itypes({}, {equal(var("x"), setE({var("y")})), equal(var("y"), setE({var("x")}))});
    ASSERT_EQ(r.size(), 2u);
    const auto* e = r[0].type.get<Type::Terror>();
    ASSERT_NE(e, nullptr);
    // Neither class contains its own variable, so the check within one list finds nothing. The
    // loop appears only when bindings are followed from class to class, which would never end
    // without a test of its own.
    EXPECT_EQ(e->msg, "Tvar loop for 't1' in ");
    // Following t1 leads to a set over the class of y, and that class leads to a set over t1
    // again, hence two nested sets.
    EXPECT_EQ(e->t, set(set(tv("t1"))));
    EXPECT_EQ(r[1], (ExprTyping{r[0].type, {r[0].type, r[0].type}}));

    // Three classes: x = {y}, y = {z}, z = {x}.
    const List<ExprTyping> r3 = itypes({}, {equal(var("x"), setE({var("y")})), equal(var("y"), setE({var("z")})),
                                            equal(var("z"), setE({var("x")}))});
    ASSERT_TRUE(r3[0].type.is<Type::Terror>());
    // Only the start of the message is fixed, so the test does not depend on which variable of the
    // cycle is reported.
    EXPECT_EQ(r3[0].type.as<Type::Terror>().msg.rfind("Tvar loop for '", 0), 0u);
    EXPECT_EQ(r3[2].type, r3[0].type);
}

TEST(TypesInfer, MapPartsDoNotCaptureVariablesNamedLikeThem) {
    // The map's key and value type variables are t1 and t2; a variable named
    // t1 elsewhere keeps its own boolean type instead of the keys' Z.
    const List<ExprTyping> r = itypes({}, {Expr::Map{{{num(1), tt()}}}, var("t1")});
    // If the two names shared an entry, the Z of the map's key would meet this B and both types
    // would carry an error.
    EXPECT_EQ(r[1].type, B());
    EXPECT_TRUE(errsInType(r[0].type).empty());
    EXPECT_TRUE(errsInType(r[1].type).empty());
}

TEST(TypesInfer, TopLevelCheck) {
    // A boolean type passes the check and the operands are reported in its place: none gives the
    // type itself, one gives that operand, several give their product. A function into B passes
    // too, and anything else is wrapped in an error.
    EXPECT_EQ(topType(B(), {}), B());
    EXPECT_EQ(topType(B(), {Z()}), Z());
    EXPECT_EQ(topType(B(), {Z(), tv("a")}), prod({Z(), tv("a")}));
    EXPECT_EQ(topType(fun(B(), B()), {}), fun(B(), B()));
    EXPECT_EQ(topType(fun(B(), Z()), {}), err(topNotBool, fun(B(), Z())));
    EXPECT_EQ(topType(Z(), {B()}), err(topNotBool, Z()));
    const Type wrapped = topType(err("inner"), {});
    EXPECT_EQ(wrapped, err(topNotBool, err("inner")));
    // Only the outer message is listed, because the search does not go into the type that an error
    // carries. Elsewhere messages are collected from left to right.
    EXPECT_EQ(errsInType(wrapped), (List<std::string>{"Top-level not B : "}));
    EXPECT_EQ(errsInType(fun(err("m1", Z()), set(err("m2", B())))), (List<std::string>{"m1", "m2"}));
    EXPECT_EQ(errsInType(tfree("F", {variant("a", {err("m1")}), variant("b", {Z(), err("m2")})})),
              (List<std::string>{"m1", "m2"}));

    // A focused sub-expression keeps its type unchecked.
    const Expr sub = Expr::Efocus{num(1), List<EAncestor>{EAncestor{prodE({num(1)}), 1}}};
    EXPECT_EQ(eutype(sub, ExprTyping{Z(), {}}), Z());
    // A marker without ancestors holds the whole expression, so the check for a boolean type
    // applies again.
    EXPECT_EQ(eutype(Expr::Efocus{num(1), {}}, ExprTyping{Z(), {}}), err(topNotBool, Z()));
    EXPECT_EQ(eutype(equal(num(1), num(1)), ExprTyping{B(), {Z(), Z()}}), prod({Z(), Z()}));
}

}  // namespace
}  // namespace pel
