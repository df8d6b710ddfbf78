// Alpha-equivalence of predicates and expressions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Alpha.h"
#include "test_normal_util.h"

namespace pel {
namespace {

using namespace ntest;

// Checks when two predicates or expressions count as equal up to the names of their bound
// variables. Table-driven tests list pairs with the expected verdict and hand them to a shared
// checker, which compares each pair in both directions. The later tests skip the tables: they call
// the steps that build and merge renamings, compare expressions directly, and build very deep
// terms to exercise the recursion. The tests share no mutable state, so they can run in any order.
struct AlphaCase {
    // Printed when a row fails. The rows of a table share one assertion, so this text is what
    // tells them apart.
    std::string what;
    Pred left;
    Pred right;
    // The verdict expected in both directions, so a row cannot describe a one-way relation.
    bool equivalent;
};

// Uses EXPECT rather than ASSERT, so a failing row does not stop the rows after it from being
// checked.
void checkAll(const std::vector<AlphaCase>& cases) {
    for (const AlphaCase& c : cases) {
        EXPECT_EQ(predAlphaEqv(c.left, c.right), c.equivalent)
            << c.what << ": " << predText(c.left) << "  vs  " << predText(c.right);
        // Equivalence does not depend on the side a term stands on.
        EXPECT_EQ(predAlphaEqv(c.right, c.left), c.equivalent) << c.what << " (swapped)";
    }
}

TEST(Alpha, BoundNamesRenameConsistently) {
    // Here x is bound and y is free. The first three rows reuse it as their left side: z may
    // replace x, but y may not, because the free y would then be captured and the body would read
    // y = y.
    const Pred fxy = forall(qv({"x"}), obsEq("x", "y"));
    // Binder lists compare as sets whose unused names are ignored. In "lists are sets", x < y
    // matches b < a by pairing x with b and y with a, whatever order the lists are in. In "unused
    // variable of forall", y does not occur in the body, so two binders match one.
    checkAll({
        {"renamed bound variable", fxy, forall(qv({"z"}), obsEq("z", "y")), true},
        {"free names differ", fxy, forall(qv({"z"}), obsEq("z", "w")), false},
        {"bound against free", fxy, forall(qv({"y"}), obsEq("y", "y")), false},
        {"unused variable of forall", forall(qv({"x", "y"}), obsEqN("x", 1)), forall(qv({"z"}), obsEqN("z", 1)),
         true},
        {"lists are sets", forall(qv({"x", "y"}), obsLt("x", "y")), forall(qv({"a", "b"}), obsLt("b", "a")), true},
        {"shadowing inner binder",
         forall(qv({"x"}), andP({obsEqN("x", 1), forall(qv({"x"}), obsEqN("x", 2))})),
         forall(qv({"y"}), andP({obsEqN("y", 1), forall(qv({"z"}), obsEqN("z", 2))})), true},
        {"set comprehension", obs(Expr::Setc{qv({"x"}), obsLt("x", "y"), V("x")}),
         obs(Expr::Setc{qv({"z"}), obsLt("z", "y"), V("z")}), true},
        {"substitution under a quantifier", forall(qv({"x"}), sub(obsEq("x", "y"), {{"y", N(3)}})),
         forall(qv({"z"}), sub(obsEq("z", "y"), {{"y", N(3)}})), true},
        {"replacements in another order", sub(andP({obsEq("x", "a"), obsEq("y", "b")}), {{"x", N(1)}, {"y", N(2)}}),
         sub(andP({obsEq("x", "a"), obsEq("y", "b")}), {{"y", N(2)}, {"x", N(1)}}), true},
        {"renamed substitution targets", sub(obsEq("x", "a"), {{"x", N(1)}}), sub(obsEq("u", "a"), {{"u", N(1)}}),
         true},
        {"different number of replacements", sub(obsEq("x", "a"), {{"x", N(1)}}),
         sub(obsEq("x", "a"), {{"x", N(1)}, {"y", N(1)}}), false},
    });
}

TEST(Alpha, StructureMustAgree) {
    // Pset and focus are unequal even to an identical copy, so reflexivity cannot be assumed for
    // terms that contain them. A variable and a meta-variable of the same name match while free
    // but not once bound. Tarb matches Z, yet B and Z stay apart.
    checkAll({
        {"conjuncts reordered", andP({P(), Q()}), andP({Q(), P()}), false},
        {"different lengths", andP({P(), Q()}), andP({P(), Q(), R()}), false},
        {"same predicate variable", P(), P(), true},
        {"predicate variables never renamed", P(), Q(), false},
        {"Pset never equivalent", pset({}), pset({}), false},
        {"focus never equivalent", focused(P()), focused(P()), false},
        {"free variable against meta-variable", obs(V("x")), obs(EV("x")), true},
        {"bound variable against meta-variable", forall(qv({"x"}), obs(V("x"))), forall(qv({"x"}), obs(EV("x"))),
         false},
        {"numbers", obs(eq(V("x"), N(1))), obs(eq(V("x"), N(2))), false},
        {"types compare leniently", Pred::Obs{Type::Tarb{}, V("x")}, Pred::Obs{Type::Z{}, V("x")}, true},
        {"types differ", Pred::Obs{Type::B{}, V("x")}, Pred::Obs{Type::Z{}, V("x")}, false},
    });
}

// Renamings are one-to-one both ways, and a name bound at one binder never
// stands against a name bound at another.
TEST(Alpha, RenamingIsABijectionBetweenMatchingBinders) {
    // In "inner name against an outer one", x < y against y < z would pair the inner x with the
    // outer y, so it fails although both bodies have the same shape. Unlike forall, exists1 and
    // abstractions count unused variables too: {x, y} against {z} fails even though y is never
    // used.
    checkAll({
        {"two bound names against one", forall(qv({"x", "y"}), obsEq("x", "y")), forall(qv({"z"}), obsEq("z", "z")),
         false},
        {"inner name against an outer one", exists(qv({"y"}), forall(qv({"x"}), obsLt("x", "y"))),
         exists(qv({"y"}), forall(qv({"z"}), obsLt("y", "z"))), false},
        {"shadowed on one side only", forall(qv({"x"}), forall(qv({"y"}), obsEq("y", "x"))),
         forall(qv({"y"}), forall(qv({"y"}), obsEq("y", "y"))), false},
        {"unique existence counts its variables", exists1(qv({"x", "y"}), obsEqN("x", 1)),
         exists1(qv({"z"}), obsEqN("z", 1)), false},
        {"unique existence renamed", exists1(qv({"x"}), obsEqN("x", 1)), exists1(qv({"z"}), obsEqN("z", 1)), true},
        {"abstraction arity", obs(Expr::Eabs{qv({"x", "y"}), V("x")}), obs(Expr::Eabs{qv({"z"}), V("z")}), false},
    });
    // The false conjecture cannot be closed by equivalence of its sides.
    EXPECT_FALSE(predAlphaEqv(eqv(forall(qv({"x", "y"}), obsEq("x", "y")), forall(qv({"z"}), obsEq("z", "z"))),
                              eqv(forall(qv({"z"}), obsEq("z", "z")), forall(qv({"z"}), obsEq("z", "z")))));
}

// A meta-variable or construct may mention any bound name, so binders over
// one bind the same names on both sides, each paired with itself.
TEST(Alpha, MetaVariablesPinBoundNames) {
    const Pred e = obs(EV("e"));
    // Compare "crosswise pairing" with the "lists are sets" row of the first test: there x < y
    // matched its mirror image by swapping the pairs. Here P forces x to pair with x and y with y,
    // so x < y against y < x fails. Substitution targets over P are likewise matched by name,
    // though their listing order is still free.
    checkAll({
        {"forall over a predicate variable", forall(qv({"x", "y"}), P()), forall(qv({"z"}), P()), false},
        {"same names", forall(qv({"x", "y"}), P()), forall(qv({"y", "x"}), P()), true},
        {"renamed around a predicate variable", forall(qv({"x"}), andP({P(), obsEqN("x", 1)})),
         forall(qv({"z"}), andP({P(), obsEqN("z", 1)})), false},
        {"crosswise pairing", forall(qv({"x", "y"}), andP({P(), obsLt("x", "y")})),
         forall(qv({"x", "y"}), andP({P(), obsLt("y", "x")})), false},
        {"expression meta-variable", exists(qv({"x"}), e), exists(qv({"y"}), e), false},
        {"outer binder too", forall(qv({"a"}), forall(qv({"x"}), P())), forall(qv({"b"}), forall(qv({"x"}), P())),
         false},
        {"substitution target", sub(P(), {{"x", V("e")}}), sub(P(), {{"y", V("e")}}), false},
        {"substitution same target", sub(P(), {{"x", V("e")}}), sub(P(), {{"x", V("e")}}), true},
        {"replacements by target name", sub(P(), {{"x", N(1)}, {"y", N(2)}}), sub(P(), {{"x", N(2)}, {"y", N(1)}}),
         false},
        {"same pairs listed in another order", sub(P(), {{"x", N(1)}, {"y", N(2)}}),
         sub(P(), {{"y", N(2)}, {"x", N(1)}}), true},
    });
}

// Constructs are compared under the binding context, and may mention any
// variable through their definitions.
TEST(Alpha, ConstructsUnderTheBindingContext) {
    // The assignment rows show that a construct pins names as a predicate variable does: forall x
    // over x := 1 does not match forall y over y := 1, although a plain equation in that place
    // would.
    checkAll({
        {"same assignment", asg("x", N(1)), asg("x", N(1)), true},
        {"assigned variable differs", asg("x", N(1)), asg("y", N(1)), false},
        {"same quantified assignment", forall(qv({"x"}), asg("x", N(1))), forall(qv({"x"}), asg("x", N(1))), true},
        {"bound against free target", forall(qv({"x"}), asg("x", N(1))), forall(qv({"y"}), asg("x", N(1))), false},
        {"renamed around a construct", forall(qv({"x"}), asg("x", N(1))), forall(qv({"y"}), asg("y", N(1))), false},
        {"construct elements", seqc(obsEqN("x", 1), P()), seqc(obsEqN("x", 1), P()), true},
        {"construct elements differ", seqc(obsEqN("x", 1), P()), seqc(obsEqN("x", 2), P()), false},
    });
}

TEST(Alpha, RenamingsMergeOneToOne) {
    // The left side has x and y bound, the right side z. The checks below depend on which names
    // are listed here: w is in neither list and so counts as free.
    const AlfCtxt c{{"x", "y"}, {"z"}};
    EXPECT_EQ(valfequiv(c, "x", "z"), (Alf{Renaming{{"x", "z"}}, false}));
    // A bound name never matches a free one, so there is no result at all, which differs from a
    // result with no pairs.
    EXPECT_FALSE(valfequiv(c, "x", "w").has_value());
    // Two free occurrences of the same name agree without recording a pair.
    EXPECT_EQ(valfequiv(c, "w", "w"), aok());
    // Each pair is fine alone, but together z would stand for both x and y, so the merge fails.
    EXPECT_FALSE(alfMerge(valfequiv(c, "x", "z"), valfequiv(c, "y", "z")).has_value());
    // Merging a pair with itself adds nothing and is no conflict, as happens when a variable
    // occurs twice.
    EXPECT_EQ(alfMerge(valfequiv(c, "x", "z"), valfequiv(c, "x", "z")), (Alf{Renaming{{"x", "z"}}, false}));
    // Renamings of outer names survive a binder; its own pairs do not.
    const AlfResult r = qalfequiv(AlfCtxt{{"a"}, {"b"}}, List<Pred>{andP({obsEq("a", "x")})}, qv({"x"}),
                                  List<Pred>{andP({obsEq("b", "u")})}, qv({"u"}), false);
    // The bodies yield the pairs a/b and x/u. The second belongs to the binder being left and is
    // dropped, so just a/b reaches the caller.
    EXPECT_EQ(r, (Alf{Renaming{{"a", "b"}}, false}));
}

TEST(Alpha, Expressions) {
    EXPECT_TRUE(exprAlphaEqv(Expr::Eabs{qv({"x"}), plus(V("x"), V("y"))}, Expr::Eabs{qv({"z"}), plus(V("z"), V("y"))}));
    // Same target, but the replacements 1 and 2 differ.
    EXPECT_FALSE(exprAlphaEqv(Expr::Esub{V("x"), esub({{"x", N(1)}})}, Expr::Esub{V("x"), esub({{"x", N(2)}})}));
    // A substitution's target acts as a binder over its body, so x renames to y in both places at
    // once.
    EXPECT_TRUE(exprAlphaEqv(Expr::Esub{V("x"), esub({{"x", N(1)}})}, Expr::Esub{V("y"), esub({{"y", N(1)}})}));
    // An error expression is unequal even to an identical copy.
    EXPECT_FALSE(exprAlphaEqv(Expr::Eerror{"e"}, Expr::Eerror{"e"}));
}

// Nested at the readers' depth limit, through every recursive path.
TEST(Alpha, DeepTermsDoNotExhaustTheStack) {
    // Three chains built alike: the second renames every binder, the third
    // differs at the bottom.
    Pred ps[3] = {obsEq("v0", "y"), obsEq("w0", "y"), obsEq("v0", "z")};
    Expr es[3] = {V("x"), V("x"), V("x")};
    for (int i = 0; i < kMaxTermDepth; ++i) {
        for (int k = 0; k < 3; ++k) {
            Pred& p = ps[k];
            Expr& e = es[k];
            // Names repeat after seven, so inner binders shadow outer ones of the same name.
            const Name v = (k == 1 ? "w" : "v") + std::to_string(i % 7);
            switch (i % 6) {
                case 0: p = notP(p); break;
                case 1: p = andP({obsEqN("x", i), p}); break;
                case 2: p = forall(qv({v}), p); break;
                // Binders arise at i = 2, 8, 14 and so on. The first to bind the v0 at the bottom
                // is i = 14, since 14 % 7 is 0; in the second chain it binds w0.
                case 3: e = plus(e, V("y")); break;
                // Consumed one step later by case 4, which resets e to x, so each implication
                // carries x + y.
                case 4: p = imp(p, obs(e)); e = V("x"); break;
                case 5: p = sub(p, {{"x", N(1)}}); break;
            }
        }
    }
    EXPECT_TRUE(predAlphaEqv(ps[0], ps[1]));
    // The free y and z at the innermost equation are the sole difference, so the comparison must
    // reach the bottom to find it.
    EXPECT_FALSE(predAlphaEqv(ps[0], ps[2]));

    // A renamed deep chain of binders.
    Pred a = obsEq("v0", "v1999"), b = obsEq("w0", "w1999");
    for (int i = 0; i < kMaxTermDepth; ++i) {
        a = forall(qv({"v" + std::to_string(i)}), a);
        b = forall(qv({"w" + std::to_string(i)}), b);
    }
    // Needs kMaxTermDepth to be at least 2000: v1999 and w1999 are bound at i = 1999, and with a
    // smaller limit they would stay free and differ. All names in a chain are distinct, so nothing
    // is shadowed here.
    EXPECT_TRUE(predAlphaEqv(a, b));
}

}  // namespace
}  // namespace pel
