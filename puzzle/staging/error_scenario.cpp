/*
 * Flies an error mark between two points in three states: "enter" puts it at its start, "move"
 * shows it and steers it until the timer runs out, and "exit" ends the scenario. The path function
 * comes from storage and outlives a single run, while the points and the duration are read from
 * the own properties on each entry.
 */
#include "puzzle/staging/error_scenario.h"

#include "engine/core/abstract_object.h"
#include "engine/objects/persistent_io.h"
#include "engine/objects/storage_values.h"

namespace qm {

TScenarioNonogramError::~TScenarioNonogramError() {
  if (path_) path_->Unbind();
}

void TScenarioNonogramError::Initialize() {
  TStagingScenario::Initialize();
  AddState("enter", "move", Member(&TScenarioNonogramError::Enter), Member(&TStateScenario::AlwaysTrue), nullptr,
           nullptr);
  AddState("move", "exit", Member(&TScenarioNonogramError::Move), Member(&TStateScenario::TimerElapsed), nullptr,
           Member(&TScenarioNonogramError::UpdateMove));
  AddState("exit", "", Member(&TScenarioNonogramError::Exit), Member(&TStateScenario::AlwaysTrue), nullptr, nullptr);
}

void TScenarioNonogramError::LoadData(const HierStoragePtr& storage) {
  TStagingScenario::LoadData(storage);
  // Releases the path of an earlier load, so each Bind() below is matched by one Unbind(), here or
  // in the destructor.
  if (path_) path_->Unbind();
  path_.reset();
  if (storage->GetChildCount("function") == 0) return;
  const HierStoragePtr node = storage->GetChild("function", 0);
  if (!node) return;
  const TAbstractObjectPtr object = CreateRegisteredObject(ReadStorageString(node, "type", ""));
  auto path = std::dynamic_pointer_cast<IPathFunction>(object);
  // An object of another type leaves path_ null: the mark then stands still, but the timer still
  // ends the state.
  if (!path) return;
  path->SetName(ReadStorageString(node, "name", ""));
  if (std::dynamic_pointer_cast<IPersistent>(object)) LoadPersistentFromChild(object, storage, "function");
  path->Bind(nullptr);
  path_ = std::move(path);
}

void TScenarioNonogramError::Detach() {
  error_.reset();
  TStagingScenario::Detach();
}

void TScenarioNonogramError::Enter(TState&) {
  error_ = FindChild("error");
  duration_ = OwnInt("duration");
  init_x_ = OwnFloat("init_x");
  init_y_ = OwnFloat("init_y");
  end_x_ = OwnFloat("end_x");
  end_y_ = OwnFloat("end_y");
  if (!error_) return;
  error_->SetAnchorLeft(init_x_);
  error_->SetAnchorTop(init_y_);
}

void TScenarioNonogramError::Move(TState&) {
  StartTimer(duration_);
  // Shown only now that Enter has placed it, so it does not appear at an old position.
  if (error_) error_->SetVisible(true);
  if (!path_) return;
  // The points go in before Prepare(), the total time after it.
  path_->SetValueByName("x1", static_cast<float>(init_x_));
  path_->SetValueByName("y1", static_cast<float>(init_y_));
  path_->SetValueByName("x2", static_cast<float>(end_x_));
  path_->SetValueByName("y2", static_cast<float>(end_y_));
  path_->Prepare();
  path_->SetValueByName("TotalTime", static_cast<float>(duration_));
}

void TScenarioNonogramError::UpdateMove(TState&, int) {
  if (!path_ || !error_) return;
  // Step and total time are both in milliseconds: with a duration of 600, step 300 is half the
  // flight's time.
  path_->SetStep(TimeInState());
  error_->SetAnchorLeft(path_->GetX());
  error_->SetAnchorTop(path_->GetY());
}

void TScenarioNonogramError::Exit(TState&) { SetDead(true); }

}  // namespace qm
