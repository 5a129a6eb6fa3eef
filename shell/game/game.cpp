/*
 * Drives the game from loading to shutdown around a stack of screens. Start prepares scores,
 * options, cursors and synchronous resources and shows the logo; later Update calls start the
 * remaining loading, the splash and the main screen. Time, mouse and keys go to the top screen
 * alone, while frame refreshes and focus changes reach the whole stack. Closing has two stages:
 * CloseGameScreen stores a result, and ProcessClosedScreens removes the screen once it is no
 * longer open and hands that result to the screen below.
 */
#include "shell/game/game.h"

#include <algorithm>
#include <utility>

#include "engine/core/param_string.h"
#include "engine/objects/persistent_io.h"
#include "engine/objects/storage_values.h"
#include "platform/messages.h"
#include "shell/game_declarations.h"
#include "shell/profiles/user_profile_collection.h"
#include "shell/records/level_records.h"
#include "shell/scores/high_scores.h"
#include "widgets/core/widget_values.h"

namespace qm {

namespace {

// Shared edges count as inside, so a rectangle contains itself.
bool Contains(const TRect& outer, const TRect& inner) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

}  // namespace

// The collections must exist before LoadData, which fills most of them in place.
void TGame::Initialize() {
  TPersistObject::Initialize();
  SetTagName("game");
  params_ = CreateObject<TParamCollection>();
  screens_ = CreateObject<TGSCollection>();
  high_scores_ = CreateObject<THighScores>(HighScoreDefinition);
  level_records_ = CreateObject<TLevelRecords>();
  user_profiles_ = CreateObject<TUserProfileCollection>();
  cursors_ = CreateObject<TCursorCollection>();
  resource_files_ = CreateObject<TResourceFileCollection>();
}

void TGame::LoadData(const HierStoragePtr& storage) {
  TPersistObject::LoadData(storage);
  logo_name_ = ReadStorageString(storage, "splashlogosgs", "");
  splash_name_ = ReadStorageString(storage, "splashgs", "");
  close_query_name_ = ReadStorageString(storage, "closequerygs", "");
  main_name_ = ReadStorageString(storage, "maings", "");
  // Unlike the collections made in Initialize, this one is created by the load and is null until
  // then, so its users check it.
  custom_settings_ = CreateAndLoadFromChild<TCustomSettingsCollection>(storage, "custom_settings");
  LoadPersistentFromChild(cursors_, storage, "");
  LoadPersistentFromChild(resource_files_, storage, "");
  LoadPersistentFromChild(params_, storage, "");
  LoadPersistentFromChild(screens_, storage, "");
}

void TGame::SaveData(const HierStoragePtr& storage) {
  TPersistObject::SaveData(storage);
  WriteStorageString(storage, "splashlogosgs", logo_name_, !logo_name_.empty());
  WriteStorageString(storage, "splashgs", splash_name_, !splash_name_.empty());
  WriteStorageString(storage, "closequerygs", close_query_name_, !close_query_name_.empty());
  WriteStorageString(storage, "maings", main_name_, !main_name_.empty());
  if (custom_settings_) SavePersistentToChild(custom_settings_, storage, "");
  SavePersistentToChild(cursors_, storage, "");
  SavePersistentToChild(resource_files_, storage, "");
  if (params_) SavePersistentToChild(params_, storage, "");
  SavePersistentToChild(screens_, storage, "");
}

// [Start-up]

void TGame::Start(IEngine* engine) {
  // Set first, because the steps below reach the engine through this member.
  engine_ = engine;
  high_scores_->Load(engine, false);
  level_records_->Load(engine);
  user_profiles_->Load(engine);

  // The cursor widgets belong to no screen, so the game itself acts as their owner. They get it
  // before a cursor is selected.
  const WidgetOwnerPtr self = std::dynamic_pointer_cast<IWidgetOwner>(shared_from_this());
  for (int i = 0; i < cursors_->GetCount(); ++i) {
    const CursorPtr cursor = cursors_->GetCursor(Variant(i));
    if (const WidgetPtr widget = cursor ? cursor->GetWidget() : nullptr) widget->SetOwner(self);
  }
  cursors_->SelectCursor(cursors_->GetDefaultCursorName());
  if (engine_) engine_->HideSystemCursor();

  // Stored options are read before the parameters go to the engine, so that the player's saved
  // values are the ones applied.
  LoadStoredOptions();
  ApplyParamsToEngine();

  // Files marked Synch load before the screens get their owner and before the logo shows; the
  // Asynch ones wait for StartLoading.
  for (int i = 0; i < resource_files_->GetCount(); ++i) {
    const ResourceFilePtr file = resource_files_->GetResourceFile(Variant(i));
    if (engine_ && file && file->GetLoadMode() == TResourceLoadMode::Synch) {
      engine_->LoadResourceFile(file->GetFileName(), file->GetName(), false);
    }
  }

  const GameScreenOwnerPtr owner = GetGameScreenOwner();
  for (int i = 0; i < screens_->GetCount(); ++i) {
    if (const GameScreenSlavePtr screen = screens_->GetScreen(Variant(i))) screen->SetOwner(owner);
  }
  // False when there is no logo screen to show; the first Update then goes straight on to loading.
  logo_phase_ = ShowGameScreen(logo_name_, nullptr);
  if (custom_settings_) custom_settings_->ApplyAll(engine_, owner);
}

void TGame::StartLoading() {
  if (!splash_name_.empty()) ShowGameScreen(splash_name_, nullptr);
  for (int i = 0; i < resource_files_->GetCount(); ++i) {
    const ResourceFilePtr file = resource_files_->GetResourceFile(Variant(i));
    if (engine_ && file && file->GetLoadMode() == TResourceLoadMode::Asynch) {
      engine_->LoadResourceFile(file->GetFileName(), file->GetName(), true);
    }
  }
  // The splash may have left the stack while the files loaded; in that case the main screen
  // follows directly.
  if (IsOnStack(splash_name_)) {
    // splash_step_ is set only after this call. A splash that leaves at once is therefore handled
    // here, and one that is still hiding is handled by TakeSplashStep when it is removed.
    CloseGameScreen(screens_->GetScreen(Variant(splash_name_)), nullptr);
    // A splash that hides first is shown again once it has left the stack.
    if (IsOnStack(splash_name_)) splash_step_ = TSplashStep::kShowLoadComplete;
    else ShowLoadComplete();
  } else {
    FinishSplash();
  }
  loading_ = false;
}

void TGame::ShowLoadComplete() {
  auto params = CreateObject<TParamCollection>();
  params->SetParam("LoadComplete", Variant(true));
  ShowGameScreen(splash_name_, params);
}

// Shows the main screen once the splash is off the stack. When the splash is still hiding,
// kShowMain postpones this to its removal.
void TGame::FinishSplash() {
  if (IsOnStack(splash_name_)) {
    CloseGameScreen(screens_->GetScreen(Variant(splash_name_)), nullptr);
    if (IsOnStack(splash_name_)) {
      splash_step_ = TSplashStep::kShowMain;
      return;
    }
  }
  ShowMainScreen();
}

void TGame::ShowMainScreen() {
  if (!main_name_.empty()) ShowGameScreen(main_name_, nullptr);
}

void TGame::TakeSplashStep(const GameScreenSlavePtr& removed) {
  if (splash_step_ == TSplashStep::kNone || !SameTextAscii(removed->GetName(), splash_name_)) return;
  // The step is cleared before it is carried out, because showing the splash again leads to
  // another removal, which must not repeat it.
  const TSplashStep step = std::exchange(splash_step_, TSplashStep::kNone);
  if (step == TSplashStep::kShowLoadComplete) ShowLoadComplete();
  else ShowMainScreen();
}

// [Frames]

void TGame::Update(int elapsed_ms) {
  // The local pointer keeps the screen alive even if its update changes the stack.
  if (!stack_.empty()) {
    const GameScreenSlavePtr top = stack_.back();
    top->Update(elapsed_ms);
  }
  // Screens that finished hiding during the update above are removed here, before the logo check
  // looks at the stack.
  ProcessClosedScreens();
  if (logo_phase_) {
    // The frame in which the logo leaves still returns early, so loading starts with the next
    // Update. Until then the cursor does not follow the mouse.
    logo_phase_ = IsOnStack(logo_name_);
    return;
  }
  if (loading_pending_) {
    // Cleared before the call: frames run during loading, and an Update from within it would
    // otherwise start loading again.
    loading_pending_ = false;
    StartLoading();
  }
  const CursorPtr cursor = cursors_ ? cursors_->GetCurrentCursor() : nullptr;
  const WidgetPtr widget = cursor ? cursor->GetWidget() : nullptr;
  if (widget && engine_) {
    const TPoint mouse = engine_->GetCursorPos();
    const TPoint hot_spot = cursor->GetHotSpot();
    // The hot spot, not the widget's corner, lies on the mouse position: mouse (100, 80) with hot
    // spot (4, 2) puts the corner at (96, 78).
    widget->SetAnchorLeft(mouse.X - hot_spot.X);
    widget->SetAnchorTop(mouse.Y - hot_spot.Y);
    widget->AdvanceTimeScaled(elapsed_ms);
  }
}

void TGame::UpdateFrame() {
  // Index by index: a screen may change the stack while it refreshes.
  for (std::size_t i = 0; i < stack_.size(); ++i) {
    const GameScreenSlavePtr screen = stack_[i];
    screen->UpdateFrame();
  }
  if (const WidgetPtr widget = CurrentCursorWidget()) widget->UpdateFrame(false, false);
}

void TGame::Draw(const SurfacePtr& surface) {
  // Screens added while drawing wait for the next Draw; the second bound in the loop covers
  // screens removed meanwhile.
  const std::size_t count = stack_.size();
  for (std::size_t i = 0; i < count && i < stack_.size(); ++i) {
    const TRect rect = stack_[i]->GetRect();
    bool covered = false;
    // One higher screen must contain the whole rectangle. A full-size screen hides an equal one
    // below it, a smaller dialog does not, and two halves together do not count.
    for (std::size_t j = i + 1; j < stack_.size() && !covered; ++j) {
      covered = Contains(stack_[j]->GetRect(), rect);
    }
    if (!covered) stack_[i]->Draw(surface);
  }
  // Drawn last, so the cursor lies above the screens.
  const WidgetPtr widget = CurrentCursorWidget();
  if (widget && widget->IsVisible()) {
    widget->Draw(surface, RoundToInt(widget->GetAnchorLeft()), RoundToInt(widget->GetAnchorTop()));
  }
}

WidgetPtr TGame::CurrentCursorWidget() const {
  const CursorPtr cursor = cursors_ ? cursors_->GetCurrentCursor() : nullptr;
  return cursor ? cursor->GetWidget() : nullptr;
}

// [Input]

bool TGame::MouseMessage(std::uint32_t message, const TPoint& point, std::uintptr_t keys) {
  if (stack_.empty()) return false;
  const GameScreenSlavePtr top = stack_.back();
  const bool handled = top->MouseMessage(message, point, keys);
  const bool press = message == platform::WM_LBUTTONDOWN || message == platform::WM_RBUTTONDOWN ||
                     message == platform::WM_MBUTTONDOWN;
  // A press that the screen used restarts the cursor's widget; one that it ignored does not.
  if (handled && press) {
    if (const WidgetPtr widget = CurrentCursorWidget()) widget->Restart();
  }
  return handled;
}

bool TGame::KeyMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) {
  bool handled = false;
  if (!stack_.empty()) {
    const GameScreenSlavePtr top = stack_.back();
    handled = top->KeyMessage(message, wparam, lparam);
  }
  // The Alt shortcuts are tried even when the top screen has handled the key. Other keys return
  // the screen's own answer.
  if (message != platform::WM_CHAR || (lparam & platform::KF_ALT_DOWN) == 0) return handled;
  switch (wparam) {
    case platform::VK_RETURN:
      ToggleEngineOption("FullScreenMode");
      return true;
    case 'F':
    case 'f':
      ToggleEngineOption("ShowFPS");
      return true;
    case 'R':
    case 'r':
      ToggleEngineOption("ShowRects");
      return true;
    default:
      return handled;
  }
}

void TGame::FocusChanged(bool focused) {
  for (std::size_t i = 0; i < stack_.size(); ++i) {
    const GameScreenSlavePtr screen = stack_[i];
    screen->FocusChanged(focused);
  }
}

bool TGame::CloseQuery() {
  if (loading_) return false;
  // With the question already on show, a second request to close gets true, so the program can be
  // closed without answering it.
  if (close_query_name_.empty() || !screens_->GetScreen(Variant(close_query_name_)) ||
      IsOnStack(close_query_name_)) {
    return true;
  }
  ShowGameScreen(close_query_name_, nullptr);
  return false;
}

// [The screen stack]

bool TGame::IsOnStack(const std::string& name) const {
  // Names match without regard to ASCII case.
  return std::any_of(stack_.begin(), stack_.end(),
                     [&](const GameScreenSlavePtr& screen) { return SameTextAscii(screen->GetName(), name); });
}

bool TGame::ShowGameScreen(const std::string& name, const ParamCollectionPtr& params) {
  // A screen can be on the stack only once, since the stack and the results identify it by name or
  // pointer.
  if (IsOnStack(name)) return false;
  const GameScreenSlavePtr screen = screens_->GetScreen(Variant(name));
  if (!screen) return false;
  if (!stack_.empty()) stack_.back()->Deactivate();
  // Pushed before Show, so the screen already counts as being on the stack while it opens.
  stack_.push_back(screen);
  screen->Show(params);
  if (engine_) engine_->InvalidateRect(screen->GetRect());
  return true;
}

bool TGame::CloseGameScreen(const GameScreenSlavePtr& screen, const ParamCollectionPtr& result) {
  // Only the top screen can be closed; a request for a lower one returns false and changes
  // nothing.
  if (!screen || stack_.empty() || !SameTextAscii(stack_.back()->GetName(), screen->GetName())) {
    return false;
  }
  const GameScreenSlavePtr top = stack_.back();
  top->Close();
  // A screen that is still hiding may be closed again; its entry is then replaced, so the last
  // result counts. It must be stored before ProcessClosedScreens, which may deliver it at once.
  const auto own = std::find_if(results_.begin(), results_.end(),
                                [&](const auto& entry) { return entry.first == top; });
  if (own != results_.end()) own->second = result;
  else results_.emplace_back(top, result);
  ProcessClosedScreens();
  return true;
}

ParamCollectionPtr TGame::TakeResult(const GameScreenSlavePtr& screen) {
  const auto own = std::find_if(results_.begin(), results_.end(),
                                [&](const auto& entry) { return entry.first == screen; });
  // A screen that closed without going through CloseGameScreen has no entry, and the one below
  // receives null.
  if (own == results_.end()) return nullptr;
  ParamCollectionPtr result = std::move(own->second);
  results_.erase(own);
  return result;
}

void TGame::ProcessClosedScreens() {
  // The stack may change under each removal (the screen below reacts), so every step looks
  // at it afresh.
  std::size_t i = stack_.size();
  // Works from the top down. With A, B, C and C closed, C is at index 2: it is erased, B is
  // activated and gets the result, and i = 2 makes B the next one examined.
  while (i > 0) {
    i = std::min(i, stack_.size());
    if (i == 0) break;
    const GameScreenSlavePtr screen = stack_[i - 1];
    if (screen->IsOpen()) {
      --i;
      continue;
    }
    screen->UpdateFrame();
    // Searched again because the refresh above may have changed the stack. If the screen is
    // already gone, nothing is delivered a second time.
    const auto at = std::find(stack_.begin(), stack_.end(), screen);
    if (at == stack_.end()) continue;
    const std::size_t index = static_cast<std::size_t>(at - stack_.begin());
    stack_.erase(at);
    const ParamCollectionPtr result = TakeResult(screen);
    if (index > 0 && index - 1 < stack_.size()) {
      const GameScreenSlavePtr below = stack_[index - 1];
      below->Activate();
      below->OnChildScreenClosed(screen->GetName(), result);
    }
    // Comes after the screen below has reacted, and the splash is off the stack by now, so
    // ShowGameScreen can accept it again.
    TakeSplashStep(screen);
    i = index;
  }
}

// [Services]

GameScreenOwnerPtr TGame::GetGameScreenOwner() {
  // Needs the game to be held by a shared pointer, as shared_from_this requires.
  return std::dynamic_pointer_cast<IGameScreenOwner>(shared_from_this());
}

std::shared_ptr<IHighScores> TGame::GetHighScores() { return high_scores_; }
std::shared_ptr<IUserProfileCollection> TGame::GetUserProfiles() { return user_profiles_; }
std::shared_ptr<ILevelRecords> TGame::GetLevelRecords() { return level_records_; }

void TGame::InvalidateRect(const TRect& rect) {
  if (engine_) engine_->InvalidateRect(rect);
}

// [Shutdown]

void TGame::Shutdown() {
  // Pending results hold pointers to screens and are dropped first; nobody will receive them.
  results_.clear();
  custom_settings_.reset();
  level_records_.reset();
  high_scores_.reset();
  params_.reset();
  for (int i = cursors_->GetCount() - 1; i >= 0; --i) {
    const CursorPtr cursor = cursors_->GetCursor(Variant(i));
    if (const WidgetPtr widget = cursor ? cursor->GetWidget() : nullptr) widget->Detach();
  }
  while (!stack_.empty()) stack_.pop_back();
  // Every defined screen lets go of its owner, not just those that were on show.
  for (int i = 0; i < screens_->GetCount(); ++i) {
    if (const GameScreenSlavePtr screen = screens_->GetScreen(Variant(i))) screen->ReleaseOwner();
  }
  if (user_profiles_) {
    // Saving needs the engine, so it comes before engine_ is cleared at the end. Profiles are kept
    // until the screens have released their owner.
    user_profiles_->Save(engine_);
    user_profiles_.reset();
  }
  // Unloads in the reverse of the collection's order, after the cursors are detached and the
  // screens released.
  for (int i = resource_files_->GetCount() - 1; i >= 0; --i) {
    const ResourceFilePtr file = resource_files_->GetResourceFile(Variant(i));
    if (engine_ && file) engine_->UnloadResources(file->GetName());
  }
  engine_ = nullptr;
}

}  // namespace qm
