/*
 * Builds small game files as XML text, runs them in the real engine and turns what happens into
 * short strings that a test can compare. A test first calls StartGame, which needs the classes
 * registered in SetUp, then shows screens, sends events or closes the top screen. The recorder
 * classes write what reaches them to TShellLog, and Log reads those lines back and empties the
 * log. A call to Log therefore marks the point from which the next expected text counts.
 */
#include "tests/puzzle/screen_test_support.h"

#include "engine/core/abstract_object.h"
#include "puzzle/puzzle_classes.h"
#include "shell/cursors/cursor.h"
#include "shell/profiles/user_profile_collection.h"

namespace qm::testing {

// The base class handles the command first, so a line it causes would stand before this one. Code
// 16 sent to "medallion" without parameters is logged as "medallion 16 -".
void TCommandRecorder::Notify(int code, const ParamCollectionPtr& params) {
  TVisualGroupWidget::Notify(code, params);
  TShellLog::Add(GetName() + " " + std::to_string(code) + " " + ParamsText(params));
}

void TResultKeeper::OnChildScreenClosed(const std::string& screen_name, const ParamCollectionPtr& result) {
  TGameScreen::OnChildScreenClosed(screen_name, result);
  TShellLog::Add("closed " + screen_name + " " + ParamsText(result));
}

// Keeps the parameters besides logging them, because the log shows an object merely as "<object>".
// A test that needs the object itself, such as a handed-on picture, reads it from shown_with.
void TShowLogger::Show(const ParamCollectionPtr& params) {
  TGameScreen::Show(params);
  shown_with = params;
  TShellLog::Add("show " + GetName() + " " + ParamsText(params));
}

// Nil gives "-" but an empty collection gives "", so a test can tell the two apart.
std::string ParamsText(const ParamCollectionPtr& params) {
  if (!params) return "-";
  std::string text;
  for (int i = 0; i < params->GetCount(); ++i) {
    const ParamPtr param = params->GetParam(Variant(i));
    const Variant value = param->GetValue();
    // Objects have no stable text, so a fixed word stands for them: a picture and a flag give
    // "surface=<object>,show_scroll=yes".
    text += (i ? "," : "") + param->GetName() + "=" + (value.IsInterface() ? std::string("<object>") : value.AsString());
  }
  return text;
}

// Sets the values in list order. ParamsText prints by index, so the expected strings of the tests
// depend on that order.
ParamCollectionPtr MakeParams(std::initializer_list<std::pair<const char*, Variant>> values) {
  auto params = CreateObject<TParamCollection>();
  for (const auto& [name, value] : values) params->SetParam(name, value);
  return params;
}

// The pieces are pasted in unescaped, so they must already be well-formed XML. Templates go before
// the widgets inside the window, while children land outside the window, directly under the
// gamescreen element.
std::string ScreenXml(const std::string& name, const std::string& type, const std::string& widgets,
                      const std::string& children, const std::string& templates) {
  return R"(<gamescreen name=")" + name + R"(" type=")" + type + R"("><window><widgetfactories>)" + templates +
         "</widgetfactories><widgets>" + widgets + "</widgets></window>" + children + "</gamescreen>";
}

std::string TemplateXml(const std::string& name, const std::string& widget) {
  return R"(<widgetfactory type="WidgetFactory" name=")" + name + R"("><widgetstring>)" + widget +
         "</widgetstring></widgetfactory>";
}

std::string PlainScreenXml(const std::string& name) { return ScreenXml(name, "ShowLogger", ""); }

// Attributes follow visible="yes" in the same tag, so they must not repeat type, name or visible:
// XML forbids a duplicate attribute.
std::string WidgetXml(const std::string& type, const std::string& name, const std::string& attributes,
                      const std::string& children) {
  return R"(<widget type=")" + type + R"(" name=")" + name + R"(" visible="yes" )" + attributes + "><widgets>" +
         children + "</widgets></widget>";
}

void PuzzleScreenFixture::SetUp() {
  GameFixture::SetUp();
  RegisterPuzzleClasses();
  // SetUp runs for every test but the flag lives as long as the process, so the three test classes
  // are registered once. Their names are the type values used in the XML.
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterObjectClass<TCommandRecorder>("test_command_recorder");
  RegisterObjectClass<TResultKeeper>("ResultKeeper");
  RegisterObjectClass<TShowLogger>("ShowLogger");
}

// Ends with "main" alone on the stack and an empty log, which the tests take as their starting
// point. A failed ASSERT leaves just this function, so the calling test still goes on.
void PuzzleScreenFixture::StartGame(const std::string& screens, const std::string& params) {
  const std::string cursors =
      R"(<cursors default_cursor_name="default"><cursor name="default"/><cursor name="arrow"/>)"
      R"(<cursor name="hammer"/><cursor name="hint"/></cursors>)";
  ASSERT_TRUE(Start(GameXml(R"(maings="main")", cursors + "<params>" + params + "</params><gamescreens>" +
                                                    ScreenXml("main", "ResultKeeper", "") + screens +
                                                    "</gamescreens>")));
  Frames(2);
  ASSERT_EQ(Stack(), "main");
  // Drops the lines of the start, so that a test sees its own events first.
  Log();
}

// Rows and cols are written as given and not compared with cells. For 2 and 3 the extraparams read
// "rows=2\cols=3\errors=3\hints=2\cup_time=60", and the row names count up from r0.
std::string PuzzleScreenFixture::WriteLevel(const std::string& file, int rows, int cols,
                                            const std::vector<std::string>& cells) {
  std::string xml = R"(<level name="1" LevelName="Kite" extraparams="rows=)" + std::to_string(rows) +
                    "\\cols=" + std::to_string(cols) + R"(\errors=3\hints=2\cup_time=60"><rows>)";
  for (std::size_t r = 0; r < cells.size(); ++r) {
    xml += R"(<row name="r)" + std::to_string(r) + R"(" cells=")" + cells[r] + R"("/>)";
  }
  return WriteGameFile(file, xml + "</rows></level>", true);
}

// Makes the new player current before filling in the values. They go to the profile in memory;
// nothing here saves them.
UserProfilePtr PuzzleScreenFixture::AddPlayer(const std::string& name,
                                              std::initializer_list<std::pair<const char*, const char*>> values) {
  const auto profiles = Game()->GetUserProfiles();
  const UserProfilePtr profile = profiles->AddProfile(name);
  profiles->SetCurrentProfile(name);
  for (const auto& [key, value] : values) profile->GetParams()->SetParam(key, Variant(value));
  return profile;
}

// Needs a current player, unlike Progress, which answers "<no player>" without one.
void PuzzleScreenFixture::SetProgress(const std::string& key, const std::string& value) const {
  Game()->GetUserProfiles()->GetCurrentProfile()->GetParams()->SetParam(key, Variant(value));
}

std::string PuzzleScreenFixture::Progress(const std::string& key) const {
  const UserProfilePtr profile = Game()->GetUserProfiles()->GetCurrentProfile();
  if (!profile) return "<no player>";
  const ParamPtr param = profile->GetParams()->FindParam(key);
  return param ? param->GetValue().AsString() : "<unset>";
}

// Takes all lines off the log, even those that don't match. After "medallion 16 -" and "show
// GS_Map -", Log("show") returns the second and the first is gone for later calls.
std::string PuzzleScreenFixture::Log(const std::string& prefix) {
  std::string text;
  for (const std::string& line : TakeEvents()) {
    // Searching backwards from position 0 can match nowhere but at the start; an empty prefix
    // matches every line.
    if (line.rfind(prefix, 0) != 0) continue;
    text += (text.empty() ? "" : "; ") + line;
  }
  return text;
}

// The top screen is the last one in the stack, which must not be empty.
void PuzzleScreenFixture::CloseTop(const ParamCollectionPtr& result) {
  Game()->CloseGameScreen(Game()->GetScreenStack().back(), result);
  Frames(1);
}

// Calls the screen's handler directly with the widget as sender, so the code need not be one the
// widget would send itself. No frame runs here; callers add one before they look at the stack.
void PuzzleScreenFixture::Event(const std::string& screen, const std::string& path, int code,
                                const ParamCollectionPtr& params) {
  const GameScreenSlavePtr target = Screen(screen);
  const WidgetPtr sender = target->GetWindow()->FindWidget(path);
  ASSERT_TRUE(sender) << path;
  std::dynamic_pointer_cast<IEventHandler>(target)->OnEvent(sender, code, params);
}

// Advance(50) runs frames of 20, 20 and 10 ms. Zero or a negative time runs none.
void PuzzleScreenFixture::Advance(int ms) {
  while (ms > 0) {
    const int step = ms < 20 ? ms : 20;
    headless_.clock->Advance(static_cast<std::uint32_t>(step));
    Frames(1);
    ms -= step;
  }
}

// Uses EXPECT because an ASSERT can't return a value, so after a failure the caller gets null and
// has to cope with it.
WidgetPtr PuzzleScreenFixture::Find(const std::string& screen, const std::string& path) const {
  const WidgetPtr widget = Screen(screen)->GetWindow()->FindWidget(path);
  EXPECT_TRUE(widget) << screen << ": " << path;
  return widget;
}

std::string PuzzleScreenFixture::TextOf(const std::string& screen, const std::string& path) const {
  const WidgetPtr widget = Find(screen, path);
  const Variant text = widget ? widget->GetProperty("text") : Variant();
  return text.IsEmpty() ? "<none>" : text.AsString();
}

// A missing widget counts as "0" and fails the test through Find.
std::string PuzzleScreenFixture::Visible(const std::string& screen, const std::vector<std::string>& paths) const {
  std::string text;
  for (const std::string& path : paths) {
    const WidgetPtr widget = Find(screen, path);
    text += (text.empty() ? "" : ",") + std::string(widget && widget->IsVisible() ? "1" : "0");
  }
  return text;
}

std::string PuzzleScreenFixture::CurrentCursor() const {
  const CursorPtr cursor = Game()->GetCursors()->GetCurrentCursor();
  return cursor ? cursor->GetName() : "<none>";
}

}  // namespace qm::testing
