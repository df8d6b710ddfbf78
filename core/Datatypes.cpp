/*
 * Maps each meta-variable kind and each polarity to a fixed literal; the "?" after each switch
 * covers values outside the listed enumerators.
 */
#include "core/Datatypes.h"

namespace pel {

const char* showMType(MType k) {
    switch (k) {
        case MType::TypeM: return "T";
        case MType::ExprM: return "E";
        case MType::PredM: return "P";
    }
    return "?";
}

const char* showPolarity(Polarity p) {
    switch (p) {
        case Polarity::Pos: return "+ve";
        case Polarity::Neg: return "-ve";
        case Polarity::Mxd: return "mxd";
    }
    return "?";
}

}  // namespace pel
