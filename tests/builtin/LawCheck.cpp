/*
 * Turns law tables into rows of text for comparison and looks for laws that break the ordering or
 * legend rules. The legend check starts a Walk at a law's predicate; its pred, expr and sub
 * methods call one another down the term and return lists of problem texts, joined in walk order.
 * An empty list means no problem was found. Side conditions are printed but not walked.
 */
#include "LawCheck.h"

#include <algorithm>

#include "core/Traversal.h"
#include "syntax/Print.h"

namespace pel::golden {

std::vector<Printed> printedLaws(const LawTable& t) {
    std::vector<Printed> out;
    for (const auto& [name, law] : t) out.push_back({name, predText(law.first), showSideCond(law.second)});
    return out;
}

std::vector<Printed> qwPrintedLaws(const LawTable& t) {
    std::vector<Printed> out;
    for (const auto& [name, law] : t) out.push_back({name, qwText(law.first), qwSideCond(law.second)});
    return out;
}

std::vector<std::string> lawNames(const LawTable& t) {
    std::vector<std::string> out;
    for (const auto& nl : t) out.push_back(nl.first);
    return out;
}

// Equal neighbours pass, since only a positive lawOrder counts. The result is the index of the
// earlier law of the pair: if t[2] sorts after t[3], the loop stops at i = 3 and returns 2. A
// table with fewer than two laws gives -1.
int firstDisorder(const LawTable& t) {
    for (std::size_t i = 1; i < t.size(); ++i)
        if (lawOrder(t[i - 1], t[i]) > 0) return static_cast<int>(i - 1);
    return -1;
}

namespace {

using Problems = std::vector<std::string>;

Problems concat(const List<Problems>& ps) {
    Problems out;
    for (const Problems& p : ps) out.insert(out.end(), p.begin(), p.end());
    return out;
}

bool has(const std::vector<std::string>& xs, const std::string& x) {
    return std::find(xs.begin(), xs.end(), x) != xs.end();
}

struct Walk {
    const Legend& legend;
    std::string law;

    Problems expr(const Expr& e) const {
        // A returned list, even an empty one, is the answer for that node, while nullopt leaves
        // the node to the generic walk. The substitution case therefore has to visit its own
        // parts.
        auto over = [&](const Expr& x) -> std::optional<Problems> {
            if (x.kind() == Expr::kEvar) {
                const Name& n = x.as<Expr::Evar>().name;
                if (!has(legend.exprMetas, n)) return Problems{law + ": Evar " + n};
                return Problems{};
            }
            if (x.kind() == Expr::kVar) {
                const Name& n = x.as<Expr::Var>().name;
                // TRUE and FALSE are reported even if legend.vars lists them.
                if (!has(legend.vars, n) || n == "TRUE" || n == "FALSE") return Problems{law + ": Var " + n};
                return Problems{};
            }
            if (x.kind() == Expr::kEsub) {
                const auto& s = x.as<Expr::Esub>();
                Problems out = sub(s.sub);
                Problems in = expr(s.e);
                out.insert(out.end(), in.begin(), in.end());
                return out;
            }
            return std::nullopt;
        };
        return exprRec<Problems>(concat, over, Problems{}, e);
    }

    // Walks the replacement expressions; the variables being replaced are not checked against the
    // legend. A wrong focus adds a problem without ending the walk, so one substitution can yield
    // several.
    Problems sub(const ESubst& s) const {
        Problems out;
        if (s.focus != 0) out.push_back(law + ": substitution focus " + std::to_string(s.focus));
        for (const auto& vr : s.vsubs) {
            Problems p = expr(vr.second);
            out.insert(out.end(), p.begin(), p.end());
        }
        for (const auto& vr : s.lsubs) {
            Problems p = expr(vr.second);
            out.insert(out.end(), p.begin(), p.end());
        }
        return out;
    }

    Problems pred(const Pred& p) const {
        auto over = [&](const Pred& x) -> std::optional<Problems> {
            if (x.kind() == Pred::kObs) {
                const auto& o = x.as<Pred::Obs>();
                Problems out = expr(o.e);
                // The annotation belongs to the whole observation, so it is tested when the
                // equation is the outermost form, not when it sits deeper in the expression.
                if (o.e.kind() == Expr::kEqual && o.ty.kind() != Type::kTarb)
                    out.push_back(law + ": equation not Tarb");
                if (o.e.kind() == Expr::kVar && o.e.as<Expr::Var>().name == "b" && o.ty.kind() != Type::kB)
                    out.push_back(law + ": b not B");
                return out;
            }
            if (x.kind() == Pred::kTypeOf) {
                const auto& t = x.as<Pred::TypeOf>();
                Problems out = expr(t.e);
                // Tests the asserted type; the annotation in ty is not looked at here.
                if (!(t.asserted == Type(Type::Tvar{"T"}))) out.push_back(law + ": TypeOf not T");
                return out;
            }
            if (x.kind() == Pred::kSub) {
                const auto& s = x.as<Pred::Sub>();
                Problems out = sub(s.sub);
                Problems in = pred(s.p);
                out.insert(out.end(), in.begin(), in.end());
                return out;
            }
            return std::nullopt;  // the generic walk handles the rest
        };
        return predRec<Problems>(concat, over, Problems{}, p);
    }
};

}  // namespace

std::vector<std::string> legendProblems(const Legend& legend, const LawTable& t) {
    Problems out;
    for (const auto& [name, law] : t) {
        Problems p = Walk{legend, name}.pred(law.first);
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

}  // namespace pel::golden
