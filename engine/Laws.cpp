/*
 * Turns predicates into laws, joins one-entry law tables in a fixed order, and finds, ranks and
 * prints the entries. A declaration goes through mklaw and pred2law, which strips outer
 * quantifiers unless the root is an equivalence with a predicate variable on its left; lawMerge
 * then joins the tables under lawOrder. The observation functions read a law's written names and
 * rely on sorted lists, because they test membership by binary search. Tables are passed by const
 * reference and results returned as new values, so the marker list in manipErrLaws is the only
 * lasting state.
 */
#include "engine/Laws.h"

#include <algorithm>
#include <vector>

#include "core/Utilities.h"
#include "engine/Split.h"
#include "engine/WrittenNames.h"
#include "syntax/Print.h"

namespace pel {

Pred remOuterForall(const Pred& p) {
    Pred cur = p;
    for (;;) {
        if (const auto* f = cur.get<Pred::Forall>()) {
            // A real range ends the loop, because dropping it would state the body for values
            // outside the range. Quantifiers further in therefore stay.
            if (f->rng.kind() != Pred::kTRUE) return Pred::Imp{f->rng, f->body};
            cur = f->body;
        } else if (const auto* u = cur.get<Pred::Univ>()) {
            cur = u->p;
        } else {
            return cur;
        }
    }
}

Pred pred2law(const Pred& p) {
    if (const auto* e = p.get<Pred::Eqv>()) {
        if (const auto* a = e->left.get<Pred::Pvar>()) {
            if (const auto* b = e->right.get<Pred::Pvar>())
                return a->name == b->name ? truePred() : falsePred();
            // The root is an Eqv here, so remOuterForall would have nothing to strip and is
            // skipped.
            return Pred::Eqv{e->right, e->left};
        }
    }
    return remOuterForall(p);
}

LawTable mklaw(const std::string& name, const Pred& p, const SideCond& sc) {
    return LawTable{{name, {pred2law(p), sc}}};
}

LawTable freelaw(const std::string& name, const Pred& p) { return mklaw(name, p, SideCond::SCtrue{}); }

Law trivSC(const Pred& p) { return {p, SideCond::SCtrue{}}; }

namespace {

// The observations among ns (sorted, without repeats).
std::vector<Name> observationsAmong(const std::vector<Name>& ns) {
    std::vector<Name> out;
    // The search for the dashed partner needs ns sorted. From b, b', x it keeps b (b' is present)
    // and b' (dashed itself), and drops x.
    for (const Name& n : ns)
        if (isPostVariable(n) || std::binary_search(ns.begin(), ns.end(), n + "'")) out.push_back(n);
    return out;
}

}  // namespace

Names lawObservations(const Pred& law) {
    // Without a dashed name neither test in observationsAmong can succeed, so the names need not
    // be collected.
    if (!writesDashedName(law)) return Names{};
    return Names(observationsAmong(writtenNames(law).toVector()));
}

Names lawObservationBinders(const Pred& law) {
    const Names obs = lawObservations(law);
    if (obs.empty()) return obs;
    std::vector<Name> out;
    for (const Name& n : quantifiedNames(law))
        if (std::binary_search(obs.begin(), obs.end(), n)) out.push_back(n);
    return Names(std::move(out));
}

std::strong_ordering lawOrder(const NamedLaw& a, const NamedLaw& b) {
    if (auto c = a.first <=> b.first; c != 0) return c;
    if (auto c = a.second.first <=> b.second.first; c != 0) return c;
    return a.second.second <=> b.second.second;
}

LawTable lawMerge(const LawTable& left, const LawTable& right) { return ltmerge(lawOrder, left, right); }

std::optional<Law> lawLookup(const LawTable& table, const std::string& name) {
    return llookup([](const std::string& a, const std::string& b) { return a == b; }, table, name);
}

std::strong_ordering lawCompare(const RankedLaw& a, const RankedLaw& b) {
    // The rank comparison is reversed so that sorting puts the best first: rank 5 compares as less
    // than rank 3.
    const Rank ra = a.second.first, rb = b.second.first;
    if (ra > rb) return std::strong_ordering::less;
    if (ra < rb) return std::strong_ordering::greater;
    if (auto c = a.first <=> b.first; c != 0) return c;
    if (auto c = a.second.second.first <=> b.second.second.first; c != 0) return c;
    return a.second.second.second <=> b.second.second.second;
}

namespace {

std::string lawText(const Law& law) {
    return "(" + predText(law.first) + "," + showSideCond(law.second) + ")";
}

}  // namespace

std::string showLawsAsText(const LawTable& table) {
    std::string out;
    for (const auto& [name, law] : table) {
        out += name;
        out += lawText(law);
        out += "\n      :-      ";
    }
    return out + "-\n";
}

std::string showLawsByContextAsText(const List<std::pair<std::string, LawTable>>& groups) {
    std::string out;
    for (const auto& [ctx, table] : groups) {
        out += "[ ";
        out += ctx;
        out += showLawsAsText(table);
    }
    // The closing brackets come only after the last group, so the groups nest: A and B print as [
    // A [ B ] ].
    for (std::size_t i = 0; i < groups.size(); ++i) out += " ]\n";
    return out;
}

void displayLaw(const std::string& name, const Law& law) { toConsole(name + " = " + lawText(law)); }

void displayPfxLaws(const std::string& prefix, const LawTable& table) {
    // An empty prefix shows the whole table.
    for (const auto& [name, law] : table)
        if (name.starts_with(prefix)) displayLaw(name, law);
}

const List<RankedLaw>& manipErrLaws() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const List<RankedLaw> laws{
        mrkELaw(mrkExprOSubFocus),  mrkELaw(mrkExprPSubEfocus), mrkPLaw(mrkFreeCaptureNYI),
        mrkPLaw(mrkPredOSubFocus),  mrkPLaw(mrkExprPSubPfocus), mrkPLaw(mrkCannotExpandPfocus),
        mrkPLaw(mrkAlphaSubstNYI),
    };
    return laws;
}

}  // namespace pel
