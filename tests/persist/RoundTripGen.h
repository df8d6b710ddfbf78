// Generated values for the saved-object round-trip tests, and the one
// function that applies the losses the format documents.
#pragma once

#include <random>
#include <string>

#include "core/Builders.h"
#include "core/Walk.h"
#include "persist/ImportExport.h"
#include "syntax/LangSyntax.h"
#include "theories/Citations.h"
#include "theories/QualNames.h"

namespace pel::testgen {

// All randomness comes from the one engine, so every draw shifts the values that follow it. A seed
// repeats its values only with the same compiler and library, because the distribution's algorithm
// is left to the library and some calls below draw two arguments in an unspecified order.
struct Gen {
    std::mt19937 rng;
    explicit Gen(unsigned seed) : rng(seed) {}

    // Gives 0 to n - 1. The distribution needs a range that is not empty, so n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool coin() { return pick(2) == 0; }

    std::string name() {
        // The texts are chosen to strain an encoder: empty, with a space, a tab or an ampersand,
        // numeric in look such as "42", "-0" and "007", and one whose bytes FF FE are not valid
        // UTF-8. Since the pool is small, repeated names are common.
        static const char* names[] = {"x", "y", "P", "e", "42", "-0", "$T", "$F", "", "a b", "&", "caf\xC3\xA9",
                                      "\xFF\xFE", "007", "zz;", "-", "tab\there", "&65;"};
        return names[pick(static_cast<int>(std::size(names)))];
    }
    Names names(int max = 3) {
        std::vector<std::string> out;
        // The length is drawn once, before the first name, and runs from 0 to max inclusive.
        for (int i = pick(max + 1); i > 0; --i) out.push_back(name());
        return Names(std::move(out));
    }
    std::int32_t num() {
        // The two extremes test sign handling and overflow in whatever reads the numbers back.
        static const std::int32_t ns[] = {0, 1, -1, 42, INT32_MAX, INT32_MIN, 7};
        return ns[pick(static_cast<int>(std::size(ns)))];
    }
    // The second list is empty about two times in three: always on one side of the coin, and on
    // the other whenever names(2) draws length 0.
    QVars qvars() { return QVars{names(), coin() ? Names{} : names(2)}; }

    // Calls f once per element, in order, for 0 to max elements, so a max of 0 gives an empty list
    // without calling f. The recursive generators rely on that to stop.
    template <class T, class F>
    List<T> listOf(F&& f, int max = 3) {
        std::vector<T> out;
        for (int i = pick(max + 1); i > 0; --i) out.push_back(f());
        return List<T>(std::move(out));
    }

    Type type(int d) {
        // The first six cases are the ones that can end a tree, so at depth 0 or less only they
        // are drawn. A new form with children must go after them and widen the second range, or
        // recursion might not stop.
        const int k = d <= 0 ? pick(6) : pick(14);
        switch (k) {
        case 0: return Type::Tarb{};
        case 1: return Type::Tvar{name()};
        case 2: return Type::Tenv{};
        case 3: return Type::Z{};
        case 4: return Type::B{};
        // At the bottom the inner type is fixed to B, which lets this case count as a leaf even
        // though it holds a type.
        case 5: return Type::Terror{name(), d > 0 ? type(d - 1) : Type(Type::B{})};
        case 6: return Type::Tset{type(d - 1)};
        case 7: return Type::Tseq{type(d - 1)};
        case 8: return Type::Tseqp{type(d - 1)};
        case 9: return Type::Tprod{listOf<Type>([&] { return type(d - 1); })};
        case 10:
            return Type::Tfree{name(), listOf<Variant>([&] {
                                   return Variant{name(), listOf<Type>([&] { return type(d - 1); }, 2)};
                               }, 2)};
        case 11: return Type::Tfun{type(d - 1), type(d - 1)};
        case 12: return Type::Tpfun{type(d - 1), type(d - 1)};
        default: return Type::Tmap{type(d - 1), type(d - 1)};
        }
    }

    template <class R, class F>
    Substn<R> substn(F&& f) {
        Substn<R> s;
        // The focus is drawn at random although Norm does not copy it, so a comparison also covers
        // values whose focus is lost.
        s.focus = pick(3);
        s.vsubs = listOf<std::pair<Name, R>>([&] { return std::pair<Name, R>(name(), f()); }, 2);
        s.lsubs = listOf<std::pair<Name, R>>([&] { return std::pair<Name, R>(name(), f()); }, 2);
        return s;
    }

    Expr expr(int d) {
        // Cases 0 to 4 have no children and are the only ones drawn at depth 0 or less. The
        // default case repeats Eerror, so that form comes up a little more often.
        const int k = d <= 0 ? pick(5) : pick(20);
        // Children are drawn through this one helper so that each level lowers the depth by one.
        // Predicates inside an expression use d - 1 too, which keeps the mutual recursion between
        // expr and pred finite.
        auto e = [&] { return expr(d - 1); };
        switch (k) {
        case 0: return Expr::T{};
        case 1: return Expr::F{};
        case 2: return Expr::Num{num()};
        case 3: return Expr::Var{name()};
        case 4: return coin() ? Expr(Expr::Evar{name()}) : Expr(Expr::Eerror{name()});
        case 5: return Expr::Prod{listOf<Expr>(e)};
        case 6: return Expr::App{name(), e()};
        case 7: return Expr::Bin{name(), num(), e(), e()};
        case 8: return Expr::Equal{e(), e()};
        case 9: return Expr::Set{listOf<Expr>(e)};
        case 10: return Expr::Setc{qvars(), pred(d - 1), e()};
        case 11: return Expr::Seq{listOf<Expr>(e)};
        case 12: return Expr::Seqc{qvars(), pred(d - 1), e()};
        case 13: return Expr::Map{listOf<std::pair<Expr, Expr>>([&] { return std::pair<Expr, Expr>(e(), e()); })};
        case 14: return Expr::Cond{pred(d - 1), e(), e()};
        case 15: return Expr::Build{name(), listOf<Expr>(e)};
        case 16: return Expr::The{qvars(), pred(d - 1), pred(d - 1)};
        case 17: return Expr::Eabs{qvars(), e()};
        case 18: return Expr::Esub{e(), substn<Expr>(e)};
        default: return Expr::Eerror{name()};
        }
    }

    LElem lelem(int d) {
        // At depth 0 the cases for types, expressions and predicates are still drawn and pass on a
        // depth of -1. That is why the generators test for d <= 0 and not for zero alone.
        switch (d <= 0 ? pick(4) : pick(6)) {
        case 0: return LElem::LVar{name()};
        case 1: return LElem::LType{type(d - 1)};
        case 2: return LElem::LExpr{expr(d - 1)};
        case 3: return LElem::LPred{pred(d - 1)};
        case 4: return LElem::LList{listOf<LElem>([&] { return lelem(d - 1); })};
        default: return LElem::LCount{listOf<LElem>([&] { return lelem(d - 1); })};
        }
    }
    SynSpec synspec() {
        switch (pick(3)) {
        case 0: return SynSpec::SSNull{};
        case 1: return SynSpec::SSTok{name()};
        default: return SynSpec::SSSep{name()};
        }
    }

    Pred pred(int d) {
        // Only cases 0 to 3 are free of children. With d at 1 or more all 29 numbers are possible,
        // the last of them falling to the default case.
        const int k = d <= 0 ? pick(4) : pick(29);
        auto p = [&] { return pred(d - 1); };
        auto e = [&] { return expr(d - 1); };
        switch (k) {
        case 0: return Pred::TRUE{};
        case 1: return Pred::FALSE{};
        case 2: return Pred::Pvar{name()};
        // The type has a fixed depth of 1 whatever d is, which keeps these predicates small and
        // still allows one level of nesting.
        case 3: return Pred::Perror{name()};
        case 4: return Pred::Obs{type(1), e()};
        case 5: return Pred::Defd{type(1), e()};
        case 6: return Pred::TypeOf{type(1), e(), type(1)};
        case 7: return Pred::Not{p()};
        case 8: return Pred::And{listOf<Pred>(p)};
        case 9: return Pred::Or{listOf<Pred>(p)};
        case 10: return Pred::Imp{p(), p()};
        case 11: return Pred::Eqv{p(), p()};
        case 12: return Pred::Forall{qvars(), p(), p()};
        case 13: return Pred::Exists{qvars(), p(), p()};
        case 14: return Pred::Exists1{qvars(), p(), p()};
        case 15: return Pred::Univ{p()};
        case 16: return Pred::Sub{p(), substn<Expr>(e)};
        case 17: return Pred::If{p(), p(), p()};
        case 18: return Pred::NDC{p(), p()};
        case 19: return Pred::RfdBy{p(), p()};
        // The elements and the separators are drawn as two independent lists, so their lengths
        // need not match.
        case 20:
            return Pred::Lang{name(), num(), listOf<LElem>([&] { return lelem(d - 1); }),
                              listOf<SynSpec>([&] { return synspec(); })};
        case 21: return Pred::Pset{listOf<Pred>(p)};
        case 22: return Pred::Psetc{names(), p(), p()};
        case 23: return Pred::Pforall{names(), p()};
        case 24: return Pred::Pexists{names(), p()};
        case 25: return Pred::Psub{p(), substn<Pred>(p)};
        case 26: return Pred::Peabs{name(), p()};
        case 27: return Pred::Ppabs{name(), p()};
        default: return Pred::Papp{p(), p()};
        }
    }

    SideCond sidecond(int d) {
        static const MType kinds[] = {MType::TypeM, MType::ExprM, MType::PredM};
        // The kind is drawn before the switch, even for the forms that do not use it. Moving this
        // line would change every later value for a given seed.
        const MType m = kinds[pick(3)];
        switch (d <= 0 ? pick(5) : pick(6)) {
        case 0: return SideCond::SCtrue{};
        case 1: return SideCond::SCisCond{m, name()};
        case 2: return SideCond::SCnotFreeIn{m, names(), name()};
        case 3: return SideCond::SCareTheFreeOf{m, names(), name()};
        case 4: return SideCond::SCcoverTheFreeOf{m, names(), name()};
        default: return SideCond::SCAnd{listOf<SideCond>([&] { return sidecond(d - 1); })};
        }
    }

    // The depth applies to the predicate only; the side condition gets a fixed depth of 1, enough
    // for one SCAnd.
    Law law(int d) { return Law{pred(d), sidecond(1)}; }
    // Laws stay in a list and not a trie, so their order and any repeated names are part of the
    // value.
    LawTable lawTable(int d) {
        return listOf<NamedLaw>([&] { return NamedLaw{name(), law(d)}; }, 4);
    }

    // Entries are drawn as a list and handed to lbuild. The drawn names can repeat and can be
    // empty, so the trie is built from awkward keys as well.
    template <class V, class F>
    Trie<V> table(F&& f, int max = 3) {
        return lbuild(listOf<TrieEntry<V>>([&] { return TrieEntry<V>{name(), f()}; }, max));
    }

    Binding binding() {
        return Binding{table<Pred>([&] { return pred(1); }), table<Expr>([&] { return expr(1); }),
                       table<Type>([&] { return type(1); }), table<QVars>([&] { return qvars(); })};
    }

    Inference inference() {
        using I = Inference;
        switch (pick(16)) {
        // The cast covers the values 0 to 7. If the enumeration grows, this bound has to grow with
        // it, or the new values are never drawn; the same holds for the other casts from pick.
        case 0: return I{I::NamedLaw{static_cast<MatchType>(pick(8)), name()}};
        case 1: return I{I::NameReplace{}};
        case 2: return I{I::NameFold{name()}};
        case 3: return I{I::RecExpand{}};
        case 4: return I{I::ISubstitute{}};
        case 5: return I{I::AlphaSubs{substn<Expr>([&] { return expr(1); })}};
        case 6: return I{I::ITidy{static_cast<TidySpec>(pick(5))}};
        case 7: return I{I::ISimplify{}};
        case 8: return I{I::INorm{name()}};
        case 9: return I{I::ISplit{listOf<std::int32_t>([&] { return num(); })}};
        case 10: return I{I::IApply{}};
        case 11: return I{I::UName{name()}};
        case 12: return I{I::Witness{substn<Expr>([&] { return expr(1); })}};
        case 13: return I{I::BinderSplit{}};
        case 14: return I{I::AssertDefined{}};
        default: return I{I::ForallStrip{}};
        }
    }

    Justification just() {
        return Justification{static_cast<ProofRel>(pick(3)), listOf<std::int32_t>([&] { return num(); }),
                             inference(), binding()};
    }

    ProofSection section(int d) {
        // At depth 0 or less the maximum is 0, so the section has no arguments and argument is not
        // called. This is where proofs stop nesting.
        return ProofSection{pred(2), fvClosed, listOf<Argument>([&] { return argument(d - 1); }, d > 0 ? 2 : 0)};
    }
    ProofCase pcase(int d) { return ProofCase{pred(1), section(d - 1), {}}; }
    Argument argument(int d) {
        // The depth test comes first, so at the bottom no coin is drawn. Otherwise half of the
        // arguments are plain steps and half are case analyses. Each nested section sits 3 levels
        // lower: section(2) calls argument(1), then pcase(0), then section(-1), which is empty.
        if (d <= 0 || coin()) return Argument{Argument::Justify{ProofStep{just(), pred(2)}}};
        List<ProofCase> cs = listOf<ProofCase>([&] { return pcase(d - 1); });
        Ring<ProofCase> ring = buildRing(cs);
        // Rotation needs at least two cases to make a difference. Norm rebuilds the ring without
        // rotating it, so the choice of current case counts among the losses.
        if (cs.size() > 1 && coin()) ring = rotateCW(ring);  // the second case current
        return Argument{Argument::CaseAnalysis{coin(), ring}};
    }
    Strategy strategy(int d) {
        using S = Strategy;
        switch (pick(7)) {
        case 0: return S{S::NoStrategy{}};
        case 1: return S{S::Reduce{section(d)}};
        case 2: return S{S::Lhs2Rhs{section(d)}};
        case 3: return S{S::Rhs2Lhs{section(d)}};
        case 4: return S{S::RedBoth{num(), section(d), section(d)}};
        case 5: return S{S::LawReduce{name(), sidecond(1), section(d)}};
        // The assumed predicate is followed by another strategy one level down, ending in
        // NoStrategy when the depth runs out.
        default: return S{S::Assume(pred(1), d > 0 ? strategy(d - 1) : S{S::NoStrategy{}})};
        }
    }
    // The fields are filled by position: the three names are thname, pname and prover, and the
    // coin sets done.
    Proof proof(int d) { return Proof{name(), name(), pred(2), sidecond(1), strategy(d), coin(), name()}; }

    LangSpec langSpec() {
        static const char* specs[] = {"V := E", "P ; P", "if P then P else P", "E @@ E", "while E do P"};
        auto r = parseLangSpec(specs[pick(static_cast<int>(std::size(specs)))]);
        // A text that does not parse gives an empty specification and not a failure, so the
        // generator always returns a value.
        if (!isRight(r)) return LangSpec{};
        return std::get<1>(r);
    }

    Theory theory(int d) {
        // Starts from the empty named context and overwrites fields one by one, so a field not
        // assigned here, such as langDefs, keeps what that call gave it.
        Theory t = nmdNullPrfCtxt(name());
        t.thrySeqNo = num();
        t.syntaxDeps = names();
        t.typedefs = table<Type>([&] { return type(d); });
        t.consts = table<Expr>([&] { return expr(d); });
        t.exprs = table<Expr>([&] { return expr(d); });
        t.preds = table<Pred>([&] { return pred(d); });
        t.obs = table<Type>([&] { return type(d); });
        t.precs = table<Precs>([&] { return Precs{num(), static_cast<Assoc>(pick(3))}; });
        t.lang = table<LangSpec>([&] { return langSpec(); });
        t.types = table<Type>([&] { return type(d); });
        t.laws = lawTable(d);
        t.conjectures = table<Law>([&] { return law(d); });
        // Proofs have a fixed depth of 2 whatever d is, since they are much larger than the other
        // entries and would dominate the theory.
        t.theorems = table<Proof>([&] { return proof(2); });
        t.modified = static_cast<ModLevel>(pick(3));
        t.proofDeps = names();
        return t;
    }
};

// ---- The documented losses ---------------------------------------------------------------

struct Norm {
    // Terror keeps its message, but its inner type becomes Tarb without being visited. The other
    // forms go through mapChildren, which calls back here for each child, so Tset of Terror{"x",
    // Z} becomes Tset of Terror{"x", Tarb}.
    Type operator()(const Type& t) const {
        return byForm(
            t, [&](const Type::Terror& x) { return Type(Type::Terror{x.msg, Type::Tarb{}}); },
            [&](const auto&) { return mapChildren(t, *this); });
    }
    // Names and order are kept and each replacement is normalised by the overload for its type.
    // The focus is deliberately left out, so the result has the default one whatever the input
    // held.
    template <class R>
    Substn<R> sub(const Substn<R>& s) const {
        Substn<R> r;
        std::vector<std::pair<Name, R>> vs, ls;
        for (const auto& [n, x] : s.vsubs) vs.emplace_back(n, (*this)(x));
        for (const auto& [n, x] : s.lsubs) ls.emplace_back(n, (*this)(x));
        r.vsubs = List<std::pair<Name, R>>(std::move(vs));
        r.lsubs = List<std::pair<Name, R>>(std::move(ls));
        return r;
    }
    Expr operator()(const Expr& e) const {
        // Esub needs its own branch so that its substitution goes through sub and loses its focus;
        // the general branch covers the forms without a substitution.
        return byForm(
            e, [&](const Expr::Esub& x) { return Expr(Expr::Esub{(*this)(x.e), sub(x.sub)}); },
            [&](const auto&) { return mapChildren(e, *this); });
    }
    Pred operator()(const Pred& p) const {
        // Normalises the members before mkAnd or mkOr sees them, so those builders work on the
        // final predicates.
        auto each = [&](const List<Pred>& ps) {
            std::vector<Pred> out;
            for (const Pred& q : ps) out.push_back((*this)(q));
            return List<Pred>(std::move(out));
        };
        // Defd and TypeOf lose their first type, while the asserted type of TypeOf is kept and
        // only normalised: TypeOf{Z, e, B} becomes TypeOf{Tarb, e, B} when e holds nothing to
        // change. And and Or are rebuilt with mkAnd and mkOr, so empty and one-element lists,
        // which the generator can draw, take the form those builders give them.
        return byForm(
            p, [&](const Pred::Defd& x) { return Pred(Pred::Defd{Type::Tarb{}, (*this)(x.e)}); },
            [&](const Pred::TypeOf& x) {
                return Pred(Pred::TypeOf{Type::Tarb{}, (*this)(x.e), (*this)(x.asserted)});
            },
            [&](const Pred::And& x) { return mkAnd(each(x.ps)); },
            [&](const Pred::Or& x) { return mkOr(each(x.ps)); },
            [&](const Pred::Sub& x) { return Pred(Pred::Sub{(*this)(x.p), sub(x.sub)}); },
            [&](const Pred::Psub& x) { return Pred(Pred::Psub{(*this)(x.p), sub(x.sub)}); },
            [&](const auto&) { return mapChildren(p, *this); });
    }
    SideCond operator()(const SideCond& s) const { return s; }
    // Only the predicate changes; the side condition is copied because it is built from names and
    // kinds alone.
    Law operator()(const Law& l) const { return Law{(*this)(l.first), l.second}; }
    QVars operator()(const QVars& q) const { return q; }
    Precs operator()(const Precs& q) const { return q; }
    LangSpec operator()(const LangSpec& q) const { return q; }

    Inference operator()(const Inference& i) const {
        // Of the inferences generated above, only AlphaSubs and Witness hold a substitution, so
        // only they can lose a focus. A new form that holds one needs a branch here as well.
        if (const auto* a = std::get_if<Inference::AlphaSubs>(&i.alt)) return Inference{Inference::AlphaSubs{sub(a->sub)}};
        if (const auto* w = std::get_if<Inference::Witness>(&i.alt)) return Inference{Inference::Witness{sub(w->sub)}};
        return i;
    }
    Binding operator()(const Binding& b) const {
        // The first three tables hold predicates, expressions and types, which can all change. The
        // last holds variable lists, which are copied as they are.
        return Binding{tmap(*this, b.pbinds), tmap(*this, b.ebinds), tmap(*this, b.tbinds), b.qbinds};
    }
    ProofSection operator()(const ProofSection& s) const {
        std::vector<Argument> as;
        for (const Argument& a : s.args) as.push_back((*this)(a));
        // The second field is set to fvClosed here just as the generator sets it, so it cannot
        // cause a difference.
        return ProofSection{(*this)(s.pred), fvClosed, List<Argument>(std::move(as))};
    }
    ProofCase operator()(const ProofCase& c) const { return ProofCase{(*this)(c.pred), (*this)(c.sect), {}}; }
    Argument operator()(const Argument& a) const {
        // An argument has two forms, so once Justify is ruled out the std::get below cannot throw.
        // In a step, the relation and path are copied, while the inference, bindings and earlier
        // predicate are normalised.
        if (const auto* j = std::get_if<Argument::Justify>(&a.alt)) {
            const Justification& J = j->step.just;
            return Argument{Argument::Justify{
                ProofStep{Justification{J.rel, J.path, (*this)(J.inf), (*this)(J.binds)}, (*this)(j->step.before)}}};
        }
        const auto& ca = std::get<Argument::CaseAnalysis>(a.alt);
        std::vector<ProofCase> cs;
        // Walks the ring as a list and builds a new one from it, which keeps the cases but not a
        // rotation applied with rotateCW.
        for (const ProofCase& c : ringToList(ca.cases).first) cs.push_back((*this)(c));
        return Argument{Argument::CaseAnalysis{ca.open, buildRing(List<ProofCase>(std::move(cs)))}};
    }
    Strategy operator()(const Strategy& s) const {
        using S = Strategy;
        // The visit needs a handler for every form, so adding a strategy without one here fails to
        // compile. Numbers, law names and side conditions are copied, and Assume recurses into the
        // strategy it holds.
        return std::visit(Overload{
                              [&](const S::NoStrategy&) { return s; },
                              [&](const S::Reduce& x) { return S{S::Reduce{(*this)(x.sect)}}; },
                              [&](const S::Lhs2Rhs& x) { return S{S::Lhs2Rhs{(*this)(x.sect)}}; },
                              [&](const S::Rhs2Lhs& x) { return S{S::Rhs2Lhs{(*this)(x.sect)}}; },
                              [&](const S::RedBoth& x) {
                                  return S{S::RedBoth{x.side, (*this)(x.left), (*this)(x.right)}};
                              },
                              [&](const S::LawReduce& x) { return S{S::LawReduce{x.law, x.sc, (*this)(x.sect)}}; },
                              [&](const S::Assume& x) { return S{S::Assume((*this)(x.cnsq), (*this)(x.strategy()))}; },
                          },
                          s.alt);
    }
    Proof operator()(const Proof& p) const {
        return Proof{p.thname, p.pname, (*this)(p.goal), p.side, (*this)(p.plan), p.done, p.prover};
    }
    Theory operator()(const Theory& t) const {
        // Starting from a copy carries over the fields that lose nothing, such as the sequence
        // number, syntaxDeps, precs and lang.
        Theory r = t;
        r.typedefs = tmap(*this, t.typedefs);
        r.consts = tmap(*this, t.consts);
        r.exprs = tmap(*this, t.exprs);
        r.preds = tmap(*this, t.preds);
        r.obs = tmap(*this, t.obs);
        r.types = tmap(*this, t.types);
        // Laws need a loop because they form a list of pairs and not a trie, so tmap does not
        // apply. The order and any duplicates survive.
        std::vector<NamedLaw> laws;
        for (const auto& [n, l] : t.laws) laws.emplace_back(n, (*this)(l));
        r.laws = LawTable(std::move(laws));
        r.conjectures = tmap(*this, t.conjectures);
        r.theorems = tmap(*this, t.theorems);
        // Whatever level the theory had, the expected one is Transient, since the modification
        // state is not kept.
        r.modified = ModLevel::Transient;
        r.proofDeps = {};
        r.langDefs = {};
        // Must come last: proofDeps and langDefs were cleared just before, and both calls have to
        // work on the normalised tables, with markTheoryDeps running first and its result going to
        // buildLangDefinitions.
        return buildLangDefinitions(markTheoryDeps(r));
    }
};

}  // namespace pel::testgen
