// Cost of the whole-term walks built on the generic child walk: free
// variables, free-variable sets, instantiation, renaming apart, collectors
// and the quantifier-list check, over terms of a few thousand nodes that use
// binders, substitutions and meta-variables.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/Builders.h"
#include "core/Datatypes.h"
#include "core/Invariants.h"
#include "core/TermParts.h"
#include "core/Traversal.h"
#include "engine/FVSet.h"
#include "engine/FreeVars.h"
#include "engine/Instantiate.h"
#include "engine/Match.h"
#include "engine/Rename.h"

namespace pel {
namespace {

// Five names per stem, however large the term: names recur, so binders meet variables of their own
// name and the sets of distinct names stay small while the walks grow.
Name nameOf(const char* stem, std::int32_t i) { return stem + std::to_string(i % 5); }

Expr leafExpr(std::int32_t i) {
    switch (i % 4) {
        case 0: return Expr::Var{nameOf("x", i)};
        case 1: return Expr::Evar{nameOf("E", i)};
        case 2: return Expr::Num{i};
        default: return Expr::Bin{"+", 160, Expr::Var{nameOf("y", i)}, Expr::Num{1}};
    }
}

// The selector and nameOf both use i % 5, so a given form always gets the same names: the set
// comprehension always binds x1. Its body varies with i % 4: i = 16 puts x1 under that binder, i =
// 6 puts the number 6 and x3 there.
Expr smallExpr(std::int32_t i) {
    switch (i % 5) {
        case 0: return Expr::Equal{leafExpr(i), leafExpr(i + 1)};
        case 1: return Expr::Setc{qvar(nameOf("x", i)), Pred::TRUE{}, Expr::Prod{List<Expr>{leafExpr(i), leafExpr(i + 2)}}};
        case 2: return Expr::Esub{leafExpr(i + 1), mkSubs(leafExpr(i), nameOf("x", i + 1))};
        case 3: return Expr::Cond{Pred::Pvar{nameOf("P", i)}, leafExpr(i), leafExpr(i + 3)};
        default: return Expr::App{"f", Expr::Seq{List<Expr>{leafExpr(i), leafExpr(i + 1), leafExpr(i + 2)}}};
    }
}

// A predicate of about n nodes: a balanced tree of connectives and binders
// over observations and predicate variables.
Pred build(std::int32_t n, std::int32_t& counter) {
    if (n <= 6) {
        const std::int32_t i = counter++;
        if (i % 7 == 3) return Pred::Pvar{nameOf("P", i)};
        return Pred::Obs{Type::B{}, smallExpr(i)};
    }
    const std::int32_t half = (n - 1) / 2;
    // The two sides are built in separate statements because they share the counter; as arguments
    // of one call their order would be unspecified, and so would the term.
    Pred l = build(half, counter);
    Pred r = build(n - 1 - half, counter);
    // The counter is read but not advanced, so the number of leaves built so far picks the
    // connective. For n = 20 the left half (9) ends at counter 2 and becomes Imp; the right half
    // (10) ends at 4 and becomes If, and the root, reading the same 4, is an If too.
    const std::int32_t i = counter;
    switch (i % 6) {
        case 0: return Pred::Forall{qvar(nameOf("x", i)), Pred::TRUE{}, Pred::And{List<Pred>{std::move(l), std::move(r)}}};
        case 1: return Pred::Exists{qvars(Names{nameOf("x", i), nameOf("y", i + 1)}), std::move(l), std::move(r)};
        case 2: return Pred::Imp{std::move(l), std::move(r)};
        case 3: return Pred::Sub{Pred::Or{List<Pred>{std::move(l), std::move(r)}}, mkSubs(leafExpr(i), nameOf("y", i))};
        case 4: return Pred::If{Pred::Pvar{nameOf("P", i)}, std::move(l), std::move(r)};
        default: return Pred::And{List<Pred>{std::move(l), std::move(r)}};
    }
}

Pred build(std::int32_t n) {
    std::int32_t counter = 0;
    return build(n, counter);
}

// EXPR is pasted into the loop as text and may use p, the term built before timing starts. Commas
// in it must stand inside parentheses, or the preprocessor splits the argument.
#define PEL_WALK_BENCH(NAME, EXPR)                                      \
    void NAME(benchmark::State& state) {                                \
        const Pred p = build(static_cast<std::int32_t>(state.range(0))); \
        for (auto _ : state) benchmark::DoNotOptimize(EXPR);            \
        state.SetComplexityN(state.range(0));                           \
    }                                                                   \
    BENCHMARK(NAME)->Arg(1024)->Arg(16384)->Complexity(benchmark::oN)

PEL_WALK_BENCH(BM_FreeOVars, predFreeOVars(p));
PEL_WALK_BENCH(BM_FreeVars, predFreeVars(p));
PEL_WALK_BENCH(BM_FreePVars, predFreePVars(p));
PEL_WALK_BENCH(BM_FreeOVarsTraversal, pfreeovars(Names{"x0"}, Names{}, p));
PEL_WALK_BENCH(BM_QVars, predQVars(p));
PEL_WALK_BENCH(BM_FVSet, predFVSet(MatchContext{}, p));
PEL_WALK_BENCH(BM_RenameApart, freeBoundPartition(p));
PEL_WALK_BENCH(BM_ExprsOf, exprsOf(p));
PEL_WALK_BENCH(BM_PredLang, predLang(p));
PEL_WALK_BENCH(BM_CheckQVars, checkPredQVars(p));

// Instantiating a large pattern: every meta-variable and some observation
// variables bound.
void BM_Instantiate(benchmark::State& state) {
    const Pred p = build(static_cast<std::int32_t>(state.range(0)));
    Binding b;
    std::vector<TrieEntry<Pred>> ps;
    std::vector<TrieEntry<Expr>> es;
    // Five rounds cover the suffixes 0 to 4 that nameOf can produce, so no P or E name in the term
    // is left unbound. Of the y names only y1 and y3 get a binding, which leaves both replaced and
    // untouched variables in the walk.
    for (std::int32_t i = 0; i < 5; ++i) {
        ps.emplace_back(nameOf("P", i), Pred::Obs{Type::B{}, Expr::Var{nameOf("b", i)}});
        es.emplace_back(nameOf("E", i), Expr::Bin{"*", 170, Expr::Num{i}, Expr::Var{"z"}});
        if (i % 2) es.emplace_back(nameOf("y", i), Expr::Var{nameOf("w", i)});
    }
    b.pbinds = lbuild(TrieEntries<Pred>(std::move(ps)));
    b.ebinds = lbuild(TrieEntries<Expr>(std::move(es)));
    b.qbinds = lbuild(TrieEntries<QVars>{{"x1", qvar("u1")}, {"x2", qvar("u2")}});
    for (auto _ : state) benchmark::DoNotOptimize(buildPred(b, p));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Instantiate)->Arg(1024)->Arg(16384)->Complexity(benchmark::oN);

// The one-level maps rebuilding nothing: every child maps to itself.
Expr idE(const Expr& e);
// idP and idE call each other through the one-level maps; the recursion ends at nodes without
// children.
Pred idP(const Pred& p) { return mapP(idP, idE, p); }
Expr idE(const Expr& e) { return mapE(idP, idE, e); }
PEL_WALK_BENCH(BM_IdentityMaps, idP(p));

}  // namespace
}  // namespace pel
