#include "gui/theory_window/TheoryWindowGenerateCheck.h"

#include <algorithm>
#include <set>

#include "persist/Writers.h"

namespace pel {

namespace {

// The theory as its file holds it, whatever its version and level.
std::string savedText(Theory t) {
    t.thrySeqNo = 0;
    t.modified = ModLevel::Transient;
    return dumpPX(t);
}

// The keys of a that b lacks, in key order.
template <class V>
std::vector<std::string> addedKeys(const Trie<V>& a, const Trie<V>& b) {
    std::vector<std::string> out;
    for (const auto& e : trieFlatten("", a))
        if (!tlookup(b, e.first)) out.push_back(e.first);
    return out;
}

// The names of a's laws that no law of b carries, in a's order, each once.
std::vector<std::string> addedLaws(const LawTable& a, const LawTable& b) {
    std::set<std::string> known;
    for (const NamedLaw& l : b) known.insert(l.first);
    std::vector<std::string> out;
    for (const NamedLaw& l : a)
        if (known.insert(l.first).second) out.push_back(l.first);
    return out;
}

std::string counted(const std::vector<std::string>& names, const std::string& one, const std::string& many) {
    constexpr std::size_t kShown = 3;
    std::string out = std::to_string(names.size()) + " " + (names.size() == 1 ? one : many) + " (";
    for (std::size_t i = 0; i < names.size() && i < kShown; ++i) out += (i ? ", " : "") + names[i];
    if (names.size() > kShown) out += ", ...";
    return out + ")";
}

}  // namespace

bool sameTheoryContent(const Theory& a, const Theory& b) { return savedText(a) == savedText(b); }

TheoryExtras theoryExtras(const Theory& copy, const Theory& builtin) {
    TheoryExtras e;
    e.theorems = addedKeys(copy.theorems, builtin.theorems);
    e.laws = addedLaws(copy.laws, builtin.laws);
    e.conjectures = addedKeys(copy.conjectures, builtin.conjectures);
    // Anything else: the copy without its additions is not the built-in.
    Theory rest = copy;
    for (const std::string& n : e.theorems) rest.theorems = tblank(n, rest.theorems);
    for (const std::string& n : e.conjectures) rest.conjectures = tblank(n, rest.conjectures);
    // A conjecture proved has left the conjectures for the theorems.
    for (const auto& c : trieFlatten("", builtin.conjectures))
        if (!tlookup(copy.conjectures, c.first) && tlookup(copy.theorems, c.first))
            rest.conjectures = tupdate(c.first, c.second, rest.conjectures);
    std::vector<NamedLaw> kept;
    for (const NamedLaw& l : copy.laws)
        if (std::find(e.laws.begin(), e.laws.end(), l.first) == e.laws.end()) kept.push_back(l);
    rest.laws = LawTable(std::move(kept));
    rest.proofDeps = builtin.proofDeps;  // follows from the theorems
    e.otherChanges = !sameTheoryContent(rest, builtin);
    return e;
}

std::string extrasText(const TheoryExtras& e) {
    std::vector<std::string> parts;
    if (!e.theorems.empty()) parts.push_back(counted(e.theorems, "theorem", "theorems"));
    if (!e.laws.empty()) parts.push_back(counted(e.laws, "law", "laws"));
    if (!e.conjectures.empty()) parts.push_back(counted(e.conjectures, "conjecture", "conjectures"));
    if (parts.empty()) return "changes to its tables";
    if (e.otherChanges) parts.push_back("other changes");
    std::string out = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i) out += (i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return out;
}

}  // namespace pel
