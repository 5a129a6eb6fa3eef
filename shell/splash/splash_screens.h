#pragma once

// The start-up screens: the logo screen that closes when its sequence ends, the splash that
// waits for the loading (and for its wait button, when it has one), the splash with a
// progress bar, and a screen that starts from its definition again at every showing.

#include <string>

#include "shell/screens/game_screen.h"

namespace qm {

// "GameScreenSplash". Shown again with the parameter "LoadComplete" once loading is done: it
// then waits for its wait button, or lets the main screen come at once.
//   wait_button_name  string  ""  the control whose event ends the splash; always written
class TGameScreenSplash : public TGameScreen {
 public:
  void Show(const ParamCollectionPtr& params) override;
  void OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) override;

 protected:
  // The splash has a wait button and loading is done.
  virtual void OnLoadComplete() {}
  // The main screen follows.
  virtual void Finish();
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

  const std::string& WaitButtonName() const { return wait_button_name_; }

 private:
  std::string wait_button_name_;
};

// "GameScreenSplashLogos": closes when a sequence control reports its end.
class TGameScreenSplashLogos : public TGameScreen {
 public:
  void OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) override;
};

// "GameScreenSplashProgress": a splash whose widget "image_loading" holds a bar "progress"
// that fills by one step per frame, and whose "image_loaded" shows once loading is done. The
// resource groups "splash" and "splash2" are freed when it ends.
//   TotalUpdates  integer  200  frames for a full bar; the value grows on past 1 when
//                               loading takes longer
class TGameScreenSplashProgress : public TGameScreenSplash {
 public:
  void Update(int elapsed_ms) override;

 protected:
  void OnLoadComplete() override;
  void Finish() override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  bool loaded_ = false;
  int update_count_ = 0;
  int total_updates_ = 200;
};

// "GameScreenSplashSelfRefresh": keeps the text of its own definition and, from the second
// showing on, builds itself from it anew, so each showing starts as defined.
class TGameScreenSplashSelfRefresh : public TGameScreen {
 public:
  void Show(const ParamCollectionPtr& params) override;

 protected:
  void LoadData(const HierStoragePtr& storage) override;

 private:
  std::string definition_;
  bool shown_before_ = false;
};

}  // namespace qm
