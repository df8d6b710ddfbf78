// Generated law patterns matched against generated targets.
//
// Each case is a pattern and a target built together from a fixed seed: the
// target is the pattern with its meta-variables and free variables replaced
// by generated terms, its bound variables renamed one-to-one (x, y, z to some
// order of a, b, c; the predicate binders X, Y to A, B), and, now and then,
// an occurrence of a bound variable replaced by another name (d is never
// bound). The patterns use no known names, no focus forms, no list variables
// and one variable per quantifier list, so a match decides every pairing.
//
// Checked for every case:
//   - the match succeeds exactly when no bound variable was replaced;
//   - instantiating the pattern with the bindings gives back the target;
//   - every pattern-bound variable is bound (expression and quantifier
//     tables) to its binder's partner and to nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/Datatypes.h"
#include "engine/Instantiate.h"
#include "engine/Match.h"
#include "syntax/Print.h"
#include "test_match_util.h"

namespace pel {
namespace {

using namespace mtest;

// Builds random pattern and target pairs with a known outcome and checks pMatch and buildPred
// against them. CaseMaker descends through mutually recursive generators for predicates,
// expressions and construct elements, which return the pattern's term first and the target's
// second, so both sides grow in step. They share one random engine, the renamings, the values
// already chosen for free names and the stacks of names in scope. The test calls make for each
// case, matches the pair, and instantiates the pattern with the resulting bindings to recover the
// target.
struct Case {
    Pred pattern;
    Pred target;
    bool renamedWrongly = false;   // some bound occurrence meets another name
    std::map<Name, Name> partner;  // pattern-bound variable to its target variable
};

// A maker is meant to be called repeatedly: the random engine runs on from case to case, so a
// given case depends on the seed and on the depths of the calls before it.
class CaseMaker {
public:
    explicit CaseMaker(std::uint32_t seed) : rng_(seed) {}

    // Values and renamings belong to one case and are dropped here. The two scope stacks need no
    // clearing, because the helpers that push names cut the stacks back to their earlier length.
    Case make(int depth) {
        ren_.clear();
        pren_.clear();
        evals_.clear();
        pvals_.clear();
        tvals_.clear();
        wrong_ = false;
        std::vector<Name> ts = {"a", "b", "c"};
        std::shuffle(ts.begin(), ts.end(), rng_);
        // The renaming is fixed for the whole case and is one-to-one, so two different pattern
        // variables cannot end up with the same target name.
        ren_ = {{"x", ts[0]}, {"y", ts[1]}, {"z", ts[2]}};
        const bool swap = pick(2) == 1;
        pren_ = {{"X", swap ? "B" : "A"}, {"Y", swap ? "A" : "B"}};
        // The terms have to be complete before wrong_ is read in the return, since boundVar sets
        // it while they are being generated.
        auto [p, t] = pred(depth);
        return Case{p, t, wrong_, ren_};
    }

private:
    using PP = std::pair<Pred, Pred>;
    using EE = std::pair<Expr, Expr>;
    using LL = std::pair<LElem, LElem>;

    // n has to be at least 1; for 0 the unsigned n - 1 would wrap round to the largest value. The
    // standard leaves the algorithm of the distribution, like that of std::shuffle, to the
    // library, so one seed can give different cases on different standard libraries.
    unsigned pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(rng_); }
    template <class T>
    T oneOf(const std::vector<T>& xs) {
        // The list must not be empty, so callers that draw from a scope stack check it first.
        return xs[pick(static_cast<unsigned>(xs.size()))];
    }

    // ---- Target-side values of the pattern's meta-variables and free names.

    Expr anyExpr(int depth) {
        // At depth 0 only the first three forms can be drawn; the others recurse with depth - 1,
        // so the generation ends.
        switch (depth == 0 ? pick(3) : pick(7)) {
            case 0:
                return N(static_cast<std::int32_t>(pick(4)));
            case 1:
                // The names a, b and c are also those of the target's binders, so a value may
                // mention a variable that is bound where the value is placed. Names such as E and
                // P have to accept that.
                return V(oneOf<Name>({"a", "b", "c", "d"}));
            case 2:
                return EV("K");
            case 3:
                return plus(anyExpr(depth - 1), anyExpr(depth - 1));
            case 4:
                // Map here and The below are not built by the pattern generator expr; they occur
                // only inside values that a free name takes whole.
                return Expr::Map{List<std::pair<Expr, Expr>>{{anyExpr(depth - 1), N(1)}}};
            case 5:
                return Expr::The{qv({"a"}), tru(), obs(anyExpr(depth - 1))};
            default:
                return Expr::Eabs{qv({"c"}), anyExpr(depth - 1)};
        }
    }
    Pred anyPred(int depth) {
        switch (depth == 0 ? pick(3) : pick(6)) {
            case 0:
                return tru();
            case 1:
                // A and B are also the target names of the predicate binders, so predicate values
                // can overlap with bound names as well.
                return PV(oneOf<Name>({"A", "B", "S"}));
            case 2:
                return obs(anyExpr(1));
            case 3:
                return andP({anyPred(depth - 1), anyPred(depth - 1)});
            case 4:
                // An error term can be met only by a predicate name, which is where this value is
                // placed.
                return Pred::Perror{"e"};
            default:
                return forall(qv({"b"}), anyPred(depth - 1));
        }
    }
    Type anyType() {
        switch (pick(4)) {
            case 0:
                return Type::Z{};
            case 1:
                return Type::B{};
            case 2:
                return Type::Tseq{Type(Type::Z{})};
            default:
                return Type::Tfun{Type::Z{}, Type::B{}};
        }
    }
    // Draws a value on the first use of a name and returns the same one for the rest of the case.
    // If E stood for 1 in one place and 2 in another, the bindings would conflict and the match
    // would fail although wrong_ is false. The reference points into a std::map, so later
    // insertions leave it valid; clearing the map in make ends it.
    const Expr& exprValue(const Name& n) {
        auto it = evals_.find(n);
        if (it == evals_.end()) {
            // w also names construct variables, so it stands for a variable.
            Expr e = n == "w" ? V(oneOf<Name>({"a", "b", "c", "d"})) : anyExpr(2);
            it = evals_.emplace(n, e).first;
        }
        return it->second;
    }
    const Pred& predValue(const Name& n) {
        auto it = pvals_.find(n);
        if (it == pvals_.end()) it = pvals_.emplace(n, anyPred(2)).first;
        return it->second;
    }
    // Two type matches that share a type variable have to agree, so s and t also keep one value
    // per case.
    const Type& typeValue(const Name& n) {
        auto it = tvals_.find(n);
        if (it == tvals_.end()) it = tvals_.emplace(n, anyType()).first;
        return it->second;
    }

    // ---- Binders and bound variables.

    // A bound variable of the pattern in scope, and the target's name for it:
    // its binder's partner, or now and then another name.
    std::pair<Name, Name> boundVar() {
        // scope_ has to be non-empty here; exprLeaf and langElem check that before they call.
        const Name x = oneOf(scope_);
        Name t = ren_.at(x);
        if (pick(6) == 0) {
            // The redraw may hit the right name again. It happens once in 6 calls and is wrong in
            // 3 of 4 draws, so about one occurrence in 8 is replaced.
            t = oneOf<Name>({"a", "b", "c", "d"});
            // The flag is only raised here: a later correct occurrence does not undo an earlier
            // wrong one.
            if (t != ren_.at(x)) wrong_ = true;
        }
        return {x, t};
    }
    // The name may already be in scope. That is sound because ren_ maps a name the same way at any
    // depth: an inner x that hides an outer x gives an inner partner that hides the outer partner.
    Name freshBinder() { return oneOf<Name>({"x", "y", "z"}); }

    // A substitution of one or two distinct variables; the replacements are
    // made in the current scope.
    std::pair<ESubst, ESubst> subst(int depth, std::vector<Name>& targets) {
        std::vector<std::pair<Name, Expr>> ps, ts;
        std::vector<Name> vs = {"x", "y", "z"};
        // Taking the first one or two names of a shuffled list keeps the substituted variables
        // distinct.
        std::shuffle(vs.begin(), vs.end(), rng_);
        const unsigned n = 1 + pick(2);
        for (unsigned i = 0; i < n; ++i) {
            // The names are not yet in scope at this point, because a replacement lies outside the
            // substitution's own scope. The caller uses targets to bring them into scope for the
            // body.
            auto [pe, te] = expr(depth);
            ps.emplace_back(vs[i], pe);
            ts.emplace_back(ren_.at(vs[i]), te);
            targets.push_back(vs[i]);
        }
        return {ESubst{0, List<std::pair<Name, Expr>>(std::move(ps)), {}},
                ESubst{0, List<std::pair<Name, Expr>>(std::move(ts)), {}}};
    }

    // Puts the names in scope while body runs, then cuts the stack back to its former length. The
    // result is held in r because the cut has to come after the generation. A hidden name is on
    // the stack twice, which only makes it likelier to be drawn.
    template <class F>
    auto underBinders(const std::vector<Name>& names, F&& body) {
        const std::size_t mark = scope_.size();
        scope_.insert(scope_.end(), names.begin(), names.end());
        auto r = body();
        scope_.resize(mark);
        return r;
    }

    // ---- Expressions.

    EE exprLeaf() {
        // With a variable in scope the range grows to 8 and the values 4 to 7 reach the default
        // branch, so half of these leaves are bound variables. With an empty scope that branch
        // cannot be reached.
        switch (pick(scope_.empty() ? 4 : 8)) {
            case 0:
                return {N(2), N(2)};
            case 1: {
                // A variable free in the pattern is unknown to the context and binds a whole
                // expression, as E does.
                const Name u = oneOf<Name>({"u", "v", "w"});
                return {V(u), exprValue(u)};
            }
            case 2: {
                const Name e = oneOf<Name>({"E", "F", "G"});
                return {EV(e), exprValue(e)};
            }
            case 3:
                return {Expr::T{}, Expr::T{}};
            default: {
                auto [x, t] = boundVar();
                return {V(x), V(t)};
            }
        }
    }

    // Generates up to most members, possibly none, and gives both sides the same length. make runs
    // once for each side, so it must only wrap the list and draw nothing itself.
    template <class Make>
    EE list(int depth, unsigned most, Make&& make) {
        std::vector<Expr> ps, ts;
        for (unsigned i = pick(most + 1); i > 0; --i) {
            auto [p, t] = expr(depth);
            ps.push_back(p);
            ts.push_back(t);
        }
        return {make(List<Expr>(std::move(ps))), make(List<Expr>(std::move(ts)))};
    }

    template <class C>
    EE comprehension(int depth) {
        const Name x = freshBinder();
        // The condition and the body are both generated under the binder, so x may occur in
        // either.
        return underBinders({x}, [&] {
            auto [pr, tr] = pred(depth);
            auto [pb, tb] = expr(depth);
            return EE{C{qv({x}), pr, pb}, C{qv({ren_.at(x)}), tr, tb}};
        });
    }

    EE expr(int depth) {
        // The test is for zero or less because langElem can pass a depth of -1.
        if (depth <= 0) return exprLeaf();
        const int d = depth - 1;
        // Twelve of the 14 values have a form of their own; 12 and 13 fall to the default and end
        // the branch early.
        switch (pick(14)) {
            case 0: {
                auto [pl, tl] = expr(d);
                auto [pr, tr] = expr(d);
                return {Expr::Bin{"*", 6, pl, pr}, Expr::Bin{"*", 6, tl, tr}};
            }
            case 1: {
                auto [p, t] = expr(d);
                return {Expr::App{"f", p}, Expr::App{"f", t}};
            }
            case 2: {
                auto [pl, tl] = expr(d);
                auto [pr, tr] = expr(d);
                return {eq(pl, pr), eq(tl, tr)};
            }
            case 3:
                return list(d, 2, [](List<Expr> es) { return Expr(Expr::Prod{std::move(es)}); });
            case 4:
                return list(d, 2, [](List<Expr> es) { return Expr(Expr::Set{std::move(es)}); });
            case 5:
                return list(d, 2, [](List<Expr> es) { return Expr(Expr::Seq{std::move(es)}); });
            case 6:
                return list(d, 2, [](List<Expr> es) { return Expr(Expr::Build{"mk", std::move(es)}); });
            case 7: {
                // A predicate inside an expression leads back into pred, so the scopes have to be
                // shared by both generators.
                auto [pc, tc] = pred(d);
                auto [p1, t1] = expr(d);
                auto [p2, t2] = expr(d);
                return {Expr::Cond{pc, p1, p2}, Expr::Cond{tc, t1, t2}};
            }
            case 8: {
                const Name x = freshBinder();
                return underBinders({x}, [&] {
                    auto [p, t] = expr(d);
                    return EE{Expr::Eabs{qv({x}), p}, Expr::Eabs{qv({ren_.at(x)}), t}};
                });
            }
            case 9:
                return comprehension<Expr::Setc>(d);
            case 10:
                return comprehension<Expr::Seqc>(d);
            case 11: {
                std::vector<Name> bound;
                // The replacements have to be drawn before underBinders pushes the names; drawn
                // inside, they could use the substituted variables as if these were bound there.
                const std::pair<ESubst, ESubst> subs = subst(d, bound);
                return underBinders(bound, [&] {
                    auto [p, t] = expr(d);
                    return EE{Expr::Esub{p, subs.first}, Expr::Esub{t, subs.second}};
                });
            }
            default:
                return exprLeaf();
        }
    }

    // ---- Predicates.

    PP predLeaf() {
        switch (pick(pscope_.empty() ? 4 : 5)) {
            case 0:
                return {tru(), tru()};
            case 1: {
                const Name n = oneOf<Name>({"P", "Q", "R"});
                return {PV(n), predValue(n)};
            }
            case 2: {
                // Both sides get the same type without variables, so the type cannot cause a
                // refusal.
                const Type ty = oneOf<Type>({Type::Z{}, Type::Tarb{}, Type::Tset{Type(Type::B{})}});
                auto [p, t] = expr(1);
                return {Pred::Obs{ty, p}, Pred::Obs{ty, t}};
            }
            case 3:
                return {fls(), fls()};
            default: {
                const Name x = oneOf(pscope_);
                // Predicate binders are renamed faithfully and wrong_ is not touched, so a refusal
                // has to come from an ordinary bound variable.
                return {PV(x), PV(pren_.at(x))};
            }
        }
    }

    // A type with type variables, and the type it stands for in the target.
    std::pair<Type, Type> typePattern() {
        switch (pick(3)) {
            case 0: {
                const Name v = oneOf<Name>({"s", "t"});
                // v may occur several times in a case; typeValue makes the target's types agree.
                return {Type::Tvar{v}, typeValue(v)};
            }
            case 1: {
                const Name v = oneOf<Name>({"s", "t"});
                return {Type::Tset{Type(Type::Tvar{v})}, Type::Tset{typeValue(v)}};
            }
            default:
                return {Type::Z{}, Type::Z{}};
        }
    }

    LL langElem(int depth) {
        // At depth 0 or less only variables, types and expressions remain, which keeps nested
        // lists finite.
        switch (pick(depth <= 0 ? 3 : 6)) {
            case 0: {
                if (scope_.empty() || pick(2) == 0) {
                    // LVar holds a bare name, so its value has to be a variable. exprValue draws
                    // only variables for w, and that is what makes reading the value as Expr::Var
                    // valid.
                    const Name& v = exprValue("w").as<Expr::Var>().name;
                    return {LElem::LVar{"w"}, LElem::LVar{v}};
                }
                auto [x, t] = boundVar();
                return {LElem::LVar{x}, LElem::LVar{t}};
            }
            case 1: {
                auto [p, t] = typePattern();
                return {LElem::LType{p}, LElem::LType{t}};
            }
            case 2: {
                auto [p, t] = expr(depth - 1);
                return {LElem::LExpr{p}, LElem::LExpr{t}};
            }
            case 3: {
                auto [p, t] = pred(depth - 1);
                return {LElem::LPred{p}, LElem::LPred{t}};
            }
            default: {
                auto [ps, ts] = langElems(depth - 1);
                if (pick(2) == 0) return {LElem::LList{ps}, LElem::LList{ts}};
                return {LElem::LCount{ps}, LElem::LCount{ts}};
            }
        }
    }
    std::pair<List<LElem>, List<LElem>> langElems(int depth) {
        std::vector<LElem> ps, ts;
        // One to three elements, so the lists built here are not empty.
        for (unsigned i = 1 + pick(3); i > 0; --i) {
            auto [p, t] = langElem(depth);
            ps.push_back(p);
            ts.push_back(t);
        }
        return {List<LElem>(std::move(ps)), List<LElem>(std::move(ts))};
    }

    template <class Q>
    PP quantifier(int depth) {
        const Name x = freshBinder();
        return underBinders({x}, [&] {
            // About half of the ranges are plain TRUE; the others are generated under the binder
            // and may use x.
            auto [pr, tr] = pick(2) ? pred(depth) : PP{tru(), tru()};
            auto [pb, tb] = pred(depth);
            return PP{Q{qv({x}), pr, pb}, Q{qv({ren_.at(x)}), tr, tb}};
        });
    }

    // Psetc, Pforall, Pexists: binders from X, Y, used in their bodies.
    template <class Make>
    PP predBinder(Make&& make) {
        // X comes after Y in the longer list, so pairing by position is tried in an order other
        // than the alphabetical one.
        const Names pvs = pick(2) ? Names{"X"} : Names{"Y", "X"};
        std::vector<Name> tvs;
        for (const Name& n : pvs) tvs.push_back(pren_.at(n));
        const std::size_t mark = pscope_.size();
        pscope_.insert(pscope_.end(), pvs.begin(), pvs.end());
        // make has to generate its terms during this call, while the binders are on pscope_; the
        // cut that follows removes them again.
        PP r = make(pvs, Names(std::move(tvs)));
        pscope_.resize(mark);
        return r;
    }

    template <class Make>
    PP predList(int depth, unsigned least, unsigned most, Make&& make) {
        std::vector<Pred> ps, ts;
        // With least 2 and most 3, pick(2) adds 0 or 1 and gives two or three members.
        for (unsigned i = least + pick(most - least + 1); i > 0; --i) {
            auto [p, t] = pred(depth);
            ps.push_back(p);
            ts.push_back(t);
        }
        return {make(List<Pred>(std::move(ps))), make(List<Pred>(std::move(ts)))};
    }

    template <class B>
    PP both(int depth) {
        auto [pl, tl] = pred(depth);
        auto [pr, tr] = pred(depth);
        return {B{pl, pr}, B{tl, tr}};
    }

    PP pred(int depth) {
        if (depth <= 0) return predLeaf();
        const int d = depth - 1;
        // The values 20 and 21 have no case and become leaves. The separate declarations in the
        // branches fix the order of the random draws, which arguments of a single call would not
        // do.
        switch (pick(22)) {
            case 0: {
                auto [p, t] = pred(d);
                return {notP(p), notP(t)};
            }
            case 1: {
                auto [p, t] = pred(d);
                return {Pred::Univ{p}, Pred::Univ{t}};
            }
            // And and Or of at least two members: instantiation rebuilds
            // them with the smart builders.
            case 2:
                return predList(d, 2, 3, [](List<Pred> ps) { return Pred(Pred::And{std::move(ps)}); });
            case 3:
                return predList(d, 2, 3, [](List<Pred> ps) { return Pred(Pred::Or{std::move(ps)}); });
            case 4:
                return predList(d, 0, 2, [](List<Pred> ps) { return Pred(Pred::Pset{std::move(ps)}); });
            case 5:
                return both<Pred::Imp>(d);
            case 6:
                return both<Pred::Eqv>(d);
            case 7:
                // NDC and RfdBy share one value, so either is drawn half as often as Imp.
                return pick(2) ? both<Pred::NDC>(d) : both<Pred::RfdBy>(d);
            case 8: {
                auto [pf, tf] = pred(d);
                auto [pa, ta] = pred(d);
                return {Pred::Papp{pf, pa}, Pred::Papp{tf, ta}};
            }
            case 9: {
                auto [pc, tc] = pred(d);
                auto [p1, t1] = pred(d);
                auto [p2, t2] = pred(d);
                return {Pred::If{pc, p1, p2}, Pred::If{tc, t1, t2}};
            }
            case 10:
            case 11:
                return quantifier<Pred::Forall>(d);
            case 12:
                return pick(2) ? quantifier<Pred::Exists>(d) : quantifier<Pred::Exists1>(d);
            case 13: {
                std::vector<Name> bound;
                // As for Esub, the replacements are drawn before the variables come into scope.
                // The pair stays whole because lambdas could not capture structured bindings
                // before C++20.
                const std::pair<ESubst, ESubst> subs = subst(d, bound);
                return underBinders(bound, [&] {
                    auto [p, t] = pred(d);
                    return PP{Pred::Sub{p, subs.first}, Pred::Sub{t, subs.second}};
                });
            }
            case 14: {
                auto [pe, te] = expr(d);
                if (pick(2) == 0) return {Pred::Defd{Type::Z{}, pe}, Pred::Defd{Type::Z{}, te}};
                auto [pt, tt] = typePattern();
                return {Pred::TypeOf{Type::B{}, pe, pt}, Pred::TypeOf{Type::B{}, te, tt}};
            }
            case 15: {
                // One syntax list serves both sides, since a construct matches only with an equal
                // syntax.
                const List<SynSpec> syn{SynSpec::SSNull{}, SynSpec::SSTok{";"}};
                auto [pes, tes] = langElems(d);
                return {Pred::Lang{"seq", 50, pes, syn}, Pred::Lang{"seq", 50, tes, syn}};
            }
            case 16:
                return predBinder([&](const Names& pvs, const Names& tvs) {
                    auto [pr, tr] = pred(d);
                    auto [pb, tb] = pred(d);
                    return PP{Pred::Psetc{pvs, pr, pb}, Pred::Psetc{tvs, tr, tb}};
                });
            case 17:
                return predBinder([&](const Names& pvs, const Names& tvs) {
                    auto [pb, tb] = pred(d);
                    if (pick(2)) return PP{Pred::Pforall{pvs, pb}, Pred::Pforall{tvs, tb}};
                    return PP{Pred::Pexists{pvs, pb}, Pred::Pexists{tvs, tb}};
                });
            case 18: {
                auto [p, t] = pred(d);
                // Abstractions compare their names, so e and S are the same on both sides and are
                // not entered in a scope stack.
                if (pick(2)) return {Pred::Peabs{"e", p}, Pred::Peabs{"e", t}};
                return {Pred::Ppabs{"S", p}, Pred::Ppabs{"S", t}};
            }
            case 19: {
                auto [p, t] = expr(d);
                return {obs(p), obs(t)};
            }
            default:
                return predLeaf();
        }
    }

    std::mt19937 rng_;
    // ren_ maps the variables x, y and z, and pren_ maps the predicate binders X and Y, both from
    // pattern name to target name.
    std::map<Name, Name> ren_;
    std::map<Name, Name> pren_;
    std::map<Name, Expr> evals_;
    std::map<Name, Pred> pvals_;
    std::map<Name, Type> tvals_;
    // The names in scope, innermost last; outside underBinders and predBinder the two stacks are
    // empty.
    std::vector<Name> scope_;
    std::vector<Name> pscope_;
    bool wrong_ = false;
};

// Four seeds with 400 cases each give 1600 cases. The counters make sure that the checks inside
// the conditions were really reached.
TEST(MatchProperty, MatchesGiveBackTheTargetAndPairBoundVariablesWithTheirBinders) {
    const MatchContext none = Ctx{}.build();
    int matched = 0, refused = 0, boundPairs = 0;
    for (std::uint32_t seed : {1u, 2u, 3u, 20240611u}) {
        CaseMaker maker(seed);
        for (int i = 0; i < 400; ++i) {
            // The depth runs through 2, 3, 4 and 5, so small and large terms alternate.
            const Case c = maker.make(2 + i % 4);
            SCOPED_TRACE("seed " + std::to_string(seed) + " case " + std::to_string(i) +
                         "\n  pattern: " + predText(c.pattern) + "\n  target:  " + predText(c.target));
            const MatchResult r = pMatch(none, c.target, c.pattern);
            // The flag predicts the outcome exactly. ASSERT leaves the whole test at the first
            // mismatch, while the checks below let the loop go on.
            ASSERT_EQ(r.has_value(), !c.renamedWrongly);
            if (!r) {
                ++refused;
                continue;
            }
            ++matched;
            EXPECT_EQ(buildPred(r->binds, c.pattern), c.target);
            EXPECT_TRUE(r->deferred.empty());
            // partner holds x, y and z even if the pattern does not use them all, so a lookup may
            // find nothing. Free variables of the patterns are u, v and w, so an entry found for x
            // comes from a bound occurrence.
            for (const auto& [x, a] : c.partner) {
                if (const Expr* e = tfind(r->binds.ebinds, x)) {
                    EXPECT_EQ(*e, V(a)) << x;
                    ++boundPairs;
                }
                if (const QVars* q = tfind(r->binds.qbinds, x)) {
                    EXPECT_EQ(*q, qv({a})) << x;
                }
            }
        }
    }
    // The generator reaches both outcomes and binds bound variables often.
    EXPECT_GT(matched, 1000);
    // matched and refused add up to 1600 if the loop completes. With these lower bounds a change
    // to the generator cannot quietly leave one outcome almost untested.
    EXPECT_GT(refused, 80);
    EXPECT_GT(boundPairs, 300);
}

}  // namespace
}  // namespace pel
