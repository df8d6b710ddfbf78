// The build codes of the saved-object format, shared by the writers and the
// reader. A build token is "!" followed by one of these codes; codes are
// compared as whole, case-sensitive texts ("J" and "j" differ).
//
// Each code starts with its kind's prefix character (charType "T" for types,
// charPred "P" for predicates, ...). The codes marked "added" carry values
// that had no encoding before (see docs/DESIGN.md); every other value keeps
// its original code, so older texts read unchanged.
#pragma once

#include <string_view>

namespace pel::codes {

using Code = std::string_view;

// ---- Prefix characters -------------------------------------------------------------
inline constexpr char charType = 'T';
// The builder table is keyed by the whole codes below, not by these characters. A prefix here and
// the first character of its codes are therefore two separate spellings, and a change to one has
// to be made in the other as well.
inline constexpr char charTV = 'V';
inline constexpr char charQuant = 'Q';
inline constexpr char charSubstn = 'S';
inline constexpr char charExpr = 'E';
inline constexpr char charPred = 'P';
// The backslash in "\"V" or '\'' belongs to the source text only: codeLVar is two characters long,
// a double quote and then V.
inline constexpr char charLE = '"';
inline constexpr char charSS = '\'';
inline constexpr char charSC = 'C';
inline constexpr char charLaw = 'L';
inline constexpr char charMType = 'm';
inline constexpr char charTidy = 'r';
inline constexpr char charInfer = 'I';
inline constexpr char charProofRel = 'R';
inline constexpr char charBinding = 'B';
inline constexpr char charJustification = 'j';
inline constexpr char charProofStep = 's';
inline constexpr char charArgument = 'A';
inline constexpr char charProofCase = 'J';
inline constexpr char charProofSec = 'X';
inline constexpr char charStrategy = '?';
// This is also the character that opens a build token, and codeProof is this character alone. The
// whole token for a proof is therefore "!!", the first mark opening the token and the second being
// the code.
inline constexpr char charProof = '!';
inline constexpr char charPLT = '#';
inline constexpr char charTheory = '@';
inline constexpr char charAlpha = 'a';
inline constexpr char charPrecs = 'p';
inline constexpr char charTrie = 'M';

// ---- Types ----------------------------------------------------------------------------
inline constexpr Code codeB = "TB";
// A code can be built once makeTable in persist/BuildTable.cpp has a row for it. BuildTable::add
// stops the program on a code that is empty, longer than kMaxCodeLen or already present, so a new
// code has to avoid all three.
inline constexpr Code codeZ = "TZ";
inline constexpr Code codeTprod = "TP";
inline constexpr Code codeTfun = "TF";
// "TF" and "Tf" both take two types from the stack, so writing one for the other still builds
// without failure and yields the wrong kind of function type.
inline constexpr Code codeTpfun = "Tf";
inline constexpr Code codeTmap = "TM";
inline constexpr Code codeTset = "TS";
inline constexpr Code codeTseq = "TL";
// As with "TF" and "Tf", "TL" and "Tl" read the same single type, so a mix-up of case is not
// caught on reading.
inline constexpr Code codeTseqp = "Tl";
// Takes a name and then a counted list of variants, while "Tv" takes a name alone. The two are not
// interchangeable even when the list is empty, since its count is still read.
inline constexpr Code codeTfree = "TA";
inline constexpr Code codeTvar = "Tv";
inline constexpr Code codeTenv = "TE";
// Carries the message only. The reader fills the second field of Type::Terror with Type::Tarb,
// whatever type stood there when the value was written.
inline constexpr Code codeTerror = "T?";
inline constexpr Code codeTarb = "T*";
// Variants have no second character: the prefix alone is the whole code, as with "L", "j", "s",
// "J", "X", "a" and "p" further down.
inline constexpr Code codeTV = "V";

// ---- Quantifier lists and substitutions --------------------------------------------
inline constexpr Code codeQvar = "QV";    // read only
// The reader puts these names through normNames, so a list written as b, a does not come back in
// that order. "QS" is treated alike.
inline constexpr Code codeQlist = "QL";
inline constexpr Code codeQqvar = "QQ";   // read only
inline constexpr Code codeQqlist = "QS";
// Unlike "QL" and "QS", both lists are kept exactly as written, with no normalising. The second
// list lies above the first on the stack.
inline constexpr Code codeQqpair = "QP";
// The counted replacements are written first and the quantifier list after them, so the variables
// lie on top when the builder runs. "SP" has the same layout with predicates as the replacements.
inline constexpr Code codeESubst = "SE";
inline constexpr Code codePSubst = "SP";
inline constexpr Code codeTSubst = "ST";  // reserved: no writer, no reader entry

// ---- Expressions ------------------------------------------------------------------------
inline constexpr Code codeT = "ET";
inline constexpr Code codeF = "EF";
// One of the four codes with a one-step builder besides the usual one; the others are "EV", "EEV"
// and "PV". Both builders of a code have to give the same element at the same depth.
inline constexpr Code codeNum = "EN";
inline constexpr Code codeVar = "EV";
inline constexpr Code codeProd = "EP";
inline constexpr Code codeApp = "EA";
inline constexpr Code codeBin = "EB";
inline constexpr Code codeEqual = "E=";
inline constexpr Code codeSet = "ES";
// Begins with the whole of codeSet, as "ELC" begins with "EL" and "EBD" with "EB". Matching by the
// longest or shortest prefix would confuse them; the end of the token decides.
inline constexpr Code codeSetc = "ESC";
inline constexpr Code codeSeq = "EL";
inline constexpr Code codeSeqc = "ELC";
inline constexpr Code codeMap = "EM";       // read only: always refused
// Each pair is written key first, then value, and the count comes last. A map with the single pair
// 1 to 2 is thus the number 1, the number 2 and the count 1.
inline constexpr Code codeMapPairs = "EMP"; // added: Map with its pairs
inline constexpr Code codeCond = "EC";
inline constexpr Code codeBuild = "EBD";    // added
inline constexpr Code codeThe = "ETH";      // added
inline constexpr Code codeEvar = "EEV";
inline constexpr Code codeEabs = "EAB";
inline constexpr Code codeEsub = "ESB";
inline constexpr Code codeEerror = "E!";
inline constexpr Code codeEqvar = "EQV";    // reserved: no writer, no reader entry

// The placeholder message that older writers put in place of a map.
inline constexpr std::string_view mapPlaceholder = "export of Map not yet implemented";

// ---- Predicates ---------------------------------------------------------------------------
inline constexpr Code codeTRUE = "PT";
inline constexpr Code codeFALSE = "PF";
inline constexpr Code codeObs = "PE";
// Only the expression is carried. The type field of Pred::Defd is set to Type::Tarb on reading,
// and the same holds for Pred::TypeOf under "P:".
inline constexpr Code codeDefd = "P?";
inline constexpr Code codeTypeOf = "P:";
inline constexpr Code codeNot = "PN";
// Read through mkAnd rather than by filling Pred::And directly, so the element built is whatever
// mkAnd makes of the list. "PO" goes through mkOr in the same way.
inline constexpr Code codeAnd = "PA";
inline constexpr Code codeOr = "PO";
inline constexpr Code codeNDC = "PND";
inline constexpr Code codeImp = "PI";
inline constexpr Code codeRfdBy = "PRB";
inline constexpr Code codeEqv = "PQ";
inline constexpr Code codeLang = "PL";
inline constexpr Code codeIf = "PC";
inline constexpr Code codeComp = "P;";      // read only
inline constexpr Code codeForall = "PAL";
inline constexpr Code codeExists = "PEX";
inline constexpr Code codeExists1 = "PE1";
inline constexpr Code codeUniv = "PU";
inline constexpr Code codeSub = "PS";
inline constexpr Code codePvar = "PV";
inline constexpr Code codePeabs = "PEA";
inline constexpr Code codePpabs = "PPA";
inline constexpr Code codePapp = "PAP";
inline constexpr Code codePset = "PPS";
inline constexpr Code codePsetc = "PPC";
inline constexpr Code codePforall = "PPF";
inline constexpr Code codePexists = "PPE";
// Differs from "PS" in its substitution: this one takes a predicate substitution ("SP"), while
// "PS" takes an expression substitution ("SE").
inline constexpr Code codePsub = "PSP";     // added
inline constexpr Code codePerror = "P!";    // added

// ---- Language elements and syntax pieces --------------------------------------------
inline constexpr Code codeLVar = "\"V";
inline constexpr Code codeLType = "\"T";
inline constexpr Code codeLExpr = "\"E";
inline constexpr Code codeLPred = "\"P";
inline constexpr Code codeLList = "\"L";
inline constexpr Code codeLCount = "\"N";
inline constexpr Code codeSSNull = "'0";
inline constexpr Code codeSSTok = "'T";
inline constexpr Code codeSSSep = "'S";

// ---- Side conditions ---------------------------------------------------------------------
inline constexpr Code codeSCtrue = "CT";
inline constexpr Code codeSCisCond = "Cc";  // read only, as "CX"
inline constexpr Code codeSCisCondP = "CX";
inline constexpr Code codeSCisCondE = "CY";
inline constexpr Code codeSCisCondT = "CYT";                 // added
inline constexpr Code codeSCnotFreeInP = "CP";
inline constexpr Code codeSCnotFreeInE = "CE";
inline constexpr Code codeSCnotFreeInT = "CET";              // added
inline constexpr Code codeSCareTheFreeOfP = "CF";
// "CF" and "Cf" both read a name list and a name, so case alone decides whether the condition is
// about a predicate or an expression.
inline constexpr Code codeSCareTheFreeOfE = "Cf";
inline constexpr Code codeSCareTheFreeOfT = "CfT";           // added
inline constexpr Code codeSCcoverTheFreeOfP = "CC";
inline constexpr Code codeSCcoverTheFreeOfE = "CD";
inline constexpr Code codeSCcoverTheFreeOfT = "CDT";         // added
inline constexpr Code codeSCAnd = "CA";

// ---- Laws --------------------------------------------------------------------------------
inline constexpr Code codeLaw = "L";
inline constexpr Code codeLawTable = "LM";

// ---- Match types, tidy specifications, proof relations --------------------------------
inline constexpr Code codeAll = "mal";
inline constexpr Code codeLEqv = "mle";
inline constexpr Code codeREqv = "mre";
inline constexpr Code codeAnte = "man";
inline constexpr Code codeCnsq = "mcn";
inline constexpr Code codeLCEqv = "mlc";
inline constexpr Code codeRCEqv = "mrc";
inline constexpr Code codeTREqv = "mtv";
inline constexpr Code codeTflt = "rA";
inline constexpr Code codeTsrt = "rC";
inline constexpr Code codeTrdp = "rI";
inline constexpr Code codeTsf = "rN";
inline constexpr Code codeTall = "rT";
inline constexpr Code codeIMP = "RI";
inline constexpr Code codeEQV = "RE";
inline constexpr Code codePMI = "RP";

// ---- Inferences ----------------------------------------------------------------------------
inline constexpr Code codeNamedLaw = "IL";
inline constexpr Code codeNameReplace = "IR";
inline constexpr Code codeNameFold = "IF";
inline constexpr Code codeRecExpand = "IX";
inline constexpr Code codeISubstitute = "IS";
inline constexpr Code codeAlphaSubs = "Ia";
inline constexpr Code codeITidy = "IT";
inline constexpr Code codeISimplify = "IV";
inline constexpr Code codeINorm = "IN";
inline constexpr Code codeISplit = "IY";
// "IA" reads nothing from the stack, whereas "Ia" reads a substitution. Writing "IA" for "Ia"
// would leave that substitution behind as a stray element.
inline constexpr Code codeIApply = "IA";
inline constexpr Code codeUName = "IU";
inline constexpr Code codeWitness = "IW";
inline constexpr Code codeBinderSplit = "IB";
inline constexpr Code codeAssertDefined = "ID";
inline constexpr Code codeStripForall = "Iu";

// ---- Proof parts, proofs, theories ---------------------------------------------------------
inline constexpr Code codeBinding = "B";    // read only: three tables
// The type table sits third, between the expression table and the quantifier table. Under the
// three-table code "B" that field is left empty.
inline constexpr Code codeBinding4 = "B4";
inline constexpr Code codeJustification = "j";
inline constexpr Code codeProofStep = "s";
inline constexpr Code codeJustify = "AJ";
inline constexpr Code codeCaseAnalysis = "AC";
inline constexpr Code codeProofCase = "J";
inline constexpr Code codeProofSec = "X";
inline constexpr Code codeNoStrategy = "?x";
inline constexpr Code codeReduce = "?R";
inline constexpr Code codeLhs2Rhs = "?l";
// "?r" and "?R" each read one proof section, so a slip in case changes the strategy without any
// failure.
inline constexpr Code codeRhs2Lhs = "?r";
inline constexpr Code codeRedBoth = "?B";
inline constexpr Code codeLawReduce = "?W";
inline constexpr Code codeAssume = "?A";
inline constexpr Code codeProof = "!";
inline constexpr Code codeSPC = "#";
inline constexpr Code codeTheory = "@";

// ---- Alphabets, precedence entries, named tables --------------------------------------
inline constexpr Code codeAlphabet = "a";
inline constexpr Code codePrecs = "p";
inline constexpr Code codeATrie = "MA";
// Tables of types. A theory holds three of them (typedefs, obs and types), which only their
// position in the record tells apart.
inline constexpr Code codeKTrie = "MK";
inline constexpr Code codePTrie = "MP";
inline constexpr Code codeETrie = "ME";
inline constexpr Code codeQTrie = "MQ";
// The values here are proofs; tables of types use "MK".
inline constexpr Code codeTTrie = "MT";
inline constexpr Code codeLTrie = "ML";
inline constexpr Code codeOTrie = "MO";
inline constexpr Code codeGTrie = "MG";

}  // namespace pel::codes
