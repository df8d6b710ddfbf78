#include "engine/Definedness.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "core/Walk.h"
#include "engine/Candidates.h"
#include "engine/NameLists.h"
#include "engine/SubParts.h"

namespace pel {
namespace {

bool isPartialOperator(const Name& n) {
    static constexpr std::array<std::string_view, 9> kPartial{"/", "div", "mod", "hd", "tl", "frnt", "lst", "ix", "--"};
    return std::find(kPartial.begin(), kPartial.end(), n) != kPartial.end();
}

// Whether e's own head may make it undefined: a partial operator or
// function, a definite description, an error or a partial value's name.
bool partialHead(const Expr& e, const PartialNames& partial = {}) {
    if (const auto* x = e.get<Expr::App>())
        return isPartialOperator(x->fn) || partial.function(x->fn) || partial.value(x->fn);
    if (const auto* x = e.get<Expr::Var>()) return partial.value(x->name);
    if (const auto* x = e.get<Expr::Evar>()) return partial.value(x->name);
    if (const auto* x = e.get<Expr::Bin>()) return isPartialOperator(x->op);
    return e.kind() == Expr::kThe || e.kind() == Expr::kEerror;
}

struct UndefinedWalk {
    const PartialNames& partial;
    bool found = false;
    void operator()(const Pred& p) {
        if (!found) eachChild(p, *this);
    }
    void operator()(const Expr& e) {
        if (found) return;
        if (partialHead(e, partial)) found = true;
        // A focus inside the term (a replacement being edited): the whole
        // term it stands in, not the focused part alone.
        else if (const auto* f = e.get<Expr::Efocus>()) (*this)(unfocusTopE(*f));
        else eachChild(e, *this);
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

// How the terms a reading takes as undefined occur in an expression: not at
// all, only as strict operands (the expression is undefined when one is),
// or somewhere else.
enum class Occurs : std::uint8_t { No, Strict, Other };

template <class R>
Occurs occurs(const Expr& e, const R& reading) {
    if (reading.hit(e)) return Occurs::Strict;
    auto strictParts = [&](const auto& x) {
        Occurs o = Occurs::No;
        eachChild(x, [&](const Expr& c) {
            if (o == Occurs::Other) return;
            const Occurs c1 = occurs(c, reading);
            if (c1 != Occurs::No) o = c1;
        });
        return o;
    };
    return byForm(
        e, [&](const Expr::Var&) { return Occurs::No; }, [&](const Expr::Evar&) { return Occurs::No; },
        [&](const Expr::Prod& x) { return strictParts(x); }, [&](const Expr::App& x) { return strictParts(x); },
        [&](const Expr::Bin& x) { return strictParts(x); }, [&](const Expr::Equal& x) { return strictParts(x); },
        [&](const Expr::Set& x) { return strictParts(x); }, [&](const Expr::Seq& x) { return strictParts(x); },
        [&](const Expr::Efocus& x) { return occurs(x.focus, reading); },
        [&](const auto&) { return reading.mentioned(e) ? Occurs::Other : Occurs::No; });
}

// The reading of one meta-variable's term undefined: its atoms read FALSE,
// a binder of it shadows it.
struct VarUndefined {
    const Name& v;
    bool hit(const Expr& e) const {
        const auto* x = e.get<Expr::Var>();
        const auto* m = e.get<Expr::Evar>();
        return (x && x->name == v) || (m && m->name == v);
    }
    template <class T>
    bool mentioned(const T& t) const { return mentions(t, v); }
    bool readsDefd() const { return true; }
    bool shadowedBy(const QVars& qs) const { return hasName(qs.vars, v) || hasName(qs.lvars, v); }
    bool followsBinders() const { return true; }
    std::optional<bool> decided(const Pred&) const { return std::nullopt; }
};

// The reading of some of the law's own partial terms undefined (the
// meta-variables defined): the observations over them read FALSE; DEFD is
// left as it is (the domain laws state it), and a quantifier over such a
// term is not followed. An atom that states such a term's domain reads as
// the term's undefinedness decides it: with hd xs undefined, xs = [] is
// TRUE, xs /= [] and a non-empty type assertion of xs FALSE; with e1 / e2
// undefined, e2 = 0 is TRUE; with e1 -- e2 undefined, e2 <<= e1 is FALSE.
struct TermsUndefined {
    const std::vector<Expr>& undefined;
    bool hit(const Expr& e) const { return std::find(undefined.begin(), undefined.end(), e) != undefined.end(); }
    template <class T>
    bool mentioned(const T& t) const;
    bool readsDefd() const { return false; }
    bool shadowedBy(const QVars&) const { return false; }
    bool followsBinders() const { return false; }
    std::optional<bool> decided(const Pred& atom) const {
        for (const Expr& t : undefined)
            if (const std::optional<bool> d = decidedBy(t, atom)) return d;
        return std::nullopt;
    }

private:
    // The sequence whose emptiness makes t undefined, or the divisor whose
    // zero does, or the prefix of a subtraction.
    static std::optional<bool> decidedBy(const Expr& t, const Pred& atom) {
        if (const auto* a = t.get<Expr::App>()) {
            const Expr* seq = nullptr;
            if (a->fn == "hd" || a->fn == "tl" || a->fn == "frnt" || a->fn == "lst") seq = &a->arg;
            const auto* ix = a->fn == "ix" ? a->arg.get<Expr::Prod>() : nullptr;
            if (ix && ix->es.size() == 2 && ix->es[1] == Expr(Expr::Num{1})) seq = &ix->es[0];
            if (!seq) return std::nullopt;
            if (const auto* ty = atom.get<Pred::TypeOf>(); ty && ty->e == *seq && ty->asserted.is<Type::Tseqp>())
                return false;
            return comparedWith(atom, *seq, Expr(Expr::Seq{}));
        }
        if (const auto* b = t.get<Expr::Bin>()) {
            if (b->op == "/" || b->op == "div" || b->op == "mod")
                return comparedWith(atom, b->right, Expr(Expr::Num{0}));
            if (b->op == "--") {
                const auto* o = atom.get<Pred::Obs>();
                const auto* pre = o ? o->e.get<Expr::Bin>() : nullptr;
                if (pre && pre->op == "<<=" && pre->left == b->right && pre->right == b->left) return false;
            }
        }
        return std::nullopt;
    }

    // TRUE for x = v (either way round), FALSE for x /= v; else nothing.
    static std::optional<bool> comparedWith(const Pred& atom, const Expr& x, const Expr& v) {
        const auto* o = atom.get<Pred::Obs>();
        if (!o) return std::nullopt;
        if (const auto* e = o->e.get<Expr::Equal>())
            if ((e->left == x && e->right == v) || (e->left == v && e->right == x)) return true;
        if (const auto* n = o->e.get<Expr::Bin>(); n && n->op == "/=")
            if ((n->left == x && n->right == v) || (n->left == v && n->right == x)) return false;
        return std::nullopt;
    }
};

struct HitWalk {
    const TermsUndefined& r;
    bool found = false;
    void operator()(const Pred& p) {
        if (!found) eachChild(p, *this);
    }
    void operator()(const Expr& e) {
        if (found) return;
        if (r.hit(e)) found = true;
        else eachChild(e, *this);
    }
};

template <class T>
bool TermsUndefined::mentioned(const T& t) const {
    HitWalk w{*this};
    w(t);
    return w.found;
}

// The law with every atom over a term the reading takes as undefined
// FALSE, the constants folded; none where such a term stands somewhere the
// reading does not follow.
template <class R>
struct UndefinedReading {
    const R& reading;
    bool lost = false;
    bool touched = false;  // an atom read FALSE

    Pred atom(const Pred& p, const Expr& e) {
        switch (occurs(e, reading)) {
            case Occurs::No: return decided(p);
            case Occurs::Strict: touched = true; return Pred::FALSE{};
            case Occurs::Other: break;
        }
        lost = true;
        return p;
    }

    // An atom the reading decides, read as its value.
    Pred decided(const Pred& p) const {
        if (const std::optional<bool> d = reading.decided(p)) return *d ? Pred(Pred::TRUE{}) : Pred(Pred::FALSE{});
        return p;
    }

    Pred operator()(const Pred& p) {
        if (lost) return p;
        return byForm(
            p, [&](const Pred::Obs& x) { return atom(p, x.e); },
            [&](const Pred::Defd& x) { return reading.readsDefd() ? atom(p, x.e) : p; },
            [&](const Pred::TypeOf& x) {
                if (reading.mentioned(x.e)) lost = true;
                return decided(p);
            },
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
                if (reading.mentioned(p)) lost = true;
                return p;
            });
    }

    template <class N>
    Pred quantified(const Pred& p, const N& x) {
        if (reading.shadowedBy(x.qs)) return p;
        if (!reading.followsBinders()) {
            if (reading.mentioned(p)) lost = true;
            return p;
        }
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
template <class R>
bool wholeKeeps(const Pred& law, const R& reading) {
    UndefinedReading<R> r{reading};
    const Pred out = r(law);
    return !r.lost && (!r.touched || out.kind() == Pred::kTRUE);
}

// The same for the uses that replace one side by the other: an
// equivalence's sides read alike.
template <class R>
bool sidesKeep(const Pred& law, const R& reading) {
    if (const auto* e = law.get<Pred::Eqv>()) {
        UndefinedReading<R> r{reading};
        const Pred left = r(e->left), right = r(e->right);
        return !r.lost && (!r.touched || left == right);
    }
    if (law.kind() == Pred::kObs) {
        if (const auto q = exprEquation(law)) {
            const Occurs l = occurs(q->l, reading), r = occurs(q->r, reading);
            return l == r && l != Occurs::Other;
        }
    }
    return wholeKeeps(law, reading);
}

// Whether the law applies one of the functions fs.
bool appliesFunctionAmong(const Pred& law, const Names& fs) {
    struct Walk {
        const Names& fs;
        bool found = false;
        void operator()(const Pred& p) {
            if (!found) eachChild(p, *this);
        }
        void operator()(const Expr& e) {
            if (found) return;
            if (const auto* a = e.get<Expr::App>(); a && std::binary_search(fs.begin(), fs.end(), a->fn)) found = true;
            else eachChild(e, *this);
        }
    } w{fs};
    w(law);
    return w.found;
}

// The law's own partial terms in its observations (outside DEFD), each
// once: where the meta-variables hold defined values these may still be
// undefined.
std::vector<Expr> ownPartialTerms(const Pred& law, const PartialNames& functions) {
    struct Walk {
        const PartialNames& functions;
        std::vector<Expr> found;
        bool inObs = false;
        void operator()(const Pred& p) {
            if (p.kind() == Pred::kDefd) return;
            const bool was = inObs;
            inObs = inObs || p.kind() == Pred::kObs;
            eachChild(p, *this);
            inObs = was;
        }
        void operator()(const Expr& e) {
            if (inObs && partialHead(e, functions) && std::find(found.begin(), found.end(), e) == found.end())
                found.push_back(e);
            eachChild(e, *this);
        }
    } w{functions, {}};
    w(law);
    return std::move(w.found);
}

// Whether the law keeps its meaning in every reading of its own partial
// terms undefined (each subset of them), used whole and used by sides; its
// applications of the partial functions given count among them. An
// expression equation is read as its two sides alike defined or not, so
// its sides keep. Beyond kMaxTerms such terms, neither is taken to.
std::pair<bool, bool> ownPartialKeeps(const Pred& law, const PartialNames& functions = {}) {
    constexpr std::size_t kMaxTerms = 6;
    const std::vector<Expr> terms = ownPartialTerms(law, functions);
    if (terms.empty()) return {true, true};
    const bool equation = law.kind() == Pred::kObs && exprEquation(law).has_value();
    if (terms.size() > kMaxTerms) return {false, equation};
    bool whole = true, sides = true;
    std::vector<Expr> undefined;
    for (std::uint32_t set = 1; set < (1u << terms.size()) && (whole || sides); ++set) {
        undefined.clear();
        for (std::size_t i = 0; i < terms.size(); ++i)
            if (set & (1u << i)) undefined.push_back(terms[i]);
        const TermsUndefined reading{undefined};
        whole = whole && wholeKeeps(law, reading);
        sides = sides && (equation || sidesKeep(law, reading));
    }
    return {whole, sides};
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

bool mayBeUndefined(const Expr& e, const PartialNames& partial) {
    UndefinedWalk w{partial};
    w(e);
    return w.found;
}

PartialNames partialNames(const List<Trie<Expr>>& consts, const List<Trie<Expr>>& exprs,
                          const List<Trie<Type>>& types, const List<Trie<Type>>& typedefs) {
    // The definition in force of each name, and the type in force.
    auto inForce = [](const auto& tables) {
        using V = typename std::decay_t<decltype(*tables.begin())>::value_type;
        std::vector<std::pair<Name, V>> out;
        std::set<Name> seen;
        for (const auto& t : tables)
            for (const auto& [n, v] : flattenTrie(t))
                if (seen.insert(n).second) out.emplace_back(n, v);
        return out;
    };
    PartialNames p;
    std::vector<Name> fns;
    // A type name read through its definitions (PF ^= Z -~> Z, PG ^= PF),
    // a loop of them taken as no partial type.
    const auto partialType = [&](const Type& ty) {
        const Type* t = &ty;
        std::optional<Type> named;
        for (std::size_t hops = 0; const auto* v = t->get<Type::Tvar>(); ++hops) {
            if (hops > 64 || !(named = tslookup(typedefs, v->name))) return false;
            t = &*named;
        }
        return t->kind() == Type::kTpfun || t->kind() == Type::kTmap;
    };
    // The type in force of a name (the first table's) decides; only a name
    // some table types partially can be one, so the rest are not gathered.
    std::string key;
    for (const Trie<Type>& t : types)
        forEachEntry(t, key, [&](const std::string& n, const Type& ty) {
            if (!partialType(ty) || std::find(fns.begin(), fns.end(), n) != fns.end()) return;
            if (const std::optional<Type> inForceType = tslookup(types, n); inForceType && partialType(*inForceType))
                fns.push_back(n);
        });
    std::sort(fns.begin(), fns.end());
    p.functions = Names(fns);
    std::vector<std::pair<Name, Expr>> defs = inForce(consts);
    for (auto& d : inForce(exprs)) defs.push_back(std::move(d));
    // A definition whose value is a function defined on part of its domain
    // only: a map written out ({1 |-> 2}), a partial function's name, or a
    // choice between such (h ^= f with f : Z -~> Z, k ^= h).
    const auto partialFunction = [&](const auto& self, const Expr& d) -> bool {
        if (d.kind() == Expr::kMap) return true;
        if (const auto* v = d.get<Expr::Var>()) return p.function(v->name);
        if (const auto* v = d.get<Expr::Evar>()) return p.function(v->name);
        if (const auto* c = d.get<Expr::Cond>()) return self(self, c->then) || self(self, c->els);
        return false;
    };
    // Read again while a name turns partial: each pass adds at least one.
    std::vector<Name> vals;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [n, d] : defs) {
            if (p.value(n) || p.function(n)) continue;
            if (partialFunction(partialFunction, d)) {
                fns.push_back(n);
                std::sort(fns.begin(), fns.end());
                p.functions = Names(fns);
            } else if (mayBeUndefined(d, p)) {
                vals.push_back(n);
                std::sort(vals.begin(), vals.end());
                p.values = Names(vals);
            } else continue;
            grew = true;
        }
    }
    return p;
}

LawDefinedness lawDefinedness(const Pred& law) {
    ExprNames w;
    w(law);
    std::sort(w.found.begin(), w.found.end());
    w.found.erase(std::unique(w.found.begin(), w.found.end()), w.found.end());
    std::vector<Name> whole, sides;
    for (const Name& v : w.found) {
        const VarUndefined reading{v};
        if (!wholeKeeps(law, reading)) whole.push_back(v);
        if (!sidesKeep(law, reading)) sides.push_back(v);
    }
    const auto [wholeOwn, sidesOwn] = ownPartialKeeps(law);
    return LawDefinedness{Names(std::move(whole)), Names(std::move(sides)), wholeOwn, sidesOwn};
}

bool bindsDefinedTerms(const Binding& b, const Names& names, const PartialNames& partial) {
    for (const Name& n : names)
        if (const Expr* e = tfind(b.ebinds, n); e && mayBeUndefined(*e, partial)) return false;
    return true;
}

bool definednessAllows(const LawDefinedness& d, const Pred& law, MatchType mt, const Binding& b,
                       const PartialNames& partial) {
    const bool whole = mt == MatchType::All;
    if (!(whole ? d.wholeOwn : d.sidesOwn)) return false;
    // A law that applies a function the stack holds partial (a theorem
    // proved where the name was no partial function) keeps its meaning only
    // where those applications may be undefined too.
    if (!partial.functions.empty() && appliesFunctionAmong(law, partial.functions)) {
        const auto [wholeOwn, sidesOwn] = ownPartialKeeps(law, PartialNames{Names{}, partial.functions});
        if (!(whole ? wholeOwn : sidesOwn)) return false;
    }
    const Names& need = whole ? d.whole : d.sides;
    return need.empty() || bindsDefinedTerms(b, need, partial);
}

bool keepsDefinedness(const Pred& law, MatchType mt, const Binding& b, const PartialNames& partial) {
    return definednessAllows(lawDefinedness(law), law, mt, b, partial);
}

Names appliedPredicateNames(const Pred& law) {
    struct Walk {
        std::vector<Name> found;
        void operator()(const Pred& p) {
            if (const auto* a = p.get<Pred::Papp>())
                if (const auto* v = a->fn.get<Pred::Pvar>()) found.push_back(v->name);
            eachChild(p, *this);
        }
        void operator()(const Expr& e) { eachChild(e, *this); }
    } w;
    w(law);
    std::sort(w.found.begin(), w.found.end());
    w.found.erase(std::unique(w.found.begin(), w.found.end()), w.found.end());
    return Names(std::move(w.found));
}

Names undefinedWitnesses(const ESubst& w, const PartialNames& partial) {
    std::vector<Name> out;
    for (const auto& [n, e] : w.vsubs)
        if (mayBeUndefined(e, partial)) out.push_back(n);
    return Names(std::move(out));
}

}  // namespace pel
