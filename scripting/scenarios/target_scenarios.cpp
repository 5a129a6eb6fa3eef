/*
 * Drives another widget over the scenario's clock, interpolating its transparency and, in the
 * derived class, its anchors as well. Setting "widget" takes a target and remembers its level;
 * each tick then advances the clock first and writes the interpolated values after. Past the
 * timetolive, or on Detach, the virtual ReleaseTarget gives the target up, so the move's end
 * position is applied on both paths.
 */
#include "scripting/scenarios/target_scenarios.h"

#include <algorithm>

#include "engine/objects/storage_values.h"

namespace qm {
namespace {

// Keeps the low eight bits rather than clamping: 300 becomes 44 and -1 becomes 255.
std::uint8_t ReadLevel(const HierStoragePtr& storage, std::string_view name) {
  return static_cast<std::uint8_t>(ReadStorageInt(storage, name, 255) & 0xFF);
}

}  // namespace

// [SECTION] Transparent scenario

void TTransparentScenario::Initialize() {
  TScenario::Initialize();
  SetProperty("timetolive", Variant(0));
}

void TTransparentScenario::LoadData(const HierStoragePtr& storage) {
  TScenario::LoadData(storage);
  start_level_ = ReadLevel(storage, "start_trans_level");
  end_level_ = ReadLevel(storage, "end_trans_level");
  make_invisible_ = ReadStorageBool(storage, "makeinvisible", false);
}

void TTransparentScenario::SaveData(const HierStoragePtr& storage) {
  TScenario::SaveData(storage);
  WriteStorageInt(storage, "start_trans_level", start_level_);
  WriteStorageInt(storage, "end_trans_level", end_level_);
  WriteStorageBool(storage, "makeinvisible", make_invisible_);
}

void TTransparentScenario::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "widget") {
    SetTarget(value);
    return;
  }
  TScenario::DoSetProperty(name, value);
}

void TTransparentScenario::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "widget") {
    value = Variant(std::shared_ptr<IInterface>(target_));
    return;
  }
  TScenario::DoGetProperty(name, value);
}

// The product is formed in 64 bits before the division, which truncates toward zero: from 255 to 0
// over 1000, clock 250 gives 255 + (-63750 / 1000) = 192. Callers make sure the timetolive is
// above 0 before dividing by it.
std::int64_t TTransparentScenario::LevelAt(std::int64_t clock) const {
  return start_level_ + (std::int64_t{end_level_} - start_level_) * clock / GetTimeToLive();
}

void TTransparentScenario::SetTarget(const Variant& value) {
  if (target_) {
    // The old target leaves its owner for good, as the data of this effect expect.
    const WidgetPtr old = std::move(target_);
    target_.reset();
    // The member is already empty here, so a call back into this scenario finds no target, while
    // the local pointer keeps the widget alive.
    old->Detach();
  }
  target_ = value.IsInterface() ? std::dynamic_pointer_cast<IWidget>(value.AsInterface()) : nullptr;
  if (!target_) return;
  // Must be read before the fade writes its first level, or the release would restore the fade's
  // own value.
  saved_level_ = target_->GetTransparentLevel();
  if (GetTimeToLive() > 0) {
    // The clock may lie outside the fade here: from 255 to 0 over 1000, clock -500 gives 382,
    // clamped to 255.
    const std::int64_t level = std::clamp<std::int64_t>(LevelAt(GetCurrentTime()), 0, 255);
    target_->SetTransparentLevel(static_cast<std::uint8_t>(level));
  }
}

bool TTransparentScenario::IsRunning() const {
  const int clock = GetCurrentTime();
  return clock > 0 && clock < GetTimeToLive();
}

void TTransparentScenario::AdvanceTime(int elapsed_ms) {
  TScenario::AdvanceTime(elapsed_ms);
  if (target_ && IsRunning()) target_->SetProperty("transparentlevel", Variant(LevelAt(GetCurrentTime())));
  // A clock equal to the timetolive neither fades nor releases; with a timetolive of 0 the first
  // tick above 0 ends the scenario.
  if (GetCurrentTime() > GetTimeToLive()) {
    ReleaseTarget();
    SetDead(true);
  }
}

// A second call finds no target and does nothing, so a Detach after the normal end changes nothing
// more on the widget.
void TTransparentScenario::ReleaseTarget() {
  if (!target_) return;
  const WidgetPtr target = std::move(target_);
  target_.reset();
  target->SetTransparentLevel(saved_level_);
  if (make_invisible_) target->SetVisible(false);
}

void TTransparentScenario::Detach() {
  ReleaseTarget();
  TScenario::Detach();
}

// [SECTION] Move scenario

void TMoveScenario::LoadData(const HierStoragePtr& storage) {
  TTransparentScenario::LoadData(storage);
  start_x_ = ReadStorageInt(storage, "startposx", 0);
  start_y_ = ReadStorageInt(storage, "startposy", 0);
  end_x_ = ReadStorageInt(storage, "endposx", 0);
  end_y_ = ReadStorageInt(storage, "endposy", 0);
}

void TMoveScenario::SaveData(const HierStoragePtr& storage) {
  TTransparentScenario::SaveData(storage);
  WriteStorageInt(storage, "startposx", start_x_);
  WriteStorageInt(storage, "startposy", start_y_);
  WriteStorageInt(storage, "endposx", end_x_);
  WriteStorageInt(storage, "endposy", end_y_);
}

void TMoveScenario::AdvanceTime(int elapsed_ms) {
  TTransparentScenario::AdvanceTime(elapsed_ms);
  // The base tick may just have released the target, so it is checked again before it is moved.
  if (GetTarget() && IsRunning()) UpdatePosition();
}

void TMoveScenario::UpdatePosition() {
  const std::int64_t clock = GetCurrentTime();
  const double duration = GetTimeToLive();
  const WidgetPtr& target = GetTarget();
  // AdvanceTime comes here only while the scenario runs, so the duration is above 0. Fractions are
  // kept: from 0 to 5 over 1000, clock 500 gives 2.5.
  target->SetAnchorLeft(start_x_ + static_cast<double>((std::int64_t{end_x_} - start_x_) * clock) / duration);
  target->SetAnchorTop(start_y_ + static_cast<double>((std::int64_t{end_y_} - start_y_) * clock) / duration);
}

void TMoveScenario::ReleaseTarget() {
  // The anchors are set before the base call because that call empties the target.
  if (const WidgetPtr& target = GetTarget()) {
    target->SetAnchorLeft(end_x_);
    target->SetAnchorTop(end_y_);
  }
  TTransparentScenario::ReleaseTarget();
}

}  // namespace qm
