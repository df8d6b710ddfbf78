/*
 * Supplies the basic operations on theories and on stacks of them: name tests, fixed starting
 * theories, lookups, tables gathered across a stack, and updates. A stack's front is its top
 * theory. Gathering goes through mapStack, which takes one table from each theory in stack order,
 * and stack updates go through updateTop, which rebuilds the stack around a changed front.
 * Arguments are never altered in place, so a caller must keep the returned value for an update to
 * take effect.
 */
#include "theories/Theories.h"

#include <algorithm>
#include <vector>

#include "engine/DSL.h"
#include "engine/Definedness.h"
#include "engine/Types.h"

namespace pel {

const char* showModLevel(ModLevel m) {
    switch (m) {
        case ModLevel::Transient: return "Transient";
        case ModLevel::Log: return "Log";
        case ModLevel::Upgrade: return "Upgrade";
    }
    // A level added to the enum needs its own case above, or it ends here.
    fatal("showModLevel: impossible level");
}

std::string pltName(std::string_view n) {
    return std::string(pltPrefix) + std::string(n);
}

// The emptiness test must come first, as front() on an empty view is undefined. It also makes the
// empty name neither SPT nor STD, so isSTDName is not simply the negation of this.
bool isSPTName(std::string_view n) { return !n.empty() && n.front() == sptPrefix; }
bool isSPCName(std::string_view n) { return isSPTName(n); }
bool isSTDName(std::string_view n) { return !n.empty() && n.front() != sptPrefix; }
bool isHYPName(std::string_view n) { return n.starts_with(hypPrefix); }
bool isSPC(const Theory& t) { return isSPCName(t.thryName); }
bool isSTD(const Theory& t) { return isSTDName(t.thryName); }
bool isHYP(const Theory& t) { return isHYPName(t.thryName); }
bool isPLT(const Theory& t) { return std::string_view(t.thryName).starts_with(pltPrefix); }

Theory nmdNullPrfCtxt(const std::string& name) {
    Theory t;
    t.thryName = name;
    return t;
}

// Built on the first call and shared from then on; the reference stays valid for later calls, and
// a caller wanting to change the theory must copy it.
const Theory& nullPrfCtxt() {
    static const Theory t = nmdNullPrfCtxt("null");
    return t;
}

// Starts as an empty named theory and gains only the logic precedences and the types of the
// boolean operators; its other tables stay as nmdNullPrfCtxt leaves them.
const Theory& rootTheory() {
    static const Theory t = [] {
        Theory r = nmdNullPrfCtxt(std::string(rootName));
        r.precs = precsLogic();
        r.types = boolOpTypes();
        return r;
    }();
    return t;
}

// Takes the bare name: pltName puts the prefix on unconditionally, so a name that already has it
// would get it twice.
Theory newPLT(const std::string& n) { return nmdNullPrfCtxt(pltName(n)); }

std::optional<Proof> theoremsLkp(std::string_view n, const Theory& t) { return tlookup(t.theorems, n); }
std::optional<Law> conjecturesLkp(std::string_view n, const Theory& t) { return tlookup(t.conjectures, n); }
std::optional<Pred> predsLkp(std::string_view n, const Theory& t) { return tlookup(t.preds, n); }
std::optional<Expr> exprsLkp(std::string_view n, const Theory& t) { return tlookup(t.exprs, n); }
std::optional<Type> typesLkp(std::string_view n, const Theory& t) { return tlookup(t.types, n); }
std::optional<Law> lawsLkp(const std::string& n, const Theory& t) { return lawLookup(t.laws, n); }

Names getObservables(const Theory& t) { return trieDom(t.obs); }

// The law table is a list in which addLaw puts the newest first, so the names are sorted here
// rather than taken in table order.
Names lawNames(const Theory& t) {
    std::vector<std::string> v;
    v.reserve(t.laws.size());
    for (const auto& e : t.laws) v.push_back(e.first);
    std::stable_sort(v.begin(), v.end());
    return Names(std::move(v));
}

// Joins the observables' types and the other declared types in one table, for uses such as fixType
// that need both.
Trie<Type> obstypes(const Theory& t) { return tmerge(t.obs, t.types); }

// Compares names only: each law's name must have an entry among the theorems. The proofs
// themselves are not examined, and open conjectures play no part.
bool isFullyVerified(const Theory& t) { return within(lawNames(t), trieDom(t.theorems)); }

namespace {

// Result k comes from theory k, so lists gathered from the same stack line up. The call on
// s.front() sits inside decltype and is never run, so an empty stack is fine and gives an empty
// list.
template <class F>
auto mapStack(const TheoryStack& s, F&& f) {
    using R = std::decay_t<decltype(f(s.front()))>;
    std::vector<R> out;
    out.reserve(s.size());
    for (const Theory& t : s) out.push_back(f(t));
    return List<R>(std::move(out));
}

}  // namespace

List<Trie<Pred>> envPreds(const TheoryStack& s) { return mapStack(s, [](const Theory& t) { return t.preds; }); }
List<Trie<Expr>> envExprs(const TheoryStack& s) { return mapStack(s, [](const Theory& t) { return t.exprs; }); }
List<Trie<Expr>> envConsts(const TheoryStack& s) { return mapStack(s, [](const Theory& t) { return t.consts; }); }
List<Trie<Type>> envTypeDefs(const TheoryStack& s) {
    return mapStack(s, [](const Theory& t) { return t.typedefs; });
}
List<Trie<Type>> envTypes(const TheoryStack& s) { return mapStack(s, [](const Theory& t) { return t.types; }); }
List<Trie<Type>> envObs(const TheoryStack& s) { return mapStack(s, [](const Theory& t) { return t.obs; }); }
List<LawTable> envLaws(const TheoryStack& s) { return mapStack(s, [](const Theory& t) { return t.laws; }); }
List<Trie<Law>> envConj(const TheoryStack& s) { return mapStack(s, [](const Theory& t) { return t.conjectures; }); }
List<Trie<Proof>> envThms(const TheoryStack& s) { return mapStack(s, [](const Theory& t) { return t.theorems; }); }
List<Trie<LangDefs>> envLDefs(const TheoryStack& s) {
    return mapStack(s, [](const Theory& t) { return t.langDefs; });
}
List<Trie<Type>> envAllTypes(const TheoryStack& s) {
    return mapStack(s, [](const Theory& t) { return obstypes(t); });
}

// Uses envAllTypes rather than envTypes, so observables are covered as well as the names in the
// types tables.
PartialNames stackPartialNames(const TheoryStack& s) {
    return partialNames(envConsts(s), envExprs(s), envAllTypes(s), envTypeDefs(s));
}

List<std::pair<std::string, Trie<Type>>> envNmdCtxtTypes(const TheoryStack& s) {
    return mapStack(s, [](const Theory& t) { return penamed([](const Theory& x) { return x.types; }, t); });
}
List<std::pair<std::string, Trie<Expr>>> envNmdCtxtExprs(const TheoryStack& s) {
    return mapStack(s, [](const Theory& t) { return penamed([](const Theory& x) { return x.exprs; }, t); });
}
List<std::pair<std::string, Trie<Pred>>> envNmdCtxtPreds(const TheoryStack& s) {
    return mapStack(s, [](const Theory& t) { return penamed([](const Theory& x) { return x.preds; }, t); });
}
List<std::pair<std::string, LawTable>> envNmdCtxtLaws(const TheoryStack& s) {
    return mapStack(s, [](const Theory& t) { return penamed([](const Theory& x) { return x.laws; }, t); });
}
List<std::pair<std::string, Trie<Law>>> envNmdCtxtConj(const TheoryStack& s) {
    return mapStack(s, [](const Theory& t) { return penamed([](const Theory& x) { return x.conjectures; }, t); });
}
List<std::pair<std::string, Trie<Proof>>> envNmdCtxtThms(const TheoryStack& s) {
    return mapStack(s, [](const Theory& t) { return penamed([](const Theory& x) { return x.theorems; }, t); });
}

// Unlike typeEnv, which the text readers use, this environment includes the observables' types.
Pred fixType(const TheoryStack& s, const Pred& p) { return addUType(envAllTypes(s), p); }

namespace {

// The stack with its top theory replaced by f of it; empty stays empty.
template <class F>
TheoryStack updateTop(const TheoryStack& s, F&& f) {
    // Without this test v.front() below would be undefined. It also means that an update on an
    // empty stack is dropped without any sign to the caller.
    if (s.empty()) return s;
    // The work is done on a vector copy, so s and other holders of the old stack still see the old
    // top theory.
    std::vector<Theory> v = s.toVector();
    v.front() = f(v.front());
    return TheoryStack(std::move(v));
}

}  // namespace

// The new law goes in front, and an older law of the same name stays in the table behind it. The
// theory is also marked Upgrade, which setTopTheorems and setTopConjectures do not do.
TheoryStack addLaw(const std::string& name, const Law& law, const TheoryStack& s) {
    return updateTop(s, [&](Theory t) {
        t.laws = cons(NamedLaw{name, law}, t.laws);
        t.modified = ModLevel::Upgrade;
        return t;
    });
}

// Gives only the new conjecture table; t keeps its old one until the result is stored, for
// instance with setTopConjectures.
Trie<Law> addConjecture(std::string_view name, const Law& law, const Theory& t) {
    return tupdate(name, law, t.conjectures);
}

Trie<Law> remConjecture(std::string_view name, const Theory& t) { return tblank(name, t.conjectures); }

// Replaces the whole theorem table rather than merging, so thms must already hold the entries that
// are to be kept.
TheoryStack setTopTheorems(const Trie<Proof>& thms, const TheoryStack& s) {
    return updateTop(s, [&](Theory t) {
        t.theorems = thms;
        return t;
    });
}

TheoryStack setTopConjectures(const Trie<Law>& conjs, const TheoryStack& s) {
    return updateTop(s, [&](Theory t) {
        t.conjectures = conjs;
        return t;
    });
}

// Takes out of conjs the names that have a theorem, whatever state the proof is in. Ex.: theorems
// {b} and conjectures {b, c} leave {c}.
Trie<Law> removeTheorems(const Trie<Proof>& thms, const Trie<Law>& conjs) {
    Trie<Law> out = conjs;
    for (const std::string& k : trieDom(thms)) out = tblank(k, out);
    return out;
}

}  // namespace pel
