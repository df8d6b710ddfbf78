// Inference into predicates: the inferred types of a predicate's expressions
// written into the annotations of its Obs, Defd and TypeOf nodes.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/Traversal.h"
#include "engine/Focus.h"
#include "engine/Rename.h"
#include "engine/Types.h"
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
    explicit ObsWriter(TypeCursor& types) : types_(types) {}

    Pred pred(const Pred& p) {
        switch (p.kind()) {
            case Pred::kObs: {
                const auto& o = p.as<Pred::Obs>();
                return Pred::Obs{annotation(p), o.e};
            }
            case Pred::kDefd: {
                const auto& d = p.as<Pred::Defd>();
                return Pred::Defd{boolNotRequired(annotation(p)), d.e};
            }
            case Pred::kTypeOf: {
                const auto& t = p.as<Pred::TypeOf>();
                return Pred::TypeOf{boolNotRequired(annotation(p)), t.e, t.asserted};
            }
            case Pred::kNot: return Pred::Not{pred(p.as<Pred::Not>().p)};
            case Pred::kUniv: return Pred::Univ{pred(p.as<Pred::Univ>().p)};
            case Pred::kAnd: return Pred::And{preds(p.as<Pred::And>().ps)};
            case Pred::kOr: return Pred::Or{preds(p.as<Pred::Or>().ps)};
            case Pred::kPset: return Pred::Pset{preds(p.as<Pred::Pset>().ps)};
            case Pred::kImp: return two<Pred::Imp>(p.as<Pred::Imp>());
            case Pred::kEqv: return two<Pred::Eqv>(p.as<Pred::Eqv>());
            case Pred::kNDC: return two<Pred::NDC>(p.as<Pred::NDC>());
            case Pred::kRfdBy: return two<Pred::RfdBy>(p.as<Pred::RfdBy>());
            case Pred::kPapp: {
                const auto& a = p.as<Pred::Papp>();
                Pred f = pred(a.fn);
                return Pred::Papp{std::move(f), pred(a.arg)};
            }
            case Pred::kIf: {
                const auto& i = p.as<Pred::If>();
                Pred c = pred(i.cond);
                Pred t = pred(i.then);
                return Pred::If{std::move(c), std::move(t), pred(i.els)};
            }
            case Pred::kForall: return quant<Pred::Forall>(p.as<Pred::Forall>());
            case Pred::kExists: return quant<Pred::Exists>(p.as<Pred::Exists>());
            case Pred::kExists1: return quant<Pred::Exists1>(p.as<Pred::Exists1>());
            case Pred::kSub: {
                const auto& s = p.as<Pred::Sub>();
                types_.drop(s.sub.vsubs.size() + s.sub.lsubs.size());
                return Pred::Sub{pred(s.p), s.sub};
            }
            case Pred::kPsub: {
                const auto& s = p.as<Pred::Psub>();
                Pred body = pred(s.p);
                auto vsubs = replacements(s.sub.vsubs);
                auto lsubs = replacements(s.sub.lsubs);
                return Pred::Psub{std::move(body), PSubst{s.sub.focus, std::move(vsubs), std::move(lsubs)}};
            }
            case Pred::kLang: {
                const auto& l = p.as<Pred::Lang>();
                return Pred::Lang{l.name, l.prec, elems(l.elems), l.syn};
            }
            case Pred::kPsetc: {
                const auto& s = p.as<Pred::Psetc>();
                Pred r = pred(s.rng);
                return Pred::Psetc{s.pvs, std::move(r), pred(s.body)};
            }
            case Pred::kPforall: {
                const auto& q = p.as<Pred::Pforall>();
                return Pred::Pforall{q.pvs, pred(q.body)};
            }
            case Pred::kPexists: {
                const auto& q = p.as<Pred::Pexists>();
                return Pred::Pexists{q.pvs, pred(q.body)};
            }
            case Pred::kPeabs: {
                const auto& a = p.as<Pred::Peabs>();
                return Pred::Peabs{a.var, pred(a.body)};
            }
            case Pred::kPpabs: {
                const auto& a = p.as<Pred::Ppabs>();
                return Pred::Ppabs{a.var, pred(a.body)};
            }
            case Pred::kPfocus: {
                const auto& f = p.as<Pred::Pfocus>();
                Pred q = pred(f.focus);
                if (f.path.empty()) return Pred::Pfocus{f.ctx, std::move(q), {}};
                return repPFocus(q, p);
            }
            default:  // TRUE, FALSE, Pvar, and Perror, which holds no expression
                return p;
        }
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
                    types_.drop(1);
                    out.push_back(e);
                    break;
                case LElem::kLPred: out.push_back(LElem::LPred{pred(e.as<LElem::LPred>().p)}); break;
                case LElem::kLList: out.push_back(LElem::LList{elems(e.as<LElem::LList>().elems)}); break;
                case LElem::kLCount: out.push_back(LElem::LCount{elems(e.as<LElem::LCount>().elems)}); break;
                default: out.push_back(e); break;  // LType takes no type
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
        return types_.take();
    }

    template <class C, class N>
    Pred two(const N& n) {
        Pred l = pred(n.left);
        return C{std::move(l), pred(n.right)};
    }

    template <class C, class Q>
    Pred quant(const Q& q) {
        if (q.rng.kind() == Pred::kTRUE) return C{q.qs, q.rng, pred(q.body)};
        Pred r = pred(q.rng);
        return C{q.qs, std::move(r), pred(q.body)};
    }

    List<std::pair<Name, Pred>> replacements(const List<std::pair<Name, Pred>>& subs) {
        std::vector<std::pair<Name, Pred>> out;
        out.reserve(subs.size());
        for (const auto& [n, q] : subs) out.emplace_back(n, pred(q));
        return List<std::pair<Name, Pred>>(std::move(out));
    }

    TypeCursor& types_;
};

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
            const List<Expr> es = exprsOf(freeBoundPartition(q));
            const List<ExprTyping> typings = itypes(ctx, es);
            std::vector<Type> finals;
            finals.reserve(es.size());
            for (std::size_t i = 0; i < es.size(); ++i) finals.push_back(eutype(es[i], typings[i]));
            return obsTypeReplace(List<Type>(std::move(finals)), q).first;
        },
        p);
}

}  // namespace pel
