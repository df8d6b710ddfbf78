#include "gui/proof/ProofDefs.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "core/Traversal.h"
#include "engine/Focus.h"
#include "engine/FreeVars.h"
#include "engine/SideConds.h"
#include "engine/PredExpansion.h"
#include "engine/Simplify.h"
#include "engine/Tidy.h"
#include "engine/WrittenNames.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/proof/ProofCommandStart.h"
#include "gui/proof/ProofCommands.h"
#include "gui/proof/ProofDisplay.h"
#include "gui/proof/ProofLifecycle.h"
#include "theories/Assumptions.h"
#include "theories/MatchEnv.h"
#include "theories/Printing.h"
#include "theories/Proofs.h"
#include "theories/QualNames.h"
#include "theories/TheoryStacks.h"

namespace pel {

namespace {

// The stack with a new proof-local theory for the conjecture placed below
// the hypothesis theories at its top, when it holds none.
TheoryStack withProofLocalTheory(const TheoryStack& m, const std::string& conjecture) {
    if (std::any_of(m.begin(), m.end(), [](const Theory& t) { return isPLT(t); })) return m;
    std::vector<Theory> out;
    auto it = m.begin();
    while (it != m.end() && isHYP(*it)) out.push_back(*it++);
    out.push_back(newPLT(conjecture));
    out.insert(out.end(), it, m.end());
    return TheoryStack(std::move(out));
}

// Whether the proof already speaks of n as a predicate variable: free in
// the goal, in the predicate being transformed or in the goal's side
// condition. Naming a part n there would make the one n stand for two
// predicates ("P == Q", "d" P on Q, gives "P == P").
bool pvarOfProof(const Proof& proof, const Pred& current, const std::string& n) {
    auto freeIn = [&n](const Pred& q) {
        const Names ps = predFreePVars(q);
        return std::find(ps.begin(), ps.end(), n) != ps.end();
    };
    return freeIn(proof.goal) || freeIn(clearPFocus(current)) ||
           tlookup(partitionSC(proof.side).second, n).has_value();
}

// Whether a binder around the focus of p binds n as a predicate variable:
// a part named n there would stand for the binder's variable, not for the
// definition ("!! P @ P /\ X" with X named P).
bool boundAtFocus(const Pred& p, const std::string& n) {
    const Names bound = pvarsBoundAtFocus(p);
    return std::binary_search(bound.begin(), bound.end(), n);
}

// Whether a definition of the theories in force leaves n open: it applies
// n as a free predicate variable (R in theory R's PHI, CHAOS and SKIP).
// Naming a part n would narrow every conjecture that uses the definition.
bool openInDefinitions(const TheoryStack& m, const std::string& n) {
    for (const Trie<Pred>& t : envPreds(m))
        for (const auto& [k, d] : flattenTrie(t)) {
            const Names ps = predFreePVars(d);
            if (std::binary_search(ps.begin(), ps.end(), n)) return true;
        }
    return false;
}

// Tidied with every name nothing binds read as open, but with the stack's
// partial names (DEFD of a partial constant is not TRUE).
Pred expandedForFold(const TheoryStack& m, const Pred& p, const Names& bound = Names{}) {
    const ApplicationParts parts({}, stackPartialNames(m));
    return expandPred([&](const Pred& x) { return tidyPred(TidySpec::Tall, x, parts.openParts(x)); }, envPreds(m), p,
                      bound);
}

}  // namespace

std::string obtainDefnName(const StateCell& cell, const std::string& caption, const WindowHandle& parent,
                           const Pred& p) {
    const Pred::Pfocus* pf = p.get<Pred::Pfocus>();
    if (!pf) return "";
    if (const Pred::Obs* o = pf->focus.get<Pred::Obs>(); o && o->e.get<Expr::Efocus>()) return "";
    return tidy(askText(cell, parent, caption, "Pvar Name"));
}

void defnPvar(StateCell& cell) {
    const std::optional<ProofCommandStart> at = startProofCommand(cell);
    if (!at) return;
    const TheoryStack& m = at->stack;
    const Pred p = currProofPred(at->proof);
    const std::string n = obtainDefnName(cell, "Define Predicate meta-Variable", at->goalFrame, p);
    if (n.empty()) return;
    if (tslookup(envPreds(m), n) || pvarOfProof(at->proof, p, n) || boundAtFocus(p, n) || openInDefinitions(m, n)) {
        alert(cell, at->status, "PVar '" + n + "' already in use");
        return;
    }
    // A part that uses a predicate variable a binder around the focus binds
    // is no definition: the name would stand outside the binder's reach
    // ("!! Q @ N" with N := Q loses the argument applied for Q).
    if (const std::optional<Name> q = pvarCapturedAtFocus(p, Pred(Pred::TRUE{}), clearPFocus(getPFocus(p)))) {
        alert(cell, at->status, boundAtFocusNote("Define", *q));
        return;
    }
    auto [thry, stack] = notePLTPred(n, getPFocus(p), withProofLocalTheory(m, at->proof.pname));
    setMstk(cell, stack);
    const Pred next = repPFocus(Pred(Pred::Pvar{n}), p);
    const Justification j = eqvStep(getPFocusPath(p), Inference{Inference::UName{n}});
    setAndCheckProofState(cell, addProofStep(next, j, at->proof), List<RankedMatch>{});
    repaintProofPanels(cell);
    repaintNamedTheory(cell, thry);
    note(at->status, "User-defined predicate name '" + n + "' added");
}

std::string showQualTriple(const std::string& thry, std::int32_t ver, const std::string& name) {
    return "(" + quotedText(thry) + "," + std::to_string(ver) + "," + quotedText(name) + ")";
}

void foldPvar(StateCell& cell) {
    const std::optional<ProofCommandStart> at = startProofCommand(cell);
    if (!at) return;
    const TheoryStack& m = at->stack;
    const StatusHandle& status = at->status;
    const Pred p = currProofPred(at->proof);
    const std::string n = obtainDefnName(cell, "Select Fold meta-Variable", at->goalFrame, p);
    if (n.empty()) {
        alert(cell, status, "Fold: nothing selected");
        return;
    }
    const QualName q = qparse(n);
    const std::optional<Pred> d = qualLookup<Pred>(
        q, [](const std::string& name, const Theory& t) { return predsLkp(name, t); }, m);
    if (!d) {
        alert(cell, status, "Fold: no predicate with spec = " + showQualTriple(q.thry, q.ver, q.law));
        return;
    }
    // The names bound around the focus stand for their binders' variables:
    // not expanded there, and not to be taken for those the definition names.
    const Names bound = pvarsBoundAtFocus(p);
    const Pred def = expandedForFold(m, *d);
    if (!(expandedForFold(m, getPFocus(p), bound) == def)) {
        alert(cell, status, "Fold: Predicate named '" + n + "' does not match goal");
        return;
    }
    const std::optional<Name> captured = pvarCapturedAtFocus(p, Pred(Pred::TRUE{}), def);
    if (boundAtFocus(p, n) || captured) {
        alert(cell, status, boundAtFocusNote("Fold", boundAtFocus(p, n) ? n : *captured));
        return;
    }
    const Pred next = repPFocus(Pred(Pred::Pvar{n}), p);
    const Justification j = eqvStep(getPFocusPath(p), Inference{Inference::NameFold{n}});
    setAndCheckProofState(cell, addProofStep(next, j, at->proof), List<RankedMatch>{});
    repaintProofPanels(cell);
}

RenSubst getVarSubst(const StateCell& cell, const WindowHandle& parent, const std::string& caption) {
    return mkVSubs(askText(cell, parent, caption, "Enter new/old pairs,\n sep. by space"));
}

RenSubst mkVSubs(std::string_view t) {
    enum class State { First, Second, Between };
    std::vector<std::pair<Name, Name>> pairs;  // (first, second) in text order
    State st = State::First;
    std::string first, second;
    for (const char ch : t) {
        switch (st) {
            case State::First:
                if (ch == '/') st = State::Second;
                else first += ch;
                break;
            case State::Second:
                if (ch == ' ') {
                    pairs.emplace_back(std::move(first), std::move(second));
                    first.clear();
                    second.clear();
                    st = State::Between;
                } else {
                    second += ch;
                }
                break;
            case State::Between:
                if (ch != ' ') {
                    first = std::string(1, ch);
                    st = State::First;
                }
                break;
        }
    }
    if (st == State::Second) pairs.emplace_back(std::move(first), std::move(second));
    std::vector<std::pair<Name, Name>> entries;
    entries.reserve(pairs.size());
    for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) entries.emplace_back(it->second, it->first);
    return RenSubst{0, List<std::pair<Name, Name>>(std::move(entries)), {}};
}

std::optional<List<std::int32_t>> txtToIndices(std::string_view t) {
    constexpr std::int64_t kMax = 2147483647;
    std::vector<std::int32_t> out;
    std::int64_t cur = 0;
    for (const char ch : t) {
        if (ch >= '0' && ch <= '9') {
            cur = std::min(kMax, cur * 10 + (ch - '0'));
        } else {
            if (cur != 0) out.push_back(static_cast<std::int32_t>(cur));
            cur = 0;
        }
    }
    if (cur != 0) out.push_back(static_cast<std::int32_t>(cur));
    if (out.empty()) return std::nullopt;
    std::sort(out.begin(), out.end());
    return List<std::int32_t>(std::move(out));
}

void doAlphaSub(StateCell& cell) {
    const std::optional<ProofCommandStart> at = startProofCommand(cell);
    if (!at) return;
    const RenSubst s = getVarSubst(cell, at->goalFrame, "alpha-Substitution");
    if (s.vsubs.empty()) return;
    const Pred p = currProofPred(at->proof);
    Pred next = p;
    if (const Pred::Pfocus* pf = p.get<Pred::Pfocus>()) next = repPFocus(predASub(focusSideCond(at->proof), s, pf->focus), p);
    std::vector<std::pair<Name, Expr>> vs;
    for (const auto& [v, r] : s.vsubs) vs.emplace_back(v, Expr(Expr::Var{r}));
    const ESubst es{0, List<std::pair<Name, Expr>>(std::move(vs)), {}};
    storeProofStep(cell, at->proof, next, eqvStep(getPFocusPath(next), Inference{Inference::AlphaSubs{es}}), true);
}

void indexSplitIt(StateCell& cell) {
    const std::optional<ProofCommandStart> at = startProofCommand(cell);
    if (!at) return;
    const std::optional<List<std::int32_t>> is =
        txtToIndices(askText(cell, at->goalFrame, "Specify indices", "Indices (1..n)"));
    if (!is) {
        repaintProofPanels(cell);
        return;
    }
    const Pred next = iSplitPred(*is, currProofPred(at->proof));
    storeProofStep(cell, at->proof, next, eqvStep(getPFocusPath(next), spltTX(*is)), true);
}

namespace {

// The copy of theorem n (p, of the first theory of m holding n) goes to
// the first ordinary theory, where a law is read with the observations
// declared there and beneath: a name the theorem writes under a construct
// (";" hides observations alone) that a theory above the theorem's own
// declares, and neither it nor one beneath does, would be fixed, and
// hidden, where it was not.
std::optional<std::string> copyObservationRefusal(const TheoryStack& m, const std::string& n, const Proof& p) {
    if (predLang(p.goal).empty()) return std::nullopt;
    std::size_t from = 0;
    while (from < m.size() && !tfind(m[from].theorems, n)) ++from;
    std::size_t to = 0;
    while (to < m.size() && isProofTheory(m[to])) ++to;
    const Names written = writtenNames(p.goal);
    for (const Name& w : written) {
        auto declares = [&](std::size_t i) { return tfind(m[i].obs, w) != nullptr; };
        bool below = false;
        for (std::size_t i = from; i < m.size() && !below; ++i) below = declares(i);
        if (below) continue;
        for (std::size_t i = to; i < from; ++i)
            if (declares(i))
                return "Make Law - theorem '" + n + "' writes " + w + ", which theory '" + m[i].thryName +
                       "' declares an observation";
    }
    return std::nullopt;
}

}  // namespace

void makeLaw(StateCell& cell) {
    const TheoryStack m = getMstk(cell);
    const StatusHandle status = getPrfSts(cell);
    const std::string n = askText(cell, getTop(cell), "Make Law", "Theorem Name: ");
    if (n.empty()) {
        alert(cell, status, "Make Law - no theorem name supplied");
        return;
    }
    const std::optional<Proof> t = tslookup(envThms(m), n);
    if (!t) {
        alert(cell, status, "Make Law - no theorem '" + n + "'");
        return;
    }
    if (const std::optional<std::string> refused = copyObservationRefusal(m, n, *t)) {
        alert(cell, status, *refused);
        return;
    }
    recordLaw(cell, n, t->goal, t->side);
}

}  // namespace pel
