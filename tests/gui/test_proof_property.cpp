// Property check of the proof window: no step changes what the goal means.
//
// Random goals over predicate variables, boolean observation variables and
// equations between variables (quantifiers over one and two variables with
// ranges, exists1, explicit substitutions, sometimes a goal side condition)
// are proved in the Logic stack through the one-key commands. At each focus
// every match that "m" lists is applied as the proof window applies it ("l"
// with the match number, the binding dialogs answered with their default or
// with a random name), and so are the other one-key steps. The predicate
// being transformed is evaluated before and after each step in a few finite
// models: every variable over {0, 1}, each predicate variable a random
// boolean function of the variables the goal's side condition allows. Any
// difference is a fault; so is a proof that completes on a goal that some
// model makes false.
//
// CI runs 600 steps (a few seconds; 100 in the checked builds) with a fixed
// seed. PELMORA_PROPERTY_STEPS (steps to apply) and PELMORA_PROPERTY_SEED run
// a longer check:
//     PELMORA_PROPERTY_STEPS=2000000 build/tests/test_gui --gtest_filter='ProofProperty.*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "builtin/Logic.h"
#include "engine/Focus.h"
#include "engine/FreeVars.h"
#include "tests/support/gui/DialogsFake.h"
#include "tests/support/gui/HandlesFake.h"
#include "gui/state/LumvaleState.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/proof/ProofKeys.h"
#include "gui/state/Sound.h"
#include "syntax/Print.h"
#include "theories/Proofs.h"

namespace pel {
namespace {

// ---- Finite models ---------------------------------------------------------------------------

// The names a predicate variable may depend on: those of the goals, and the
// first fresh names the engine invents, so that a step that renames a bound
// variable into a name a predicate variable mentions shows.
const std::vector<Name>& modelNames() {
    static const std::vector<Name> ns{"b", "c", "x", "y", "z", "n0", "n1"};
    return ns;
}

// Each predicate variable a truth table over the names it depends on.
struct PredFn {
    std::vector<Name> deps;
    std::uint32_t table = 0;  // bit k: the value for the assignment k of deps
};

struct Model {
    std::map<Name, PredFn> preds;
};

using Env = std::map<Name, std::int64_t>;

// The evaluation of a predicate in a model and an environment; none for a
// form outside the fragment (list variables, meta-variables, constructs...).
class Eval {
public:
    Eval(const Model& m, const Env& env) : m_(m), env_(env) {}

    std::optional<bool> pred(const Pred& p) {
        switch (p.kind()) {
            case Pred::kTRUE: return true;
            case Pred::kFALSE: return false;
            case Pred::kObs: {
                auto v = expr(p.as<Pred::Obs>().e);
                if (!v) return std::nullopt;
                return *v != 0;
            }
            case Pred::kDefd: {
                if (!expr(p.as<Pred::Defd>().e)) return std::nullopt;
                return true;
            }
            case Pred::kNot: {
                auto v = pred(p.as<Pred::Not>().p);
                if (!v) return std::nullopt;
                return !*v;
            }
            case Pred::kAnd:
            case Pred::kOr: {
                const bool isAnd = p.kind() == Pred::kAnd;
                const List<Pred>& ps = isAnd ? p.as<Pred::And>().ps : p.as<Pred::Or>().ps;
                bool acc = isAnd;
                for (const Pred& q : ps) {
                    auto v = pred(q);
                    if (!v) return std::nullopt;
                    acc = isAnd ? (acc && *v) : (acc || *v);
                }
                return acc;
            }
            case Pred::kImp: {
                auto a = pred(p.as<Pred::Imp>().left), b = pred(p.as<Pred::Imp>().right);
                if (!a || !b) return std::nullopt;
                return !*a || *b;
            }
            case Pred::kEqv: {
                auto a = pred(p.as<Pred::Eqv>().left), b = pred(p.as<Pred::Eqv>().right);
                if (!a || !b) return std::nullopt;
                return *a == *b;
            }
            case Pred::kIf: {
                const auto& i = p.as<Pred::If>();
                auto c = pred(i.cond), t = pred(i.then), e = pred(i.els);
                if (!c || !t || !e) return std::nullopt;
                return *c ? *t : *e;
            }
            case Pred::kForall: return quant(p.as<Pred::Forall>(), 0);
            case Pred::kExists: return quant(p.as<Pred::Exists>(), 1);
            case Pred::kExists1: return quant(p.as<Pred::Exists1>(), 2);
            case Pred::kSub: {
                const auto& s = p.as<Pred::Sub>();
                if (!s.sub.lsubs.empty()) return std::nullopt;
                Env inner = env_;
                for (const auto& [v, e] : s.sub.vsubs) {
                    auto x = expr(e);
                    if (!x) return std::nullopt;
                    inner[v] = *x;
                }
                return Eval(m_, inner).pred(s.p);
            }
            case Pred::kPvar: {
                auto it = m_.preds.find(p.as<Pred::Pvar>().name);
                if (it == m_.preds.end()) return std::nullopt;
                std::uint32_t k = 0;
                for (std::size_t i = 0; i < it->second.deps.size(); ++i)
                    if (value(it->second.deps[i])) k |= 1u << i;
                return ((it->second.table >> k) & 1u) != 0;
            }
            case Pred::kPfocus: return pred(p.as<Pred::Pfocus>().focus);
            case Pred::kTypeOf:
            case Pred::kUniv:
            case Pred::kNDC:
            case Pred::kRfdBy:
            case Pred::kLang:
            case Pred::kPset:
            case Pred::kPsetc:
            case Pred::kPforall:
            case Pred::kPexists:
            case Pred::kPsub:
            case Pred::kPeabs:
            case Pred::kPpabs:
            case Pred::kPapp:
            case Pred::kPerror: return std::nullopt;
        }
        return std::nullopt;
    }

    std::optional<std::int64_t> expr(const Expr& e) {
        switch (e.kind()) {
            case Expr::kT: return 1;
            case Expr::kF: return 0;
            case Expr::kNum: return e.as<Expr::Num>().n;
            case Expr::kVar: return value(e.as<Expr::Var>().name);
            case Expr::kEqual: {
                auto a = expr(e.as<Expr::Equal>().left), b = expr(e.as<Expr::Equal>().right);
                if (!a || !b) return std::nullopt;
                return *a == *b ? 1 : 0;
            }
            case Expr::kCond: {
                const auto& c = e.as<Expr::Cond>();
                auto k = pred(c.cond);
                auto t = expr(c.then), f = expr(c.els);
                if (!k || !t || !f) return std::nullopt;
                return *k ? *t : *f;
            }
            case Expr::kEsub: {
                const auto& s = e.as<Expr::Esub>();
                if (!s.sub.lsubs.empty()) return std::nullopt;
                Env inner = env_;
                for (const auto& [v, r] : s.sub.vsubs) {
                    auto x = expr(r);
                    if (!x) return std::nullopt;
                    inner[v] = *x;
                }
                return Eval(m_, inner).expr(s.e);
            }
            case Expr::kEfocus: return expr(e.as<Expr::Efocus>().focus);
            default: return std::nullopt;
        }
    }

private:
    // A name the environment does not hold (a variable free nowhere that
    // the walk reports) reads 0.
    std::int64_t value(const Name& n) const {
        auto it = env_.find(n);
        return it == env_.end() ? 0 : it->second;
    }

    // how: 0 forall, 1 exists, 2 exists exactly one.
    template <class Q>
    std::optional<bool> quant(const Q& q, int how) {
        if (!q.qs.lvars.empty()) return std::nullopt;
        const std::vector<Name> vs = q.qs.vars.toVector();
        if (vs.size() > 6) return std::nullopt;
        int count = 0;
        bool all = true;
        for (std::uint32_t k = 0; k < (1u << vs.size()); ++k) {
            Env inner = env_;
            for (std::size_t i = 0; i < vs.size(); ++i) inner[vs[i]] = (k >> i) & 1u;
            Eval sub(m_, inner);
            auto r = sub.pred(q.rng);
            if (!r) return std::nullopt;
            auto b = sub.pred(q.body);
            if (!b) return std::nullopt;
            if (*r && *b) ++count;
            if (*r && !*b) all = false;
        }
        if (how == 0) return all;
        if (how == 1) return count > 0;
        return count == 1;
    }

    const Model& m_;
    Env env_;
};

// ---- The random goals ------------------------------------------------------------------------

class Rand {
public:
    explicit Rand(std::uint64_t seed) : rng_(seed) {}
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    bool chance(std::size_t inN) { return pick(inN) == 0; }
    template <class T>
    const T& one(const std::vector<T>& xs) {
        return xs[pick(xs.size())];
    }
    std::uint64_t bits() { return rng_(); }

private:
    std::mt19937_64 rng_;
};

const std::vector<Name> kPredVars{"A", "B", "P"};
const std::vector<Name> kBoolVars{"b", "c"};
const std::vector<Name> kValueVars{"x", "y", "z"};
const std::vector<Name> kAllVars{"b", "c", "x", "y", "z"};

struct Goal {
    Pred pred;
    SideCond side;
};

class GoalGen {
public:
    explicit GoalGen(Rand& r) : r_(r) {}

    Expr var(const std::vector<Name>& pool) { return Expr::Var{r_.one(pool)}; }

    QVars qvars() {
        std::set<Name> vs{r_.one(kAllVars)};
        if (r_.chance(2)) vs.insert(r_.one(kAllVars));
        return QVars{Names(std::vector<Name>(vs.begin(), vs.end())), Names{}};
    }

    Pred atom() {
        switch (r_.pick(5)) {
            case 0:
            case 1: return Pred::Pvar{r_.one(kPredVars)};
            case 2: return Pred::Obs{Type::B{}, var(kBoolVars)};
            case 3: return Pred::Obs{Type::Tarb{}, Expr::Equal{var(kAllVars), var(kAllVars)}};
            default: return r_.chance(2) ? Pred(Pred::TRUE{}) : Pred(Pred::FALSE{});
        }
    }

    Pred pred(int d) {
        if (d <= 0) return atom();
        switch (r_.pick(12)) {
            case 0: return Pred::Not{pred(d - 1)};
            case 1: return Pred::And{List<Pred>{pred(d - 1), pred(d - 1)}};
            case 2: return Pred::Or{List<Pred>{pred(d - 1), pred(d - 1)}};
            case 3: return Pred::Imp{pred(d - 1), pred(d - 1)};
            case 4: return Pred::Eqv{pred(d - 1), pred(d - 1)};
            case 5: return Pred::Forall{qvars(), range(d), pred(d - 1)};
            case 6: return Pred::Exists{qvars(), range(d), pred(d - 1)};
            case 7: return Pred::Exists1{qvars(), range(d), pred(d - 1)};
            case 8: return Pred::Sub{pred(d - 1), subst()};
            case 9: return Pred::If{pred(d - 1), pred(d - 1), pred(d - 1)};
            default: return atom();
        }
    }

    Pred range(int d) { return r_.chance(3) ? pred(d - 1) : Pred(Pred::TRUE{}); }

    ESubst subst() {
        std::set<Name> used;
        std::vector<std::pair<Name, Expr>> pairs;
        const std::size_t n = 1 + r_.pick(2);
        for (std::size_t i = 0; i < n; ++i) {
            const Name v = r_.one(kAllVars);
            if (!used.insert(v).second) continue;
            Expr e = r_.chance(4) ? (r_.chance(2) ? Expr(Expr::T{}) : Expr(Expr::F{})) : var(kAllVars);
            pairs.emplace_back(v, e);
        }
        std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return ESubst{0, ESubstPairs(std::move(pairs)), {}};
    }

    SideCond side() {
        if (!r_.chance(3)) return SideCond::SCtrue{};
        const Name p = r_.one(kPredVars);
        std::set<Name> vs{r_.one(kAllVars)};
        if (r_.chance(2)) vs.insert(r_.one(kAllVars));
        const Names names(std::vector<Name>(vs.begin(), vs.end()));
        if (r_.chance(4)) return SideCond::SCcoverTheFreeOf{MType::PredM, names, p};
        return SideCond::SCnotFreeIn{MType::PredM, names, p};
    }

    Goal goal() {
        const int d = 1 + static_cast<int>(r_.pick(3));
        Pred p = r_.chance(2) ? Pred(Pred::Eqv{pred(d), pred(d)}) : pred(d + 1);
        return Goal{p, side()};
    }

private:
    Rand& r_;
};

// The names a predicate variable may depend on under the goal's condition.
std::vector<Name> allowedNames(const SideCond& sc, const Name& p) {
    std::vector<Name> ok = modelNames();
    auto keepOnly = [&](const Names& vs, bool inside) {
        std::erase_if(ok, [&](const Name& n) {
            const bool in = std::find(vs.begin(), vs.end(), n) != vs.end();
            return inside ? !in : in;
        });
    };
    auto walk = [&](auto&& self, const SideCond& c) -> void {
        switch (c.kind()) {
            case SideCond::kSCnotFreeIn:
                if (c.as<SideCond::SCnotFreeIn>().mvar == p) keepOnly(c.as<SideCond::SCnotFreeIn>().vars, false);
                return;
            case SideCond::kSCcoverTheFreeOf:
                if (c.as<SideCond::SCcoverTheFreeOf>().mvar == p)
                    keepOnly(c.as<SideCond::SCcoverTheFreeOf>().vars, true);
                return;
            case SideCond::kSCareTheFreeOf:
                if (c.as<SideCond::SCareTheFreeOf>().mvar == p)
                    keepOnly(c.as<SideCond::SCareTheFreeOf>().vars, true);
                return;
            case SideCond::kSCAnd:
                for (const SideCond& part : c.as<SideCond::SCAnd>().scs) self(self, part);
                return;
            case SideCond::kSCtrue:
            case SideCond::kSCisCond: return;
        }
    };
    walk(walk, sc);
    return ok;
}

Model randomModel(Rand& r, const SideCond& sc) {
    Model m;
    for (const Name& p : kPredVars) {
        PredFn f;
        for (const Name& n : allowedNames(sc, p))
            if (f.deps.size() < 4 && r.chance(2)) f.deps.push_back(n);
        f.table = static_cast<std::uint32_t>(r.bits());
        m.preds[p] = f;
    }
    return m;
}

// ---- Comparing two predicates in the models ---------------------------------------------------

enum class Verdict { Same, Differ, Unknown };

struct Counter {
    Model model;
    Env env;
};

// Every assignment of the names that matter (the free variables of both
// and the names the predicate variables depend on): exhaustively up to 2^9,
// else 256 random ones.
Verdict compare(Rand& r, const std::vector<Model>& models, const Pred& a, const Pred& b, Counter* counter) {
    std::set<Name> names;
    for (const Pred* p : {&a, &b})
        for (const Name& n : predFreeOVars(*p)) names.insert(n);
    for (const Model& m : models)
        for (const auto& [p, f] : m.preds) names.insert(f.deps.begin(), f.deps.end());
    const std::vector<Name> ns(names.begin(), names.end());
    const bool all = ns.size() <= 9;
    const std::uint32_t rounds = all ? (1u << ns.size()) : 256u;
    for (const Model& m : models)
        for (std::uint32_t k = 0; k < rounds; ++k) {
            const std::uint64_t bits = all ? k : r.bits();
            Env env;
            for (std::size_t i = 0; i < ns.size(); ++i) env[ns[i]] = static_cast<std::int64_t>((bits >> i) & 1u);
            auto va = Eval(m, env).pred(a);
            auto vb = Eval(m, env).pred(b);
            if (!va || !vb) return Verdict::Unknown;
            if (*va != *vb) {
                if (counter) *counter = Counter{m, env};
                return Verdict::Differ;
            }
        }
    return Verdict::Same;
}

std::string describe(const Counter& c) {
    std::string out = "model:";
    for (const auto& [p, f] : c.model.preds) {
        out += " " + p + "(";
        for (const Name& n : f.deps) out += n + " ";
        out += "table " + std::to_string(f.table & 0xffff) + ")";
    }
    out += "; env:";
    for (const auto& [n, v] : c.env) out += " " + n + "=" + std::to_string(v);
    return out;
}

// ---- The proof window over answering dialogs ---------------------------------------------------

// Dialogs that answer as a user would: the match number asked for by "l",
// the default name or a random one in the binding dialogs; everything else
// is dismissed.
class AnsweringDialogs : public ScriptedDialogs {
public:
    explicit AnsweringDialogs(Rand& r) : r_(r) {}
    std::string matchNo;
    std::size_t bindingAsks = 0;

    std::optional<std::string> enterText(const TextRequest& req) override {
        if (req.caption == "Apply Matching Law") return matchNo;
        if (req.caption == "User Binding") {
            ++bindingAsks;
            if (r_.chance(3)) {
                if (req.message.find("Predicate") != std::string::npos) return r_.one(kPredVars);
                static const std::vector<Name> names{"b", "c", "x", "y", "z", "n0", "w"};
                return r_.one(names);
            }
            return req.defaultText;
        }
        return std::nullopt;
    }
    bool askYesNo(const YesNoRequest&) override { return false; }
    void inform(const MessageRequest&) override {}
    void showError(const MessageRequest&) override {}
    std::optional<std::size_t> popupMenu(const MenuRequest&) override { return std::nullopt; }

private:
    Rand& r_;
};

struct Window {
    explicit Window(Rand& r)
        : dialogs(std::make_shared<AnsweringDialogs>(r)),
          cell(initialState(rootWS("tester"), emptyFS(), setDefaultStyles(), frame->handle(), top->handle(),
                            status->handle()),
               dialogs, sound) {
        setPrfFrm(cell, proofFrame->handle());
        setGWin(cell, goalPane->handle());
        setMWin(cell, matchPane->handle());
        setPrfSts(cell, proofStatus->handle());
        setMstk(cell, TheoryStack{logicProofContext(), rootTheory()});
        setAST(cell, false);
        setAPT(cell, false);
    }

    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::shared_ptr<FakeWindow> frame = FakeWindow::frame("main", log);
    std::shared_ptr<FakeWindow> top = FakeWindow::pane("top", log, frame->handle());
    std::shared_ptr<FakeStatus> status = FakeStatus::make("status", log);
    std::shared_ptr<FakeWindow> proofFrame = FakeWindow::frame("proof", log);
    std::shared_ptr<FakeWindow> goalPane = FakeWindow::pane("goal", log, proofFrame->handle());
    std::shared_ptr<FakeWindow> matchPane = FakeWindow::pane("matches", log, proofFrame->handle());
    std::shared_ptr<FakeStatus> proofStatus = FakeStatus::make("pstatus", log);
    std::shared_ptr<AnsweringDialogs> dialogs;
    std::shared_ptr<RecordingSoundPlayer> sound = std::make_shared<RecordingSoundPlayer>();
    StateCell cell;

    void key(char32_t c) { handleKeys(cell, Key::character(c)); }
    void key(const Key& k) { handleKeys(cell, k); }
};

// ---- The check ---------------------------------------------------------------------------------

struct Tally {
    std::int64_t applied = 0;     // steps that changed the predicate and were compared
    std::int64_t unchanged = 0;   // steps that changed nothing (refused, not applicable)
    std::int64_t unknown = 0;     // steps leaving the evaluable fragment
    std::int64_t matches = 0;     // matches listed by "m"
    std::int64_t completed = 0;   // proofs completed on a valid goal
    std::vector<std::string> faults;
};

const std::vector<StrategyChoice>& strategies() {
    static const std::vector<StrategyChoice> s{StrategyChoice{StrategyChoice::SSRed{}},
                                               StrategyChoice{StrategyChoice::SSL2R{}},
                                               StrategyChoice{StrategyChoice::SSR2L{}},
                                               StrategyChoice{StrategyChoice::SSRB{}}};
    return s;
}

// The other one-key steps besides the matches.
const std::u32string kStepKeys = U"sxabnN-<!tT";

class Checker {
public:
    Checker(std::uint64_t seed, Tally& t) : r_(seed), gen_(r_), w_(r_), t_(t) {}

    // One goal: a proof, then rounds of steps at random foci.
    void goal(std::int64_t budget) {
        const Goal g = gen_.goal();
        models_.clear();
        for (int i = 0; i < 3; ++i) models_.push_back(randomModel(r_, g.side));
        goalText_ = predText(g.pred) + "  ,-  " + showSideCond(g.side);
        Proof p{"T", "c", g.pred, g.side, Strategy{}, false, "tester"};
        p = setStrategy(getMstk(w_.cell), r_.one(strategies()), p).first;
        setCurrprf(w_.cell, p);
        setMatches(w_.cell, {});
        const TheoryStack stack = getMstk(w_.cell);
        for (int round = 0; round < 6 && t_.applied < budget && t_.faults.size() < 3; ++round) {
            const std::optional<Proof> at = getCurrprf(w_.cell);
            if (!at) return;
            std::vector<Proof> results;
            // Every listed match.
            w_.key(U'm');
            const List<RankedMatch> ms = getMatches(w_.cell);
            t_.matches += static_cast<std::int64_t>(ms.size());
            for (std::size_t i = 0; i < ms.size(); ++i) {
                w_.dialogs->matchNo = std::to_string(i + 1);
                step(*at, ms, stack, "l " + std::to_string(i + 1) + " (" + ms[i].law + ")", U'l', results);
            }
            for (char32_t k : kStepKeys) step(*at, ms, stack, std::string("key ") + char(k), k, results);
            // Go on from one of the results, or from the same proof, and move the focus.
            restore(results.empty() || r_.chance(3) ? *at : r_.one(results), stack);
            for (std::size_t moves = r_.pick(4); moves > 0; --moves) move();
        }
    }

private:
    void restore(const Proof& p, const TheoryStack& stack) {
        setMstk(w_.cell, stack);
        setCurrprf(w_.cell, p);
        setMatches(w_.cell, {});
    }

    void move() {
        switch (r_.pick(5)) {
            case 0: w_.key(Key::up()); return;
            case 1: w_.key(Key::left()); return;
            case 2: w_.key(Key::right()); return;
            case 3: w_.key(Key::down()); return;
            default: w_.key(static_cast<char32_t>(U'1' + r_.pick(3))); return;
        }
    }

    void step(const Proof& before, const List<RankedMatch>& ms, const TheoryStack& stack, const std::string& what,
              char32_t k, std::vector<Proof>& results) {
        restore(before, stack);
        setMatches(w_.cell, ms);
        w_.key(k);
        const Pred a = clearPFocus(currProofPred(before));
        const std::optional<Proof> now = getCurrprf(w_.cell);
        if (!now) {
            // The proof completed: the goal must hold in every model.
            const Pred t = Pred::TRUE{};
            Counter c;
            const Verdict v = compare(r_, models_, before.goal, t, &c);
            if (v == Verdict::Differ)
                t_.faults.push_back("a false goal was proved by " + what + "\n  goal: " + goalText_ + "\n  from: " +
                                    predText(a) + "\n  " + describe(c));
            else if (v == Verdict::Same) ++t_.completed;
            restore(before, stack);
            return;
        }
        if (proofLength(*now) == proofLength(before)) {
            ++t_.unchanged;
            return;
        }
        const Pred b = clearPFocus(currProofPred(*now));
        Counter c;
        switch (compare(r_, models_, a, b, &c)) {
            case Verdict::Same: ++t_.applied; break;
            case Verdict::Unknown: ++t_.unknown; break;
            case Verdict::Differ:
                t_.faults.push_back("a step changed the meaning: " + what + "\n  goal: " + goalText_ +
                                    "\n  before: " + predText(a) + "\n  after:  " + predText(b) + "\n  " +
                                    describe(c));
                break;
        }
        results.push_back(*now);
    }

    Rand r_;
    GoalGen gen_;
    Window w_;
    Tally& t_;
    std::vector<Model> models_;
    std::string goalText_;
};

std::int64_t envNumber(const char* name, std::int64_t dflt) {
    const char* v = std::getenv(name);
    if (!v || !*v) return dflt;
    return std::strtoll(v, nullptr, 10);
}

TEST(ProofProperty, NoStepChangesTheMeaningOfTheGoal) {
#ifdef NDEBUG
    constexpr std::int64_t kDefaultSteps = 600;
#else
    // The checked and sanitizer builds run each step about forty times slower.
    constexpr std::int64_t kDefaultSteps = 100;
#endif
    const std::int64_t budget = envNumber("PELMORA_PROPERTY_STEPS", kDefaultSteps);
    const std::uint64_t seed = static_cast<std::uint64_t>(envNumber("PELMORA_PROPERTY_SEED", 20261217));
    Tally t;
    Checker check(seed, t);
    std::int64_t goals = 0;
    while (t.applied < budget && t.faults.size() < 3) {
        check.goal(budget);
        ++goals;
    }
    std::cout << "proof property: " << goals << " goals, " << t.matches << " matches listed, " << t.applied
              << " steps applied and compared, " << t.unchanged << " refused or unchanged, " << t.unknown
              << " outside the evaluated fragment, " << t.completed << " proofs completed, " << t.faults.size()
              << " faults" << std::endl;
    for (const std::string& f : t.faults) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace pel
