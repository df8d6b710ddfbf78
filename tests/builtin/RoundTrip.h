// What the round trips of the built-in theories share: every built-in
// theory, the stack each is read against, and the one comparison.
#pragma once

#include <cctype>
#include <string>
#include <vector>

#include "core/Walk.h"
#include "theories/Theories.h"

namespace pel::roundtrip {

// Every built-in theory, the deepest first.
const std::vector<Theory>& builtinTheories();
// The theory on top of the built-in theories its syntax depends on, then
// the root theory.
List<Theory> stackOf(const Theory& t);

// The comparison: type annotations erased (the reader infers them afresh)
// and Evar n taken as Var n (the text has no spelling of its own for it).
struct Norm {
    Pred operator()(const Pred& p) const {
        return byForm(
            p, [&](const Pred::Obs& o) -> Pred { return Pred::Obs{Type::Tarb{}, (*this)(o.e)}; },
            [&](const Pred::Defd& o) -> Pred { return Pred::Defd{Type::Tarb{}, (*this)(o.e)}; },
            [&](const Pred::TypeOf& o) -> Pred { return Pred::TypeOf{Type::Tarb{}, (*this)(o.e), o.asserted}; },
            [&](const auto&) -> Pred { return mapChildren(p, *this); });
    }
    Expr operator()(const Expr& e) const {
        return byForm(
            e, [&](const Expr::Evar& v) -> Expr { return Expr::Var{v.name}; },
            [&](const auto&) -> Expr { return mapChildren(e, *this); });
    }
    Type operator()(const Type& t) const { return t; }
};

// The stated loss of the name rule: a name unknown to the theories that
// does not begin with an upper-case letter reads as an observation, so a
// predicate variable so named comes back as Obs (Var n).
struct NameRule {
    Pred operator()(const Pred& p) const {
        return byForm(
            p,
            [&](const Pred::Pvar& v) -> Pred {
                if (!v.name.empty() && !std::isupper(static_cast<unsigned char>(v.name.front())))
                    return Pred::Obs{Type::Tarb{}, Expr::Var{v.name}};
                return p;
            },
            [&](const auto&) -> Pred { return mapChildren(p, *this); });
    }
    Expr operator()(const Expr& e) const { return mapChildren(e, *this); }
    Type operator()(const Type& t) const { return t; }
};

// A side condition as the reader gives it back: the parts of a conjunction
// in reverse order of writing.
SideCond readBackOrder(const SideCond& sc);

}  // namespace pel::roundtrip
