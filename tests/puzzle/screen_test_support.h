#pragma once

// The harness of the puzzle screens' tests: the real engine on the headless platform running
// a "Game" from a small game file, whose screens are the puzzle's own over a main screen that
// logs what comes back to it, with board stand-ins that log the commands they are sent, and
// level files written beside the game file.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/objects/param_collection.h"
#include "shell/profiles/user_profile.h"
#include "shell/screens/game_screen.h"
#include "tests/shell/support/game_test_support.h"
#include "widgets/core/group_widget.h"

namespace qm::testing {

// "test_command_recorder": a group that logs each command it is sent as
// "<name> <code> <parameters>" (ParamsText).
class TCommandRecorder : public TVisualGroupWidget {
 public:
  void Notify(int code, const ParamCollectionPtr& params) override;
};

// "ResultKeeper": a screen that logs "closed <screen> <result>" for each screen closed over it.
class TResultKeeper : public TGameScreen {
 public:
  void OnChildScreenClosed(const std::string& screen_name, const ParamCollectionPtr& result) override;
};

// "ShowLogger": a screen that logs "show <name> <parameters>" when it is shown.
class TShowLogger : public TGameScreen {
 public:
  void Show(const ParamCollectionPtr& params) override;

  ParamCollectionPtr shown_with;  // the last showing's parameters
};

// "name=value" pairs in order, joined by ","; "-" for nil.
std::string ParamsText(const ParamCollectionPtr& params);
ParamCollectionPtr MakeParams(std::initializer_list<std::pair<const char*, Variant>> values);

// A "gamescreen" element with its window's widgets and templates, and further children of
// the screen.
std::string ScreenXml(const std::string& name, const std::string& type, const std::string& widgets,
                      const std::string& children = "", const std::string& templates = "");
// A template Name that makes Widget.
std::string TemplateXml(const std::string& name, const std::string& widget);
// A plain screen of that name that logs its showing ("ShowLogger").
std::string PlainScreenXml(const std::string& name);
// A widget of Type with visible="yes", Attributes and child widgets.
std::string WidgetXml(const std::string& type, const std::string& name, const std::string& attributes = "",
                      const std::string& children = "");

class PuzzleScreenFixture : public GameFixture {
 protected:
  void SetUp() override;

  // Starts a game whose main screen "main" is a ResultKeeper, with Screens (gamescreen
  // elements), Params inside "params" and the cursors "default", "arrow", "hammer", "hint".
  void StartGame(const std::string& screens, const std::string& params = "");
  // Writes a level file of these rows; the answer is its path for a level list.
  std::string WriteLevel(const std::string& file, int rows, int cols, const std::vector<std::string>& cells);
  // A new current player Name with these progress values.
  UserProfilePtr AddPlayer(const std::string& name, std::initializer_list<std::pair<const char*, const char*>> values = {});
  void SetProgress(const std::string& key, const std::string& value) const;
  // The current player's value; "<unset>" when missing, "<no player>" without one.
  std::string Progress(const std::string& key) const;
  // The log lines since the last call that begin with Prefix ("" all), joined by "; ".
  std::string Log(const std::string& prefix = "");
  // Closes the top screen with Result, then runs a frame.
  void CloseTop(const ParamCollectionPtr& result);
  // Sends event Code from the widget at Path of Screen to that screen.
  void Event(const std::string& screen, const std::string& path, int code, const ParamCollectionPtr& params = nullptr);
  std::string CurrentCursor() const;
  // Moves the clock on by Ms in frames of at most 20 ms.
  void Advance(int ms);
  // The widget at Path of Screen; fails the test when missing.
  WidgetPtr Find(const std::string& screen, const std::string& path) const;
  std::string TextOf(const std::string& screen, const std::string& path) const;
  // "1" or "0" for each path, joined by ",".
  std::string Visible(const std::string& screen, const std::vector<std::string>& paths) const;
};

}  // namespace qm::testing
