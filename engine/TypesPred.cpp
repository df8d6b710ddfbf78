// Inference into predicates: the inferred types of a predicate's expressions
// written into the annotations of its Obs, Defd and TypeOf nodes.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/Traversal.h"
#include "core/Walk.h"
#include "engine/Focus.h"
#include "engine/Rename.h"
#include "engine/Types.h"
#include "engine/WrittenNames.h"
#include "syntax/Print.h"

namespace pel {

namespace {

// The types not yet taken, read from the front without copying the list.
class TypeCursor {
public:
    explicit TypeCursor(const List<Type>& ts) : ts_(ts) {}

    bool empty() const { return pos_ == ts_.size(); }
    Type take() { return ts_[pos_++]; }
    void drop(std::size_t n) { pos_ += std::min(n, ts_.size() - pos_); }
    List<Type> rest() const {
        if (pos_ == 0) return ts_;
        return List<Type>(ts_.begin() + static_cast<std::ptrdiff_t>(pos_), ts_.end());
    }

private:
    List<Type> ts_;
    std::size_t pos_ = 0;
};

class ObsWriter {
public:
    explicit ObsWriter(TypeCursor& types, std::vector<bool>* observations = nullptr)
        : types_(types), observations_(observations) {}

    Pred operator()(const Pred& p) { return pred(p); }

    // The types are taken in the order of exprsOf: each node's own
    // expressions first, then those of its sub-predicates in field order.
    Pred pred(const Pred& p) {
        return byForm(
            p, [&](const Pred::Obs& o) -> Pred { return Pred::Obs{annotation(p), o.e}; },
            [&](const Pred::Defd& d) -> Pred { return Pred::Defd{boolNotRequired(annotation(p)), d.e}; },
            [&](const Pred::TypeOf& t) -> Pred { return Pred::TypeOf{boolNotRequired(annotation(p)), t.e, t.asserted}; },
            // The replacements' types are not written anywhere.
            [&](const Pred::Sub& s) -> Pred {
                skip(s.sub.vsubs.size() + s.sub.lsubs.size());
                return Pred::Sub{pred(s.p), s.sub};
            },
            [&](const Pred::Lang& l) -> Pred { return Pred::Lang{l.name, l.prec, elems(l.elems), l.syn}; },
            [&](const Pred::Pfocus& f) -> Pred {
                Pred q = pred(f.focus);
                if (f.path.empty()) return Pred::Pfocus{f.ctx, std::move(q), {}};
                return repPFocus(q, p);
            },
            // Expressions hold no annotation of their own.
            [&](const auto&) { return mapChildren(p, *this); });
    }

    List<Pred> preds(const List<Pred>& ps) {
        std::vector<Pred> out;
        out.reserve(ps.size());
        for (const Pred& q : ps) out.push_back(pred(q));
        return List<Pred>(std::move(out));
    }

    List<LElem> elems(const List<LElem>& es) {
        std::vector<LElem> out;
        out.reserve(es.size());
        for (const LElem& e : es) {
            if (types_.empty()) {
                out.push_back(e);
                continue;
            }
            switch (e.kind()) {
                case LElem::kLVar:
                case LElem::kLExpr:
                    skip(1);
                    out.push_back(e);
                    break;
                case LElem::kLPred: out.push_back(LElem::LPred{pred(e.as<LElem::LPred>().p)}); break;
                case LElem::kLList: out.push_back(LElem::LList{elems(e.as<LElem::LList>().elems)}); break;
                case LElem::kLCount: out.push_back(LElem::LCount{elems(e.as<LElem::LCount>().elems)}); break;
                case LElem::kLType: out.push_back(e); break;  // takes no type
            }
        }
        return List<LElem>(std::move(out));
    }

private:
    // The next type, for the node p that needs one.
    Type annotation(const Pred& p) {
        if (types_.empty()) {
            std::string msg = "obsTypeReplace NYFI\n\t pr is " + pShow(0, p) + "\n\tobs is [";
            bool first = true;
            for (const Type& t : types_.rest()) {
                if (!first) msg += ",";
                first = false;
                msg += tShow(0, t);
            }
            fatal(msg + "]");
        }
        if (observations_) observations_->push_back(p.is<Pred::Obs>());
        return types_.take();
    }

    // Passes over n expressions that hold no annotation.
    void skip(std::size_t n) {
        if (observations_) observations_->insert(observations_->end(), n, false);
        types_.drop(n);
    }

    TypeCursor& types_;
    std::vector<bool>* observations_;
};

// Which of the expressions of p, in the order of exprsOf, stand as a
// predicate (an Obs). Only these are read as boolean at the top; the
// expression of a Defd or TypeOf and a substitution's replacement are not.
std::vector<bool> observations(const Pred& p, std::size_t count) {
    std::vector<bool> out;
    out.reserve(count);
    TypeCursor cur(List<Type>(std::vector<Type>(count, Type(Type::Tarb{}))));
    ObsWriter(cur, &out).pred(p);
    return out;
}

// An undeclared variable at the top of an expression is taken as boolean;
// one that does not stand as a predicate is typed as an operand instead,
// by an empty substitution around it, which has the variable's own type.
List<Expr> inferenceRoots(const Pred& p, const List<Expr>& es) {
    const std::vector<bool> obs = observations(p, es.size());
    std::vector<Expr> out;
    out.reserve(es.size());
    for (std::size_t i = 0; i < es.size(); ++i) {
        const bool bare = es[i].is<Expr::Var>() || es[i].is<Expr::Evar>();
        out.push_back(bare && i < obs.size() && !obs[i] ? Expr(Expr::Esub{es[i], ESubst{}}) : es[i]);
    }
    return List<Expr>(std::move(out));
}

}  // namespace

Type boolNotRequired(const Type& t) {
    if (auto* e = t.get<Type::Terror>(); e && e->msg == topNotBool) return e->t;
    return t;
}

std::pair<Pred, List<Type>> obsTypeReplace(const List<Type>& types, const Pred& p) {
    TypeCursor cur(types);
    Pred q = ObsWriter(cur).pred(p);
    return {std::move(q), cur.rest()};
}

std::pair<List<Pred>, List<Type>> obsReplaces(const List<Type>& types, const List<Pred>& ps) {
    TypeCursor cur(types);
    List<Pred> qs = ObsWriter(cur).preds(ps);
    return {std::move(qs), cur.rest()};
}

std::pair<List<LElem>, List<Type>> obsLListReplace(const List<Type>& types, const List<LElem>& elems) {
    TypeCursor cur(types);
    List<LElem> es = ObsWriter(cur).elems(elems);
    return {std::move(es), cur.rest()};
}

Pred addUType(const TypeContext& ctx, const Pred& p) {
    return globalPFapp(
        [&](const Pred& q) -> Pred {
            // Bound and free variables of one name get separate types.
            const Pred apart = freeBoundPartition(q);
            const List<Expr> es = inferenceRoots(apart, exprsOf(apart));
            const List<ExprTyping> typings = itypes(ctx, es);
            std::vector<Type> finals;
            finals.reserve(es.size());
            for (std::size_t i = 0; i < es.size(); ++i) finals.push_back(eutype(es[i], typings[i]));
            return obsTypeReplace(List<Type>(std::move(finals)), q).first;
        },
        p);
}

// ---- The types of named variables --------------------------------------------------------

Type carrierType(const Type& t) {
    return byForm(
        t, [&](const Type::Tseqp& x) -> Type { return Type::Tseq{carrierType(x.t)}; },
        [&](const Type::Terror&) { return t; },
        [&](const auto&) { return mapChildren(t, [](const Type& c) { return carrierType(c); }); });
}

namespace {

// The expressions whose typing fixes the variables' types, with the types
// that the type assertions among them name (declared under names no term
// can write).
class VariableTypingRoots {
public:
    void operator()(const Pred& p) {
        byForm(
            p, [&](const Pred::Obs& o) { roots_.push_back(o.e); },
            [&](const Pred::Defd& d) { roots_.push_back(operand(d.e)); },
            [&](const Pred::TypeOf& t) {
                roots_.push_back(operand(t.e));
                const Name k = "\x01" "asserted:" + std::to_string(asserted_.size());
                asserted_.emplace_back(k, carrierType(t.asserted));
                roots_.push_back(Expr::Equal{t.e, Expr::Var{k}});
            },
            [&](const Pred::Sub& s) {
                for (const auto& [n, r] : s.sub.vsubs) roots_.push_back(Expr::Equal{Expr::Var{n}, r});
                (*this)(s.p);
            },
            [&](const Pred::Lang&) {},  // what a construct's elements mean rests on its definition
            [&](const auto& x) {
                eachChild(x, [&](const Expr& e) { roots_.push_back(operand(e)); });
                eachChild(x, [&](const Pred& q) { (*this)(q); });
            });
    }
    void expr(const Expr& e) { roots_.push_back(operand(e)); }
    // Each name's own root, whose left operand has the name's type.
    void name(const Name& n) { roots_.push_back(Expr::Equal{Expr::Var{n}, Expr::Var{n}}); }

    std::size_t size() const { return roots_.size(); }
    List<Expr> roots() const { return List<Expr>(roots_); }
    TypeContext context(const TypeContext& ctx) const {
        if (asserted_.empty()) return ctx;
        std::vector<Trie<Type>> tables{lbuild(TrieEntries<Type>(asserted_))};
        tables.insert(tables.end(), ctx.begin(), ctx.end());
        return TypeContext(std::move(tables));
    }

private:
    // A bare variable that does not stand as a predicate is typed as an
    // operand, as addUType types it.
    static Expr operand(const Expr& e) {
        if (e.is<Expr::Var>() || e.is<Expr::Evar>()) return Expr::Esub{e, ESubst{}};
        return e;
    }

    std::vector<Expr> roots_;
    std::vector<TrieEntry<Type>> asserted_;
};

}  // namespace

List<Type> namedVariableTypes(const TypeContext& ctx, const List<Pred>& ps, const List<Expr>& es,
                              const Names& names) {
    if (names.empty()) return {};
    VariableTypingRoots walk;
    for (const Pred& p : ps) walk(p);
    for (const Expr& e : es) walk.expr(e);
    const std::size_t first = walk.size();
    for (const Name& n : names) walk.name(n);
    const List<ExprTyping> typings = itypes(walk.context(ctx), walk.roots());
    std::vector<Type> out;
    out.reserve(names.size());
    for (std::size_t i = first; i < typings.size(); ++i) {
        const List<Type>& ops = typings[i].operands;
        out.push_back(ops.empty() ? typings[i].type : ops.front());
    }
    return List<Type>(std::move(out));
}

List<std::pair<Name, Type>> fixedVariableTypes(const Pred& p) {
    const Names names = writtenNames(p);
    const List<Type> types = namedVariableTypes(TypeContext{}, List<Pred>{p}, List<Expr>{}, names);
    std::vector<std::pair<Name, Type>> out;
    for (std::size_t i = 0; i < names.size() && i < types.size(); ++i) {
        const Type& t = types[i];
        if (!t.is<Type::Tvar>() && !t.is<Type::Tarb>() && !t.is<Type::Terror>()) out.emplace_back(names[i], t);
    }
    return List<std::pair<Name, Type>>(std::move(out));
}

}  // namespace pel
