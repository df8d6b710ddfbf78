/*
 * Splits and prints law names joined by "$", and turns the definition laws of a theory into its
 * language definition table. The table is made in buildLangDefinitions, which passes the theory's
 * laws through findDefns, groups the result by construct with assembleLDefs, drops self-reaching
 * constructs with stripLDefRec and builds a trie from what is left. No state is kept between
 * calls; the one side effect is the line stripLDefRec may print.
 */
#include "theories/QualNames.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "core/Traversal.h"
#include "core/Utilities.h"

namespace pel {

bool validQName(std::string_view s) { return s.find(qualSep) == std::string_view::npos; }

List<std::string> qualSplit(std::string_view s) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        // For "a$b" the first pass finds the separator at 1, adds "a" and sets start to 2; the
        // second finds none and adds "b". After a trailing '$' start equals the length, where
        // substr still gives an empty part.
        const std::size_t at = s.find(qualSep, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(s.substr(start));
            return List<std::string>(std::move(parts));
        }
        parts.emplace_back(s.substr(start, at - start));
        start = at + 1;
    }
}

QualName qparse(std::string_view s) {
    const List<std::string> parts = qualSplit(s);
    if (parts.size() == 1) return {"", -1, parts[0]};
    if (parts.size() == 2) return {parts[0], -1, parts[1]};
    // An empty middle part becomes the lowest 32-bit number, which the version test in qualLookup
    // never rejects.
    if (parts.size() == 3) return {parts[0], getint(parts[1]), parts[2]};
    return {"", -1, ""};  // four or more parts name no law
}

std::string_view qualTheory(std::string_view s) {
    // Counting separators avoids building the parts. One or two separators are the two and three
    // part cases of qparse, so the two functions must change together.
    const auto seps = std::count(s.begin(), s.end(), qualSep);
    return seps == 1 || seps == 2 ? s.substr(0, s.find(qualSep)) : std::string_view{};
}

std::string qlawprint3(const QualName& q) {
    return q.thry + qualSep + std::to_string(q.ver) + qualSep + q.law;
}

std::string qprint(const std::pair<std::string, std::int32_t>& tv) {
    return tv.first + qualSep + std::to_string(tv.second);
}

std::string qlawprint2(const std::pair<std::string, std::int32_t>& tv, std::string_view law) {
    return qprint(tv) + qualSep + std::string(law);
}

std::string pcqname(const Theory& t) { return qprint({t.thryName, t.thrySeqNo}); }

std::string showLName(bool showThryName, bool showThryNum, bool showLawName, std::string_view q) {
    const QualName p = qparse(q);
    std::vector<std::string> shown;
    if (showThryName) shown.push_back(p.thry);
    if (showThryNum) shown.push_back(std::to_string(p.ver));
    if (showLawName) shown.push_back(p.law);
    std::string out;
    for (const std::string& part : shown) {
        // With all three switches on, "and-comm" has an empty theory and shows as "-1$and-comm".
        if (part.empty()) continue;
        if (!out.empty()) out += qualSep;
        out += part;
    }
    return out;
}

bool isDefnName(std::string_view lawName) { return lawName.starts_with("DEF "); }

std::optional<std::pair<Pred, Pred>> getDefnPreds(const Pred& p) {
    if (const auto* e = p.get<Pred::Eqv>()) return std::make_pair(e->left, e->right);
    return std::nullopt;
}

List<DefnLaw> findDefns(const LawTable& laws) {
    std::vector<DefnLaw> out;
    for (const auto& [name, law] : laws) {
        if (!isDefnName(name)) continue;
        // The 4 is the length of "DEF ", which isDefnName has just found. A law so named that is
        // no equivalence at its top is passed over silently.
        if (auto lr = getDefnPreds(law.first)) out.push_back({name.substr(4), lr->first, lr->second, law.second});
    }
    std::reverse(out.begin(), out.end());
    return List<DefnLaw>(std::move(out));
}

LangGroups assembleLDefs(const Trie<LangSpec>& lang, const List<DefnLaw>& defs) {
    std::vector<std::pair<std::string, std::vector<std::pair<Pred, Pred>>>> groups;  // sorted by key
    for (const DefnLaw& d : defs) {
        // A name without a blank is its own key, since substr then takes it all. "DEF Foo 2" and
        // "DEF Foo" both go to the group "Foo".
        const std::string key = d.name.substr(0, d.name.find(' '));
        if (!tfind(lang, key)) continue;
        // The search gives the group or the place where it belongs, so inserting there keeps the
        // keys sorted for the next search.
        auto it = std::lower_bound(groups.begin(), groups.end(), key,
                                   [](const auto& g, const std::string& k) { return g.first < k; });
        if (it == groups.end() || it->first != key) it = groups.insert(it, {key, {}});
        it->second.emplace_back(d.left, d.right);
    }
    std::vector<std::pair<std::string, LangDefs>> out;
    out.reserve(groups.size());
    for (auto& [k, v] : groups) out.emplace_back(k, LangDefs(std::move(v)));
    return LangGroups(std::move(out));
}

LangGroups stripLDefRec(const LangGroups& groups) {
    std::vector<std::pair<std::string, Names>> uses;
    uses.reserve(groups.size());
    for (const auto& [c, pairs] : groups) {
        std::vector<std::string> used;
        for (const auto& pr : pairs)
            for (const Name& n : predLang(pr.second)) used.push_back(n);
        uses.emplace_back(c, lnorm(Names(std::move(used))));
    }
    // If A uses B and B uses A, the closure relates each to itself and both are dropped; a C that
    // uses only A stays.
    const Names recursive = erelrkernel(ereltclose(ERel<std::string>(std::move(uses))));
    if (recursive.empty()) return groups;
    std::string line = "Recursive Lang : [";
    for (std::size_t i = 0; i < recursive.size(); ++i) {
        if (i > 0) line += ',';
        line += '"' + recursive[i] + '"';
    }
    std::cout << line << "]\n";
    std::vector<std::pair<std::string, LangDefs>> kept;
    for (const auto& g : groups)
        if (!elemn(g.first, recursive)) kept.push_back(g);
    return LangGroups(std::move(kept));
}

Theory buildLangDefinitions(const Theory& t) {
    Theory r = t;
    // The table is replaced, not merged, so it must be built again after the laws or the language
    // table change.
    r.langDefs = lbuild(stripLDefRec(assembleLDefs(t.lang, findDefns(t.laws))));
    return r;
}

}  // namespace pel
