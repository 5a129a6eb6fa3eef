#pragma once

// The harness of the dialog tests: the real engine on the headless platform (with the
// recording sound library) running a game whose plain screens hold the toolkit's real
// controls at fixed places, opened over a main screen that records what comes back.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shell/screens/game_screen.h"
#include "tests/engine/sound/recording_sound_backend.h"
#include "tests/shell/support/game_test_support.h"

namespace qm::testing {

// "DialogOpener": a screen that keeps each result it receives, as "name=value,..." ("-" for
// no result).
class TDialogOpener : public TGameScreen {
 public:
  void OnChildScreenClosed(const std::string& screen_name, const ParamCollectionPtr& result) override;

  std::vector<std::pair<std::string, std::string>> closed;
};

// "name=value" pairs in order, joined by ","; "-" for nil.
std::string ResultText(const ParamCollectionPtr& result);
// A parameter collection of Name = Value pairs in order.
ParamCollectionPtr Params(std::initializer_list<std::pair<const char*, Variant>> values);

class DialogFixture : public GameFixture {
 protected:
  void SetUp() override;

 public:
  // The cases' tables drive the screens through these.
  using GameFixture::Stack;

  // Starts the game of every dialog screen (see dialog_test_support.cpp), with Params inside
  // its "params" element; the main screen is on show.
  void StartDialogs(const std::string& params = "");
  // Shows Screen over what is on show; false when the game refuses.
  bool Show(const std::string& screen, const ParamCollectionPtr& params = nullptr);
  // Closes screens until only the main screen is left, then forgets what it received.
  void BackToMain();
  std::shared_ptr<TDialogOpener> Main() const;
  // The results the main screen received since the last BackToMain, "screen:result;...".
  std::string MainReceived() const;

  // Presses and releases the left button over the control of that name (the same place on
  // every screen).
  void ClickControl(const std::string& name);
  // Over row Row of the player list.
  void ClickRow(int row);
  void DoubleClickRow(int row);
  void KeyDown(std::uintptr_t key);
  void KeyUp(std::uintptr_t key);
  void Type(const std::string& text);

  // The players as "Ann,Bob*" (* the current one).
  std::string ProfilesInMemory() const;
  // The players users.dat holds, read afresh; "<no file>" when there is none.
  std::string ProfilesSaved() const;
  // Replaces the players (and removes users.dat): Names in order, Current current ("" none).
  void SetProfiles(const std::vector<std::string>& names, const std::string& current);
  // The options file's value of Name, read afresh.
  static std::string StoredOption(const std::string& name);
  // Plays started on the sound library since the last call.
  int SoundPlays();

  std::shared_ptr<RecordingSoundBackend> sound_;
};

}  // namespace qm::testing
