/*
 * Renders tokens, parse items and syntax specs as text for display, and reads a list of variables
 * back from text. The token listings all build on one function that wraps a token's text according
 * to its kind. For the structured values, a field printer and a constructor printer call each
 * other recursively, passing down a level that decides where brackets are needed. They append to a
 * shared string within one value, while each nested value builds its own.
 */
#include "syntax/Tokens.h"

#include <iostream>

#include "core/Utilities.h"
#include "syntax/LitString.h"

namespace pel {

// The wrapping tells kinds with equal text apart: + is S'+' as a symbol and KS'+' as a key symbol.
// Only white space is escaped, so that line breaks do not split the output.
std::string showToken(const TextToken& t) {
    switch (t.kind) {
        case TokKind::TEOF: return "EOF";
        case TokKind::TName: return "'" + t.text + "'";
        case TokKind::TKey: return "K'" + t.text + "'";
        case TokKind::TNum: return "(" + t.text + ")";
        case TokKind::TStr: return "\"" + t.text + "\"";
        case TokKind::TSym: return "S'" + t.text + "'";
        case TokKind::TKSym: return "KS'" + t.text + "'";
        case TokKind::TWht: return "W'" + showLitString(t.text) + "'";
        case TokKind::TLQt: return "`";
        case TokKind::TSep: return "SEP";
    }
    fatal("showToken: unknown token kind");
}

std::string messageToken(const TextToken& t) {
    // The limit counts bytes of the token's text, not the wrapping. Shortening comes before
    // wrapping, so the closing mark is still there on a long token.
    if (t.text.size() <= kTokenShown) return showToken(t);
    return showToken(TextToken{t.kind, shownToken(t.text)});
}

std::string cShowPos(const SourcePos& p) { return showPos(p); }

std::string cShowToken(const PosToken& t) { return showToken(t.tok) + " @ " + cShowPos(t.pos); }

std::string cShowToks(const PosTokens& ts) {
    std::string out;
    for (std::size_t k = 0; k < ts.size(); ++k) {
        if (k > 0) out += '\n';
        out += cShowToken(ts[k]);
    }
    return out;
}

void displayToks(const PosTokens& ts) {
    std::string out;
    for (const PosToken& t : ts) {
        out += showToken(t.tok);
        out += '\n';
    }
    // An empty line closes the listing, so even an empty list prints one newline.
    out += '\n';
    std::cout << out << std::flush;
}

std::string quoteText(std::string_view s) {
    const std::string lit = showLitString(s);
    std::string out;
    out.reserve(lit.size() + 2);
    out += '"';
    for (char c : lit) {
        // Only the double quote is escaped here; backslashes stay as showLitString left them. The
        // reserve covers the outer quotes, and each escape adds one more character.
        if (c == '"') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

std::string showSynSpec(const SynSpec& s) {
    switch (s.kind()) {
        case SynSpec::kSSTok: return s.as<SynSpec::SSTok>().tok;
        case SynSpec::kSSSep: return s.as<SynSpec::SSSep>().sep;
        case SynSpec::kSSNull: return "";
    }
    fatal("showSynSpec: unknown syntax piece");
}

namespace {

// Field texts, each at level 11 unless a list or pair sets 0.
struct FieldText {
    std::string& out;
    int d;

    void operator()(std::int32_t n) const {
        // Negative numbers are bracketed at every level, even inside a list: 1 and -2 give
        // [1,(-2)].
        if (n < 0) out += "(" + std::to_string(n) + ")";
        else out += std::to_string(n);
    }
    void operator()(const std::string& s) const { out += quoteText(s); }
    void operator()(const TEP& t) const { out += showTEP(d, t); }
    void operator()(const LParseSpec& s) const { out += showLParseSpec(d, s); }
    void operator()(const SynSpec& s) const { out += showSynSpec(s); }
    template <class A, class B>
    void operator()(const std::pair<A, B>& p) const {
        out += '(';
        // Back to level 0, as the pair's own brackets and comma already delimit its parts; lists
        // do the same.
        FieldText{out, 0}(p.first);
        out += ',';
        FieldText{out, 0}(p.second);
        out += ')';
    }
    template <class T>
    void operator()(const List<T>& xs) const {
        out += '[';
        bool first = true;
        for (const T& x : xs) {
            if (!first) out += ',';
            first = false;
            FieldText{out, 0}(x);
        }
        out += ']';
    }
};

// Looked up by the index of the variant's active alternative, so the order must match the
// alternatives exactly; inserting one in the middle without its name here would mislabel those
// after it. The same holds for kLPSNames.
constexpr const char* kTEPNames[] = {
    "TEPnull",  "TEPperr", "TEPnum",  "TEPname", "TEPprefix", "TEPinfix", "TEPpostfix", "TEPfactor", "TEPqvars",
    "TEPbind",  "TEPsub",  "TEPuniv", "TEPcond", "TEPcomp",   "TEPlang",  "TEPllist",   "TEPeerr",   "TEPprod",
    "TEPset",   "TEPsetc", "TEPseq",  "TEPseqc", "TEPmap",    "TEPtype",  "TEPterr",    "TEPtprod",  "TEPtfun",
    "TEPtpfun", "TEPtmap", "TEPtset", "TEPtseq", "TEPtseqp",  "TEPtfree"};
constexpr const char* kLPSNames[] = {"LPSTok",  "LPSVar",   "LPSType", "LPSExpr",
                                     "LPSPred", "LPSList", "LPSCount", "LPSNull"};

template <class Alt>
void constructorForm(std::string& out, int d, const char* name, const Alt& alt) {
    const auto fields = alt.fields();
    // A constructor without fields is a single word and needs no brackets at any level.
    if constexpr (std::tuple_size_v<decltype(fields)> == 0) {
        out += name;
    } else {
        if (d >= 11) out += '(';
        out += name;
        // The comma fold visits the fields in order, each after a blank and at level 11, so nested
        // constructors with fields are bracketed. LPSTok with the text x is LPSTok "x" at level 0
        // and (LPSTok "x") at level 11.
        std::apply([&](const auto&... f) { ((out += ' ', FieldText{out, 11}(f)), ...); }, fields);
        if (d >= 11) out += ')';
    }
}

}  // namespace

std::string showTEP(int d, const TEP& t) {
    std::string out;
    std::visit([&](const auto& alt) { constructorForm(out, d, kTEPNames[t.index()], alt); }, t.alts());
    return out;
}

std::string showLParseSpec(int d, const LParseSpec& s) {
    std::string out;
    std::visit([&](const auto& alt) { constructorForm(out, d, kLPSNames[s.index()], alt); }, s.alts());
    return out;
}

std::string showTEPs(const TEPs& ts) {
    std::string out;
    FieldText{out, 0}(ts);
    return out;
}

std::string showLangElems(const List<LangElem>& es) {
    std::string out;
    FieldText{out, 0}(es);
    return out;
}

// Names before the first semicolon go to the first list, those after it to the second: "x,y;z"
// gives x, y and z. Blanks are not trimmed, so "x, y" holds a name with a leading blank.
QVars readQVars(std::string_view text) {
    std::vector<std::string> vars, lvars;
    std::string cur;
    bool listPart = false;
    auto flush = [&] {
        // Empty pieces are skipped, so doubled or trailing commas add no names. The clear
        // afterwards is needed because a moved-from string has an unspecified value.
        if (!cur.empty()) (listPart ? lvars : vars).push_back(std::move(cur));
        cur.clear();
    };
    for (char c : text) {
        if (c == ',') {
            flush();
        } else if (c == ';' && !listPart) {
            flush();
            listPart = true;
        } else {
            cur += c;
        }
    }
    // The last name has no delimiter after it and would be lost without this call.
    flush();
    return QVars{lnorm(Names(std::move(vars))), lnorm(Names(std::move(lvars)))};
}

}  // namespace pel
