/*
 * Screens for the start of the game, which end by telling their owner to finish the splash or to
 * close them. The basic splash is shown a second time when loading is done, and that showing
 * either calls OnLoadComplete or finishes at once. The progress splash builds on this: Update
 * moves its bar until OnLoadComplete swaps the loading picture for the loaded one. The
 * self-refreshing screen stands apart and rebuilds itself from its saved definition text when
 * shown again.
 */
#include "shell/splash/splash_screens.h"

#include "engine/core/param_string.h"
#include "engine/objects/storage_values.h"
#include "engine/storage/xml_storage.h"
#include "shell/cursors/cursor.h"

namespace qm {

namespace {

// A sequence control has played to its end.
constexpr int kSequenceFinished = 10;

// Accepts null, so a FindWidget result can be passed in unchecked.
void ShowAndResume(const WidgetPtr& widget) {
  if (!widget) return;
  widget->SetVisible(true);
  widget->Resume();
}

void HideAndPause(const WidgetPtr& widget) {
  if (!widget) return;
  widget->SetVisible(false);
  widget->Pause();
}

}  // namespace

void TGameScreenSplash::Show(const ParamCollectionPtr& params) {
  TGameScreen::Show(params);
  // Only the presence of the parameter counts, not its value. A showing without it ends here.
  if (!params || !params->FindParam("LoadComplete")) return;
  try {
    // A name that matches no widget counts as having no button; otherwise the splash would wait
    // for an event that cannot come.
    if (!wait_button_name_.empty() && FindWidget(wait_button_name_)) {
      OnLoadComplete();
    } else if (const GameScreenOwnerPtr owner = Owner()) {
      owner->FinishSplash();
    }
  } catch (...) {
    // The splash then stays until its wait button is pressed.
  }
}

void TGameScreenSplash::OnEvent(const WidgetPtr& sender, int, const ParamCollectionPtr&) {
  // The event code is ignored: whatever event the button sends ends the splash.
  if (sender && !wait_button_name_.empty() && SameTextAscii(sender->GetName(), wait_button_name_)) {
    Finish();
  }
}

void TGameScreenSplash::Finish() {
  if (const GameScreenOwnerPtr owner = Owner()) owner->FinishSplash();
}

void TGameScreenSplash::LoadData(const HierStoragePtr& storage) {
  TGameScreen::LoadData(storage);
  wait_button_name_ = ReadStorageString(storage, "wait_button_name", "");
}

void TGameScreenSplash::SaveData(const HierStoragePtr& storage) {
  TGameScreen::SaveData(storage);
  WriteStorageString(storage, "wait_button_name", wait_button_name_);
}

void TGameScreenSplashLogos::OnEvent(const WidgetPtr&, int code, const ParamCollectionPtr&) {
  if (code != kSequenceFinished) return;
  if (const GameScreenOwnerPtr owner = Owner()) {
    owner->CloseGameScreen(std::dynamic_pointer_cast<IGameScreenSlave>(shared_from_this()), nullptr);
  }
}

void TGameScreenSplashProgress::Update(int elapsed_ms) {
  TGameScreenSplash::Update(elapsed_ms);
  if (loaded_) return;
  const WidgetPtr loading = FindWidget("image_loading");
  if (!loading || !loading->IsVisible()) return;
  // Counts calls, not time, and only while "image_loading" is visible. With a total of 200, the
  // 50th counted call sets the position to 50 / 200 = 0.25.
  ++update_count_;
  if (const WidgetPtr progress = loading->FindWidget("progress")) {
    progress->SetProperty("position", Variant(static_cast<double>(update_count_) / total_updates_));
  }
  loading->AdvanceTimeScaled(1);
}

void TGameScreenSplashProgress::OnLoadComplete() {
  ShowAndResume(FindWidget(WaitButtonName()));
  HideAndPause(FindWidget("image_loading"));
  if (const WidgetPtr loaded = FindWidget("image_loaded")) {
    ShowAndResume(loaded);
    loaded->Restart();
  }
  PlaySound("sound_effect");
  // From here on Update leaves the bar alone.
  loaded_ = true;
  const GameScreenOwnerPtr owner = Owner();
  if (const CursorCollectionPtr cursors = owner ? owner->GetCursors() : nullptr) {
    cursors->SelectCursor(cursors->GetDefaultCursorName());
  }
}

void TGameScreenSplashProgress::Finish() {
  // Fetched before the base Finish hands control to the owner, so the unloading below does not
  // depend on what the owner does with this screen.
  IEngine* engine = GetEngine();
  TGameScreenSplash::Finish();
  if (!engine) return;
  engine->UnloadResources("splash");
  engine->UnloadResources("splash2");
}

void TGameScreenSplashProgress::LoadData(const HierStoragePtr& storage) {
  TGameScreenSplash::LoadData(storage);
  total_updates_ = ReadStorageInt(storage, "TotalUpdates", 200);
}

void TGameScreenSplashProgress::SaveData(const HierStoragePtr& storage) {
  TGameScreenSplash::SaveData(storage);
  WriteStorageInt(storage, "TotalUpdates", total_updates_);
}

void TGameScreenSplashSelfRefresh::LoadData(const HierStoragePtr& storage) {
  // Kept before the base reads anything, as Show needs the whole text later. A null storage leaves
  // the earlier text in place.
  if (storage) definition_ = storage->ReadXml();
  TGameScreen::LoadData(storage);
}

void TGameScreenSplashSelfRefresh::Show(const ParamCollectionPtr& params) {
  if (shown_before_) {
    try {
      // Parsing comes before ClearContents, so a text that gives no document costs the screen
      // nothing. LoadData is virtual, so the settings of a derived screen are read again too.
      if (const HierStoragePtr root = LoadStorageFromText(definition_)) {
        ClearContents();
        LoadData(root);
        SetOwner(Owner());
      }
    } catch (...) {
      // A definition that no longer parses leaves the screen as it is.
    }
  }
  shown_before_ = true;
  TGameScreen::Show(params);
}

}  // namespace qm
