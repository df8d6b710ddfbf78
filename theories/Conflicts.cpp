#include "theories/Conflicts.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "core/Debug.h"
#include "engine/SCNF.h"
#include "engine/Types.h"
#include "theories/QualNames.h"

namespace pel {

std::string textOf(const Conflict& c) {
    static const char* const changes[] = {"Del", "Add", "Mod"};
    static const char* const comps[] = {"TD", "CD", "ED", "PD", "OB", "PR", "LNG", "TY", "LW"};
    return std::string(changes[static_cast<int>(c.change)]) + "-" + comps[static_cast<int>(c.component)] + "(" +
           c.name + ")";
}

Conflicts lawConflict(std::strong_ordering ord, const std::string& name) {
    if (ord < 0) return {};
    if (ord == 0) return Conflicts{Conflict{ChangeKind::Mod, ComponentKind::LW, name}};
    return Conflicts{Conflict{ChangeKind::Del, ComponentKind::LW, name}};
}

bool sameLaw(const Law& a, const Law& b) {
    return ptifequiv(a.first, b.first) && normaliseSC(a.second) == normaliseSC(b.second);
}

Conflicts conflictLookup(LawEq eq, ConflictMaker cf, const LawTable& news, const LawTable& olds) {
    std::vector<Conflict> out;
    auto add = [&](const Conflicts& cs) { out.insert(out.end(), cs.begin(), cs.end()); };
    std::size_t i = 0, j = 0;
    while (j < olds.size()) {
        if (i == news.size()) {
            add(cf(std::strong_ordering::greater, olds[j].first));
            ++j;
            continue;
        }
        const NamedLaw& x = news[i];
        const NamedLaw& y = olds[j];
        const auto c = x.first <=> y.first;
        if (c < 0) {
            add(cf(std::strong_ordering::less, x.first));
            ++i;
        } else if (c > 0) {
            add(cf(std::strong_ordering::greater, y.first));
            ++j;
        } else {
            if (!eq(x.second, y.second)) {
                std::cout << "\nNEW:\n" << dshow(x.second) << "\nOLD:\n" << dshow(y.second) << "\n--\n\""
                          << x.first << "\"" << std::endl;
                add(cf(std::strong_ordering::equal, x.first));
            }
            ++i;
            ++j;
        }
    }
    return Conflicts(std::move(out));
}

namespace {

bool inConflict(const Conflicts& cs, const std::string& thname, const std::string& recorded) {
    const QualName q = qparse(recorded);
    if (!(q.thry.empty() || q.thry == thname)) return false;
    return std::any_of(cs.begin(), cs.end(), [&](const Conflict& c) {
        return c.component == ComponentKind::LW && c.name == q.law;
    });
}

struct Assessor {
    const Conflicts& cs;
    const std::string& thname;

    bool section(const ProofSection& s) const {
        for (const Argument& a : s.args) {
            if (const auto* j = std::get_if<Argument::Justify>(&a.alt)) {
                if (const auto* nl = std::get_if<Inference::NamedLaw>(&j->step.just.inf.alt))
                    if (inConflict(cs, thname, nl->name)) return true;
            } else {
                for (const ProofCase& pc : ringToList(std::get<Argument::CaseAnalysis>(a.alt).cases).first)
                    if (section(pc.sect)) return true;
            }
        }
        return false;
    }

    bool strategy(const Strategy& plan) const {
        const Strategy* s = &plan;
        while (const auto* a = std::get_if<Strategy::Assume>(&s->alt)) s = &a->strategy();
        return std::visit(
            [&](const auto& a) -> bool {
                using A = std::decay_t<decltype(a)>;
                if constexpr (std::is_same_v<A, Strategy::NoStrategy> || std::is_same_v<A, Strategy::Assume>)
                    return false;
                else if constexpr (std::is_same_v<A, Strategy::RedBoth>)
                    return section(a.left) || section(a.right);
                else if constexpr (std::is_same_v<A, Strategy::LawReduce>)
                    return inConflict(cs, thname, a.law) || section(a.sect);
                else
                    return section(a.sect);
            },
            s->alt);
    }
};

}  // namespace

Names assessProofConflicts(const Conflicts& cs, const std::string& reconciled,
                           const std::pair<std::string, Proof>& thm) {
    if (Assessor{cs, reconciled}.strategy(thm.second.plan)) return Names{thm.first};
    return {};
}

std::pair<Theory, Impact> assessConflictImpact(const Conflicts& cs, const Theory& t) {
    return assessConflictImpact(cs, t.thryName, t);
}

std::pair<Theory, Impact> assessConflictImpact(const Conflicts& cs, const std::string& reconciled, const Theory& t) {
    if (cs.empty()) return {t, Impact{t.thryName, {}}};
    std::vector<std::string> affected;
    std::vector<std::pair<std::string, Proof>> kept;
    std::vector<std::pair<std::string, Law>> demoted;
    for (const auto& [n, p] : flattenTrie(t.theorems)) {
        if (!assessProofConflicts(cs, reconciled, {n, p}).empty()) {
            affected.push_back(n);
            demoted.emplace_back(n, Law{p.goal, p.side});
        } else {
            kept.emplace_back(n, p);
        }
    }
    const Names names = lnorm(Names(std::move(affected)));
    if (names.empty()) return {t, Impact{t.thryName, {}}};
    Theory r = t;
    r.theorems = lbuild(TrieEntries<Proof>(std::move(kept)));
    r.conjectures = tmerge(t.conjectures, lbuild(TrieEntries<Law>(std::move(demoted))));
    std::vector<NamedLaw> laws;
    for (const NamedLaw& l : t.laws)
        if (!elemn(l.first, names)) laws.push_back(l);
    r.laws = LawTable(std::move(laws));
    return {r, Impact{t.thryName, names}};
}

LawTable nameOrder(const LawTable& laws) {
    std::vector<NamedLaw> v = laws.toVector();
    std::stable_sort(v.begin(), v.end(), [](const NamedLaw& a, const NamedLaw& b) { return a.first < b.first; });
    return LawTable(std::move(v));
}

Reconciled reconcileBundle(const Theory& textVersion, const Theory& savedVersion, const TheoryStack& others) {
    const Conflicts cs = conflictLookup(sameLaw, lawConflict, nameOrder(textVersion.laws), nameOrder(savedVersion.laws));
    Theory fresh = textVersion;
    fresh.theorems = savedVersion.theorems;
    auto [thry, impact] = assessConflictImpact(cs, fresh);
    std::vector<Theory> outs;
    std::vector<Impact> impacts{impact};
    for (const Theory& o : others) {
        auto [t2, i2] = assessConflictImpact(cs, textVersion.thryName, o);
        outs.push_back(std::move(t2));
        impacts.push_back(std::move(i2));
    }
    return {thry, TheoryStack(std::move(outs)), cs, List<Impact>(std::move(impacts))};
}

}  // namespace pel
