// Writers of types, variants, quantifier lists, syntax pieces, precedence
// entries, match types and tidy specifications; the prover-name scrambler.
#include <functional>

#include "core/Utilities.h"
#include "persist/Writers.h"

namespace pel {

using namespace codes;

// Writes a type in postfix order: the parts go out first, by recursion, and the code that joins
// them goes last. A kTfun from kZ to kB gives codeZ, codeB, codeTfun. Nothing here labels the
// parts, so the order of the calls is the format: swapping dom and rng would describe a different
// type.
void exportType(TokenSink& s, const Type& t) {
    switch (t.kind()) {
    case Type::kTarb: s.build(codeTarb); return;
    case Type::kTvar: s.push(t.as<Type::Tvar>().name); s.build(codeTvar); return;
    case Type::kTset: exportType(s, t.as<Type::Tset>().t); s.build(codeTset); return;
    case Type::kTseq: exportType(s, t.as<Type::Tseq>().t); s.build(codeTseq); return;
    case Type::kTseqp: exportType(s, t.as<Type::Tseqp>().t); s.build(codeTseqp); return;
    case Type::kTprod: exportList(s, exportType, t.as<Type::Tprod>().ts); s.build(codeTprod); return;
    case Type::kTfree: {
        const auto& f = t.as<Type::Tfree>();
        s.push(f.name);
        // The variants lead back into exportType through exportTV, so a free type can nest other
        // types to any depth.
        exportList(s, exportTV, f.variants);
        s.build(codeTfree);
        return;
    }
    case Type::kTfun: {
        const auto& f = t.as<Type::Tfun>();
        // Both loads start before the first write, so rng can arrive while dom is still being
        // written. They affect timing only; the output is the same without them.
        prefetchValue(f.dom);
        prefetchValue(f.rng);
        exportType(s, f.dom);
        exportType(s, f.rng);
        s.build(codeTfun);
        return;
    }
    case Type::kTpfun: {
        const auto& f = t.as<Type::Tpfun>();
        exportType(s, f.dom);
        exportType(s, f.rng);
        s.build(codeTpfun);
        return;
    }
    case Type::kTmap: {
        const auto& f = t.as<Type::Tmap>();
        exportType(s, f.dom);
        exportType(s, f.rng);
        s.build(codeTmap);
        return;
    }
    case Type::kTenv: s.build(codeTenv); return;
    case Type::kZ: s.build(codeZ); return;
    case Type::kB: s.build(codeB); return;
    case Type::kTerror: s.push(t.as<Type::Terror>().msg); s.build(codeTerror); return;
    }
    // Each case above returns, so only a kind with no case of its own gets here.
    fatal("exportType: impossible type form");
}

// Calls exportType for the arguments and is called by it for kTfree, so the two recurse into each
// other. A variant without arguments still writes its empty list before codeTV.
void exportTV(TokenSink& s, const Variant& v) {
    s.push(v.name);
    exportList(s, exportType, v.args);
    s.build(codeTV);
}

void exportQVars(TokenSink& s, const QVars& q) { exportQVarsOf(s, q.vars.vec(), q.lvars.vec(), std::identity{}); }

// The null piece is a bare code, while the other two push one string before theirs.
void exportSS(TokenSink& s, const SynSpec& ss) {
    switch (ss.kind()) {
    case SynSpec::kSSNull: s.build(codeSSNull); return;
    case SynSpec::kSSTok: s.push(ss.as<SynSpec::SSTok>().tok); s.build(codeSSTok); return;
    case SynSpec::kSSSep: s.push(ss.as<SynSpec::SSSep>().sep); s.build(codeSSSep); return;
    }
    fatal("exportSS: impossible syntax piece");
}

void exportOP(TokenSink& s, const Precs& p) {
    s.num(p.prec);
    // The cast puts the enumerator's numeric value into the output, so renumbering the enumerators
    // would change the meaning of saved data. A left-associative entry of precedence 5 gives 5, 1,
    // codePrecs.
    s.num(static_cast<std::int32_t>(p.assoc));  // 0 none, 1 left, 2 right
    s.build(codePrecs);
}

// Each match type has its own code, so the output doesn't depend on the numeric values of the
// enumerators, as the associativity in exportOP does.
void exportMT(TokenSink& s, MatchType m) {
    switch (m) {
    case MatchType::All: s.build(codeAll); return;
    case MatchType::LEqv: s.build(codeLEqv); return;
    case MatchType::REqv: s.build(codeREqv); return;
    case MatchType::Ante: s.build(codeAnte); return;
    case MatchType::Cnsq: s.build(codeCnsq); return;
    case MatchType::LCEqv: s.build(codeLCEqv); return;
    case MatchType::RCEqv: s.build(codeRCEqv); return;
    case MatchType::TREqv: s.build(codeTREqv); return;
    }
    fatal("exportMT: impossible match type");
}

void exportTS(TokenSink& s, TidySpec t) {
    switch (t) {
    case TidySpec::Tflt: s.build(codeTflt); return;
    case TidySpec::Tsrt: s.build(codeTsrt); return;
    case TidySpec::Trdp: s.build(codeTrdp); return;
    case TidySpec::Tsf: s.build(codeTsf); return;
    case TidySpec::Tall: s.build(codeTall); return;
    }
    fatal("exportTS: impossible tidy specification");
}

// Rotates ASCII letters by 13 places on a copy and keeps their case; digits, spaces and other
// characters pass unchanged. The remainder wraps the second half of the alphabet: 'p' is 15, 15 +
// 13 = 28, 28 % 26 = 2, which is 'c'.
std::string twiddleup(const std::string& name) {
    std::string out = name;
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>('a' + (c - 'a' + 13) % 26);
        else if (c >= 'A' && c <= 'Z') c = static_cast<char>('A' + (c - 'A' + 13) % 26);
    }
    return out;
}

// Two rotations by 13 make a full turn of 26, so the same function undoes itself: 'p' becomes 'c'
// and then 'p' again. With another shift this would need a body of its own.
std::string twiddledown(const std::string& name) { return twiddleup(name); }

std::string dumpQuant(const QVars& q) { return exportIt(exportQVars, q); }
std::string dumpMT(MatchType m) { return exportIt(exportMT, m); }
std::string dumpTS(TidySpec t) { return exportIt(exportTS, t); }

}  // namespace pel
