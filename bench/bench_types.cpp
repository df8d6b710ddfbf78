// Type inference over conjunctions of typed equations: how the time grows
// with the number of equations (100, 400, 1600).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Types.h"

namespace pel {
namespace {

struct Workload {
    TypeContext ctx;
    Pred conj;
    List<Expr> exprs;
};

// n equations over declared and undeclared variables, alternating
//   x_i + y_i = z_(i+1)        with x_i : Z and + : Z x Z -> Z
//   s_i = {x_i, y_i, z_i}      with s_i : P Z
//   f(y_i) = (z_i, w_i)        with f : Z -> Z x B
// so that the variables of neighbouring equations share classes.
Workload makeWorkload(int n) {
    const Type z = Type::Z{};
    Trie<Type> decls;
    decls = tupdate("+", Type(Type::Tfun{Type::Tprod{List<Type>{z, z}}, z}), decls);
    decls = tupdate("f", Type(Type::Tfun{z, Type::Tprod{List<Type>{z, Type::B{}}}}), decls);
    std::vector<Pred> obs;
    std::vector<Expr> exprs;
    for (int i = 0; i < n; ++i) {
        const std::string k = std::to_string(i);
        const Expr x = Expr::Var{"x" + k};
        const Expr y = Expr::Var{"y" + k};
        const Expr zi = Expr::Var{"z" + k};
        Expr eq;
        switch (i % 3) {
            case 0:
                decls = tupdate("x" + k, z, decls);
                eq = Expr::Equal{Expr::Bin{"+", 60, x, y}, Expr::Var{"z" + std::to_string(i + 1)}};
                break;
            case 1:
                decls = tupdate("s" + k, Type(Type::Tset{z}), decls);
                eq = Expr::Equal{Expr::Var{"s" + k}, Expr::Set{List<Expr>{x, y, zi}}};
                break;
            default:
                eq = Expr::Equal{Expr::App{"f", y}, Expr::Prod{List<Expr>{zi, Expr::Var{"w" + k}}}};
                break;
        }
        obs.push_back(Pred::Obs{Type::Tarb{}, eq});
        exprs.push_back(eq);
    }
    return {TypeContext{decls}, Pred::And{List<Pred>(std::move(obs))}, List<Expr>(std::move(exprs))};
}

void BM_addUType(benchmark::State& state) {
    const Workload w = makeWorkload(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(addUType(w.ctx, w.conj));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_addUType)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond)->Complexity();

void BM_itypes(benchmark::State& state) {
    const Workload w = makeWorkload(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(itypes(w.ctx, w.exprs));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_itypes)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace pel
