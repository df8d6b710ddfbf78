// The dispatch of the key map's commands to the proof commands.
#include "gui/ProofKeys.h"

namespace pel {

// Filled in with the proof commands once they are in place.
void runProofCommand(StateCell& /*c*/, const ProofCommand& /*cmd*/) {}
void goalRightClick(StateCell& /*c*/, Point /*at*/) {}
void matchDoubleClick(StateCell& /*c*/, Point /*at*/) {}

}  // namespace pel
