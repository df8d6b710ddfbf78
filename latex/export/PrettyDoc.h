// The layout documents of the LaTeX printers.
//
// A printer never writes text directly: it builds an ISeq, a tree whose
// leaves are pretty tokens (PrettyToken), words, numbers, line breaks and
// indentation marks, and whose inner nodes are concatenations and annotated
// parts. Annotations (Annote) say what kind of term a part renders; they
// never print. A finished document is broken into lines (PrettyBreak.h) and
// rendered to text (PrettyRender.h).
//
// ISeq is a handle to an immutable node (core/Term.h): copying is O(1),
// equality is structural, and comparing and destroying never recurse, so
// documents of any depth are safe for both.
//
//     ISeq d = iConcat({ISeq::IString{"x"}, ISeq::ITok{P_AND}, ISeq::IString{"y"}});
//     ISeq v = ISeq::IAnnote{{Annote::AVar}, ISeq::IString{"x1"}};
//     ISeq t = ISeq::ITok{PrettyToken(P_THEORY_ID, "Logic", 12)};
//
// Debug texts are constructor forms (latex/ConForm.h):
//     IAnnote [AVar] (IString "x1")
//     ITok (P_THEORY_ID "Logic" 12)
//     INum (-3)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/List.h"
#include "core/Term.h"
#include "latex/ConForm.h"
#include "latex/LaTeXLayout.h"
#include "latex/NamedEnum.h"

namespace pel {

// ---- Pretty tokens ------------------------------------------------------------

// The 91 token kinds, in their fixed order. D marks a kind that carries a
// name (P_THEORY_ID carries a name and a version).
#define PEL_PRETTY_KINDS(X, D)                                                                        \
    X(P_COMMA) X(P_PAREN_START) X(P_PAREN_END) X(P_UNIV_START) X(P_UNIV_END) X(P_SUB_START)           \
    X(P_SUB_END) X(P_SET_START) X(P_SET_END) X(P_MAPSTO_START) X(P_MAPSTO_END) X(P_MAP) X(P_MAPSTO)   \
    X(P_SEQ_START) X(P_SEQ_END) X(P_SEP_SLASH) X(P_SEP_PIPE) X(P_SEMICOLON) X(P_AT) X(P_POINT)        \
    X(P_LDATA) X(P_RDATA) X(P_TRUE) X(P_FALSE) X(P_HOLDS) X(P_HASTYPE) X(P_JHASTYPE) X(P_BOOL)        \
    X(P_INTEGER) X(P_TARB) X(P_TENV) X(P_LAMBDA) X(P_IF) X(P_THEN) X(P_ELSE) X(P_NOT) X(P_SET)        \
    X(P_SEQ) X(P_SEQP) X(P_EQUALS) X(P_AND) X(P_OR) X(P_NDC) X(P_SEQCOMP) X(P_EXT_CHOICE)             \
    X(P_INT_CHOICE) X(P_GUARD) X(P_EQUIV) X(P_IMPLIES) X(P_RFDBY) X(P_CROSS) X(P_FUN) X(P_PFUN)       \
    X(P_FORALL) X(P_EXISTS) X(P_EXISTS1) X(P_PAPP) X(P_LHD) X(P_RHD) X(P_OBS) X(P_DEFD)               \
    X(P_ELAMBDA) X(P_PLAMBDA) X(P_MATHMODE) X(P_PR_IMP) X(P_PR_EQV) X(P_PR_PMI) X(P_REDUCE)           \
    X(P_LHS2RHS) X(P_RHS2LHS) X(P_REDUCE_2) X(P_LAWRED) X(P_ASSUME) X(P_ST_PRED) X(P_SST_PRED)        \
    X(P_QED) D(P_MACRO) X(P_QVARSEP) D(P_QVAR) D(P_QQVARLIST) D(P_QQVAR) D(P_BEGIN) D(P_END)          \
    D(P_PROOFNAME) D(P_EVARNAME) D(P_THEORY_ID) X(P_JDEFS) X(P_JNAMES) D(P_PROPNAME) D(P_TVARNAME)    \
    D(P_TFREENAME)

// The kind of a pretty token. Unscoped, so that printers write P_AND.
enum PrettyKind : std::uint8_t { PEL_PRETTY_KINDS(PEL_ENUM_ITEM_, PEL_ENUM_ITEM_) };
inline constexpr std::size_t kPrettyKindCount = 91;
static_assert(P_TFREENAME + 1 == kPrettyKindCount);

// The kind's name, "P_AND".
std::string_view conName(PrettyKind k);
// True for the twelve kinds that carry a name.
bool carriesName(PrettyKind k);

// One token of LaTeX output: its kind, the name of a kind that carries one
// (empty otherwise) and the version of P_THEORY_ID (0 otherwise).
struct PrettyToken {
    PrettyKind kind = P_COMMA;
    std::string name;
    std::int32_t version = 0;

    PrettyToken() = default;
    // A token without data; implicit, so ISeq::ITok{P_AND} reads naturally.
    PrettyToken(PrettyKind k);  // NOLINT(google-explicit-constructor)
    // A token with a name (and, for P_THEORY_ID, a version). Giving a name
    // to a kind that carries none is a programming error (a fatal stop).
    PrettyToken(PrettyKind k, std::string nm, std::int32_t ver = 0);

    PEL_FIELDS(kind, name, version)
    friend bool operator==(const PrettyToken&, const PrettyToken&) = default;
    friend auto operator<=>(const PrettyToken&, const PrettyToken&) = default;
};

// Constructor form: "P_AND", "P_PROPNAME \"p\"", "P_THEORY_ID \"Logic\" 12"
// (parenthesised as a field of another form when it has fields).
void conPut(ConPrinter& p, const PrettyToken& t, int prec);
std::string dshowToken(const PrettyToken& t);

// ---- Annotations --------------------------------------------------------------

#define PEL_ANNOTES(X)                                                                               \
    X(APlain) X(AInfRul) X(AVar) X(AQVar) X(AEVar) X(APVar) X(AApp) X(APApp) X(ABin) X(AVE) X(AEP)   \
    X(A3) X(ACond) X(AJstPrd) X(TypeVar) X(ASubs) X(ATyp) X(AName) X(ABinds) X(ALaw) X(AConj)        \
    X(APred) X(AJust) X(AFPath)

// The kind of term an annotated part renders; ordered by position, APlain
// least and AFPath greatest.
PEL_NAMED_ENUM(Annote, PEL_ANNOTES)
inline constexpr std::size_t kAnnoteCount = 24;

using Annotes = List<Annote>;

// "[AVar,TypeVar]"
std::string dshowAnnotes(const Annotes& as);

// ---- Documents ----------------------------------------------------------------

class ISeq : public SumHandle<ISeq> {
public:
    using SumHandle::SumHandle;
    ISeq() = default;  // INil
    struct INil; struct INewLn; struct IPNewLn; struct Indent; struct INum; struct IString; struct ITok;
    struct IConcat; struct IAnnote;
    using Alts = std::variant<INil, INewLn, IPNewLn, Indent, INum, IString, ITok, IConcat, IAnnote>;
    enum Kind : std::uint8_t { kINil, kINewLn, kIPNewLn, kIndent, kINum, kIString, kITok, kIConcat, kIAnnote };
};

using ISeqs = List<ISeq>;

// The empty document.
struct ISeq::INil {
    PEL_NO_FIELDS
    PEL_CON(INil)
};
// A plain line break.
struct ISeq::INewLn {
    PEL_NO_FIELDS
    PEL_CON(INewLn)
};
// A line break inside a displayed formula, continuing it on an aligned line.
struct ISeq::IPNewLn {
    PEL_NO_FIELDS
    PEL_CON(IPNewLn)
};
// Indentation by that many levels.
struct ISeq::Indent {
    std::int32_t level = 0;
    PEL_FIELDS(level)
    PEL_CON(Indent)
};
// A number, printed in decimal.
struct ISeq::INum {
    std::int32_t value = 0;
    PEL_FIELDS(value)
    PEL_CON(INum)
};
// A word, printed unchanged and followed by one blank.
struct ISeq::IString {
    std::string text;
    PEL_FIELDS(text)
    PEL_CON(IString)
};
// A token, printed as its LaTeX text.
struct ISeq::ITok {
    PrettyToken tok;
    PEL_FIELDS(tok)
    PEL_CON(ITok)
};
// The parts in order.
struct ISeq::IConcat {
    ISeqs parts;
    PEL_FIELDS(parts)
    PEL_CON(IConcat)
};
// The body tagged with the annotations; the tags never print.
struct ISeq::IAnnote {
    Annotes tags;
    ISeq body;
    PEL_FIELDS(tags, body)
    PEL_CON(IAnnote)
};

// The constructor-form debug text of a document (any depth).
std::string dshowISeq(const ISeq& d);

// The smallest document for the parts: INil for none, the part itself for
// one, otherwise an IConcat of the list unchanged (no flattening, no removal
// of INil parts).
ISeq iConcat(const ISeqs& parts);
ISeq iConcat(std::vector<ISeq> parts);

// ---- List helpers -------------------------------------------------------------

// The items with the whole separator list between each two neighbours.
template <class T>
std::vector<T> interspersel(const std::vector<T>& sep, const std::vector<T>& items) {
    std::vector<T> out;
    if (items.empty()) return out;
    out.reserve(items.size() + (items.size() - 1) * sep.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out.insert(out.end(), sep.begin(), sep.end());
        out.push_back(items[i]);
    }
    return out;
}
template <class T>
List<T> interspersel(const List<T>& sep, const List<T>& items) {
    if (sep.empty()) return items;
    return List<T>(interspersel(sep.vec(), items.vec()));
}

// True when the first list is a prefix of the second.
template <class T>
bool sublist(const std::vector<T>& xs, const std::vector<T>& ys) {
    if (xs.size() > ys.size()) return false;
    for (std::size_t i = 0; i < xs.size(); ++i)
        if (!(xs[i] == ys[i])) return false;
    return true;
}
template <class T>
bool sublist(const List<T>& xs, const List<T>& ys) {
    return sublist(xs.vec(), ys.vec());
}

// ---- Line-breaking state ------------------------------------------------------

struct PPState {
    std::int32_t indentl = 0;    // current indentation level, as counted by Indent
    std::int64_t linepos = 0;    // width used on the current line
    LaTeXLayout laTeXlayout;     // the layout in force; its lineLength is the threshold
    bool canIdent = true;        // a split concatenation may still be indented one level deeper
};

// Indentation 0, line position 0, the given layout, canIdent true.
PPState initState(const LaTeXLayout& layout);

}  // namespace pel
