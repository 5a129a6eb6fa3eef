#pragma once

#include <string>

namespace qm {

// Sets the access rights of a file or folder that the program made in the data folder.
// They are private to the user (the group and others lose every right; the owner keeps what
// the owner chose): opening them to every account of the machine would let any of them
// rewrite another's profiles. Each path is done once
// per run once it succeeded; failures are silent and tried again next time.
void ApplyEveryoneAccess(const std::string& path);

}  // namespace qm
