/*
 * Loading screens that do one piece of work per Update, so that frames can be drawn in between.
 * Show resets the state and the derived class then sets the number of steps; the first Update
 * calls PrepareLoad, and each Update runs one LoadStep until the steps are used up. The next
 * Update closes the screen or shows "image_loaded", and drops the widgets and lists that loading
 * needed. Later calls just pass the real elapsed time to the base. Overrides of PrepareLoad,
 * LoadStep and ReleaseLoadWidgets must call the base version, which keeps this sequence moving.
 */
#include "shell/splash/step_loaders.h"

#include <algorithm>
#include <cmath>

#include "engine/core/param_string.h"
#include "engine/objects/storage_values.h"
#include "engine/resource/resource.h"

namespace qm {

namespace {

std::vector<std::string> NameList(const ParamCollectionPtr& params, std::string_view name) {
  if (!params) return {};
  const Variant value = params->GetParamValue(name, Variant(""));
  // A parameter that holds an object instead of text counts as an empty list.
  if (value.IsInterface()) return {};
  return SplitOutsideBraces(value.AsString(), ';');
}

}  // namespace

void TGameScreenSplashAbstractLoad::Show(const ParamCollectionPtr& params) {
  TGameScreenSplashSelfRefresh::Show(params);
  step_count_ = 0;
  // Looked up only after the base Show, which may have rebuilt the contents; pointers taken
  // earlier could belong to discarded widgets.
  progress_ = FindWidget("progress");
  image_loaded_ = FindWidget("image_loaded");
  current_step_ = 0;
  step_share_ = total_updates_;
  finished_ = false;
  // The step count is not known yet, since derived classes set it after this method returns. The
  // division into shares therefore waits for the first Update.
  prepare_pending_ = true;
}

void TGameScreenSplashAbstractLoad::PrepareLoad() {
  if (step_count_ > 0) {
    // Rounded to a whole number: 200 over 3 steps gives 67. With no steps the division is skipped
    // and the share stays at the total.
    step_share_ = static_cast<int>(std::nearbyint(static_cast<double>(total_updates_) / step_count_));
  }
  prepare_pending_ = false;
}

void TGameScreenSplashAbstractLoad::ReleaseLoadWidgets() {
  progress_.reset();
  image_loaded_.reset();
}

// Covers a screen that is let go before its loading ends. Releasing twice does no harm, as
// resetting an empty pointer or clearing an empty list changes nothing.
void TGameScreenSplashAbstractLoad::ReleaseOwner() {
  ReleaseLoadWidgets();
  TGameScreenSplashSelfRefresh::ReleaseOwner();
}

void TGameScreenSplashAbstractLoad::Update(int elapsed_ms) {
  if (prepare_pending_) PrepareLoad();
  if (current_step_ < step_count_) {
    // Passed by reference and moved on by the base LoadStep, so the comparison below already sees
    // the next index. An override that skipped the base would repeat the same step at every frame.
    LoadStep(current_step_);
    // The last step takes what the earlier ones left of the total, never less than nothing.
    const int screen_time = current_step_ < step_count_
                                ? step_share_
                                : std::max(0, total_updates_ - step_share_ * (step_count_ - 1));
    // The real elapsed time is not used while loading, so a slow step does not make the screen's
    // animation jump. For 200 over 3 steps the times are 67, 67 and 200 - 67 * 2 = 66.
    TGameScreenSplashSelfRefresh::Update(screen_time);
    return;
  }
  if (!finished_) {
    // Makes this block run once per showing. With no steps it is reached on the first Update.
    finished_ = true;
    if (close_after_load_) {
      if (const GameScreenOwnerPtr owner = Owner()) {
        owner->CloseGameScreen(std::dynamic_pointer_cast<IGameScreenSlave>(shared_from_this()), nullptr);
      }
    } else {
      if (progress_) {
        progress_->SetVisible(false);
        progress_->Pause();
      }
      if (image_loaded_) {
        image_loaded_->SetVisible(true);
        image_loaded_->Restart();
      }
    }
    ReleaseLoadWidgets();
    return;
  }
  TGameScreenSplashSelfRefresh::Update(elapsed_ms);
}

void TGameScreenSplashAbstractLoad::OnEvent(const WidgetPtr& sender, int, const ParamCollectionPtr&) {
  // Compared by name because image_loaded_ was already released when loading finished.
  if (!finished_ || !sender || !SameTextAscii(sender->GetName(), "image_loaded")) return;
  if (const GameScreenOwnerPtr owner = Owner()) {
    owner->CloseGameScreen(std::dynamic_pointer_cast<IGameScreenSlave>(shared_from_this()), nullptr);
  }
}

void TGameScreenSplashAbstractLoad::LoadData(const HierStoragePtr& storage) {
  TGameScreenSplashSelfRefresh::LoadData(storage);
  total_updates_ = ReadStorageInt(storage, "TotalUpdates", 200);
  close_after_load_ = ReadStorageBool(storage, "close_after_load", false);
}

void TGameScreenSplashAbstractLoad::SaveData(const HierStoragePtr& storage) {
  TGameScreenSplashSelfRefresh::SaveData(storage);
  WriteStorageInt(storage, "TotalUpdates", total_updates_);
  WriteStorageBool(storage, "close_after_load", close_after_load_);
}

void TGameScreenSplashResourceLoad::Show(const ParamCollectionPtr& params) {
  TGameScreenSplashAbstractLoad::Show(params);
  unload_list_ = NameList(params, "unload_list");
  load_list_ = NameList(params, "load_list");
  // Must follow the base Show, which sets the count back to 0.
  SetStepCount(static_cast<int>(load_list_.size()));
  unload_count_ = static_cast<int>(unload_list_.size());
}

void TGameScreenSplashResourceLoad::PrepareLoad() {
  if (unload_count_ > 0) {
    IEngine* engine = GetEngine();
    for (const std::string& name : unload_list_) {
      if (name.empty()) continue;
      // With unload_list "a;b" and load_list "b;c", "a" is unloaded, the entry "b" is emptied and
      // "c" stays. The emptied entry keeps its place, so there are still two steps and the
      // progress is shared as planned.
      const auto kept = std::find_if(load_list_.begin(), load_list_.end(),
                                     [&](const std::string& load) { return SameTextAscii(load, name); });
      if (kept != load_list_.end()) {
        // Already loaded: its step loads nothing.
        kept->clear();
        continue;
      }
      if (const std::shared_ptr<IResource> resource = engine ? engine->GetResource(name) : nullptr) {
        resource->Unload();
      }
    }
    unload_count_ = 0;
  }
  // Also clears the pending flag; without this call the preparation would run again at every
  // Update.
  TGameScreenSplashAbstractLoad::PrepareLoad();
}

void TGameScreenSplashResourceLoad::LoadStep(int& index) {
  const auto position = static_cast<std::size_t>(index);
  // The list can be shorter than the step count, because ReleaseLoadWidgets clears it without
  // changing the count. Such an index reads as an empty name and loads nothing.
  const std::string name = position < load_list_.size() ? load_list_[position] : std::string();
  IEngine* engine = GetEngine();
  if (!name.empty() && engine) {
    if (const std::shared_ptr<IResource> resource = engine->GetResource(name)) resource->Load();
  }
  TGameScreenSplashAbstractLoad::LoadStep(index);
}

void TGameScreenSplashResourceLoad::ReleaseLoadWidgets() {
  TGameScreenSplashAbstractLoad::ReleaseLoadWidgets();
  load_list_.clear();
  unload_list_.clear();
}

void TGameScreenSplashResourceDefsLoad::Show(const ParamCollectionPtr& params) {
  TGameScreenSplashAbstractLoad::Show(params);
  defs_ = params ? params->GetParamValue("resource_defs", Variant()).AsInterface<IResourceDefCollection>()
                 : nullptr;
  // With no definitions the count is 0, and the first Update goes straight to the finish.
  SetStepCount(defs_ ? defs_->GetCount() : 0);
}

void TGameScreenSplashResourceDefsLoad::LoadStep(int& index) {
  // Null once ReleaseLoadWidgets has run; the step then only moves the index on.
  if (defs_) defs_->LoadResourceDef(index);
  TGameScreenSplashAbstractLoad::LoadStep(index);
}

void TGameScreenSplashResourceDefsLoad::ReleaseLoadWidgets() {
  TGameScreenSplashAbstractLoad::ReleaseLoadWidgets();
  defs_.reset();
}

}  // namespace qm
