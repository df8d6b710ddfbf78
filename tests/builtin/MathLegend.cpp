/*
 * Checks stored terms against tables of precedences and types, and supplies the tables for the
 * mathematics theories. A Walk descends from a law's predicate through pred, obs, expr and sub,
 * collecting problem texts in walk order. Annotations on observations are judged in obs, where the
 * type and the expression are both at hand; operator precedences are judged in expr wherever the
 * operator occurs. A separate walk lists the types that observed equations carry.
 */
#include "MathLegend.h"

#include <algorithm>
#include <optional>

#include "core/Traversal.h"
#include "engine/DSL.h"
#include "syntax/Print.h"

namespace pel::golden {

namespace {

using Problems = std::vector<std::string>;

Problems concat(const List<Problems>& ps) {
    Problems out;
    for (const Problems& p : ps) out.insert(out.end(), p.begin(), p.end());
    return out;
}

void add(Problems& to, const Problems& more) { to.insert(to.end(), more.begin(), more.end()); }

// Relations and equations are annotated with the product of their two operand types, so the tables
// are built from these pairs.
Type prod(const Type& a, const Type& b) { return Type::Tprod{List<Type>{a, b}}; }

struct Walk {
    const MathLegend& legend;
    std::string law;

    Problems expr(const Expr& e) const {
        // A list returned here settles the node, so the cases for Bin and Esub walk their operands
        // themselves; otherwise problems deeper down would be missed.
        auto over = [&](const Expr& x) -> std::optional<Problems> {
            if (x.kind() == Expr::kEvar) return Problems{law + ": Evar " + x.as<Expr::Evar>().name};
            if (x.kind() == Expr::kBin) {
                const auto& b = x.as<Expr::Bin>();
                Problems out;
                auto it = legend.binPrecs.find(b.op);
                // An unlisted operator and a wrong precedence give the same text. With "+" listed
                // at 250, a Bin "+" stored at 240 is reported as "Bin + at 240".
                if (it == legend.binPrecs.end() || it->second != b.prec)
                    out.push_back(law + ": Bin " + b.op + " at " + std::to_string(b.prec));
                add(out, expr(b.left));
                add(out, expr(b.right));
                return out;
            }
            if (x.kind() == Expr::kEsub) {
                const auto& s = x.as<Expr::Esub>();
                Problems out = sub(s.sub);
                add(out, expr(s.e));
                return out;
            }
            return std::nullopt;
        };
        return exprRec<Problems>(concat, over, Problems{}, e);
    }

    // Collects problems from the replacement expressions; the focus marker and the replaced
    // variables are not examined.
    Problems sub(const ESubst& s) const {
        Problems out;
        for (const auto& vr : s.vsubs) add(out, expr(vr.second));
        for (const auto& vr : s.lsubs) add(out, expr(vr.second));
        return out;
    }

    Problems obs(const Type& ty, const Expr& e) const {
        Problems out = expr(e);
        // Stays empty when the outermost form has no fixed type, as for "+", which is not in
        // relations; the type comparison below is then skipped.
        std::optional<Type> want;
        if (e.kind() == Expr::kBin) {
            auto it = legend.relations.find(e.as<Expr::Bin>().op);
            if (it != legend.relations.end()) want = it->second;
        }
        if (e.kind() == Expr::kApp && e.as<Expr::App>().fn == "null") want = Type(dsl::tSeq);
        if (want && !(ty == *want)) out.push_back(law + ": " + exprText(e) + " typed " + typeText(ty));
        if (e.kind() == Expr::kVar) {
            // A variable missing from the table is reported just like one with the wrong type, so
            // a legend has to list each bare variable its laws observe.
            auto it = legend.observed.find(e.as<Expr::Var>().name);
            if (it == legend.observed.end() || !(it->second == ty))
                out.push_back(law + ": observed " + exprText(e) + " typed " + typeText(ty));
        }
        // An equation may carry one of several types, so it is looked up in a list and not
        // compared with a single wanted type.
        if (e.kind() == Expr::kEqual &&
            std::find(legend.equationTypes.begin(), legend.equationTypes.end(), ty) == legend.equationTypes.end())
            out.push_back(law + ": equation typed " + typeText(ty));
        return out;
    }

    Problems pred(const Pred& p) const {
        auto over = [&](const Pred& x) -> std::optional<Problems> {
            if (x.kind() == Pred::kObs) return obs(x.as<Pred::Obs>().ty, x.as<Pred::Obs>().e);
            if (x.kind() == Pred::kDefd) {
                const auto& d = x.as<Pred::Defd>();
                Problems out = expr(d.e);
                if (d.ty.kind() != Type::kTarb) out.push_back(law + ": Defd typed " + typeText(d.ty));
                return out;
            }
            if (x.kind() == Pred::kTypeOf) {
                const auto& t = x.as<Pred::TypeOf>();
                Problems out = expr(t.e);
                // Compares the two types inside the term itself, with no help from the legend.
                if (!(t.ty == t.asserted)) out.push_back(law + ": TypeOf annotation " + typeText(t.ty));
                return out;
            }
            if (x.kind() == Pred::kSub) {
                const auto& s = x.as<Pred::Sub>();
                Problems out = sub(s.sub);
                add(out, pred(s.p));
                return out;
            }
            if (x.kind() == Pred::kLang) {
                const auto& l = x.as<Pred::Lang>();
                auto it = legend.langPrecs.find(l.name);
                Problems out;
                if (it == legend.langPrecs.end() || it->second != l.prec)
                    out.push_back(law + ": Lang " + l.name + " at " + std::to_string(l.prec));
                // Elements of other kinds are passed over, so expressions held directly in a Lang
                // are not checked here.
                for (const LElem& el : l.elems)
                    if (el.kind() == LElem::kLPred) add(out, pred(el.as<LElem::LPred>().p));
                return out;
            }
            return std::nullopt;  // the generic walk handles the rest
        };
        return predRec<Problems>(concat, over, Problems{}, p);
    }
};

}  // namespace

std::map<std::string, Type> mathematicsRelations() {
    using namespace dsl;
    // "in" is the one relation below whose operand types differ: an element on the left, a set on
    // the right.
    const Type zz = prod(Type::Z{}, Type::Z{}), ss = prod(tSet, tSet), ll = prod(tSeq, tSeq);
    return {{"/=", prod(t, t)}, {"<", zz},       {"<=", zz},       {">", zz}, {">=", zz},
            {"in", prod(t, tSet)}, {"subset", ss}, {"subseteq", ss}, {"<<", ll}, {"<<=", ll}};
}

MathLegend mathematicsLegend() {
    using namespace dsl;
    // langPrecs and observed stay empty here. Unless a caller fills them in, mathLegendProblems
    // reports each Lang and each observed bare variable it reaches.
    MathLegend l;
    l.binPrecs = {{"/=", 220}, {"+", 250},      {"-", 250},   {"*", 260},     {"/", 260},  {"<", 240},
                  {"<=", 240}, {">", 240},      {">=", 240},  {"in", 280},    {"intsct", 270},
                  {"union", 260}, {"\\", 260},  {"subset", 250}, {"subseteq", 250}, {":", 260},
                  {"++", 250}, {"--", 250},     {"<<", 240},  {"<<=", 240}};
    l.equationTypes = {prod(t, t), prod(Type::Z{}, Type::Z{}), prod(tSet, tSet), prod(tSeq, tSeq)};
    l.relations = mathematicsRelations();
    return l;
}

std::vector<std::string> mathLegendProblems(const MathLegend& legend, const LawTable& t) {
    Problems out;
    for (const auto& [name, law] : t) add(out, Walk{legend, name}.pred(law.first));
    return out;
}

// Repeats are kept: two observed equations over Z give two equal entries.
std::vector<Type> equationTypesOf(const Pred& p) {
    using Types = std::vector<Type>;
    auto cat = [](const List<Types>& ts) {
        Types out;
        for (const Types& t : ts) out.insert(out.end(), t.begin(), t.end());
        return out;
    };
    auto over = [](const Pred& x) -> std::optional<Types> {
        // Takes the annotation when the equation is the whole observed expression. Other nodes go
        // to the generic walk, which reaches observations nested in larger predicates.
        if (x.kind() == Pred::kObs && x.as<Pred::Obs>().e.kind() == Expr::kEqual) return Types{x.as<Pred::Obs>().ty};
        return std::nullopt;
    };
    return predRec<Types>(cat, over, Types{}, p);
}

}  // namespace pel::golden
