/*
 * Drives the prover with key presses on given goals and checks its steps by evaluating the
 * predicate before and after in random models. run and proveBy both call start, which sets the
 * goal, its models and a strategy; run then repeats round, which tries many steps from one state
 * through stepsAt and step and goes on from one result. The dialogs call back into bindingAnswer,
 * which reads answers_ and setUpLaw_, so these must be set before a key is pressed. Results go to
 * the tally, and a proved goal can join the laws used for later goals.
 */
#include "tests/support/gui/PropertyCheck.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <optional>

#include "core/Walk.h"
#include "engine/Focus.h"
#include "engine/FreeVars.h"
#include "engine/PredExpansion.h"
#include "engine/Tidy.h"
#include "engine/WrittenNames.h"
#include "gui/proof/ProofStrategy.h"
#include "gui/state/LumvaleStateAccess.h"
#include "syntax/Print.h"
#include "tests/support/gui/PropertyAssume.h"
#include "theories/Assumptions.h"
#include "theories/Proofs.h"
#include "theories/TheoryStacks.h"

namespace pel::property {

namespace {

std::string keyName(char32_t k) { return std::string("key ") + static_cast<char>(k); }

std::string joined(const std::vector<std::string>& xs, const char* sep) {
    std::string out;
    for (std::size_t i = 0; i < xs.size(); ++i) out += (i ? sep : "") + xs[i];
    return out;
}

// The law's own name in a qualified match label ("Sets$0$in-union").
std::string lawOfLabel(const std::string& label) {
    // The last '$' counts, so "Sets$0$in-union" gives "in-union"; a label without one is returned
    // whole.
    const std::size_t at = label.rfind('$');
    return at == std::string::npos ? label : label.substr(at + 1);
}

// Looks for the focus at the root of p and nowhere deeper; null when the root is not a Pfocus. The
// pointer refers into p, so p must outlive it.
const Pred* focusedPart(const Pred& p) {
    const auto* f = p.get<Pred::Pfocus>();
    return f ? &f->focus : nullptr;
}

// The names free in a part of p that binds v, and those written in a
// construct there (which may be free): a new name for v among them would
// capture.
std::vector<Name> capturedBy(const Pred& p, const Name& v) {
    struct Walk {
        const Name& v;
        std::set<Name> found;
        void operator()(const Pred& q) {
            byForm(
                q,
                [&]<BindsQVars N>(const N& x) {
                    // The names are taken from the whole quantified predicate, where v itself is
                    // not free. In a binder of x over x = y, asking for x gives y: renaming x to y
                    // would capture it. Inner binders are still visited below, as they may bind v
                    // again.
                    if (std::find(x.qs.vars.begin(), x.qs.vars.end(), v) != x.qs.vars.end()) {
                        for (const Name& n : predFreeOVars(q)) found.insert(n);
                        for (const Name& n : constructNames(q))
                            if (n != v) found.insert(n);
                    }
                    eachChild(x, *this);
                },
                [&](const auto& x) { eachChild(x, *this); });
        }
        // Expressions add no names themselves; they are walked for what they contain.
        void operator()(const Expr& e) { eachChild(e, *this); }
    } w{v, {}};
    w(p);
    return std::vector<Name>(w.found.begin(), w.found.end());
}

// The focused part of the proof's predicate.
std::string focusText(const Proof& p) {
    const Pred* f = focusedPart(currProofPred(p));
    return f ? predText(clearPFocus(*f)) : std::string("(no focus)");
}

const std::vector<std::string> kIndices{"1", "2", "1 2", "2 3", "1 3"};

}  // namespace

// The test comes first because the chain of as<> below it needs exactly that shape. Null means the
// focus is on a predicate, or that there is none.
const Expr* focusedTerm(const Pred& p) {
    if (!atExpressionFocus(p)) return nullptr;
    return &focusedPart(p)->as<Pred::Obs>().e.as<Expr::Efocus>().focus;
}

// True when the focused predicate is an observation whose expression is itself an Efocus, which is
// how a focus inside an expression is held.
bool atExpressionFocus(const Pred& p) {
    const Pred* f = focusedPart(p);
    if (!f) return false;
    const auto* o = f->get<Pred::Obs>();
    return o && o->e.is<Expr::Efocus>();
}

std::int64_t envNumber(const char* name, std::int64_t dflt) {
    const char* v = std::getenv(name);
    // Unset and empty both give the default. Text without leading digits does not: strtoll turns
    // it into 0.
    if (!v || !*v) return dflt;
    return std::strtoll(v, nullptr, 10);
}

bool stackChosen(const std::string& name) {
    const char* v = std::getenv("PELMORA_PROPERTY_STACKS");
    if (!v || !*v) return true;
    // Commas around both the list and the name make whole entries match: "Sets,Lists" becomes
    // ",Sets,Lists,", in which ",Set," is not found. Blanks are not trimmed, so "Sets, Lists" does
    // not choose Lists.
    const std::string list = std::string(",") + v + ",";
    return list.find("," + name + ",") != std::string::npos;
}

std::string tallyLine(const std::string& name, const Tally& t) {
    std::string out = "proof property [" + name + "]: " + std::to_string(t.goals) + " goals, " +
                      std::to_string(t.matches) + " matches listed, " + std::to_string(t.applied) +
                      " steps applied and compared (" + std::to_string(t.expressionSteps) +
                      " law steps at expression foci; " + std::to_string(t.expressionMoves) +
                      " moves into expressions, " + std::to_string(t.expressionFoci) + " rounds at one), " +
                      std::to_string(t.unchanged) + " refused or unchanged, " + std::to_string(t.unknown) +
                      " outside the evaluated fragment, " + std::to_string(t.undefined) + " undefined throughout, " +
                      std::to_string(t.completed) + " proofs completed, " + std::to_string(t.faultCount) + " faults";
    std::vector<std::string> keys;
    // byCommand grows in step for the verdict Same alone, so these counts leave out unknown and
    // undefined comparisons.
    for (const auto& [k, n] : t.byCommand) keys.push_back(k + " " + std::to_string(n));
    out += "\n  compared by command: " + joined(keys, ", ");
    if (!t.faultKinds.empty()) {
        std::vector<std::string> kinds;
        for (const auto& [k, n] : t.faultKinds) kinds.push_back(k + " x" + std::to_string(n));
        out += "\n  faults by step: " + joined(kinds, ", ");
    }
    return out;
}

PropertyCheck::PropertyCheck(Rand& r, const StackUnderTest& s, const CheckOptions& o, Tally& t)
    : r_(r), s_(s), stack_(s.stack), o_(o), t_(t) {
    // The callback holds this object's address, so the check must stay where it is for as long as
    // the dialogs may ask for a binder name.
    w_.dialogs->binding = [this](const TextRequest& q) { return bindingAnswer(q); };
    setAPT(w_.cell, o_.theoremsAsLaws);
    std::set<std::string> names;
    for (const Theory& th : s_.stack)
        for (const NamedLaw& law : th.laws) names.insert(law.first);
    // Passing through a set drops a name that several theories share and gives a sorted order, so
    // that a random choice by position depends on the names and not on the order of the theories.
    lawNames_.assign(names.begin(), names.end());
    // The predicate variables the stack's definitions use and leave open
    // mean random relations too.
    std::set<Name> defined, open;
    // All defined names are gathered before any is judged open, since a definition in one table
    // may use a name that a later table defines.
    for (const Trie<Pred>& t : envPreds(s_.stack))
        for (const auto& entry : flattenTrie(t)) defined.insert(entry.first);
    for (const Trie<Pred>& t : envPreds(s_.stack))
        for (const auto& entry : flattenTrie(t))
            for (const Name& n : predFreePVars(entry.second))
                if (!defined.count(n)) open.insert(n);
    openNames_.assign(open.begin(), open.end());
    relations_ = s_.relations;
    for (const Name& n : openNames_)
        if (std::find(relations_.begin(), relations_.end(), n) == relations_.end()) relations_.push_back(n);
}

// ---- Proofs and states ---------------------------------------------------------------------------

void PropertyCheck::run(const Goal& g, std::int64_t budget, const std::optional<std::u32string>& startKeys) {
    ++t_.goals;
    // Given start keys turn off the random choice of strategy, so that the keys meet a proof set
    // up in a predictable way.
    start(g, !startKeys);
    if (startKeys) {
        for (const char32_t k : *startKeys) move(Key::character(k));
    } else {
        for (std::size_t i = r_.pick(3); i > 0; --i) move(randomMove());
    }
    // The budget is compared with the tally's running total of applied steps, not with the share
    // of this goal, and the limit of 200 faults is a running total too.
    for (std::size_t i = 0; i < o_.rounds && t_.applied < budget && t_.faultCount < 200; ++i) {
        if (!getCurrprf(w_.cell)) return;
        // Just the first round after given start keys is thorough; later rounds sample.
        round(startKeys && i == 0);
    }
}

// Replays a written proof. A step "l name" applies the law of that name from the current matches;
// any other step is read character by character, where 1 to 9 and ^ move the focus and the rest
// are commands. "12^" goes into part 1, then into its part 2, then up again. The replay stops
// without a fault of its own as soon as a law is not matched or a step gives no state to go on
// from.
void PropertyCheck::proveBy(const Goal& g, const std::vector<std::string>& steps) {
    ++t_.goals;
    start(g, false);
    for (const std::string& st : steps) {
        if (!getCurrprf(w_.cell)) return;
        std::vector<State> results;
        const State at = now();
        if (st.starts_with("l ")) {
            const std::string law = st.substr(2);
            w_.key(U'm');
            const List<RankedMatch> ms = getMatches(w_.cell);
            // Compares the law's own name, so the first match in the list wins when two theories
            // have a law of that name.
            std::size_t n = 0;
            while (n < ms.size() && lawOfLabel(ms[n].law) != law) ++n;
            if (n == ms.size()) return;
            step(at, "key l " + ms[n].law, "(match " + std::to_string(n + 1) + ")", [&] {
                // step restores the state first, which empties the matches, so the list read above
                // has to be put back before the law is applied.
                setMatches(w_.cell, ms);
                // The dialog counts from 1: the match at position 0 is answered with "1".
                w_.dialogs->texts["Apply Matching Law"] = std::to_string(n + 1);
                w_.key(U'l');
            }, results);
        } else {
            for (const char c : st) {
                const char32_t k = static_cast<char32_t>(c);
                if (c == '^' || (c >= '1' && c <= '9')) {
                    move(c == '^' ? Key::up() : Key::character(k));
                    continue;
                }
                results.clear();
                step(now(), keyName(k), "", [&] { w_.key(k); }, results);
                if (results.empty()) return;  // completed, unchanged or a fault
                restore(results.back());
            }
            // The character loop has already restored its results one by one, so the common ending
            // below is for the law step.
            continue;
        }
        if (results.empty()) return;
        restore(results.back());
    }
}

// Resets what belongs to one goal. The names and models are set before setStrategy, because the
// set-up may already ask for binder names and its outcome is compared in those models.
void PropertyCheck::start(const Goal& g, bool anyStrategy) {
    goal_ = g;
    goalText_ = predText(g.pred) + "  ,-  " + showSideCond(g.side) + (g.law.empty() ? "" : "  (made from " + g.law + ")");
    const Names free = predFreeOVars(g.pred);
    goalNames_.assign(free.begin(), free.end());
    // A name that would capture: the goal's, and its law's meta-variables.
    captureNames_ = goalNames_;
    if (const std::optional<FoundLaw> law = g.law.empty() ? std::nullopt : fullLawLookup(g.law, stack_))
        for (const Name& n : predFreeOVars(law->law.first)) captureNames_.push_back(n);
    models_.clear();
    // The goal's side condition goes into the drawing of the models, and the same models serve all
    // comparisons made for this goal.
    for (std::size_t i = 0; i < o_.models; ++i)
        models_.push_back(randomModel(r_, relations_, s_.dependable, g.side, s_.maxDeps));
    setMstk(w_.cell, stack_);
    setMatches(w_.cell, {});
    // Each theorem its own name, when theorems join the laws.
    goalName_ = o_.theoremsAsLaws ? "c" + std::to_string(t_.goals) : "c";
    const Proof p{"T", goalName_, g.pred, g.side, Strategy{}, false, "tester"};
    setCurrprf(w_.cell, p);
    setStrategy(p, anyStrategy);
}

// Chooses a strategy, answers its dialogs in advance, runs the set-up and checks what it made. For
// an equivalence k from 0 to 3 gives SSL2R, 4 to 7 SSR2L and 8 to 10 SSRB; 17 to 19 give the law
// strategies when these are on, and the rest SSRed. Without anyStrategy k is 12, which lands on
// SSRed unless the goal is taken by assumption or must start from its law.
void PropertyCheck::setStrategy(const Proof& p, bool anyStrategy) {
    using C = StrategyChoice;
    const bool eqv = p.goal.is<Pred::Eqv>();
    const bool lawStrategies = anyStrategy && o_.lawStrategies;
    const std::size_t k = anyStrategy ? r_.pick(20) : 12;
    C choice{C::SSRed{}};
    std::string lawSetUp;
    const bool assume = o_.assume && p.goal.is<Pred::Imp>() && (!anyStrategy || !r_.chance(4));
    if (assume) {
        // Reducing both sides needs an equivalence, and here that is the consequent, not the whole
        // implication.
        const bool both = assumptionSplit(p.goal).second.is<Pred::Eqv>() && r_.chance(3);
        choice = C{C::SSAss{both ? C{C::SSRB{}} : C{C::SSRed{}}}};
    } else if (eqv && k < 4) choice = C{C::SSL2R{}};
    else if (eqv && k < 8) choice = C{C::SSR2L{}};
    else if (eqv && k < 11) choice = C{C::SSRB{}};
    else if (lawStrategies && k >= 17 && !lawNames_.empty()) {
        if (k == 19) {
            // An induction law and a variable of the goal of its sort.
            std::vector<std::pair<std::string, Name>> inductions;
            for (const std::string& n : lawNames_) {
                if (!n.starts_with("induction-")) continue;
                // The sort is read from the end of the law's name: an ending of List or Nil asks
                // for a sequence variable, any other for an integer one.
                const Sort sort = n.ends_with("List") || n.ends_with("Nil") ? Sort::Seq : Sort::Int;
                for (const Name& v : goalNames_)
                    if (s_.meaning.universe.sortOf(v) == sort) inductions.emplace_back(n, v);
            }
            // With no variable of a fitting sort nothing is set, and the choice stays SSRed with
            // an empty lawSetUp.
            if (!inductions.empty()) {
                const auto& [law, v] = r_.one(inductions);
                choice = C{C::SSInd{}};
                lawSetUp = "induction by " + law + " over " + v;
                w_.dialogs->texts["Induction"] = law;
                w_.dialogs->texts["Induction Variable"] = v;
            }
        } else {
            choice = C{C::SSLwR{}};
            w_.dialogs->texts["LawReduce"] = r_.one(lawNames_);
            lawSetUp = "law-reduce from " + w_.dialogs->texts["LawReduce"];
        }
    }
    // Comes after the other choices and replaces them, even an Assume. A goal marked fromLaw goes
    // this way whatever was drawn; others need the law strategies, k below 11 and a further draw.
    if (!goal_.law.empty() && (goal_.fromLaw || (lawStrategies && k < 11 && r_.chance(4)))) {
        // The law the goal was made from, its binders answered with names
        // that could capture at times.
        choice = C{C::SSLwR{}};
        w_.dialogs->texts["LawReduce"] = goal_.law;
        lawSetUp = "law-reduce from " + goal_.law;
    }
    if (!lawSetUp.empty() && o_.wide)
        if (const std::optional<FoundLaw> law = fullLawLookup(w_.dialogs->texts["LawReduce"], stack_))
            setUpLaw_ = law->law.first;
    // setUpLaw_ is filled for the length of this call alone: bindingAnswer reads it while the
    // set-up asks for binder names, and a value left behind would steer the answers of later
    // steps.
    w_.quietly([&] { setProofStrategy(w_.cell, choice); });
    setUpLaw_.reset();
    std::optional<Proof> q = getCurrprf(w_.cell);
    if (!q && !lawSetUp.empty()) {
        // The set-up completed the proof: the goal must hold in every model.
        const List<Trie<Pred>> defs = envPreds(stack_);
        // Comparing the goal with TRUE asks whether it holds in the models. Unknown or Undefined
        // says nothing against the proof, so Differ alone is a fault.
        const Comparison c = compareHere(Meant{goal_.pred, defs}, Meant{Pred::TRUE{}, defs});
        if (c.verdict == Verdict::Differ)
            fault("proved by " + lawSetUp, "a false goal was proved by the set-up of " + lawSetUp + "\n  goal: " +
                                               goalText_ + "\n  " + describe(c.counter));
        // On from the goal, on the stack it started with (no theorem of it).
        if (o_.theoremsAsLaws) setMstk(w_.cell, stack_);
        // The finished proof was taken away, so the original one is put back; q is still empty,
        // which leads to the plain reduction below.
        setCurrprf(w_.cell, p);
    }
    // Also covers a strategy that the prover did not take up, so that the rounds start from a
    // proof with a plan.
    if (!q || std::holds_alternative<Strategy::NoStrategy>(q->plan.alt)) {
        w_.quietly([&] { setProofStrategy(w_.cell, C{C::SSRed{}}); });
        return;
    }
    if (const auto* a = std::get_if<Strategy::Assume>(&q->plan.alt)) {
        // The consequent under the hypotheses means the goal.
        const TheoryStack s = getMstk(w_.cell);
        // The set-up may add hypothesis theories to the stack, so the right side is read with the
        // stack as it is now.
        const Comparison cmp = compareHere(Meant{p.goal, envPreds(s)}, underHypotheses(*q, s, a->cnsq));
        if (cmp.verdict == Verdict::Differ)
            fault("set-up Assume", "the Assume set-up changed the meaning\n  goal: " + goalText_ +
                                       "\n  consequent: " + predText(a->cnsq) + "\n  " + describe(cmp.counter));
    }
    if (lawSetUp.empty()) return;
    // The law instance a law-based strategy starts from holds in every model.
    const List<Trie<Pred>> defs = envPreds(getMstk(w_.cell));
    const Comparison c = compareHere(Meant{clearPFocus(currProofPred(*q)), defs}, Meant{Pred::TRUE{}, defs});
    if (c.verdict == Verdict::Differ)
        fault(lawSetUp, "a false law instance was set up by " + lawSetUp + "\n  goal: " + goalText_ +
                            "\n  instance: " + predText(clearPFocus(currProofPred(*q))) + "\n  " + describe(c.counter));
}

// Puts back stack and proof together, since a proof's meaning depends on the definitions of its
// stack. The matches are emptied because they were found for another state.
void PropertyCheck::restore(const State& s) {
    setMstk(w_.cell, s.stack);
    setCurrprf(w_.cell, s.proof);
    setMatches(w_.cell, {});
}

PropertyCheck::State PropertyCheck::now() const {
    // With no current proof the dummy proof takes its place, so callers that care must test
    // getCurrprf first.
    return State{getCurrprf(w_.cell).value_or(dummyProof()), getMstk(w_.cell)};
}

// The one way to compare predicates here, so that all checks for a goal share its models and the
// same options.
Comparison PropertyCheck::compareHere(const Meant& a, const Meant& b) {
    return compare(r_, s_.meaning, models_, a, b, o_.exhaustive, o_.samples);
}

void PropertyCheck::completed(const std::string& kind, const std::string& what, const Pred& from) {
    // The goal must hold in every model.
    const List<Trie<Pred>> defs = envPreds(stack_);
    const Comparison c = compareHere(Meant{goal_.pred, defs}, Meant{Pred::TRUE{}, defs});
    if (c.verdict == Verdict::Differ) {
        fault("proved by " + kind, "a false goal was proved by " + what + "\n  goal: " + goalText_ +
                                          "\n  from: " + predText(from) + "\n  " + describe(c.counter));
        return;
    }
    // Unknown and Undefined are not faults, but they do not prove the goal either: it is neither
    // counted as completed nor added to the laws.
    if (c.verdict != Verdict::Same) return;
    ++t_.completed;
    // Once for each goal (another step from the same state may complete it too).
    if (!o_.theoremsAsLaws || (!theorems_.empty() && theorems_.back().first == goalName_)) return;
    // The theorem among the laws of the finished stack; the proof-local
    // theory of the next proof on top again.
    const TheoryStack finished = getMstk(w_.cell);
    std::vector<Theory> next;
    if (!s_.stack.empty() && isPLT(s_.stack[0])) next.push_back(s_.stack[0]);
    next.insert(next.end(), finished.begin(), finished.end());
    // The wider stack is taken up by the next start; the states of this goal keep the stacks they
    // were saved with.
    stack_ = TheoryStack(std::move(next));
    // Adding the name to lawNames_ lets later goals choose this theorem for law-reduce and for the
    // commands that ask for a law.
    if (const std::optional<FoundLaw> law = fullLawLookup(goalName_, stack_)) {
        theorems_.emplace_back(goalName_, law->law);
        lawNames_.push_back(goalName_);
    }
}

void PropertyCheck::fault(const std::string& kind, const std::string& text) {
    // Counts the fault even when its text is not kept, as run stops on this number.
    ++t_.faultCount;
    // The first of each kind, up to keptFaults kinds.
    if (t_.faultKinds[kind]++ == 0 && t_.faults.size() < o_.keptFaults)
        t_.faults.push_back("[" + s_.name + "] " + text);
}

// ---- Steps ---------------------------------------------------------------------------------------

void PropertyCheck::step(const State& before, const std::string& kind, const std::string& detail,
                         const std::function<void()>& act, std::vector<State>& results, bool compared) {
    // Starting from the given state makes the tried steps independent: what an earlier one did to
    // the stack, proof or matches is gone.
    restore(before);
    act();
    const std::optional<Proof> after = getCurrprf(w_.cell);
    // The focus is cleared on both sides, so that a mere move of the focus does not look like a
    // changed predicate.
    const Pred a = clearPFocus(currProofPred(before.proof));
    // In a proof by assumption, where the hypotheses hold.
    auto meant = [](const State& s, const Pred& x) { return underHypotheses(s.proof, s.stack, x); };
    // The first two words of the kind: "key l Sets$0$in-union" is counted under "key l". With a
    // single blank the second search finds nothing and the whole kind is kept.
    const std::string command = kind.substr(0, kind.find(' ', kind.find(' ') + 1));
    const std::string what = detail.empty() ? kind : kind + " " + detail;
    // No current proof after the action means that the step finished it, so the goal itself is
    // judged in place of a next predicate.
    if (!after) {
        completed(kind, what, a);
        return;
    }
    if (!compared) {
        results.push_back(now());
        return;
    }
    const Pred b = clearPFocus(currProofPred(*after));
    // Both must be equal: a step that leaves the predicate alone but lengthens the proof is still
    // compared and gone on from.
    if (proofLength(*after) == proofLength(before.proof) && b == a) {
        ++t_.unchanged;
        return;
    }
    // Both sides are read with their own stack, because a step may change the definitions as well
    // as the predicate.
    const Comparison c = compareHere(meant(before, a), meant(now(), b));
    // The terms are compared after the predicates, so a step whose predicates differ is reported
    // once, by the switch below.
    if (c.verdict != Verdict::Differ && !termKept(before, *after, kind, what)) return;
    switch (c.verdict) {
        case Verdict::Same:
            ++t_.applied;
            ++t_.byCommand[command];
            if (command == "key l" && atExpressionFocus(currProofPred(before.proof))) ++t_.expressionSteps;
            break;
        // Unknown and Undefined are tallied apart but still lead to the push below: the walk may
        // go on through states that could not be judged.
        case Verdict::Unknown: ++t_.unknown; break;
        case Verdict::Undefined: ++t_.undefined; break;
        case Verdict::Differ:
            // Reported, and not gone on from (undoing it, or proving what it
            // made, would only report it again).
            fault(kind, "a step changed the meaning: " + what + "\n  goal: " + goalText_ + "\n  at: " +
                            focusText(before.proof) + "\n  before: " + predText(a) + "\n  after:  " + predText(b) +
                            "\n  " + describe(c.counter));
            return;
    }
    results.push_back(now());
}

// A stricter test than comparing predicates, which can agree by chance: in 0 * 3 = 0, putting 4
// for 3 keeps the truth value but not the value of the term. False means that a fault was reported
// and the state is to be dropped.
bool PropertyCheck::termKept(const State& before, const Proof& after, const std::string& kind,
                             const std::string& what) {
    // A law applied at an expression focus: the term there before and after.
    if (!o_.wide || (!kind.starts_with("key l") && !kind.ends_with("then l"))) return true;
    const Expr* t = focusedTerm(currProofPred(before.proof));
    const Expr* u = focusedTerm(currProofPred(after));
    // With a focus lost, or a proof not exactly one step longer, the two terms need not be before
    // and after of one law, so nothing is compared.
    if (!t || !u || proofLength(after) != proofLength(before.proof) + 1) return true;
    const Comparison c = compareTerms(r_, s_.meaning, models_, clearEFocus(*t), envPreds(before.stack),
                                      clearEFocus(*u), envPreds(getMstk(w_.cell)), o_.exhaustive, o_.samples);
    if (c.verdict != Verdict::Differ) return true;
    fault(kind, "a law step replaced a term by one without its value: " + what + "\n  goal: " + goalText_ +
                    "\n  term: " + exprText(clearEFocus(*t)) + "\n  replaced by: " + exprText(clearEFocus(*u)) +
                    "\n  " + describe(c.counter));
    return false;
}

// Tries steps from the current state, then walks on. A thorough round repeats the whole set of
// steps with different kinds of dialog answers; an ordinary one makes a single pass with the kind
// set at the time.
void PropertyCheck::round(bool thorough) {
    const State at = now();
    if (atExpressionFocus(currProofPred(at.proof))) ++t_.expressionFoci;
    std::vector<State> results;
    thorough_ = thorough;
    if (thorough) {
        // Each kind of answers in turn.
        const Answers kinds[] = {Answers::Capturing, Answers::Defaults, Answers::Random};
        for (std::size_t i = 0; i < std::min<std::size_t>(o_.thoroughPasses, 3); ++i) {
            answers_ = kinds[i];
            stepsAt(at, results);
        }
        // Later rounds and set-ups read answers_ too, so the kind of the last pass must not stay
        // behind.
        answers_ = Answers::Random;
    } else {
        stepsAt(at, results);
    }
    thorough_ = false;
    // Go on from one of the results, or from the same proof, and move the focus.
    restore(results.empty() || r_.chance(3) ? at : r_.one(results));
    // From 1 to 5 moves with deepMoves, otherwise from 0 to 3, so the next round may well start at
    // the same focus.
    const std::size_t moves = o_.deepMoves ? 1 + r_.pick(5) : r_.pick(4);
    for (std::size_t i = 0; i < moves; ++i) move(randomMove());
}

// Tries, from the one state, the chosen matches, the step keys and then the commands that need
// text. The list ms is kept in hand because the steps restore the state and so clear the prover's
// own matches.
void PropertyCheck::stepsAt(const State& at, std::vector<State>& results) {
    restore(at);
    w_.key(U'm');
    const List<RankedMatch> ms = getMatches(w_.cell);
    t_.matches += static_cast<std::int64_t>(ms.size());
    // Every match, or some of each theory's: those of the theories other
    // than "Logic" first (the Logic stack has a check of its own).
    std::vector<std::size_t> chosen, logic;
    for (std::size_t i = 0; i < ms.size(); ++i) (ms[i].law.starts_with("Logic$") ? logic : chosen).push_back(i);
    // A limit of 0 means no limit, and all matches are tried.
    if (o_.maxMatches > 0) {
        auto keep = [&](std::vector<std::size_t>& xs, std::size_t n) {
            while (xs.size() > n) xs.erase(xs.begin() + static_cast<std::ptrdiff_t>(r_.pick(xs.size())));
        };
        if (!thorough_) keep(chosen, o_.maxMatches);
        // Logic fills the places the others leave, but keeps at least two. With a limit of 10 and
        // 4 others it gets 6; with 12 others, cut to 10, it gets 2.
        keep(logic, std::max<std::size_t>(2, o_.maxMatches - std::min(chosen.size(), o_.maxMatches)));
    }
    chosen.insert(chosen.end(), logic.begin(), logic.end());
    for (const std::size_t i : chosen)
        step(at, "key l " + ms[i].law, "(match " + std::to_string(i + 1) + ")", [&] {
            setMatches(w_.cell, ms);
            w_.dialogs->texts["Apply Matching Law"] = std::to_string(i + 1);
            w_.key(U'l');
        }, results);
    std::u32string keys = o_.stepKeys;
    // Keys are dropped at random until the limit is met; 0 keeps them all, and so does a thorough
    // round.
    if (o_.keysPerRound > 0 && !thorough_)
        while (keys.size() > o_.keysPerRound) keys.erase(r_.pick(keys.size()), 1);
    // The key c is the one whose result is kept without a comparison.
    for (const char32_t k : keys) step(at, keyName(k), "", [&] { w_.key(k); }, results, k != U'c');
    if (o_.textCommands) textCommands(at, ms, results);
}

// Tries the commands that ask for text. Their answers are built from the focus, so without a focus
// nothing is tried.
void PropertyCheck::textCommands(const State& at, const List<RankedMatch>& ms, std::vector<State>& results) {
    const Pred* focus = focusedPart(currProofPred(at.proof));
    if (!focus) return;
    const Pred f = *focus;
    const Names around = pvarsBoundAtFocus(currProofPred(at.proof));
    // Each command with an answer a user might type: a text entry's answer,
    // then the key.
    auto typed = [&](const char* caption, char32_t k, const std::string& answer) {
        // The answer is stored inside the action, right before the key that makes the dialog ask
        // for it.
        step(at, keyName(k), answer, [&] {
            w_.dialogs->texts[caption] = answer;
            w_.key(k);
        }, results);
    };
    static const std::vector<Name> newNames{"N1", "N2", "N3"};
    // Kept as functions so that the order can be shuffled and an answer is made up just for the
    // commands that run.
    std::vector<std::function<void()>> commands{
        [&] { typed("Witness Expressions", U'w', witnessAnswer(f)); },
        [&] { typed("alpha-Substitution", U'S', renamingAnswer(f)); },
        [&] {
            // Capturing: a name a binder around the focus binds, or one the
            // stack's definitions leave open, where there is one.
            const std::vector<Name>& relations = o_.wide ? relations_ : s_.relations;
            const bool capturing = answers_ == Answers::Capturing;
            const bool open = o_.wide && capturing && !openNames_.empty();
            // A bound name goes before an open one, and that before a known relation and a new
            // name. When bound and open names both exist in the capturing pass, a draw decides
            // between them.
            const bool bound = capturing && !around.empty() && (!open || r_.chance(2));
            const bool relation = r_.chance(8) && !relations.empty();
            typed("Define Predicate meta-Variable", U'd',
                  bound ? r_.one(around.toVector())
                  : open                       ? r_.one(openNames_)
                  : relation                   ? r_.one(relations)
                                               : r_.one(newNames));
        },
        [&] {
            // A name whose definition the focus is, as the fold compares
            // them, in the capturing pass and one time in two; else any.
            std::vector<Name> folds = newNames, fitting;
            const List<Trie<Pred>> defs = envPreds(at.stack);
            auto expanded = [&](const Pred& x, const Names& bound) {
                return expandPred([](const Pred& y) { return predTidy(true, y); }, defs, x, bound);
            };
            // Focus and definitions are expanded and tidied by the same function, so they are
            // compared in the same form. The focus is expanded with the names bound around it, a
            // definition with none.
            const Pred here = expanded(clearPFocus(f), around);
            for (const Trie<Pred>& t : defs)
                for (const auto& entry : flattenTrie(t)) {
                    // All defined names join the pool, also those that do not fit, so that folds
                    // the prover has to refuse are tried as well.
                    folds.push_back(entry.first);
                    if (expanded(entry.second, Names{}) == here) fitting.push_back(entry.first);
                }
            const bool fit = !fitting.empty() && (answers_ == Answers::Capturing || r_.chance(2));
            typed("Select Fold meta-Variable", U'f', fit ? r_.one(fitting) : r_.one(folds));
        },
        [&] { typed("Specify indices", U'i', r_.one(kIndices)); },
        // One named law matched ("M"), or tried as a pattern only ("?"), then applied.
        [&] { namedLaw(at, ms, U'M', "Match Law", results); },
        [&] { namedLaw(at, ms, U'?', "Choose Law", results); },
        [&] {
            // The item counts from 0 for the dialogs, 0 to 3 here, and from 1 in the text of a
            // fault.
            w_.dialogs->menuItem = r_.pick(4);
            step(at, "key X", "item " + std::to_string(w_.dialogs->menuItem + 1), [&] { w_.key(U'X'); }, results);
        },
    };
    std::vector<std::size_t> order(commands.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The shuffle is seeded from r_, so a run with the same random source tries the commands in
    // the same order.
    std::shuffle(order.begin(), order.end(), std::mt19937_64(r_.bits()));
    // An ordinary round takes the first few of the shuffled commands; a thorough one runs them
    // all.
    if (!thorough_) order.resize(std::min(order.size(), o_.textCommandsPerRound));
    for (const std::size_t i : order) commands[i]();
}

// Two keys make one step: the first looks for matches of one named law, the second applies one of
// them. The name comes from the current matches or from all known laws, so laws that do not match
// are tried too; with no laws at all it is empty.
void PropertyCheck::namedLaw(const State& at, const List<RankedMatch>& ms, char32_t k, const char* caption,
                             std::vector<State>& results) {
    const std::string law = !ms.empty() && r_.chance(2) ? lawOfLabel(r_.one(ms.toVector()).law)
                                                        : (lawNames_.empty() ? std::string() : r_.one(lawNames_));
    step(at, keyName(k) + " then l", law, [&] {
        w_.dialogs->texts[caption] = law;
        w_.key(k);
        const List<RankedMatch> found = getMatches(w_.cell);
        // Nothing matched, so there is nothing to apply; if the first key changed nothing either,
        // step counts the pair as unchanged.
        if (found.empty()) return;
        w_.dialogs->texts["Apply Matching Law"] = std::to_string(1 + r_.pick(found.size()));
        w_.key(U'l');
    }, results);
}

// With deepMoves and the focus in an observation the draw stops at 3, which leaves the digits and
// down: the walk goes into the expression and not away from it. Digits are mostly 1 to 3 and at
// times up to 9, which may name a part that is not there.
Key PropertyCheck::randomMove() {
    const Pred* f = focusedPart(currProofPred(getCurrprf(w_.cell).value_or(dummyProof())));
    const bool inObservation = f && f->is<Pred::Obs>();
    switch (r_.pick(o_.deepMoves && inObservation ? 3 : 5)) {
        case 0:
        case 1: return Key::character(static_cast<char32_t>(U'1' + r_.pick(r_.chance(8) ? 9 : 3)));
        case 2: return Key::down();
        case 3: return r_.chance(2) ? Key::left() : Key::right();
        default: return Key::up();
    }
}

void PropertyCheck::move(const Key& k) {
    const Pred* f = focusedPart(currProofPred(getCurrprf(w_.cell).value_or(dummyProof())));
    const bool down = k.kind == Key::Kind::Down || (k.kind == Key::Kind::Character && k.ch >= U'1' && k.ch <= U'9');
    // Counted before the key is pressed and whether or not the focus then moves, as afterwards the
    // old focus could not be seen.
    if (f && f->is<Pred::Obs>() && down) ++t_.expressionMoves;
    w_.key(k);
}

// ---- Answers ----------------------------------------------------------------------------------------

std::vector<Name> PropertyCheck::namesOfSort(Sort s) {
    // The set merges names found in both sources and fixes their order, so that a choice by
    // position can be repeated.
    std::set<Name> pool(goalNames_.begin(), goalNames_.end());
    pool.insert(s_.dependable.begin(), s_.dependable.end());
    std::vector<Name> out;
    for (const Name& n : pool)
        if (s_.meaning.universe.sortOf(n) == s) out.push_back(n);
    return out;
}

// Gives text for a value of the sort: at times a variable, otherwise a small literal such as "2",
// "{1}" or "[0]". Integers stay from 0 to modulus - 1, the range of the models. Unit and None have
// no literal here, so a variable is used if there is one, else "0".
std::string PropertyCheck::valueTextOfSort(Sort s) {
    const std::vector<Name> vars = namesOfSort(s);
    if (!vars.empty() && r_.chance(3)) return r_.one(vars);
    switch (s) {
        case Sort::Bool: return r_.chance(2) ? "TRUE" : "FALSE";
        case Sort::Int: return std::to_string(r_.pick(static_cast<std::size_t>(s_.meaning.universe.modulus)));
        case Sort::Set: return r_.chance(2) ? "{}" : "{" + std::to_string(r_.pick(2)) + "}";
        case Sort::Seq: return r_.chance(2) ? "[]" : "[" + std::to_string(r_.pick(2)) + "]";
        case Sort::Unit:
        case Sort::None: return vars.empty() ? "0" : r_.one(vars);
    }
    return "0";
}

// Gives text that may have no value in a model, such as "1 / 0", "hd []" or "tl []", to try steps
// with undefined terms. Sorts without such a form fall back to an ordinary value.
std::string PropertyCheck::undefinableTextOfSort(Sort s) {
    const std::vector<Name> ints = namesOfSort(Sort::Int), seqs = namesOfSort(Sort::Seq);
    const std::string n = ints.empty() || r_.chance(2) ? "0" : r_.one(ints);
    const std::string l = seqs.empty() || r_.chance(2) ? "[]" : r_.one(seqs);
    // hd and tl are used when the stack has the theory "Lists"; without it a sequence gets an
    // ordinary value and an integer a division.
    const bool lists = std::any_of(stack_.begin(), stack_.end(), [](const Theory& t) { return t.thryName == "Lists"; });
    switch (s) {
        case Sort::Int:
            if (lists && r_.chance(3)) return "hd " + l;
            return (r_.chance(2) ? "1" : n) + " / " + n;
        case Sort::Seq:
            if (lists) return "tl " + l;
            break;
        case Sort::Bool:
        case Sort::Set:
        case Sort::Unit:
        case Sort::None: break;
    }
    return valueTextOfSort(s);
}

// Unlike namesOfSort this leaves out the dependable names: the capturing answers need names that
// are free in the goal itself.
std::vector<Name> PropertyCheck::goalNamesOfSort(Sort s) const {
    std::vector<Name> out;
    for (const Name& n : goalNames_)
        if (s_.meaning.universe.sortOf(n) == s) out.push_back(n);
    return out;
}

// Chooses the name typed when the prover asks for a binder's name; the default text is the name it
// suggests. Defaults keeps it, Capturing takes a free name of the goal of the same sort, and
// Random goes through the draws below, falling back to the suggestion when a pool is empty.
std::string PropertyCheck::bindingAnswer(const TextRequest& q) {
    const std::string& d = q.defaultText;
    // The kind of name is told from the message, so this text must agree with the prover's
    // wording; otherwise a predicate would be answered with an observation variable.
    const bool predicate = q.message.find("Name to bind Predicate") != std::string::npos;
    switch (answers_) {
        case Answers::Defaults: return d;
        case Answers::Capturing: {
            if (predicate) return d;
            const std::vector<Name> free = goalNamesOfSort(s_.meaning.universe.sortOf(d));
            return free.empty() ? d : r_.one(free);
        }
        case Answers::Random: break;
    }
    if (setUpLaw_ && r_.chance(3)) {
        // A law set up for law-reduce: a name free where the law binds the
        // name asked for, which it would capture (whatever its sort).
        const std::vector<Name> captured = capturedBy(*setUpLaw_, d);
        if (!captured.empty()) return r_.one(captured);
    }
    if (r_.chance(2)) return d;
    // Relation names are kept apart from the draws below, which choose by the sort of an
    // observation variable.
    if (predicate) return s_.relations.empty() ? d : r_.one(s_.relations);
    if (r_.chance(3)) {
        // A name of the goal or its law that the binder would capture, of
        // the binder's sort (a quantifier ranges over its name's sort).
        std::vector<Name> capturing;
        for (const Name& n : captureNames_)
            if (s_.meaning.universe.sortOf(n) == s_.meaning.universe.sortOf(d)) capturing.push_back(n);
        if (!capturing.empty()) return r_.one(capturing);
    }
    const std::vector<Name> names = namesOfSort(s_.meaning.universe.sortOf(d));
    return names.empty() ? d : r_.one(names);
}

// Builds an answer of the form "values//variables", such as "0,TRUE//x,b", with the two lists in
// the same order. An empty answer is also tried in random passes.
std::string PropertyCheck::witnessAnswer(const Pred& focus) {
    if (answers_ == Answers::Random && r_.chance(12)) return "";
    // The variables the quantifier binds, and sometimes one it does not
    // bind, free in the focus where there is one.
    std::vector<Name> pool;
    if (const auto* e = focus.get<Pred::Exists>()) pool = e->qs.vars.toVector();
    const bool unbound = answers_ == Answers::Capturing || (answers_ == Answers::Random && r_.chance(2));
    // A focus that is not an Exists leaves the pool empty, so a free name is used to have
    // something to answer. The name is put last, where the capturing pass looks first.
    if (pool.empty() || unbound) {
        const Names free = predFreeOVars(focus);
        std::vector<Name> others(free.begin(), free.end());
        if (others.empty() || r_.chance(4)) others.insert(others.end(), goalNames_.begin(), goalNames_.end());
        if (!others.empty()) pool.push_back(r_.one(others));
    }
    // Capturing: the last of the pool (the one not bound) always, a
    // boolean as TRUE.
    std::vector<std::string> targets, values;
    // The capturing pass uses up the whole pool from its end; the others draw one or two names.
    const std::size_t n = answers_ == Answers::Capturing ? pool.size() : 1 + r_.pick(2);
    for (std::size_t i = 0; i < n && !pool.empty(); ++i) {
        const std::size_t j = answers_ == Answers::Capturing ? pool.size() - 1 : r_.pick(pool.size());
        const Name v = pool[j];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(j));
        // A name can be in the pool twice, once bound and once as the added one. Giving it two
        // values would make the answer ambiguous, so the second is passed over, which still uses
        // up a turn.
        if (std::find(targets.begin(), targets.end(), v) != targets.end()) continue;
        targets.push_back(v);
        const Sort sort = s_.meaning.universe.sortOf(v);
        // Integers and sequences are the sorts for which undefinableTextOfSort has a form of its
        // own.
        if (o_.undefinedWitnesses && answers_ != Answers::Capturing && (sort == Sort::Int || sort == Sort::Seq) &&
            r_.chance(2)) {
            values.push_back(undefinableTextOfSort(sort));
            continue;
        }
        values.push_back(answers_ == Answers::Capturing && sort == Sort::Bool ? "TRUE" : valueTextOfSort(sort));
    }
    return joined(values, ",") + "//" + joined(targets, ",");
}

// Builds "new/old" for a renaming of a bound variable, such as "x0/x". Old names are those bound
// in the focus, at times joined by names of the goal, which the focus need not bind; with none of
// either the answer is empty.
std::string PropertyCheck::renamingAnswer(const Pred& focus) {
    const Names bound = predQVars(focus);
    std::vector<Name> olds(bound.begin(), bound.end());
    if (olds.empty() || r_.chance(4)) olds.insert(olds.end(), goalNames_.begin(), goalNames_.end());
    if (olds.empty()) return "";
    const Name old = r_.one(olds);
    const Sort sort = s_.meaning.universe.sortOf(old);
    std::vector<Name> news = answers_ == Answers::Capturing ? goalNamesOfSort(sort) : namesOfSort(sort);
    // In the capturing pass the names of the goal are the whole choice if there are any of the
    // sort. Otherwise names made from the old one join in, x0 and x1 for x, so the pool is not
    // empty when one is drawn.
    if (news.empty() || answers_ != Answers::Capturing) {
        news.push_back(old + "0");
        news.push_back(old + "1");
    }
    return r_.one(news) + "/" + old;
}

}  // namespace pel::property
