/*
 * Flattens side conditions into tables and name lists, and filters the candidate lists and
 * predicate bindings used beside them. partitionSC and scWrittenNames each hand an accumulator to
 * a recursive helper that descends through SCAnd and acts at the atomic conditions. The accessors
 * scMetaType and scMetaVar accept atomic conditions only, so the helpers switch on the form before
 * calling them. The functions here keep no state between calls.
 */
#include "engine/SideConds.h"

namespace pel {

namespace {

// The members of an SCAnd, or the condition itself.
const List<SideCond>* andMembers(const SideCond& sc) {
    const auto* a = sc.get<SideCond::SCAnd>();
    return a ? &a->scs : nullptr;
}

SideCond combinePartition(const SideCond& old, const SideCond& c) {
    const List<SideCond>* olds = andMembers(old);
    const List<SideCond>* news = andMembers(c);
    if (olds && news) return SideCond::SCAnd{append(*olds, *news)};
    // The earlier members stay in one flat list, so a table entry does not nest conjunctions: old
    // SCAnd[c1, c2] with an atomic c3 becomes SCAnd[c3, c1, c2].
    if (olds) return SideCond::SCAnd{cons(c, *olds)};
    if (news) return SideCond::SCAnd{cons(old, *news)};
    return SideCond::SCAnd{List<SideCond>{old, c}};
}

// Both tables are threaded by reference through the recursion, so nested conjunctions add to the
// same entries, left to right. The order of visits decides the order inside a combined entry.
void partitionInto(const SideCond& sc, Trie<SideCond>& etab, Trie<SideCond>& ptab) {
    switch (sc.kind()) {
        case SideCond::kSCtrue: return;
        case SideCond::kSCAnd:
            for (const SideCond& c : sc.as<SideCond::SCAnd>().scs) partitionInto(c, etab, ptab);
            return;
        case SideCond::kSCisCond:
        case SideCond::kSCnotFreeIn:
        case SideCond::kSCareTheFreeOf:
        case SideCond::kSCcoverTheFreeOf:
            switch (scMetaType(sc)) {
                case MType::TypeM: return;
                case MType::ExprM: etab = tenter(combinePartition, scMetaVar(sc), sc, etab); return;
                case MType::PredM: ptab = tenter(combinePartition, scMetaVar(sc), sc, ptab); return;
            }
            return;
    }
}

}  // namespace

std::pair<Trie<SideCond>, Trie<SideCond>> partitionSC(const SideCond& sc) {
    Trie<SideCond> etab, ptab;
    partitionInto(sc, etab, ptab);
    return {etab, ptab};
}

MType scMetaType(const SideCond& sc) {
    switch (sc.kind()) {
        case SideCond::kSCisCond: return sc.as<SideCond::SCisCond>().kind;
        case SideCond::kSCnotFreeIn: return sc.as<SideCond::SCnotFreeIn>().kind;
        case SideCond::kSCareTheFreeOf: return sc.as<SideCond::SCareTheFreeOf>().kind;
        case SideCond::kSCcoverTheFreeOf: return sc.as<SideCond::SCcoverTheFreeOf>().kind;
        case SideCond::kSCtrue:
        case SideCond::kSCAnd: break;
    }
    // Control must not come back from fatal, since no value is returned after it.
    fatal("scMetaType: not an atomic side condition");
}

Name scMetaVar(const SideCond& sc) {
    switch (sc.kind()) {
        case SideCond::kSCisCond: return sc.as<SideCond::SCisCond>().mvar;
        case SideCond::kSCnotFreeIn: return sc.as<SideCond::SCnotFreeIn>().mvar;
        case SideCond::kSCareTheFreeOf: return sc.as<SideCond::SCareTheFreeOf>().mvar;
        case SideCond::kSCcoverTheFreeOf: return sc.as<SideCond::SCcoverTheFreeOf>().mvar;
        case SideCond::kSCtrue:
        case SideCond::kSCAnd: break;
    }
    fatal("scMetaVar: not an atomic side condition");
}

Names scVars(const SideCond& sc) {
    switch (sc.kind()) {
        case SideCond::kSCnotFreeIn: return sc.as<SideCond::SCnotFreeIn>().vars;
        case SideCond::kSCareTheFreeOf: return sc.as<SideCond::SCareTheFreeOf>().vars;
        case SideCond::kSCcoverTheFreeOf: return sc.as<SideCond::SCcoverTheFreeOf>().vars;
        case SideCond::kSCtrue:
        case SideCond::kSCisCond:
        // An empty result also covers forms that carry no list at all. buildLawVarConstraints
        // relies on this to pass over them.
        case SideCond::kSCAnd: return {};
    }
    fatal("scVars: unknown side-condition form");
}

namespace {

void scWrittenNamesInto(const SideCond& sc, std::vector<Name>& out) {
    switch (sc.kind()) {
        case SideCond::kSCtrue: return;
        case SideCond::kSCisCond:
        case SideCond::kSCnotFreeIn:
        case SideCond::kSCareTheFreeOf:
        case SideCond::kSCcoverTheFreeOf: {
            // The case labels admit atomic forms only, which keeps scMetaVar away from its fatal
            // stop.
            out.push_back(scMetaVar(sc));
            const Names vs = scVars(sc);
            out.insert(out.end(), vs.begin(), vs.end());
            return;
        }
        case SideCond::kSCAnd:
            for (const SideCond& c : sc.as<SideCond::SCAnd>().scs) scWrittenNamesInto(c, out);
            return;
    }
}

}  // namespace

Names scWrittenNames(const SideCond& sc) {
    std::vector<Name> out;
    scWrittenNamesInto(sc, out);
    // std::unique removes only neighbouring equals, so the sort has to come first.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return Names(std::move(out));
}

std::string query(const Name& v) { return "?" + v; }

Names rems(const Names& ns, const Name& n) {
    std::vector<Name> out = ns.toVector();
    // One occurrence goes and later ones stay: [x, y, x] without x is [y, x].
    if (auto it = std::find(out.begin(), out.end(), n); it != out.end()) out.erase(it);
    return Names(std::move(out));
}

bool useableCondFVSetPair(const std::pair<SideCond, Names>& p) {
    return p.first.kind() != SideCond::kSCisCond && !p.second.empty();
}

Names stripCondSet(const CondSet& c) {
    if (!c.conds.empty()) return {};
    if (const auto* e = c.atom.get<FVAtom::Enum>()) return e->names;
    return {};
}

std::optional<NameLists> sstripTargetted(const Names& targets, const NameLists& accepted, const NameLists& seq) {
    // The accepted pairs arrive newest first; the reverse iterators put them back in sequence
    // order, so new pairs can be appended at the end.
    std::vector<std::pair<Name, Names>> out(accepted.vec().rbegin(), accepted.vec().rend());
    for (const auto& [k, ns] : seq) {
        std::vector<Name> d = ns.toVector();
        for (const Name& t : targets)
            if (auto it = std::find(d.begin(), d.end(), t); it != d.end()) d.erase(it);
        // One exhausted list rejects the whole result, accepted pairs included: targets [x, y]
        // against [x, y] leave nothing. A list that was empty from the start is rejected too, even
        // without targets.
        if (d.empty()) return std::nullopt;
        out.emplace_back(k, Names(std::move(d)));
    }
    return NameLists(std::move(out));
}

bool checkPBindings(const TypeContext& tc, const Trie<Pred>& pbinds) {
    std::vector<Expr> es;
    std::string key;
    forEachEntry(pbinds, key, [&](const std::string&, const Pred& p) {
        // Bindings of other forms are passed over; they neither fail the check nor reach the
        // typing.
        if (const auto* o = p.get<Pred::Obs>()) es.push_back(o->e);
    });
    // With no observations there is nothing to type, and itypes is not called on an empty list.
    if (es.empty()) return true;
    for (const ExprTyping& t : itypes(tc, List<Expr>(std::move(es))))
        if (t.type.kind() != Type::kB) return false;
    return true;
}

}  // namespace pel
