// Printing helpers shared by the printers, and the type printer.
#include <climits>
#include <string>

#include "core/Unicode.h"
#include "syntax/Lexicon.h"
#include "syntax/Print.h"
#include "core/Utilities.h"

namespace pel {

namespace {

void putT(std::string& out, std::int32_t p, const Type& t);
void putType(std::string& out, std::int32_t p, const Type& t);

// Stops at INT32_MAX because one more would be signed overflow, and showType hands a caller's
// level on unchecked.
std::int32_t inc(std::int32_t n) { return n == INT32_MAX ? n : n + 1; }

// The name has a blank on both sides even when there are no arguments, so a bare variant nil comes
// out as " nil ". Arguments are nested at level p and parted by single blanks.
void putCases(std::string& out, std::int32_t p, const Variant& v) {
    out += ' ';
    out += v.name;
    out += ' ';
    bool first = true;
    for (const Type& a : v.args) {
        if (!first) out += ' ';
        first = false;
        putT(out, p, a);
    }
}

// The domain is held to a stricter level than the range. With p = 3, a compound type of level 4 is
// bracketed as the domain but left bare as the range, while one of level 3 is bracketed in both
// places.
void putFun(std::string& out, std::int32_t p, const Type& dom, std::string_view arrow, const Type& rng) {
    putT(out, inc(p), dom);
    out += ' ';
    out += arrow;
    out += ' ';
    putT(out, p, rng);
}

// tShow: a nested type at level p.
void putT(std::string& out, std::int32_t p, const Type& t) {
    switch (t.kind()) {
        case Type::kTarb: out += tksymARB; return;
        case Type::kTvar: out += t.as<Type::Tvar>().name; return;
        case Type::kTenv: out += tkeyENV; return;
        case Type::kZ: out += tkeyINT; return;
        case Type::kB: out += tkeyBOOL; return;
        case Type::kTerror: {
            const auto& e = t.as<Type::Terror>();
            out += "TERR(";
            out += e.msg;
            // Level 0 is enough here because TERR( and its closing bracket already delimit the
            // type. The message runs straight into the type with no separator.
            putT(out, 0, e.t);
            out += ')';
            return;
        }
        case Type::kTset:
        case Type::kTseq:
        case Type::kTseqp:
        case Type::kTprod:
        case Type::kTfree:
        case Type::kTfun:
        case Type::kTpfun:
        case Type::kTmap: break;
    }
    const std::int32_t level = typeLevel(t);
    // The surrounding level p decides only about the brackets; the inside is laid out at the
    // type's own level either way. A type of level 5 is bracketed when p is 5 or more and bare
    // when p is 4.
    if (level <= p) {
        out += '(';
        putType(out, level, t);  // tShow at 0 of a compound type
        out += ')';
        return;
    }
    putType(out, level, t);
}

// showType: the form itself at level p.
void putType(std::string& out, std::int32_t p, const Type& t) {
    switch (t.kind()) {
        case Type::kTset:
            out += tkeyPOWER;
            out += ' ';
            return putT(out, p, t.as<Type::Tset>().t);
        case Type::kTseq:
            putT(out, p, t.as<Type::Tseq>().t);
            out += tksymSEQ;
            return;
        case Type::kTseqp:
            putT(out, p, t.as<Type::Tseqp>().t);
            out += tksymSEQP;
            return;
        case Type::kTprod: {
            bool first = true;
            for (const Type& c : t.as<Type::Tprod>().ts) {
                if (!first) {
                    out += ' ';
                    out += tkeyPROD;
                    out += ' ';
                }
                first = false;
                // One level above p, so a product inside a product keeps its brackets and the
                // grouping stays visible.
                putT(out, inc(p), c);
            }
            return;
        }
        case Type::kTfree: {
            const auto& f = t.as<Type::Tfree>();
            out += f.name;
            out += ' ';
            out += tksymAT;
            bool first = true;
            for (const Variant& v : f.variants) {
                if (!first) {
                    out += ' ';
                    out += tksymALT;
                }
                first = false;
                // Arguments of a variant are nested at the fixed level 6, whatever p is: compound
                // types of level 6 or lower get brackets, higher ones do not.
                putCases(out, 6, v);
            }
            out += tksymDOT;
            return;
        }
        case Type::kTfun: {
            const auto& f = t.as<Type::Tfun>();
            return putFun(out, p, f.dom, tksymFUN, f.rng);
        }
        case Type::kTpfun: {
            const auto& f = t.as<Type::Tpfun>();
            return putFun(out, p, f.dom, tksymPFUN, f.rng);
        }
        case Type::kTmap: {
            const auto& f = t.as<Type::Tmap>();
            return putFun(out, p, f.dom, tksymMAP, f.rng);
        }
        case Type::kTarb:
        case Type::kTvar:
        case Type::kTenv:
        case Type::kZ:
        case Type::kB:
        // The simple forms go back to putT, which returns for each of them before it could call
        // putType again, so the two functions cannot loop.
        case Type::kTerror: return putT(out, p, t);
    }
    fatal("showType: unknown type form");
}

}  // namespace

LElem llist(const LElem& e) { return LElem::LList{List<LElem>{e}}; }
LElem lcount(const LElem& e) { return LElem::LCount{List<LElem>{e}}; }

std::string showSS(const SynSpec& s) {
    switch (s.kind()) {
        case SynSpec::kSSNull: return {};
        case SynSpec::kSSTok: return s.as<SynSpec::SSTok>().tok;
        case SynSpec::kSSSep: return s.as<SynSpec::SSSep>().sep;
    }
    fatal("showSS: unknown syntax piece");
}

std::string dispSS(const SynSpec& s) {
    // A null piece would otherwise vanish, as showSS gives an empty text for it; the underscore
    // keeps its place visible.
    if (s.kind() == SynSpec::kSSNull) return " _";
    return " " + showSS(s);
}

std::string showBinders(const List<Names>& levels) {
    std::string out;
    // The flag spans all levels, so the borders between them are lost and empty levels leave no
    // stray comma: [x,y], [], [z] gives "x,y,z".
    bool first = true;
    for (const Names& level : levels) {
        for (const Name& v : level) {
            if (!first) out += ',';
            first = false;
            out += v;
        }
    }
    return out;
}

std::string tShow(std::int32_t p, const Type& t) {
    std::string out;
    putT(out, p, t);
    return out;
}

// Unlike tShow, this puts no brackets around a compound type itself; p reaches only its
// components.
std::string showType(std::int32_t p, const Type& t) {
    std::string out;
    putType(out, p, t);
    return out;
}

std::string showCases(std::int32_t p, const Variant& v) {
    std::string out;
    putCases(out, p, v);
    return out;
}

std::string typeText(const Type& t) { return tShow(0, t); }

}  // namespace pel
