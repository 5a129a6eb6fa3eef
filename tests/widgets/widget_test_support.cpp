/*
 * Runs a widget tree on a headless engine and lets tests look at the outcome. SetUp builds the
 * engine and a test screen, Load turns markup into the screen's root, and Frame advances time,
 * repaints if something is dirty and clears the dirty state. Changes arrive through
 * InvalidateRect, and a comparison with a full redraw shows whether enough was reported. The fake
 * screen owner and the test screen record calls and events for tests to check.
 */
#include "tests/widgets/widget_test_support.h"

#include <algorithm>
#include <cstdlib>

#include "engine/objects/persistent_io.h"
#include "engine/storage/xml_storage.h"
#include "platform/messages.h"
#include "tests/engine/runtime/test_game.h"
#include "tests/support/golden_picture.h"
#include "widgets/core/widget_values.h"

namespace qm::testing {
namespace {

constexpr char kGameXml[] = R"(<game name="widgets" type="TestGame"/>)";

void FillRect(ISurface& surface, const TRect& rect, std::uint32_t color) {
  const int left = std::max(rect.Left, 0);
  const int top = std::max(rect.Top, 0);
  const int right = std::min(rect.Right, surface.GetWidth());
  const int bottom = std::min(rect.Bottom, surface.GetHeight());
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* line = surface.GetScanLine(y);
    // max keeps the range from running backwards: for a rectangle from 70 to 80 on a width of 64,
    // both ends are 70 and nothing is written.
    std::fill(line + left, line + std::max(left, right), color);
  }
}

// Frame and RenderFull both draw through here, so they round the root's anchor alike and their
// pictures can be compared. A hidden or null root leaves the surface as it is.
void DrawRoot(const WidgetPtr& root, const SurfacePtr& surface) {
  if (!root || !root->IsVisible()) return;
  root->Draw(surface, RoundToInt(root->GetAnchorLeft()), RoundToInt(root->GetAnchorTop()));
}

}  // namespace

// [SECTION] Screen services

void TFakeGameScreenOwner::SetOption(const std::string& name, const std::string& value) {
  params->SetParam(name, Variant(value));
}

void TFakeGameScreenOwner::SetParam(const std::string& name, const Variant& value) { params->SetParam(name, value); }

Variant TFakeGameScreenOwner::GetParam(const std::string& name) {
  return params->GetParamValue(name, Variant::MakeNull());
}

bool TFakeGameScreenOwner::ShowGameScreen(const std::string& name, const ParamCollectionPtr& shown_params) {
  // The call is recorded as text, such as "ShowGameScreen(menu) mode=easy"; null parameters add
  // nothing.
  std::string call = "ShowGameScreen(" + name + ")";
  for (int i = 0; shown_params && i < shown_params->GetCount(); ++i) {
    const ParamPtr param = shown_params->GetParam(Variant(i));
    const Variant& value = param->GetValue();
    call += " " + param->GetName() + "=" + (value.IsString() ? value.AsString() : "(not a string)");
  }
  calls.push_back(std::move(call));
  return true;
}

bool TFakeGameScreenOwner::CloseGameScreen(const GameScreenSlavePtr& screen, const ParamCollectionPtr& result) {
  calls.push_back("CloseGameScreen(" + (screen ? screen->GetName() : std::string("nil")) + ")" +
                  (result ? " with a result" : ""));
  return true;
}

// [SECTION] Test screen

void TTestScreen::SetRoot(const WidgetPtr& root) {
  // The old root is detached and the input state cleared before the new root gets its owner, so no
  // input state carries over from one tree to the next.
  if (root_) root_->Detach();
  input_.Clear();
  root_ = root;
  if (root_) root_->SetOwner(std::static_pointer_cast<TTestScreen>(shared_from_this()));
  InvalidateRect({0, 0, width_, height_});
}

WindowPtr TTestScreen::GetWindow() { return std::static_pointer_cast<TTestScreen>(shared_from_this()); }

EventHandlerPtr TTestScreen::GetEventHandler() {
  return std::static_pointer_cast<TTestScreen>(shared_from_this());
}

WidgetPtr TTestScreen::FindWidget(std::string_view path) { return root_ ? root_->FindWidget(path) : nullptr; }

void TTestScreen::InvalidateRect(const TRect& rect) {
  // Only the part on the screen counts, and a rectangle wholly outside is dropped.
  TRect cut;
  if (!IntersectRects(rect, {0, 0, width_, height_}, cut)) return;
  // Recorded twice: Frame repaints from dirty_, and the engine is told too when there is one.
  dirty_.AddRect(cut);
  if (engine_) engine_->InvalidateRect(cut);
}

void TTestScreen::ResetInput() {
  input_.Clear();
  if (root_) root_->Invalidate();
}

void TTestScreen::OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr&) {
  // The event's parameters are not recorded; a null sender is logged with an empty name.
  events.push_back({sender ? sender->GetName() : std::string(), code});
}

bool TTestScreen::MouseMessage(std::uint32_t message, const TPoint& point, std::uintptr_t keys) {
  return input_.MouseMessage(*this, message, point, keys);
}

bool TTestScreen::KeyMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) {
  return input_.KeyMessage(*this, message, wparam, lparam);
}

// [SECTION] Fixture

void WidgetScreenTest::SetUp() {
  // Classes are registered before the game file and the widgets' markup name them, and the
  // platform is set before Init.
  RegisterTestGames();
  RegisterTestWidgets();
  TGameLog::Reset();
  engine_ = CreateObject<TEngine>();
  engine_->SetPlatform(headless_.Platform());
  ASSERT_TRUE(engine_->Init(WriteGameFile("game.ini", kGameXml)));
  engine_->SetActive(true);
  screen_ = CreateObject<TTestScreen>();
  screen_->SetName("testscreen");
  screen_->SetEngine(engine_.get());
  SetScreenSize(64, 48);
}

void WidgetScreenTest::TearDown() {
  // SetUp can stop at a failed assertion, hence the null checks. The screen holds a plain pointer
  // to the engine and uses it in SetRoot, so the screen goes first.
  if (screen_) screen_->SetRoot(nullptr);
  screen_.reset();
  if (engine_) engine_->Done();
}

void WidgetScreenTest::SetScreenSize(int width, int height) {
  engine_->SetOption("ScreenWidth", Variant(std::to_string(width)));
  engine_->SetOption("ScreenHeight", Variant(std::to_string(height)));
  ASSERT_TRUE(engine_->ApplyOptions());
  ASSERT_EQ(ScreenSurface()->GetWidth(), width);
  screen_->SetScreenSize(width, height);
  engine_->ValidateScreen();
  // Zeroed pixels and a wholly dirty screen make the next Frame paint everything.
  FillRect(*ScreenSurface(), {0, 0, width, height}, 0);
  screen_->ClearDirty();
  screen_->InvalidateRect({0, 0, width, height});
}

WidgetPtr WidgetScreenTest::CreateFromXml(std::string_view xml) {
  // Markup that throws and an object that is not a widget both give null.
  try {
    return std::dynamic_pointer_cast<IWidget>(CreateObjectFromStorage(LoadStorageFromText(xml)));
  } catch (const std::exception&) {
    return nullptr;
  }
}

WidgetPtr WidgetScreenTest::Load(std::string_view xml) {
  WidgetPtr root = CreateFromXml(xml);
  // A failed load is reported but does not stop the test: the screen is left without a root and
  // the caller gets null.
  EXPECT_TRUE(root) << "no widget from " << xml;
  screen_->SetRoot(root);
  return root;
}

WidgetPtr WidgetScreenTest::Find(std::string_view path) {
  const WidgetPtr& root = screen_->Root();
  return root ? root->FindWidget(path) : nullptr;
}

void WidgetScreenTest::Frame(int elapsed_ms) {
  const WidgetPtr root = screen_->Root();
  if (root) {
    // Time moves first, so what changes in this tick is repainted in the same frame.
    root->AdvanceTimeScaled(elapsed_ms);
    root->UpdateFrame(false, false);
  }
  repainted_ = screen_->Dirty().Rects();
  if (!repainted_.empty()) {
    // Drawing can blend with what is below, so the dirty rectangles return to the background
    // first; otherwise translucent pixels would build up.
    for (const TRect& rect : repainted_) FillRect(*ScreenSurface(), rect, kScreenBackground);
    DrawRoot(root, ScreenSurface());
  }
  engine_->ValidateScreen();
  screen_->ClearDirty();
}

void WidgetScreenTest::Frames(int count, int elapsed_ms) {
  for (int i = 0; i < count; ++i) Frame(elapsed_ms);
}

// Draws the current state onto a new surface, without advancing time or using the screen's dirty
// rectangles.
SurfacePtr RenderFull(const WidgetPtr& root, int width, int height) {
  SurfacePtr surface = CreateObject<TSurface>();
  surface->SetSize(width, height);
  FillRect(*surface, {0, 0, width, height}, kScreenBackground);
  DrawRoot(root, surface);
  return surface;
}

void WidgetScreenTest::ExpectFullRedrawEqual() {
  ISurface& screen = *ScreenSurface();
  const SurfacePtr fresh = RenderFull(screen_->Root(), screen.GetWidth(), screen.GetHeight());
  for (int y = 0; y < screen.GetHeight(); ++y) {
    for (int x = 0; x < screen.GetWidth(); ++x) {
      if (screen.GetPixel(x, y) != fresh->GetPixel(x, y)) {
        ADD_FAILURE() << "a missed dirty rectangle: at (" << x << ", " << y << ") the screen holds "
                      << HexPixel(screen.GetPixel(x, y)) << ", a full redraw " << HexPixel(fresh->GetPixel(x, y));
        // One differing pixel is enough; going on could report up to 64 x 48 = 3072 on the default
        // screen.
        return;
      }
    }
  }
}

void WidgetScreenTest::ExpectPicture(const std::string& name) {
  // The name may hold a folder, as in "transform/mask", and is used below both directories.
  ExpectGoldenPng(PictureOf(*ScreenSurface()), name, std::string(QM_WIDGET_GOLDEN_DIR) + "/" + name + ".png",
                  std::string(QM_WIDGET_PICTURE_OUT_DIR) + "/" + name, "QM_REGENERATE_WIDGET_GOLDENS");
}

bool WidgetScreenTest::Mouse(std::uint32_t message, int x, int y, std::uintptr_t keys) {
  return screen_->MouseMessage(message, {x, y}, keys);
}

bool WidgetScreenTest::Key(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) {
  return screen_->KeyMessage(message, wparam, lparam);
}

}  // namespace qm::testing
