/*
 * Turns terms into an indented text tree, one node per line, with children one column deeper than
 * their parent in most forms. The put functions in the unnamed namespace do the work: each appends
 * to a buffer passed down by reference, and they call one another as the term's fields require.
 * The public functions create an empty string, run one put function on it and return the result.
 * Since a node's printer emits the line break before its own text, callers add none, and the
 * output of a term normally starts with a newline. Focused predicates get a separate layout, but
 * only at the root and only through debugPshow.
 */
#include "core/Debug.h"

#include "core/TermParts.h"
#include "core/Unicode.h"

namespace pel {

namespace {

// The printers append to one buffer, so that a large term costs time linear
// in the size of its text.

void putHdr(std::string& out, std::int32_t n) {
    // The break comes before the text, so a node can be appended straight after its parent's line.
    // Nothing ends the last line.
    out += '\n';
    // Zero or a negative indent adds no spaces; without the test a negative n would convert to a
    // huge unsigned count. Indentation is part of the text size: a chain of 2000 nested nodes
    // starting at column 0 needs 0 + 1 + ... + 1999 = 1,999,000 spaces.
    if (n > 0) out.append(static_cast<std::size_t>(n), ' ');
}

// The parameter is 64 bits wide so that 32-bit fields, code points and container sizes can all go
// through it.
void putInt(std::string& out, std::int64_t i) { out += std::to_string(i); }

// Writes a name as printable ASCII between double quotes, whatever bytes it holds. An empty name
// gives just the two quotes.
void putQuoted(std::string& out, const Name& n) {
    out += '"';
    std::size_t pos = 0;
    while (pos < n.size()) {
        // The decoder advances pos past what it read; the loop has no other step, so its progress
        // depends on this.
        const char32_t c = decodeUtf8At(n, pos);
        if (c == U'"' || c == U'\\') {
            // Both characters are ASCII, so narrowing to char loses nothing. The backslash keeps
            // an inner quote from reading as the end of the name.
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c <= 0x7E) {
            out += static_cast<char>(c);
        } else {
            // A byte that was not well-formed UTF-8 shows as the byte's value.
            out += '\\';
            // Values are decimal: a newline becomes \10 and U+00E9 becomes \233. A stray byte
            // 0xFF, decoded as 0xDCFF, has 0xDC00 taken off and becomes \255.
            putInt(out, isByteEscape(c) ? static_cast<std::int64_t>(c - 0xDC00) : static_cast<std::int64_t>(c));
        }
    }
    out += '"';
}

// The names x and y give ["x","y"], and an empty list gives []. No line break is added, so the
// list can sit in the middle of a node's line.
void putNameList(std::string& out, const Names& ns) {
    out += '[';
    bool first = true;
    for (const Name& n : ns) {
        if (!first) out += ',';
        first = false;
        putQuoted(out, n);
    }
    out += ']';
}

// Joins names with commas but adds neither quotes nor escapes, unlike putNameList. The callers
// write the surrounding brackets, as in PSETC[P,Q].
void putPlainNames(std::string& out, const Names& ns) {
    bool first = true;
    for (const Name& n : ns) {
        if (!first) out += ',';
        first = false;
        out += n;
    }
}

// Levels keep their stored order, innermost first. A positive context with x bound innermost and y
// outside it prints as (+ve,[["x"],["y"]]); the null context prints as (+ve,[]).
void putFocusCtxt(std::string& out, const FocusCtxt& c) {
    out += '(';
    out += showPolarity(c.pol);
    out += ",[";
    bool first = true;
    for (const Names& ns : c.bound) {
        if (!first) out += ',';
        first = false;
        putNameList(out, ns);
    }
    out += "])";
}

// Prints only the child indices of a path, from the root down to the focus, which reverses the
// stored order. Works for both ancestor types because it needs nothing but their index field.
template <class Anc>
void putPath(std::string& out, const ConsList<Anc>& path) {
    // The copy into a List gives access by position, which the backward walk below needs.
    const List<Anc> entries = path.toList();
    out += '[';
    // The test reads i before lowering it, so the unsigned counter stops cleanly at zero and an
    // empty path prints []. Stored indices 2, 1, 3, nearest parent first, come out as [3,1,2].
    for (std::size_t i = entries.size(); i-- > 0;) {
        putInt(out, entries[i].index);
        if (i > 0) out += ',';
    }
    out += ']';
}

// Stays on the current line, so it takes no indent. The REST part appears only when there are list
// variables: x with list variable xs gives QVARS ["x"] REST:["xs"].
void putQ(std::string& out, const QVars& q) {
    out += "QVARS ";
    putNameList(out, q.vars);
    if (!q.lvars.empty()) {
        out += " REST:";
        putNameList(out, q.lvars);
    }
}

// Declared early because types and variants contain each other: a free type prints its variants
// through putF, which prints their argument types through putT.
void putT(std::string& out, std::int32_t n, const Type& t);

void putF(std::string& out, std::int32_t n, const Variant& v) {
    putHdr(out, n);
    out += "CONS ";
    out += v.name;
    for (const Type& a : v.args) putT(out, n + 1, a);
}

// Recursion follows the nesting of the type, one call per level. The switch has no default, so a
// kind without a case would leave only its line break and indent in the output.
void putT(std::string& out, std::int32_t n, const Type& t) {
    putHdr(out, n);
    const std::int32_t m = n + 1;
    switch (t.kind()) {
        case Type::kTarb: out += "TARB"; break;
        case Type::kTvar: out += "TVAR "; out += t.as<Type::Tvar>().name; break;
        case Type::kTset: out += "TSET"; putT(out, m, t.as<Type::Tset>().t); break;
        case Type::kTseq: out += "TSEQ"; putT(out, m, t.as<Type::Tseq>().t); break;
        case Type::kTseqp: out += "TSEQP"; putT(out, m, t.as<Type::Tseqp>().t); break;
        case Type::kTprod:
            out += "TPROD";
            for (const Type& x : t.as<Type::Tprod>().ts) putT(out, m, x);
            break;
        // Variants become children of the free type, and their argument types go one column deeper
        // again: with TFREE at column 0, CONS is at 1 and its arguments are at 2.
        case Type::kTfree: {
            const auto& f = t.as<Type::Tfree>();
            out += "TFREE ";
            out += f.name;
            for (const Variant& v : f.variants) putF(out, m, v);
            break;
        }
        case Type::kTfun: {
            const auto& f = t.as<Type::Tfun>();
            out += "TFUN";
            putT(out, m, f.dom);
            putT(out, m, f.rng);
            break;
        }
        case Type::kTpfun: {
            const auto& f = t.as<Type::Tpfun>();
            out += "TPFUN";
            putT(out, m, f.dom);
            putT(out, m, f.rng);
            break;
        }
        case Type::kTmap: {
            const auto& f = t.as<Type::Tmap>();
            out += "TMAP";
            putT(out, m, f.dom);
            putT(out, m, f.rng);
            break;
        }
        case Type::kTenv: out += "TENV"; break;
        case Type::kZ: out += "TINT"; break;
        case Type::kB: out += "TBOOL"; break;
        // The message goes out unescaped on the node's own line, and the type carried with the
        // error follows as a child.
        case Type::kTerror: {
            const auto& e = t.as<Type::Terror>();
            out += "TERROR ";
            out += e.msg;
            putT(out, m, e.t);
            break;
        }
    }
}

void putSS(std::string& out, std::int32_t n, const SynSpec& s) {
    putHdr(out, n);
    switch (s.kind()) {
        case SynSpec::kSSNull: out += "SSNULL"; break;
        case SynSpec::kSSTok: out += "SSTOK "; out += s.as<SynSpec::SSTok>().tok; break;
        case SynSpec::kSSSep: out += "SSSEP "; out += s.as<SynSpec::SSSep>().sep; break;
    }
}

// Expressions and predicates need each other: comprehensions, conditionals and THE hold
// predicates, while observations and substitutions inside predicates hold expressions. The
// construct elements printed by putL can hold either.
void putE(std::string& out, std::int32_t n, const Expr& e);
void putP(std::string& out, std::int32_t n, const Pred& p);

// Shared layout for both substitution sorts; put is the printer for the replacement type, putE or
// putP. With n = 0 the head is at column 0, SINGLE and MULTI at 1, variable names at 2 and
// replacements at 5.
template <class R, class Put>
void putSubst(std::string& out, std::int32_t n, const char* head, const Substn<R>& s, Put put) {
    putHdr(out, n);
    out += head;
    // The focus marker follows the @ that ends the head text, so a substitution whose replacements
    // hold no focus shows @0.
    putInt(out, s.focus);
    auto entries = [&](const List<std::pair<Name, R>>& xs) {
        for (const auto& [v, r] : xs) {
            putHdr(out, n + 2);
            out += v;
            out += "  |->";
            // The replacement starts a line of its own, because its printer begins with a break;
            // the arrow therefore ends the variable's line.
            put(out, n + 5, r);
        }
    };
    // Both headings appear even when their lists are empty, which keeps ordinary and list
    // replacements distinguishable.
    putHdr(out, n + 1);
    out += "SINGLE";
    entries(s.vsubs);
    putHdr(out, n + 1);
    out += "MULTI";
    entries(s.lsubs);
}

void putES(std::string& out, std::int32_t n, const ESubst& s) { putSubst(out, n, "E-SUBSTN@", s, putE); }
void putPS(std::string& out, std::int32_t n, const PSubst& s) { putSubst(out, n, "P-SUBSTN@", s, putP); }

// A maplet has no node of its own. It adds two sibling lines at the same indent, DOM and then RNG,
// each with its expression one column deeper, so a map with two maplets shows DOM, RNG, DOM, RNG.
void putM(std::string& out, std::int32_t n, const std::pair<Expr, Expr>& m) {
    putHdr(out, n);
    out += "DOM";
    putE(out, n + 1, m.first);
    putHdr(out, n);
    out += "RNG";
    putE(out, n + 1, m.second);
}

void putL(std::string& out, std::int32_t n, const LElem& el) {
    putHdr(out, n);
    const std::int32_t m = n + 1;
    switch (el.kind()) {
        case LElem::kLVar: out += "LVAR "; out += el.as<LElem::LVar>().name; break;
        case LElem::kLType: out += "LTYPE"; putT(out, m, el.as<LElem::LType>().t); break;
        case LElem::kLExpr: out += "LEXPR"; putE(out, m, el.as<LElem::LExpr>().e); break;
        case LElem::kLPred: out += "LPRED"; putP(out, m, el.as<LElem::LPred>().p); break;
        case LElem::kLList:
            out += "LLIST";
            for (const LElem& x : el.as<LElem::LList>().elems) putL(out, m, x);
            break;
        case LElem::kLCount:
            out += "LCOUNT";
            for (const LElem& x : el.as<LElem::LCount>().elems) putL(out, m, x);
            break;
    }
}

// Here n is the column of the elements themselves, so callers pass the child indent. An empty list
// adds nothing, leaving the parent's tag alone on its line.
void putEs(std::string& out, std::int32_t n, const List<Expr>& es) {
    for (const Expr& x : es) putE(out, n, x);
}
void putPs(std::string& out, std::int32_t n, const List<Pred>& ps) {
    for (const Pred& x : ps) putP(out, n, x);
}

// Each case writes its tag and any scalar fields on the current line before printing children,
// since the first child starts a new line. The case label fixes which alternative the as call may
// read, so the two must agree.
void putE(std::string& out, std::int32_t n, const Expr& e) {
    putHdr(out, n);
    const std::int32_t m = n + 1;
    switch (e.kind()) {
        case Expr::kT: out += "T"; break;
        case Expr::kF: out += "F"; break;
        case Expr::kNum: out += "NUM "; putInt(out, e.as<Expr::Num>().n); break;
        case Expr::kVar: out += "VAR "; out += e.as<Expr::Var>().name; break;
        case Expr::kProd: out += "PROD"; putEs(out, m, e.as<Expr::Prod>().es); break;
        case Expr::kApp: {
            const auto& x = e.as<Expr::App>();
            out += "APP ";
            out += x.fn;
            putE(out, m, x.arg);
            break;
        }
        // Precedence comes before the operator name, although the fields are stored the other way
        // round.
        case Expr::kBin: {
            const auto& x = e.as<Expr::Bin>();
            out += "BIN ";
            putInt(out, x.prec);
            out += ' ';
            out += x.op;
            putE(out, m, x.left);
            putE(out, m, x.right);
            break;
        }
        case Expr::kEqual: {
            const auto& x = e.as<Expr::Equal>();
            out += "EQUAL";
            putE(out, m, x.left);
            putE(out, m, x.right);
            break;
        }
        case Expr::kSet: out += "SET"; putEs(out, m, e.as<Expr::Set>().es); break;
        case Expr::kSetc: {
            const auto& x = e.as<Expr::Setc>();
            out += "SETC";
            putQ(out, x.qs);
            putP(out, m, x.rng);
            putE(out, m, x.body);
            break;
        }
        case Expr::kSeq: out += "SEQ"; putEs(out, m, e.as<Expr::Seq>().es); break;
        case Expr::kSeqc: {
            const auto& x = e.as<Expr::Seqc>();
            out += "SEQC";
            putQ(out, x.qs);
            putP(out, m, x.rng);
            putE(out, m, x.body);
            break;
        }
        case Expr::kMap:
            out += "MAP";
            for (const auto& ml : e.as<Expr::Map>().maplets) putM(out, m, ml);
            break;
        case Expr::kCond: {
            const auto& x = e.as<Expr::Cond>();
            out += "COND";
            putP(out, m, x.cond);
            putE(out, m, x.then);
            putE(out, m, x.els);
            break;
        }
        case Expr::kBuild: {
            const auto& x = e.as<Expr::Build>();
            out += "BUILD ";
            out += x.name;
            putEs(out, m, x.args);
            break;
        }
        case Expr::kThe: {
            const auto& x = e.as<Expr::The>();
            out += "THE ";
            putQ(out, x.qs);
            putP(out, m, x.rng);
            putP(out, m, x.body);
            break;
        }
        case Expr::kEvar: out += "EVAR "; out += e.as<Expr::Evar>().name; break;
        case Expr::kEabs: {
            const auto& x = e.as<Expr::Eabs>();
            out += "EABS ";
            putQ(out, x.qs);
            putE(out, m, x.body);
            break;
        }
        // The substitution is printed before the expression it applies to, the reverse of the
        // field order.
        case Expr::kEsub: {
            const auto& x = e.as<Expr::Esub>();
            out += "ESUB ";
            putES(out, m, x.sub);
            putE(out, m, x.e);
            break;
        }
        case Expr::kEerror: out += "EERROR "; out += e.as<Expr::Eerror>().msg; break;
        case Expr::kEfocus: {
            const auto& x = e.as<Expr::Efocus>();
            out += "EFOCUS@";
            putPath(out, x.path);
            putE(out, 0, x.focus);
            break;
        }
    }
}

// Serves the three quantifiers whose fields are named qs, rng and body. It receives the node's own
// indent and adds one itself, so callers pass n; passing m would push the children two columns in.
// The range is printed even when it is TRUE.
template <class Q>
void putQuant(std::string& out, std::int32_t n, const char* head, const Q& x) {
    out += head;
    putQ(out, x.qs);
    putP(out, n + 1, x.rng);
    putP(out, n + 1, x.body);
}

// Follows the same scheme as putE. Because printing is recursive, stack use grows with nesting
// depth, which is what the readers' limit kMaxTermDepth keeps bounded for terms that were read in.
void putP(std::string& out, std::int32_t n, const Pred& p) {
    putHdr(out, n);
    const std::int32_t m = n + 1;
    switch (p.kind()) {
        case Pred::kTRUE: out += "TRUE"; break;
        case Pred::kFALSE: out += "FALSE"; break;
        case Pred::kObs: {
            const auto& x = p.as<Pred::Obs>();
            out += "OBS ";
            putT(out, m, x.ty);
            putE(out, m, x.e);
            break;
        }
        case Pred::kDefd: {
            const auto& x = p.as<Pred::Defd>();
            out += "DEFD ";
            putT(out, m, x.ty);
            putE(out, m, x.e);
            break;
        }
        // Keeps the field order, so of the two types printed the one before the expression is ty
        // and the one after it is asserted.
        case Pred::kTypeOf: {
            const auto& x = p.as<Pred::TypeOf>();
            out += "TYPEOF ";
            putT(out, m, x.ty);
            putE(out, m, x.e);
            putT(out, m, x.asserted);
            break;
        }
        case Pred::kNot: out += "NOT"; putP(out, m, p.as<Pred::Not>().p); break;
        case Pred::kAnd: out += "AND"; putPs(out, m, p.as<Pred::And>().ps); break;
        case Pred::kOr: out += "OR"; putPs(out, m, p.as<Pred::Or>().ps); break;
        case Pred::kImp: {
            const auto& x = p.as<Pred::Imp>();
            out += "IMP";
            putP(out, m, x.left);
            putP(out, m, x.right);
            break;
        }
        case Pred::kEqv: {
            const auto& x = p.as<Pred::Eqv>();
            out += "EQV";
            putP(out, m, x.left);
            putP(out, m, x.right);
            break;
        }
        case Pred::kForall: putQuant(out, n, "FORALL ", p.as<Pred::Forall>()); break;
        case Pred::kExists: putQuant(out, n, "EXISTS ", p.as<Pred::Exists>()); break;
        case Pred::kExists1: putQuant(out, n, "EXISTS1 ", p.as<Pred::Exists1>()); break;
        case Pred::kUniv: out += "UNIV"; putP(out, m, p.as<Pred::Univ>().p); break;
        // As with ESUB, the substitution comes first and the predicate it acts on second.
        case Pred::kSub: {
            const auto& x = p.as<Pred::Sub>();
            out += "SUB";
            putES(out, m, x.sub);
            putP(out, m, x.p);
            break;
        }
        // The quotes mark where the name ends, but the name inside them is not escaped.
        case Pred::kPvar:
            out += "PVAR '";
            out += p.as<Pred::Pvar>().name;
            out += '\'';
            break;
        case Pred::kIf: {
            const auto& x = p.as<Pred::If>();
            out += "IF";
            putP(out, m, x.cond);
            putP(out, m, x.then);
            putP(out, m, x.els);
            break;
        }
        case Pred::kNDC: {
            const auto& x = p.as<Pred::NDC>();
            out += "NDC";
            putP(out, m, x.left);
            putP(out, m, x.right);
            break;
        }
        case Pred::kRfdBy: {
            const auto& x = p.as<Pred::RfdBy>();
            out += "RFDBY";
            putP(out, m, x.left);
            putP(out, m, x.right);
            break;
        }
        // Elements and syntax pieces are siblings at the same indent with nothing between the two
        // groups. Their tags tell them apart: elements begin with L, syntax pieces with SS.
        case Pred::kLang: {
            const auto& x = p.as<Pred::Lang>();
            out += "LANG ";
            out += x.name;
            out += ' ';
            putInt(out, x.prec);
            for (const LElem& el : x.elems) putL(out, m, el);
            for (const SynSpec& s : x.syn) putSS(out, m, s);
            break;
        }
        case Pred::kPset: out += "PSET"; putPs(out, m, p.as<Pred::Pset>().ps); break;
        case Pred::kPsetc: {
            const auto& x = p.as<Pred::Psetc>();
            out += "PSETC[";
            putPlainNames(out, x.pvs);
            out += ']';
            putP(out, m, x.rng);
            putP(out, m, x.body);
            break;
        }
        case Pred::kPforall: {
            const auto& x = p.as<Pred::Pforall>();
            out += "PFORALL[";
            putPlainNames(out, x.pvs);
            out += ']';
            putP(out, m, x.body);
            break;
        }
        case Pred::kPexists: {
            const auto& x = p.as<Pred::Pexists>();
            out += "PEXISTS[";
            putPlainNames(out, x.pvs);
            out += ']';
            putP(out, m, x.body);
            break;
        }
        case Pred::kPsub: {
            const auto& x = p.as<Pred::Psub>();
            out += "PSUB";
            putPS(out, m, x.sub);
            putP(out, m, x.p);
            break;
        }
        case Pred::kPeabs: {
            const auto& x = p.as<Pred::Peabs>();
            out += "PEABS ";
            out += x.var;
            putP(out, m, x.body);
            break;
        }
        case Pred::kPpabs: {
            const auto& x = p.as<Pred::Ppabs>();
            out += "PPABS ";
            out += x.var;
            putP(out, m, x.body);
            break;
        }
        case Pred::kPapp: {
            const auto& x = p.as<Pred::Papp>();
            out += "PAPP";
            putP(out, m, x.fn);
            putP(out, m, x.arg);
            break;
        }
        case Pred::kPerror: out += "PERROR "; out += p.as<Pred::Perror>().msg; break;
        // Shows the path as indices, then the context, then the focused predicate alone; the
        // parents held in the path are not printed. This form is used for a focus met inside a
        // larger term, or at the root when called through dbgPshow.
        case Pred::kPfocus: {
            const auto& x = p.as<Pred::Pfocus>();
            out += "PFOCUS@";
            putPath(out, x.path);
            out += '|';
            putFocusCtxt(out, x.ctx);
            putP(out, m, x.focus);
            break;
        }
    }
}

}  // namespace

// Returns just the line start that nodes use: hdr(3) is a newline and three spaces.
std::string hdr(std::int32_t n) {
    std::string out;
    putHdr(out, n);
    return out;
}

std::string dbgQuote(const Name& n) {
    std::string out;
    putQuoted(out, n);
    return out;
}

std::string dbgNameList(const Names& ns) {
    std::string out;
    putNameList(out, ns);
    return out;
}

std::string dbgFocusCtxt(const FocusCtxt& c) {
    std::string out;
    putFocusCtxt(out, c);
    return out;
}

std::string dbgTshow(std::int32_t n, const Type& t) {
    std::string out;
    putT(out, n, t);
    return out;
}

std::string debugTshow(const Type& t) { return dbgTshow(0, t); }

std::string dbgFshow(std::int32_t n, const Variant& v) {
    std::string out;
    putF(out, n, v);
    return out;
}

// The indent is accepted but unused, because quantifier variables are printed without a line
// break.
std::string dbgQshow(std::int32_t, const QVars& q) {
    std::string out;
    putQ(out, q);
    return out;
}

std::string debugQshow(const QVars& q) { return dbgQshow(0, q); }

std::string dbgSSshow(std::int32_t n, const SynSpec& s) {
    std::string out;
    putSS(out, n, s);
    return out;
}

std::string dbgEshow(std::int32_t n, const Expr& e) {
    std::string out;
    putE(out, n, e);
    return out;
}

std::string dbgPshow(std::int32_t n, const Pred& p) {
    std::string out;
    putP(out, n, p);
    return out;
}

std::string debugEshow(const Expr& e) { return dbgEshow(0, e); }

// A focused predicate at the root gets a summary of its position; anything else prints as an
// ordinary tree. The summary starts with its title, not with a newline.
std::string debugPshow(const Pred& p) {
    const auto* f = p.get<Pred::Pfocus>();
    if (!f) return dbgPshow(0, p);
    std::string out;
    // No ancestors means the focus is the whole predicate, so it is printed directly. Returning
    // here also guarantees a non-empty path for the back() call below.
    if (f->path.empty()) {
        out = "FOCUSSED-PRED, top-level";
        putP(out, 2, f->focus);
        return out;
    }
    out = "FOCUSSED-PRED, depth= ";
    putInt(out, static_cast<std::int64_t>(f->path.size()));
    out += "\n ";
    bool first = true;
    // Entries run from the nearest parent outwards, the opposite direction to putPath. Each one
    // shows the parent's label, the child index taken and that entry's context, in the form
    // label.index|(polarity,[...]).
    for (const PAncestor& a : f->path) {
        if (!first) out += ',';
        first = false;
        out += predNPart(a.parent);
        out += '.';
        putInt(out, a.index);
        out += '|';
        putFocusCtxt(out, a.ctx);
    }
    // The last entry is the outermost ancestor, so the tree printed is the one stored at the top
    // of the path, not the focus itself.
    putP(out, 2, f->path.back().parent);
    return out;
}

std::string dbgESshow(std::int32_t n, const ESubst& s) {
    std::string out;
    putES(out, n, s);
    return out;
}

std::string dbgPSshow(std::int32_t n, const PSubst& s) {
    std::string out;
    putPS(out, n, s);
    return out;
}

std::string dbgMshow(std::int32_t n, const std::pair<Expr, Expr>& maplet) {
    std::string out;
    putM(out, n, maplet);
    return out;
}

std::string dbgLshow(std::int32_t n, const LElem& el) {
    std::string out;
    putL(out, n, el);
    return out;
}

// These overloads give one name for dumping any of the listed sorts, starting at column 0.
std::string dshow(const Type& t) { return debugTshow(t); }
std::string dshow(const Expr& e) { return debugEshow(e); }
std::string dshow(const Pred& p) { return debugPshow(p); }
std::string dshow(const QVars& q) { return debugQshow(q); }
// The argument is ignored: every side condition yields the same text, so this output cannot be
// used to tell two of them apart.
std::string dshow(const SideCond&) { return "SC"; }

}  // namespace pel
