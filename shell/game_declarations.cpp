/*
 * Builds the new-player row's text with a Translate call each time.
 */
#include "shell/game_declarations.h"

#include "engine/text/language.h"

namespace qm {

std::string CreateNewUserText() { return Translate("%CreateNewUser%"); }

}  // namespace qm
