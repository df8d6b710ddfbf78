/*
 * Builds the finite value domains, draws random relations for predicate variables, and searches
 * the two for an assignment on which two predicates or terms disagree. A Universe supplies the
 * sort and domain of each name, and the Models supply the relations. The comparison loop assigns
 * values to names from those domains and hands each model and environment to a judging lambda,
 * which evaluates both sides. Values are kept in a canonical form, so equality, ordering and
 * hashing agree on them. The universe must be filled before a comparison, since the loop keeps
 * pointers into its domains.
 */
#include "tests/support/gui/PropertyModel.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace pel::property {

// ---- Values ------------------------------------------------------------------------------------

const std::vector<Value>& Value::xs() const {
    // Int and Undefined values carry no items; the static empty vector gives them something to
    // return by reference, so callers can loop without a null check.
    static const std::vector<Value> none;
    return items ? *items : none;
}

bool operator==(const Value& a, const Value& b) {
    // Comparing the pointers first spares a deep comparison when two values share their items.
    // Going through xs() makes a null items equal to an empty vector.
    return a.kind == b.kind && a.n == b.n && (a.items == b.items || a.xs() == b.xs());
}

// Orders by kind, then number, then elements, recursing into nested values. It has to agree with
// ==, because setValue sorts with this and then removes neighbours that == calls equal.
bool operator<(const Value& a, const Value& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.n != b.n) return a.n < b.n;
    return std::lexicographical_compare(a.xs().begin(), a.xs().end(), b.xs().begin(), b.xs().end());
}

Value intValue(std::int64_t n) { return Value{Value::Kind::Int, n, {}}; }

Value setValue(std::vector<Value> xs) {
    // std::unique drops only adjacent duplicates, so the sort must come first. Both steps give a
    // set one representation: {1,0,1} and {0,1} end up with the same items, and so compare and
    // hash alike.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    return Value{Value::Kind::Set, 0, std::make_shared<const std::vector<Value>>(std::move(xs))};
}

Value seqValue(std::vector<Value> xs) {
    return Value{Value::Kind::Seq, 0, std::make_shared<const std::vector<Value>>(std::move(xs))};
}

Value tupleValue(std::vector<Value> xs) {
    return Value{Value::Kind::Tuple, 0, std::make_shared<const std::vector<Value>>(std::move(xs))};
}

Value undefinedTermValue() { return Value{Value::Kind::Undefined, 0, {}}; }

std::string valueText(const Value& v) {
    const char* brackets = "";
    switch (v.kind) {
        case Value::Kind::Undefined: return "(undefined)";
        case Value::Kind::Int: return std::to_string(v.n);
        case Value::Kind::Set: brackets = "{}"; break;
        case Value::Kind::Seq: brackets = "[]"; break;
        case Value::Kind::Tuple: brackets = "()"; break;
    }
    // Kinds without brackets have returned by now, so brackets holds two characters. An empty
    // sequence prints as "[]", the set of 0 and 1 as "{0,1}".
    std::string out(1, brackets[0]);
    for (std::size_t i = 0; i < v.xs().size(); ++i) out += (i ? "," : "") + valueText(v.xs()[i]);
    return out + brackets[1];
}

namespace {

// Scrambles the bits so that a small change of input can reach the low bit, the one holds() reads.
// The arithmetic is unsigned, so overflow wraps. Zero maps to zero.
std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebULL;
    return h ^ (h >> 31);
}

std::uint64_t hashValue(const Value& v, std::uint64_t h) {
    // The added constant keeps a zero seed with the integer 0 from staying zero through every mix.
    h = mix(h ^ (static_cast<std::uint64_t>(v.kind) + 0x9e3779b97f4a7c15ULL));
    h = mix(h ^ static_cast<std::uint64_t>(v.n));
    for (const Value& x : v.xs()) h = hashValue(x, h);
    // Mixing in the length after the elements marks where a nested value ends, so ((0),0) and
    // ((0,0)) feed different streams into the hash. Equal values give equal hashes, since the same
    // fields are read as in ==.
    return mix(h ^ v.xs().size());
}

// ---- Sorts -------------------------------------------------------------------------------------

std::string stemOf(Name n) {
    while (n.size() > 1 && n.front() == '_') n.erase(0, 1);  // an assumed name ("_x") as its own
    while (!n.empty() && (n.back() == '\'' || std::isdigit(static_cast<unsigned char>(n.back())))) n.pop_back();
    // "_x1'" comes out as "x". A lone "_" is kept, while a name of digits only becomes empty and
    // then matches no sort.
    return n;
}

std::optional<Sort> sortOfStem(const std::string& s) {
    static const std::map<std::string, Sort> sorts{
        {"b", Sort::Bool},  {"c", Sort::Bool}, {"ok", Sort::Bool},   {"wait", Sort::Bool}, {"x", Sort::Int},
        {"y", Sort::Int},   {"z", Sort::Int},  {"n", Sort::Int},     {"k", Sort::Int},     {"a", Sort::Int},
        {"e", Sort::Int},   {"v", Sort::Int},  {"w", Sort::Int},     {"s", Sort::Set},     {"t", Sort::Set},
        {"u", Sort::Set},   {"ref", Sort::Set}, {"xs", Sort::Seq},   {"ys", Sort::Seq},    {"zs", Sort::Seq},
        {"l", Sort::Seq},   {"tr", Sort::Seq}, {"ell", Sort::Seq},   {"state", Sort::Unit}};
    const auto it = sorts.find(s);
    if (it == sorts.end()) return std::nullopt;
    return it->second;
}

// Every sequence over xs of length at most n, shortest first.
std::vector<Value> sequencesUpTo(const std::vector<Value>& xs, std::size_t n) {
    // The empty sequence is the seed that longer ones grow from. With xs = 0, 1 and n = 2 the
    // result is [], then [0], [1], then the four pairs: seven in all.
    std::vector<Value> out{seqValue({})};
    std::size_t from = 0;
    for (std::size_t len = 1; len <= n; ++len) {
        // Entries from..to-1 are the sequences of length len - 1. Fixing the end before appending
        // keeps this round from extending its own results.
        const std::size_t to = out.size();
        for (std::size_t i = from; i < to; ++i)
            for (const Value& x : xs) {
                // A copy is needed: the items are shared and const, and the push_back into out may
                // move its elements.
                std::vector<Value> longer = out[i].xs();
                longer.push_back(x);
                out.push_back(seqValue(std::move(longer)));
            }
        from = to;
    }
    return out;
}

}  // namespace

Sort Universe::sortOf(const Name& n) const {
    // Tested before the name is looked at, so even a name with no known stem gets a domain.
    if (allBoolean) return Sort::Bool;
    const std::string s = stemOf(n);
    // The whole stem is tried before a trailing "m" is dropped. "okm" is not in the table, so it
    // falls through to "ok", a boolean. Digits are stripped only from the end: "xm1" is an
    // integer, but "x1m" leaves "x1" and has no sort.
    if (const auto k = sortOfStem(s)) return *k;
    if (s.size() > 1 && s.back() == 'm')
        if (const auto k = sortOfStem(s.substr(0, s.size() - 1))) return *k;
    return Sort::None;
}

// Returns a reference into this universe, so the result is valid only as long as the universe
// lives and its vectors stay unchanged.
const std::vector<Value>& Universe::domain(Sort s) const {
    static const std::vector<Value> none;
    switch (s) {
        case Sort::Bool: return bools;
        case Sort::Int: return ints;
        case Sort::Set: return sets;
        case Sort::Seq: return seqs;
        case Sort::Unit: return units;
        case Sort::None: return none;
    }
    return none;
}

Universe makeUniverse(std::int64_t modulus, std::size_t domainLength, std::size_t maxLength, bool allBoolean) {
    Universe u;
    u.modulus = modulus;
    u.domainLength = domainLength;
    u.maxLength = maxLength;
    u.allBoolean = allBoolean;
    u.bools = {intValue(0), intValue(1)};
    for (std::int64_t i = 0; i < modulus; ++i) u.ints.push_back(intValue(i));
    // Each bit pattern picks one subset, bit i standing for ints[i]: with modulus 3, bits = 5
    // gives {0,2}. The number of sets doubles with each integer, and the shift needs fewer than 64
    // of them.
    for (std::uint64_t bits = 0; bits < (1ULL << u.ints.size()); ++bits) {
        std::vector<Value> members;
        for (std::size_t i = 0; i < u.ints.size(); ++i)
            if ((bits >> i) & 1U) members.push_back(u.ints[i]);
        u.sets.push_back(setValue(std::move(members)));
    }
    // Only domainLength shapes the enumerated sequences; maxLength is just recorded for the
    // evaluation of terms.
    u.seqs = sequencesUpTo(u.ints, domainLength);
    // A single value, so a name of this sort does not multiply the number of assignments.
    u.units = {intValue(0)};
    return u;
}

// ---- Models ----------------------------------------------------------------------------------

std::vector<Name> allowedNames(const SideCond& sc, const Name& relation, const std::vector<Name>& candidates) {
    // Starts from every candidate and only removes, so a relation the condition does not mention
    // may depend on all of them.
    std::vector<Name> ok = candidates;
    auto keep = [&](const Names& vs, bool inside) {
        // The predicate says what to erase: with inside set, names missing from vs go; otherwise,
        // names listed in vs go. Names match exactly, so x and x' are different.
        std::erase_if(ok, [&](const Name& n) {
            const bool in = std::find(vs.begin(), vs.end(), n) != vs.end();
            return inside ? !in : in;
        });
    };
    auto walk = [&](auto&& self, const SideCond& c) -> void {
        switch (c.kind()) {
            case SideCond::kSCnotFreeIn:
                if (c.as<SideCond::SCnotFreeIn>().mvar == relation) keep(c.as<SideCond::SCnotFreeIn>().vars, false);
                return;
            case SideCond::kSCcoverTheFreeOf:
                if (c.as<SideCond::SCcoverTheFreeOf>().mvar == relation)
                    keep(c.as<SideCond::SCcoverTheFreeOf>().vars, true);
                return;
            case SideCond::kSCareTheFreeOf:
                if (c.as<SideCond::SCareTheFreeOf>().mvar == relation)
                    keep(c.as<SideCond::SCareTheFreeOf>().vars, true);
                return;
            case SideCond::kSCisCond:
                if (c.as<SideCond::SCisCond>().mvar == relation)
                    std::erase_if(ok, [](const Name& n) { return !n.empty() && n.back() == '\''; });
                return;
            case SideCond::kSCAnd:
                // All conjuncts filter the same list, so the result is their intersection whatever
                // their order. From x, x', y, covering {x, x'} together with being a condition
                // leaves x.
                for (const SideCond& part : c.as<SideCond::SCAnd>().scs) self(self, part);
                return;
            case SideCond::kSCtrue: return;
        }
    };
    walk(walk, sc);
    return ok;
}

// The answer is computed from the seed and values instead of being stored, so a relation needs no
// table and repeats its answer for equal values. With no dependencies it is a constant fixed by
// the seed.
bool holds(const Relation& rel, const std::vector<const Value*>& values) {
    std::uint64_t h = rel.seed;
    for (const Value* v : values) h = hashValue(*v, h);
    return (mix(h) & 1U) != 0;
}

Model randomModel(Rand& r, const std::vector<Name>& relations, const std::vector<Name>& candidates,
                  const SideCond& sc, std::size_t maxDeps) {
    Model m;
    for (const Name& p : relations) {
        Relation rel;
        std::vector<Name> allowed = allowedNames(sc, p, candidates);
        // Each turn stops with odds of one in three, so a third of the relations with allowed
        // names and a nonzero maxDeps have no dependency. The emptiness test must come first,
        // because pick needs at least one choice.
        while (!allowed.empty() && rel.deps.size() < maxDeps && !r.chance(3)) {
            const std::size_t i = r.pick(allowed.size());
            rel.deps.push_back(allowed[i]);
            // Removing the chosen name keeps it from being drawn twice.
            allowed.erase(allowed.begin() + static_cast<std::ptrdiff_t>(i));
        }
        rel.seed = r.bits();
        m.relations[p] = rel;
    }
    return m;
}

// ---- Comparing ---------------------------------------------------------------------------------

namespace {

// judge(model, env) under every assignment of the names that matter for
// the meant predicates when there are at most `exhaustive` of them, else
// `samples` random ones, in every model; it answers Differ or Unknown to
// stop there, Same where it compared, Undefined where it did not.
template <class J>
Comparison overAssignments(Rand& r, const StackMeaning& m, const std::vector<Model>& models,
                           const std::vector<const Meant*>& meant, std::size_t exhaustive, std::size_t samples,
                           J&& judge) {
    // Names are collected over all models and both sides, so every round binds the same list, and
    // a model may be given values for names it does not read.
    std::set<Name> all;
    for (const Model& model : models)
        for (const Meant* x : meant)
            for (const Name& n : namesToAssign(m, x->defs, model, {x->p})) all.insert(n);
    const std::vector<Name> ns(all.begin(), all.end());
    std::vector<const std::vector<Value>*> domains;
    std::uint64_t total = 1;
    for (const Name& n : ns) {
        domains.push_back(&m.universe.domain(m.universe.sortOf(n)));
        // Capping at exhaustive + 1 keeps the product from overflowing with many names while still
        // showing that the limit is passed. A name with an empty domain makes the total 0 and
        // keeps it there: no round runs, and neither the remainder nor pick below meets a size of
        // 0.
        total = std::min<std::uint64_t>(total * domains.back()->size(), exhaustive + 1);
    }
    // With no names at all the total is 1, so each model is still judged once, under an empty
    // environment.
    const bool every = total <= exhaustive;
    const std::size_t rounds = every ? static_cast<std::size_t>(total) : samples;
    bool compared = false;
    for (const Model& model : models)
        for (std::size_t k = 0; k < rounds; ++k) {
            Env env;
            std::size_t code = k;
            for (std::size_t i = 0; i < ns.size(); ++i) {
                const std::vector<Value>& d = *domains[i];
                std::size_t j = 0;
                if (every) {
                    // Reads k as a number whose digits have the domain sizes as bases, first name
                    // lowest. With sizes 2 and 3, k = 5 gives indices 1 and 2, and k = 0..5
                    // reaches each pair once.
                    j = code % d.size();
                    code /= d.size();
                } else {
                    j = r.pick(d.size());
                }
                env.emplace_back(ns[i], d[j]);
            }
            const Verdict v = judge(model, env);
            if (v == Verdict::Unknown) return Comparison{Verdict::Unknown, {}};
            if (v == Verdict::Differ) return Comparison{Verdict::Differ, Counterexample{model, env}};
            compared = compared || v == Verdict::Same;
        }
    // One Same is enough, even if other assignments were undefined; with none, or with no rounds
    // run, the verdict is Undefined.
    return Comparison{compared ? Verdict::Same : Verdict::Undefined, {}};
}

}  // namespace

Comparison compare(Rand& r, const StackMeaning& m, const std::vector<Model>& models, const Meant& a, const Meant& b,
                   std::size_t exhaustive, std::size_t samples) {
    return overAssignments(r, m, models, {&a, &b}, exhaustive, samples, [&](const Model& model, const Env& env) {
        const Truth va = evaluate(m, a.defs, model, env, a.p);
        const Truth vb = evaluate(m, b.defs, model, env, b.p);
        // Must precede the next test: defined() is false for Unknown too, and the search would
        // carry on as if the case were merely undefined.
        if (va == Truth::Unknown || vb == Truth::Unknown) return Verdict::Unknown;
        if (!defined(va) || !defined(vb)) return Verdict::Undefined;
        return va == vb ? Verdict::Same : Verdict::Differ;
    });
}

Comparison compareTerms(Rand& r, const StackMeaning& m, const std::vector<Model>& models, const Expr& a,
                        const List<Trie<Pred>>& defsA, const Expr& b, const List<Trie<Pred>>& defsB,
                        std::size_t exhaustive, std::size_t samples) {
    // The terms are wrapped as observations because namesToAssign takes predicates. The lambda
    // evaluates the bare terms a and b.
    const Meant ma{Pred::Obs{Type::Tarb{}, a}, defsA};
    const Meant mb{Pred::Obs{Type::Tarb{}, b}, defsB};
    return overAssignments(r, m, models, {&ma, &mb}, exhaustive, samples, [&](const Model& model, const Env& env) {
        const TermValue va = evaluateTerm(m, defsA, model, env, a);
        const TermValue vb = evaluateTerm(m, defsB, model, env, b);
        if (va.status == Truth::Unknown || vb.status == Truth::Unknown) return Verdict::Unknown;
        // Two-valued, an observation tells an undefined term from a defined one.
        if (va.status != Truth::True)
            return m.undefinedObservationsFalse && vb.status == Truth::True ? Verdict::Differ : Verdict::Undefined;
        // Here a has a value and b has none, so argument order matters. Read strictly, a = 1 / x
        // against b = 0 at x = 0 is Undefined, while the swapped call gives Differ.
        if (vb.status != Truth::True) return Verdict::Differ;
        return va.v == vb.v ? Verdict::Same : Verdict::Differ;
    });
}

// Gives text such as "model: P(x,x'); values: x=1 x'=0". Relations come in name order from the
// map. Their seeds are left out, so the text shows what a relation depends on but not where it
// holds.
std::string describe(const Counterexample& c) {
    std::string out = "model:";
    for (const auto& [p, rel] : c.model.relations) {
        out += " " + p + "(";
        for (std::size_t i = 0; i < rel.deps.size(); ++i) out += (i ? "," : "") + rel.deps[i];
        out += ")";
    }
    out += "; values:";
    for (const auto& [n, v] : c.env) out += " " + n + "=" + valueText(v);
    return out;
}

}  // namespace pel::property
