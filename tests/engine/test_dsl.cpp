// The law-building vocabulary and the precedence and operator-type tables.
#include "engine/DSL.h"

#include <gtest/gtest.h>

#include "engine/Laws.h"
#include "syntax/Print.h"

namespace pel {
namespace {

using namespace pel::dsl;

std::int32_t precOfBin(const Expr& ex) { return ex.as<Expr::Bin>().prec; }

TEST(DSLTables, SequenceTables) {
    struct Row {
        const PrecList& table;
        const char* op;
        std::int32_t prec;
        Assoc assoc;
    } rows[] = {
        {precsArithmetic1(), "+", 250, Assoc::AssocLeft},   {precsArithmetic1(), "mod", 260, Assoc::AssocLeft},
        {precsArithmetic2(), ">=", 240, Assoc::AssocNone},  {precsSet(), "in", 280, Assoc::AssocNone},
        {precsSet(), "intsct", 270, Assoc::AssocLeft},      {precsSet(), "union", 260, Assoc::AssocLeft},
        {precsSet(), "\\", 260, Assoc::AssocLeft},          {precsSet(), "subseteq", 250, Assoc::AssocNone},
        {precsList(), ":", 260, Assoc::AssocRight},         {precsList(), "++", 250, Assoc::AssocRight},
        {precsList(), "<<=", 240, Assoc::AssocNone},        {precsList(), "--", 250, Assoc::AssocLeft},
    };
    for (const auto& r : rows)
        EXPECT_EQ(alookup(r.table, std::string(r.op)), (Precs{r.prec, r.assoc})) << r.op;
    // The size pins the table as a whole, so an added or dropped operator shows up even if it has
    // no row above.
    EXPECT_EQ(precsArithmetic1().size(), 6u);
    // The sequence tables keep the order of their entries, and this position is part of what is
    // checked; a sorted table would move the operator.
    EXPECT_EQ(precsList()[4].first, "--");
    // An operator missing from the table yields -1, a value that no row above uses as a
    // precedence.
    EXPECT_EQ(precIn(precsSet(), "nope"), -1);
}

TEST(DSLTables, TrieTables) {
    // The domain of a trie comes out in character order, which puts the slash before the equals
    // sign whatever the order of insertion.
    EXPECT_EQ(trieDom(precsEquality()), (Names{"/=", "="}));
    EXPECT_EQ(tlookup(precsEquality(), "="), (Precs{220, Assoc::AssocNone}));
    struct Row {
        const char* op;
        std::int32_t prec;
        Assoc assoc;
    } rows[] = {{"==", 20, Assoc::AssocLeft}, {"=>", 30, Assoc::AssocRight}, {"\\/", 60, Assoc::AssocLeft},
                {"/\\", 80, Assoc::AssocLeft}, {"|~|", 60, Assoc::AssocLeft}, {"|=", 40, Assoc::AssocNone}};
    for (const auto& r : rows) EXPECT_EQ(tlookup(precsLogic(), r.op), (Precs{r.prec, r.assoc})) << r.op;
    EXPECT_EQ(trieDom(precsLogic()).size(), 6u);
    const Type b = Type::B{};
    // A binary operator takes one argument, a pair of Booleans, so its type is a function from a
    // product and not a curried function.
    const Type bin = Type::Tfun{Type::Tprod{List<Type>{b, b}}, b};
    for (const char* op : {"/\\", "\\/", "|~|", "=>", "|=", "=="}) EXPECT_EQ(tlookup(boolOpTypes(), op), bin) << op;
    EXPECT_EQ(tlookup(boolOpTypes(), "~"), Type(Type::Tfun{b, b}));
    // Seven entries are the six binary connectives checked in the loop plus the unary negation.
    EXPECT_EQ(trieDom(boolOpTypes()).size(), 7u);
}

TEST(DSLCombinators, PredicateForms) {
    const Pred A = pA, B = pB, C = pC;
    EXPECT_EQ(pand(A, B), Pred(Pred::And{List<Pred>{A, B}}));
    EXPECT_EQ(por(A, B), Pred(Pred::Or{List<Pred>{A, B}}));
    EXPECT_EQ(pimp(A, B), Pred(Pred::Imp{A, B}));
    EXPECT_EQ(peqv(A, B), Pred(Pred::Eqv{A, B}));
    EXPECT_EQ(pcond(A, C, B), Pred(Pred::If{C, A, B}));  // A <| C |> B
    EXPECT_EQ(prfd(A, B), Pred(Pred::RfdBy{B, A}));      // operands swapped
    // The spaces at both ends belong to the printed form of a language construct; the And and Or
    // text further down has none.
    EXPECT_EQ(predText(pseqc(A, B)), " A ; B ");
    EXPECT_EQ(pseqc(A, B).as<Pred::Lang>().prec, 50);
    EXPECT_EQ(prevrfd(A, B).as<Pred::Lang>().name, "=|");
    // This form is a language construct and not an RfdBy node. Its level 40 equals that of the |=
    // operator in the logic table.
    EXPECT_EQ(prevrfd(A, B).as<Pred::Lang>().prec, 40);
    // The combinator takes no range, so TRUE is filled in as the range of the quantifier.
    EXPECT_EQ(mkForall(qx, A), Pred(Pred::Forall{qx.get(), Pred::TRUE{}, A}));
    EXPECT_EQ(mkExists1(qx, A).kind(), Pred::kExists1);
    // A law reads like its text.
    EXPECT_EQ(predText(pimp(pand(pA, pB), por(pC, pN))), "A /\\ B => C \\/ N");
}

TEST(DSLCombinators, Substitutions) {
    // The three members are the focus marker, the ordinary pairs and the list-variable pairs.
    // Marker 0 means that no replacement is focused.
    EXPECT_EQ(indSub(one, "x"), (ESubst{0, {{"x", one.get()}}, {}}));
    EXPECT_EQ(subb(pA, e), Pred(Pred::Sub{pA.get(), ESubst{0, {{"b", e.get()}}, {}}}));
    EXPECT_EQ(mkQsubs(e, qvar("x")), (ESubst{0, {{"x", e.get()}}, {}}));
    // A list variable goes into the third member, whereas the ordinary x just above goes into the
    // second.
    EXPECT_EQ(mkQsubs(e, qxs), (ESubst{0, {}, {{"xs", e.get()}}}));
    // Exactly one variable is required. One ordinary plus one list variable makes two, and the
    // empty set below makes none; both stop the program with a message naming the function.
    EXPECT_DEATH(mkQsubs(e, qxxs), "mkQsubs");
    EXPECT_DEATH(mkQsubs(e, QVars{}), "mkQsubs");
}

TEST(DSLExpressions, PrecedencesFromTheTables) {
    struct Row {
        Expr ex;
        const char* op;
        std::int32_t prec;
    } rows[] = {
        {plus(e1, e2), "+", 250},   {mul(e1, e2), "*", 260},     {modulo(e1, e2), "mod", 260},
        {lt(e1, e2), "<", 240},     {mof(e1, e2), "in", 280},    {sdiff(e1, e2), "\\", 260},
        {unn(e1, e2), "union", 260}, {cons(e1, e2), ":", 260},   {ssub(e1, e2), "--", 250},
        {pfx(e1, e2), "<<=", 240},  {ne(e1, e2), "/=", 220},     {divdiv(e1, e2), "div", 260},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.ex.as<Expr::Bin>().op, r.op);
        EXPECT_EQ(precOfBin(r.ex), r.prec) << r.op;
    }
    EXPECT_EQ(eq(e1, e2), Expr(Expr::Equal{e1.get(), e2.get()}));
    EXPECT_EQ(neg(e), Expr(Expr::App{"-", e.get()}));
    EXPECT_EQ(lnull(e), Expr(Expr::App{"null", e.get()}));
    // A function of two arguments is applied to a single product, so the sequence and the index
    // form one Prod node.
    EXPECT_EQ(ix(ss, ii), Expr(Expr::App{"ix", Expr::Prod{List<Expr>{ss, ii}}}));
    EXPECT_EQ(sngll(e), Expr(Expr::Seq{List<Expr>{e}}));
    // No parentheses are printed because * at 260 binds tighter than + at 250.
    EXPECT_EQ(exprText(plus(one, mul(e1, e2))), "1 + e1 * e2");
}

TEST(DSLExpressions, TypedRelations) {
    const Type Zt = Type::Z{};
    auto prod = [](const Type& a, const Type& b) { return Type(Type::Tprod{List<Type>{a, b}}); };
    EXPECT_EQ(equal(e1, e2), Pred(Pred::Obs{prod(t, t), eq(e1, e2)}));
    EXPECT_EQ(equalZ(e1, e2), Pred(Pred::Obs{prod(Zt, Zt), eq(e1, e2)}));
    EXPECT_EQ(equalS(e1, e2).as<Pred::Obs>().ty, prod(tSet, tSet));
    EXPECT_EQ(equalL(e1, e2).as<Pred::Obs>().ty, prod(tSeq, tSeq));
    EXPECT_EQ(neq(e1, e2), Pred(Pred::Obs{prod(t, t), ne(e1, e2)}));
    // For sets the inequality is a negated equality, while neq above is an observation of the /=
    // operator. A law written with one form is a different tree from the other.
    EXPECT_EQ(neqS(e1, e2), Pred(Pred::Not{equalS(e1, e2)}));
    EXPECT_EQ(lthan(e1, e2), Pred(Pred::Obs{prod(Zt, Zt), lt(e1, e2)}));
    EXPECT_EQ(psubset(e1, e2), Pred(Pred::Obs{prod(tSet, tSet), subset(e1, e2)}));
    // The two sides of a membership have different types, element on the left and set on the
    // right, unlike the relations above.
    EXPECT_EQ(pmof(e1, e2), Pred(Pred::Obs{prod(t, tSet), mof(e1, e2)}));
    // The observation carries the type of the operand, a sequence, since there is just one operand
    // and no product.
    EXPECT_EQ(plnull(e), Pred(Pred::Obs{tSeq.get(), lnull(e)}));
}

TEST(DSLLaws, Helpers) {
    EXPECT_EQ(addSCtrue({"n", pA}), (std::pair<std::string, Law>{"n", {pA.get(), SideCond::SCtrue{}}}));
    // An application is defined when its operands are and the condition holds.
    auto defd = [](const Expr& x) { return Pred(Pred::Defd{Type::Tarb{}, x}); };
    const auto dod = domOfDefn("+", plus(e1, e2), pA);
    EXPECT_EQ(dod.first, "DOD-+");
    // The operands come first, left to right, and the given condition last. For e1 + e2 that makes
    // a conjunction of three members.
    EXPECT_EQ(dod.second, Pred(Pred::Eqv{defd(plus(e1, e2)), Pred::And{List<Pred>{defd(e1), defd(e2), pA.get()}}}));
    EXPECT_EQ(domOfDefn("hd", hd(vxs), pA).second,
              Pred(Pred::Eqv{defd(hd(vxs)), Pred::And{List<Pred>{defd(vxs), pA.get()}}}));
    // A number has no operands, so the right-hand side is the bare condition and not a conjunction
    // with one member.
    EXPECT_EQ(domOfDefn("c", Expr::Num{0}, pA).second, Pred(Pred::Eqv{defd(Expr::Num{0}), pA.get()}));
    const Trie<int> table = lbuild(TrieEntries<int>{{"A", 1}});
    EXPECT_EQ(pVarLookup(table, pA), std::optional<int>(1));
    EXPECT_EQ(pVarLookup(table, pB), std::nullopt);
    EXPECT_EQ(pVarLookup(table, bp), std::nullopt);
}

TEST(DSLConstants, ValuesAndSharing) {
    EXPECT_EQ(std::string(x), "x");
    EXPECT_EQ(std::string(bN), "b");
    EXPECT_EQ(std::string(n_ell), "ell");
    EXPECT_EQ(vx.get(), Expr(Expr::Evar{"x"}));
    // The names are equal but the nodes differ: vx is an Evar and eqx is a Var, so one cannot
    // stand in for the other in a comparison.
    EXPECT_EQ(eqx.get(), Expr(Expr::Var{"x"}));
    EXPECT_EQ(qxxs.get(), (QVars{Names{"x"}, Names{"xs"}}));
    EXPECT_EQ(qxsys.get(), (QVars{{}, Names{"xs", "ys"}}));
    // This constant is a variable set holding b, whereas bN above is the plain name.
    EXPECT_EQ(bv.get(), qvar("b"));
    EXPECT_EQ(nbp.get(), Pred(Pred::Not{bp.get()}));
    EXPECT_EQ(xyNFinA.get(), SideCond(SideCond::SCnotFreeIn{MType::PredM, Names{"x", "y"}, "A"}));
    EXPECT_EQ(nil.get(), Expr(Expr::Seq{}));
    EXPECT_EQ(typeText(tSetBinOp), "(P t x P t) -> P t");
    EXPECT_EQ(typeText(tTrace2), "Event* x Event*");
    // Built once: every use is the same node.
    EXPECT_EQ(&pA.get(), &pA.get());
    EXPECT_EQ(&tSet.get(), &tSet.get());
    // Observation names.
    EXPECT_EQ(std::string(Ok::nameD), "ok'");
    EXPECT_EQ(Wait::predD.get(), Pred(Pred::Obs{Type::B{}, Expr::Var{"wait'"}}));
    EXPECT_EQ(Tr::var.get(), Expr(Expr::Var{"tr"}));
    EXPECT_EQ(Ref::varD.get(), Expr(Expr::Var{"ref'"}));
    EXPECT_EQ(State::name, std::string("state"));
}

}  // namespace
}  // namespace pel
