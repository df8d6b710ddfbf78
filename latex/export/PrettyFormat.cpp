#include "latex/export/PrettyFormat.h"

#include "latex/export/LaTeXNames.h"
#include "latex/export/PrettyEscape.h"

namespace pel {

namespace {

// The word of an IString, or of an IString directly under one IAnnote,
// rewritten by f; any other node unchanged.
template <class F>
ISeq rewriteWord(const ISeq& d, F&& f) {
    if (const auto* s = d.get<ISeq::IString>()) return ISeq::IString{f(s->text)};
    if (const auto* a = d.get<ISeq::IAnnote>())
        if (const auto* s = a->body.get<ISeq::IString>()) return ISeq::IAnnote{a->tags, ISeq::IString{f(s->text)}};
    return d;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct VarParts {
    std::string root, decoration, superscript;
};

// The split of decor_AtoT, with the root kept raw: the superscript is all
// after the first "^"; a quote starts the decoration (up to the "^"); a digit
// run counts as the subscript only when it reaches the end or a "^",
// otherwise it and the character after it join the root.
VarParts splitVarName(const std::string& s) {
    VarParts r;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '^') {
            r.superscript = s.substr(i + 1);
            return r;
        }
        if (c == '\'' || c == '"') {
            const std::size_t hat = s.find('^', i);
            r.decoration = s.substr(i, hat == std::string::npos ? std::string::npos : hat - i);
            if (hat != std::string::npos) r.superscript = s.substr(hat + 1);
            return r;
        }
        if (isDigit(c)) {
            std::size_t j = i;
            while (j < s.size() && isDigit(s[j])) ++j;
            if (j == s.size() || s[j] == '^') {
                r.decoration = s.substr(i, j - i);
                if (j < s.size()) r.superscript = s.substr(j + 1);
                return r;
            }
            r.root += s.substr(i, j - i + 1);
            i = j + 1;
            continue;
        }
        r.root += c;
        ++i;
    }
    return r;
}

}  // namespace

std::string enbold(const std::string& s) { return "\\mathbf{" + s + "}"; }

std::string renderVarName(const std::string& name) {
    const VarParts v = splitVarName(name);
    std::string out = escapeMath(v.root);
    const std::string& d = v.decoration;
    if (d.size() == 1) {
        out += isDigit(d[0]) ? "_" + d : escapeMath(d);
    } else if (d.size() > 1) {
        out += isDigit(d[0]) ? "_{" + d + "}" : escapeMath(d);
    }
    const std::string sup = escapeMath(v.superscript);
    if (v.superscript.size() == 1 && sup.size() == 1) {
        out += "^" + sup;
    } else if (!v.superscript.empty()) {
        out += "^{" + sup + "}";
    }
    return out;
}

ISeq formatPTform(const ISeq& d) { return rewriteWord(d, enbold); }

ISeq formatName(const ISeq& d) {
    if (const auto* t = d.get<ISeq::ITok>(); t && t->tok.kind == P_PROPNAME)
        return ISeq::ITok{PrettyToken(P_PROPNAME, verb_AtoT_M(t->tok.name))};
    return rewriteWord(d, [](const std::string& s) { return verb_AtoT_M(s); });
}

ISeq renderVarDecor(const ISeq& d) { return rewriteWord(d, renderVarName); }

ISeq makeText(const ISeq& d) {
    if (const auto* s = d.get<ISeq::IString>()) return ISeq::IString{"\\mbox{" + s->text + "}"};
    return d;
}

ISeq formatNames(const AnnoteTest& p, const ISeq& d) { return cLeafMap(p, formatName, d); }
ISeq formatPredTform(const AnnoteTest& p, const ISeq& d) { return cLeafMap(p, formatPTform, d); }
ISeq renderDecoration(const AnnoteTest& p, const ISeq& d) { return cLeafMap(p, renderVarDecor, d); }

const Transforms& pepost() {
    static const Transforms ts{
        sortAnnotations,
        cleanNil,
        [](const ISeq& d) { return formatNames(hasName, d); },
        [](const ISeq& d) { return formatPredTform(hasPApp, d); },
        [](const ISeq& d) { return renderDecoration(hasVar, d); },
    };
    return ts;
}

}  // namespace pel
