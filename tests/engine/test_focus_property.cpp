// Focus moves over generated terms: from every reachable focus, moving down
// and back up gives back the same term and path.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Focus.h"
#include "syntax/Print.h"

namespace pel {
namespace {

// A small deterministic generator of predicates and expressions over every
// form that the moves enter.
class TermGen {
public:
    // Terms are reproducible from the seed alone: std::mt19937 has a fixed output sequence, and
    // the braced initialisers below evaluate their parts from left to right. Written with
    // parentheses as constructor calls, the parts could draw their numbers in another order under
    // another compiler, and a seed in a failure message would no longer name one term.
    explicit TermGen(std::uint32_t seed) : rng_(seed) {}

    // Recursion ends because pred and expr call each other only with depth - 1, and depth 0 or
    // less gives an atom. The draw runs from 0 to 26, so 26 takes the default and ends a branch
    // early, which mixes shallow and deep branches in one term.
    Pred pred(int depth) {
        if (depth <= 0) return atomPred();
        const int d = depth - 1;
        switch (pick(27)) {
            case 0: return Pred::Not{pred(d)};
            // Conjunctions and disjunctions get one to three members and are never empty, while
            // the predicate set in case 3 gets none to two, so the empty list is tried there.
            case 1: return Pred::And{preds(d, 1 + pick(3))};
            case 2: return Pred::Or{preds(d, 1 + pick(3))};
            case 3: return Pred::Pset{preds(d, pick(3))};
            case 4: return Pred::Imp{pred(d), pred(d)};
            case 5: return Pred::Eqv{pred(d), pred(d)};
            case 6: return Pred::NDC{pred(d), pred(d)};
            case 7: return Pred::RfdBy{pred(d), pred(d)};
            case 8: return Pred::If{pred(d), pred(d), pred(d)};
            case 9: return Pred::Forall{qvars(), pred(d), pred(d)};
            case 10: return Pred::Exists{qvars(), pred(d), pred(d)};
            case 11: return Pred::Exists1{qvars(), pred(d), pred(d)};
            case 12: return Pred::Univ{pred(d)};
            case 13: return Pred::Sub{pred(d), esubst(d)};
            case 14: return Pred::Psub{pred(d), PSubst{0, {{"P", pred(d)}}, {}}};
            case 15: return Pred::Psetc{Names{"P"}, pred(d), pred(d)};
            case 16: return Pred::Pforall{Names{"P"}, pred(d)};
            case 17: return Pred::Pexists{Names{"Q"}, pred(d)};
            case 18: return Pred::Peabs{"e", pred(d)};
            case 19: return Pred::Ppabs{"P", pred(d)};
            case 20: return Pred::Papp{pred(d), pred(d)};
            case 21: return lang(d);
            case 22: return Pred::Obs{Type::Z{}, expr(d)};
            case 23: return Pred::Defd{Type::B{}, expr(d)};
            case 24: return Pred::TypeOf{Type::Z{}, expr(d), Type::B{}};
            case 25: return Pred::Perror{"oops"};
            default: return atomPred();
        }
    }

    Expr expr(int depth) {
        if (depth <= 0) return atomExpr();
        const int d = depth - 1;
        // Cases 14 to 17 fall to the default, so 4 draws in 18 stop at an atom before the depth
        // runs out.
        switch (pick(18)) {
            case 0: return Expr::Prod{exprs(d, 1 + pick(3))};
            case 1: return Expr::Set{exprs(d, pick(3))};
            case 2: return Expr::Seq{exprs(d, pick(3))};
            case 3: return Expr::Build{"K", exprs(d, pick(3))};
            case 4: return Expr::App{"f", expr(d)};
            case 5: return Expr::Bin{"+", 160, expr(d), expr(d)};
            case 6: return Expr::Equal{expr(d), expr(d)};
            case 7: return Expr::Cond{pred(d), expr(d), expr(d)};
            case 8: return Expr::Eabs{qvars(), expr(d)};
            case 9: return Expr::Esub{expr(d), esubst(d)};
            case 10: return Expr::Setc{qvars(), pred(d), expr(d)};
            case 11: return Expr::Seqc{qvars(), pred(d), expr(d)};
            case 12: return Expr::Map{List<std::pair<Expr, Expr>>{{expr(d), expr(d)}}};
            case 13: return Expr::The{qvars(), pred(d), pred(d)};
            default: return atomExpr();
        }
    }

private:
    // Gives 0 to n - 1. n must be positive, since a remainder by zero is undefined.
    int pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }

    // Two of the four draws reach the default, so about half of the atoms are predicate variables,
    // named A, B or C.
    Pred atomPred() {
        switch (pick(4)) {
            case 0: return Pred::TRUE{};
            case 1: return Pred::Obs{Type::Tarb{}, atomExpr()};
            default: return Pred::Pvar{std::string(1, static_cast<char>('A' + pick(3)))};
        }
    }
    Expr atomExpr() {
        switch (pick(4)) {
            case 0: return Expr::Num{pick(10)};
            case 1: return Expr::Evar{"E"};
            default: return Expr::Var{std::string(1, static_cast<char>('x' + pick(3)))};
        }
    }
    List<Pred> preds(int d, int n) {
        std::vector<Pred> ps;
        for (int i = 0; i < n; ++i) ps.push_back(pred(d));
        return List<Pred>(std::move(ps));
    }
    List<Expr> exprs(int d, int n) {
        std::vector<Expr> es;
        for (int i = 0; i < n; ++i) es.push_back(expr(d));
        return List<Expr>(std::move(es));
    }
    // A nonzero draw declares x alone; zero declares x and y together with the list variable ls.
    QVars qvars() { return pick(2) ? QVars{Names{"x"}, {}} : QVars{Names{"x", "y"}, Names{"ls"}}; }
    ESubst esubst(int d) {
        std::vector<std::pair<Name, Expr>> vs, ls;
        // Counts down so that the names are distinct: a draw of 2 gives y and then x, a draw of 1
        // gives x alone, and 0 gives no ordinary replacement.
        for (int i = pick(3); i > 0; --i) vs.emplace_back(i == 1 ? "x" : "y", expr(d));
        if (pick(2)) ls.emplace_back("ls", expr(d));
        // The leading 0 is the substitution's focus field: no replacement is in focus yet, which
        // is the state checkOneLevel tests for.
        return ESubst{0, List<std::pair<Name, Expr>>(std::move(vs)), List<std::pair<Name, Expr>>(std::move(ls))};
    }
    Pred lang(int d) {
        std::vector<LElem> es;
        for (int i = 1 + pick(4); i > 0; --i) {
            switch (pick(5)) {
                case 0: es.emplace_back(LElem::LVar{"v"}); break;
                case 1: es.emplace_back(LElem::LType{Type::Z{}}); break;
                case 2: es.emplace_back(LElem::LList{List<LElem>{LElem::LPred{pred(0)}}}); break;
                case 3: es.emplace_back(LElem::LExpr{expr(d)}); break;
                default: es.emplace_back(LElem::LPred{pred(d)}); break;
            }
        }
        return Pred::Lang{"L", 50, List<LElem>(std::move(es)), List<SynSpec>{SynSpec::SSTok{"l"}}};
    }

    // Each draw advances this one engine, so a term also depends on what was generated before it.
    // The tests therefore make a new generator for each seed and take one term from it.
    std::mt19937 rng_;
};

// Ordinary child numbers along with zero, a negative one and some larger than many forms have
// children, so that refused moves are tried as well as accepted ones.
const std::vector<std::int32_t> kNumbers{-1, 0, 1, 2, 3, 4, 5, 9};

// The whole term without any focus: the expression or substitution focus
// inside the focused predicate removed too.
Pred plain(const Pred& f) {
    // f must be a focus form, as setPFocus and the moves return it.
    const Pred& q = f.as<Pred::Pfocus>().focus;
    Pred q2 = q;
    // The tests look at q, not at q2, and q has one form, so at most one of these four
    // replacements happens. Other forms go through unchanged.
    if (auto* o = q.get<Pred::Obs>()) q2 = Pred::Obs{o->ty, clearEFocus(o->e)};
    if (auto* o = q.get<Pred::Defd>()) q2 = Pred::Defd{o->ty, clearEFocus(o->e)};
    if (auto* o = q.get<Pred::TypeOf>()) q2 = Pred::TypeOf{o->ty, clearEFocus(o->e), o->asserted};
    if (auto* o = q.get<Pred::Sub>()) q2 = Pred::Sub{o->p, clearESFocus(o->sub)};
    // The cleaned predicate has to go back under the focus before the focus is dropped, because
    // repPFocus needs the focus to know where to put it.
    return clearPFocus(repPFocus(q2, f));
}

// Checks every down-then-up round trip from f, and returns the foci below f.
// A move into the expression of an observation, or into a replacement of a
// substitution, keeps no context for the way back: up from there gives the
// parent entry's context, and number 1 for an observation.
std::vector<Pred> checkOneLevel(const Pred& term, const Pred& f) {
    const Pred& q = f.as<Pred::Pfocus>().focus;
    auto plainExpr = [](const Expr& e) { return !e.is<Expr::Efocus>(); };
    const bool intoExpr = (q.is<Pred::Obs>() && plainExpr(q.as<Pred::Obs>().e)) ||
                          (q.is<Pred::Defd>() && plainExpr(q.as<Pred::Defd>().e)) ||
                          (q.is<Pred::TypeOf>() && plainExpr(q.as<Pred::TypeOf>().e));
    // With focus 0, number 1 enters the body and keeps its context, so it gets the strict check
    // below; other accepted numbers enter a replacement.
    const bool onPlainSub = q.is<Pred::Sub>() && q.as<Pred::Sub>().sub.focus == 0;
    std::vector<Pred> below;
    for (std::int32_t n : kNumbers) {
        auto [moved, g] = downPFocus(n, f);
        if (!moved) {
            // A refused move must hand back the focus unchanged. The random walks below rely on
            // this when they carry on after a refusal.
            EXPECT_EQ(g, f);
            continue;
        }
        EXPECT_EQ(plain(g), term) << predText(plain(g)) << " after down " << n << " from "
                                  << predText(f.as<Pred::Pfocus>().focus);
        auto [k, h] = upPFocus(g);
        EXPECT_EQ(plain(h), term);
        // The path is compared in every case, even where h and f may differ in the context they
        // hold.
        EXPECT_EQ(getPFocusPath(h), getPFocusPath(f));
        if (intoExpr) {
            // The number reported is 1 whichever number went in: if 3 is accepted on an
            // observation, up still reports 1. Hence the comparison with 1 and not with n.
            EXPECT_EQ(k, 1);
            EXPECT_EQ(h.as<Pred::Pfocus>().focus, q);
        } else if (onPlainSub && n != 1) {
            EXPECT_EQ(k, n);
            EXPECT_EQ(h.as<Pred::Pfocus>().focus, q);
        } else {
            EXPECT_EQ(k, n) << predText(f);
            // Everywhere else the round trip is exact, contexts included. This covers moves inside
            // an expression or substitution that already had a focus.
            EXPECT_EQ(h, f) << predText(f) << " down " << n;
        }
        below.push_back(std::move(g));
    }
    return below;
}

TEST(FocusProperty, DownThenUpGivesBackTermAndPath) {
    std::size_t visited = 0;
    for (std::uint32_t seed = 1; seed <= 150; ++seed) {
        TermGen gen(seed);
        const Pred term = gen.pred(4);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + predText(term));
        std::vector<Pred> todo{setPFocus(term)};
        for (std::size_t i = 0; i < todo.size() && i < 400; ++i) {
            const Pred f = todo[i];
            EXPECT_EQ(plain(f), term);
            // New foci go to the end while i moves forward, so the term is explored breadth first,
            // and the cap of 400 cuts off the deepest foci first.
            for (Pred& g : checkOneLevel(term, f)) todo.push_back(std::move(g));
            ++visited;
            // EXPECT failures do not stop a test, so this leaves at the first bad focus; otherwise
            // one fault would be reported again for the foci below it.
            if (::testing::Test::HasFailure()) return;
        }
    }
    // Guards against a test that passes by visiting almost nothing: 150 terms must average more
    // than 33 foci.
    EXPECT_GT(visited, 5000u);
}

TEST(FocusProperty, DownNThenUpNGivesBackTermAndPath) {
    for (std::uint32_t seed = 1000; seed < 1300; ++seed) {
        TermGen gen(seed);
        const Pred term = gen.pred(5);
        // A separate engine for the steps, so that changing the walk leaves the term of a seed as
        // it is.
        std::mt19937 walk(seed);
        Pred start = setPFocus(term);
        // A random start somewhere in the term.
        for (int i = 0; i < 3; ++i) start = downPFocus(1 + static_cast<std::int32_t>(walk() % 3), start).second;
        const FocusPath startPath = getPFocusPath(start);
        Pred f = start;
        // Counts accepted moves only. A refused one goes no deeper, and counting it would make the
        // way up climb past start.
        int downs = 0;
        for (int i = 0; i < 8; ++i) {
            auto [moved, g] = downPFocus(kNumbers[walk() % kNumbers.size()], f);
            if (!moved) continue;
            f = g;
            ++downs;
        }
        for (int i = 0; i < downs; ++i) {
            // The number reported is the one recorded on the way down (0 and
            // negative ones included, for the forms that take any number).
            f = upPFocus(f).second;
        }
        ASSERT_EQ(plain(f), term) << "seed " << seed;
        ASSERT_EQ(getPFocusPath(f), startPath) << "seed " << seed;
        // Only the focused predicates are compared, not whole foci, since up from an expression or
        // a replacement may give back another context.
        ASSERT_EQ(getPFocus(f), getPFocus(start)) << "seed " << seed;
    }
}

// Following a path at once (which brings the ancestors in step only at the
// end) gives what the single moves give, into expressions and substitutions
// included, and stops where they stop.
TEST(FocusProperty, PathDescentEqualsSingleMoves) {
    std::size_t deep = 0;
    for (std::uint32_t seed = 2000; seed < 3000; ++seed) {
        TermGen gen(seed);
        const Pred term = gen.pred(7);
        std::mt19937 walk(seed);
        // A path of moves that succeed, as deep as the term allows, then
        // sometimes one number more that may be refused.
        std::vector<std::int32_t> numbers;
        Pred f = setPFocus(term);
        bool moved = true;
        for (int level = 0; level < 12; ++level) {
            bool any = false;
            // Up to six numbers are tried at a level, and only accepted ones are recorded. Six
            // refusals end the path, at a leaf or by bad luck, and it may then be empty.
            for (int tries = 0; tries < 6 && !any; ++tries) {
                const std::int32_t n = kNumbers[walk() % kNumbers.size()];
                auto [m, g] = downPFocus(n, f);
                if (!m) continue;
                numbers.push_back(n);
                f = g;
                any = true;
            }
            if (!any) break;
        }
        // Adds 1 when at least five moves succeeded; it is counted before the extra number, which
        // may be refused.
        deep += numbers.size() >= 5;
        if (walk() % 3 == 0) {
            const std::int32_t n = kNumbers[walk() % kNumbers.size()];
            numbers.push_back(n);
            // moved can become false only here, and f then keeps its place, so the comparison
            // below also covers a path whose last step is refused.
            std::tie(moved, f) = downPFocus(n, f);
        }
        const auto [moved2, f2] = ddownPFocus(FocusPath(numbers), setPFocus(term));
        ASSERT_EQ(moved2, moved) << "seed " << seed;
        ASSERT_EQ(f2, f) << "seed " << seed << " after " << numbers.size() << " moves";
    }
    // More than 80 of the 1000 paths must have five moves or more, or the comparison would say
    // little about long paths.
    EXPECT_GT(deep, 80u) << deep;
}

}  // namespace
}  // namespace pel
