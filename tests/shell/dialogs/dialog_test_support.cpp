/*
 * Builds the XML of a game whose screens hold the dialog controls, starts it, and drives it with
 * mouse and keyboard messages. The string builders and the click methods take their coordinates
 * from the same table and constants, so a control can be moved in one place. Results come back
 * through the main screen, which turns them into text as child screens close; the player and
 * option readers do the same for the game's state and its files. StartDialogs has to run before
 * the methods that use the game or the main screen.
 */
#include "tests/shell/dialogs/dialog_test_support.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "config_keys.h"
#include "engine/options/app_folders.h"
#include "engine/options/global_options.h"
#include "platform/messages.h"
#include "shell/profiles/user_profile_collection.h"
#include "tests/widgets/test_resources.h"

namespace qm::testing {

namespace {

// The top left corner of a control, in the coordinates that both the anchors and the clicks use.
struct TPlace {
  int x;
  int y;
};

// Where every control stands, on whichever screen has it.
const std::map<std::string, TPlace>& Places() {
  // Buttons are 60 wide and 70 apart, check boxes 20 wide and 30 apart, so neighbours never
  // overlap. The player list covers y 10 to 170 and would lie over the check boxes at y 100, which
  // works because no screen holds both. Track bars and the edit field are not listed, so
  // ClickControl cannot be used on them.
  static const std::map<std::string, TPlace> places = {
      {"button_ok", {10, 400}},         {"button_cancel", {80, 400}},     {"button_delete", {150, 400}},
      {"button_yes", {220, 400}},       {"button_no", {290, 400}},        {"button_exit", {360, 400}},
      {"button_close", {430, 400}},     {"button_highscores", {500, 400}}, {"button_back", {570, 400}},
      {"checkbox_screenmode", {10, 100}}, {"checkbox_showhints", {40, 100}}, {"checkbox_widescreen", {70, 100}},
  };
  return places;
}

constexpr int kListLeft = 10;
constexpr int kListTop = 10;
constexpr int kRowHeight = 20;

// Begins with a space so that it can follow other attributes: "button_no" gives anchor_left 290
// and anchor_top 400. A name without a place throws std::out_of_range from at().
std::string At(const std::string& name) {
  const TPlace place = Places().at(name);
  return R"( anchor_left=")" + std::to_string(place.x) + R"(" anchor_top=")" + std::to_string(place.y) + "\"";
}

std::string Control(const std::string& type, const std::string& name, const std::string& attributes,
                    const std::string& children = "") {
  return R"(<widget type=")" + type + R"(" name=")" + name + R"(" visible="yes" mousestop="yes" enabled="yes" )" +
         attributes + "><widgets>" + children + "</widgets></widget>";
}

std::string Button(const std::string& name, const std::string& more = "") {
  return Control("ButtonControl", name, At(name) + R"( width="60" height="20" )" + more);
}

std::string CheckBox(const std::string& name) {
  return Control("CheckBoxControl", name, At(name) + R"( width="20" height="20")");
}

// The text goes into the attribute unescaped, so it must hold no quotes or markup characters.
std::string Text(const std::string& name, const std::string& text) {
  return R"(<widget type="text_widget" name=")" + name + R"(" resourcename="font" visible="yes" text=")" + text +
         R"(" anchor_left="300" anchor_top="10" width="300" height="20"/>)";
}

// Unlike the children given to Control, the sounds go directly under the widget element, with no
// widgets element around them.
std::string TrackBar(const std::string& name, int top, const std::string& sounds) {
  return R"(<widget type="TrackBarControl" name=")" + name +
         R"(" visible="yes" mousestop="yes" enabled="yes" tabstop="yes" anchor_left="10" anchor_top=")" +
         std::to_string(top) + R"(" width="100" height="20" min="0" max="100" frequency="10">)" + sounds +
         "</widget>";
}

std::string EditName() {
  return Control("EditControl", "edit_name",
                 R"(tabstop="yes" anchor_left="10" anchor_top="300" width="200" height="20")",
                 R"(<widget type="text_widget" name="text" resourcename="font" visible="yes" width="200" height="20"/>)");
}

// At 160 high with rows of 20, eight rows are in view, so ClickRow can reach rows 0 to 7.
std::string ProfileList() {
  return Control("ListBoxControl", "listbox_profiles",
                 R"(anchor_left=")" + std::to_string(kListLeft) + R"(" anchor_top=")" + std::to_string(kListTop) +
                     R"(" width="200" height="160" rowheight=")" + std::to_string(kRowHeight) + "\"");
}

std::string Screen(const std::string& name, const std::string& type, const std::string& widgets) {
  return R"(<gamescreen name=")" + name + R"(" type=")" + type + R"("><window><widgets>)" + widgets +
         "</widgets></window></gamescreen>";
}

// Shared by both options screens. Just the sound volume bar gets a check sound; the music bar
// passes an empty string.
std::string OptionsWidgets() {
  const std::string check_sound = R"(<sounds><sound name="sound_checksoundvolume" resourcename="beep"/></sounds>)";
  return CheckBox("checkbox_screenmode") + CheckBox("checkbox_showhints") + CheckBox("checkbox_widescreen") +
         TrackBar("trackbar_soundvolume", 150, check_sound) + TrackBar("trackbar_musicvolume", 200, "") +
         Button("button_close") + Button("button_highscores");
}

// The two name entry screens get the identical set of controls, which lets one table of cases run
// on both. The main screen is empty, so a click meant for a dialog finds no control of its own
// there.
std::string DialogScreens() {
  const std::string name_entry = EditName() + Button("button_ok") + Button("button_cancel");
  const std::string question = Text("text_question", "question") + Text("text_other", "keep") +
                               Button("button_yes") + Button("button_no");
  return "<gamescreens>" + Screen("main", "DialogOpener", "") +
         Screen("GS_NewUser", "GameScreenNewUser", name_entry) +
         Screen("GS_SubmitScore", "GameScreenSubmitScore", name_entry) +
         Screen("GS_QueryNotUniqueName", "GameScreenQueryDialog", Button("button_ok")) +
         Screen("GS_TooManyProfiles", "GameScreenQueryDialog", Button("button_ok")) +
         Screen("GS_Question", "GameScreenQueryDialog", question) +
         Screen("GS_QueryDeleteProfile", "GameScreenQueryDeleteProfile",
                Text("label_user_profile_name", "nobody") + Button("button_yes") + Button("button_no")) +
         Screen("GS_SubmitError", "GameScreenSubmitError", Button("button_ok") + Button("button_cancel")) +
         Screen("GS_UserProfiles", "GameScreenUserProfiles",
                ProfileList() + Button("button_ok") + Button("button_cancel") + Button("button_delete")) +
         Screen("GS_Options", "GameScreenOptions", OptionsWidgets()) +
         Screen("GS_OptionsWide", "GameScreenOptionsWideScreen", OptionsWidgets()) +
         Screen("GS_HighScores", "GameScreen", "") +
         Screen("GS_Quit", "GameScreenQuit", Button("button_exit") + Button("button_cancel")) +
         Screen("child", "GameScreen", Button("button_back", R"(actiontype="closegamescreen")")) + "</gamescreens>";
}

}  // namespace

// The result is turned into text at once, so the record does not depend on what happens to the
// collection later.
void TDialogOpener::OnChildScreenClosed(const std::string& screen_name, const ParamCollectionPtr& result) {
  TGameScreen::OnChildScreenClosed(screen_name, result);
  closed.emplace_back(screen_name, ResultText(result));
}

// A collection with no parameters gives an empty text, which keeps it apart from the "-" of a
// missing result.
std::string ResultText(const ParamCollectionPtr& result) {
  if (!result) return "-";
  std::string text;
  for (int i = 0; i < result->GetCount(); ++i) {
    const ParamPtr param = result->GetParam(Variant(i));
    text += (i ? "," : "") + param->GetName() + "=" + param->GetValue().AsString();
  }
  return text;
}

ParamCollectionPtr Params(std::initializer_list<std::pair<const char*, Variant>> values) {
  auto params = CreateObject<TParamCollection>();
  for (const auto& [name, value] : values) params->SetParam(name, value);
  return params;
}

// The sound backend goes into headless_ before the base SetUp runs, so that it is in place for
// whatever the base starts. The static flag is there because SetUp runs for each test while the
// class needs registering once per process.
void DialogFixture::SetUp() {
  sound_ = std::make_shared<RecordingSoundBackend>();
  headless_.sound = sound_;
  GameFixture::SetUp();
  RegisterTestResources();
  static bool registered = false;
  if (!registered) {
    registered = true;
    RegisterObjectClass<TDialogOpener>("DialogOpener");
  }
}

// The files are written from the inside out: the path of the sound goes into the resource file,
// and the path of that file into the game's XML. An ASSERT that fails here leaves this method
// alone, not the test that called it.
void DialogFixture::StartDialogs(const std::string& params) {
  const std::string beep = WriteGameFile("beep.wav", "beep", true);
  const std::string resources = WriteGameFile(
      "dialog_resources.xml",
      R"(<resources><content><resource name="font" type="TestFontResource"/>)"
      R"(<resource name="beep" type="SoundResource" file=")" + beep + R"("/></content></resources>)");
  ASSERT_TRUE(Start(GameXml(R"(maings="main")", R"(<resourcefiles><resourcefile name="dialogs" filename=")" +
                                                    resources + R"(" loadmode="synch"/></resourcefiles>)" +
                                                    "<params>" + params + "</params>" + DialogScreens())));
  Frames(2);
  ASSERT_EQ(Stack(), "main");
}

// The frame runs even when the game refuses the screen; the answer is the one given before it.
bool DialogFixture::Show(const std::string& screen, const ParamCollectionPtr& params) {
  const bool shown = Game()->ShowGameScreen(screen, params);
  Frames(1);
  return shown;
}

// Closes from the top down with no result, and relies on each close making the stack shorter. The
// record is cleared after the frame, since these closings can themselves add "-" entries to the
// main screen.
void DialogFixture::BackToMain() {
  while (Game()->GetScreenStack().size() > 1) {
    Game()->CloseGameScreen(Game()->GetScreenStack().back(), nullptr);
  }
  Frames(1);
  Main()->closed.clear();
}

// Screen here is the fixture's own lookup, which hides the XML builder of that name above. The
// cast gives null if "main" is missing or of another type, and the callers use the pointer
// unchecked.
std::shared_ptr<TDialogOpener> DialogFixture::Main() const {
  return std::dynamic_pointer_cast<TDialogOpener>(Screen("main"));
}

// Testing for empty text is enough to place the separator, as an entry holds at least its colon.
std::string DialogFixture::MainReceived() const {
  std::string text;
  for (const auto& [name, result] : Main()->closed) text += (text.empty() ? "" : ";") + name + ":" + result;
  return text;
}

// Five pixels in from the corner is inside even the smallest control, the 20 by 20 check box. The
// click is sent whether or not the screen on show has that control.
void DialogFixture::ClickControl(const std::string& name) {
  const TPlace place = Places().at(name);
  Click(place.x + 5, place.y + 5);
}

// Rows count from 0 and the list is taken as not scrolled: row 2 is clicked at y 10 + 40 + 5 = 55.
void DialogFixture::ClickRow(int row) { Click(kListLeft + 5, kListTop + row * kRowHeight + 5); }

// Follows the Windows order for a double click: press, release, then WM_LBUTTONDBLCLK in place of
// the second press, and a release.
void DialogFixture::DoubleClickRow(int row) {
  const int x = kListLeft + 5;
  const int y = kListTop + row * kRowHeight + 5;
  Click(x, y);
  Message(platform::WM_LBUTTONDBLCLK, platform::MK_LBUTTON, platform::PackPoint(x, y));
  Message(platform::WM_LBUTTONUP, 0, platform::PackPoint(x, y));
}

void DialogFixture::KeyDown(std::uintptr_t key) { Message(platform::WM_KEYDOWN, key, 0); }
void DialogFixture::KeyUp(std::uintptr_t key) { Message(platform::WM_KEYUP, key, 0); }

// Sends characters without key messages, one per byte, so a UTF-8 letter of two bytes takes two
// messages. The cast keeps bytes from 0x80 up positive where char is signed: 0xC3 goes out as 195,
// not sign-extended.
void DialogFixture::Type(const std::string& text) {
  for (const char c : text) Message(platform::WM_CHAR, static_cast<unsigned char>(c), 0);
}

namespace {

// The star is set by comparing pointers, not names; with no current profile no player gets one.
// Serving both memory and file, it makes the two texts directly comparable.
std::string Describe(const IUserProfileCollection& profiles) {
  std::string text;
  const UserProfilePtr current = profiles.GetCurrentProfile();
  for (int i = 0; i < profiles.GetCount(); ++i) {
    const UserProfilePtr profile = profiles.GetProfile(Variant(i));
    text += (i ? "," : "") + profile->GetName() + (profile == current ? "*" : "");
  }
  return text;
}

std::string UsersFile() { return GetDataFolder() + UsersFileName; }

}  // namespace

std::string DialogFixture::ProfilesInMemory() const { return Describe(*Game()->GetUserProfiles()); }

// The file is loaded into a collection of its own, so the players in the running game stay as they
// are. A file without players gives an empty text, not "<no file>".
std::string DialogFixture::ProfilesSaved() const {
  if (!std::filesystem::exists(UsersFile())) return "<no file>";
  const auto saved = CreateObject<TUserProfileCollection>();
  saved->Load(engine_.get());
  return Describe(*saved);
}

// The file is removed last, so that one written by the calls above goes as well and a later
// ProfilesSaved shows just what the test caused. Removing a file that does not exist is no error.
void DialogFixture::SetProfiles(const std::vector<std::string>& names, const std::string& current) {
  const UserProfileCollectionPtr profiles = Game()->GetUserProfiles();
  profiles->Clear();
  for (const std::string& name : names) profiles->AddProfile(name);
  profiles->SetCurrentProfile(current);
  std::filesystem::remove(UsersFile());
}

// The fallback text tells an option that is absent from one stored with an empty value.
std::string DialogFixture::StoredOption(const std::string& name) {
  TGlobalOptions file(kOptionsFileName, config::kOptionsKey);
  return file.Get(name).value_or("<none>");
}

// Takes the whole record, so calls of other kinds are dropped along with the plays. The bracket in
// the prefix keeps out longer names that merely begin with ChannelPlay.
int DialogFixture::SoundPlays() {
  const std::vector<std::string> calls = sound_->TakeCalls();
  return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                        [](const std::string& call) { return call.starts_with("ChannelPlay("); }));
}

}  // namespace qm::testing
