// Theories: the operations on the record that holds a theory's definitions,
// laws, conjectures and theorems (`Theory`, declared with the proof values in
// theories/ProofTypes.h, since each holds the other); the names of the system's own
// theories; lookups in one theory and lists over a stack of theories (top
// first); the small updates. Every update returns a new value.
//
//     Theory t = nmdNullPrfCtxt("Sets");     // version 0, Transient, empty
//     TheoryStack s = addLaw("L", law, TheoryStack{t, rootTheory()});
//     // s[0] has ("L", law) in front of its laws and is at level Upgrade.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/Datatypes.h"
#include "core/Heuristics.h"
#include "core/List.h"
#include "core/Precedences.h"
#include "core/Tables.h"
#include "core/Utilities.h"
#include "engine/Laws.h"
#include "engine/PartialNames.h"
#include "theories/ProofTypes.h"

namespace pel {

const char* showModLevel(ModLevel m);  // the constructor name

// ---- Special names ---------------------------------------------------------------------

inline constexpr char sptPrefix = '_';
inline constexpr std::string_view rootName = "_ROOT";
inline constexpr std::string_view hypPrefix = "_HYP_";
inline constexpr std::string_view pltPrefix = "_PLT_";
inline constexpr std::string_view theoryObservables = "_observables";

std::string pltName(std::string_view n);  // "_PLT_" n

bool isSPTName(std::string_view n);  // not empty, begins with '_'
bool isSPCName(std::string_view n);  // the same test
bool isSTDName(std::string_view n);  // not empty, does not begin with '_'
bool isHYPName(std::string_view n);  // begins with "_HYP_"
bool isSPC(const Theory& t);
bool isSTD(const Theory& t);
bool isHYP(const Theory& t);
bool isPLT(const Theory& t);         // name begins with "_PLT_"

// ---- Construction ------------------------------------------------------------------------

Theory nmdNullPrfCtxt(const std::string& name);
const Theory& nullPrfCtxt();  // named "null"
const Theory& rootTheory();   // "_ROOT": the logical precedences and operator types only
Theory newPLT(const std::string& n);  // nmdNullPrfCtxt(pltName(n))

// ---- Lookups in one theory ------------------------------------------------------------------

std::optional<Proof> theoremsLkp(std::string_view n, const Theory& t);
std::optional<Law> conjecturesLkp(std::string_view n, const Theory& t);
std::optional<Pred> predsLkp(std::string_view n, const Theory& t);
std::optional<Expr> exprsLkp(std::string_view n, const Theory& t);
std::optional<Type> typesLkp(std::string_view n, const Theory& t);
std::optional<Law> lawsLkp(const std::string& n, const Theory& t);  // first entry of the name

Names getObservables(const Theory& t);  // keys of obs
Names lawNames(const Theory& t);        // sorted, repeats kept
Trie<Type> obstypes(const Theory& t);   // obs merged with types, types winning

// For sorted lists: every element of xs is matched by a distinct equal
// element of ys ([a, a] is not within [a, b]).
template <class T>
bool within(const List<T>& xs, const List<T>& ys) {
    return subsetOf(xs, ys);
}

// Every law name is a theorem name (a repeated law name never is).
bool isFullyVerified(const Theory& t);

// ---- Lists over a stack, top first -------------------------------------------------------------

List<Trie<Pred>> envPreds(const TheoryStack& s);
List<Trie<Expr>> envExprs(const TheoryStack& s);
List<Trie<Expr>> envConsts(const TheoryStack& s);
List<Trie<Type>> envTypeDefs(const TheoryStack& s);
List<Trie<Type>> envTypes(const TheoryStack& s);
List<Trie<Type>> envObs(const TheoryStack& s);
List<LawTable> envLaws(const TheoryStack& s);
List<Trie<Law>> envConj(const TheoryStack& s);
List<Trie<Proof>> envThms(const TheoryStack& s);
List<Trie<LangDefs>> envLDefs(const TheoryStack& s);
List<Trie<Type>> envAllTypes(const TheoryStack& s);  // obstypes of each
// The names of s whose values may be undefined (partialNames,
// engine/Definedness.h).
PartialNames stackPartialNames(const TheoryStack& s);

// (theory name, table) per theory.
template <class F>
auto penamed(F&& select, const Theory& t) {
    return std::make_pair(t.thryName, select(t));
}
List<std::pair<std::string, Trie<Type>>> envNmdCtxtTypes(const TheoryStack& s);
List<std::pair<std::string, Trie<Expr>>> envNmdCtxtExprs(const TheoryStack& s);
List<std::pair<std::string, Trie<Pred>>> envNmdCtxtPreds(const TheoryStack& s);
List<std::pair<std::string, LawTable>> envNmdCtxtLaws(const TheoryStack& s);
List<std::pair<std::string, Trie<Law>>> envNmdCtxtConj(const TheoryStack& s);
List<std::pair<std::string, Trie<Proof>>> envNmdCtxtThms(const TheoryStack& s);

// The predicate with its types inferred against the stack's type tables.
Pred fixType(const TheoryStack& s, const Pred& p);

// ---- Updates ---------------------------------------------------------------------------------

// The top theory gets (name, law) in front of its laws and level Upgrade.
// An empty stack comes back unchanged.
TheoryStack addLaw(const std::string& name, const Law& law, const TheoryStack& s);
Trie<Law> addConjecture(std::string_view name, const Law& law, const Theory& t);
Trie<Law> remConjecture(std::string_view name, const Theory& t);
// The top theory with its theorems (conjectures) replaced; an empty stack
// comes back unchanged.
TheoryStack setTopTheorems(const Trie<Proof>& thms, const TheoryStack& s);
TheoryStack setTopConjectures(const Trie<Law>& conjs, const TheoryStack& s);
// The conjectures without every name the theorem table holds.
Trie<Law> removeTheorems(const Trie<Proof>& thms, const Trie<Law>& conjs);

}  // namespace pel
