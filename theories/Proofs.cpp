/*
 * Treats a proof as a value: starts a strategy, reads and replaces the current predicate, adds and
 * undoes steps, and tests whether the goal is reached, returning changed copies. A plan may sit
 * inside Assumes, so changes go through mapInner, which peels them off, changes the plan inside
 * and wraps it again, and often through mapActive, which picks the section being worked on. The
 * usual order is setStrategy or setLawReduce, then addProofStep, then checkProof. Adding or
 * undoing a step leaves done and the free-variable sets for checkProof to bring up to date.
 */
#include "theories/Proofs.h"

#include <vector>

#include "core/Debug.h"
#include "engine/SideCondEval.h"
#include "engine/Alpha.h"
#include "engine/Focus.h"
#include "engine/SCNF.h"
#include "engine/Types.h"
#include "theories/Assumptions.h"

namespace pel {

namespace {

// The chain of Assumes around a plan, outermost first, and the plan inside.
struct Chain {
    // These point into the strategy that was unwrapped and own nothing, so that strategy must
    // outlive the chain.
    std::vector<const Strategy::Assume*> assumes;
    const Strategy* inner;
};

// Assume(c1, Assume(c2, Reduce)) gives assumes [c1, c2] with inner at the Reduce. A plan without
// Assumes gives an empty list and inner at s itself.
Chain unwrap(const Strategy& s) {
    Chain c{{}, &s};
    while (const auto* a = std::get_if<Strategy::Assume>(&c.inner->alt)) {
        c.assumes.push_back(a);
        c.inner = &a->strategy();
    }
    return c;
}

// Wraps from the innermost Assume outwards, hence the reverse walk, which restores the original
// nesting. New boxes are made, so other holders of the old plan see no change.
Strategy rewrap(const Chain& c, Strategy inner) {
    for (auto it = c.assumes.rbegin(); it != c.assumes.rend(); ++it) inner = Strategy{Strategy::Assume{(*it)->cnsq, std::move(inner)}};
    return inner;
}

// The plan with its innermost plan mapped by f (absent: unchanged).
template <class F>
Strategy mapInner(const Strategy& s, F&& f) {
    const Chain c = unwrap(s);
    // f is never handed an Assume, since unwrap stops at the first plan that is none.
    std::optional<Strategy> r = f(*c.inner);
    if (!r) return s;
    return rewrap(c, std::move(*r));
}

// The active section of a plan that is no Assume, if it has one.
const ProofSection* activeSection(const Strategy& s) {
    return std::visit(
        [](const auto& a) -> const ProofSection* {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, Strategy::NoStrategy> || std::is_same_v<A, Strategy::Assume>) {
                return nullptr;
            } else if constexpr (std::is_same_v<A, Strategy::RedBoth>) {
                // Side 0, which checkInner sets once the two sides meet, reads as the left one, so
                // a finished proof still has a predicate to show.
                return a.side == 2 ? &a.right : &a.left;
            } else {
                // The remaining alternatives all name their section sect; a new one without that
                // member fails to compile here.
                return &a.sect;
            }
        },
        s.alt);
}

// The plan with its active section mapped; only RedBoth sides 1 and 2 are
// active for changes (reading takes the left side of any other).
template <class F>
std::optional<Strategy> mapActive(const Strategy& s, F&& f) {
    return std::visit(
        [&](const auto& a) -> std::optional<Strategy> {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, Strategy::NoStrategy> || std::is_same_v<A, Strategy::Assume>) {
                return std::nullopt;
            } else if constexpr (std::is_same_v<A, Strategy::RedBoth>) {
                // At side 0 neither branch applies and no plan comes back, so a two-sided proof
                // whose sides have met takes no further step and no undo.
                A b = a;
                if (a.side == 1) b.left = f(a.left);
                else if (a.side == 2) b.right = f(a.right);
                else return std::nullopt;
                return Strategy{b};
            } else {
                A b = a;
                b.sect = f(a.sect);
                return Strategy{b};
            }
        },
        s.alt);
}

}  // namespace

// ---- Strategies -----------------------------------------------------------------------------

ProofSection newSection(const Pred& p) { return {setPFocus(p), fvClosed, {}}; }

Inference udefTX(const std::string& n) { return {Inference::UName{n}}; }
Inference spltTX(const List<std::int32_t>& is) { return {Inference::ISplit{is}}; }
Inference tidyTX(TidySpec t) { return {Inference::ITidy{t}}; }
Inference stripTX() { return {Inference::ForallStrip{}}; }
Inference appTX() { return {Inference::IApply{}}; }
Inference simpTX() { return {Inference::ISimplify{}}; }
Inference subTX() { return {Inference::ISubstitute{}}; }
Inference rexpTX() { return {Inference::RecExpand{}}; }
Inference replTX() { return {Inference::NameReplace{}}; }

namespace {

// None means that the choice does not work from a side of the goal; setStrategy then goes on to
// its later cases. A two-sided start has the left side active.
std::optional<Strategy> sideToSide(const StrategyChoice& c, const Pred& l, const Pred& r) {
    if (std::holds_alternative<StrategyChoice::SSL2R>(c.alt)) return Strategy{Strategy::Lhs2Rhs{newSection(l)}};
    if (std::holds_alternative<StrategyChoice::SSR2L>(c.alt)) return Strategy{Strategy::Rhs2Lhs{newSection(r)}};
    if (std::holds_alternative<StrategyChoice::SSRB>(c.alt))
        return Strategy{Strategy::RedBoth{1, newSection(l), newSection(r)}};
    return std::nullopt;
}

// Completion was judged against the old plan, so done is cleared with it.
Proof withPlan(const Proof& p, Strategy plan) {
    Proof r = p;
    r.plan = std::move(plan);
    r.done = false;
    return r;
}

}  // namespace

// The second result holds the hypothesis theories that go with the new plan; it is empty unless an
// Assume was set up. A choice that fits no case returns the proof as it came, with its old plan
// and done flag.
std::pair<Proof, TheoryStack> setStrategy(const TheoryStack& stack, const StrategyChoice& choice, const Proof& proof) {
    const Pred& goal = proof.goal;
    if (std::holds_alternative<StrategyChoice::SSRed>(choice.alt))
        return {withPlan(proof, Strategy{Strategy::Reduce{newSection(goal)}}), {}};
    if (const auto* e = goal.get<Pred::Eqv>()) {
        if (auto s = sideToSide(choice, e->left, e->right)) return {withPlan(proof, *s), {}};
    }
    if (const auto* o = goal.get<Pred::Obs>()) {
        if (const auto* eq = o->e.get<Expr::Equal>()) {
            // The two sides need types of their own, taken from a product of exactly two: (T1, T2)
            // gives T1 to the left and T2 to the right. With any other type both sides carry a
            // Terror around it, and the section starts all the same.
            Type t1 = Type::Terror{"Equals has bad u.t. : ", o->ty};
            Type t2 = t1;
            if (const auto* pr = o->ty.get<Type::Tprod>(); pr && pr->ts.size() == 2) {
                t1 = pr->ts[0];
                t2 = pr->ts[1];
            }
            if (auto s = sideToSide(choice, Pred::Obs{t1, eq->left}, Pred::Obs{t2, eq->right}))
                return {withPlan(proof, *s), {}};
        }
    }
    if (goal.get<Pred::Imp>()) {
        // When assumedNameInUse reports a name, the assumption is not made and control falls
        // through to the unchanged proof at the end.
        if (const auto* ass = std::get_if<StrategyChoice::SSAss>(&choice.alt); ass && !assumedNameInUse(goal, proof.side, stack)) {
            const auto [hyps, c] = assumptionSplit(goal);
            // The theory must be built before the consequent is renamed, because fv comes out of
            // building it.
            auto [hypThry, fv] = mkAssumptionTheory(proof.pname, hyps, stack);
            const Pred c2 = predRename(fv, NameMap(hypRename), c);
            Proof innerStart = proof;
            innerStart.goal = c2;
            // The old plan is dropped before the recursive call. If the inner choice does not fit,
            // that call returns its input, and the Assume then holds NoStrategy instead of the
            // previous plan.
            innerStart.plan = Strategy{};
            const auto [innerProof, innerThs] = setStrategy(stack, ass->choice(), innerStart);
            // The inner theories come first and this one last, since a stack is listed top first:
            // an Assume within an Assume gives [inner, outer].
            std::vector<Theory> ths(innerThs.begin(), innerThs.end());
            ths.push_back(std::move(hypThry));
            return {withPlan(proof, Strategy{Strategy::Assume{c2, innerProof.plan}}), TheoryStack(std::move(ths))};
        }
    }
    return {proof, {}};
}

// The proof starts from the law's predicate and works towards the goal. The law's side condition
// is stored in the plan because checkInner later requires that the goal's condition implies it.
Proof setLawReduce(const NamedLaw& law, const Proof& proof) {
    return withPlan(proof, Strategy{Strategy::LawReduce{law.first, law.second.second, newSection(law.second.first)}});
}

bool isSCompatible(const StrategyChoice& choice, const Pred& goal) {
    const StrategyChoice* c = &choice;
    const Pred* g = &goal;
    // Choice and goal are peeled in step, one implication for one SSAss. For A => (B == C), SSAss
    // around SSL2R reaches B == C and passes; with two SSAss the second finds no implication and
    // fails.
    while (const auto* ass = std::get_if<StrategyChoice::SSAss>(&c->alt)) {
        const auto* imp = g->get<Pred::Imp>();
        if (!imp) return false;
        g = &imp->right;
        c = &ass->choice();
    }
    const bool sideToSideChoice = std::holds_alternative<StrategyChoice::SSL2R>(c->alt) ||
                                  std::holds_alternative<StrategyChoice::SSR2L>(c->alt) ||
                                  std::holds_alternative<StrategyChoice::SSRB>(c->alt);
    // Choices other than the three that work from a side pass for any goal that is left.
    return !sideToSideChoice || g->kind() == Pred::kEqv;
}

Law proofLaw(const Proof& proof) { return {proof.goal, proof.side}; }

// ---- The active section -----------------------------------------------------------------------

std::optional<std::pair<Pred, FVSet>> currStrategyGoal(const Strategy& s) {
    // Tries the active section first, then the consequent of the innermost Assume, for a plan that
    // assumes but has no inner strategy yet. With neither there is none, and currProofGoal falls
    // back on the proof's goal.
    const Chain c = unwrap(s);
    if (const ProofSection* sec = activeSection(*c.inner)) return std::make_pair(sec->pred, sec->fvs);
    if (c.assumes.empty()) return std::nullopt;
    return std::make_pair(c.assumes.back()->cnsq, fvClosed);
}

std::pair<Pred, FVSet> currProofGoal(const Proof& p) {
    if (auto g = currStrategyGoal(p.plan)) return *g;
    return {p.goal, fvClosed};
}

Pred currProofPred(const Proof& p) { return currProofGoal(p).first; }
FVSet currProofFVSet(const Proof& p) { return currProofGoal(p).second; }

Strategy setStrategyGoal(const Pred& p, const FVSet& fvs, const Strategy& s) {
    return mapInner(s, [&](const Strategy& in) -> std::optional<Strategy> {
        // Handled before mapActive, which would refuse these sides and leave the new predicate
        // unstored.
        if (const auto* rb = std::get_if<Strategy::RedBoth>(&in.alt); rb && rb->side != 1 && rb->side != 2) {
            Strategy::RedBoth b = *rb;  // reading and replacing take the left side
            b.left.pred = p;
            b.left.fvs = fvs;
            return Strategy{b};
        }
        // The steps are kept and none is added, so this replaces the current predicate without a
        // justification; a change that needs one goes through addStrategyStep.
        return mapActive(in, [&](const ProofSection& sec) { return ProofSection{p, fvs, sec.args}; });
    });
}

Proof setProofGoal(const Pred& p, const FVSet& fvs, const Proof& proof) {
    Proof r = proof;
    r.plan = setStrategyGoal(p, fvs, proof.plan);
    return r;
}

// The stored set belonged to the old predicate, so it is reset to fvClosed; checkProof works it
// out again.
Proof setProofPred(const Pred& p, const Proof& proof) { return setProofGoal(p, fvClosed, proof); }

// The current predicate, focus included, moves into the new step as its before, and next takes its
// place: P with no steps becomes Q with [(j, P)]. The step goes to the front, the order that
// undoProofSec and argScript rely on.
Strategy addStrategyStep(const Pred& next, const Justification& j, const Strategy& s) {
    return mapInner(s, [&](const Strategy& in) {
        return mapActive(in, [&](const ProofSection& sec) {
            std::vector<Argument> args;
            args.reserve(sec.args.size() + 1);
            args.push_back(Argument{Argument::Justify{ProofStep{j, sec.pred}}});
            args.insert(args.end(), sec.args.begin(), sec.args.end());
            return ProofSection{next, fvClosed, List<Argument>(std::move(args))};
        });
    });
}

Proof addProofStep(const Pred& next, const Justification& j, const Proof& proof) {
    Proof r = proof;
    r.plan = addStrategyStep(next, j, proof.plan);
    return r;
}

std::pair<bool, ProofSection> undoProofSec(const ProofSection& s) {
    if (s.args.empty()) return {false, s};
    const auto* j = std::get_if<Argument::Justify>(&s.args.front().alt);
    if (!j) return {false, s};  // a case split is never undone
    // The earlier predicate goes through setPFocus, as in a new section, and the newest step is
    // dropped.
    return {true, ProofSection{setPFocus(j->step.before), fvClosed,
                               List<Argument>(s.args.begin() + 1, s.args.end())}};
}

std::pair<bool, Strategy> undoStrategy(const Strategy& s) {
    // mapInner hands back a plan alone, so the flag leaves through this captured variable. It
    // stays false when no section is active, for instance under NoStrategy.
    bool undone = false;
    Strategy r = mapInner(s, [&](const Strategy& in) {
        return mapActive(in, [&](const ProofSection& sec) {
            auto [b, sec2] = undoProofSec(sec);
            undone = b;
            return sec2;
        });
    });
    return {undone, undone ? r : s};
}

std::pair<bool, Strategy> caseSSwitch(const Strategy& s) {
    bool switched = false;
    Strategy r = mapInner(s, [&](const Strategy& in) -> std::optional<Strategy> {
        const auto* rb = std::get_if<Strategy::RedBoth>(&in.alt);
        // At side 0 there is no side to switch from, so a two-sided proof whose sides have met
        // stays as it is.
        if (!rb || (rb->side != 1 && rb->side != 2)) return std::nullopt;
        switched = true;
        // Both sections are kept whole, so work on either side resumes where it stopped.
        Strategy::RedBoth b = *rb;
        b.side = rb->side == 1 ? 2 : 1;
        return Strategy{b};
    });
    return {switched, r};
}

std::pair<bool, Proof> caseSwitch(const Proof& proof) {
    auto [b, plan] = caseSSwitch(proof.plan);
    if (!b) return {false, proof};
    Proof r = proof;
    r.plan = std::move(plan);
    return {true, r};
}

ProofSection activatePS(const ProofSection& s) { return {setPFocus(s.pred), s.fvs, s.args}; }

Strategy activatePlan(const Strategy& s) {
    return mapInner(s, [](const Strategy& in) -> std::optional<Strategy> {
        return std::visit(
            [](const auto& a) -> std::optional<Strategy> {
                using A = std::decay_t<decltype(a)>;
                if constexpr (std::is_same_v<A, Strategy::NoStrategy> || std::is_same_v<A, Strategy::Assume>) {
                    return std::nullopt;
                } else if constexpr (std::is_same_v<A, Strategy::RedBoth>) {
                    // Both sides get a focus, not just the active one, so that a later switch also
                    // finds its section ready.
                    return Strategy{A{a.side, activatePS(a.left), activatePS(a.right)}};
                } else {
                    A b = a;
                    b.sect = activatePS(a.sect);
                    return Strategy{b};
                }
            },
            in.alt);
    });
}

Proof makeLive(const Proof& proof) {
    Proof r = proof;
    r.plan = activatePlan(proof.plan);
    return r;
}

// An Assume counts as one, and so does a case split, whatever its cases hold. One Assume around a
// two-sided plan with 2 left and 3 right steps gives 1 + 5 = 6.
std::int64_t planLength(const Strategy& s) {
    const Chain c = unwrap(s);
    const auto n = static_cast<std::int64_t>(c.assumes.size());
    return n + std::visit(
                   [](const auto& a) -> std::int64_t {
                       using A = std::decay_t<decltype(a)>;
                       if constexpr (std::is_same_v<A, Strategy::NoStrategy> || std::is_same_v<A, Strategy::Assume>)
                           return 0;
                       else if constexpr (std::is_same_v<A, Strategy::RedBoth>)
                           return static_cast<std::int64_t>(a.left.args.size() + a.right.args.size());
                       else
                           return static_cast<std::int64_t>(a.sect.args.size());
                   },
                   c.inner->alt);
}

std::int64_t proofLength(const Proof& proof) { return planLength(proof.plan); }

// ---- Completion ------------------------------------------------------------------------------

ProofSection setPSFreeVars(const MatchContext& mctx, const SideCond& sc, const ProofSection& s, PredMemo* kept) {
    // The free variables of the predicate are reduced under the normalised side condition, so the
    // set depends on both and goes stale when either changes.
    return {s.pred, reduceFVSetExpr(normaliseSC(sc), predFVSetIn(kept, mctx, s.pred)), s.args};
}

bool alphaEqvOp(const Pred& a, const Pred& b) { return predAlphaEqv(a, b); }

namespace {

// (done, refreshed plan) of a plan that is no Assume against its goal.
std::pair<bool, std::optional<Strategy>> checkInner(const MatchContext& m, const SideCond& sc, const Pred& goal,
                                                    const Strategy& plan, PredMemo* kept) {
    auto refresh = [&](const ProofSection& s) { return setPSFreeVars(m, sc, s, kept); };
    auto cleared = [&](const Pred& p) { return clearPFocusIn(kept, p); };
    // Focus marks and the names of bound variables must not decide completion, so both predicates
    // lose their focus and are compared up to renaming.
    auto reaches = [&](const ProofSection& s, const Pred& target) {
        return predAlphaEqv(cleared(s.pred), cleared(target));
    };
    // Tested before the shape of the goal, because reducing to TRUE suits any goal.
    if (const auto* r = std::get_if<Strategy::Reduce>(&plan.alt)) {
        const ProofSection s = refresh(r->sect);
        return {reaches(s, Pred::TRUE{}), Strategy{Strategy::Reduce{s}}};
    }
    if (const auto* e = goal.get<Pred::Eqv>()) {
        if (const auto* l2r = std::get_if<Strategy::Lhs2Rhs>(&plan.alt)) {
            const ProofSection s = refresh(l2r->sect);
            return {reaches(s, e->right), Strategy{Strategy::Lhs2Rhs{s}}};
        }
        if (const auto* r2l = std::get_if<Strategy::Rhs2Lhs>(&plan.alt)) {
            const ProofSection s = refresh(r2l->sect);
            return {reaches(s, e->left), Strategy{Strategy::Rhs2Lhs{s}}};
        }
        if (const auto* rb = std::get_if<Strategy::RedBoth>(&plan.alt)) {
            const ProofSection l = refresh(rb->left), r = refresh(rb->right);
            const bool d = reaches(l, r.pred);
            // Side 0 marks the sides as met: mapActive then finds nothing to change. Until then
            // the side being worked on is kept.
            return {d, Strategy{Strategy::RedBoth{d ? 0 : rb->side, l, r}}};
        }
    }
    if (const auto* lr = std::get_if<Strategy::LawReduce>(&plan.alt)) {
        const ProofSection s = refresh(lr->sect);
        // The focus is cleared before the outer quantifier is removed, since a focus around the
        // quantifier would hide it.
        const bool reached =
            predAlphaEqv(cleared(remOuterForall(cleared(s.pred))), cleared(remOuterForall(goal)));
        // The law's own side condition must follow from the goal's.
        const bool d = reached && nscImplies(normaliseSC(sc), lr->sc);
        return {d, Strategy{Strategy::LawReduce{lr->law, lr->sc, s}}};
    }
    // Plan and goal do not fit together. With no refreshed plan, checkProof keeps the old one and
    // marks the proof as not done.
    return {false, std::nullopt};
}

}  // namespace

// The done flag is overwritten either way, so a proof that no longer reaches its goal loses it.
// The free-variable sets are refreshed even when the goal is not reached, provided plan and goal
// fit.
Proof checkProof(const MatchContext& mctx, const Proof& proof, PredMemo* kept) {
    // Assume a inner under an implication goal is checked as inner against a.
    Chain c{{}, &proof.plan};
    // The chain is walked here instead of by unwrap because the goal has to move along with the
    // plan.
    const Pred* goal = &proof.goal;
    while (const auto* a = std::get_if<Strategy::Assume>(&c.inner->alt)) {
        // Stopping here leaves an Assume as the inner plan; checkInner has no case for it, so the
        // proof comes out as not done.
        if (!goal->get<Pred::Imp>()) break;
        c.assumes.push_back(a);
        // The consequent stored in the Assume is used, not the right side of the implication:
        // setStrategy renamed names in it, and the steps were taken on the renamed form.
        goal = &a->cnsq;
        c.inner = &a->strategy();
    }
    Proof r = proof;
    auto [d, plan] = checkInner(mctx, assumedSideCond(proof), *goal, *c.inner, kept);
    r.done = d;
    // The chain points into the plan of the argument proof, not of r, so assigning r.plan leaves
    // those pointers valid.
    if (plan) r.plan = rewrap(c, std::move(*plan));
    return r;
}

namespace {

std::string tree(const Pred& p) { return dbgPshow(8, p); }
std::string outcome(bool b) { return std::string("Outcome: ") + (b ? "True" : "False") + "\n"; }
Pred cleared(const ProofSection& s) { return clearPFocus(s.pred); }

}  // namespace

// Repeats the comparison for the plan's strategy and reports it as text, leaving the proof as it
// is.
std::string proofDiagnosis(const Proof& proof) {
    std::string out;
    const Pred* goal = &proof.goal;
    const Strategy* plan = &proof.plan;
    // A pass either returns or moves one Assume inwards, so the loop ends with the nesting.
    for (;;) {
        if (const auto* r = std::get_if<Strategy::Reduce>(&plan->alt)) {
            const Pred cp = cleared(r->sect);
            return out + "Comparing curr. pred:\n\t" + tree(cp) + "\n with TRUE\n" +
                   outcome(predAlphaEqv(cp, Pred::TRUE{}));
        }
        if (const auto* e = goal->get<Pred::Eqv>()) {
            if (const auto* l2r = std::get_if<Strategy::Lhs2Rhs>(&plan->alt)) {
                const Pred cp = cleared(l2r->sect);
                return out + "Comparing curr. pred:\n\t" + tree(cp) + "\n with goal rhs:\n\t" + tree(e->right) +
                       "\n" + outcome(predAlphaEqv(cp, e->right));
            }
            if (const auto* r2l = std::get_if<Strategy::Rhs2Lhs>(&plan->alt)) {
                const Pred cp = cleared(r2l->sect);
                return out + "Comparing curr. pred:\n\t" + tree(cp) + "\n with goal lhs:\n\t" + tree(e->left) +
                       "\n" + outcome(predAlphaEqv(cp, e->left));
            }
            if (const auto* rb = std::get_if<Strategy::RedBoth>(&plan->alt)) {
                const Pred l = cleared(rb->left), r = cleared(rb->right);
                return out + "Comparing lhs goal:\n\t" + tree(l) + "\n with rhs goal:\n\t" + tree(r) + "\n" +
                       outcome(predAlphaEqv(l, r));
            }
        }
        if (const auto* lr = std::get_if<Strategy::LawReduce>(&plan->alt)) {
            const Pred cp = cleared(lr->sect);
            // The outcome printed covers the predicates alone; the side condition is left to
            // checkInner.
            return out + "Comparing curr. pred:\n\t" + tree(cp) + "\n with goal :\n\t" + tree(*goal) + "\n" +
                   outcome(ptlequiv(remOuterForall(cp), remOuterForall(*goal)));
        }
        if (const auto* a = std::get_if<Strategy::Assume>(&plan->alt)) {
            out += "Given hypothesis:\n\t" + tree(a->cnsq) + "\n";
            goal = &a->cnsq;
            plan = &a->strategy();
            continue;
        }
        // Reached by NoStrategy, and by a plan that works from a side when the goal is no Eqv.
        // Text gathered from outer Assumes is kept in front.
        return out + "Error --- Mismatch between goal and strategy !";
    }
}

bool incompatibleBinds(const Binding&, const Binding&) { return false; }
bool invalidBnds(const Binding&) { return false; }

}  // namespace pel
