/*
 * Matches a focus predicate against the laws of a whole theory stack and returns one ranked list,
 * best match first. mkMatchContextAt gathers the stack's tables and adjusts them for the binders
 * around the focus, matchInProofContexts runs a law finder on each theory and merges the results
 * in ascending order, and matchWith reverses the outcome. Stack index 0 is the top theory
 * throughout, and a smaller index means higher up. Several steps use binary search, so the name
 * sets they search must be sorted.
 */
#include "theories/MatchEnv.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/Definedness.h"
#include "engine/FreeVars.h"
#include "engine/LawMatch.h"
#include "theories/Assumptions.h"
#include "theories/ProofCompare.h"
#include "theories/QualNames.h"

namespace pel {

namespace {

// The function of the form that shadows a definition: not a name any
// theory or goal can write.
constexpr char kBoundAroundMark[] = "?bound-around";

}  // namespace

// Each list gets one table per theory, an empty one included, so position i in any of them belongs
// to s[i] and a search from the front meets the upper theory first. The partial names are worked
// out last because they are computed from the tables already placed in m.
MatchContext mkMatchContext(const TheoryStack& s) {
    std::vector<Trie<Type>> obs, types;
    std::vector<Trie<Expr>> consts, exprs;
    std::vector<Trie<Pred>> preds;
    std::vector<Trie<LangDefns>> langs;
    for (const Theory& t : s) {
        obs.push_back(t.obs);
        types.push_back(obstypes(t));
        consts.push_back(t.consts);
        exprs.push_back(t.exprs);
        preds.push_back(t.preds);
        langs.push_back(t.langDefs);
    }
    MatchContext m{List<Trie<Type>>(std::move(obs)),    List<Trie<Type>>(std::move(types)),
                   List<Trie<Expr>>(std::move(consts)), List<Trie<Expr>>(std::move(exprs)),
                   List<Trie<Pred>>(std::move(preds)),  List<Trie<LangDefns>>(std::move(langs))};
    m.partial = partialNames(m.knownConsts, m.knownExprs, m.knownTypes, envTypeDefs(s));
    return m;
}

ApplicationParts stackApplicationParts(const TheoryStack& s) {
    return ApplicationParts(envPreds(s), stackPartialNames(s));
}

// Starts from the plain context and narrows it in two independent ways: binders.os takes names out
// of the partial values, and bound hides predicate definitions. With bound empty the predicate
// tables stay as they were.
MatchContext mkMatchContextAt(const TheoryStack& s, const Names& bound, const FocusBinders& binders) {
    MatchContext m = mkMatchContext(s);
    m.boundAround = binders.os;
    m.allBoundAround = binders.hiddenO;
    // A partial constant's name bound around the target is the binder's
    // variable there, a value.
    if (!m.partial.values.empty() && !binders.os.empty()) {
        std::vector<Name> kept;
        for (const Name& n : m.partial.values)
            if (!std::binary_search(binders.os.begin(), binders.os.end(), n)) kept.push_back(n);
        m.partial.values = Names(std::move(kept));
    }
    m.pvarsAround = lnorm(bound);
    if (bound.empty()) return m;
    // A definition that writes a bound name free is shadowed, in a table
    // put first, by a form no target holds: its name stays known, and the
    // definition written out no longer matches it there.
    const Names around = lnorm(bound);
    // If P is bound around the focus and D is defined as P and Q, D is entered here as the mark
    // applied to D. A name that two theories define may be listed twice, with the same form both
    // times.
    std::vector<TrieEntry<Pred>> shadows;
    for (const Trie<Pred>& t : m.knownPreds)
        for (const auto& [n, d] : flattenTrie(t)) {
            const Names used = predFreePVars(d);
            if (std::any_of(used.begin(), used.end(),
                            [&](const Name& u) { return std::binary_search(around.begin(), around.end(), u); }))
                shadows.emplace_back(n, Pred(Pred::Papp{Pred::Pvar{kBoundAroundMark}, Pred::Pvar{n}}));
        }
    if (shadows.empty()) return m;
    // The shadow table goes to the front, where a search from the top finds it before the real
    // definition. From here on knownPreds has one table more than the stack has theories, so its
    // positions no longer correspond to stack indexes.
    std::vector<Trie<Pred>> tables{lbuild(TrieEntries<Pred>(std::move(shadows)))};
    for (const Trie<Pred>& t : m.knownPreds) tables.push_back(t);
    m.knownPreds = List<Trie<Pred>>(std::move(tables));
    return m;
}

namespace {

// The context for the laws of s[at] when a theory above it declares
// observations (a law is read where it was written); none otherwise.
std::optional<MatchContext> contextAt(const MatchContext& mctx, const TheoryStack& s, std::size_t at) {
    // The theories above s[at] are those at indexes below at. For at = 0 the range is empty, so
    // the top theory gets none and its caller goes on with the shared context, without a copy. The
    // std::min keeps the range inside the stack.
    if (std::none_of(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(std::min(at, s.size())),
                     [](const Theory& t) { return !isEmptyTrie(t.obs); }))
        return std::nullopt;
    std::vector<Trie<Type>> obs;
    // Starting at index at takes in the theory's own observations and those beneath it, and leaves
    // out the ones declared above.
    for (std::size_t i = at; i < s.size(); ++i) obs.push_back(s[i].obs);
    MatchContext ctx = mctx;
    ctx.lawTheoryObs = List<Trie<Type>>(std::move(obs));
    return ctx;
}

}  // namespace

MatchContext lawTheoryContext(const MatchContext& mctx, const TheoryStack& s, std::string_view thry) {
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i].thryName == thry) return contextAt(mctx, s, i).value_or(mctx);
    return mctx;
}

// Compares field by field, and the first difference decides. The law name comes last, so it only
// separates matches that agree in everything else. The order is ascending; matchWith turns the
// list round to put the highest rank first.
std::strong_ordering matchOrder(const RankedMatch& a, const RankedMatch& b) {
    if (auto c = a.rank <=> b.rank; c != 0) return c;
    if (auto c = a.match.mtype <=> b.match.mtype; c != 0) return c;
    const Binding& x = a.match.binds;
    const Binding& y = b.match.binds;
    // Structural order of the tables, not Binding's order of entries.
    if (auto c = x.pbinds <=> y.pbinds; c != 0) return c;
    if (auto c = x.ebinds <=> y.ebinds; c != 0) return c;
    if (auto c = x.tbinds <=> y.tbinds; c != 0) return c;
    if (auto c = x.qbinds <=> y.qbinds; c != 0) return c;
    if (auto c = a.match.repl <=> b.match.repl; c != 0) return c;
    return a.law <=> b.law;
}

// Goes down the stack from the top and merges each theory's matches into those found so far. acc
// must already be in matchOrder, since merging relies on both lists being sorted. Hypothesis
// theories use their own finder when one is given and the common one otherwise.
List<RankedMatch> matchInProofContexts(const LawFinder& find, const SideCond& sc, const MatchContext& mctx,
                                       const Pred& test, const List<RankedMatch>& acc, const TheoryStack& ts,
                                       const LawFinder* hypotheses) {
    List<RankedMatch> merged = acc;
    for (std::size_t i = 0; i < ts.size(); ++i) {
        const Theory& t = ts[i];
        if (t.laws.empty()) continue;
        const LawFinder& by = hypotheses && isHYP(t) ? *hypotheses : find;
        const std::optional<MatchContext> own = contextAt(mctx, ts, i);
        std::vector<RankedMatch> ms = by(own ? *own : mctx, sc, test, t.laws).toVector();
        if (ms.empty()) continue;
        // The qualified name must be in place before the sort, because matchOrder compares it as
        // its last key.
        for (RankedMatch& m : ms) m.law = qlawprint3(QualName{t.thryName, t.thrySeqNo, m.law});
        // Stable, so matches that compare equal stay in the order in which the finder returned
        // them.
        std::stable_sort(ms.begin(), ms.end(), [](const RankedMatch& a, const RankedMatch& b) {
            return matchOrder(a, b) < 0;
        });
        merged = ltmerge(matchOrder, List<RankedMatch>(std::move(ms)), merged);
    }
    return merged;
}

Names definedAmong(const TheoryStack& s, const Names& bound) {
    std::vector<Name> defined;
    for (const Name& n : bound)
        if (std::any_of(s.begin(), s.end(), [&](const Theory& t) { return tfind(t.preds, n) != nullptr; }))
            defined.push_back(n);
    return Names(std::move(defined));
}

// The early return spares the walk over the law when there is nothing to look for.
bool namesAnyOf(const Pred& law, const Names& names) {
    if (names.empty()) return false;
    const Names ps = predFreePVars(law);
    return std::any_of(names.begin(), names.end(),
                       [&](const Name& n) { return std::binary_search(ps.begin(), ps.end(), n); });
}

namespace {

// Works on copies of the theories and replaces only their law tables, so definitions and
// observations still reach the match context. A bound name that no theory defines removes nothing:
// if P and R are bound and only P is defined, a law naming only R stays.
TheoryStack withoutLawsOfBound(const TheoryStack& s, const Names& bound) {
    const Names names = definedAmong(s, bound);
    if (names.empty()) return s;
    std::vector<Theory> out;
    for (Theory t : s) {
        std::vector<NamedLaw> kept;
        for (const NamedLaw& l : t.laws)
            if (!namesAnyOf(l.second.first, names)) kept.push_back(l);
        t.laws = LawTable(std::move(kept));
        out.push_back(std::move(t));
    }
    return TheoryStack(std::move(out));
}

// The context is built from the filtered stack, and the same stack is searched, so that indexes
// into it agree in contextAt. Ranks that come out of the merge as -40, -1, 0 are returned as 0,
// -1, -40.
List<RankedMatch> matchWith(const LawFinder& find, const SideCond& sc, const Pred& test, const TheoryStack& stack,
                            const Names& bound, const FocusBinders& around = {},
                            const LawFinder* hypotheses = nullptr) {
    const TheoryStack s = withoutLawsOfBound(stack, bound);
    std::vector<RankedMatch> all =
        matchInProofContexts(find, sc, mkMatchContextAt(s, bound, around), test, List<RankedMatch>(), s, hypotheses)
            .toVector();
    std::reverse(all.begin(), all.end());
    return List<RankedMatch>(std::move(all));
}

}  // namespace

// No finder for hypotheses is passed on, so the laws of hypothesis theories go to find like all
// others.
List<RankedMatch> matchInProofEnv(const LawFinder& find, const SideCond& sc, const Pred& focus,
                                  const TheoryStack& s) {
    return matchWith(find, sc, getTestPredicate(focus), s, Names{});
}

// Both finders share the caller's memo, which also serves the test predicate. The second filters
// the table by the binders before it searches. It refers to around, and is itself passed by
// pointer, which holds because matchWith finishes before either goes out of scope.
List<RankedMatch> matchInProofEnv(const SideCond& sc, const Pred& focus, const TheoryStack& s, PredMemo* kept,
                                  const Names& bound, const FocusBinders& around) {
    const LawFinder find = [kept](const MatchContext& mctx, const SideCond& goalSC, const Pred& target,
                                  const LawTable& laws) { return findLaws(mctx, goalSC, target, laws, kept); };
    const LawFinder hyps = [kept, &around](const MatchContext& mctx, const SideCond& goalSC, const Pred& target,
                                           const LawTable& laws) {
        return findLaws(mctx, goalSC, target, hypothesesHoldingAt(laws, around), kept, LawUse::Hypothesis);
    };
    return matchWith(find, sc, getTestPredicate(focus, kept), s, bound, around, &hyps);
}

FocusBinders bindersAroundFocus(const TheoryStack& s, const Pred& goal) {
    if (std::none_of(s.begin(), s.end(), [](const Theory& t) {
            return isHYP(t) || !isEmptyTrie(t.consts) || !isEmptyTrie(t.exprs);
        }))
        return {};
    return bindersAtFocus(goal);
}

// Only the law's predicate is tested, not its side condition, and the laws that remain are passed
// on in table order.
LawTable hypothesesHoldingAt(const LawTable& hyps, const FocusBinders& around) {
    std::vector<NamedLaw> out;
    for (const NamedLaw& h : hyps)
        if (hypothesisHoldsAt(h.second.first, around)) out.push_back(h);
    return LawTable(std::move(out));
}

}  // namespace pel
