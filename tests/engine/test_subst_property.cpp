// Generated predicates: substitution never captures, and deep terms go
// through the substitutions and splits without exhausting the stack.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engine/FreeVars.h"
#include "engine/SecondOrder.h"
#include "engine/Split.h"
#include "engine/Substitution.h"
#include "syntax/Print.h"
#include "test_manip_util.h"

namespace pel {
namespace {

using namespace mtest;

// Meta-variable-free predicates without list variables, over a small pool of
// names so that binders, replacements and taken fresh names collide often.
class Gen {
public:
    // A fixed seed repeats the same draws with one toolchain only: the distribution's algorithm
    // and the order in which call arguments are evaluated may differ between toolchains.
    explicit Gen(unsigned seed) : rng_(seed) {}

    Name name() {
        static const char* pool[] = {"x", "y", "z", "x0", "y1", "x1", "w"};
        return pool[pick(7)];
    }
    // Binds one or two names. Both draws may give the same name, so the list goes through lnorm
    // before it is used.
    QVars qs() {
        std::vector<Name> vs{name()};
        if (pick(2)) vs.push_back(name());
        return QVars{lnorm(Names(std::move(vs))), {}};
    }

    // Calls pred and is called by it. Each call passes d - 1, and at zero only a variable or a
    // number from 0 to 2 is left, so the recursion ends.
    Expr expr(int d) {
        if (d <= 0) return pick(4) ? V(name()) : N(static_cast<std::int32_t>(pick(3)));
        switch (pick(9)) {
            case 0: return plus(expr(d - 1), expr(d - 1));
            case 1: return Expr::App{"f", expr(d - 1)};
            case 2: return Expr::Set{List<Expr>{expr(d - 1), expr(d - 1)}};
            case 3: return Expr::Prod{List<Expr>{expr(d - 1)}};
            case 4: return Expr::Cond{pred(d - 1), expr(d - 1), expr(d - 1)};
            case 5: return Expr::Setc{qs(), pred(d - 1), expr(d - 1)};
            case 6: return Expr::Seqc{qs(), pred(d - 1), expr(d - 1)};
            case 7: return Expr::Eabs{qs(), expr(d - 1)};
            default: return V(name());
        }
    }

    Pred pred(int d) {
        if (d <= 0) return pick(5) ? eqP(expr(0), expr(0)) : (pick(2) ? tru() : obs(Expr::T{}));
        switch (pick(10)) {
            case 0: return notP(pred(d - 1));
            case 1: return andP({pred(d - 1), pred(d - 1)});
            case 2: return orP({pred(d - 1), pred(d - 1), pred(d - 1)});
            case 3: return imp(pred(d - 1), pred(d - 1));
            case 4: return Pred::If{pred(d - 1), pred(d - 1), pred(d - 1)};
            case 5: return Pred::Forall{qs(), pick(2) ? tru() : pred(d - 1), pred(d - 1)};
            case 6: return Pred::Exists{qs(), tru(), pred(d - 1)};
            case 7: return Pred::Exists1{qs(), pred(d - 1), pred(d - 1)};
            case 8: return obs(expr(d - 1));
            default: return eqv(pred(d - 1), pred(d - 1));
        }
    }

    // Draws one to three pairs. A name drawn again is skipped, so each variable has one
    // replacement and the list is never empty. Replacements have depth 1, enough to contain a
    // binder of their own.
    ESubst subst() {
        std::vector<std::pair<Name, Expr>> pairs;
        std::set<Name> used;
        const std::size_t n = 1 + pick(3);
        for (std::size_t i = 0; i < n; ++i) {
            Name v = name();
            if (!used.insert(v).second) continue;
            pairs.emplace_back(v, expr(1));
        }
        return ESubst{0, ESubstPairList(std::move(pairs)), {}};
    }

private:
    // The bounds are inclusive, hence n - 1. n must be at least 1, because 0 would wrap round to
    // the largest size_t.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    std::mt19937 rng_;
};

std::set<Name> asSet(const Names& ns) { return {ns.begin(), ns.end()}; }

// Checks capture through free variables. Putting x for y in "forall x. x = y" must leave x free;
// if the binder caught it, the result would have no free variable and differ from the expected
// {x}.
TEST(OSubProperty, NeverCaptures) {
    Gen g(20240613);
    for (int i = 0; i < 2000; ++i) {
        const Pred p = g.pred(4);
        const ESubst s = g.subst();
        const Pred q = predOSub(scTrue, s, p);
        const std::set<Name> before = asSet(predFreeOVars(p));
        std::set<Name> expected;
        for (const Name& v : before) {
            // Each free variable is looked up once and its replacement is not substituted again,
            // because all pairs act at the same time.
            auto r = alookup(s.vsubs, v);
            if (!r) {
                expected.insert(v);
                continue;
            }
            for (const Name& w : exprFreeOVars(*r)) expected.insert(w);
        }
        ASSERT_EQ(asSet(predFreeOVars(q)), expected)
            << "p = " << predText(p) << "\ns = " << showExprSubstn(s) << "\nresult = " << predText(q);
    }
}

// Two renamings the other way round give back the predicate.
TEST(OSubProperty, RenamingThereAndBack) {
    Gen g(7);
    for (int i = 0; i < 600; ++i) {
        const Pred p = g.pred(3);
        const Names free = predFreeOVars(p);
        if (free.empty()) continue;
        const Name v = free.front();
        // This name is not in the generator's pool, so it cannot already occur in p.
        const Name fresh = "fresh";
        const Pred there = predOSub(scTrue, sb1(v, V(fresh)), p);
        EXPECT_EQ(asSet(predFreeOVars(there)).count(v), 0u) << predText(p);
        const Pred back = predOSub(scTrue, sb1(fresh, V(v)), there);
        // Compares the lists of free variables, not whole predicates. The other side is liftE(p)
        // because predOSub also lifts: DeepPredicates shows an observed T turning into true.
        EXPECT_EQ(predFreeOVars(back), predFreeOVars(liftE(p))) << predText(p);
    }
}

// ---- Depth ------------------------------------------------------------------------------------

constexpr int kDepth = kMaxTermDepth;

// The leaf at the bottom of deepPred's spine.
Pred bottom(Pred p) {
    // A loop instead of recursion, so the helper uses no stack of its own at kDepth levels.
    // Conjunctions on the spine must not be empty.
    for (;;) {
        if (const auto* n = p.get<Pred::Not>()) p = n->p;
        else if (const auto* a = p.get<Pred::And>()) p = a->ps.front();
        else return p;
    }
}

TEST(ManipDepth, DeepPredicates) {
    const Pred leaf = Pred::If{eqP(V("x"), V("y")), PV("P"), obs(Expr::T{})};
    const Pred deep = deepPred(kDepth, leaf);
    const Pred s = predOSub(scTrue, sb1("y", N(1)), deep);
    // P is a predicate variable, so the substitution cannot go inside it and stays attached to it,
    // while the observed T is lifted to true.
    EXPECT_EQ(bottom(s), Pred(Pred::If{eqP(V("x"), N(1)), sub(PV("P"), sb1("y", N(1))), tru()}));
    EXPECT_EQ(bottom(liftE(deep)), Pred(Pred::If{eqP(V("x"), V("y")), PV("P"), tru()}));
    // Substituting for a predicate variable does not lift, so the observed T stays.
    EXPECT_EQ(bottom(predPSub(fls(), "P", deep)), Pred(Pred::If{eqP(V("x"), V("y")), fls(), obs(Expr::T{})}));
    EXPECT_EQ(predFreeOVars(s), Names{"x"});
    const Pred split = indicesSplitPred({1}, Pred::And{List<Pred>{deep, deep, deep}});
    EXPECT_EQ(split.as<Pred::And>().ps.size(), 2u);
    EXPECT_EQ(splitPred([](const Pred&) { return true; }, deep), deep);
}

TEST(ManipDepth, DeepBindersAndExpressions) {
    // Nested quantifiers under one that needs a renaming.
    Pred q = eqP(V("x"), V("y"));
    // Each round adds two levels, a quantifier and a negation, so half of kDepth rounds are
    // enough.
    for (int i = 0; i < kDepth / 2; ++i) q = forall(qv({"z"}), notP(q));
    q = forall(qv({"x"}), q);
    const Pred r = predOSub(scTrue, sb1("y", V("x")), q);
    // The replacement x is free, so the outer binder x has to become x0 before the substitution
    // goes below it.
    EXPECT_EQ(r.as<Pred::Forall>().qs, qv({"x0"}));
    EXPECT_EQ(predFreeOVars(r), Names{"x"});
    // A deep expression.
    Expr e = V("y");
    for (int i = 0; i < kDepth; ++i) e = plus(N(i), e);
    const Expr e2 = exprOSub(scTrue, sb1("y", N(-1)), e);
    EXPECT_EQ(exprFreeOVars(e2), Names{});
    const Pred abs = Pred::Papp{Pred::Ppabs{"P", deepPred(kDepth, PV("P"))}, tru()};
    EXPECT_EQ(bottom(predBetaReduce(scTrue, abs)), tru());
}

}  // namespace
}  // namespace pel
