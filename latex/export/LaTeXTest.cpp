/*
 * Builds a small fixed theory for trying the LaTeX export. One helper per table turns a literal
 * list of entries into a trie, makeLtxTestTheory puts these into a fresh named theory, and
 * ltxTestTheory keeps one such theory for the life of the program.
 */
#include "latex/export/LaTeXTest.h"

#include "theories/Citations.h"

namespace pel {

namespace {

Type tseqOf(const char* v) { return Type::Tseq{Type::Tvar{v}}; }

Trie<Type> ltxTypedefs() {
    return lbuild(TrieEntries<Type>{{"Char", Type::Z{}}, {"String", tseqOf("Char")}});
}

Trie<Expr> ltxConsts() {
    return lbuild(TrieEntries<Expr>{{"k", Expr::Num{99}}, {"nil", Expr::Seq{{}}}});
}

Trie<Expr> ltxExprs() {
    return lbuild(TrieEntries<Expr>{
        {"applic", Expr::App{"f", Expr::Evar{"a"}}},
        {"single", Expr::Set{List<Expr>{Expr::Evar{"x"}}}},
    });
}

Trie<Pred> ltxPreds() {
    return lbuild(TrieEntries<Pred>{
        {"P1", Pred::Obs{Type::B{}, Expr::Var{"b"}}},
        {"P2", Pred::Defd{Type::B{}, Expr::Evar{"f"}}},
        {"P3", Pred::Not{Pred::Pvar{"P1"}}},
    });
}

Trie<Type> ltxTypes() {
    const Type seqT = tseqOf("t");
    return lbuild(TrieEntries<Type>{
        {"++", Type::Tfun{Type::Tprod{List<Type>{seqT, seqT}}, seqT}},
        {"len", Type::Tfun{seqT, Type::Z{}}},
        {"k", Type::Z{}},
        {"nil", seqT},
    });
}

}  // namespace

Theory makeLtxTestTheory() {
    Theory t = nmdNullPrfCtxt("LaTeX-Test");
    t.thrySeqNo = 99;
    t.typedefs = ltxTypedefs();
    t.consts = ltxConsts();
    t.exprs = ltxExprs();
    t.preds = ltxPreds();
    t.obs = Trie<Type>();
    t.precs = Trie<Precs>();
    t.types = ltxTypes();
    t.laws = LawTable();
    t.conjectures = Trie<Law>();
    t.theorems = Trie<Proof>();
    // Comes last because the dependency marking is given the theory with all its tables filled in.
    return markTheoryDeps(t);
}

const Theory& ltxTestTheory() {
    static const Theory t = makeLtxTestTheory();
    return t;
}

}  // namespace pel
