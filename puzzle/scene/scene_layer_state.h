#pragma once

// Shows a location's scene picture in the state the player has reached: only that location's
// picture, in it only the current layer, and in that layer the magic items bought.
//
// The tree, from the widget passed in:
//   "../locations"                  one child per location, named by it
//     <location>                    the picture; children whose names contain "layer" are
//                                   its layers ("layer_1" .. "layer_3")
//       <layer> > "items"           the layer's items; an item whose "item_type" is "magic"
//                                   takes "state" = "unlocked" or "locked"
// Profile values: "location_layer_"<location> (default "layer_1") and
// "items_"<location><layer> (the bought items' names, each followed by ",").

#include <string>
#include <string_view>
#include <vector>

#include "shell/profiles/user_profile.h"
#include "widgets/widget.h"

namespace qm {

// A missing part of the tree ends the work at that step; a nil profile reads as a new
// player's. Items of other types are left as they are.
void ApplySceneLayerState(const WidgetPtr& widget, const UserProfilePtr& profile, std::string_view location);

// The entries of a list of names each followed by ",": "vase,lamp," holds "vase" and
// "lamp"; a last name without its "," still counts; empty entries are dropped.
std::vector<std::string> SplitNameList(std::string_view list);

}  // namespace qm
