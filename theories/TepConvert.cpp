/*
 * Turns parsed syntax trees into types, predicates and expressions by switching on the tree's kind
 * and recursing into its parts. Predicates and expressions call each other: tep2pred hands sets,
 * sequences, maps and products to tep2expr, while tep2expr hands factors and conditionals to
 * tep2pred and brings the result back with p2e. Names are resolved against the bound names first,
 * then the theories in list order, where the first hit wins. A result is either a failure message,
 * which stops the callers that pass it on, or a value, which may itself contain error nodes
 * marking the faulty part. Nothing is kept between calls.
 */
#include "theories/TepConvert.h"

#include "core/Builders.h"
#include "core/Unicode.h"
#include "engine/DSL.h"
#include "syntax/Lexicon.h"
#include "syntax/PrecClass.h"
#include "syntax/Print.h"

namespace pel {

namespace {

using Msg = std::string;

// The alternative is chosen by index because in Conv<std::string> the message and the value are
// both strings, so the type alone could not tell them apart. Index 0 is the failure and index 1
// the value, as tep2var relies on.
template <class T>
Conv<T> fail(std::string m) { return Conv<T>(std::in_place_index<0>, std::move(m)); }

Pred obsArb(const Expr& e) { return Pred::Obs{Type::Tarb{}, e}; }

const std::string negName = "~";

// A negation sign reaches a factor list as an ordinary name and so is converted to an observation
// of a variable called "~". It is recognised by that shape alone: were "~" bound or declared with
// a class that gives a Pvar or an Evar, bindNot would treat it as a plain factor.
bool isNegation(const Pred& p) {
    const auto* o = p.get<Pred::Obs>();
    if (!o) return false;
    const auto* v = o->e.get<Expr::Var>();
    return v && v->name == negName;
}

// Converts each tree of ts by f, in order; the first failure is the result.
template <class T, class F>
Conv<List<T>> convAll(const TEPs& ts, F&& f) {
    std::vector<T> out;
    out.reserve(ts.size());
    for (const TEP& t : ts) {
        auto r = f(t);
        if (convFailed(r)) return fail<List<T>>(convMsg(r));
        out.push_back(convVal(r));
    }
    return List<T>(std::move(out));
}

// The first theory that has the operator decides, even if its spec turns out to have the wrong
// number of elements for the caller; later theories are not tried.
std::optional<LangSpec> langLookup(const List<Theory>& ths, const std::string& op) {
    for (const Theory& t : ths)
        if (const LangSpec* s = tfind(t.lang, op)) return *s;
    return std::nullopt;
}

// The binary construct whose operator token is op: (its name, spec).
std::optional<std::pair<std::string, LangSpec>> binConstructFor(const List<Theory>& ths, const std::string& op) {
    for (const Theory& t : ths)
        for (const auto& [name, spec] : flattenTrie(t.lang)) {
            if (!isBinSpec(spec)) continue;
            // Only the first token in the syntax list is compared, and entries before it that are
            // not tokens are skipped. For "V := E" that token is ":=". The break stops a later
            // token of a longer syntax from claiming the operator.
            for (const SynSpec& s : spec.syn)
                if (const auto* tok = s.get<SynSpec::SSTok>()) {
                    if (tok->tok == op) return std::make_pair(name, spec);
                    break;
                }
        }
    return std::nullopt;
}

// The last resort for an infix operator with no better reading. The operands stay predicates, and
// the syntax is made up on the spot with the operator as the one token between them.
Pred genericConstruct(const std::string& op, std::int32_t p, const Pred& x, const Pred& y) {
    return Pred::Lang{op, p, List<LElem>{LElem::LPred{x}, LElem::LPred{y}},
                      List<SynSpec>{SynSpec::SSNull{}, SynSpec::SSTok{op}, SynSpec::SSNull{}}};
}

// Reads elems[0] and elems[1] without checking, so the spec must have two elements; both calls in
// infixPred test the size first. The spec decides how each operand is read, for example as a
// variable on the left and an expression on the right. If both operands are faulty, the left one's
// message is returned.
Conv<Pred> twoElemConstruct(const List<Theory>& ths, const BoundNames& bound, const std::string& name,
                            std::int32_t p, const LangSpec& spec, const TEP& l, const TEP& r) {
    auto a1 = letep2le(ths, bound, spec.elems[0], l);
    if (convFailed(a1)) return fail<Pred>(convMsg(a1));
    auto a2 = letep2le(ths, bound, spec.elems[1], r);
    if (convFailed(a2)) return fail<Pred>(convMsg(a2));
    return Pred(Pred::Lang{name, p, List<LElem>{convVal(a1), convVal(a2)}, spec.syn});
}

// Chooses the reading of an infix in a fixed order: a two-element construct named by the operator,
// a binary construct found through its token, a declared function type over pairs, the built-in
// logical operators, and last a generic construct. The construct cases come before the operands
// are converted because they read them by slot kind, which need not be as predicates.
Conv<Pred> infixPred(const List<Theory>& ths, const BoundNames& bound, const TEP::TEPinfix& in) {
    const std::string& op = in.op;
    if (auto spec = langLookup(ths, op); spec && spec->elems.size() == 2)
        return twoElemConstruct(ths, bound, op, in.prec, *spec, in.left, in.right);
    std::optional<Type> declared;
    for (const Theory& t : ths)
        if (const Type* ty = tfind(t.types, op)) {
            declared = *ty;
            break;
        }
    // A binary construct (such as "V := E") is read through its operator
    // token when nothing else gives the operator a meaning.
    if (!declared && !langLookup(ths, op)) {
        if (auto bc = binConstructFor(ths, op); bc && bc->second.elems.size() == 2)
            return twoElemConstruct(ths, bound, bc->first, in.prec, bc->second, in.left, in.right);
    }
    auto x = tep2pred(ths, bound, in.left);
    if (convFailed(x)) return x;
    auto y = tep2pred(ths, bound, in.right);
    if (convFailed(y)) return y;
    const Pred& px = convVal(x);
    const Pred& py = convVal(y);
    // The error type is only a marker that fails both type tests below; its message is not
    // returned. An undeclared "/\\" thus drops through to the built-in operators and still becomes
    // a conjunction.
    const Type t = declared ? *declared : Type(Type::Terror{"Operator '" + shownToken(op) + "' has no known type", Type::Tarb{}});
    // An operator declared as a boolean one skips this block and is matched by its symbol below.
    // Any other function type over two arguments is settled inside it.
    if (!(t == dsl::tBoolBinOp)) {
        if (const auto* f = t.get<Type::Tfun>()) {
            if (const auto* pr = f->dom.get<Type::Tprod>(); pr && pr->ts.size() == 2) {
                const auto* ox = px.get<Pred::Obs>();
                const auto* oy = py.get<Pred::Obs>();
                // Both operands must be observations to form an expression. With "+" declared from
                // Z and Z to Z, x + 1 becomes an observation of type Z over a Bin. Equality
                // differs: its observation carries the type of the first operand rather than the
                // declared range. If either side is a real predicate, the generic construct is
                // used.
                if (ox && oy) {
                    if (op == "=") return Pred(Pred::Obs{pr->ts[0], Expr::Equal{ox->e, oy->e}});
                    return Pred(Pred::Obs{f->rng, Expr::Bin{op, in.prec, ox->e, oy->e}});
                }
                return genericConstruct(op, in.prec, px, py);
            }
        }
    }
    // Reached by operators that are undeclared, boolean, or declared with something other than a
    // two-argument function type. The symbols are matched exactly.
    if (op == "/\\") return Pred(Pred::And{List<Pred>{px, py}});
    if (op == "\\/") return Pred(Pred::Or{List<Pred>{px, py}});
    if (op == "|~|") return Pred(Pred::NDC{px, py});
    if (op == "=>") return Pred(Pred::Imp{px, py});
    if (op == "|=") return Pred(Pred::RfdBy{px, py});
    if (op == compName) return dsl::pseqc(px, py);
    if (op == "==") return Pred(Pred::Eqv{px, py});
    // "=" between two observations is their equality even where no theory
    // in scope types "=", as every infix "=" of an expression is.
    if (op == equalName)
        if (const auto* ox = px.get<Pred::Obs>(), *oy = py.get<Pred::Obs>(); ox && oy)
            return Pred(Pred::Obs{Type::Tarb{}, Expr::Equal{ox->e, oy->e}});
    return genericConstruct(op, in.prec, px, py);
}

Conv<Pred> bindPred(const List<Theory>& ths, const BoundNames& bound, const TEP::TEPbind& b) {
    const QVars q{b.vars, b.lvars};
    // A null range means that none was written. The three lower-case quantifiers read it as TRUE,
    // while the other binding forms accept nothing else. It has to be tested here because tep2pred
    // fails on a null tree.
    const bool isNull = b.range.kind() == TEP::kTEPnull;
    if (b.quant == "forall" || b.quant == "exists" || b.quant == "exists1") {
        // The range and the body are both read with the quantified names added, so a name bound
        // here is classed by the binder even in the range.
        const BoundNames inner = qcat(q, bound);
        Conv<Pred> rng = isNull ? Conv<Pred>(Pred(Pred::TRUE{})) : tep2pred(ths, inner, b.range);
        if (convFailed(rng)) return rng;
        auto body = tep2pred(ths, inner, b.body);
        if (convFailed(body)) return body;
        if (b.quant == "forall") return Pred(Pred::Forall{q, convVal(rng), convVal(body)});
        if (b.quant == "exists") return Pred(Pred::Exists{q, convVal(rng), convVal(body)});
        return Pred(Pred::Exists1{q, convVal(rng), convVal(body)});
    }
    // These two bind predicate variables, and the body is read under the outer names only. Their
    // occurrences are therefore classed by an outer binding, a theory or their spelling, so a
    // capitalised name without any entry becomes a Pvar.
    if ((b.quant == "Forall" || b.quant == "Exists") && b.lvars.empty() && isNull) {
        auto body = tep2pred(ths, bound, b.body);
        if (convFailed(body)) return body;
        if (b.quant == "Forall") return Pred(Pred::Pforall{b.vars, convVal(body)});
        return Pred(Pred::Pexists{b.vars, convVal(body)});
    }
    // The abstractions as printed: "!\\ x @ P" binds x as an observation in
    // its body, "!! X @ P" names the predicate variable X.
    if ((b.quant == symEABS || b.quant == symPABS) && b.vars.size() == 1 && b.lvars.empty() && isNull) {
        const bool overExpr = b.quant == symEABS;
        auto body = tep2pred(ths, overExpr ? qcat(q, bound) : bound, b.body);
        if (convFailed(body)) return body;
        if (overExpr) return Pred(Pred::Peabs{b.vars[0], convVal(body)});
        return Pred(Pred::Ppabs{b.vars[0], convVal(body)});
    }
    // Known quantifiers also end here when their shape fits no form above, for example "Forall"
    // with a range or with list variables.
    return fail<Pred>("t2p bind---unknown quantifier: " + shownToken(b.quant));
}

// Cannot fail as a whole: a replacement that does not convert becomes an Eerror in its own place.
// That keeps the replacements in step with s.vars, with which they are paired by position.
ESubst subOf(const List<Theory>& ths, const BoundNames& bound, const TEP::TEPsub& s) {
    std::vector<Conv<Pred>> rs;
    for (const TEP& r : s.repl) rs.push_back(tep2pred(ths, bound, r));
    return mkQsubst(p2es(rs), QVars{s.vars, Names()});
}

// Reads items written side by side. Two special pairs are tried first, a definedness test and a
// type assertion; anything else must be one or more factors followed by zero or more
// substitutions. Misplaced substitutions give a Perror value rather than a failure, so the
// enclosing predicate can still be built around them.
Conv<Pred> factorPred(const List<Theory>& ths, const BoundNames& bound, const TEPs& fs) {
    if (fs.empty()) return Pred(Pred::Perror{"Empty-Predicate"});
    if (fs.size() == 1) return tep2pred(ths, bound, fs[0]);
    if (fs.size() == 2) {
        if (const auto* n = fs[0].get<TEP::TEPname>(); n && n->name == "DEFD") {
            auto e = tep2expr(ths, bound, fs[1]);
            if (convFailed(e)) return fail<Pred>(convMsg(e));
            return Pred(Pred::Defd{Type::Tarb{}, convVal(e)});
        }
        // The type is the second item and the expression the first, as written. The converted type
        // is stored twice in the TypeOf node, before and after the expression.
        if (const auto* ty = fs[1].get<TEP::TEPtype>()) {
            auto e = tep2expr(ths, bound, fs[0]);
            if (convFailed(e)) return fail<Pred>(convMsg(e));
            auto t = tep2type(ths, ty->type);
            if (convFailed(t)) return fail<Pred>(convMsg(t));
            return Pred(Pred::TypeOf{convVal(t), convVal(e), convVal(t)});
        }
    }
    // Counts the items in front of the first substitution. For f x [S] [R] it is 2, leaving items
    // 2 and 3 as the substitutions.
    std::size_t lead = 0;
    while (lead < fs.size() && fs[lead].kind() != TEP::kTEPsub) ++lead;
    // From lead on, everything must be a substitution, so f [S] x is reported here. The unchecked
    // as<TEPsub> calls further down depend on this loop.
    for (std::size_t k = lead; k < fs.size(); ++k)
        if (fs[k].kind() != TEP::kTEPsub) return Pred(Pred::Perror{"Substitution followed by " + shownToken(showTEP(0, fs[k]))});
    // Only two or more substitutions standing alone get here; a single one was already passed to
    // tep2pred as a one-item list.
    if (lead == 0) return Pred(Pred::Perror{"Naked-Substitutions:" + shownToken(showTEPs(fs))});
    std::vector<Pred> lastFirst;
    // Runs backwards because bindNot expects the last factor first; the k-- > 0 test lets the
    // unsigned index stop after 0. A factor that fails becomes a Perror in its place, so the
    // others survive.
    for (std::size_t k = lead; k-- > 0;) {
        auto r = tep2pred(ths, bound, fs[k]);
        lastFirst.push_back(convFailed(r) ? Pred(Pred::Perror{convMsg(r)}) : convVal(r));
    }
    // Holds at least one entry, since lead is above zero here and bindNot returns a non-empty list
    // for non-empty input. That is what makes factors[0] valid below.
    std::vector<Pred> factors = bindNot(lastFirst);
    // Trailing substitutions: each but the last is read under the names
    // that the next one substitutes.
    std::vector<ESubst> subs(fs.size() - lead);
    for (std::size_t k = fs.size(); k-- > lead;) {
        const auto& s = fs[k].as<TEP::TEPsub>();
        const BoundNames b =
            k + 1 == fs.size() ? bound : qcat(QVars{fs[k + 1].as<TEP::TEPsub>().vars, Names()}, bound);
        subs[k - lead] = subOf(ths, b, s);
    }
    // Substitutions go onto the first factor before any argument is applied, the first written
    // being innermost. The remaining factors are then applied from left to right: p x y gives
    // Papp(Papp(p, x), y), and p x [S] gives p with S applied to x. An observation stays an
    // observation under substitution but loses its type to Tarb.
    Pred f = factors[0];
    for (const ESubst& s : subs) {
        if (const auto* o = f.get<Pred::Obs>()) f = Pred::Obs{Type::Tarb{}, Expr::Esub{o->e, s}};
        else f = Pred::Sub{f, s};
    }
    for (std::size_t k = 1; k < factors.size(); ++k) f = Pred::Papp{f, factors[k]};
    return forceExpr(f);
}

// Each element comes with the slot code that says how to read its tree. The name and syntax are
// taken from the tree itself, so no theory is searched for the construct.
Conv<Pred> langPred(const List<Theory>& ths, const BoundNames& bound, const TEP::TEPlang& l) {
    std::vector<LElem> args;
    for (const auto& [ph, tree] : l.elems) {
        auto a = t2le(ths, bound, ph, tree);
        if (convFailed(a)) return fail<Pred>(convMsg(a));
        args.push_back(convVal(a));
    }
    return Pred(Pred::Lang{l.name, precMidLang, List<LElem>(std::move(args)), l.syn});
}

// Use this only for kinds that tep2expr handles itself. Sending a factor or a conditional through
// here would loop for ever, because tep2expr passes those straight back to tep2pred.
Conv<Pred> asExpr(const List<Theory>& ths, const BoundNames& bound, const TEP& t) {
    auto e = tep2expr(ths, bound, t);
    if (convFailed(e)) return fail<Pred>(convMsg(e));
    return obsArb(convVal(e));
}

// The range is read as a predicate and the term as an expression, both under the bound variables.
// Sets and sequences differ only in the node built at the end.
Conv<Expr> comprehension(const List<Theory>& ths, const BoundNames& bound, const Names& vars, const Names& lvars,
                         const TEP& range, const TEP& term, bool isSet) {
    const QVars q{vars, lvars};
    const BoundNames b = qcat(q, bound);
    auto r = tep2pred(ths, b, range);
    if (convFailed(r)) return fail<Expr>(convMsg(r));
    auto e = tep2expr(ths, b, term);
    if (convFailed(e)) return e;
    if (isSet) return Expr(Expr::Setc{q, convVal(r), convVal(e)});
    return Expr(Expr::Seqc{q, convVal(r), convVal(e)});
}

}  // namespace

// ---- Types ----------------------------------------------------------------------------------

Conv<Type> tep2type(const List<Theory>& ths, const TEP& t) {
    // Converts two parts and joins them with mk, which runs only if both succeed. The first part's
    // message wins when both fail.
    auto bin = [&](const TEP& a, const TEP& b, auto mk) -> Conv<Type> {
        auto x = tep2type(ths, a);
        if (convFailed(x)) return x;
        auto y = tep2type(ths, b);
        if (convFailed(y)) return y;
        return mk(convVal(x), convVal(y));
    };
    auto one = [&](const TEP& a, auto mk) -> Conv<Type> {
        auto x = tep2type(ths, a);
        if (convFailed(x)) return x;
        return mk(convVal(x));
    };
    switch (t.kind()) {
        case TEP::kTEPnull: return fail<Type>("null TEP");
        // Error trees become error types and count as success, with a prefix showing which reading
        // went wrong, while a null tree is a failure. The same split is made in tep2expr and
        // tep2pred.
        case TEP::kTEPperr: return Type(Type::Terror{"PREDERR " + t.as<TEP::TEPperr>().msg, Type::Tarb{}});
        case TEP::kTEPname: {
            const std::string& n = t.as<TEP::TEPname>().name;
            // These four spellings are reserved. Any other name becomes a type variable without
            // being looked up: ths is only passed down the recursion here.
            if (n == "B") return Type(Type::B{});
            if (n == "Z") return Type(Type::Z{});
            if (n == "?") return Type(Type::Tarb{});
            if (n == "ENV") return Type(Type::Tenv{});
            return Type(Type::Tvar{n});
        }
        case TEP::kTEPeerr: return Type(Type::Terror{"EXPERR " + t.as<TEP::TEPeerr>().msg, Type::Tarb{}});
        case TEP::kTEPterr: return Type(Type::Terror{t.as<TEP::TEPterr>().msg, Type::Tarb{}});
        case TEP::kTEPtprod: {
            auto cs = convAll<Type>(t.as<TEP::TEPtprod>().comps, [&](const TEP& c) { return tep2type(ths, c); });
            if (convFailed(cs)) return fail<Type>(convMsg(cs));
            return Type(Type::Tprod{convVal(cs)});
        }
        case TEP::kTEPtfun: {
            const auto& f = t.as<TEP::TEPtfun>();
            return bin(f.dom, f.rng, [](Type a, Type b) { return Type(Type::Tfun{a, b}); });
        }
        case TEP::kTEPtpfun: {
            const auto& f = t.as<TEP::TEPtpfun>();
            return bin(f.dom, f.rng, [](Type a, Type b) { return Type(Type::Tpfun{a, b}); });
        }
        case TEP::kTEPtmap: {
            const auto& f = t.as<TEP::TEPtmap>();
            return bin(f.dom, f.rng, [](Type a, Type b) { return Type(Type::Tmap{a, b}); });
        }
        case TEP::kTEPtset: return one(t.as<TEP::TEPtset>().elem, [](Type a) { return Type(Type::Tset{a}); });
        case TEP::kTEPtseq: return one(t.as<TEP::TEPtseq>().elem, [](Type a) { return Type(Type::Tseq{a}); });
        case TEP::kTEPtseqp: return one(t.as<TEP::TEPtseqp>().elem, [](Type a) { return Type(Type::Tseqp{a}); });
        case TEP::kTEPtfree: {
            const auto& f = t.as<TEP::TEPtfree>();
            // A free type without clauses is taken as a mention of its name, so it gives the same
            // Tvar as the bare name would.
            if (f.clauses.empty()) return Type(Type::Tvar{f.name});
            std::vector<Variant> vs;
            for (const auto& [ctor, args] : f.clauses) {
                auto as = convAll<Type>(args, [&](const TEP& a) { return tep2type(ths, a); });
                if (convFailed(as)) return fail<Type>(convMsg(as));
                vs.push_back(Variant{ctor, convVal(as)});
            }
            return Type(Type::Tfree{f.name, List<Variant>(std::move(vs))});
        }
        case TEP::kTEPnum: case TEP::kTEPprefix: case TEP::kTEPinfix: case TEP::kTEPpostfix: case TEP::kTEPfactor:
        case TEP::kTEPqvars: case TEP::kTEPbind: case TEP::kTEPsub: case TEP::kTEPuniv: case TEP::kTEPcond:
        case TEP::kTEPcomp: case TEP::kTEPlang: case TEP::kTEPllist: case TEP::kTEPprod: case TEP::kTEPset:
        case TEP::kTEPsetc: case TEP::kTEPseq: case TEP::kTEPseqc: case TEP::kTEPmap: case TEP::kTEPtype:
            // Reachable from a document (a construct's type slot), so a
            // message rather than a stop.
            return fail<Type>("Expected type, not " + shownToken(showTEP(0, t)));
    }
    fatal("tep2type: impossible tree form");
}

// ---- Names ----------------------------------------------------------------------------------

std::optional<SynClass> bslookup(const std::string& n, const List<Theory>& ths) {
    for (const Theory& t : ths)
        if (auto c = blookup(t, n)) return c;
    return std::nullopt;
}

// Having no declared type is not an error: the name gets the arbitrary type Tarb.
Type typeOfName(const List<Theory>& ths, const std::string& n) {
    for (const Theory& t : ths)
        if (const Type* ty = tfind(t.types, n)) return *ty;
    return Type::Tarb{};
}

// Decides what a bare name stands for. TRUE and FALSE are settled before any lookup, so no binding
// or theory can redefine them. After that come the bound names, the theories' classes, and finally
// the spelling.
Conv<Pred> str2predvar(const List<Theory>& ths, const BoundNames& bound, const std::string& n) {
    if (n.empty()) return fail<Pred>("Null Name");
    if (n == "TRUE") return Pred(Pred::TRUE{});
    if (n == "FALSE") return Pred(Pred::FALSE{});
    // The class fixes the node, but the type is always taken from the theories. A bound x that
    // some theory types as Z is therefore an observation of type Z.
    auto byClass = [&](SynClass c) -> Pred {
        switch (c) {
            case SynClass::SynValu: return Pred::Obs{typeOfName(ths, n), Expr::Var{n}};
            case SynClass::SynType: return Pred::Pvar{n};
            case SynClass::SynExpr: return Pred::Obs{typeOfName(ths, n), Expr::Evar{n}};
            case SynClass::SynPred: return Pred::Pvar{n};
        }
        fatal("str2predvar: impossible class");
    };
    // The first match wins, so entries nearer the front of bound hide later ones with the same
    // name.
    for (const auto& [name, cls] : bound)
        if (name == n) return byClass(cls);
    if (auto c = bslookup(n, ths)) return byClass(*c);
    std::size_t pos = 0;
    // Only the first character counts, decoded from UTF-8 so that capitals outside ASCII are
    // recognised too: P1 is a predicate variable and x an observation. Decoding at 0 is valid
    // because the empty name was turned away at the top.
    if (isUpper(decodeUtf8At(n, pos))) return Pred(Pred::Pvar{n});
    return Pred(Pred::Obs{typeOfName(ths, n), Expr::Var{n}});
}

Conv<std::string> tep2var(const TEP& t) {
    if (const auto* n = t.get<TEP::TEPname>()) return Conv<std::string>(std::in_place_index<1>, n->name);
    return fail<std::string>("Expected variable, not " + shownToken(showTEP(0, t)));
}

// ---- Expressions -------------------------------------------------------------------------------

Conv<Expr> tep2expr(const List<Theory>& ths, const BoundNames& bound, const TEP& t) {
    auto exprs = [&](const TEPs& ts) { return convAll<Expr>(ts, [&](const TEP& x) { return tep2expr(ths, bound, x); }); };
    switch (t.kind()) {
        case TEP::kTEPnull: return fail<Expr>("null TEP");
        case TEP::kTEPperr: return Expr(Expr::Eerror{"PREDERR " + t.as<TEP::TEPperr>().msg});
        case TEP::kTEPnum: return Expr(Expr::Num{t.as<TEP::TEPnum>().n});
        case TEP::kTEPname: {
            // Names take the same route as in predicates, so both readings agree on the class. The
            // result is then unwrapped, and a predicate variable turns into an ordinary Var of
            // that name.
            auto p = str2predvar(ths, bound, t.as<TEP::TEPname>().name);
            if (convFailed(p)) return fail<Expr>(convMsg(p));
            const Pred& q = convVal(p);
            if (q.kind() == Pred::kTRUE) return Expr(Expr::T{});
            if (q.kind() == Pred::kFALSE) return Expr(Expr::F{});
            if (const auto* o = q.get<Pred::Obs>()) return o->e;
            if (const auto* v = q.get<Pred::Pvar>()) return Expr(Expr::Var{v->name});
            return fail<Expr>("Not Expr-Var : " + shownToken(predText(q)));
        }
        case TEP::kTEPinfix: {
            // Unlike infixPred, this consults neither the declared types nor the constructs. Each
            // operator but "=" becomes a Bin, so even "/\\" between expressions is kept as a
            // binary operation.
            const auto& in = t.as<TEP::TEPinfix>();
            auto l = tep2expr(ths, bound, in.left);
            if (convFailed(l)) return l;
            auto r = tep2expr(ths, bound, in.right);
            if (convFailed(r)) return r;
            if (in.op == "=") return Expr(Expr::Equal{convVal(l), convVal(r)});
            return Expr(Expr::Bin{in.op, in.prec, convVal(l), convVal(r)});
        }
        case TEP::kTEPfactor:
        case TEP::kTEPcond: {
            // A conditional reads as a predicate; as an expression it is
            // the conditional expression of its branches.
            auto p = tep2pred(ths, bound, t);
            if (convFailed(p)) return fail<Expr>(convMsg(p));
            return p2e(convVal(p));
        }
        case TEP::kTEPeerr: return Expr(Expr::Eerror{t.as<TEP::TEPeerr>().msg});
        case TEP::kTEPterr: return Expr(Expr::Eerror{"TYPERR " + t.as<TEP::TEPterr>().msg});
        case TEP::kTEPprod: {
            // Components are read as predicates and then turned into expressions, so a faulty one
            // becomes an Eerror inside the product. Sets and sequences behave differently: there
            // the first faulty item fails the whole.
            std::vector<Conv<Pred>> ps;
            for (const TEP& x : t.as<TEP::TEPprod>().items) ps.push_back(tep2pred(ths, bound, x));
            return Expr(Expr::Prod{p2es(ps)});
        }
        case TEP::kTEPset: {
            auto es = exprs(t.as<TEP::TEPset>().items);
            if (convFailed(es)) return fail<Expr>(convMsg(es));
            return Expr(Expr::Set{convVal(es)});
        }
        case TEP::kTEPseq: {
            auto es = exprs(t.as<TEP::TEPseq>().items);
            if (convFailed(es)) return fail<Expr>(convMsg(es));
            return Expr(Expr::Seq{convVal(es)});
        }
        case TEP::kTEPsetc: {
            const auto& c = t.as<TEP::TEPsetc>();
            return comprehension(ths, bound, c.vars, c.lvars, c.range, c.term, true);
        }
        case TEP::kTEPseqc: {
            const auto& c = t.as<TEP::TEPseqc>();
            return comprehension(ths, bound, c.vars, c.lvars, c.range, c.term, false);
        }
        case TEP::kTEPmap: {
            const auto& ms = t.as<TEP::TEPmap>().maplets;
            std::vector<std::pair<Expr, Expr>> out(ms.size());
            // Maplets are converted last first, so with several faulty ones the message comes from
            // the last. The vector is sized beforehand and filled by index, which keeps the
            // document order.
            for (std::size_t k = ms.size(); k-- > 0;) {
                auto key = tep2expr(ths, bound, ms[k].first);
                if (convFailed(key)) return key;
                auto val = tep2expr(ths, bound, ms[k].second);
                if (convFailed(val)) return val;
                out[k] = {convVal(key), convVal(val)};
            }
            return Expr(Expr::Map{List<std::pair<Expr, Expr>>(std::move(out))});
        }
        // Kinds with no reading as an expression. Type trees that tep2pred passes on through
        // asExpr also end in this failure.
        case TEP::kTEPprefix: case TEP::kTEPpostfix: case TEP::kTEPqvars: case TEP::kTEPbind: case TEP::kTEPsub:
        case TEP::kTEPuniv: case TEP::kTEPcomp: case TEP::kTEPlang: case TEP::kTEPllist:
        case TEP::kTEPtype: case TEP::kTEPtprod: case TEP::kTEPtfun: case TEP::kTEPtpfun: case TEP::kTEPtmap:
        case TEP::kTEPtset: case TEP::kTEPtseq: case TEP::kTEPtseqp: case TEP::kTEPtfree:
            return fail<Expr>("t2e NYI - " + shownToken(showTEP(0, t)));
    }
    fatal("tep2expr: impossible tree form");
}

// Gives an expression for whatever predicate it gets, since a form without a counterpart becomes
// an Eerror holding its text. Only an application whose function is a Pvar is handled, so F
// applied to x becomes App F x. Functions that are observations have already been rewritten by
// forceExpr when they come out of factorPred.
Expr p2e(const Pred& p) {
    if (p.kind() == Pred::kTRUE) return Expr::T{};
    if (p.kind() == Pred::kFALSE) return Expr::F{};
    if (const auto* o = p.get<Pred::Obs>()) return o->e;
    if (const auto* s = p.get<Pred::Sub>()) return Expr::Esub{p2e(s->p), s->sub};
    if (const auto* c = p.get<Pred::If>()) return Expr::Cond{c->cond, p2e(c->then), p2e(c->els)};
    if (const auto* a = p.get<Pred::Papp>())
        if (const auto* v = a->fn.get<Pred::Pvar>()) return Expr::App{v->name, p2e(a->arg)};
    return Expr::Eerror{"Pred-not-Expr:" + shownToken(predText(p))};
}

// The result has exactly one expression per input, failures included, so callers may pair it by
// position with another list.
List<Expr> p2es(const std::vector<Conv<Pred>>& ps) {
    std::vector<Expr> out;
    out.reserve(ps.size());
    for (const auto& p : ps) out.push_back(convFailed(p) ? Expr(Expr::Eerror{convMsg(p)}) : p2e(convVal(p)));
    return List<Expr>(std::move(out));
}

// Moves a predicate over observations down to a single observation where it can. Substitutions are
// followed inwards, but an application is rewritten only at the top and only for a named function
// with an observation as argument. So f x becomes App f x, while f x y stays a Papp because its
// function part is itself an application. The new observation has type Tarb.
Pred forceExpr(const Pred& p) {
    if (const auto* s = p.get<Pred::Sub>()) {
        Pred r = forceExpr(s->p);
        if (const auto* o = r.get<Pred::Obs>()) return Pred::Obs{Type::Tarb{}, Expr::Esub{o->e, s->sub}};
        return Pred::Sub{r, s->sub};
    }
    if (const auto* a = p.get<Pred::Papp>()) {
        const auto* f = a->fn.get<Pred::Obs>();
        const auto* x = a->arg.get<Pred::Obs>();
        if (f && x) {
            if (const auto* v = f->e.get<Expr::Var>()) return Pred::Obs{Type::Tarb{}, Expr::App{v->name, x->e}};
            if (const auto* v = f->e.get<Expr::Evar>()) return Pred::Obs{Type::Tarb{}, Expr::App{v->name, x->e}};
        }
    }
    return p;
}

// ---- Predicates ----------------------------------------------------------------------------------

std::vector<Pred> bindNot(const std::vector<Pred>& lastFirst) {
    if (lastFirst.empty()) return {};
    std::vector<Pred> rev;  // result in reverse text order
    // The first entry is the last in the text, so a negation here has nothing to its right to
    // negate and is replaced by an error.
    Pred cur = isNegation(lastFirst[0]) ? Pred(Pred::Perror{"dangling NOT at end"}) : lastFirst[0];
    for (std::size_t k = 1; k < lastFirst.size(); ++k) {
        if (isNegation(lastFirst[k])) {
            // A negation wraps the factor just to its right and is not a factor itself. Thus p ~ q
            // arrives as q, ~, p and comes back as p, Not q; a doubled sign nests into Not(Not q).
            cur = Pred::Not{cur};
            continue;
        }
        rev.push_back(cur);
        cur = lastFirst[k];
    }
    rev.push_back(cur);
    return std::vector<Pred>(rev.rbegin(), rev.rend());
}

Conv<Pred> tep2pred(const List<Theory>& ths, const BoundNames& bound, const TEP& t) {
    switch (t.kind()) {
        case TEP::kTEPnull: return fail<Pred>("naked null TEP !");
        case TEP::kTEPperr: return obsArb(Expr::Eerror{"PRD:" + t.as<TEP::TEPperr>().msg});
        case TEP::kTEPnum: return Pred(Pred::Obs{Type::Z{}, Expr::Num{t.as<TEP::TEPnum>().n}});
        case TEP::kTEPname: return str2predvar(ths, bound, t.as<TEP::TEPname>().name);
        case TEP::kTEPprefix: {
            const auto& f = t.as<TEP::TEPprefix>();
            auto a = tep2pred(ths, bound, f.a);
            if (convFailed(a)) return a;
            auto b = tep2pred(ths, bound, f.b);
            if (convFailed(b)) return b;
            return apply2p(convVal(a), convVal(b));
        }
        case TEP::kTEPpostfix: {
            const auto& f = t.as<TEP::TEPpostfix>();
            // The operator of a postfix is b, so it is converted first and given to apply2p as the
            // function, with a as its argument. A prefix has these roles the other way round.
            auto b = tep2pred(ths, bound, f.b);
            if (convFailed(b)) return b;
            auto a = tep2pred(ths, bound, f.a);
            if (convFailed(a)) return a;
            return apply2p(convVal(b), convVal(a));
        }
        case TEP::kTEPinfix: return infixPred(ths, bound, t.as<TEP::TEPinfix>());
        case TEP::kTEPfactor: return factorPred(ths, bound, t.as<TEP::TEPfactor>().items);
        case TEP::kTEPbind: return bindPred(ths, bound, t.as<TEP::TEPbind>());
        case TEP::kTEPsub: return Pred(Pred::Sub{Pred::Pvar{""}, subOf(ths, bound, t.as<TEP::TEPsub>())});
        case TEP::kTEPuniv: {
            auto p = tep2pred(ths, bound, t.as<TEP::TEPuniv>().body);
            if (convFailed(p)) return p;
            return Pred(Pred::Univ{convVal(p)});
        }
        case TEP::kTEPcond: {
            // The condition is c.b, the branch taken when it holds is c.a and the other is c.c.
            // The If node wants the condition first, which is why the order differs from the
            // tree's letters.
            const auto& c = t.as<TEP::TEPcond>();
            auto b = tep2pred(ths, bound, c.b);
            if (convFailed(b)) return b;
            auto a = tep2pred(ths, bound, c.a);
            if (convFailed(a)) return a;
            auto e = tep2pred(ths, bound, c.c);
            if (convFailed(e)) return e;
            return Pred(Pred::If{convVal(b), convVal(a), convVal(e)});
        }
        case TEP::kTEPcomp: {
            const auto& c = t.as<TEP::TEPcomp>();
            auto a = tep2pred(ths, bound, c.a);
            if (convFailed(a)) return a;
            auto b = tep2pred(ths, bound, c.b);
            if (convFailed(b)) return b;
            return dsl::pseqc(convVal(a), convVal(b));
        }
        case TEP::kTEPlang: return langPred(ths, bound, t.as<TEP::TEPlang>());
        case TEP::kTEPeerr: return obsArb(Expr::Eerror{t.as<TEP::TEPeerr>().msg});
        // A type makes sense only as the second of two items in a factor list, where factorPred
        // picks it up before it can reach this case.
        case TEP::kTEPtype: return fail<Pred>("Type assertion without expression");
        case TEP::kTEPterr: return obsArb(Expr::Eerror{"TYP:" + t.as<TEP::TEPterr>().msg});
        case TEP::kTEPqvars: case TEP::kTEPllist: case TEP::kTEPprod: case TEP::kTEPset: case TEP::kTEPsetc:
        case TEP::kTEPseq: case TEP::kTEPseqc: case TEP::kTEPmap: case TEP::kTEPtprod: case TEP::kTEPtfun:
        case TEP::kTEPtpfun: case TEP::kTEPtmap: case TEP::kTEPtset: case TEP::kTEPtseq: case TEP::kTEPtseqp:
        case TEP::kTEPtfree:
            return asExpr(ths, bound, t);
    }
    fatal("tep2pred: impossible tree form");
}

// ---- Construct arguments ---------------------------------------------------------------------------

Conv<LElem> letep2le(const List<Theory>& ths, const BoundNames& bound, const LElem& kind, const TEP& t) {
    // Keeps the printed text of a tree that does not fit its slot, as an LVar, and logs it. A
    // mismatch in a variable, list or count slot is therefore a success with odd content, not a
    // failure.
    auto other = [&]() -> Conv<LElem> {
        const std::string text = showTEP(0, t);
        dbg("letep2le_other", text);
        return LElem(LElem::LVar{text});
    };
    // Only the form of kind matters, never its content. That is why slotElem can pass elements
    // with dummy contents.
    switch (kind.kind()) {
        case LElem::kLVar:
            if (const auto* n = t.get<TEP::TEPname>()) return LElem(LElem::LVar{n->name});
            return other();
        case LElem::kLType: {
            auto ty = tep2type(ths, t);
            if (convFailed(ty)) return fail<LElem>(convMsg(ty));
            return LElem(LElem::LType{convVal(ty)});
        }
        case LElem::kLExpr: {
            auto e = tep2expr(ths, bound, t);
            if (convFailed(e)) return fail<LElem>(convMsg(e));
            return LElem(LElem::LExpr{convVal(e)});
        }
        case LElem::kLPred: {
            auto p = tep2pred(ths, bound, t);
            if (convFailed(p)) return fail<LElem>(convMsg(p));
            return LElem(LElem::LPred{convVal(p)});
        }
        case LElem::kLList:
        case LElem::kLCount: return other();
    }
    fatal("letep2le: impossible element kind");
}

namespace {
// The letter must be one that isSlotLetter accepts, since others stop the program. A 'V' slot is
// stricter here than in letep2le: a tree that is not a name fails instead of being kept as text.
Conv<LElem> slotElem(const List<Theory>& ths, const BoundNames& bound, char slot, const TEP& t) {
    switch (slot) {
        case 'V': {
            auto v = tep2var(t);
            if (convFailed(v)) return fail<LElem>(convMsg(v));
            return LElem(LElem::LVar{convVal(v)});
        }
        case 'T': return letep2le(ths, bound, LElem(LElem::LType{Type::Tarb{}}), t);
        case 'E': return letep2le(ths, bound, LElem(LElem::LExpr{Expr::T{}}), t);
        case 'P': return letep2le(ths, bound, LElem(LElem::LPred{Pred::TRUE{}}), t);
        default: break;
    }
    fatal("t2le: impossible slot letter");
}
bool isSlotLetter(char c) { return c == 'V' || c == 'T' || c == 'E' || c == 'P'; }
}  // namespace

// A slot code is one letter for a single element, or a letter followed by '*' or '#' for a list.
// With "V*", a list of x and y gives an LList of two LVar elements; with "V#" the same items go
// into an LCount. One faulty item fails the whole list.
Conv<LElem> t2le(const List<Theory>& ths, const BoundNames& bound, const std::string& ph, const TEP& t) {
    if (const auto* l = t.get<TEP::TEPllist>();
        l && ph.size() >= 2 && isSlotLetter(ph[0]) && (ph[1] == '*' || ph[1] == '#')) {
        std::vector<LElem> items;
        for (const TEP& x : l->items) {
            auto e = slotElem(ths, bound, ph[0], x);
            if (convFailed(e)) return e;
            items.push_back(convVal(e));
        }
        if (ph[1] == '*') return LElem(LElem::LList{List<LElem>(std::move(items))});
        return LElem(LElem::LCount{List<LElem>(std::move(items))});
    }
    if (ph.size() == 1 && isSlotLetter(ph[0])) return slotElem(ths, bound, ph[0], t);
    // Codes that do not match the tree, such as "E*" with a tree that is not a list, produce a
    // marker element and count as success, so the surrounding construct is still built.
    return LElem(LElem::LVar{"t2le " + shownToken(ph) + " MISMATCH"});
}

}  // namespace pel
