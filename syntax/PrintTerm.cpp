// The expression and predicate printers. They call each other (predicates
// inside comprehensions, conditions and descriptions; expressions inside
// observations), so they live together. Internally every printer appends to
// one output text, so printing a term costs time linear in its text.
#include <climits>
#include <string>

#include "syntax/Print.h"
#include "core/Unicode.h"
#include "syntax/Lexicon.h"

namespace pel {

namespace {

using enum SynPrecClass;

// Context arithmetic never overflows: the scale tops out long before.
std::int32_t inc(std::int32_t n) { return n == INT32_MAX ? n : n + 1; }

// ---- Keeping tokens apart ----
// The reader's scanner runs neighbouring symbol characters together into
// one token, which is split again only at key symbols. So a piece that
// must start a token of its own gets a blank in front where the character
// before it would otherwise take it into a run that reads differently:
//   - a minus sign starting a negative number or a unary minus, and a name
//     starting with an apostrophe or an underscore, after a symbol
//     character: Set [Num -1] prints "{ -1}", not "{-1}";
//   - a square or curly bracket after the same bracket: "[[", "]]", "{{"
//     and "}}" are key symbols of their own, so Seq [Seq [a]] prints
//     "[ [a] ]".

char32_t lastChar(const std::string& out) {
    std::size_t start = out.size();
    while (start > 0 && (static_cast<unsigned char>(out[start - 1]) & 0xC0) == 0x80) --start;
    if (start > 0) --start;
    return decodeUtf8At(out, start);
}

// Before a piece of text that starts with the character first.
void startToken(std::string& out, char32_t first) {
    if (out.empty()) return;
    const char32_t last = lastChar(out);
    const bool signOrName = first == U'-' || first == U'\'' || first == U'_';
    const bool bracket = first == U'[' || first == U'{' || first == U']' || first == U'}';
    if ((signOrName && isSymbolChar(last)) || (bracket && last == first)) out += ' ';
}

void putName(std::string& out, std::string_view name) {
    if (!name.empty()) {
        std::size_t pos = 0;
        startToken(out, decodeUtf8At(name, pos));
    }
    out += name;
}

void putNum(std::string& out, std::int32_t n) {
    if (n < 0) startToken(out, U'-');
    out += std::to_string(n);
}

void putBracket(std::string& out, char c) {
    startToken(out, static_cast<char32_t>(c));
    out += c;
}

void putExpr(std::string& out, std::int32_t n, const Expr& e);
void putE(std::string& out, std::int32_t n, const Expr& e);
void putPred(std::string& out, std::int32_t n, const Pred& p);
void putP(std::string& out, std::int32_t n, const Pred& p);

void putNames(std::string& out, const Names& vs) {
    bool first = true;
    for (const Name& v : vs) {
        if (!first) out += ',';
        first = false;
        putName(out, v);
    }
}

void putQVars(std::string& out, const QVars& qs) {
    putNames(out, qs.vars);
    if (!qs.lvars.empty()) {
        out += ';';
        putNames(out, qs.lvars);
    }
}

// The replacements printed by putR(out, r) (each as its whole text).
template <class R, class F>
void putSubstn(std::string& out, const Substn<R>& s, std::string_view key, F&& putR) {
    putBracket(out, '[');
    out += ' ';
    bool first = true;
    for (const auto* part : {&s.vsubs, &s.lsubs}) {
        for (const auto& [v, r] : *part) {
            if (!first) out += ',';
            first = false;
            putR(out, r);
        }
    }
    out += key;
    first = true;
    for (const auto& [v, r] : s.vsubs) {
        if (!first) out += ',';
        first = false;
        putName(out, v);
    }
    if (!s.lsubs.empty()) {
        out += ';';
        first = true;
        for (const auto& [v, r] : s.lsubs) {
            if (!first) out += ',';
            first = false;
            putName(out, v);
        }
    }
    out += " ]";
}

// Items printed by print(out, n, item), with sep between neighbours.
template <class T, class F>
void putSep(std::string& out, std::int32_t n, F&& print, std::string_view sep, const List<T>& items) {
    bool first = true;
    for (const T& x : items) {
        if (!first) out += sep;
        first = false;
        print(out, n, x);
    }
}

void putParenExpr(std::string& out, const Expr& e) {
    out += '(';
    putExpr(out, 0, e);
    out += ')';
}

void putParenPred(std::string& out, const Pred& p) {
    out += '(';
    putPred(out, 0, p);
    out += ')';
}

// The whole texts (exprText, predText), printed in place.
void putExprText(std::string& out, const Expr& e) {
    if (const auto* f = e.get<Expr::Efocus>(); f && !f->path.empty()) return putE(out, 0, f->path.back().parent);
    putE(out, 0, e);
}
void putPredText(std::string& out, const Pred& p) {
    if (const auto* f = p.get<Pred::Pfocus>(); f && !f->path.empty()) return putP(out, 0, f->path.back().parent);
    putP(out, 0, p);
}

// eShow: a nested expression at context n.
void putE(std::string& out, std::int32_t n, const Expr& e) {
    if (n == 0) return putExpr(out, 0, e);
    switch (exprPrecClass(e)) {
        case SPClosed: return putExpr(out, n, e);
        case SPOpen: return putParenExpr(out, e);
        case SPDependent: {
            const std::int32_t q = ePrec(e);
            if (q <= n) return putParenExpr(out, e);
            return putExpr(out, q, e);
        }
    }
    fatal("eShow: unknown precedence class");
}

// pShow: a nested predicate at context n.
void putP(std::string& out, std::int32_t n, const Pred& p) {
    if (n == 0) return putPred(out, 0, p);
    switch (predPrecClass(p)) {
        case SPClosed: return putPred(out, n, p);
        case SPOpen: return putParenPred(out, p);
        case SPDependent: {
            const std::int32_t k = pPrec(p);
            if (k <= n) return putParenPred(out, p);
            return putPred(out, k, p);
        }
    }
    fatal("pShow: unknown precedence class");
}

// The argument of an application at context k. An operator form is
// parenthesised whatever its precedence: juxtaposition binds tighter than
// every operator when the text is read, so "f a ^ b" would read as
// (f a) ^ b.
void putArgument(std::string& out, std::int32_t k, const Expr& a) {
    if (exprPrecClass(a) == SPDependent) return putParenExpr(out, a);
    putE(out, k, a);
}

// Unary minus applied to a: the minus sign standing alone, a blank, and
// the operand as an application's argument ("- x", "- 5", "- (a + b)",
// "- ( - x)"). The reader takes a lone "-" at the start of a factor as the
// function of an application. The blank keeps the sign apart: "-x" reads
// as the name "neg" applied to x, "-5" is a number, and "-(" runs into one
// symbol.
void putNegation(std::string& out, std::int32_t appPrec, const Expr& a) {
    startToken(out, U'-');
    out += "- ";
    putArgument(out, inc(appPrec), a);
}

// showExpr: the form itself.
void putExpr(std::string& out, std::int32_t n, const Expr& e) {
    switch (e.kind()) {
        case Expr::kT: out += keyTRUE; return;
        case Expr::kF: out += keyFALSE; return;
        case Expr::kNum: return putNum(out, e.as<Expr::Num>().n);
        case Expr::kVar: return putName(out, e.as<Expr::Var>().name);
        case Expr::kProd:
            out += '(';
            putSep(out, 0, putExpr, ",", e.as<Expr::Prod>().es);
            out += ')';
            return;
        case Expr::kApp: {
            const auto& a = e.as<Expr::App>();
            if (a.fn == "-") return putNegation(out, ePrec(e), a.arg);
            putName(out, a.fn);
            out += ' ';
            return putArgument(out, inc(ePrec(e)), a.arg);
        }
        case Expr::kBin: {
            const auto& b = e.as<Expr::Bin>();
            putE(out, b.prec, b.left);
            out += ' ';
            out += b.op;
            out += ' ';
            return putE(out, b.prec, b.right);
        }
        case Expr::kEqual: {
            const auto& q = e.as<Expr::Equal>();
            const std::int32_t k = ePrec(e);
            putE(out, k, q.left);
            out += " = ";
            return putE(out, k, q.right);
        }
        case Expr::kSet:
            putBracket(out, '{');
            putSep(out, 0, putExpr, ",", e.as<Expr::Set>().es);
            putBracket(out, '}');
            return;
        case Expr::kSetc: {
            const auto& s = e.as<Expr::Setc>();
            putBracket(out, '{');
            out += ' ';
            putQVars(out, s.qs);
            if (s.rng.kind() != Pred::kTRUE) {
                out += " | ";
                putPred(out, 0, s.rng);
            }
            out += " @ ";
            putExpr(out, 0, s.body);
            out += " }";
            return;
        }
        case Expr::kSeq:
            putBracket(out, '[');
            putSep(out, 0, putExpr, ",", e.as<Expr::Seq>().es);
            putBracket(out, ']');
            return;
        case Expr::kSeqc: {
            const auto& s = e.as<Expr::Seqc>();
            putBracket(out, '[');
            putQVars(out, s.qs);
            out += '|';
            putPred(out, 0, s.rng);
            out += '@';
            putExpr(out, 0, s.body);
            putBracket(out, ']');
            return;
        }
        case Expr::kMap: {
            bool first = true;
            putBracket(out, '{');
            for (const auto& [l, r] : e.as<Expr::Map>().maplets) {
                if (!first) out += ", ";
                first = false;
                putE(out, 0, l);
                out += ' ';
                out += ksymMAPLET;
                out += ' ';
                putE(out, 0, r);
            }
            putBracket(out, '}');
            return;
        }
        case Expr::kCond: {
            const auto& c = e.as<Expr::Cond>();
            putE(out, inc(n), c.then);
            out += " <| ";
            putP(out, 0, c.cond);
            out += " |> ";
            return putE(out, inc(n), c.els);
        }
        case Expr::kBuild: {
            const auto& b = e.as<Expr::Build>();
            putName(out, b.name);
            out += ' ';
            return putSep(out, inc(n), putE, " ", b.args);
        }
        case Expr::kThe: {
            const auto& t = e.as<Expr::The>();
            out += "The ";
            putQVars(out, t.qs);
            if (t.rng.kind() != Pred::kTRUE) {
                out += " | ";
                putPred(out, 0, t.rng);
            }
            out += " @ ";
            return putPred(out, n, t.body);
        }
        case Expr::kEvar: return putName(out, e.as<Expr::Evar>().name);
        case Expr::kEabs: {
            const auto& a = e.as<Expr::Eabs>();
            out += '\\';
            putQVars(out, a.qs);
            out += '.';
            return putE(out, inc(n), a.body);
        }
        case Expr::kEsub: {
            const auto& s = e.as<Expr::Esub>();
            if (exprPrecClass(s.e) == SPClosed)
                putExpr(out, 0, s.e);
            else
                putParenExpr(out, s.e);
            putSubstn(out, s.sub, ksymESUB, putExprText);
            return;
        }
        case Expr::kEerror:
            out += "EERR(";
            out += e.as<Expr::Eerror>().msg;
            out += ')';
            return;
        case Expr::kEfocus:
            appendUtf8(out, eFocusStart);
            putExpr(out, n, e.as<Expr::Efocus>().focus);
            appendUtf8(out, eFocusEnd);
            return;
    }
}

// The quantifiers over ordinary variables. bodyNoRange is the context of the
// body when there is no range (n + 1 for forall and exists1, n for exists).
void putQuant(std::string& out, std::string_view key, std::int32_t n, std::int32_t bodyNoRange,
              const QVars& qs, const Pred& rng, const Pred& body) {
    out += key;
    out += ' ';
    putQVars(out, qs);
    if (rng.kind() == Pred::kTRUE) {
        out += " @ ";
        return putP(out, bodyNoRange, body);
    }
    out += " | ";
    putPred(out, 0, rng);
    out += " @ ";
    putP(out, n, body);
}

// Binary connective: both sides at the connective's own precedence.
void putBinary(std::string& out, std::int32_t k, const Pred& l, std::string_view op, const Pred& r) {
    putP(out, k, l);
    out += op;
    putP(out, k, r);
}

void putSecondOrder(std::string& out, std::string_view key, const Names& vs, const Pred& body) {
    out += key;
    out += ' ';
    putNames(out, vs);
    out += " @ ";
    putPred(out, 0, body);
}

// showPred: the form itself.
void putPred(std::string& out, std::int32_t n, const Pred& p) {
    switch (p.kind()) {
        case Pred::kTRUE: out += keyTRUE; return;
        case Pred::kFALSE: out += keyFALSE; return;
        case Pred::kObs: {
            const auto& o = p.as<Pred::Obs>();
            if (const auto* err = o.ty.get<Type::Terror>()) {
                out += '(';
                putExprText(out, o.e);
                out += ":?";
                out += err->msg;
                out += typeText(err->t);
                out += ')';
                return;
            }
            return putExpr(out, n, o.e);
        }
        case Pred::kDefd:
            out += keyDEFD;
            out += '(';
            putExprText(out, p.as<Pred::Defd>().e);
            out += ')';
            return;
        case Pred::kTypeOf: {
            const auto& t = p.as<Pred::TypeOf>();
            if (exprPrecClass(t.e) == SPClosed) {
                putExprText(out, t.e);
            } else {
                out += '(';
                putExprText(out, t.e);
                out += ')';
            }
            out += keySTRTYP;
            out += typeText(t.asserted);
            out += keyENDTYP;
            return;
        }
        case Pred::kNot:
            out += keyLNOT;
            return putP(out, pPrec(p), p.as<Pred::Not>().p);
        case Pred::kAnd: return putSep(out, pPrec(p), putP, " /\\ ", p.as<Pred::And>().ps);
        case Pred::kOr: return putSep(out, pPrec(p), putP, " \\/ ", p.as<Pred::Or>().ps);
        case Pred::kImp: {
            const auto& i = p.as<Pred::Imp>();
            return putBinary(out, pPrec(p), i.left, " => ", i.right);
        }
        case Pred::kEqv: {
            const auto& q = p.as<Pred::Eqv>();
            return putBinary(out, pPrec(p), q.left, " == ", q.right);
        }
        case Pred::kForall: {
            const auto& q = p.as<Pred::Forall>();
            return putQuant(out, keyFORALL, n, inc(n), q.qs, q.rng, q.body);
        }
        case Pred::kExists: {
            const auto& q = p.as<Pred::Exists>();
            return putQuant(out, keyEXISTS, n, n, q.qs, q.rng, q.body);
        }
        case Pred::kExists1: {
            const auto& q = p.as<Pred::Exists1>();
            return putQuant(out, keyEXISTS1, n, inc(n), q.qs, q.rng, q.body);
        }
        case Pred::kUniv:
            putBracket(out, '[');
            out += '[';
            out += ' ';
            putPred(out, 0, p.as<Pred::Univ>().p);
            out += ' ';
            out += keyDRSQBR;
            return;
        case Pred::kSub: {
            const auto& s = p.as<Pred::Sub>();
            if (predPrecClass(s.p) == SPClosed)
                putPred(out, n, s.p);
            else
                putParenPred(out, s.p);
            return putSubstn(out, s.sub, ksymESUB, putExprText);
        }
        case Pred::kPvar: return putName(out, p.as<Pred::Pvar>().name);
        case Pred::kIf: {
            const auto& i = p.as<Pred::If>();
            putP(out, inc(n), i.then);
            out += " <| ";
            putPred(out, 0, i.cond);
            out += " |> ";
            return putP(out, inc(n), i.els);
        }
        case Pred::kNDC: {
            const auto& c = p.as<Pred::NDC>();
            return putBinary(out, pPrec(p), c.left, " |~| ", c.right);
        }
        case Pred::kRfdBy: {
            const auto& r = p.as<Pred::RfdBy>();
            return putBinary(out, pPrec(p), r.left, " |= ", r.right);
        }
        case Pred::kLang: {
            const auto& l = p.as<Pred::Lang>();
            if (isBinSpec(l.elems, l.syn)) {
                out += showLang(l.prec, l.elems, l.syn);
                return;
            }
            out += keyLQUOTE;
            out += showLang(0, l.elems, l.syn);
            out += keyLQUOTE;
            return;
        }
        case Pred::kPset:
            putBracket(out, '{');
            out += '{';
            putSep(out, 0, putPred, ",", p.as<Pred::Pset>().ps);
            out += keyDRCBR;
            return;
        case Pred::kPsetc: {
            const auto& s = p.as<Pred::Psetc>();
            putBracket(out, '{');
            out += '{';
            out += ' ';
            putNames(out, s.pvs);
            out += " | ";
            putPred(out, 0, s.rng);
            out += " @ ";
            putPred(out, 0, s.body);
            out += ' ';
            out += keyDRCBR;
            return;
        }
        case Pred::kPforall: {
            const auto& q = p.as<Pred::Pforall>();
            return putSecondOrder(out, keyPFORALL, q.pvs, q.body);
        }
        case Pred::kPexists: {
            const auto& q = p.as<Pred::Pexists>();
            return putSecondOrder(out, keyPEXISTS, q.pvs, q.body);
        }
        case Pred::kPsub: {
            const auto& s = p.as<Pred::Psub>();
            if (predPrecClass(s.p) == SPClosed)
                putPred(out, n, s.p);
            else
                putParenPred(out, s.p);
            return putSubstn(out, s.sub, ksymPSUB, putPredText);
        }
        case Pred::kPeabs: {
            const auto& a = p.as<Pred::Peabs>();
            out += "!\\ ";
            putName(out, a.var);
            out += " @ ";
            return putP(out, inc(n), a.body);
        }
        case Pred::kPpabs: {
            const auto& a = p.as<Pred::Ppabs>();
            out += "!! ";
            putName(out, a.var);
            out += " @ ";
            return putP(out, inc(n), a.body);
        }
        case Pred::kPapp: {
            const auto& a = p.as<Pred::Papp>();
            const std::int32_t k = pPrec(p);
            putP(out, k, a.fn);
            out += ' ';
            // An operator form as argument is parenthesised whatever its
            // precedence (see putArgument): "F ~X" would read as one flat
            // juxtaposition.
            if (predPrecClass(a.arg) == SPDependent) return putParenPred(out, a.arg);
            return putP(out, inc(k), a.arg);
        }
        case Pred::kPerror:
            out += "PERR(";
            out += p.as<Pred::Perror>().msg;
            out += ')';
            return;
        case Pred::kPfocus: {
            const Pred& q = p.as<Pred::Pfocus>().focus;
            // A focused expression inside an observation shows its own marks.
            if (const auto* o = q.get<Pred::Obs>(); o && o->e.kind() == Expr::kEfocus) {
                const SynPrecClass c = exprPrecClass(o->e);
                const bool paren = c == SPOpen || (c == SPDependent && ePrec(o->e) <= n);
                if (paren) out += '(';
                putExprText(out, o->e);
                if (paren) out += ')';
                return;
            }
            // A focus on a replacement of a substitution leaves no mark.
            const auto* sub = q.get<Pred::Sub>();
            const auto* psub = q.get<Pred::Psub>();
            if ((sub && sub->sub.focus != 0) || (psub && psub->sub.focus != 0)) return putPred(out, n, q);
            appendUtf8(out, pFocusStart);
            putPred(out, n, q);
            appendUtf8(out, pFocusEnd);
            return;
        }
    }
}

template <class T, class F>
std::string bracketList(const List<T>& xs, F&& textForm) {
    std::string out = "[";
    bool first = true;
    for (const T& x : xs) {
        if (!first) out += ',';
        first = false;
        out += textForm(x);
    }
    out += ']';
    return out;
}

}  // namespace

std::string showExpr(std::int32_t n, const Expr& e) {
    std::string out;
    putExpr(out, n, e);
    return out;
}

std::string eShow(std::int32_t n, const Expr& e) {
    std::string out;
    putE(out, n, e);
    return out;
}

std::string mShow(std::int32_t n, const std::pair<Expr, Expr>& maplet) {
    std::string out;
    putE(out, n, maplet.first);
    out += ' ';
    out += ksymMAPLET;
    out += ' ';
    putE(out, n, maplet.second);
    return out;
}

std::string showPred(std::int32_t n, const Pred& p) {
    std::string out;
    putPred(out, n, p);
    return out;
}

std::string pShow(std::int32_t n, const Pred& p) {
    std::string out;
    putP(out, n, p);
    return out;
}

std::string exprText(const Expr& e) {
    std::string out;
    putExprText(out, e);
    return out;
}

std::string predText(const Pred& p) {
    std::string out;
    putPredText(out, p);
    return out;
}

std::string showQVars(const QVars& qs) {
    std::string out;
    putQVars(out, qs);
    return out;
}

std::string showExprSubstn(const ESubst& s) {
    std::string out;
    putSubstn(out, s, ksymESUB, putExprText);
    return out;
}

std::string showPredSubstn(const PSubst& s) {
    std::string out;
    putSubstn(out, s, ksymPSUB, putPredText);
    return out;
}

std::string showContext(const FocusCtxt& ctx) {
    std::string out = "Polarity: ";
    out += showPolarity(ctx.pol);
    out += "        Binders: ";
    out += showBinders(ctx.bound);
    return out;
}

std::string listText(const List<Expr>& xs) { return bracketList(xs, exprText); }
std::string listText(const List<Pred>& xs) { return bracketList(xs, predText); }
std::string listText(const List<QVars>& xs) { return bracketList(xs, showQVars); }
std::string listText(const List<ESubst>& xs) { return bracketList(xs, showExprSubstn); }
std::string listText(const List<PSubst>& xs) { return bracketList(xs, showPredSubstn); }

}  // namespace pel
