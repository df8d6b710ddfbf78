/*
 * Gives each token kind its LaTeX text and the width that line breaking counts for it. frameOf
 * supplies the fixed text or the frame around a name, and appendTokenText fills in the name and,
 * for P_THEORY_ID, the version. lenLaTeXToken builds that same text and looks it up in lengthTrie,
 * so a width depends on the exact spelling in frameOf. Changing a text there can change its width
 * although the table stays as it is.
 */
#include "latex/export/PrettyText.h"

#include <string_view>

#include "core/Unicode.h"
#include "core/Utilities.h"

namespace pel {

namespace {

// The fixed text of a token, or the frame before and after its name.
struct TokenFrame {
    std::string_view before;
    std::string_view after = {};  // used by kinds that carry a name
};

// The views point to string literals, so the returned frame stays valid for the whole run. The
// switch has no default, which lets compilers warn when a new kind has no case here.
TokenFrame frameOf(PrettyKind k) {
    switch (k) {
        case P_COMMA: return {","};
        case P_PAREN_START: return {"("};
        case P_PAREN_END: return {")"};
        case P_UNIV_START: return {"["};
        case P_UNIV_END: return {"]"};
        case P_SUB_START: return {"["};
        case P_SUB_END: return {"]"};
        case P_SET_START: return {"\\{"};
        case P_SET_END: return {"\\}"};
        case P_MAPSTO_START: return {"\\{"};
        case P_MAPSTO_END: return {"\\}"};
        // The trailing blank ends the LaTeX command name. Without it a following letter would be
        // read as part of the command, as in \ffunx.
        case P_MAP: return {"\\ffun "};
        case P_MAPSTO: return {"\\mapsto "};
        case P_SEQ_START: return {"\\langle "};
        case P_SEQ_END: return {"\\rangle "};
        case P_SEP_SLASH: return {"/"};
        case P_SEP_PIPE: return {"|"};
        case P_SEMICOLON: return {";"};
        case P_AT: return {"@"};
        case P_POINT: return {"."};
        case P_LDATA: return {"\\ldata"};
        case P_RDATA: return {"\\rdata"};
        case P_TRUE: return {"True"};
        case P_FALSE: return {"False"};
        case P_HOLDS: return {"::="};
        case P_HASTYPE: return {":"};
        // The two ampersands are LaTeX column separators: name, colon and type land in three
        // columns. P_JDEFS and P_JNAMES below are built the same way, while P_HASTYPE is the plain
        // colon.
        case P_JHASTYPE: return {"& : &"};
        case P_BOOL: return {"\\bool "};
        case P_INTEGER: return {"\\num "};
        case P_TARB: return {"\\arb "};
        case P_TENV: return {"\\Env "};
        case P_LAMBDA: return {"\\lambda "};
        case P_IF: return {"\\IF "};
        case P_THEN: return {"\\THEN "};
        case P_ELSE: return {"\\ELSE "};
        case P_NOT: return {"\\lnot "};
        case P_SET: return {"\\power "};
        case P_SEQ: return {"\\seq "};
        case P_SEQP: return {"\\seq_1 "};
        case P_EQUALS: return {"="};
        case P_AND: return {"\\land "};
        case P_OR: return {"\\lor "};
        // The same text as P_INT_CHOICE, so a kind can't be recovered from its text. The set and
        // mapsto braces also share theirs.
        case P_NDC: return {"\\intchoice "};
        case P_SEQCOMP: return {"\\seqcomp "};
        case P_EXT_CHOICE: return {"\\extchoice "};
        case P_INT_CHOICE: return {"\\intchoice "};
        case P_GUARD: return {"\\amp "};
        case P_EQUIV: return {"\\equiv "};
        case P_IMPLIES: return {"\\implies "};
        case P_RFDBY: return {"\\refinedby "};
        case P_CROSS: return {"\\cross "};
        case P_FUN: return {"\\fun "};
        case P_PFUN: return {"\\pfun "};
        case P_FORALL: return {"\\forall "};
        case P_EXISTS: return {"\\exists "};
        case P_EXISTS1: return {"\\exists_1 "};
        case P_PAPP: return {"\\papp "};
        case P_LHD: return {"\\lhd "};
        case P_RHD: return {"\\rhd "};
        case P_OBS: return {"\\obs "};
        case P_DEFD: return {"\\Defd "};
        case P_ELAMBDA: return {"\\elambda "};
        case P_PLAMBDA: return {"\\plambda "};
        case P_MATHMODE: return {"$$"};
        case P_PR_IMP: return {"\\IMP"};
        case P_PR_EQV: return {"\\EQV"};
        case P_PR_PMI: return {"\\PMI"};
        case P_REDUCE: return {"Reduce to True."};
        case P_LHS2RHS: return {"Transform left-hand side into right-hand."};
        case P_RHS2LHS: return {"Transform right-hand side into left hand."};
        case P_REDUCE_2: return {"Reduce both sides to the same."};
        case P_LAWRED: return {"Reduce Law to Goal : "};
        case P_ASSUME: return {"Assume antecedents, "};
        case P_ST_PRED: return {"&&"};
        // Ends the current row and then skips two columns, where P_ST_PRED only skips the columns.
        case P_SST_PRED: return {"\\\\&&"};
        case P_QED: return {"\\qed "};
        // The name follows the backslash directly, so foo gives \foo with no blank or brace to end
        // it.
        case P_MACRO: return {"\\", ""};
        case P_QVARSEP: return {"\\qvarsep "};
        case P_QVAR: return {"\\qvar{", "}"};
        case P_QQVARLIST: return {"\\qqvarlist{", "}"};
        case P_QQVAR: return {"\\qqvar{", "}"};
        case P_BEGIN: return {"\\begin{", "}"};
        case P_END: return {"\\end{", "}"};
        case P_PROOFNAME: return {"\\ProofName{", "}"};
        case P_EVARNAME: return {"\\evarname{", "}"};
        case P_THEORY_ID: return {"\\theoryNameVersion{", "}"};
        case P_JDEFS: return {"& \\defs &"};
        case P_JNAMES: return {"& \\names &"};
        case P_PROPNAME: return {"\\propname{", "}"};
        case P_TVARNAME: return {"", ""};
        case P_TFREENAME: return {"\\tfreename{", "}"};
    }
    // Reached only when k equals none of the kinds listed above.
    fatal("tokenToString: no such token kind");
}

}  // namespace

void appendTokenText(std::string& out, const PrettyToken& t) {
    const TokenFrame f = frameOf(t.kind);
    out += f.before;
    // A kind without a name stops here and its after part is not read, so its whole text must
    // stand in before.
    if (!carriesName(t.kind)) return;
    out += t.name;
    out += f.after;
    // The version forms a second brace group, so it has to come after the brace that closes the
    // name.
    if (t.kind == P_THEORY_ID) {
        out += '{';
        out += std::to_string(t.version);
        out += '}';
    }
}

std::string tokenToString(const PrettyToken& t) {
    std::string out;
    appendTokenText(out, t);
    return out;
}

const Trie<std::int32_t>& lengthTrie() {
    // A function-local static is built on the first call, and the language makes that
    // initialisation thread-safe. The reference returned stays valid afterwards.
    static const Trie<std::int32_t> table = lbuild(TrieEntries<std::int32_t>{
        {"\\mapsto", 2},  {"\\lambda", 2},        {"\\IF", 2},       {"\\THEN", 5},    {"\\ELSE", 4},
        {"\\lnot", 2},    {"\\land", 2},          {"\\lor", 2},      {"\\seqcomp", 1}, {"\\intchoice", 2},
        {"\\extchoice", 2}, {"\\amp", 2},         {"\\Bool", 2},     {"\\integer", 2}, {"\\power", 2},
        {"\\seq", 4},     {"\\arbitarytype", 2},  {"\\enviromenttype", 4}, {"\\equiv", 2}, {"\\cross", 2},
        {"\\fun", 3},     {"\\forall", 2},        {"\\exists", 2},   {"\\exists_1", 3}, {"\\IMP", 5},
        {"\\EQV", 5},     {"\\PMI", 5},           {"$$", 0},         {"&&", 0},        {"\\\\&&", 0},
        {"\\qed", 3},
    });
    return table;
}

std::int64_t lenLaTeXToken(const PrettyToken& t) {
    // Must come before the text is measured: P_BEGIN with the name laws would otherwise count the
    // 12 characters of \begin{laws}.
    if (t.kind == P_BEGIN || t.kind == P_END || t.kind == P_PROOFNAME) return 0;
    // Only the name counts, not the command around it: x1 has width 2, although \evarname{x1} has
    // 13 characters.
    if (t.kind == P_EVARNAME) return static_cast<std::int64_t>(utf8Length(t.name));
    const std::string text = tokenToString(t);
    // The whole text has to equal a key, including any trailing blank. \IMP is found and counts 5
    // instead of its 4 characters. The condition tests whether an entry exists, not its value, so
    // the 0 stored for && is used as well.
    if (const auto w = tlookup(lengthTrie(), text)) return *w;
    return static_cast<std::int64_t>(utf8Length(text));
}

}  // namespace pel
