#pragma once

// Loading screens that work through a list in steps, one per frame, so the progress draws
// between steps: one loads and unloads resources by name, one loads resource definitions
// that the data supply.

#include <memory>
#include <string>
#include <vector>

#include "shell/splash/splash_screens.h"

namespace qm {

// A list of resource definitions that loads entry by entry.
class IResourceDefCollection : public virtual IInterface {
 public:
  virtual int GetCount() const = 0;
  virtual void LoadResourceDef(int index) = 0;
};
using ResourceDefCollectionPtr = std::shared_ptr<IResourceDefCollection>;

// The step loaders' base. Widgets: "progress" (shown while loading) and "image_loaded" (shown
// when done; an event from it closes the screen then). The screen's own time follows the
// steps: TotalUpdates shared among them, the last one taking what remains.
//   TotalUpdates      integer  200  the screen time the whole load takes, in ms
//   close_after_load  yes/no   no   close when done instead of showing "image_loaded"
class TGameScreenSplashAbstractLoad : public TGameScreenSplashSelfRefresh {
 public:
  void Show(const ParamCollectionPtr& params) override;
  void Update(int elapsed_ms) override;
  void ReleaseOwner() override;
  void OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) override;

 protected:
  // Performs step Index and moves it on to the next one.
  virtual void LoadStep(int& index) { ++index; }
  // Before the first step: the share of each step.
  virtual void PrepareLoad();
  virtual void ReleaseLoadWidgets();
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

  void SetStepCount(int count) { step_count_ = count; }

 private:
  int total_updates_ = 200;
  bool close_after_load_ = false;
  int step_count_ = 0;
  int current_step_ = 0;
  int step_share_ = 200;
  bool finished_ = false;
  bool prepare_pending_ = false;
  WidgetPtr progress_;
  WidgetPtr image_loaded_;
};

// "GameScreenSplashResourceLoad". Show parameters (";"-separated resource names):
//   unload_list  unloaded first, except the names load_list holds too (those stay loaded)
//   load_list    loaded one per frame
// A name the engine does not know is skipped.
class TGameScreenSplashResourceLoad : public TGameScreenSplashAbstractLoad {
 public:
  void Show(const ParamCollectionPtr& params) override;

 protected:
  void LoadStep(int& index) override;
  void PrepareLoad() override;
  void ReleaseLoadWidgets() override;

 private:
  std::vector<std::string> load_list_;
  std::vector<std::string> unload_list_;
  int unload_count_ = 0;
};

// "GameScreenSplashResourceDefsLoad". Show parameter "resource_defs": an
// IResourceDefCollection, one entry loaded per frame; without one there are no steps.
class TGameScreenSplashResourceDefsLoad : public TGameScreenSplashAbstractLoad {
 public:
  void Show(const ParamCollectionPtr& params) override;

 protected:
  void LoadStep(int& index) override;
  void ReleaseLoadWidgets() override;

 private:
  ResourceDefCollectionPtr defs_;
};

}  // namespace qm
