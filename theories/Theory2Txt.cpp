#include "theories/Theory2Txt.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/Walk.h"
#include "syntax/Print.h"
#include "theories/ParseCtxt.h"

namespace pel {

namespace {

// A string literal the scanner reads back as the same text: only the double
// quote and the backslash are escaped; other characters are written raw.
std::string quotedLiteral(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

void section(std::string& out, std::string_view keyword, const std::vector<std::string>& entries, bool separated) {
    if (entries.empty()) return;
    out += keyword;
    out += '\n';
    for (std::size_t k = 0; k < entries.size(); ++k) {
        out += ' ' + entries[k];
        if (separated && k + 1 < entries.size()) out += " .";
        out += '\n';
    }
}

template <class V, class F>
std::vector<std::string> lines(const Trie<V>& t, F&& line) {
    std::vector<std::string> out;
    for (const auto& [k, v] : flattenTrie(t)) out.push_back(line(k, v));
    return out;
}

std::string assocWord(Assoc a) {
    switch (a) {
        case Assoc::AssocNone: return "None";
        case Assoc::AssocLeft: return "Left";
        case Assoc::AssocRight: return "Right";
    }
    fatal("theory2txt: impossible associativity");
}

// The law without the type errors marked on its observations: the reader
// infers every type again, and finds the same errors.
struct DropTypeErrors {
    Pred operator()(const Pred& p) const {
        return byForm(
            p,
            [&](const Pred::Obs& o) -> Pred {
                if (o.ty.kind() == Type::kTerror) return Pred::Obs{Type::Tarb{}, (*this)(o.e)};
                return mapChildren(p, *this);
            },
            [&](const auto&) { return mapChildren(p, *this); });
    }
    Expr operator()(const Expr& e) const { return mapChildren(e, *this); }
    Type operator()(const Type& t) const { return t; }
};

// A side condition as the law reader reads it back: the reader collects the
// parts of a conjunction last written first, so they are written in reverse
// and come back in their own order.
std::string sideCondText(const SideCond& sc) {
    if (sc.kind() != SideCond::kSCAnd) return showSideCond(sc);
    const List<SideCond>& parts = sc.as<SideCond::SCAnd>().scs;
    std::vector<SideCond> reversed(parts.begin(), parts.end());
    std::reverse(reversed.begin(), reversed.end());
    return showSideCond(SideCond::SCAnd{List<SideCond>(std::move(reversed))});
}

std::string lawText(const std::string& name, const Law& law) {
    // A law that failed to read is written as its failure, which reads back
    // as that failure under the same name (no law text would).
    if (const std::optional<std::string> failure = firstReadFailure(law.first))
        return "\"" + name + "\" | " + quotedLiteral(*failure);
    std::string s = "\"" + name + "\" | " + predText(DropTypeErrors()(law.first));
    if (law.second.kind() != SideCond::kSCtrue) s += " ,- " + sideCondText(law.second);
    return s;
}

// The message of the first parse or conversion failure a law holds.
struct FirstFailure {
    std::optional<std::string> msg;
    void operator()(const Pred& p) {
        if (msg) return;
        byForm(
            p, [&](const Pred::Perror& e) { msg = e.msg; }, [&](const auto& x) { eachChild(x, *this); });
    }
    void operator()(const Expr& e) {
        if (msg) return;
        byForm(
            e, [&](const Expr::Eerror& x) { msg = x.msg; }, [&](const auto& x) { eachChild(x, *this); });
    }
};

}  // namespace

std::optional<std::string> firstReadFailure(const Pred& p) {
    FirstFailure f;
    f(p);
    return f.msg;
}

std::string theory2txt(const List<Theory>&, const Theory& t) {
    std::string out = t.thryName + " " + std::to_string(t.thrySeqNo) + "\n";
    out += std::string(keySYNTAXFROM) + "\n";
    std::string deps;
    for (const std::string& d : t.syntaxDeps) {
        if (isSPTName(d)) continue;
        if (!deps.empty()) deps += ' ';
        deps += d;
    }
    out += deps + "\n";
    section(out, keyPRECEDENCES, lines(t.precs, [](const std::string& k, const Precs& p) {
                return k + " " + std::to_string(p.prec) + " " + assocWord(p.assoc);
            }), false);
    section(out, keyLANGUAGE, lines(t.lang, [](const std::string& k, const LangSpec& s) {
                return "\"" + k + "\" | " + quotedLiteral(showLangSpec(s));
            }), true);
    out += std::string(keyENDSYNTAX) + "\n";
    auto defn = [](auto show) {
        return [show](const std::string& k, const auto& v) { return k + " ^= " + show(v); };
    };
    auto typed = [](const std::string& k, const Type& v) { return k + " : " + typeText(v); };
    section(out, keyTYPEDEF, lines(t.typedefs, defn([](const Type& v) { return typeText(v); })), true);
    section(out, keyCONSTDEF, lines(t.consts, defn([](const Expr& v) { return exprText(v); })), true);
    section(out, keyEXPRDEF, lines(t.exprs, defn([](const Expr& v) { return exprText(v); })), true);
    section(out, keyPREDDEF, lines(t.preds, defn([](const Pred& v) { return predText(v); })), true);
    section(out, keyOBSVAR, lines(t.obs, typed), true);
    section(out, keyTYPES, lines(t.types, typed), true);
    section(out, keyCONJECTURES, lines(t.conjectures, lawText), true);
    std::vector<std::string> laws;
    for (const auto& [name, law] : t.laws) laws.push_back(lawText(name, law));
    section(out, keyLAWS, laws, true);
    out += std::string(keyEND) + "\n";
    return out;
}

}  // namespace pel
