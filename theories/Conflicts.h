// Bundle reconciliation: a theory's text version meets its saved version.
// Laws, predicate, constant and expression definitions and observations
// changed or dropped in the text version are conflicts; the saved theorems
// carry over, and every theorem whose proof
// uses a conflicting law (as a step or as the law a Reduce-Law proof starts
// from, in any section, case splits included) or definition (a fold of it,
// or "r", "R", "X" or "a" with its name at the focus) goes back to being a
// conjecture, in the new theory and in the theories set aside above it. A
// definition whose body names a conflicting one counts as conflicting, and
// a demoted theorem, no longer a law, is a conflict for the theorems that
// cite it. A law's pattern reads a constant's value as it matches (k
// matches 1 where k is 1), and a predicate's definition written out, with
// no step naming it, so a changed or dropped constant, expression or
// predicate demotes every theorem whose goal (or its side condition) writes
// it, or a definition whose body reaches it; so does an observation dropped,
// retyped or added, as a law reads the observations declared in its theory
// and beneath it, the others as meta-variables (and ";" hides observations
// alone); and as a side condition's
// free-variable set expands a construct's definition, a changed or dropped definition law
// ("DEF asg 1") demotes every theorem whose goal writes the construct, or
// one whose definition, or a predicate definition, uses it.
//
// A recorded law name refers to a conflicting law l when it reads (qparse)
// as law l of the reconciled theory or of no named theory, any version:
//
//     conflict Del-LW(c) in theory "T":  "T$3$c", "T$c" and "c" use it;
//     "Logic$0$c" does not.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "core/List.h"
#include "engine/Laws.h"
#include "theories/ProofTypes.h"
#include "theories/Theories.h"

namespace pel {

enum class ChangeKind : std::uint8_t { Del, Add, Mod };
enum class ComponentKind : std::uint8_t { TD, CD, ED, PD, OB, PR, LNG, TY, LW };

struct Conflict {
    ChangeKind change = ChangeKind::Mod;
    ComponentKind component = ComponentKind::LW;
    std::string name;
    friend bool operator==(const Conflict&, const Conflict&) = default;
    friend auto operator<=>(const Conflict&, const Conflict&) = default;
};
using Conflicts = List<Conflict>;

std::string textOf(const Conflict& c);  // Mod-LW(x)

// (theory name, the names of its theorems demoted and of its laws gone, sorted).
using Impact = std::pair<std::string, Names>;
// "[(\"T\",[\"t1\",\"t2\"]),(\"U\",[])]".
std::string impactListText(const List<Impact>& is);

// less: none; equal: Mod-LW; greater: Del-LW.
Conflicts lawConflict(std::strong_ordering ord, const std::string& name);
bool sameLaw(const Law& a, const Law& b);

using LawEq = bool (*)(const Law&, const Law&);
using ConflictMaker = Conflicts (*)(std::strong_ordering, const std::string&);
// The conflicts between two law lists sorted by name (new, old).
Conflicts conflictLookup(LawEq eq, ConflictMaker cf, const LawTable& news, const LawTable& olds);

// [n] when the proof relies on a conflicting law of the theory `reconciled`.
Names assessProofConflicts(const Conflicts& cs, const std::string& reconciled, const std::pair<std::string, Proof>& thm);
// The conflicts name laws of the theory `reconciled` (t's own name when not
// given): t's theorems that use them are demoted.
std::pair<Theory, Impact> assessConflictImpact(const Conflicts& cs, const Theory& t);
std::pair<Theory, Impact> assessConflictImpact(const Conflicts& cs, const std::string& reconciled, const Theory& t);

// Del-PD and Mod-PD, in name order.
Conflicts defConflicts(const Trie<Pred>& news, const Trie<Pred>& olds);
// Del-CD and Mod-CD (constants) or Del-ED and Mod-ED (expressions), as k
// says, in name order.
Conflicts termConflicts(ComponentKind k, const Trie<Expr>& news, const Trie<Expr>& olds);
// Del-OB, Mod-OB and Add-OB (observations dropped, of another type or
// added), in name order.
Conflicts obsConflicts(const Trie<Type>& news, const Trie<Type>& olds);
// The law conflicts, then the predicate, constant and expression definition
// conflicts, then the observation conflicts.
Conflicts theoryConflicts(const Theory& news, const Theory& olds);
// The theories with their theorems demoted, as above, when the theory olds
// is replaced by news; an impact per theory, in order. The theorems of olds
// that news does not hold as they were go too, and with every theorem gone
// or demoted goes each law of that name and statement in another theory
// than news that holds no such theorem itself (a law Make Law copied from
// it), the theorems citing that law following: the impact of a theory names
// its theorems demoted and its laws gone.
std::pair<TheoryStack, List<Impact>> demoteAbove(const Conflicts& cs, const Theory& news, const Theory& olds,
                                                 const TheoryStack& theories);

// The theory without the laws made from its theorem n as p states it (n's
// laws of that statement).
Theory withoutLawOf(const Theory& t, const std::string& n, const Proof& p);

struct Reconciled {
    Theory theory;
    TheoryStack others;
    Conflicts conflicts;
    List<Impact> impacts;
};
Reconciled reconcileBundle(const Theory& textVersion, const Theory& savedVersion, const TheoryStack& others);

// Stable sort by law name.
LawTable nameOrder(const LawTable& laws);

}  // namespace pel
