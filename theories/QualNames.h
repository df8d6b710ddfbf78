// Qualified law names and language definitions.
//
// A qualified name is a law name, theory "$" law, or theory "$" version "$"
// law; qparse reads it into (theory, version, law), an absent theory being
// "" and an absent version -1:
//
//     qparse("Logic$0$and-comm")  = ("Logic", 0, "and-comm")
//     qparse("t$l")               = ("t", -1, "l")
//     qparse("t$$l")              = ("t", -2147483648, "l")   (empty version)
//     qparse("a$b$c$d")           = ("", -1, "")              (names no law)
//
// Language definitions: laws named "DEF " c ... whose predicate is an
// equivalence define the construct c of the theory's own language table;
// constructs defined through themselves get no definition.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/Datatypes.h"
#include "core/List.h"
#include "core/Tables.h"
#include "engine/Laws.h"
#include "theories/Theories.h"

namespace pel {

// ---- Qualified names -------------------------------------------------------------------

inline constexpr char qualSep = '$';

// A parsed qualified name.
struct QualName {
    std::string thry;
    std::int32_t ver = -1;
    std::string law;
    friend bool operator==(const QualName&, const QualName&) = default;
    friend auto operator<=>(const QualName&, const QualName&) = default;
};

bool validQName(std::string_view s);  // holds no '$'
// The parts between '$'s, empty parts included: "" gives [""], "$" gives ["", ""].
List<std::string> qualSplit(std::string_view s);
QualName qparse(std::string_view s);
// The theory part of qparse(s), as a view into s: the text before the first
// '$' when s has two or three parts, else "".
std::string_view qualTheory(std::string_view s);

std::string qlawprint3(const QualName& q);                                  // t$v$l
std::string qprint(const std::pair<std::string, std::int32_t>& tv);         // t$v
std::string qlawprint2(const std::pair<std::string, std::int32_t>& tv, std::string_view law);
std::string pcqname(const Theory& t);                                       // name$version

// name "$" the printed form of the value.
template <class V>
std::string ctxtEntryFullName(std::string_view name, const V& v) {
    if constexpr (std::is_integral_v<V>)
        return std::string(name) + qualSep + std::to_string(v);
    else
        return std::string(name) + qualSep + std::string(v);
}

// The display form under the three switches of the match display settings:
// the theory, the version and the law name, each when its switch is on,
// empty texts dropped, joined by "$". A name without a version shows -1.
std::string showLName(bool showThryName, bool showThryNum, bool showLawName, std::string_view q);

// The first value f(law, theory) present, from the top, over the theories
// named q.thry (any when empty) whose version is at least q.ver.
template <class V>
std::optional<V> qualLookup(const QualName& q,
                            const std::function<std::optional<V>(const std::string&, const Theory&)>& f,
                            const TheoryStack& s) {
    for (const Theory& t : s) {
        if (!(q.thry.empty() || q.thry == t.thryName) || q.ver > t.thrySeqNo) continue;
        if (auto v = f(q.law, t)) return v;
    }
    return std::nullopt;
}

// ---- Language definitions ------------------------------------------------------------------

struct DefnLaw {
    std::string name;  // the law name without "DEF "
    Pred left;
    Pred right;
    SideCond sc;
};
using LangGroups = List<std::pair<std::string, LangDefs>>;

bool isDefnName(std::string_view lawName);  // begins with "DEF "
std::optional<std::pair<Pred, Pred>> getDefnPreds(const Pred& p);
// The definitions of a table, in the reverse of the table's order.
List<DefnLaw> findDefns(const LawTable& laws);
// Grouped by construct (the name up to its first blank) in key order, each
// group in the order given; names that are not constructs of lang dropped.
LangGroups assembleLDefs(const Trie<LangSpec>& lang, const List<DefnLaw>& defs);
// Without the constructs that reach themselves through their definitions;
// when there are any, writes "Recursive Lang : " and their names in list
// form (["A","B"]) as a line on standard output.
LangGroups stripLDefRec(const LangGroups& groups);
Theory buildLangDefinitions(const Theory& t);

}  // namespace pel
