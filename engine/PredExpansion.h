// Named predicates replaced by their definitions ("R", the fold's
// comparison), read lexically: a definition's names are the theory's
// wherever the defined name is written, so no binder captures them. Every
// predicate part is walked, a construct's elements included; a predicate
// substitution's body (which it would reach into) and expressions are
// left as written.
//
// A binder of predicate names (abstraction, Pforall, Pexists, predicate
// set comprehension) in the predicate expanded is renamed apart when a
// definition expanded beneath it uses one of its names; the name kept
// otherwise:
//
//     !! DIV @ II    expands to    !! DIV0 @ DIV \/ ...    (DIV expanded too)
//
// Names bound around the predicate (a focused part, for the binders around
// the focus) cannot be renamed from here: where the predicate writes such a
// name it stands for the binder's variable and is not expanded; where a
// definition expanded in it uses one free (after expanding what the
// definitions define, in the parts left as written too), the name is
// reported as captured.
#pragma once

#include <functional>

#include "core/Datatypes.h"
#include "core/Tables.h"

namespace pel {

struct PredExpansion {
    Pred pred;
    Names captured;  // names bound around that an expanded definition uses free, sorted
};

// The predicate with named predicates replaced by their definitions (the
// first table holding the name wins), each definition passed through tidy
// before it is expanded in turn; tidy is applied to the whole result too.
// A name is not expanded again inside its own definition. A focus becomes
// the marker "Cannot-expand-pfocus" applied to it. bound: the names bound
// around p; avoid: further names a renamed binder must not take (those of
// the goal around p). A renamed binder takes the name's root and a counter,
// none of the names defined, used by the definitions, written in p, bound
// around it or in avoid.
PredExpansion expandPredAt(const std::function<Pred(const Pred&)>& tidy, const List<Trie<Pred>>& defs,
                           const Pred& p, const Names& bound, const Names& avoid);

Pred expandPred(const std::function<Pred(const Pred&)>& tidy, const List<Trie<Pred>>& defs, const Pred& p);
// The same with the names bound around p.
Pred expandPred(const std::function<Pred(const Pred&)>& tidy, const List<Trie<Pred>>& defs, const Pred& p,
                const Names& bound);

}  // namespace pel
