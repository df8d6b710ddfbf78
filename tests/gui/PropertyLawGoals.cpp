/*
 * Turns the laws of a theory stack into proof goals by putting terms for a law's meta-variables
 * and printing the result as "keys|goal" text. The constructor walks each law it keeps to record
 * its bound names, replaceable names and partial operators, and files its position in laws_ under
 * the index lists that later draws use. goal() picks a law and a mode from those lists, has
 * termText and predTermText write replacements to suit the mode, parses them and gives them to
 * Replace. falseInstances() takes a similar path with boundary terms without names, and keeps only
 * instances that evaluate to false or undefined.
 */
#include "PropertyLawGoals.h"

#include <algorithm>
#include <map>
#include <set>

#include "builtin/Logic.h"
#include "core/Walk.h"
#include "engine/FreeVars.h"
#include "syntax/Print.h"
#include "theories/TextParsers.h"

namespace pel::property {

namespace {

bool has(const std::vector<Name>& ns, const Name& n) { return std::find(ns.begin(), ns.end(), n) != ns.end(); }

// The names bound anywhere in a term: quantifiers, comprehensions,
// abstractions, the targets of substitutions and second-order binders
// (predicate names apart).
struct BoundNames {
    // Two sets because they feed different draws: found becomes names that replacement terms may
    // mention, preds the bare predicate names that predTermText may return.
    std::set<Name> found;
    std::set<Name> preds;
    template <class R>
    void targets(const Substn<R>& s) {
        // The first of each pair is the variable being replaced, so P[ 1//x ] adds x, just as a
        // quantifier over x does.
        for (const auto& pr : s.vsubs) found.insert(pr.first);
    }
    void operator()(const Pred& p) {
        byForm(
            p,
            [&]<BindsQVars N>(const N& x) {
                // Every binder case goes on into its children, so nested binders count too: forall
                // x @ exists y @ P gives both x and y.
                found.insert(x.qs.vars.begin(), x.qs.vars.end());
                eachChild(x, *this);
            },
            [&](const Pred::Sub& x) {
                targets(x.sub);
                eachChild(x, *this);
            },
            [&](const Pred::Peabs& x) {
                found.insert(x.var);
                eachChild(x, *this);
            },
            [&](const Pred::Ppabs& x) {
                preds.insert(x.var);
                eachChild(x, *this);
            },
            [&]<BindsPVars N>(const N& x) {
                preds.insert(x.pvs.begin(), x.pvs.end());
                eachChild(x, *this);
            },
            [&](const auto& x) { eachChild(x, *this); });
    }
    void operator()(const Expr& e) {
        byForm(
            e,
            [&]<BindsQVars N>(const N& x) {
                found.insert(x.qs.vars.begin(), x.qs.vars.end());
                eachChild(x, *this);
            },
            [&](const Expr::Esub& x) {
                targets(x.sub);
                eachChild(x, *this);
            },
            [&](const auto& x) { eachChild(x, *this); });
    }
};

// The law with its meta-variables replaced where they occur free in it,
// whatever the replacements' names: a binder of the law captures them.
struct Replace {
    // Both maps are references to the caller's, so they must outlive the walk. The two scope lists
    // start empty at the root of the law.
    const std::map<Name, Expr>& exprs;
    const std::map<Name, Pred>& preds;
    std::vector<Name> bound;   // ordinary names bound here
    std::vector<Name> pbound;  // predicate names bound here

    Pred operator()(const Pred& p) {
        return byForm(
            p,
            [&](const Pred::Pvar& x) -> Pred {
                // A replacement is returned as it is and not walked again, so all replacements
                // happen at once: with x put as y + 1 and y as 0, x = y becomes y + 1 = 0, not 0 +
                // 1 = 0.
                const auto it = preds.find(x.name);
                return it == preds.end() || has(pbound, x.name) ? p : it->second;
            },
            [&]<BindsQVars N>(const N& x) -> Pred { return under(bound, x.qs.vars.toVector(), p); },
            [&](const Pred::Peabs& x) -> Pred { return under(bound, {x.var}, p); },
            [&](const Pred::Ppabs& x) -> Pred { return under(pbound, {x.var}, p); },
            [&]<BindsPVars N>(const N& x) -> Pred { return under(pbound, x.pvs.toVector(), p); },
            [&](const auto&) -> Pred { return mapChildren(p, *this); });
    }
    Expr operator()(const Expr& e) {
        return byForm(
            e,
            [&](const Expr::Var& x) -> Expr { return free(x.name) ? exprs.at(x.name) : e; },
            [&](const Expr::Evar& x) -> Expr { return free(x.name) ? exprs.at(x.name) : e; },
            [&]<BindsQVars N>(const N& x) -> Expr { return under(bound, x.qs.vars.toVector(), e); },
            [&](const auto&) -> Expr { return mapChildren(e, *this); });
    }

private:
    bool free(const Name& n) const { return exprs.count(n) > 0 && !has(bound, n); }

    // Maps the children of a binder while its names are in scope. The binder's own names are kept,
    // never renamed, so forall x @ x = y with y put as x becomes forall x @ x = x.
    template <class T>
    T under(std::vector<Name>& scope, const std::vector<Name>& ns, const T& t) {
        const std::size_t mark = scope.size();
        scope.insert(scope.end(), ns.begin(), ns.end());
        T out = mapChildren(t, *this);
        scope.resize(mark);
        return out;
    }
};

// Whether a term applies a partial operator.
struct Partial {
    bool found = false;
    void operator()(const Pred& p) { eachChild(p, *this); }
    void operator()(const Expr& e) {
        byForm(
            e,
            [&](const Expr::App& x) {
                // Only the function's name is tested, not its argument, so hd [1] marks a law as
                // well as hd [] does. The mark means that a term may be undefined, not that it is.
                for (const char* f : {"ix", "hd", "tl", "lst", "frnt"}) found = found || x.fn == f;
                eachChild(x, *this);
            },
            [&](const Expr::Bin& x) {
                found = found || x.op == "/" || x.op == "--";
                eachChild(x, *this);
            },
            [&](const auto& x) { eachChild(x, *this); });
    }
};

}  // namespace

// Names in `fixed` are never replaced. A non-empty `only` keeps just the laws it names and makes
// each of them count as own, laws of Logic included.
LawGoals::LawGoals(const TheoryStack& s, const Universe& u, std::vector<Name> goalNames, std::vector<Name> fixed,
                   const std::vector<std::string>& only)
    : stack_(s), u_(u), goalNames_(std::move(goalNames)) {
    // A predicate name with a definition in some theory stands for that definition, so it must not
    // be taken for a predicate variable below.
    std::set<Name> defined;
    for (const Trie<Pred>& t : envPreds(s))
        for (const auto& entry : flattenTrie(t)) defined.insert(entry.first);
    std::set<std::string> seen;
    const Theory& logic = logicProofContext();
    for (const Theory& th : s) {
        for (const NamedLaw& nl : th.laws) {
            // The first theory in stack order that has a law of this name supplies it, and later
            // ones are skipped, so a law name in a result points to one entry.
            if (!seen.insert(nl.first).second) continue;
            if (!only.empty() && std::find(only.begin(), only.end(), nl.first) == only.end()) continue;
            Entry e{nl.first, nl.second, {}, {}, {}, {}, false};
            const Pred& p = nl.second.first;
            BoundNames b;
            b(p);
            e.bound.assign(b.found.begin(), b.found.end());
            e.pbound.assign(b.preds.begin(), b.preds.end());
            // A name free in both ways is listed once, since goal() makes one replacement for each
            // entry.
            for (const Names& ns : {predFreeOVars(p), predFreeEVars(p)})
                for (const Name& n : ns)
                    if (!has(fixed, n) && !has(e.metaVars, n)) e.metaVars.push_back(n);
            for (const Name& n : predFreePVars(p))
                if (!defined.count(n)) e.predVars.push_back(n);
            Partial partial;
            partial(p);
            e.partial = partial.found;
            // The laws of Logic have a check of their own: the others first.
            const bool own = !only.empty() || (th.thryName != logic.thryName && th.thryName != rootTheory().thryName);
            // laws_.size() is the position this entry will get, so the index lists must be filled
            // before the push at the end of the loop.
            if (own) own_.push_back(laws_.size());
            if ((!e.bound.empty() || !e.pbound.empty()) && own) binding_.push_back(laws_.size());
            // Unlike binding_, this list and valued_ also take laws that are not own;
            // falseInstances() filters them out again by own_.
            if (e.partial) partial_.push_back(laws_.size());
            // Comparing with the last index filed keeps a law with two integer or sequence
            // variables from being listed twice.
            for (const Name& n : e.metaVars)
                if (valued_.empty() || valued_.back() != laws_.size())
                    if (u_.sortOf(n) == Sort::Int || u_.sortOf(n) == Sort::Seq) valued_.push_back(laws_.size());
            laws_.push_back(std::move(e));
        }
    }
}

// Order and duplicates are kept, so a name that stands twice in ns also stands twice in the draw.
std::vector<Name> LawGoals::ofSort(const std::vector<Name>& ns, Sort s) const {
    std::vector<Name> out;
    for (const Name& n : ns)
        if (u_.sortOf(n) == s) out.push_back(n);
    return out;
}

// Writes a term of sort s as text for the parser. `near` holds the names it may mention; where it
// has none of the sort needed, literals take their place. Sums are put in parentheses because they
// can land inside a list or an equation, as in ((x + 1) : xs).
std::string LawGoals::termText(Rand& r, Sort s, const std::vector<Name>& near, Mode m) const {
    auto intTerm = [&]() -> std::string {
        const std::vector<Name> ns = ofSort(near, Sort::Int);
        // Boundary integers are the literals 0 and 1, so a divisor can be 0 whatever values a
        // model gives to names.
        if (m == Mode::Boundary) return r.chance(3) ? "1" : "0";
        if (ns.empty() || r.chance(m == Mode::Capturing ? 8 : 4)) return std::to_string(r.pick(2));
        const Name& n = r.one(ns);
        return r.chance(4) ? "(" + n + " + 1)" : n;
    };
    if (m == Mode::Undefinable && (s == Sort::Int || s == Sort::Seq)) {
        // A partial operator at or near its boundary.
        const std::vector<Name> ints = ofSort(near, Sort::Int), seqs = ofSort(near, Sort::Seq);
        // Without names this gives terms such as (1 / 0), (0 / 0) or hd []. With a name n, (1 / n)
        // has no value just where n is 0, so whether the term is defined depends on the model.
        const std::string n = ints.empty() || r.chance(3) ? "0" : r.one(ints);
        const std::string l = seqs.empty() || r.chance(2) ? "[]" : r.one(seqs);
        // Without Lists in the stack a sequence falls back to a name or [], and an integer to a
        // division.
        const bool lists = std::any_of(stack_.begin(), stack_.end(), [](const Theory& t) { return t.thryName == "Lists"; });
        if (s == Sort::Seq) return lists ? "tl " + l : l;
        if (lists && r.chance(3)) return "hd " + l;
        return "(" + std::string(r.chance(2) ? "1" : n) + " / " + n + ")";
    }
    const std::vector<Name> named = ofSort(near, s);
    // A bare name would leave the value to the model, so Boundary goes on to the literals below.
    if (m != Mode::Boundary && !named.empty() && r.chance(3)) return r.one(named);
    switch (s) {
        case Sort::Int: return intTerm();
        case Sort::Bool: {
            const std::vector<Name> ns = ofSort(near, Sort::Bool);
            return ns.empty() || r.chance(2) ? (r.chance(2) ? "TRUE" : "FALSE") : r.one(ns);
        }
        case Sort::Set:
            // Capturing draws 1 or 2 and so never {}, which has no place for a name that a binder
            // could capture. Boundary draws 0 or 1, giving {} or a single element, and the other
            // modes draw all three shapes.
            switch (m == Mode::Capturing ? 1 + r.pick(2) : r.pick(m == Mode::Boundary ? 2 : 3)) {
                case 0: return "{}";
                case 1: return "{" + intTerm() + "}";
                default: return "{" + intTerm() + "," + intTerm() + "}";
            }
        case Sort::Seq: {
            const std::vector<Name> ns = ofSort(near, Sort::Seq);
            // Boundary stops at [], where hd has no value, and at one element, where tl gives [].
            switch (r.pick(m == Mode::Boundary ? 2 : 3)) {
                case 0: return "[]";
                case 1: return "[" + intTerm() + "]";
                default: return "(" + intTerm() + " : " + (ns.empty() ? std::string("[]") : r.one(ns)) + ")";
            }
        }
        case Sort::Unit:
        case Sort::None: break;
    }
    // A name without a sort: one of the names near, or a number.
    return near.empty() || r.chance(3) ? std::to_string(r.pick(2)) : r.one(near);
}

// `pnear` holds the predicate names the law binds and is read only when capturing; `near` supplies
// the names for the equations and the boolean observations.
std::string LawGoals::predTermText(Rand& r, const std::vector<Name>& near, const std::vector<Name>& pnear,
                                   Mode m) const {
    static const std::vector<std::string> relations{"A", "B", "P", "Q"};
    // Capturing: a predicate name the law binds.
    if (m == Mode::Capturing && !pnear.empty() && r.chance(2)) return r.one(pnear);
    const std::vector<Name> ints = ofSort(near, Sort::Int);
    const std::vector<Name> bools = ofSort(near, Sort::Bool);
    // Draws 3 and 4 both reach the default case, so two of the five draws give an equation, whose
    // integer names a binder of the law can capture.
    switch (r.pick(5)) {
        case 0: return r.one(relations);
        case 1: return bools.empty() ? "TRUE" : r.one(bools);
        case 2: return r.chance(2) ? "TRUE" : "FALSE";
        default: {
            const std::string a = ints.empty() ? "0" : r.one(ints);
            const std::string eq = "(" + a + " = " + termText(r, Sort::Int, near, m) + ")";
            return r.chance(2) ? eq : "(" + r.one(relations) + " /\\ " + eq + ")";
        }
    }
}

// The constructor must have kept at least one law, as laws_ is indexed even when own_ is empty.
// The law's name is returned with the goal to tell which law it came from.
LawGoalText LawGoals::goal(Rand& r, bool capturing) const {
    // The law: one that binds names (whose binders could capture), one with
    // a partial operator, or any.
    Mode mode = Mode::Random;
    const Entry* law = own_.empty() || r.chance(4) ? &laws_[r.pick(laws_.size())] : &laws_[r.one(own_)];
    // `capturing` forces case 0. When the list a case asks for is empty, the law drawn above stays
    // and the mode remains Random.
    switch (capturing ? 0 : r.pick(5)) {
        case 0:
        case 1:
            if (!binding_.empty()) {
                law = &laws_[r.one(binding_)];
                mode = Mode::Capturing;
            }
            break;
        case 2:
        case 3:
            if (undefinableTerms && !valued_.empty() && r.chance(2)) {
                law = &laws_[r.one(valued_)];
                mode = Mode::Undefinable;
            } else if (!partial_.empty()) {
                law = &laws_[r.one(partial_)];
                mode = Mode::Boundary;
            }
            break;
        default: break;
    }
    // The names the replacements mention: the law's bound names (capturing)
    // and the goals' free names.
    std::vector<Name> near = goalNames_;
    if (mode == Mode::Capturing) near = law->bound;
    // When capturing, this adds the bound names a second time, which gives them more weight: with
    // x bound and goal names y and z, the list is x, x and at times y, z, so x holds at least two
    // of four places.
    if (mode != Mode::Boundary || r.chance(2)) near.insert(near.end(), law->bound.begin(), law->bound.end());
    if (mode == Mode::Capturing && r.chance(2)) near.insert(near.end(), goalNames_.begin(), goalNames_.end());

    std::map<Name, Expr> exprs;
    std::map<Name, Pred> preds;
    for (const Name& v : law->metaVars) {
        const Sort s = u_.sortOf(v);
        // A name without a sort, or an expression meta-variable, is always
        // replaced: the models read neither.
        const bool must = s == Sort::None || mode == Mode::Boundary ||
                          (mode == Mode::Undefinable && (s == Sort::Int || s == Sort::Seq) && r.chance(2));
        // A variable skipped here, or whose text does not parse, stays in the instance under its
        // own name.
        if (!must && r.chance(mode == Mode::Random ? 2 : 4)) continue;
        const Conv<Expr> e = exprTextParser(stack_, "law goal", termText(r, s, near, mode));
        if (!convFailed(e)) exprs.emplace(v, convVal(e));
    }
    for (const Name& v : law->predVars) {
        if (r.chance(mode == Mode::Capturing ? 4 : 2)) continue;
        const Conv<Pred> p = predTextParser(stack_, "law goal", predTermText(r, near, law->pbound, mode));
        if (!convFailed(p)) preds.emplace(v, convVal(p));
    }
    const Pred inst = Replace{exprs, preds, {}, {}}(law->law.first);

    // The whole instance, one side of it, or an expression equation with
    // the focus on either side.
    std::vector<std::string> forms{"|" + predText(inst)};
    auto side = [&](const Pred& p) { forms.push_back("|" + predText(p)); };
    byForm(
        inst, [&](const Pred::Eqv& x) { side(x.left), side(x.right); },
        [&](const Pred::Imp& x) { side(x.left), side(x.right); },
        [&](const Pred::Obs& x) {
            if (const auto* eq = x.e.get<Expr::Equal>()) {
                const std::string l = exprText(eq->left), rt = exprText(eq->right);
                // The keys 11 lead to the left operand, so the equation is also written with its
                // sides swapped to bring the focus to the other one.
                forms.push_back("11|(" + l + ") = (" + rt + ")");
                forms.push_back("11|(" + rt + ") = (" + l + ")");
                if (mode == Mode::Undefinable) {
                    // Where DEFD observes what the law does to each side.
                    forms.push_back("11|DEFD(" + l + ") == DEFD(" + rt + ")");
                    forms.push_back("21|DEFD(" + rt + ") == DEFD(" + l + ")");
                }
            }
        },
        [&](const auto&) {});
    // Capturing instances most often whole (a match of the whole law must
    // not prove one that its binders capture), boundary ones most often an
    // equation with the focus on a side (where a defined term must not
    // become undefined).
    std::string chosen = r.one(forms);
    // forms[0] is the whole instance, pushed first; this and the next two lines rely on that
    // order.
    if (mode == Mode::Capturing && r.chance(2)) chosen = forms[0];
    // Three forms mean the whole and two sides. A law that is no equivalence, implication or
    // equation has only the whole, and the draw above stands.
    if (mode == Mode::Boundary && forms.size() == 3 && !r.chance(3)) chosen = forms[1 + r.pick(2)];
    // An equation has five forms in this mode, so 1 + pick(4) gives 1 to 4 and leaves out the
    // whole.
    if (mode == Mode::Undefinable && forms.size() > 1 && r.chance(2)) chosen = forms[1 + r.pick(forms.size() - 1)];
    return LawGoalText{chosen, law->name};
}

// ---- Instances where a law's own partial terms are undefined ------------------------------------

std::vector<LawGoalText> LawGoals::falseInstances(Rand& r, const StackMeaning& m, std::size_t tries) const {
    // Holds at most one instance for each law; a law with none found in `tries` draws adds
    // nothing.
    std::vector<LawGoalText> out;
    const List<Trie<Pred>> defs = envPreds(stack_);
    for (const std::size_t i : partial_) {
        const Entry& law = laws_[i];
        if (std::find(own_.begin(), own_.end(), i) == own_.end()) continue;
        for (std::size_t k = 0; k < tries; ++k) {
            std::map<Name, Expr> exprs;
            std::map<Name, Pred> preds;
            for (const Name& v : law.metaVars) {
                // With no names near, the boundary terms are literals only, such as 0, {1} or [],
                // so no replacement depends on a variable's value.
                const Conv<Expr> e = exprTextParser(stack_, "law goal", termText(r, u_.sortOf(v), {}, Mode::Boundary));
                if (!convFailed(e)) exprs.emplace(v, convVal(e));
            }
            for (const Name& v : law.predVars) preds.emplace(v, r.chance(2) ? Pred(Pred::TRUE{}) : Pred(Pred::FALSE{}));
            const Pred inst = Replace{exprs, preds, {}, {}}(law.law.first);
            // No values for variables are passed in, which is why every meta-variable and
            // predicate variable gets a replacement above, with none skipped at random as in
            // goal().
            const Truth t = evaluate(m, defs, Model{}, Env{}, inst);
            if (t == Truth::False || t == Truth::Undefined) {
                out.push_back(LawGoalText{"|" + predText(inst), law.name});
                break;
            }
        }
    }
    return out;
}

}  // namespace pel::property
