// Renaming bound variables apart.
#include "engine/Rename.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Focus.h"
#include "syntax/Print.h"

#include "support/TermShorthands.h"
namespace pel {
namespace {

using shorthand::num;
using shorthand::obs;
using shorthand::var;
// Checks that binders are renamed apart when their variable is already free, or bound further out,
// and that the fresh names are the expected ones. The helpers build small predicates; the tests
// pass them to freeBoundPartition and compare the whole result, so the numbering of new names
// matters as well as the structure. genNewV, which picks fresh names, is tested alone first,
// followed by a table of whole predicates, explicit substitutions and a focused predicate.
Pred ov(const std::string& n) { return obs(var(n)); }
Pred eq(const Expr& a, const Expr& b) { return obs(Expr::Equal{a, b}); }
Pred pand(std::vector<Pred> ps) { return Pred::And{List<Pred>(std::move(ps))}; }
QVars qv(std::vector<Name> vs, std::vector<Name> ls = {}) { return QVars{Names(std::move(vs)), Names(std::move(ls))}; }
Pred all(std::vector<Name> vs, const Pred& body) { return Pred::Forall{qv(std::move(vs)), Pred::TRUE{}, body}; }
Pred some(std::vector<Name> vs, const Pred& body) { return Pred::Exists{qv(std::move(vs)), Pred::TRUE{}, body}; }

TEST(RenameFresh, GenNewV) {
    // The arguments are the names in use, the renaming so far and the names to replace; the first
    // two come back extended. Since x1 is taken, x becomes x2, while y can take y1, and the
    // returned list of used names is in order with both added.
    auto [u, r] = genNewV(Names{"x", "x1", "y"}, tnil<Name>(), Names{"x", "y"});
    EXPECT_EQ(u, (Names{"x", "x1", "x2", "y", "y1"}));
    EXPECT_EQ(tlookup(r, "x"), std::optional<Name>("x2"));
    EXPECT_EQ(tlookup(r, "y"), std::optional<Name>("y1"));
    // The same variable twice in one call: the second fresh name avoids the first.
    auto [u2, r2] = genNewV(Names{"a"}, tupdate("a", Name("old"), tnil<Name>()), Names{"a", "a"});
    EXPECT_EQ(u2, (Names{"a", "a1", "a2"}));
    // The later entry replaces both the "old" passed in and the first fresh name a1, though a1
    // stays among the used names.
    EXPECT_EQ(tlookup(r2, "a"), std::optional<Name>("a2"));
    // Counting goes on past one digit.
    std::vector<Name> used{"v"};
    // The loop adds names in numeric order, but as strings v10 sorts before v2, hence the lnorm
    // below.
    for (int i = 1; i <= 10; ++i) used.push_back("v" + std::to_string(i));
    EXPECT_EQ(tlookup(genNewV(lnorm(Names(used)), {}, Names{"v"}).second, "v"), std::optional<Name>("v11"));
    // With nothing to replace, the used names come back unchanged and the renaming stays empty.
    auto [u3, r3] = genNewV(Names{"x"}, tnil<Name>(), Names{});
    EXPECT_EQ(u3, Names{"x"});
    EXPECT_TRUE(isEmptyTrie(r3));
}

TEST(RenameApart, Cases) {
    struct Case {
        const char* name;
        Pred in;
        Pred out;
    };
    const Expr x = var("x"), x1 = var("x1"), x2 = var("x2"), y = var("y");
    // Rows with equal in and out pin what must stay: side-by-side binders may share x, and list
    // variables and comprehensions are left alone. In "nested over x" only the inner binder
    // changes, because no free x clashes with the outer one. In "The and Eabs" the outer x becomes
    // x1, so the inner one has to take x2.
    const std::vector<Case> cases = {
        {"nothing clashes", pand({eq(x, num(1)), all({"y"}, ov("y"))}), pand({eq(x, num(1)), all({"y"}, ov("y"))})},
        {"free x, bound x", pand({eq(x, num(1)), all({"x"}, eq(x, y))}),
         pand({eq(x, num(1)), all({"x1"}, eq(x1, y))})},
        {"nested over x", all({"x"}, some({"x"}, ov("x"))), all({"x"}, some({"x1"}, ov("x1")))},
        {"side by side", pand({all({"x"}, ov("x")), some({"x"}, ov("x"))}),
         pand({all({"x"}, ov("x")), some({"x"}, ov("x"))})},
        {"x and x1 free", pand({eq(x, x1), all({"x"}, ov("x"))}), pand({eq(x, x1), all({"x2"}, ov("x2"))})},
        {"both free, ascending", pand({eq(x, y), all({"y", "x"}, eq(x, y))}),
         pand({eq(x, y), all({"y1", "x1"}, eq(x1, var("y1")))})},
        // The outer x becomes x1, so the inner x1 must move on to x11.
        {"inner binder of the fresh name", pand({ov("x"), all({"x"}, some({"x1"}, eq(x, x1)))}),
         pand({ov("x"), all({"x1"}, some({"x11"}, eq(x1, var("x11"))))})},
        // x is renamed under the outer binder already; the inner binder of x
        // renames it again, and its occurrences follow the inner name.
        {"renamed again inside", pand({ov("x"), all({"x"}, pand({ov("x"), some({"x"}, ov("x"))}))}),
         pand({ov("x"), all({"x1"}, pand({ov("x1"), some({"x2"}, ov("x2"))}))})},
        {"list variables keep their names", pand({ov("ls"), Pred::Forall{qv({"x"}, {"ls"}), Pred::TRUE{}, ov("ls")}}),
         pand({ov("ls"), Pred::Forall{qv({"x"}, {"ls"}), Pred::TRUE{}, ov("ls")}})},
        {"comprehensions are not binders here",
         pand({ov("x"), obs(Expr::Setc{qv({"x"}), Pred::TRUE{}, x})}),
         pand({ov("x"), obs(Expr::Setc{qv({"x"}), Pred::TRUE{}, x})})},
        {"The and Eabs", pand({ov("x"), obs(Expr::Eabs{qv({"x"}), Expr::The{qv({"x"}), ov("x"), ov("x")}})}),
         pand({ov("x"), obs(Expr::Eabs{qv({"x1"}), Expr::The{qv({"x2"}), ov("x2"), ov("x2")}})})},
        // The closure binds its own x and x1: the quantifier's new name
        // would merge them.
        {"a closure's variables are its own",
         pand({ov("x"), all({"x"}, pand({ov("x"), Pred::Univ{eq(x, x1)}}))}),
         pand({ov("x"), all({"x1"}, pand({ov("x1"), Pred::Univ{eq(x, x1)}}))})},
    };
    for (const Case& c : cases) EXPECT_EQ(freeBoundPartition(c.in), c.out) << c.name << ": " << predText(freeBoundPartition(c.in));
}

TEST(RenameApart, Substitutions) {
    const Expr x = var("x"), x1 = var("x1");
    // Under a quantifier whose x became x1, a substitution for x substitutes for x1.
    const ESubst s{0, {{"x", Expr::Bin{"+", 160, x, num(1)}}}, {{"ls", x}}};
    const Pred in = pand({ov("x"), all({"x"}, Pred::Sub{ov("x"), s})});
    // Both the target x and the x inside the replacement are renamed. The list variable ls keeps
    // its name as a target, but its replacement x still becomes x1.
    const ESubst s1{0, {{"x1", Expr::Bin{"+", 160, x1, num(1)}}}, {{"ls", x1}}};
    EXPECT_EQ(freeBoundPartition(in), pand({ov("x"), all({"x1"}, Pred::Sub{ov("x1"), s1})}));
    // The same rule for a substitution on an expression, which is an Esub node instead of a Sub.
    const Pred ein = pand({ov("x"), all({"x"}, obs(Expr::Esub{x, s}))});
    EXPECT_EQ(freeBoundPartition(ein), pand({ov("x"), all({"x1"}, obs(Expr::Esub{x1, s1}))}));
}

TEST(RenameApart, OnlyTheFocusedPart) {
    const Pred inner = pand({ov("x"), all({"x"}, ov("x"))});
    // The left disjunct is the "nested over x" case, which would be renamed if the walk reached
    // it; its staying unchanged shows that the work is confined to the focus.
    const Pred goal = Pred::Or{List<Pred>{all({"x"}, some({"x"}, ov("x"))), inner}};
    // Branches count from 1, so 2 selects inner.
    const Pred f = downPFocus(2, setPFocus(goal)).second;
    const Pred r = freeBoundPartition(f);
    // Path and context must survive, because clearing the focus uses them to put the renamed part
    // back in its place.
    EXPECT_EQ(getPFocusPath(r), getPFocusPath(f));
    EXPECT_EQ(r.as<Pred::Pfocus>().ctx, f.as<Pred::Pfocus>().ctx);
    EXPECT_EQ(clearPFocus(r),
              Pred(Pred::Or{List<Pred>{all({"x"}, some({"x"}, ov("x"))), pand({ov("x"), all({"x1"}, ov("x1"))})}}));
}

}  // namespace
}  // namespace pel
