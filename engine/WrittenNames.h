// The names a term writes and binds, and fresh names for binders.
//
// writtenNames and quantifiedNames read a term as text: every name it
// writes, bound or free, and every name its quantifier lists bind. Holdings
// says which names something may hold (some listed, and for a meta-variable
// any name but some); freshBinderName picks a name it cannot hold
// (engine/BinderNames.h computes what the values of a law's match may hold).
#pragma once

#include <optional>
#include <vector>

#include "core/Datatypes.h"

namespace pel {

// Every name a term writes as a variable, bound or free: variables,
// quantified names, substituted names, construct variables, the variable of
// Peabs. Sorted, each once.
Names writtenNames(const Pred& p);
Names writtenNames(const Expr& e);
// Whether a term writes a dashed name (a post variable) anywhere; allocates
// nothing.
bool writesDashedName(const Pred& p);

// The names the quantifier lists of a term bind (ordinary and list
// variables). Sorted, each once.
Names quantifiedNames(const Pred& p);

// The names a value (or several) may hold free: some listed, and for each
// meta-variable of the goal among them, every name but those the goal's side
// condition rules out for it.
struct Holdings {
    Names names;                   // sorted
    std::vector<Names> anyBut;     // one list per meta-variable: the names it cannot hold (sorted)
    bool mayHold(const Name& n) const;
    void add(const Holdings& h);
};

// v when h cannot hold it, else the first of root(v) followed by 0, 1, 2,
// ... that h cannot hold (root: the leading letters of v); none when a
// meta-variable of h may hold every such name.
std::optional<Name> freshBinderName(const Name& v, const Holdings& h);

// The names sorted, each once.
Names sortedOnce(std::vector<Name> ns);

// Not empty and ending in "'".
bool isPostVariable(const Name& n);

}  // namespace pel
