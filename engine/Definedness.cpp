#include "engine/Definedness.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Walk.h"
#include "engine/Candidates.h"
#include "engine/NameLists.h"

namespace pel {
namespace {

bool isPartialOperator(const Name& n) {
    static constexpr std::array<std::string_view, 9> kPartial{"/", "div", "mod", "hd", "tl", "frnt", "lst", "ix", "--"};
    return std::find(kPartial.begin(), kPartial.end(), n) != kPartial.end();
}

struct UndefinedWalk {
    bool found = false;
    void operator()(const Pred& p) {
        if (!found) eachChild(p, *this);
    }
    void operator()(const Expr& e) {
        if (found) return;
        byForm(
            e,
            [&](const Expr::App& x) {
                if (isPartialOperator(x.fn)) found = true;
                else eachChild(x, *this);
            },
            [&](const Expr::Bin& x) {
                if (isPartialOperator(x.op)) found = true;
                else eachChild(x, *this);
            },
            [&](const Expr::The&) { found = true; }, [&](const Expr::Eerror&) { found = true; },
            [&](const auto& x) { eachChild(x, *this); });
    }
};

// Whether the expression name v occurs anywhere in a term (as a variable,
// a meta-variable or a substituted name).
struct MentionWalk {
    const Name& v;
    bool found = false;
    void targets(const ESubst& s) {
        for (const auto& [n, r] : s.vsubs)
            if (n == v) found = true;
        for (const auto& [n, r] : s.lsubs)
            if (n == v) found = true;
    }
    void operator()(const Pred& p) {
        if (found) return;
        byForm(
            p,
            [&](const Pred::Sub& x) {
                targets(x.sub);
                eachChild(x, *this);
            },
            [&](const Pred::Peabs& x) {
                if (x.var == v) found = true;
                eachChild(x, *this);
            },
            [&](const auto& x) { eachChild(x, *this); });
    }
    void operator()(const Expr& e) {
        if (found) return;
        byForm(
            e, [&](const Expr::Var& x) { found = found || x.name == v; },
            [&](const Expr::Evar& x) { found = found || x.name == v; },
            [&](const Expr::Esub& x) {
                targets(x.sub);
                eachChild(x, *this);
            },
            [&](const auto& x) { eachChild(x, *this); });
    }
};

template <class T>
bool mentions(const T& t, const Name& v) {
    MentionWalk w{v};
    w(t);
    return w.found;
}

// How v occurs in an expression: not at all, only as a strict operand
// (the expression is undefined when v's term is), or somewhere else.
enum class Occurs : std::uint8_t { No, Strict, Other };

Occurs occurs(const Expr& e, const Name& v) {
    auto strictParts = [&](const auto& x) {
        Occurs o = Occurs::No;
        eachChild(x, [&](const Expr& c) {
            if (o == Occurs::Other) return;
            const Occurs c1 = occurs(c, v);
            if (c1 != Occurs::No) o = c1;
        });
        return o;
    };
    return byForm(
        e, [&](const Expr::Var& x) { return x.name == v ? Occurs::Strict : Occurs::No; },
        [&](const Expr::Evar& x) { return x.name == v ? Occurs::Strict : Occurs::No; },
        [&](const Expr::Prod& x) { return strictParts(x); }, [&](const Expr::App& x) { return strictParts(x); },
        [&](const Expr::Bin& x) { return strictParts(x); }, [&](const Expr::Equal& x) { return strictParts(x); },
        [&](const Expr::Set& x) { return strictParts(x); }, [&](const Expr::Seq& x) { return strictParts(x); },
        [&](const Expr::Efocus& x) { return occurs(x.focus, v); },
        [&](const auto&) { return mentions(e, v) ? Occurs::Other : Occurs::No; });
}

// The law with every atom over v FALSE, the constants folded; none where v
// stands somewhere this reading does not follow.
struct UndefinedReading {
    const Name& v;
    bool lost = false;
    bool touched = false;  // an atom read FALSE

    Pred atom(const Pred& p, const Expr& e) {
        switch (occurs(e, v)) {
            case Occurs::No: return p;
            case Occurs::Strict: touched = true; return Pred::FALSE{};
            case Occurs::Other: break;
        }
        lost = true;
        return p;
    }

    Pred operator()(const Pred& p) {
        if (lost) return p;
        return byForm(
            p, [&](const Pred::Obs& x) { return atom(p, x.e); }, [&](const Pred::Defd& x) { return atom(p, x.e); },
            [&](const Pred::Not& x) { return notOf((*this)(x.p)); },
            [&](const Pred::And& x) { return junction(x.ps, true); },
            [&](const Pred::Or& x) { return junction(x.ps, false); },
            [&](const Pred::Imp& x) { return implication((*this)(x.left), (*this)(x.right)); },
            [&](const Pred::Eqv& x) { return equivalence((*this)(x.left), (*this)(x.right)); },
            [&](const Pred::If& x) {
                const Pred c = (*this)(x.cond), t = (*this)(x.then), f = (*this)(x.els);
                if (c.kind() == Pred::kTRUE || t == f) return t;
                if (c.kind() == Pred::kFALSE) return f;
                return Pred(Pred::If{c, t, f});
            },
            [&](const Pred::NDC& x) { return junction(List<Pred>{x.left, x.right}, false); },
            [&]<BindsQVars N>(const N& x) { return quantified(p, x); },
            [&](const auto&) {
                if (mentions(p, v)) lost = true;
                return p;
            });
    }

    template <class N>
    Pred quantified(const Pred& p, const N& x) {
        if (hasName(x.qs.vars, v) || hasName(x.qs.lvars, v)) return p;
        const Pred r = (*this)(x.rng), b = (*this)(x.body);
        const bool all = p.kind() == Pred::kForall;
        if (all && (r.kind() == Pred::kFALSE || b.kind() == Pred::kTRUE)) return Pred::TRUE{};
        if (!all && (r.kind() == Pred::kFALSE || b.kind() == Pred::kFALSE)) return Pred::FALSE{};
        N y = x;
        y.rng = r;
        y.body = b;
        return Pred(std::move(y));
    }

    static Pred notOf(const Pred& a) {
        if (a.kind() == Pred::kTRUE) return Pred::FALSE{};
        if (a.kind() == Pred::kFALSE) return Pred::TRUE{};
        if (const auto* n = a.get<Pred::Not>()) return n->p;
        return Pred::Not{a};
    }

    Pred junction(const List<Pred>& ps, bool conj) {
        const Pred::Kind unit = conj ? Pred::kTRUE : Pred::kFALSE;
        std::vector<Pred> kept;
        for (const Pred& q : ps) {
            const Pred r = (*this)(q);
            if (r.kind() == unit) continue;
            if (r.kind() == Pred::kTRUE || r.kind() == Pred::kFALSE) return r;
            kept.push_back(r);
        }
        if (kept.empty()) return conj ? Pred(Pred::TRUE{}) : Pred(Pred::FALSE{});
        if (kept.size() == 1) return kept.front();
        if (conj) return Pred::And{List<Pred>(std::move(kept))};
        return Pred::Or{List<Pred>(std::move(kept))};
    }

    static Pred implication(const Pred& a, const Pred& b) {
        if (a.kind() == Pred::kFALSE || b.kind() == Pred::kTRUE || a == b) return Pred::TRUE{};
        if (a.kind() == Pred::kTRUE) return b;
        if (b.kind() == Pred::kFALSE) return notOf(a);
        return Pred::Imp{a, b};
    }

    static Pred equivalence(const Pred& a, const Pred& b) {
        if (a == b) return Pred::TRUE{};
        if (a.kind() == Pred::kTRUE) return b;
        if (b.kind() == Pred::kTRUE) return a;
        if (a.kind() == Pred::kFALSE) return notOf(b);
        if (b.kind() == Pred::kFALSE) return notOf(a);
        return Pred::Eqv{a, b};
    }
};

// Whether the law keeps its meaning with v's term undefined, used whole:
// no atom over v (the law itself), or the reading is TRUE.
bool wholeKeeps(const Pred& law, const Name& v) {
    UndefinedReading r{v};
    const Pred out = r(law);
    return !r.lost && (!r.touched || out.kind() == Pred::kTRUE);
}

// The same for the uses that replace one side by the other: an
// equivalence's sides read alike.
bool sidesKeep(const Pred& law, const Name& v) {
    if (const auto* e = law.get<Pred::Eqv>()) {
        UndefinedReading r{v};
        const Pred left = r(e->left), right = r(e->right);
        return !r.lost && (!r.touched || left == right);
    }
    if (law.kind() == Pred::kObs) {
        if (const auto q = exprEquation(law)) {
            const Occurs l = occurs(q->l, v), r = occurs(q->r, v);
            return l == r && l != Occurs::Other;
        }
    }
    return wholeKeeps(law, v);
}

struct ExprNames {
    std::vector<Name> found;
    void operator()(const Pred& p) { eachChild(p, *this); }
    void operator()(const Expr& e) {
        byForm(
            e, [&](const Expr::Var& x) { found.push_back(x.name); },
            [&](const Expr::Evar& x) { found.push_back(x.name); }, [&](const auto& x) { eachChild(x, *this); });
    }
};

}  // namespace

bool mayBeUndefined(const Expr& e) {
    UndefinedWalk w;
    w(e);
    return w.found;
}

LawDefinedness lawDefinedness(const Pred& law) {
    ExprNames w;
    w(law);
    std::sort(w.found.begin(), w.found.end());
    w.found.erase(std::unique(w.found.begin(), w.found.end()), w.found.end());
    std::vector<Name> whole, sides;
    for (const Name& v : w.found) {
        if (!wholeKeeps(law, v)) whole.push_back(v);
        if (!sidesKeep(law, v)) sides.push_back(v);
    }
    return LawDefinedness{Names(std::move(whole)), Names(std::move(sides))};
}

bool bindsDefinedTerms(const Binding& b, const Names& names) {
    for (const Name& n : names)
        if (const Expr* e = tfind(b.ebinds, n); e && mayBeUndefined(*e)) return false;
    return true;
}

bool keepsDefinedness(const Pred& law, MatchType mt, const Binding& b) {
    return bindsDefinedTerms(b, definedIn(lawDefinedness(law), mt));
}

Names undefinedWitnesses(const ESubst& w) {
    std::vector<Name> out;
    for (const auto& [n, e] : w.vsubs)
        if (mayBeUndefined(e)) out.push_back(n);
    return Names(std::move(out));
}

}  // namespace pel
