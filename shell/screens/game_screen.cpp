/*
 * Runs one root widget as a game screen, standing between the owner and the widgets, which reach
 * the engine and repainting through it. SetOwner belongs before Show, as the engine and the
 * cursors come from the owner. Show starts sounds, input, cursor and window; Update then advances
 * time until the window's effect ends and OnShown fires; Close stops the music, drops the focus,
 * hides the window and restores the cursor. The window and the owner may both be null, and the
 * methods then do without them.
 */
#include "shell/screens/game_screen.h"

#include "engine/objects/persistent_io.h"
#include "engine/objects/storage_values.h"
#include "platform/messages.h"
#include "shell/cursors/cursor.h"
#include "widgets/core/widget_values.h"
#include "widgets/widget_collection.h"

namespace qm {

namespace {
constexpr char kWindowType[] = "appearance_effect_widget";
}  // namespace

void TGameScreen::Initialize() {
  TPropertyObject::Initialize();
  SetTagName("gamescreen");
  window_ = CreateWindowWidget();
}

WidgetPtr TGameScreen::CreateWindowWidget() {
  return std::dynamic_pointer_cast<IWidget>(CreateRegisteredObject(kWindowType));
}

void TGameScreen::ClearContents() {
  TPropertyObject::ClearContents();
  // The window object stays and is emptied, while sounds and music are dropped until LoadData
  // makes them anew.
  if (auto contents = std::dynamic_pointer_cast<IPersistentItem>(window_)) contents->ClearContents();
  musics_.reset();
  sounds_.reset();
}

void TGameScreen::LoadData(const HierStoragePtr& storage) {
  TPropertyObject::LoadData(storage);
  cursor_name_ = ReadStorageString(storage, "cursor_name", "");
  if (!storage || storage->GetChildCount("window") == 0) return;
  const HierStoragePtr window = storage->GetChild("window", 0);
  left_ = ReadStorageInt(window, "left", 0);
  top_ = ReadStorageInt(window, "top", 0);
  if (window_) {
    LoadPersistent(window_, window);
    // These calls follow the load so that the screen's position and mouse stop replace whatever
    // the widget's own data set.
    window_->SetAnchorLeft(left_);
    window_->SetAnchorTop(top_);
    window_->SetMouseStop(true);
  }
  musics_ = CreateAndLoadFromChild<TMusicCollection>(window, "musics");
  sounds_ = CreateAndLoadFromChild<TSoundCollection>(window, "sounds");
}

void TGameScreen::SaveData(const HierStoragePtr& storage) {
  TPropertyObject::SaveData(storage);
  WriteStorageString(storage, "cursor_name", cursor_name_, !cursor_name_.empty());
  if (!storage) return;
  const HierStoragePtr window = storage->AddChild("window");
  WriteStorageInt(window, "left", left_);
  WriteStorageInt(window, "top", top_);
  if (window_) SavePersistent(window_, window);
  if (sounds_) SavePersistentToChild(sounds_, window, "");
  if (musics_) SavePersistentToChild(musics_, window, "");
}

void TGameScreen::SetOwner(const GameScreenOwnerPtr& owner) {
  owner_ = owner;
  // The window's owner is this screen, not the game screen owner, so widget requests for the
  // engine or a repaint pass through here. The screen must already be held by a shared_ptr.
  if (window_) window_->SetOwner(std::dynamic_pointer_cast<IWidgetOwner>(shared_from_this()));
}

void TGameScreen::ReleaseOwner() {
  show_params_.reset();
  input_.Clear();
  if (window_) window_->Detach();
  // The owner goes last, so the engine can still be reached while the input is cleared and the
  // window detached.
  owner_.reset();
}

void TGameScreen::Show(const ParamCollectionPtr& params) {
  showing_ = true;
  OnBeforeShow(params);
  active_ = true;
  PlayShowSounds();
  // Clearing comes before SetFocus, or it would take the new focus away again. The -1 starts the
  // search ahead of the widget at index 0.
  ResetInput();
  input_.SetFocus(TWindowInput::NextTabStop(GetWidgets(), -1));
  const GameScreenOwnerPtr owner = Owner();
  if (const CursorCollectionPtr cursors = owner ? owner->GetCursors() : nullptr) {
    const CursorPtr current = cursors->GetCurrentCursor();
    previous_cursor_ = current ? std::optional<std::string>(current->GetName()) : std::nullopt;
    cursors->SelectCursor(cursor_name_.empty() ? cursors->GetDefaultCursorName() : cursor_name_);
  }
  if (window_) window_->SetVisible(true);
  // CheckShown can fire OnShown within this very call, when no effect is running, so the params
  // must be in place first.
  show_params_ = params;
  CheckShown();
}

void TGameScreen::CheckShown() {
  if (!showing_) return;
  // No window, or a property that does not read as a boolean, counts as finished.
  const Variant applying = window_ ? window_->GetProperty("applyingeffect") : Variant();
  if (applying.TryBool().value_or(false)) return;
  // Cleared before the call, so that OnShown is not fired a second time if it leads back here.
  showing_ = false;
  OnShown(show_params_);
}

void TGameScreen::Close() {
  show_params_.reset();
  PlayHideSounds();
  input_.KillFocus();
  if (window_) window_->SetVisible(false);
  const GameScreenOwnerPtr owner = Owner();
  const CursorCollectionPtr cursors = owner ? owner->GetCursors() : nullptr;
  if (cursors && previous_cursor_) cursors->SelectCursor(*previous_cursor_);
  // Forgotten once used, so a second Close does not switch the cursor again.
  previous_cursor_.reset();
}

void TGameScreen::PlayShowSounds() {
  PlaySound("sound_show_window");
  IEngine* engine = GetEngine();
  const MusicPtr music = musics_ ? musics_->GetMusic(Variant("music_background")) : nullptr;
  if (engine && music) engine->PlayMusic(music);
}

void TGameScreen::PlayHideSounds() {
  PlaySound("sound_hide_window");
  IEngine* engine = GetEngine();
  const MusicPtr music = musics_ ? musics_->GetMusic(Variant("music_background")) : nullptr;
  if (engine && music) engine->StopMusic(music);
}

void TGameScreen::Update(int elapsed_ms) {
  // An inactive screen stands still: its effect makes no progress here, and a pending OnShown
  // waits until active_ is set again.
  if (!active_) return;
  // Time advances before the check, so an effect that ends in this step is noticed at once.
  if (window_) window_->AdvanceTimeScaled(elapsed_ms);
  CheckShown();
}

void TGameScreen::UpdateFrame() {
  // was_active_ allows one more frame after deactivation: the first call with active_ false still
  // updates the window and stores false, and the next one does nothing.
  if ((active_ || was_active_) && window_) window_->UpdateFrame(false, false);
  was_active_ = active_;
}

void TGameScreen::Draw(const SurfacePtr& surface) {
  if (!window_ || !window_->IsVisible()) return;
  window_->Draw(surface, RoundToInt(window_->GetAnchorLeft()), RoundToInt(window_->GetAnchorTop()));
}

TRect TGameScreen::GetRect() { return window_ ? window_->GetBoundsRect() : TRect{}; }

bool TGameScreen::MouseMessage(std::uint32_t message, const TPoint& point, std::uintptr_t keys) {
  return input_.MouseMessage(*this, message, point, keys);
}

bool TGameScreen::KeyMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) {
  return input_.KeyMessage(*this, message, wparam, lparam);
}

WindowPtr TGameScreen::GetWindow() { return std::dynamic_pointer_cast<IWindow>(shared_from_this()); }

void TGameScreen::ResetInput() {
  input_.Clear();
  if (window_) window_->Invalidate();
}

WidgetPtr TGameScreen::WidgetAtPos(const TPoint& point) {
  return window_ ? window_->WidgetAtPos(point) : nullptr;
}

WidgetPtr TGameScreen::FindWidget(std::string_view path) {
  return window_ ? window_->FindWidget(path) : nullptr;
}

platform::SoundHandle TGameScreen::PlaySound(std::string_view name) {
  IEngine* engine = GetEngine();
  const SoundPtr sound = sounds_ ? sounds_->GetSound(Variant(name)) : nullptr;
  // A result of 0 means nothing was played, for want of an engine or of a sound by that name.
  return engine && sound ? engine->PlaySound(sound) : 0;
}

void TGameScreen::StopSound(std::string_view name) {
  IEngine* engine = GetEngine();
  const SoundPtr sound = sounds_ ? sounds_->GetSound(Variant(name)) : nullptr;
  if (engine && sound) engine->StopSound(sound);
}

IEngine* TGameScreen::GetEngine() {
  // Null before SetOwner, after ReleaseOwner and once the owner is destroyed, since owner_ is a
  // weak reference.
  const GameScreenOwnerPtr owner = Owner();
  return owner ? owner->GetEngine() : nullptr;
}

EventHandlerPtr TGameScreen::GetEventHandler() {
  return std::dynamic_pointer_cast<IEventHandler>(shared_from_this());
}

void TGameScreen::InvalidateRect(const TRect& rect) {
  if (IEngine* engine = GetEngine()) engine->InvalidateRect(rect);
}

GameScreenOwnerPtr TGameScreen::GetGameScreenOwner() {
  const GameScreenOwnerPtr owner = Owner();
  return owner ? owner->GetGameScreenOwner() : nullptr;
}

WidgetPtr TGameScreen::CreateFromFactory(std::string_view name, const ParamCollectionPtr& params) {
  // The window is asked because the screen's own CreateWidgetFromFactory just answers null.
  const auto window_owner = std::dynamic_pointer_cast<IWidgetOwner>(window_);
  return window_owner ? window_owner->CreateWidgetFromFactory(name, params) : nullptr;
}

}  // namespace qm
