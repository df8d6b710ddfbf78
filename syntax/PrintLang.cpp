// Printing uses of language constructs, language specifications and side
// conditions.
#include <string>

#include "syntax/Print.h"
#include "core/Unicode.h"
#include "syntax/Lexicon.h"

namespace pel {

namespace {

// Guard for repeatedValues, which tells the two repeated kinds apart and treats whatever is not an
// LList as an LCount.
bool isRepeated(const LElem& e) { return e.kind() == LElem::kLList || e.kind() == LElem::kLCount; }

const List<LElem>& repeatedValues(const LElem& e) {
    if (const auto* l = e.get<LElem::LList>()) return l->elems;
    return e.as<LElem::LCount>().elems;
}

// "[", the pieces' texts joined by ",", "]".
std::string piecesText(const std::vector<SynSpec>& ps, std::size_t from) {
    std::string out = "[";
    for (std::size_t j = from; j < ps.size(); ++j) {
        if (j > from) out += ',';
        out += showSS(ps[j]);
    }
    out += ']';
    return out;
}

// Texts of the elements from position from to the end, used to show what a failed walk left over.
// When from equals the size the result is "[]".
std::string elemsText(const std::vector<LElem>& es, std::size_t from) {
    return showLElems(List<LElem>(es.begin() + static_cast<std::ptrdiff_t>(from), es.end()));
}

}  // namespace

// Expressions and predicates go through eShow and pShow, so they get parentheses where context n
// asks for them. Variables and types ignore n.
std::string showLE(std::int32_t n, const LElem& v) {
    switch (v.kind()) {
        case LElem::kLVar: return v.as<LElem::LVar>().name;
        case LElem::kLType: return tShow(0, v.as<LElem::LType>().t);
        case LElem::kLExpr: {
            const Expr& e = v.as<LElem::LExpr>().e;
            // The marks are written here, outside the parentheses that eShow may add. Passing the
            // Efocus itself to eShow would put them inside the parentheses.
            if (const auto* f = e.get<Expr::Efocus>()) {
                std::string out;
                appendUtf8(out, eFocusStart);
                out += eShow(n, f->focus);
                appendUtf8(out, eFocusEnd);
                return out;
            }
            return eShow(n, e);
        }
        case LElem::kLPred: return pShow(n, v.as<LElem::LPred>().p);
        // Repeated elements are unpacked by showLSep or showLElem before their values get here, so
        // a list at this point sits inside another list or has no separator piece. It prints as a
        // message to keep the printer total.
        case LElem::kLList: return "!! Nested LList in DataText.showLE !!";
        case LElem::kLCount: return "!! Nested LCount in DataText.showLE !!";
    }
    fatal("showLE: unknown form");
}

std::string showLSep(std::int32_t n, std::string_view sep, const List<LElem>& vs) {
    return showSep(n, showLE, sep, vs);
}

// Unlike showLE, this uses showExpr and showPred, so an expression or predicate is not
// parenthesised as a whole, whatever d is. Values inside a list do go through showLE at d, and a
// list within that list becomes its message.
std::string showLElem(std::int32_t d, const LElem& v) {
    switch (v.kind()) {
        case LElem::kLVar: return v.as<LElem::LVar>().name;
        case LElem::kLType: return tShow(d, v.as<LElem::LType>().t);
        case LElem::kLExpr: return showExpr(d, v.as<LElem::LExpr>().e);
        case LElem::kLPred: return showPred(d, v.as<LElem::LPred>().p);
        case LElem::kLList:
        case LElem::kLCount: return "[" + showSep(d, showLE, ",", repeatedValues(v)) + "]";
    }
    fatal("showLElem: unknown form");
}

std::string showLElems(const List<LElem>& vs) {
    std::string out = "[";
    bool first = true;
    for (const LElem& v : vs) {
        if (!first) out += ',';
        first = false;
        out += showLElem(0, v);
    }
    out += ']';
    return out;
}

// Walks elements (i) and pieces (j) together. Each round writes an opening piece, a blank, one
// element and a blank; one last SSNull or SSTok must remain to close. With elements x, e and
// pieces SSNull, SSTok ":=", SSNull, the rounds add " x " and ":= e ", giving " x := e ".
std::string showLang(std::int32_t n, const List<LElem>& elems, const List<SynSpec>& syn) {
    const std::vector<LElem>& es = elems.vec();
    const std::vector<SynSpec>& ps = syn.vec();
    std::string out;
    std::size_t i = 0, j = 0;
    for (;;) {
        // Cannot wrap below zero: j advances by two only when at least two pieces are left, and by
        // one only when at least one is.
        const std::size_t pieces = ps.size() - j;
        if (i == es.size()) {
            if (pieces == 0) return out + "ILLFORMED - missing last specifier";
            if (pieces == 1 && ps[j].kind() == SynSpec::kSSNull) return out;
            if (pieces == 1 && ps[j].kind() == SynSpec::kSSTok) return out + ps[j].as<SynSpec::SSTok>().tok;
            // Reached with two or more pieces left, or with a single SSSep, which cannot close a
            // construct.
            out += "ILLFORMED - missing elements between";
            for (; j < ps.size(); ++j) out += dispSS(ps[j]);
            return out;
        }
        if (pieces == 0) {
            out += "ILLFORMED - missing specifiers around";
            for (; i < es.size(); ++i) {
                out += ' ';
                out += showLElem(0, es[i]);
            }
            return out;
        }
        const LElem& e = es[i];
        const SynSpec& open = ps[j];
        // A separator is consumed together with the repeated element before it. One found in
        // opening position, for example after a single element, ends the walk and the remaining
        // elements and pieces are dumped.
        if (open.kind() == SynSpec::kSSSep) {
            return out + "SHOWLANG?? " + elemsText(es, i) + " " + piecesText(ps, j);
        }
        if (open.kind() == SynSpec::kSSTok) out += open.as<SynSpec::SSTok>().tok;
        out += ' ';
        // A repeated element takes two pieces, its opening one and the separator after it. Without
        // that separator it falls to showLE, which prints the nested list message.
        if (isRepeated(e) && pieces >= 2 && ps[j + 1].kind() == SynSpec::kSSSep) {
            out += showLSep(n, ps[j + 1].as<SynSpec::SSSep>().sep, repeatedValues(e));
            j += 2;
        } else {
            out += showLE(n, e);
            j += 1;
        }
        out += ' ';
        i += 1;
    }
}

// Only the first value decides the placeholder of a repeated element, and the call recurses into
// it: a list whose first value is a list of variables gives "LLV".
std::string showLS(const LElem& e) {
    switch (e.kind()) {
        case LElem::kLVar: return "V";
        case LElem::kLType: return "T";
        case LElem::kLExpr: return "E";
        case LElem::kLPred: return "P";
        case LElem::kLList: {
            const auto& vs = e.as<LElem::LList>().elems;
            return vs.empty() ? "L?" : "L" + showLS(vs.front());
        }
        case LElem::kLCount: {
            const auto& vs = e.as<LElem::LCount>().elems;
            return vs.empty() ? "N?" : "N" + showLS(vs.front());
        }
    }
    fatal("showLS: unknown form");
}

// Makes the same walk as showLang but writes placeholders for values. For a variable list and an
// expression with pieces SSTok "var", SSSep ",", SSTok ":=", SSNull, the first round adds "var V*,
// " and the second ":= E ".
std::string showLangSpec(const List<LElem>& elems, const List<SynSpec>& syn) {
    const std::vector<LElem>& es = elems.vec();
    const std::vector<SynSpec>& ps = syn.vec();
    std::string out;
    std::size_t i = 0, j = 0;
    // Captures by reference, so each call reports the text built so far and the elements and
    // pieces not yet consumed at that moment.
    auto illformed = [&] { return out + "ILLFORMED-LANG(" + elemsText(es, i) + " " + piecesText(ps, j) + ")"; };
    for (;;) {
        const std::size_t pieces = ps.size() - j;
        if (i == es.size()) {
            if (pieces == 1 && ps[j].kind() == SynSpec::kSSNull) return out;
            if (pieces == 1 && ps[j].kind() == SynSpec::kSSTok) return out + ps[j].as<SynSpec::SSTok>().tok;
            return illformed();
        }
        if (pieces == 0) return illformed();
        const LElem& e = es[i];
        out += showSS(ps[j]);
        out += ' ';
        // The emptiness test must come before front() below. An empty repeated element takes the
        // other branch, where showLS prints "L?" or "N?".
        if (isRepeated(e) && !repeatedValues(e).empty() && pieces >= 2 &&
            ps[j + 1].kind() == SynSpec::kSSSep) {
            out += showLS(repeatedValues(e).front());
            // The mark keeps the two repeated kinds apart: '*' for LList, '#' for LCount.
            out += e.kind() == LElem::kLList ? '*' : '#';
            out += ps[j + 1].as<SynSpec::SSSep>().sep;
            j += 2;
        } else {
            out += showLS(e);
            j += 1;
        }
        out += ' ';
        i += 1;
    }
}

std::string showLangSpec(const LangSpec& spec) { return showLangSpec(spec.elems, spec.syn); }

// The leading blank is written even when there are no names.
std::string scvlist(const Names& vs) { return " " + showSepList([](const Name& v) { return v; }, ',', vs); }

std::string showSideCond(const SideCond& sc) {
    // Shared layout of the three conditions that carry variables: key and kind run together, then
    // the metavariable, then the names, as in "notin" + "E" + " e" + " x,y".
    auto withVars = [](const char* key, MType k, const Names& vs, const Name& m) {
        std::string out = key;
        out += showMType(k);
        out += ' ';
        out += m;
        out += scvlist(vs);
        return out;
    };
    switch (sc.kind()) {
        case SideCond::kSCtrue: return "true";
        case SideCond::kSCisCond: {
            const auto& c = sc.as<SideCond::SCisCond>();
            return std::string("cond") + showMType(c.kind) + " " + c.mvar;
        }
        case SideCond::kSCnotFreeIn: {
            const auto& c = sc.as<SideCond::SCnotFreeIn>();
            return withVars("notin", c.kind, c.vars, c.mvar);
        }
        case SideCond::kSCareTheFreeOf: {
            const auto& c = sc.as<SideCond::SCareTheFreeOf>();
            return withVars("free", c.kind, c.vars, c.mvar);
        }
        case SideCond::kSCcoverTheFreeOf: {
            const auto& c = sc.as<SideCond::SCcoverTheFreeOf>();
            return withVars("cover", c.kind, c.vars, c.mvar);
        }
        // Recurses without brackets, so nested conjunctions read flat: a conjunction of a and (b
        // and c) prints "a;b;c". An empty conjunction prints as empty text, not as "true".
        case SideCond::kSCAnd: return showSepList(showSideCond, ';', sc.as<SideCond::SCAnd>().scs);
    }
    fatal("showSideCond: unknown form");
}

}  // namespace pel
