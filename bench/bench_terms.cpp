// Cost of copying, comparing and walking terms of a few thousand nodes, and
// the heap memory a node takes. Copying is one reference-count increment,
// whatever the size of the term.
#include <benchmark/benchmark.h>
#include <gperftools/malloc_extension.h>

#include <cstddef>
#include <cstdint>

#include "core/Datatypes.h"
#include "core/Heuristics.h"
#include "core/Traversal.h"

namespace pel {
namespace {

Expr leafExpr(std::int32_t i) { return i % 2 ? Expr(Expr::Var{"x" + std::to_string(i % 7)}) : Expr(Expr::Num{i}); }

// A predicate of about n nodes: a balanced tree of conjunctions,
// implications and observations of small sums.
Pred build(std::int32_t n, std::int32_t& counter) {
    if (n <= 4) {
        const std::int32_t i = counter++;
        return Pred::Obs{Type::B{}, Expr::Bin{"+", 250, leafExpr(i), leafExpr(i + 1)}};
    }
    const std::int32_t half = (n - 1) / 2;
    Pred l = build(half, counter);
    Pred r = build(n - 1 - half, counter);
    if (counter % 3 == 0) return Pred::Imp{std::move(l), std::move(r)};
    return Pred::And{List<Pred>{std::move(l), std::move(r)}};
}

Pred build(std::int32_t n) {
    std::int32_t counter = 0;
    return build(n, counter);
}

void BM_CopyTerm(benchmark::State& state) {
    const Pred p = build(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        Pred c = p;
        benchmark::DoNotOptimize(c);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CopyTerm)->RangeMultiplier(4)->Range(256, 16384)->Complexity(benchmark::o1);

// Two separately built, equal terms: the comparison walks every node.
void BM_CompareEqual(benchmark::State& state) {
    const Pred a = build(static_cast<std::int32_t>(state.range(0)));
    const Pred b = build(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(a == b);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CompareEqual)->RangeMultiplier(4)->Range(256, 16384)->Complexity(benchmark::oN);

// Equal up to the last leaf: the ordering walks to the first difference.
void BM_CompareLastDiffers(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    const Pred a = Pred::And{List<Pred>{build(n), Pred::Pvar{"A"}}};
    const Pred b = Pred::And{List<Pred>{build(n), Pred::Pvar{"B"}}};
    for (auto _ : state) benchmark::DoNotOptimize(a < b);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CompareLastDiffers)->RangeMultiplier(4)->Range(256, 16384)->Complexity(benchmark::oN);

// A whole-term rename on the one-level maps, as the manipulation code does.
Expr renE(const Expr& e);
Pred renP(const Pred& p) { return mapP(renP, renE, p); }
Expr renE(const Expr& e) {
    if (const auto* v = e.get<Expr::Var>()) return v->name == "x1" ? Expr(Expr::Var{"y"}) : e;
    return mapE(renP, renE, e);
}

void BM_RenameWithMaps(benchmark::State& state) {
    const Pred p = build(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(renP(p));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RenameWithMaps)->RangeMultiplier(4)->Range(256, 16384)->Complexity(benchmark::oN);

void BM_PredRank(benchmark::State& state) {
    const Pred p = build(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(predRank(p));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PredRank)->RangeMultiplier(4)->Range(256, 16384)->Complexity(benchmark::oN);

// Nodes of a term built by build(): predicates, expressions and the
// lists of the conjunctions (fieldless constants are shared, not counted).
std::int64_t countNodes(const Expr& e) {
    if (const auto* b = e.get<Expr::Bin>()) return 1 + countNodes(b->left) + countNodes(b->right);
    return 1;
}
std::int64_t countNodes(const Pred& p) {
    if (const auto* a = p.get<Pred::And>()) {
        std::int64_t n = 2;  // the node and its list
        for (const Pred& q : a->ps) n += countNodes(q);
        return n;
    }
    if (const auto* i = p.get<Pred::Imp>()) return 1 + countNodes(i->left) + countNodes(i->right);
    if (const auto* o = p.get<Pred::Obs>()) return 1 + countNodes(o->e);
    if (const auto* n = p.get<Pred::Not>()) return 1 + countNodes(n->p);
    return 1;
}

// Bytes the program holds, as the allocator in use counts them: every program
// links tcmalloc, whose own counter this is (the C library's statistics see
// none of its memory).
std::int64_t heapInUse() {
    std::size_t bytes = 0;
    MallocExtension::instance()->GetNumericProperty("generic.current_allocated_bytes", &bytes);
    return static_cast<std::int64_t>(bytes);
}

// Heap bytes per node, allocator overhead included: a mixed term
// (conjunction lists, binary operators, variable names that fit in the
// string buffer) and a chain of negations (the smallest node).
void BM_MemoryPerNode(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    double mixed = 0, chain = 0;
    for (auto _ : state) {
        const std::int64_t before = heapInUse();
        const Pred p = build(n);
        mixed = static_cast<double>(heapInUse() - before) / static_cast<double>(countNodes(p));
        const std::int64_t before2 = heapInUse();
        Pred q = Pred::FALSE{};
        for (std::int32_t i = 0; i < n; ++i) q = Pred::Not{q};
        chain = static_cast<double>(heapInUse() - before2) / n;
    }
    state.counters["bytes_per_node"] = mixed;
    state.counters["bytes_per_Not"] = chain;
}
BENCHMARK(BM_MemoryPerNode)->Arg(16384)->Iterations(1);

}  // namespace
}  // namespace pel
