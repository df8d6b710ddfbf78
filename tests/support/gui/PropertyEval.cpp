// The evaluator of the property checks' finite models (PropertyModel.h).
#include <algorithm>
#include <set>

#include "core/Walk.h"
#include "tests/support/gui/PropertyModel.h"

namespace pel::property {

namespace {

Truth truth(bool b) { return b ? Truth::True : Truth::False; }

// The first of a and b that is not a defined value: Unknown before Undefined.
Truth worse(Truth a, Truth b) {
    // False counts as defined here: worse(False, True) is True. A result of True therefore tells a
    // caller only that both operands have a value, not that either holds. Both are tested for
    // Unknown before either is tested for Undefined, so worse(Undefined, Unknown) is Unknown in
    // either order.
    if (a == Truth::Unknown || b == Truth::Unknown) return Truth::Unknown;
    if (a == Truth::Undefined || b == Truth::Undefined) return Truth::Undefined;
    return Truth::True;
}

// An expression's value, or why it has none (status Undefined or Unknown).
struct EVal {
    // True here means only that v holds a value. A false boolean expression has status True and
    // the Int value 0; with any other status v is left empty and must not be read.
    Truth status = Truth::True;
    Value v;
};
EVal undefinedValue() { return EVal{Truth::Undefined, {}}; }
EVal unknownValue() { return EVal{Truth::Unknown, {}}; }
EVal ok(Value v) { return EVal{Truth::True, std::move(v)}; }

// Declared ahead because a Closure holds a Closures and a Closures points to Closure; shared_ptr
// accepts the type while it is still incomplete.
struct Closure;
using Closures = std::vector<std::pair<Name, std::shared_ptr<const Closure>>>;

// A predicate put for a predicate variable by an application or a predicate
// substitution. It is read where the variable stands, as the variable would
// be: a predicate over every variable, which every binder and substitution
// around the variable reaches; its own predicate variables are those of
// where it was put.
struct Closure {
    Pred p;
    // A copy of the evaluator's predicate stack at the moment the closure is made. It can hold
    // only closures made earlier, so the shared pointers form no cycle. No values are captured
    // with it.
    Closures preds;
};

// One pass over a predicate, collecting the names its meaning may read:
// its free variables, through the definitions, closures and relations of the
// predicate variables it names.
struct NameCollector {
    const List<Trie<Pred>>& defs;
    const Model& model;
    // Null when names are collected ahead of an evaluation (namesToAssign). The evaluator passes
    // its own stack, so that names inside substituted predicates are found as well.
    const Closures* closures = nullptr;
    // The binder variables around the current position, innermost last. A name can stand here
    // twice under nested binders; leaving the inner one then removes only its own entry.
    std::vector<Name> bound;
    std::set<Name> names;
    std::set<Name> expanded;  // definitions and closures already walked
    bool constructs = false;  // a construct or a closure "[[ ]]" met

    void operator()(const Pred& p) {
        // The last lambda takes the forms that no other lambda names and just walks their
        // children. For a binder both templates match, and the constrained one wins because it is
        // the more specialised.
        byForm(
            p, [&](const Pred::Pvar& x) { pvar(x.name); },
            [&](const Pred::Lang& x) {
                // Such a form is evaluated over the whole alphabet, plain and dashed, even where
                // its text names only part of it. The flag lets namesToAssign add those names.
                constructs = true;
                eachChild(x, *this);
            },
            [&](const Pred::Univ& x) {
                constructs = true;
                eachChild(x, *this);
            },
            [&]<BindsQVars N>(const N& x) { binder(x); }, [&](const auto& x) { eachChild(x, *this); });
    }
    void operator()(const Expr& e) {
        byForm(
            e, [&](const Expr::Var& x) { add(x.name); }, [&]<BindsQVars N>(const N& x) { binder(x); },
            [&](const auto& x) { eachChild(x, *this); });
    }

private:
    void add(const Name& n) {
        if (std::find(bound.begin(), bound.end(), n) == bound.end()) names.insert(n);
    }

    template <class N>
    void binder(const N& x) {
        // The variables count as bound while the children of the node are walked, and cutting back
        // to the mark restores the outer binders. For a binder of x inside another binder of x,
        // the outer x is still bound afterwards.
        const std::size_t mark = bound.size();
        bound.insert(bound.end(), x.qs.vars.begin(), x.qs.vars.end());
        eachChild(x, *this);
        bound.resize(mark);
    }

    // A predicate walked apart from the binders here: a definition, read
    // where it was written, or a closure, whose names count here whatever
    // binds them.
    void elsewhere(const std::string& key, const Pred& p) {
        // One walk for each key is enough: it starts with no bound names, so a second one would
        // collect the same names. Stopping here also ends the walk of a definition that names
        // itself, directly or through others.
        if (!expanded.insert(key).second) return;
        std::vector<Name> here;
        here.swap(bound);
        (*this)(p);
        bound.swap(here);
    }

    void pvar(const Name& n);
};

std::optional<Pred> definitionOf(const List<Trie<Pred>>& defs, const Name& n) {
    // An entry that maps n to the bare variable n counts as no definition, so n can still be read
    // through its relation. Where several tries define n, the first in the list wins.
    const Pred self = Pred::Pvar{n};
    for (const Trie<Pred>& t : defs)
        if (const Pred* d = tfind(t, n); d && !(*d == self)) return *d;
    return std::nullopt;
}

void NameCollector::pvar(const Name& n) {
    // The lookup order is innermost closure, then definition, then relation, the same as in
    // Evaluator::pvar. The two must stay in step, or the names collected would differ from the
    // names an evaluation reads.
    if (closures)
        for (auto it = closures->rbegin(); it != closures->rend(); ++it)
            if (it->first == n) return elsewhere("closure " + n, it->second->p);
    if (const std::optional<Pred> d = definitionOf(defs, n)) return elsewhere(n, *d);
    // The dependencies go through add, so a binder around the variable captures them: if P depends
    // on x, P under a quantifier over x does not report x as free. This matches evaluation, where
    // the relation reads the innermost binding of x.
    if (const auto it = model.relations.find(n); it != model.relations.end())
        for (const Name& d : it->second.deps) add(d);
}

// Evaluates predicates (pred) and expressions (expr) by mutual recursion over a finite universe,
// where integers are residues and bound variables run through finite domains. Bindings live on two
// stacks, vals_ for values and preds_ for predicates; code that pushes must cut back to its mark
// before it returns, since the innermost entry is found by searching from the end. Connectives are
// strict: an operand without a truth value decides the result. Unknown stands for what the model
// cannot tell, including forms it does not read and a spent work budget.
class Evaluator {
public:
    // The stack meaning, definitions and model are held by reference and must outlive the
    // evaluator. The environment becomes the bottom of the value stack, below every later mark, so
    // unwinding leaves it in place.
    Evaluator(const StackMeaning& m, const List<Trie<Pred>>& defs, const Model& model, Env env)
        : m_(m), u_(m.universe), defs_(defs), model_(model), vals_(std::move(env)) {}

    Truth pred(const Pred& p) {
        // Predicates and expressions share this counter. Once it passes the limit each further
        // call returns at once, and an enumeration under way stops at its next assignment, because
        // it ends on the first result other than True.
        if (++work_ > kMaxWork) return Truth::Unknown;
        switch (p.kind()) {
            case Pred::kTRUE: return Truth::True;
            case Pred::kFALSE: return Truth::False;
            // The conversion of Undefined to False happens at the observation, not further out.
            // With undefinedObservationsFalse set, an observation of hd of the empty sequence is
            // False and its negation is True; without the flag both are Undefined. Unknown passes
            // through either way.
            case Pred::kObs: return observed(boolOf(expr(p.as<Pred::Obs>().e)));
            case Pred::kDefd: {
                const EVal v = expr(p.as<Pred::Defd>().e);
                // Undefined is an answer here, not a failure: the term is simply not defined and
                // the predicate is False. Only Unknown leaves the question open.
                if (v.status == Truth::Unknown) return Truth::Unknown;
                return truth(v.status == Truth::True);
            }
            case Pred::kTypeOf: {
                const auto& t = p.as<Pred::TypeOf>();
                const EVal v = expr(t.e);
                if (v.status != Truth::True) return observed(v.status);
                return hasType(t.asserted, v.v);
            }
            case Pred::kNot: {
                const Truth a = pred(p.as<Pred::Not>().p);
                return defined(a) ? truth(a == Truth::False) : a;
            }
            case Pred::kAnd:
            case Pred::kOr: {
                const bool isAnd = p.kind() == Pred::kAnd;
                const List<Pred>& ps = isAnd ? p.as<Pred::And>().ps : p.as<Pred::Or>().ps;
                // The starting value is also the result for an empty list: True for a conjunction,
                // False for a disjunction.
                bool acc = isAnd;
                for (const Pred& q : ps) {
                    const Truth t = pred(q);
                    // There is no short cut once acc is settled: False and then Undefined gives
                    // Undefined, not False. The first operand without a truth value decides, so
                    // Undefined followed by Unknown is Undefined here, whereas worse would give
                    // Unknown.
                    if (!defined(t)) return t;
                    acc = isAnd ? (acc && t == Truth::True) : (acc || t == Truth::True);
                }
                return truth(acc);
            }
            case Pred::kImp: return binary(p.as<Pred::Imp>().left, p.as<Pred::Imp>().right, [](bool a, bool b) {
                return !a || b;
            });
            case Pred::kEqv: return binary(p.as<Pred::Eqv>().left, p.as<Pred::Eqv>().right, [](bool a, bool b) {
                return a == b;
            });
            case Pred::kIf: {
                const auto& i = p.as<Pred::If>();
                const Truth c = pred(i.cond);
                const Truth t = pred(i.then);
                const Truth e = pred(i.els);
                // Both branches count, including the one not taken: with a true condition and an
                // Undefined else-branch the whole is Undefined.
                const Truth w = worse(worse(c, t), e);
                if (w != Truth::True) return w;
                return c == Truth::True ? t : e;
            }
            case Pred::kForall: return quantified(p.as<Pred::Forall>(), Quantifier::All);
            case Pred::kExists: return quantified(p.as<Pred::Exists>(), Quantifier::Some);
            case Pred::kExists1: return quantified(p.as<Pred::Exists1>(), Quantifier::One);
            case Pred::kUniv: return closure(p.as<Pred::Univ>().p);
            case Pred::kSub: {
                const auto& s = p.as<Pred::Sub>();
                return withSubstitution(s.sub, [&] { return pred(s.p); });
            }
            case Pred::kPvar: return pvar(p.as<Pred::Pvar>().name);
            case Pred::kLang: return construct(p.as<Pred::Lang>());
            case Pred::kPsub: return predicateSubstitution(p.as<Pred::Psub>());
            case Pred::kPapp: return application(p.as<Pred::Papp>());
            case Pred::kPfocus: return pred(p.as<Pred::Pfocus>().focus);
            // These forms have no truth value in the model. An abstraction (kPeabs, kPpabs)
            // standing alone is among them; it gets a meaning only when application takes it
            // apart.
            case Pred::kNDC:
            case Pred::kRfdBy:
            case Pred::kPset:
            case Pred::kPsetc:
            case Pred::kPforall:
            case Pred::kPexists:
            case Pred::kPeabs:
            case Pred::kPpabs:
            case Pred::kPerror: return Truth::Unknown;
        }
        return Truth::Unknown;
    }

    EVal expr(const Expr& e) {
        if (++work_ > kMaxWork) return unknownValue();
        switch (e.kind()) {
            // Truth values are the integers 1 and 0, so T equals the number 1 and passes the type
            // tests for both Z and B. boolOf reads them back.
            case Expr::kT: return ok(intValue(1));
            case Expr::kF: return ok(intValue(0));
            // Literals are reduced like computed values: with modulus 5, the number 7 is the value
            // 2.
            case Expr::kNum: return ok(residue(e.as<Expr::Num>().n));
            case Expr::kVar: {
                const Name& n = e.as<Expr::Var>().name;
                const Value* v = lookup(n);
                // An undefined replacement is stored as a special value by replacementsOf and
                // turns back into the status Undefined here, at the place where the variable is
                // read.
                if (v && v->kind == Value::Kind::Undefined) return undefinedValue();
                if (v) return ok(*v);
                // Constants are tried after the bindings, so a binding of the same name hides the
                // constant. The defining expression gets an evaluator with an empty environment:
                // local bindings do not reach into it, and its work is counted apart.
                for (const auto& [c, d] : m_.constants)
                    if (c == n) return Evaluator(m_, defs_, model_, Env{}).expr(d);
                return unknownValue();
            }
            case Expr::kProd: {
                std::vector<Value> xs;
                if (const Truth t = valuesOf(e.as<Expr::Prod>().es, xs); t != Truth::True) return EVal{t, {}};
                return ok(tupleValue(std::move(xs)));
            }
            case Expr::kApp: {
                const auto& a = e.as<Expr::App>();
                const EVal v = apply(a.fn, expr(a.arg));
                // An index whose residue is 0 is 0 only when written so: a
                // sum may have wrapped round from a defined index.
                if (a.fn == "ix" && v.status == Truth::Undefined && wrappedIndex(a.arg)) return unknownValue();
                return v;
            }
            case Expr::kBin: {
                const auto& b = e.as<Expr::Bin>();
                return binaryOp(b.op, expr(b.left), expr(b.right));
            }
            case Expr::kEqual: {
                const EVal a = expr(e.as<Expr::Equal>().left);
                const EVal b = expr(e.as<Expr::Equal>().right);
                const Truth w = worse(a.status, b.status);
                if (w != Truth::True) return EVal{w, {}};
                // Values of different kinds are not compared: a number against a sequence is
                // Unknown rather than unequal. The operator /= in binaryOp keeps the same rule.
                if (a.v.kind != b.v.kind) return unknownValue();
                return ok(intValue(a.v == b.v ? 1 : 0));
            }
            case Expr::kSet: {
                std::vector<Value> xs;
                if (const Truth t = valuesOf(e.as<Expr::Set>().es, xs); t != Truth::True) return EVal{t, {}};
                return ok(setValue(std::move(xs)));
            }
            case Expr::kSeq: {
                std::vector<Value> xs;
                if (const Truth t = valuesOf(e.as<Expr::Seq>().es, xs); t != Truth::True) return EVal{t, {}};
                return sequence(std::move(xs));
            }
            case Expr::kSetc: return comprehension(e.as<Expr::Setc>());
            case Expr::kCond: {
                const auto& c = e.as<Expr::Cond>();
                const Truth k = pred(c.cond);
                const EVal t = expr(c.then);
                const EVal f = expr(c.els);
                // As with the conditional predicate, the branch not taken counts: "if y = 0 then 0
                // else x / y" is Undefined at y = 0, because x / 0 is evaluated too.
                const Truth w = worse(worse(k, t.status), f.status);
                if (w != Truth::True) return EVal{w, {}};
                return k == Truth::True ? t : f;
            }
            case Expr::kThe: return description(e.as<Expr::The>());
            case Expr::kEsub: {
                const auto& s = e.as<Expr::Esub>();
                // withSubstitution hands back only a Truth, so the result travels through this
                // variable and the lambda reports True to say that it ran. An Undefined status of
                // the inner expression is kept inside out.
                EVal out = unknownValue();
                const Truth t = withSubstitution(s.sub, [&] {
                    out = expr(s.e);
                    return Truth::True;
                });
                return t == Truth::True ? out : EVal{t, {}};
            }
            case Expr::kEfocus: return expr(e.as<Expr::Efocus>().focus);
            case Expr::kSeqc:
            case Expr::kMap:
            case Expr::kBuild:
            case Expr::kEvar:
            case Expr::kEabs:
            case Expr::kEerror: return unknownValue();
        }
        return unknownValue();
    }

private:
    enum class Quantifier : std::uint8_t { All, Some, One };

    // ---- Variables and substitutions ----

    // The value of n; the pointer lasts until the next binding.
    const Value* lookup(const Name& n) const {
        // The search runs from the end so that the innermost binding wins: with x bound to 1 and
        // then to 2, x is 2 until the second binding is removed.
        for (auto it = vals_.rbegin(); it != vals_.rend(); ++it)
            if (it->first == n) return &it->second;
        return nullptr;
    }

    // A binder or a substitution: the value reaches the terms below, and the
    // closures read there.
    void bind(const Name& n, const Value& v) { vals_.emplace_back(n, v); }
    void unbind(std::size_t mark) { vals_.resize(mark); }

    // An observation's truth: two-valued, FALSE of an undefined term.
    Truth observed(Truth t) const {
        return t == Truth::Undefined && m_.undefinedObservationsFalse ? Truth::False : t;
    }

    // The values of the replacements, read two-valued: an undefined one
    // leaves its variable undefined.
    Truth replacementsOf(const List<Expr>& es, std::vector<Value>& out) {
        for (const Expr& x : es) {
            EVal v = expr(x);
            // The substitution goes on with a marker value, so only a body that really reads the
            // variable becomes undefined. Replacing x by hd of the empty sequence in a predicate
            // without x leaves its truth as it was. Without the flag, the status is returned
            // before the body is looked at.
            if (v.status == Truth::Undefined && m_.undefinedObservationsFalse) v = ok(undefinedTermValue());
            if (v.status != Truth::True) return v.status;
            out.push_back(std::move(v.v));
        }
        return Truth::True;
    }

    // The values of the expressions, or the status of the first without one.
    Truth valuesOf(const List<Expr>& es, std::vector<Value>& out) {
        for (const Expr& x : es) {
            EVal v = expr(x);
            if (v.status != Truth::True) return v.status;
            out.push_back(std::move(v.v));
        }
        return Truth::True;
    }

    // f with the values substituted for the names.
    template <class F>
    Truth withValues(const std::vector<Name>& ns, const std::vector<Value>& values, F&& f) {
        const std::size_t vm = vals_.size();
        // values must have at least as many entries as ns. The bindings are added on top of the
        // existing ones, which are visible again after the unbind.
        for (std::size_t i = 0; i < ns.size(); ++i) bind(ns[i], values[i]);
        const Truth t = f();
        unbind(vm);
        return t;
    }

    // f under the substitution, its replacements evaluated first.
    template <class F>
    Truth withSubstitution(const ESubst& s, F&& f) {
        // Substitutions for list variables are not read by the model.
        if (!s.lsubs.empty()) return Truth::Unknown;
        std::vector<Name> ns;
        std::vector<Expr> rs;
        for (const auto& [v, r] : s.vsubs) {
            ns.push_back(v);
            rs.push_back(r);
        }
        std::vector<Value> values;
        // Every replacement is evaluated before the first one is bound, so the substitution is
        // simultaneous: putting y for x and x for y at x = 1, y = 2 gives x = 2, y = 1.
        if (const Truth t = replacementsOf(List<Expr>(std::move(rs)), values); t != Truth::True) return t;
        return withValues(ns, values, f);
    }

    // ---- Values ----

    Value residue(std::int64_t n) const { return intValue(((n % u_.modulus) + u_.modulus) % u_.modulus); }

    EVal sequence(std::vector<Value> xs) const {
        // Literals and the operators ":" and "++" come through here because they can produce a
        // sequence of a new length. Inside an enumeration with a sequence variable the limit
        // domainLength applies as well. The operations tl, frnt and "--" cannot lengthen a
        // sequence and skip the test.
        if (xs.size() > u_.maxLength || (seqBinders_ > 0 && xs.size() > u_.domainLength)) return unknownValue();
        return ok(seqValue(std::move(xs)));
    }

    static Truth boolOf(const EVal& v) {
        if (v.status != Truth::True) return v.status;
        // An integer other than 0 or 1 is no truth value, so an observation of the number 2 is
        // Unknown rather than False.
        if (v.v.kind != Value::Kind::Int || (v.v.n != 0 && v.v.n != 1)) return Truth::Unknown;
        return truth(v.v.n == 1);
    }

    Truth hasType(const Type& t, const Value& v) const {
        switch (t.kind()) {
            case Type::kTarb:
            case Type::kTvar: return Truth::True;
            case Type::kZ: return truth(v.kind == Value::Kind::Int);
            case Type::kB: return truth(v.kind == Value::Kind::Int && (v.n == 0 || v.n == 1));
            // Only the outer kind is tested for sets and sequences. The element type in the
            // asserted type is not looked at.
            case Type::kTset: return truth(v.kind == Value::Kind::Set);
            case Type::kTseq: return truth(v.kind == Value::Kind::Seq);
            case Type::kTseqp: return truth(v.kind == Value::Kind::Seq && !v.xs().empty());
            case Type::kTprod:
            case Type::kTfree:
            case Type::kTfun:
            case Type::kTpfun:
            case Type::kTmap:
            case Type::kTenv:
            case Type::kTerror: return Truth::Unknown;
        }
        return Truth::Unknown;
    }

    EVal apply(const std::string& fn, const EVal& a) {
        if (a.status != Truth::True) return a;
        const Value& v = a.v;
        const bool seq = v.kind == Value::Kind::Seq;
        if (fn == "-" || fn == "neg") return v.kind == Value::Kind::Int ? ok(residue(-v.n)) : unknownValue();
        if (fn == "card") return v.kind == Value::Kind::Set ? ok(residue(static_cast<std::int64_t>(v.xs().size())))
                                                            : unknownValue();
        // Past this line v is a sequence unless fn is "ix", which takes a pair instead. The
        // branches below rely on this when they read v.xs() as the elements of a sequence.
        if (!seq && fn != "ix") return unknownValue();
        if (fn == "null") return ok(intValue(v.xs().empty() ? 1 : 0));
        // Lengths wrap like other integers, as does card: with modulus 3, a sequence of three
        // elements has length 0.
        if (fn == "len") return ok(residue(static_cast<std::int64_t>(v.xs().size())));
        if (fn == "elems") return ok(setValue(v.xs()));
        if (fn == "hd" || fn == "lst" || fn == "tl" || fn == "frnt") {
            // This test must come before the four cases below: front and back need an element, and
            // so does moving an iterator one step in from either end.
            if (v.xs().empty()) return undefinedValue();
            if (fn == "hd") return ok(v.xs().front());
            if (fn == "lst") return ok(v.xs().back());
            if (fn == "tl") return ok(seqValue(std::vector<Value>(v.xs().begin() + 1, v.xs().end())));
            return ok(seqValue(std::vector<Value>(v.xs().begin(), v.xs().end() - 1)));
        }
        if (fn == "ix") {
            if (v.kind != Value::Kind::Tuple || v.xs().size() != 2 || v.xs()[0].kind != Value::Kind::Seq ||
                v.xs()[1].kind != Value::Kind::Int)
                return unknownValue();
            // Indices count from 1: for the sequence <a, b>, index 2 reads element 1 of the
            // vector, which is b, while 0 and 3 are Undefined. The lower bound is tested first, so
            // the cast to an unsigned type never sees a negative number.
            const std::int64_t i = v.xs()[1].n;
            if (i < 1 || static_cast<std::size_t>(i) > v.xs()[0].xs().size()) return undefinedValue();
            return ok(v.xs()[0].xs()[static_cast<std::size_t>(i - 1)]);
        }
        return unknownValue();
    }

    // Called once ix has come out Undefined. With modulus 5, the index 3 + 2 has residue 0, which
    // looks out of range although 5 may be a proper index, so the caller answers Unknown. A
    // variable whose value is 0 stays Undefined.
    bool wrappedIndex(const Expr& arg) {
        const auto* p = arg.get<Expr::Prod>();
        if (!p || p->es.size() != 2) return false;
        const Expr& i = p->es[1];
        // A number or a variable is its own value: only a computed index
        // may have wrapped round.
        if (i.get<Expr::Num>() || i.get<Expr::Var>()) return false;
        // The index is evaluated a second time, since apply saw only its value and not how it was
        // written. This adds to the work count.
        const EVal v = expr(i);
        return v.status == Truth::True && v.v.kind == Value::Kind::Int && v.v.n == 0;
    }

    EVal binaryOp(const std::string& op, const EVal& a, const EVal& b) {
        const Truth w = worse(a.status, b.status);
        if (w != Truth::True) return EVal{w, {}};
        const Value &x = a.v, &y = b.v;
        using K = Value::Kind;
        const bool ints = x.kind == K::Int && y.kind == K::Int;
        const bool sets = x.kind == K::Set && y.kind == K::Set;
        const bool seqs = x.kind == K::Seq && y.kind == K::Seq;
        if (op == "/=") return x.kind == y.kind ? ok(intValue(x == y ? 0 : 1)) : unknownValue();
        // The operands are residues already and the result is reduced again: with modulus 5, 3 + 4
        // is 2 and 1 - 3 is 3.
        if (ints && op == "+") return ok(residue(x.n + y.n));
        if (ints && op == "-") return ok(residue(x.n - y.n));
        if (ints && op == "*") return ok(residue(x.n * y.n));
        if (ints && op == "/") {
            if (y.n == 0) return undefinedValue();
            // Division looks for a residue q with q * y equal to x. With modulus 5, 1 / 2 is 3,
            // since 3 * 2 = 6 leaves 1. With modulus 4, 1 / 2 has no such q and is Unknown.
            for (std::int64_t q = 0; q < u_.modulus; ++q)
                if ((q * y.n) % u_.modulus == x.n) return ok(intValue(q));
            return unknownValue();
        }
        if (op == "in") {
            if (y.kind != K::Set) return unknownValue();
            // The binary search, and the set operations below, need the members of a set in
            // ascending order of Value. Code that builds a set must keep that order.
            return ok(intValue(std::binary_search(y.xs().begin(), y.xs().end(), x) ? 1 : 0));
        }
        if (sets && (op == "union" || op == "intsct" || op == "\\")) {
            std::vector<Value> out;
            if (op == "union")
                std::set_union(x.xs().begin(), x.xs().end(), y.xs().begin(), y.xs().end(), std::back_inserter(out));
            else if (op == "intsct")
                std::set_intersection(x.xs().begin(), x.xs().end(), y.xs().begin(), y.xs().end(), std::back_inserter(out));
            else
                std::set_difference(x.xs().begin(), x.xs().end(), y.xs().begin(), y.xs().end(), std::back_inserter(out));
            return ok(setValue(std::move(out)));
        }
        if (sets && (op == "subseteq" || op == "subset")) {
            // std::includes asks whether the members of x all lie in y, so the larger set comes
            // first. A proper subset must in addition differ from y.
            const bool within = std::includes(y.xs().begin(), y.xs().end(), x.xs().begin(), x.xs().end());
            return ok(intValue(within && (op == "subseteq" || !(x == y)) ? 1 : 0));
        }
        if (op == ":" && y.kind == K::Seq) {
            std::vector<Value> out{x};
            out.insert(out.end(), y.xs().begin(), y.xs().end());
            return sequence(std::move(out));
        }
        if (seqs && op == "++") {
            std::vector<Value> out = x.xs();
            out.insert(out.end(), y.xs().begin(), y.xs().end());
            return sequence(std::move(out));
        }
        if (seqs && (op == "<<=" || op == "<<" || op == "--")) {
            // x <<= y: x a prefix of y; x -- y: x with its prefix y removed.
            const Value& pre = op == "--" ? y : x;
            const Value& whole = op == "--" ? x : y;
            // The length test must come first: std::equal reads as many elements from whole as pre
            // has and would otherwise run past its end.
            const bool prefix = pre.xs().size() <= whole.xs().size() &&
                                std::equal(pre.xs().begin(), pre.xs().end(), whole.xs().begin());
            if (op == "<<=") return ok(intValue(prefix ? 1 : 0));
            if (op == "<<") return ok(intValue(prefix && pre.xs().size() < whole.xs().size() ? 1 : 0));
            // Removing something that is not a prefix has no value. <1, 2, 3> -- <1> is <2, 3>,
            // whereas <1, 2, 3> -- <2> is Undefined.
            if (!prefix) return undefinedValue();
            return ok(seqValue(std::vector<Value>(whole.xs().begin() + static_cast<std::ptrdiff_t>(pre.xs().size()),
                                                  whole.xs().end())));
        }
        // The order relations, div, mod and anything else: not in the fragment.
        return unknownValue();
    }

    // ---- Quantifiers ----

    // The domains of the variables: Unknown for a variable without sort
    // that occurs in `scope` (one placeholder value when it does not), or
    // for too many assignments.
    Truth domainsOf(const std::vector<Name>& vs, const std::vector<Pred>& scope,
                    std::vector<const std::vector<Value>*>& out) const {
        static const std::vector<Value> placeholder{intValue(0)};
        std::uint64_t total = 1;
        for (const Name& v : vs) {
            const std::vector<Value>* d = &u_.domain(u_.sortOf(v));
            if (d->empty()) {
                if (occursIn(v, scope)) return Truth::Unknown;
                // The variable is not read in the scope, so one value is enough, and it leaves the
                // number of assignments unchanged. An empty domain could not be passed on, because
                // forEachTuple reads the first element of each. The vector is static because the
                // caller keeps a pointer to it.
                d = &placeholder;
            }
            out.push_back(d);
            total *= d->size();
            // Testing after each factor keeps the product small between steps. With domains of 5
            // values, six variables give 15625 assignments and are accepted; a seventh gives 78125
            // and the answer is Unknown.
            if (total > kMaxAssignments) return Truth::Unknown;
        }
        return Truth::True;
    }

    // f called with each tuple of values of the variables' domains in turn;
    // stops at the first result of f other than True.
    template <class F>
    Truth forEachTuple(const std::vector<Name>& vs, const std::vector<Pred>& scope, F&& f) {
        std::vector<const std::vector<Value>*> domains;
        if (const Truth t = domainsOf(vs, scope, domains); t != Truth::True) return t;
        const int seqs = static_cast<int>(std::count_if(
            vs.begin(), vs.end(), [&](const Name& v) { return u_.sortOf(v) == Sort::Seq; }));
        // Raised while f runs, so that sequence() applies the tighter length limit to terms under
        // these variables. It must come down again on each way out, which is why the loop below
        // breaks instead of returning.
        seqBinders_ += seqs;
        std::vector<std::size_t> at(vs.size(), 0);
        std::vector<Value> values(vs.size());
        Truth result = Truth::True;
        // With no variables the loop still runs once, on the empty tuple, so f is evaluated
        // exactly one time.
        for (bool more = true; more;) {
            for (std::size_t i = 0; i < vs.size(); ++i) values[i] = (*domains[i])[at[i]];
            if (const Truth t = f(values); t != Truth::True) {
                result = t;
                break;
            }
            // Counts like an odometer with the first variable turning fastest. For domains of
            // sizes 2 and 3 the positions are (0,0), (1,0), (0,1), (1,1), (0,2), (1,2). When the
            // last position wraps too, i reaches the number of variables and the loop ends.
            std::size_t i = 0;
            while (i < vs.size() && ++at[i] == domains[i]->size()) at[i++] = 0;
            more = i < vs.size();
        }
        seqBinders_ -= seqs;
        return result;
    }

    // f called under each assignment of the variables.
    template <class F>
    Truth forEachAssignment(const std::vector<Name>& vs, const std::vector<Pred>& scope, F&& f) {
        return forEachTuple(vs, scope, [&](const std::vector<Value>& values) {
            const std::size_t vm = vals_.size();
            for (std::size_t i = 0; i < vs.size(); ++i) bind(vs[i], values[i]);
            const Truth t = f();
            unbind(vm);
            return t;
        });
    }

    // A quantifier list's names, each once: the same name twice binds one variable.
    static std::vector<Name> distinct(const Names& ns) {
        // Keeping a repeated name would spoil the count in countWhere: with a domain of 5 values,
        // a list naming x twice would run through 25 tuples and meet each value of x five times,
        // so "exactly one" could not hold.
        std::vector<Name> out;
        for (const Name& n : ns)
            if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
        return out;
    }

    bool occursIn(const Name& v, const std::vector<Pred>& scope) const {
        // The current closures are passed along, so a variable that occurs only inside a
        // substituted predicate still counts as occurring.
        NameCollector c{defs_, model_, &preds_, {}, {}, {}, false};
        for (const Pred& p : scope) c(p);
        return c.names.count(v) > 0;
    }

    // Whether every assignment that makes the range hold makes the body
    // hold, and how many make both hold; Unknown or Undefined when some
    // evaluation is.
    std::pair<Truth, std::size_t> countWhere(const QVars& qs, const Pred& rng, const Pred& body) {
        if (!qs.lvars.empty()) return {Truth::Unknown, 0};
        std::size_t count = 0;
        bool all = true;
        const Truth t = forEachAssignment(distinct(qs.vars), {rng, body}, [&] {
            const Truth r = pred(rng);
            if (!defined(r)) return r;
            // The body is evaluated even where the range is False, so an Undefined body outside
            // the range still makes the whole quantifier Undefined. comprehension differs on this
            // point.
            const Truth b = pred(body);
            if (!defined(b)) return b;
            if (r == Truth::True && b == Truth::True) ++count;
            if (r == Truth::True && b == Truth::False) all = false;
            return Truth::True;
        });
        // The enumeration stopped early, so the count so far covers only part of the assignments
        // and is dropped.
        if (t != Truth::True) return {t, 0};
        return {all ? Truth::True : Truth::False, count};
    }

    template <class Q>
    Truth quantified(const Q& q, Quantifier how) {
        const auto [t, count] = countWhere(q.qs, q.rng, q.body);
        // False from countWhere is a proper result: some assignment in the range fails the body.
        // With range x in {1, 2} and body x = 2 it gives False and a count of 1, so All is False
        // while Some and One are True.
        if (!defined(t)) return t;
        switch (how) {
            case Quantifier::All: return t;
            case Quantifier::Some: return truth(count > 0);
            case Quantifier::One: return truth(count == 1);
        }
        return Truth::Unknown;
    }

    EVal comprehension(const Expr::Setc& s) {
        if (!s.qs.lvars.empty()) return unknownValue();
        std::vector<Value> members;
        // The member expression is wrapped in an observation only so that it fits the scope, a
        // list of predicates searched for names. The wrapper itself is not evaluated.
        const Truth t = forEachAssignment(distinct(s.qs.vars), {s.rng, Pred::Obs{Type::Tarb{}, s.body}}, [&] {
            const Truth r = pred(s.rng);
            if (!defined(r)) return r;
            // Outside the range the member expression is skipped, so it need not be defined there:
            // with range x /= 0, the member 1 / x does no harm at x = 0.
            if (r == Truth::False) return Truth::True;
            EVal v = expr(s.body);
            if (v.status != Truth::True) return v.status;
            members.push_back(std::move(v.v));
            return Truth::True;
        });
        if (t != Truth::True) return EVal{t, {}};
        return ok(setValue(std::move(members)));
    }

    EVal description(const Expr::The& d) {
        if (!d.qs.lvars.empty() || d.qs.vars.size() != 1) return unknownValue();
        const Name& v = d.qs.vars[0];
        std::vector<Value> found;
        const Truth t = forEachAssignment({v}, {d.rng, d.body}, [&] {
            const Truth r = pred(d.rng);
            const Truth b = pred(d.body);
            const Truth w = worse(r, b);
            if (w != Truth::True) return w;
            // lookup finds the value bound for this very assignment, the innermost one. It is
            // copied, because the binding goes away before the next assignment.
            if (r == Truth::True && b == Truth::True) found.push_back(*lookup(v));
            return Truth::True;
        });
        if (t != Truth::True) return EVal{t, {}};
        // No match and several matches are treated alike: a description denotes something only
        // when exactly one value fits.
        if (found.size() != 1) return undefinedValue();
        return ok(found[0]);
    }

    // ---- Connectives and constructs ----

    template <class F>
    Truth binary(const Pred& l, const Pred& r, F&& f) {
        // Both sides are evaluated whatever the first one gives, so False => Undefined is
        // Undefined rather than True.
        const Truth a = pred(l);
        const Truth b = pred(r);
        const Truth w = worse(a, b);
        if (w != Truth::True) return w;
        return truth(f(a == Truth::True, b == Truth::True));
    }

    static std::vector<Name> dashed(const std::vector<Name>& ns) {
        std::vector<Name> out;
        for (const Name& n : ns) out.push_back(n + "'");
        return out;
    }

    // [[ p ]]: every name that matters, the observations among them.
    Truth closure(const Pred& p) {
        std::vector<Name> vs = m_.alphabet;
        const std::vector<Name> after = dashed(m_.alphabet);
        vs.insert(vs.end(), after.begin(), after.end());
        NameCollector c{defs_, model_, &preds_, {}, {}, {}, false};
        c(p);
        // Names that the predicate may read beyond the alphabet are quantified too. Each is added
        // once, since a duplicate would multiply the assignments.
        for (const Name& n : c.names)
            if (std::find(vs.begin(), vs.end(), n) == vs.end()) vs.push_back(n);
        // A name with neither sort nor value has nothing to run through and is dropped. One
        // without a sort that does have a value stays, so that domainsOf answers Unknown if p
        // reads it, instead of p being judged at that single value.
        std::erase_if(vs, [&](const Name& n) { return u_.sortOf(n) == Sort::None && !lookup(n); });
        // The first state where p is False ends the enumeration and is the result. Later states
        // are not visited, unlike in countWhere, where False does not stop the loop.
        return forEachAssignment(vs, {p}, [&] { return pred(p); });
    }

    Truth construct(const Pred::Lang& l) {
        std::vector<Pred> parts;
        for (const LElem& e : l.elems) {
            const auto* lp = e.get<LElem::LPred>();
            // Only constructs with exactly two predicate operands are read; any other element
            // makes the whole construct Unknown.
            if (!lp) return Truth::Unknown;
            parts.push_back(lp->p);
        }
        if (parts.size() != 2) return Truth::Unknown;
        const Pred& a = parts[0];
        const Pred& b = parts[1];
        if (l.name == ";") return composition(a, b);
        if (l.name == "|-") {
            // ok /\ a => ok' /\ b
            const Truth ta = pred(a);
            const Truth tb = pred(b);
            const Truth w = worse(ta, tb);
            if (w != Truth::True) return w;
            const Value* okv = lookup("ok");
            const Value* okd = lookup("ok'");
            if (!okv || !okd) return Truth::Unknown;
            // With ok = 0 the result is True whatever a and b are, provided both have a truth
            // value. With ok = 1 and a true, both ok' = 1 and b are needed.
            return truth(!(okv->n == 1 && ta == Truth::True) || (okd->n == 1 && tb == Truth::True));
        }
        // The right operand must imply the left one in every state, hence the swapped order in the
        // implication.
        if (l.name == "|=") return closure(Pred::Imp{b, a});
        return Truth::Unknown;
    }

    // a ; b: some intermediate state m with a[m/after] and b[m/before].
    Truth composition(const Pred& a, const Pred& b) {
        // Without an alphabet there is no intermediate state to choose, so the construct is not
        // read.
        if (m_.alphabet.empty()) return Truth::Unknown;
        const std::vector<Name>& before = m_.alphabet;
        const std::vector<Name> after = dashed(before);
        bool some = false;
        const Truth t = forEachTuple(before, {}, [&](const std::vector<Value>& mid) {
            // The same middle state is bound to the dashed names for a and to the plain names for
            // b; the outer plain names stay visible to a, the outer dashed ones to b. If a and b
            // both say x' = x + 1, then from x = 0 to x' = 2 the middle state x = 1 makes both
            // hold.
            const Truth ta = withValues(after, mid, [&] { return pred(a); });
            const Truth tb = withValues(before, mid, [&] { return pred(b); });
            const Truth w = worse(ta, tb);
            if (w != Truth::True) return w;
            // The search goes on after a fitting state is found, because a later state where a or
            // b has no truth value still decides the result.
            some = some || (ta == Truth::True && tb == Truth::True);
            return Truth::True;
        });
        if (t != Truth::True) return t;
        return truth(some);
    }

    // ---- Predicate variables ----

    Truth pvar(const Name& n) {
        // A predicate put for the variable comes before any definition of the same name, and the
        // innermost one wins.
        for (auto it = preds_.rbegin(); it != preds_.rend(); ++it)
            if (it->first == n) return inClosure(*it->second);
        if (const std::optional<Pred> d = definitionOf(defs_, n)) {
            // A definition that reaches itself means nothing.
            if (std::find(expanding_.begin(), expanding_.end(), n) != expanding_.end()) return Truth::Unknown;
            // The name is listed only while its definition is being evaluated, so using it twice
            // side by side is fine and only a nested use is refused. Values stay in force inside:
            // the definition is read at the current state.
            expanding_.push_back(n);
            const Truth t = lexically([&] { return pred(*d); });
            expanding_.pop_back();
            return t;
        }
        const auto it = model_.relations.find(n);
        if (it == model_.relations.end()) return Truth::Unknown;
        std::vector<const Value*> values;
        // The values are gathered in the order of deps, and holds receives them in that order.
        for (const Name& dep : it->second.deps) {
            const Value* v = lookup(dep);
            if (!v) return Truth::Unknown;
            // What a relation says of an undefined term, the model does not read.
            if (v->kind == Value::Kind::Undefined) return Truth::Undefined;
            values.push_back(v);
        }
        return truth(holds(it->second, values));
    }

    // The closure's predicate here, with the predicate variables of where
    // it was made.
    Truth inClosure(const Closure& c) {
        // Bounds how deeply closures may be read inside one another, and with it the recursion.
        if (depth_ > kMaxDepth) return Truth::Unknown;
        Closures preds = c.preds;
        // The copy of the closure's stack trades places with the current one and the second swap
        // restores it, so entries pushed meanwhile cannot leak out. vals_ is left alone: the
        // predicate sees the values at the place where the variable stands.
        std::swap(preds, preds_);
        ++depth_;
        const Truth t = pred(c.p);
        --depth_;
        std::swap(preds, preds_);
        return t;
    }

    std::shared_ptr<const Closure> closureOf(const Pred& p) const {
        return std::make_shared<const Closure>(Closure{p, preds_});
    }

    Truth predicateSubstitution(const Pred::Psub& s) {
        if (!s.sub.lsubs.empty()) return Truth::Unknown;
        Closures made;
        // Each closure is made before any is pushed, so the substitution is simultaneous:
        // replacing X by Y and Y by X exchanges them, and neither replacement sees the new
        // entries.
        for (const auto& [v, r] : s.sub.vsubs) made.emplace_back(v, closureOf(r));
        const std::size_t mark = preds_.size();
        preds_.insert(preds_.end(), made.begin(), made.end());
        const Truth t = pred(s.p);
        preds_.resize(mark);
        return t;
    }

    // A definition's names are the theory's: f evaluated with no binder's
    // predicate in force (a binder around the defined name does not reach
    // into its definition).
    template <class F>
    Truth lexically(F&& f) {
        Closures outer;
        std::swap(outer, preds_);
        const Truth t = f();
        std::swap(outer, preds_);
        return t;
    }

    // The abstraction an application applies: a written one, or the
    // definition of a predicate variable (fromDefinition set).
    std::optional<Pred> abstraction(const Pred& fn, int depth, bool& fromDefinition) const {
        // Definitions may lead from one variable to the next; the limit ends a chain that comes
        // back to itself.
        if (depth > kMaxDepth) return std::nullopt;
        if (fn.is<Pred::Ppabs>() || fn.is<Pred::Peabs>()) return fn;
        if (const auto* f = fn.get<Pred::Pfocus>()) return abstraction(f->focus, depth + 1, fromDefinition);
        const auto* v = fn.get<Pred::Pvar>();
        if (!v) return std::nullopt;
        // A variable that stands for a substituted predicate is not opened here, even if a
        // definition of the same name exists, so the application comes out Unknown.
        for (const auto& entry : preds_)
            if (entry.first == v->name) return std::nullopt;
        const std::optional<Pred> d = definitionOf(defs_, v->name);
        if (!d) return std::nullopt;
        fromDefinition = true;
        return abstraction(*d, depth + 1, fromDefinition);
    }

    // The application of a predicate variable that nothing defines or
    // binds (one the definitions leave open): a random transformer, whose
    // value at a state is a random relation of its dependencies and of the
    // argument's truth there (one of the transformers it may stand for).
    std::optional<Truth> openApplication(const Pred::Papp& a) {
        const Pred* fn = &a.fn;
        while (const auto* f = fn->get<Pred::Pfocus>()) fn = &f->focus;
        const auto* v = fn->get<Pred::Pvar>();
        // An empty result means that this is not an open application and the caller should try an
        // abstraction. It differs from Truth::Unknown, which is a final answer.
        if (!v || definitionOf(defs_, v->name)) return std::nullopt;
        for (const auto& entry : preds_)
            if (entry.first == v->name) return std::nullopt;
        const auto it = model_.relations.find(v->name);
        if (it == model_.relations.end()) return std::nullopt;
        const Truth arg = pred(a.arg);
        if (!defined(arg)) return arg;
        // Only the truth of the argument at the current state goes in, so two arguments with the
        // same truth here give the same result.
        const Value argValue = intValue(arg == Truth::True ? 1 : 0);
        std::vector<const Value*> values;
        for (const Name& dep : it->second.deps) {
            const Value* x = lookup(dep);
            if (!x) return Truth::Unknown;
            if (x->kind == Value::Kind::Undefined) return Truth::Undefined;
            values.push_back(x);
        }
        // The argument comes last, after the dependencies. The list holds pointers, so argValue
        // must live until holds has returned.
        values.push_back(&argValue);
        return truth(holds(it->second, values));
    }

    Truth application(const Pred::Papp& a) {
        if (const std::optional<Truth> t = openApplication(a)) return *t;
        bool fromDefinition = false;
        const std::optional<Pred> fn = abstraction(a.fn, 0, fromDefinition);
        if (!fn) return Truth::Unknown;
        // The body of a definition is evaluated without the surrounding predicate bindings, a
        // written abstraction with them. The argument is prepared outside this call in both cases,
        // because it belongs to the place of the application.
        auto body = [&](auto&& f) { return fromDefinition ? lexically(f) : f(); };
        if (const auto* pp = fn->get<Pred::Ppabs>()) {
            // Made before the body is entered, so the closure keeps the predicate stack of the
            // caller even when lexically empties it for the body.
            std::shared_ptr<const Closure> arg = closureOf(a.arg);
            return body([&] {
                const std::size_t mark = preds_.size();
                preds_.emplace_back(pp->var, arg);
                const Truth t = pred(pp->body);
                preds_.resize(mark);
                return t;
            });
        }
        // abstraction returns only the two abstraction forms, so what is not a Ppabs is a Peabs.
        const auto& pe = fn->as<Pred::Peabs>();
        const Pred* arg = &a.arg;
        while (const auto* f = arg->get<Pred::Pfocus>()) arg = &f->focus;
        const auto* o = arg->get<Pred::Obs>();
        // An abstraction over an expression variable needs an expression as its argument, and that
        // can only be taken from an observation.
        if (!o) return Truth::Unknown;
        std::vector<Value> v;
        // The same reading as in a substitution: depending on the flag, an undefined argument
        // either ends the application here or matters only where the body reads the variable.
        if (const Truth t = replacementsOf(List<Expr>{o->e}, v); t != Truth::True) return t;
        return body([&] { return withValues({pe.var}, v, [&] { return pred(pe.body); }); });
    }

    static constexpr std::uint64_t kMaxAssignments = 1 << 14;
    static constexpr int kMaxDepth = 64;
    // Terms evaluated in one evaluation: beyond it the predicate is not
    // evaluated (nested compositions over a large state would take long).
    static constexpr std::int64_t kMaxWork = 20000;

    const StackMeaning& m_;
    const Universe& u_;
    const List<Trie<Pred>>& defs_;
    const Model& model_;
    Env vals_;
    // The predicates in force, innermost last. Closures copy this list, so later pushes and cuts
    // here do not change what they captured.
    Closures preds_;
    std::vector<Name> expanding_;  // the definitions being expanded
    int seqBinders_ = 0;           // quantifiers over sequences around the term
    std::int64_t work_ = 0;        // terms evaluated so far
    int depth_ = 0;
};

}  // namespace

Truth evaluate(const StackMeaning& m, const List<Trie<Pred>>& defs, const Model& model, const Env& env,
               const Pred& p) {
    // Each call works on its own copy of env with fresh stacks and counters, so evaluations do not
    // influence one another.
    return Evaluator(m, defs, model, env).pred(p);
}

TermValue evaluateTerm(const StackMeaning& m, const List<Trie<Pred>>& defs, const Model& model, const Env& env,
                       const Expr& e) {
    const EVal v = Evaluator(m, defs, model, env).expr(e);
    // The value means something only when the status is True.
    return TermValue{v.status, v.v};
}

std::vector<Name> namesToAssign(const StackMeaning& m, const List<Trie<Pred>>& defs, const Model& model,
                                const std::vector<Pred>& ps) {
    NameCollector c{defs, model, nullptr, {}, {}, {}, false};
    for (const Pred& p : ps) c(p);
    std::set<Name> names = c.names;
    // These forms run over the full alphabet and its dashed copies, so those names are added even
    // if no predicate mentions them.
    if (c.constructs)
        for (const Name& n : m.alphabet) {
            names.insert(n);
            names.insert(n + "'");
        }
    // The names come out sorted and each once, because they are read from a set. Constants are
    // left out because an assigned value would hide their definition, and names without a sort
    // because they have no domain to choose from.
    std::vector<Name> out;
    for (const Name& n : names)
        if (m.universe.sortOf(n) != Sort::None &&
            std::none_of(m.constants.begin(), m.constants.end(), [&](const auto& c) { return c.first == n; }))
            out.push_back(n);
    return out;
}

}  // namespace pel::property
