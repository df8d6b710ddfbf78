// The textbook notation (see Golden.h): fully parenthesised predicates and
// side conditions in words.
#include <cctype>

#include "Golden.h"
#include "core/Utilities.h"
#include "syntax/PrecClass.h"
#include "syntax/Print.h"

namespace pel::golden {

namespace {

// Forms the notation has no text for.
std::string foreign(const Pred& p) { return "?" + predText(p); }

// Connectives and quantifications stand in parentheses as operands.
bool grouped(const Pred& p) {
    // Negation, substitution and the "[[ ]]" form are left out, which is why a double negation
    // prints as "~~P" without parentheses.
    Pred::Kind k = p.kind();
    return k == Pred::kAnd || k == Pred::kOr || k == Pred::kImp || k == Pred::kEqv || k == Pred::kForall ||
           k == Pred::kExists || k == Pred::kExists1;
}

// qwText never puts parentheses round its own result; the caller decides, by calling operand where
// they may be needed and qwText where they are not.
std::string operand(const Pred& p) { return grouped(p) ? "(" + qwText(p) + ")" : qwText(p); }

std::string joined(const List<Pred>& ps, const char* op) {
    std::string out;
    for (std::size_t i = 0; i < ps.size(); ++i) {
        if (i > 0) out += op;
        out += operand(ps[i]);
    }
    return out;
}

std::string quantified(const char* keyword, const QVars& qs, const Pred& rng, const Pred& body) {
    std::string out = std::string(keyword) + " " + showQVars(qs);
    // A range of TRUE counts as no range and is left out together with its bar. Range and body go
    // through qwText rather than operand, so they get no outer parentheses.
    if (rng.kind() != Pred::kTRUE) out += " | " + qwText(rng);
    return out + " @ " + qwText(body);
}

// A meta-variable's kind follows its name: lower case an expression.
bool kindFits(MType k, const Name& m) {
    // An empty name counts as a predicate's. The cast is needed because std::islower is undefined
    // for negative char values.
    bool expr = !m.empty() && std::islower(static_cast<unsigned char>(m[0]));
    return k == (expr ? MType::ExprM : MType::PredM);
}

std::string names(const Names& vs) {
    std::string out;
    for (std::size_t i = 0; i < vs.size(); ++i) out += (i > 0 ? "," : "") + vs[i];
    return out;
}

}  // namespace

// Recurses over the predicate, building the text from the inside out. The switch has no default
// label and lists the unsupported kinds by name, so a compiler can warn when a new kind is not
// handled.
std::string qwText(const Pred& p) {
    switch (p.kind()) {
        case Pred::kTRUE: return "TRUE";
        case Pred::kFALSE: return "FALSE";
        case Pred::kObs: return exprText(p.as<Pred::Obs>().e);
        case Pred::kTypeOf: {
            const auto& t = p.as<Pred::TypeOf>();
            std::string e = exprText(t.e);
            // Only an expression of the closed class stands bare before "|:"; the others are
            // parenthesised.
            if (exprPrecClass(t.e) != SynPrecClass::SPClosed) e = "(" + e + ")";
            return e + "|:" + typeText(t.asserted) + ":|";
        }
        case Pred::kNot: return "~" + operand(p.as<Pred::Not>().p);
        case Pred::kAnd: return joined(p.as<Pred::And>().ps, " /\\ ");
        case Pred::kOr: return joined(p.as<Pred::Or>().ps, " \\/ ");
        case Pred::kImp: return operand(p.as<Pred::Imp>().left) + " => " + operand(p.as<Pred::Imp>().right);
        case Pred::kEqv: return operand(p.as<Pred::Eqv>().left) + " == " + operand(p.as<Pred::Eqv>().right);
        case Pred::kForall: {
            const auto& q = p.as<Pred::Forall>();
            return quantified("forall", q.qs, q.rng, q.body);
        }
        case Pred::kExists: {
            const auto& q = p.as<Pred::Exists>();
            return quantified("exists", q.qs, q.rng, q.body);
        }
        case Pred::kExists1: {
            const auto& q = p.as<Pred::Exists1>();
            return quantified("exists1", q.qs, q.rng, q.body);
        }
        case Pred::kUniv: return "[[ " + qwText(p.as<Pred::Univ>().p) + " ]]";
        case Pred::kSub: {
            const auto& s = p.as<Pred::Sub>();
            const Pred& q = s.p;
            // Stricter than operand: only a predicate variable, TRUE or FALSE stands bare before a
            // substitution. A negation, which operand leaves bare, becomes "(~P)" here.
            bool bare = q.kind() == Pred::kPvar || q.kind() == Pred::kTRUE || q.kind() == Pred::kFALSE;
            return (bare ? qwText(q) : "(" + qwText(q) + ")") + showExprSubstn(s.sub);
        }
        case Pred::kPvar: return p.as<Pred::Pvar>().name;
        case Pred::kDefd:
        case Pred::kIf:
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
        case Pred::kPerror:
        case Pred::kPfocus:
            // Only the unsupported part is marked: inside a conjunction the "?" stands at that
            // operand, and the rest prints as usual.
            return foreign(p);
    }
    fatal("qwText: unknown predicate form");
}

std::string qwSideCond(const SideCond& sc) {
    // Prints the condition of the current call, so within a conjunction only the conjunct that
    // does not fit is marked.
    auto foreignSc = [&] { return "?" + showSideCond(sc); };
    switch (sc.kind()) {
        case SideCond::kSCtrue: return "true";
        case SideCond::kSCnotFreeIn: {
            const auto& c = sc.as<SideCond::SCnotFreeIn>();
            // The name "e" with kind ExprM gives "x not free in e"; the same name with kind PredM
            // takes the "?" form, so a wrong kind shows up in the text.
            return kindFits(c.kind, c.mvar) ? names(c.vars) + " not free in " + c.mvar : foreignSc();
        }
        case SideCond::kSCcoverTheFreeOf: {
            const auto& c = sc.as<SideCond::SCcoverTheFreeOf>();
            return kindFits(c.kind, c.mvar) ? names(c.vars) + " cover the free variables of " + c.mvar : foreignSc();
        }
        case SideCond::kSCAnd: {
            std::string out;
            const auto& cs = sc.as<SideCond::SCAnd>().scs;
            // Nested conjunctions come out flat, since no brackets are added: SCAnd[a, SCAnd[b,
            // c]] and SCAnd[a, b, c] both print "a; b; c".
            for (std::size_t i = 0; i < cs.size(); ++i) out += (i > 0 ? "; " : "") + qwSideCond(cs[i]);
            return out;
        }
        case SideCond::kSCisCond:
        case SideCond::kSCareTheFreeOf:
            return foreignSc();
    }
    // Every case above returns, so only a kind outside the listed ones gets here.
    fatal("qwSideCond: unknown side-condition form");
}

}  // namespace pel::golden
