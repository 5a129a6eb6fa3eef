#pragma once

// The screens where a player types a name: a new player's, and the name that goes with a
// score. Both keep the typed name and whether cancelling is allowed.

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/screens/game_screen.h"

namespace qm {

// Name without the blanks and control characters at either end.
std::string TrimName(std::string_view name);

// What both name screens share. At every showing: the typed name and "edit_name" start
// empty, or with the show parameter "user_name"; a show parameter "Necessary" (any value)
// forbids cancelling and disables "button_cancel". "button_ok" and Enter finish with OK,
// "button_cancel" and Esc (when allowed) without.
class TNameEntryScreen : public TGameScreen {
 public:
  bool KeyMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) override;
  void OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) override;

 protected:
  void OnBeforeShow(const ParamCollectionPtr& params) override;
  virtual void Finish(bool ok) = 0;

  const std::string& TypedName() const { return typed_name_; }

 private:
  std::string typed_name_;
  bool cancel_allowed_ = true;
};

// "GameScreenNewUser": OK closes with {"user_name" = the trimmed name} only for a name that
// is not empty and no player has yet (letter case ignored); any other name shows
// "GS_QueryNotUniqueName" and the screen stays.
class TGameScreenNewUser : public TNameEntryScreen {
 protected:
  void Finish(bool ok) override;
  bool IsNameUnique(const std::string& name);
};

// "GameScreenSubmitScore": OK closes with {"user_name" = the trimmed name}, even an empty one.
class TGameScreenSubmitScore : public TNameEntryScreen {
 protected:
  void Finish(bool ok) override;
};

}  // namespace qm
