#include "theories/Conflicts.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <vector>

#include "core/Debug.h"
#include "core/Traversal.h"
#include "engine/FreeVars.h"
#include "engine/SCNF.h"
#include "engine/SideConds.h"
#include "engine/Types.h"
#include "engine/WrittenNames.h"
#include "theories/QualNames.h"

namespace pel {

std::string textOf(const Conflict& c) {
    static const char* const changes[] = {"Del", "Add", "Mod"};
    static const char* const comps[] = {"TD", "CD", "ED", "PD", "OB", "PR", "LNG", "TY", "LW"};
    return std::string(changes[static_cast<int>(c.change)]) + "-" + comps[static_cast<int>(c.component)] + "(" +
           c.name + ")";
}

std::string impactListText(const List<Impact>& is) {
    std::string out = "[";
    bool first = true;
    for (const Impact& i : is) {
        if (!first) out += ",";
        first = false;
        out += "(\"" + i.first + "\",[";
        bool f2 = true;
        for (const std::string& n : i.second) {
            if (!f2) out += ",";
            f2 = false;
            out += "\"" + n + "\"";
        }
        out += "])";
    }
    return out + "]";
}

Conflicts lawConflict(std::strong_ordering ord, const std::string& name) {
    if (ord < 0) return {};
    if (ord == 0) return Conflicts{Conflict{ChangeKind::Mod, ComponentKind::LW, name}};
    return Conflicts{Conflict{ChangeKind::Del, ComponentKind::LW, name}};
}

bool sameLaw(const Law& a, const Law& b) {
    return ptifequiv(a.first, b.first) && normaliseSC(a.second) == normaliseSC(b.second);
}

Conflicts conflictLookup(LawEq eq, ConflictMaker cf, const LawTable& news, const LawTable& olds) {
    std::vector<Conflict> out;
    auto add = [&](const Conflicts& cs) { out.insert(out.end(), cs.begin(), cs.end()); };
    std::size_t i = 0, j = 0;
    while (j < olds.size()) {
        if (i == news.size()) {
            add(cf(std::strong_ordering::greater, olds[j].first));
            ++j;
            continue;
        }
        const NamedLaw& x = news[i];
        const NamedLaw& y = olds[j];
        const auto c = x.first <=> y.first;
        if (c < 0) {
            add(cf(std::strong_ordering::less, x.first));
            ++i;
        } else if (c > 0) {
            add(cf(std::strong_ordering::greater, y.first));
            ++j;
        } else {
            if (!eq(x.second, y.second)) {
                std::cout << "\nNEW:\n" << dshow(x.second) << "\nOLD:\n" << dshow(y.second) << "\n--\n\""
                          << x.first << "\"" << std::endl;
                add(cf(std::strong_ordering::equal, x.first));
            }
            ++i;
            ++j;
        }
    }
    return Conflicts(std::move(out));
}

namespace {

// The conflicts of one theory: its laws changed or dropped (and the
// theorems of it demoted, which were laws too), its definitions changed or
// dropped, and every definition that reaches one of those through its body.
struct Scope {
    std::string thname;
    std::vector<std::string> laws;
    std::vector<std::string> defs;
    // Constants, expressions and predicates changed or dropped, and the
    // definitions whose bodies reach them: a law's pattern reads a
    // constant's value (and an expression's or a predicate's definition) as
    // it matches, with no step naming it, so a theorem whose goal writes one
    // of them is in question.
    std::vector<std::string> terms = {};
    // Constructs whose definition laws ("DEF asg 1") changed or dropped, and
    // those whose definitions use them: the free-variable sets a side
    // condition is decided on expand them, with no step citing the law.
    std::vector<std::string> constructs = {};
};

// The construct a definition law defines: "asg" of "DEF asg 1".
std::string definedConstruct(const std::string& lawName) {
    const std::string rest = lawName.substr(4);
    return rest.substr(0, rest.find(' '));
}

bool named(const std::vector<std::string>& ns, const std::string& n) {
    return std::find(ns.begin(), ns.end(), n) != ns.end();
}

// The theory part of a recorded name reaches scope s: its own name or none.
bool reaches(const QualName& q, const Scope& s) { return q.thry.empty() || q.thry == s.thname; }

struct Assessor {
    const std::vector<Scope>& scopes;

    bool lawUsed(const std::string& recorded) const {
        const QualName q = qparse(recorded);
        return std::any_of(scopes.begin(), scopes.end(),
                           [&](const Scope& s) { return reaches(q, s) && named(s.laws, q.law); });
    }

    bool goalSpeaksOf(const Proof& p) const {
        const Names ns = append(writtenNames(p.goal, WrittenKinds::WithMetaVariables), scWrittenNames(p.side));
        const Names cs = predLang(p.goal);
        auto among = [](const std::vector<std::string>& names, const Names& in) {
            return std::any_of(names.begin(), names.end(),
                               [&](const std::string& n) { return std::find(in.begin(), in.end(), n) != in.end(); });
        };
        return std::any_of(scopes.begin(), scopes.end(),
                           [&](const Scope& s) { return among(s.terms, ns) || among(s.constructs, cs); });
    }

    bool defUsed(const std::string& n) const {
        return std::any_of(scopes.begin(), scopes.end(), [&](const Scope& s) { return named(s.defs, n); });
    }

    // A step that reads definitions ("r", "R", "X", "a") reads those of the
    // names at its focus; a fold names its definition.
    bool stepUses(const ProofStep& st) const {
        const Inference::Alts& inf = st.just.inf.alt;
        if (const auto* nl = std::get_if<Inference::NamedLaw>(&inf)) return lawUsed(nl->name);
        if (const auto* fd = std::get_if<Inference::NameFold>(&inf)) {
            const QualName q = qparse(fd->name);
            return std::any_of(scopes.begin(), scopes.end(),
                               [&](const Scope& s) { return reaches(q, s) && named(s.defs, q.law); });
        }
        if (!std::holds_alternative<Inference::NameReplace>(inf) && !std::holds_alternative<Inference::RecExpand>(inf) &&
            !std::holds_alternative<Inference::IApply>(inf))
            return false;
        // A step read back from a file may hold no focus: all of it, then.
        const Pred::Pfocus* pf = st.before.get<Pred::Pfocus>();
        const Names at = pfreepvars({}, {}, pf ? pf->focus : st.before);
        return std::any_of(at.begin(), at.end(), [&](const std::string& n) { return defUsed(n); });
    }

    bool section(const ProofSection& s) const {
        for (const Argument& a : s.args) {
            if (const auto* j = std::get_if<Argument::Justify>(&a.alt)) {
                if (stepUses(j->step)) return true;
            } else {
                for (const ProofCase& pc : ringToList(std::get<Argument::CaseAnalysis>(a.alt).cases).first)
                    if (section(pc.sect)) return true;
            }
        }
        return false;
    }

    bool strategy(const Strategy& plan) const {
        const Strategy* s = &plan;
        while (const auto* a = std::get_if<Strategy::Assume>(&s->alt)) s = &a->strategy();
        return std::visit(
            [&](const auto& a) -> bool {
                using A = std::decay_t<decltype(a)>;
                if constexpr (std::is_same_v<A, Strategy::NoStrategy> || std::is_same_v<A, Strategy::Assume>)
                    return false;
                else if constexpr (std::is_same_v<A, Strategy::RedBoth>)
                    return section(a.left) || section(a.right);
                else if constexpr (std::is_same_v<A, Strategy::LawReduce>)
                    return lawUsed(a.law) || section(a.sect);
                else
                    return section(a.sect);
            },
            s->alt);
    }
};

Scope scopeOf(const Conflicts& cs, const std::string& reconciled) {
    Scope s{reconciled, {}, {}};
    for (const Conflict& c : cs) {
        if (c.component == ComponentKind::LW) s.laws.push_back(c.name);
        if (c.component == ComponentKind::LW && isDefnName(c.name)) s.constructs.push_back(definedConstruct(c.name));
        // A predicate's pattern matches its definition written out, as a
        // constant's matches its value: a goal writing it is in question too.
        if (c.component == ComponentKind::PD) s.defs.push_back(c.name);
        // A law is read with the observations of its theory and those
        // beneath: one no longer declared there is a meta-variable in it.
        if (c.component == ComponentKind::CD || c.component == ComponentKind::ED || c.component == ComponentKind::PD ||
            c.component == ComponentKind::OB)
            s.terms.push_back(c.name);
    }
    return s;
}

// Moves the theorems of t that use what the scopes name to its conjectures,
// and drops the laws they had become.
std::pair<Theory, Names> demote(const std::vector<Scope>& scopes, const Theory& t) {
    std::vector<std::string> affected;
    std::vector<std::pair<std::string, Proof>> kept;
    std::vector<std::pair<std::string, Law>> demoted;
    for (const auto& [n, p] : flattenTrie(t.theorems)) {
        const Assessor a{scopes};
        if (a.strategy(p.plan) || a.goalSpeaksOf(p)) {
            affected.push_back(n);
            demoted.emplace_back(n, Law{p.goal, p.side});
        } else {
            kept.emplace_back(n, p);
        }
    }
    const Names names = lnorm(Names(std::move(affected)));
    if (names.empty()) return {t, {}};
    Theory r = t;
    r.theorems = lbuild(TrieEntries<Proof>(std::move(kept)));
    r.conjectures = tmerge(t.conjectures, lbuild(TrieEntries<Law>(std::move(demoted))));
    std::vector<NamedLaw> laws;
    for (const NamedLaw& l : t.laws)
        if (!elemn(l.first, names)) laws.push_back(l);
    r.laws = LawTable(std::move(laws));
    return {r, names};
}

// The definitions of the theories that reach a changed one through their
// bodies, added to the scope's definitions until none is left to add.
void closeDefs(Scope& s, const std::vector<const Theory*>& ts) {
    if (s.defs.empty()) return;
    for (bool grew = true; grew;) {
        grew = false;
        for (const Theory* t : ts)
            for (const auto& [n, body] : flattenTrie(t->preds)) {
                if (named(s.defs, n)) continue;
                const Names uses = pfreepvars({}, {}, body);
                if (std::any_of(uses.begin(), uses.end(), [&](const std::string& u) { return named(s.defs, u); })) {
                    s.defs.push_back(n);
                    grew = true;
                }
            }
    }
}

// The definitions of the theories (of any kind) whose bodies write a term
// name of the scope, added to its terms until none is left to add.
void closeTerms(Scope& s, const std::vector<const Theory*>& ts) {
    if (s.terms.empty()) return;
    for (bool grew = true; grew;) {
        grew = false;
        auto reach = [&](const auto& table) {
            for (const auto& [n, body] : flattenTrie(table)) {
                if (named(s.terms, n)) continue;
                const Names uses = writtenNames(body, WrittenKinds::WithMetaVariables);
                if (std::any_of(uses.begin(), uses.end(), [&](const std::string& u) { return named(s.terms, u); })) {
                    s.terms.push_back(n);
                    grew = true;
                }
            }
        };
        for (const Theory* t : ts) {
            reach(t->consts);
            reach(t->exprs);
            reach(t->preds);
        }
    }
}

// The constructs whose definition laws, and the predicate definitions whose
// bodies, use a construct of the scope, added to its constructs and terms
// until none is left to add.
void closeConstructs(Scope& s, const std::vector<const Theory*>& ts) {
    if (s.constructs.empty()) return;
    auto uses = [&](const Pred& p) {
        const Names cs = predLang(p);
        return std::any_of(cs.begin(), cs.end(), [&](const std::string& c) { return named(s.constructs, c); });
    };
    for (bool grew = true; grew;) {
        grew = false;
        for (const Theory* t : ts) {
            for (const NamedLaw& l : t->laws) {
                if (!isDefnName(l.first) || named(s.constructs, definedConstruct(l.first)) || !uses(l.second.first))
                    continue;
                s.constructs.push_back(definedConstruct(l.first));
                grew = true;
            }
            for (const auto& [n, body] : flattenTrie(t->preds)) {
                if (named(s.terms, n) || !uses(body)) continue;
                s.terms.push_back(n);
                grew = true;
            }
        }
    }
}

}  // namespace

Names assessProofConflicts(const Conflicts& cs, const std::string& reconciled,
                           const std::pair<std::string, Proof>& thm) {
    const std::vector<Scope> scopes{scopeOf(cs, reconciled)};
    if (Assessor{scopes}.strategy(thm.second.plan)) return Names{thm.first};
    return {};
}

std::pair<Theory, Impact> assessConflictImpact(const Conflicts& cs, const Theory& t) {
    return assessConflictImpact(cs, t.thryName, t);
}

std::pair<Theory, Impact> assessConflictImpact(const Conflicts& cs, const std::string& reconciled, const Theory& t) {
    if (cs.empty()) return {t, Impact{t.thryName, {}}};
    auto [r, names] = demote({scopeOf(cs, reconciled)}, t);
    return {r, Impact{t.thryName, names}};
}

Conflicts defConflicts(const Trie<Pred>& news, const Trie<Pred>& olds) {
    std::vector<Conflict> out;
    for (const auto& [n, old] : flattenTrie(olds)) {
        const std::optional<Pred> now = tlookup(news, n);
        if (!now) out.push_back(Conflict{ChangeKind::Del, ComponentKind::PD, n});
        else if (!ptifequiv(*now, old)) out.push_back(Conflict{ChangeKind::Mod, ComponentKind::PD, n});
    }
    return Conflicts(std::move(out));
}

Conflicts termConflicts(ComponentKind k, const Trie<Expr>& news, const Trie<Expr>& olds) {
    std::vector<Conflict> out;
    for (const auto& [n, old] : flattenTrie(olds)) {
        const std::optional<Expr> now = tlookup(news, n);
        if (!now) out.push_back(Conflict{ChangeKind::Del, k, n});
        else if (!(*now == old)) out.push_back(Conflict{ChangeKind::Mod, k, n});
    }
    return Conflicts(std::move(out));
}

Conflicts obsConflicts(const Trie<Type>& news, const Trie<Type>& olds) {
    std::vector<Conflict> out;
    for (const auto& [n, old] : flattenTrie(olds)) {
        const std::optional<Type> now = tlookup(news, n);
        if (!now) out.push_back(Conflict{ChangeKind::Del, ComponentKind::OB, n});
        else if (!(*now == old)) out.push_back(Conflict{ChangeKind::Mod, ComponentKind::OB, n});
    }
    // An observation added fixes a name the old version's laws read as a
    // meta-variable, and ";" hides it where it did not.
    for (const auto& [n, now] : flattenTrie(news))
        if (!tlookup(olds, n)) out.push_back(Conflict{ChangeKind::Add, ComponentKind::OB, n});
    std::sort(out.begin(), out.end(), [](const Conflict& a, const Conflict& b) { return a.name < b.name; });
    return Conflicts(std::move(out));
}

Conflicts theoryConflicts(const Theory& news, const Theory& olds) {
    std::vector<Conflict> all;
    for (const Conflicts& cs : {conflictLookup(sameLaw, lawConflict, nameOrder(news.laws), nameOrder(olds.laws)),
                                defConflicts(news.preds, olds.preds),
                                termConflicts(ComponentKind::CD, news.consts, olds.consts),
                                termConflicts(ComponentKind::ED, news.exprs, olds.exprs),
                                obsConflicts(news.obs, olds.obs)})
        all.insert(all.end(), cs.begin(), cs.end());
    return Conflicts(std::move(all));
}

Theory withoutLawOf(const Theory& t, const std::string& n, const Proof& p) {
    std::vector<NamedLaw> laws;
    for (const NamedLaw& l : t.laws)
        if (l.first != n || !sameLaw(l.second, Law{p.goal, p.side})) laws.push_back(l);
    if (laws.size() == t.laws.size()) return t;
    Theory r = t;
    r.laws = LawTable(std::move(laws));
    return r;
}

std::pair<TheoryStack, List<Impact>> demoteAbove(const Conflicts& cs, const Theory& news, const Theory& olds,
                                                 const TheoryStack& theories) {
    std::vector<Theory> ts(theories.begin(), theories.end());
    std::vector<std::vector<std::string>> names(ts.size());
    std::vector<Scope> scopes{scopeOf(cs, news.thryName)};
    std::vector<const Theory*> defining{&news, &olds};
    for (const Theory& t : theories) defining.push_back(&t);
    closeDefs(scopes[0], defining);
    closeConstructs(scopes[0], defining);
    closeTerms(scopes[0], defining);
    // A demoted theorem was a law its theory's theorems and those above it may cite.
    for (const Theory& t : ts) scopes.push_back(Scope{t.thryName, {}, {}});
    // The statements of the theorems that go: those of olds that news does
    // not hold as they are, and each one demoted. A law another theory made
    // from one (Make Law: its name and statement) goes with it, and the
    // theorems citing that law follow.
    std::map<std::string, std::vector<Law>> gone;
    for (const auto& [n, p] : flattenTrie(olds.theorems)) {
        const std::optional<Proof> kept = tlookup(news.theorems, n);
        if (!kept || !sameLaw(Law{kept->goal, kept->side}, Law{p.goal, p.side})) gone[n].push_back(Law{p.goal, p.side});
    }
    auto isCopy = [&](const Theory& t, const NamedLaw& l) {
        const auto g = gone.find(l.first);
        if (g == gone.end()) return false;
        const std::optional<Proof> own = tlookup(t.theorems, l.first);
        if (own && sameLaw(l.second, Law{own->goal, own->side})) return false;  // its own theorem's law
        return std::any_of(g->second.begin(), g->second.end(), [&](const Law& s) { return sameLaw(l.second, s); });
    };
    for (bool grew = !cs.empty() || !gone.empty(); grew;) {
        grew = false;
        for (std::size_t i = 0; i < ts.size(); ++i) {
            auto [t2, demoted] = demote(scopes, ts[i]);
            if (demoted.empty()) continue;
            for (const std::string& n : demoted) {
                const Proof p = *tlookup(ts[i].theorems, n);
                gone[n].push_back(Law{p.goal, p.side});
                names[i].push_back(n);
                scopes[i + 1].laws.push_back(n);
            }
            ts[i] = std::move(t2);
            grew = true;
        }
        for (std::size_t i = 0; i < ts.size(); ++i) {
            if (ts[i].thryName == news.thryName) continue;  // its laws are news's own
            std::vector<NamedLaw> laws;
            for (const NamedLaw& l : ts[i].laws) {
                if (!isCopy(ts[i], l)) {
                    laws.push_back(l);
                    continue;
                }
                names[i].push_back(l.first);
                scopes[i + 1].laws.push_back(l.first);
                grew = true;
            }
            if (laws.size() < ts[i].laws.size()) ts[i].laws = LawTable(std::move(laws));
        }
    }
    std::vector<Impact> impacts;
    for (std::size_t i = 0; i < ts.size(); ++i) impacts.emplace_back(ts[i].thryName, lnorm(Names(names[i])));
    return {TheoryStack(std::move(ts)), List<Impact>(std::move(impacts))};
}

LawTable nameOrder(const LawTable& laws) {
    std::vector<NamedLaw> v = laws.toVector();
    std::stable_sort(v.begin(), v.end(), [](const NamedLaw& a, const NamedLaw& b) { return a.first < b.first; });
    return LawTable(std::move(v));
}

Reconciled reconcileBundle(const Theory& textVersion, const Theory& savedVersion, const TheoryStack& others) {
    const Conflicts cs = theoryConflicts(textVersion, savedVersion);
    Theory fresh = textVersion;
    fresh.theorems = savedVersion.theorems;
    std::vector<Theory> all{fresh};
    all.insert(all.end(), others.begin(), others.end());
    auto [ts, impacts] = demoteAbove(cs, fresh, savedVersion, TheoryStack(std::move(all)));
    return {ts[0], TheoryStack(ts.begin() + 1, ts.end()), cs, impacts};
}

}  // namespace pel
