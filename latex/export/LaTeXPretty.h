// The LaTeX printers' document layer: the document model, the token texts
// and widths, line breaking, rendering and the escapes of words in
// documents.
//
// Design notes:
// - The printers (`latex/export/PrettyPred.h` terms, `PrettyTheory.h` theories, `PrettyProof.h`
//   proofs) build `ISeq` documents, run their transforms (`PrettyTransforms.h`, name
//   formatting in `PrettyFormat.h`) and render; the four entry points (`pprint_pred`,
//   `pprint_expr`, `pprint_proofcontext`, `pprint_proof`) run on the large stack of
//   `core/LargeStack.h`, so terms nested to `kMaxTermDepth` print, break and render. The
//   walks over documents recurse.
// - Parentheses of operator terms (`Bin`, an application of a name with a precedence to a
//   pair): operands get `operandContext(k)`, the precedence negated and shifted below
//   every other context number (by 2^33, so any 32-bit precedence fits); an operator term
//   printed with such a number is parenthesised when its precedence is at most the
//   parent's (ties too). Every other context number (the predicate printer's, 1000, a set
//   element's) never parenthesises an operator term. `Cond` keeps `brackets(n, 8)`, so it
//   is parenthesised as an operand.
// - Forms without a specified LaTeX form print a fixed word like their neighbours: `Psub`
//   "Psub LaTeX NYI", `The` "The LaTeX NYI"; `Perror` prints as `Eerror` ("Error: " and
//   the quoted message).
// - The operator document writes a backslash only before a command name (ASCII letters
//   only: "\times"); otherwise the looked-up text itself ("=", "-", "/"), or the
//   operator's name when the lookup has none, escaped for math mode.
// - Names and messages that no formatting step renders are escaped where they are printed
//   (`escapeMath`, `escapeText` over `latexEscape`, `latex/export/PrettyEscape.h`): function,
//   operator, `Build` and `Lang` names, list variables, type variables, free types and
//   their constructors, the entry names of constant and expression sections, error
//   messages (math); the theory name (text). Variables are written by `renderVarName`:
//   `decor_AtoT`'s split with root, decoration and superscript escaped for math ("x1_y"
//   gives "x1\_y"). A case split in a proof prints its debug text escaped for math. Rule
//   names go through the escaping and the word replacement of `latex/export/LaTeXEscapes.h`
//   (theory: escaping first; proof: replacement first).
// - The proof printer runs the name steps as `renderDecoration`, `formatNames`,
//   `formatPredTform`; `pepost` keeps its own order.
// - The export's style file is `tests/data/latex/pelmora-export.sty` (LaTeX base only).
//   Sections and proof displays are one three-column display alignment each (name &
//   separator & value), in which "\\" reads no optional argument, so a row may begin with
//   "["; `\tilde` and `\backslash` work in text mode as well. `tests/latex/PdfLaTeX.h`
//   compiles exported text with pdflatex (spawned without a shell, in a temporary folder,
//   with a time limit); a missing pdflatex fails the test with "pdflatex not found:
//   install texlive-latex-base to compile the exported LaTeX".
// - Layout documents (`latex/export/PrettyDoc.h`): `ISeq` is a term-model handle (one pointer to
//   an immutable node, `std::variant` in tag order), so comparing and destroying never
//   recurse; its debug texts are constructor forms (`latex/ConForm.h`). `PrettyToken` is a
//   plain value (kind, name, version), not a tree; giving a name to a kind that carries
//   none is a fatal stop. `latex/export/LaTeXPretty.h` is the chief header.
// - Widths, rendering, line breaking and the escapes of document words keep their pending
//   work on explicit stacks, so documents of any depth (a term of 2000 levels gives
//   several times that) break and render without recursion. Rendering appends to one
//   growing buffer (`appendDisplay`, `appendTokenText`). Widths are `std::int64_t`; line
//   breaking computes each composite node's width once per call. A negative `Indent` level
//   counts as 0 (width and `dupquad`).
// - The readers of LaTeX names and decorations are loops: a mode routine appends to the
//   output and gives the point at which the scanner resumes (or nothing when the output is
//   finished).
// - Names and messages: `latexEscape` writes # $ % & ^ _ { } ~ and the backslash as the
//   mode's character map does, ASCII control characters as blanks, every other byte
//   unchanged, so a plain name is written byte for byte.
// - Rule names (leaves tagged `AInfRul`) sit in a text box, and the word replacement with
//   the layout's `ascAltx` may insert a backslash ("setminus") or a tilde ("|~|"). The
//   word step (`stringTransLaTeX`, used by `renderRuleSymbols`) writes every special
//   character of the replaced word for text mode, leaving "$" and "_" to the escaping
//   step: `RuleEscaping::Done` when that step ran before (the theory printer: its "\$" and
//   "\_" are kept, the other forms are `verb_AtoT_T`'s), `RuleEscaping::Pending` when it
//   runs after (the proof printer: backslash and tilde are written "\textbackslash{}" and
//   "\textasciitilde{}", which hold no "$" for the escaping to break). `stringTrans`
//   itself stays the plain replacement.
// - `escapeRuleNames` and `renderRuleSymbols` carry their single-node steps over the
//   document with a leaf walk of the same semantics as `cLeafMap`.
// - `pairReplace` with an empty pattern and `removeFirstPNewLine` of an empty
//   concatenation give their argument unchanged.
// - A theory export is written to `theoryExportPath(folder, name, version)`: the name must
//   pass `guardedPath` itself, and the file is "<name>-<version>.utp" in the folder.
// - The token texts "\ldata" and "\rdata" end in a letter: in a free type the type printer
//   puts an empty word (a blank of width 0) after either where the next part's text begins
//   with a letter, so "\ldata t" never reads as the command "\ldatat".
// - The section environment "obs" takes the command name `\obs`, so the style file does
//   not define the macro of the token `P_OBS` (no printer writes it).
// - The printers' operator lookup also holds the symbols' LaTeX texts as keys ("\IF" gives
//   "if"); only ASCII operator names are expected as operators, and the style file defines
//   the commands of those (`\cat`, `\ssub`, `\then`, `\slt`, `\sle`, `\sgt`, `\sge`,
//   `\refines`, `\true`, `\false`, besides LaTeX's own).
#pragma once

#include "latex/export/LaTeXEscapes.h"
#include "latex/export/PrettyBreak.h"
#include "latex/export/PrettyDoc.h"
#include "latex/export/PrettyRender.h"
#include "latex/export/PrettyText.h"
