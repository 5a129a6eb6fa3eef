#pragma once

// The list of players: choose who plays, add a player, delete one.

#include <string>

#include "shell/screens/game_screen.h"
#include "widgets/list_box_interface.h"

namespace qm {

// "GameScreenUserProfiles". The list box "listbox_profiles" holds the new-player row (row 0)
// and then the players in order, the current one selected. Row 0 opens "GS_NewUser", or
// "GS_TooManyProfiles" once there are 7 players; "button_delete" asks "GS_QueryDeleteProfile"
// about the selected player, and a "button_yes" answer deletes and saves at once. OK (the
// button or a double click) makes the selected player current and saves; a new player's
// name from "GS_NewUser" is added, made current and saved. The screen closes with no result.
class TGameScreenUserProfiles : public TGameScreen {
 public:
  void SetOwner(const GameScreenOwnerPtr& owner) override;
  void ReleaseOwner() override;
  void Close() override;
  void OnChildScreenClosed(const std::string& screen_name, const ParamCollectionPtr& result) override;
  void OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) override;

  // Players up to which a new one may be added.
  static constexpr int kMaxProfiles = 7;

 protected:
  void OnBeforeShow(const ParamCollectionPtr& params) override;
  void Finish(bool ok);

 private:
  void AddNewProfile(const ParamCollectionPtr& result);
  void DeleteSelectedProfile();

  ListBoxControlPtr list_;
  std::string selected_name_;
};

}  // namespace qm
