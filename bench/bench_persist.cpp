// Writing (dumpPX) and loading (loadPX) a generated theory: MB/s each way at
// three sizes (1x, 4x, 16x; about 1 MB to 16 MB of saved text). The time
// should grow linearly with the size.
//
// The theory holds every table: type definitions, constants, expressions,
// predicates, observables, precedences, constructs and types, then laws,
// conjectures and theorems whose proofs hold steps with bindings, case
// splits and nested strategies.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "persist/ImportExport.h"
#include "syntax/LangSyntax.h"
#include "theories/Theories.h"

namespace pel {
namespace {

// Builds a theory from integers alone and times its trip to text and back. Each small builder
// turns k into one value, with remainders of k choosing the form and the names, so every run
// yields the same data. They stack up: expressions go into predicates, predicates into bindings
// and steps, steps into sections and strategies, and theory() gathers all of it into tables. The
// dump benchmark writes that theory repeatedly; the load benchmark writes it once, untimed, and
// reads the text back repeatedly.
std::string nm(const char* stem, int k) { return stem + std::to_string(k); }

Expr var(const std::string& n) { return Expr::Var{n}; }
Expr bin(const char* op, Expr a, Expr b) { return Expr::Bin{op, 200, std::move(a), std::move(b)}; }

// An expression of some size over the k-th names.
Expr expr(int k) {
    // Names come from small pools, x0 to x6 and y0 to y4, so they recur throughout the text, while
    // the form follows k % 4. For k = 9 the names are x2 and y4, and the form is the application
    // of f to (x2, y4, 9).
    const Expr x = var(nm("x", k % 7)), y = var(nm("y", k % 5));
    switch (k % 4) {
    case 0: return bin("+", x, bin("*", y, Expr::Num{k}));
    case 1: return Expr::App{"f", Expr::Prod{List<Expr>{x, y, Expr::Num{k}}}};
    case 2: return Expr::Set{List<Expr>{x, bin("-", y, x), Expr::Evar{"E"}}};
    default: return Expr::Esub{Expr::Evar{"E"}, ESubst{0, {{"x", bin("+", x, y)}}, {}}};
    }
}

Pred pred(int k) {
    // The two sides use neighbouring values of k, so they always differ in form. For k = 4 the
    // left side is x4 + y4 * 4, the right is f applied to (x5, y0, 5), and the whole equation
    // becomes the middle part of an If.
    const Pred eq = Pred::Obs{Type::B{}, Expr::Equal{expr(k), expr(k + 1)}};
    switch (k % 5) {
    case 0: return Pred::And{List<Pred>{eq, Pred::Pvar{"P"}, Pred::Not{Pred::Pvar{"Q"}}}};
    case 1: return Pred::Eqv{Pred::Imp{Pred::Pvar{"P"}, eq}, Pred::Or{List<Pred>{Pred::Pvar{"Q"}, eq}}};
    case 2:
        return Pred::Forall{QVars{Names{"x", "y"}, {}}, Pred::TRUE{},
                            Pred::Exists{QVars{Names{"z"}, {}}, eq, Pred::Pvar{"R"}}};
    case 3: return Pred::Sub{Pred::Pvar{"P"}, ESubst{0, {{"x", expr(k)}, {"y", expr(k + 2)}}, {}}};
    default: return Pred::If{Pred::Pvar{"P"}, eq, Pred::FALSE{}};
    }
}

Type type(int k) {
    switch (k % 3) {
    case 0: return Type::Tfun{Type::Tprod{List<Type>{Type::Z{}, Type::Z{}}}, Type::Z{}};
    case 1: return Type::Tset{Type::Tvar{nm("t", k % 3)}};
    // The name carries k itself, not a remainder, so each free type is distinct: Tree2, Tree5,
    // Tree8.
    default: return Type::Tfree{nm("Tree", k), List<Variant>{Variant{"Leaf", {}}, Variant{"Node", {Type::Z{}}}}};
    }
}

// Two out of three values of k give a real condition; k = 1 names E1, k = 2 names E0, and k = 3 is
// plainly true.
SideCond side(int k) {
    if (k % 3 == 0) return SideCond::SCtrue{};
    return SideCond::SCnotFreeIn{MType::ExprM, Names{"x"}, nm("E", k % 2)};
}

Binding binding(int k) {
    // The initialisers are positional: the empty third one keeps its place so that the last table
    // lands in the fourth field.
    return Binding{lbuild(TrieEntries<Pred>{{"P", pred(k)}}), lbuild(TrieEntries<Expr>{{"E", expr(k)}, {"x", var("y")}}),
                   {}, lbuild(TrieEntries<QVars>{{"xs", QVars{Names{"a", "b"}, {}}}})};
}

Argument step(int k) {
    // The law is cited by a name made from k, with no lookup in the law table. With 300 blocks the
    // last theorem's steps cite up to law301, while the table ends at law299.
    Justification j{ProofRel::EQV, List<std::int32_t>{1, 2}, Inference{Inference::NamedLaw{MatchType::All, nm("law", k)}},
                    binding(k)};
    return Argument{Argument::Justify{ProofStep{std::move(j), pred(k)}}};
}

ProofSection section(int k, int steps) {
    std::vector<Argument> as;
    // Consecutive values of k make neighbouring steps differ in predicate, binding and cited law;
    // section(6, 4) holds steps 6 to 9.
    for (int i = 0; i < steps; ++i) as.push_back(step(k + i));
    return ProofSection{pred(k), fvClosed, List<Argument>(std::move(as))};
}

// Every form carries a similar load: four steps in one section, two plus two in a pair, or one
// step followed by a split whose two cases hold two each.
Strategy strategy(int k) {
    using S = Strategy;
    switch (k % 3) {
    case 0: return S{S::Reduce{section(k, 4)}};
    case 1: return S{S::RedBoth{1, section(k, 2), section(k + 1, 2)}};
    default: {
        std::vector<ProofCase> cs{ProofCase{Pred::Pvar{"P"}, section(k, 2), {}},
                                  ProofCase{Pred::Not{Pred::Pvar{"P"}}, section(k + 1, 2), {}}};
        Argument split{Argument::CaseAnalysis{false, buildRing(List<ProofCase>(std::move(cs)))}};
        ProofSection top{pred(k), fvClosed, List<Argument>{step(k), split}};
        // The deepest nesting: an assumption around a strategy, whose section contains a split,
        // whose cases contain sections of their own.
        return S{S::Assume(pred(k + 3), S{S::Lhs2Rhs{std::move(top)}})};
    }
    }
}

// A theory with `blocks` entries in each table.
Theory theory(int blocks) {
    Theory t = nmdNullPrfCtxt("Bench");
    t.thrySeqNo = 7;
    t.syntaxDeps = Names{"Logic", "Arith"};
    std::vector<TrieEntry<Type>> typedefs, obs, types;
    std::vector<TrieEntry<Expr>> consts, exprs;
    std::vector<TrieEntry<Pred>> preds;
    std::vector<TrieEntry<Precs>> precs;
    std::vector<TrieEntry<LangSpec>> lang;
    std::vector<NamedLaw> laws;
    std::vector<TrieEntry<Law>> conj;
    std::vector<TrieEntry<Proof>> thms;
    const char* specs[] = {"V := E", "P ; P", "if P then P else P", "while E do P"};
    // Each key ends in k, so no two entries of a table share a name and none replaces another.
    for (int k = 0; k < blocks; ++k) {
        typedefs.emplace_back(nm("T", k), type(k));
        consts.emplace_back(nm("c", k), Expr::Num{k});
        exprs.emplace_back(nm("e", k), expr(k));
        preds.emplace_back(nm("Q", k), pred(k));
        obs.emplace_back(nm("v", k), Type::Z{});
        // The first number runs from 100 to 399 and then repeats; the cast receives only 0, 1 or
        // 2.
        precs.emplace_back(nm("op", k), Precs{100 + k % 300, static_cast<Assoc>(k % 3)});
        // Only a specification that parses is added, since taking the right-hand value of a failed
        // parse would throw.
        if (auto ls = parseLangSpec(specs[k % 4]); isRight(ls)) lang.emplace_back(nm("lang", k), std::get<1>(ls));
        types.emplace_back(nm("f", k), type(k + 1));
        laws.push_back(NamedLaw{nm("law", k), Law{pred(k), side(k)}});
        conj.emplace_back(nm("conj", k), Law{pred(k + 1), side(k + 1)});
        thms.emplace_back(nm("thm", k), Proof{"Bench", nm("thm", k), pred(k + 2), side(k), strategy(k), k % 2 == 0,
                                              "Andrew"});
    }
    t.typedefs = lbuild(TrieEntries<Type>(std::move(typedefs)));
    t.consts = lbuild(TrieEntries<Expr>(std::move(consts)));
    t.exprs = lbuild(TrieEntries<Expr>(std::move(exprs)));
    t.preds = lbuild(TrieEntries<Pred>(std::move(preds)));
    t.obs = lbuild(TrieEntries<Type>(std::move(obs)));
    t.precs = lbuild(TrieEntries<Precs>(std::move(precs)));
    t.lang = lbuild(TrieEntries<LangSpec>(std::move(lang)));
    t.types = lbuild(TrieEntries<Type>(std::move(types)));
    t.laws = LawTable(std::move(laws));
    t.conjectures = lbuild(TrieEntries<Law>(std::move(conj)));
    t.theorems = lbuild(TrieEntries<Proof>(std::move(thms)));
    return t;
}

// About 1 MB of text per 300 blocks.
constexpr int kBlocks = 300;

void BM_DumpPX(benchmark::State& state) {
    // Built before the loop, so generation is not timed.
    const Theory t = theory(static_cast<int>(state.range(0)) * kBlocks);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = dumpPX(t);
        // The theory does not change, so the size from the last pass holds for every pass and can
        // be multiplied by the iteration count below.
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_LoadPX(benchmark::State& state) {
    const std::string text = dumpPX(theory(static_cast<int>(state.range(0)) * kBlocks));
    // Only the load is timed: the copy of the text it takes, as a file read
    // hands it over, is made before, and the loaded theory is freed after.
    for (auto _ : state) {
        state.PauseTiming();
        std::string copy = text;
        state.ResumeTiming();
        // Moving hands over the prepared string, so no second copy of the text falls inside the
        // timed stretch.
        auto r = loadPX(std::move(copy));
        state.PauseTiming();
        if (!r.r.ok) state.SkipWithError(r.r.msg.c_str());
        benchmark::DoNotOptimize(r);
        // Emptying the result here, with the clock stopped, leaves almost nothing for its
        // destructor to do once timing resumes at the end of the pass.
        r = {};
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}

// The arguments multiply kBlocks, giving 300, 1200 and 4800 blocks.
BENCHMARK(BM_DumpPX)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPX)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pel
