#pragma once

#include <string>

namespace qm {

// The two last levels of the data folder; the product name is also the default caption.
inline constexpr char kProductName[] = "Quillamore";
inline constexpr char kMakerName[] = "Orvantica";

// The folder of the executable, with a trailing "/".
std::string GetAppFolder();

// The folder for the players' files and the options, with a trailing "/":
// $XDG_DATA_HOME/Orvantica/Quillamore/ (~/.local/share when the variable is unset, empty or
// relative). The two last levels are created one at a time, private to the user; when the
// maker's folder cannot be had the answer is the base folder, and without a base folder it
// is the program folder. Computed anew on every call.
std::string GetDataFolder();

}  // namespace qm
