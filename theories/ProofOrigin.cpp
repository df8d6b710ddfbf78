/*
 * Checks a proof against the theories at hand, both for what it was made with and for the names it
 * brings along. originMismatch sets each recorded theory against the one of the same name in the
 * stack, with holdsRecord deciding whether the record still holds. ownNameInUse looks for names
 * from the proof's own theories, or from an assumed goal, that the stack already uses. Both give
 * an empty optional when they find nothing, and the two text functions turn a finding into a
 * message.
 */
#include "theories/ProofOrigin.h"

#include <algorithm>
#include <vector>

#include "engine/FreeVars.h"
#include "theories/Proofs.h"

namespace pel {

// Each theory is copied by the loop, so emptying its tables leaves ordinary as it was. holdsRecord
// compares neither of the two tables.
TheoryStack madeWith(const TheoryStack& ordinary) {
    std::vector<Theory> out;
    for (Theory t : ordinary) {
        t.conjectures = Trie<Law>{};
        t.theorems = Trie<Proof>{};
        out.push_back(std::move(t));
    }
    return TheoryStack(std::move(out));
}

TheoryStack recordedTheories(const TheoryStack& saved) {
    std::vector<Theory> out;
    for (const Theory& t : saved)
        if (!isPLT(t) && !isHYP(t)) out.push_back(t);
    return TheoryStack(std::move(out));
}

bool holdsRecord(const Theory& r, const Theory& t) {
    // The types and precedences only guide reading text (and a saved type
    // may read back in another form): the steps were taken on terms.
    const bool sameMeaning = r.thryName == t.thryName && r.typedefs == t.typedefs && r.consts == t.consts &&
                             r.exprs == t.exprs && r.preds == t.preds && r.obs == t.obs && r.lang == t.lang &&
                             r.langDefs == t.langDefs;
    if (!sameMeaning) return false;
    // Laws need only be contained, in any order, so a theory that has gained laws still holds its
    // record. A record with laws A and B holds in a theory with B, C, A, but not in one where B is
    // gone or altered.
    return std::all_of(r.laws.begin(), r.laws.end(), [&t](const NamedLaw& l) {
        return std::find(t.laws.begin(), t.laws.end(), l) != t.laws.end();
    });
}

std::optional<OriginMismatch> originMismatch(const Proof& p, const TheoryStack& records, const TheoryStack& stack,
                                             const std::function<Theory(const Theory&)>& asSaved) {
    const auto named = [](const TheoryStack& s, const std::string& n) -> const Theory* {
        for (const Theory& t : s)
            if (t.thryName == n) return &t;
        return nullptr;
    };
    if (named(records, p.thname) == nullptr) {
        // Without a record of its own theory, a proof that has steps cannot be checked. One
        // without steps only needs that theory to be in the stack.
        if (proofLength(p) > 0) return OriginMismatch{OriginMismatch::Kind::Unrecorded, {}};
        if (named(stack, p.thname) == nullptr) return OriginMismatch{OriginMismatch::Kind::Missing, {p.thname}};
        return std::nullopt;
    }
    // Missing theories are collected while a changed one returns at once, so Changed wins. If A is
    // missing and B has changed, only B is reported.
    std::vector<std::string> missing;
    for (const Theory& r : records) {
        const Theory* t = named(stack, r.thryName);
        if (t == nullptr) {
            missing.push_back(r.thryName);
        } else if (!holdsRecord(r, asSaved(*t))) {
            return OriginMismatch{OriginMismatch::Kind::Changed, {r.thryName}};
        }
    }
    if (!missing.empty()) return OriginMismatch{OriginMismatch::Kind::Missing, List<std::string>(std::move(missing))};
    return std::nullopt;
}

namespace {

// Whether theory t defines n otherwise than own does, in the table of one
// kind (t.preds against own.preds, ...).
template <class V>
bool definesOtherwise(const Trie<V>& there, const Name& n, const V& own) {
    // A name that is absent, or defined in exactly the same way, is no clash.
    const std::optional<V> d = tlookup(there, n);
    return d && !(*d == own);
}

std::vector<Name> joined(const Names& a, const Names& b) {
    std::vector<Name> out(a.begin(), a.end());
    out.insert(out.end(), b.begin(), b.end());
    return out;
}
std::vector<Name> freeNamesOf(const Pred& p) { return joined(predFreeVars(p), predFreePVars(p)); }
std::vector<Name> freeNamesOf(const Expr& e) { return joined(exprFreeVars(e), exprFreePVars(e)); }

// Whether a definition of t leaves n free (as "d" refuses a name a
// definition leaves open; a name a definition binds is its own).
bool freeInDefinition(const Theory& t, const Name& n) {
    // Looks through the bodies of constants, expressions and predicates; laws are not searched.
    bool found = false;
    auto bodies = [&](const auto& table) {
        for (const auto& entry : flattenTrie(table)) {
            const std::vector<Name> ns = freeNamesOf(entry.second);
            found = found || std::find(ns.begin(), ns.end(), n) != ns.end();
        }
    };
    bodies(t.consts);
    bodies(t.exprs);
    bodies(t.preds);
    return found;
}

}  // namespace

std::optional<NameInUse> ownNameInUse(const Proof& p, const TheoryStack& own, const TheoryStack& stack) {
    for (const Theory& o : own) {
        // kind selects from each stack theory the table matching the one being searched, so a
        // constant is compared with constants only. The free-name test covers all three tables of
        // that theory. The first clash found ends the search.
        auto clash = [&](const auto& table, auto kind) -> std::optional<NameInUse> {
            for (const auto& [n, d] : flattenTrie(table))
                for (const Theory& t : stack)
                    if (definesOtherwise(kind(t), n, d) || freeInDefinition(t, n))
                        return NameInUse{n, "theory '" + t.thryName + "'"};
            return std::nullopt;
        };
        if (auto n = clash(o.consts, [](const Theory& t) -> const Trie<Expr>& { return t.consts; })) return n;
        if (auto n = clash(o.exprs, [](const Theory& t) -> const Trie<Expr>& { return t.exprs; })) return n;
        if (auto n = clash(o.preds, [](const Theory& t) -> const Trie<Pred>& { return t.preds; })) return n;
    }
    // An assumed proof is checked further, by its goal and side condition, but only once its own
    // theories have shown no clash.
    if (std::holds_alternative<Strategy::Assume>(p.plan.alt)) return assumedNameInUse(p.goal, p.side, stack);
    return std::nullopt;
}

std::string nameInUseText(const NameInUse& n) { return n.user + " already uses the name '" + n.name + "'"; }

// Names are joined by commas without a space, so missing A and B reads "missing theories : A,B". A
// Changed mismatch carries a single name.
std::string originMismatchText(const OriginMismatch& m) {
    std::string names;
    for (const std::string& n : m.theories) names += (names.empty() ? "" : ",") + n;
    switch (m.kind) {
        case OriginMismatch::Kind::Missing:
            return "missing theories : " + names;
        case OriginMismatch::Kind::Changed:
            return "theory '" + names + "' has changed since the proof was made";
        case OriginMismatch::Kind::Unrecorded:
            return "the file does not record the theories the proof was made with";
    }
    return names;
}

}  // namespace pel
