/*
 * Plays texts in letter by letter: the text children are hidden and a widget for each letter is
 * put into "letters_group", paired with one that makes it appear after its own delay. Setting the
 * property "InitVizualization" starts this. It ends when the clock passes end_time_, on a mouse
 * release or on a notification, all through FinishVizualization, which removes the letters and
 * shows the real texts. state_ is 1 while letters play and 2 once they are done, and decides what
 * the clock and a mouse release do.
 */
#include "widgets/controls/text_vizualization_control.h"

#include <exception>
#include <string>

#include "engine/objects/param_collection.h"
#include "engine/objects/storage_values.h"
#include "widgets/control_events.h"
#include "widgets/core/widget_values.h"
#include "widgets/text/utf8_text.h"
#include "widgets/text_widget_interface.h"
#include "widgets/widget_collection.h"

namespace qm {

void TControlTextVizualization::LoadData(const HierStoragePtr& storage) {
  TControlWidget::LoadData(storage);
  start_delay_ = ReadStorageInt(storage, "startdelaytime", 0);
  letter_delay_ = ReadStorageInt(storage, "letterdelaytime", 0);
}

void TControlTextVizualization::SaveData(const HierStoragePtr& storage) {
  TControlWidget::SaveData(storage);
  WriteStorageInt(storage, "startdelaytime", start_delay_);
  WriteStorageInt(storage, "letterdelaytime", letter_delay_);
}

void TControlTextVizualization::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "visualization_state") {
    value = static_cast<int>(state_);
  } else if (name == "visualization_time") {
    // A moment on this control's clock, not a duration.
    value = end_time_;
  } else {
    TControlWidget::DoGetProperty(name, value);
  }
}

void TControlTextVizualization::DoSetProperty(std::string_view name, const Variant& value) {
  TControlWidget::DoSetProperty(name, value);
  // Setting the property is the trigger; its value is not looked at here.
  if (name != "InitVizualization") return;
  try {
    InitVizualization();
  } catch (const std::exception&) {
    // Letters that could not be made leave the texts as they are.
  }
}

void TControlTextVizualization::SetOwner(const WidgetOwnerPtr& owner) {
  TControlWidget::SetOwner(owner);
  letters_group_ = FindWidget("letters_group");
}

void TControlTextVizualization::Detach() {
  letters_group_.reset();
  TControlWidget::Detach();
}

void TControlTextVizualization::Notify(int code, const ParamCollectionPtr& params) {
  TControlWidget::Notify(code, params);
  if (code == NotifyFinishVizualization) FinishVizualization();
}

// Needs letters_group_ to be set, which both callers check. The letters are marked first and
// removed together, so the indexes stay valid during the loop.
void TControlTextVizualization::RemoveLetters() {
  const WidgetCollectionPtr letters = letters_group_->GetChildren();
  if (!letters) return;
  for (int i = 0; i < letters->GetCount(); ++i) letters->GetWidgetByIndex(i)->SetDead(true);
  letters->RemoveDead();
}

void TControlTextVizualization::InitVizualization() {
  if (!letters_group_ || !std::dynamic_pointer_cast<IWidgetOwner>(letters_group_)) return;
  const WidgetCollectionPtr letters = letters_group_->GetChildren();
  if (!letters) return;
  // Letters left from an earlier run go first, so a restart does not show two sets.
  RemoveLetters();
  // The running start time of the next letter, shared by all the texts, so a later text starts
  // when the one before is complete. It is 64 bits wide so that long delays add up without
  // overflow.
  std::int64_t t = start_delay_;
  const auto& children = Children();
  for (int c = 0; c < children->GetCount(); ++c) {
    const auto text_child = std::dynamic_pointer_cast<ITextWidget>(children->GetWidgetByIndex(c));
    if (!text_child) continue;
    letters_group_->Show(true);
    state_ = 1;
    text_child->SetVisible(false);
    const std::u32string text = DecodeUtf8(text_child->GetProperty("text").AsString());
    WidgetPtr last_appear;
    for (int n = 1; n <= static_cast<int>(text.size()); ++n) {
      const auto rect = text_child->GetSymbolRect(n);
      // A symbol without a rectangle gets no letter and takes no time.
      if (!rect) continue;
      auto params = CreateObject<TParamCollection>();
      params->SetParam("name", Variant(n));
      params->SetParam("anchor_left", Variant(rect->Left));
      params->SetParam("anchor_top", Variant(rect->Top));
      params->SetParam("width", Variant(rect->Right - rect->Left));
      params->SetParam("height", Variant(rect->Bottom - rect->Top));
      params->SetParam("text", Variant(""));
      const WidgetPtr letter = CreateWidgetFromFactory("vizualization_letter", params);
      if (!letter) continue;
      // GetSymbolRect counts from 1 and the string from 0, hence n - 1.
      const std::string character = EncodeUtf8(std::u32string_view(text).substr(static_cast<std::size_t>(n - 1), 1));
      if (const auto letter_text = std::dynamic_pointer_cast<ITextWidget>(letter)) {
        letter_text->SetUntranslatedText(character);
      } else {
        letter->SetProperty("text_utf8", character);
      }
      // The same parameters serve again, so both widgets get the same rectangle. The name carries
      // the child and symbol numbers, as in "appear_letter_0_3", and stays distinct across several
      // texts.
      params->SetParam("name", Variant("appear_letter_" + std::to_string(c) + "_" + std::to_string(n)));
      if (const WidgetPtr appear = CreateWidgetFromFactory("transparent_widget", params)) {
        letters->AddWidget(appear);
        appear->SetProperty("widget", Variant(letter));
        // A negative time makes the letter wait. With a start delay of 500 and a letter delay of
        // 50, the third letter starts at -600.
        appear->SetProperty("currenttime", Variant(SaturateToInt(-t)));
        t += letter_delay_;
        letter->SetTransparentLevel(0);
        last_appear = appear;
      }
      // Added even when no appearing widget could be made; such a letter has no delay of its own.
      letters->AddWidget(letter);
    }
    // The text is complete once the last letter has faded in.
    if (last_appear) t += PropertyInt(last_appear->GetProperty("timetolive")).value_or(0);
  }
  // t counts from now, so the clock's present time is added to compare with it later. Three
  // letters at delays 500 and 50, with a "timetolive" of 300, end 950 ms from now.
  end_time_ = SaturateToInt(t + GetCurrentTime());
}

void TControlTextVizualization::FinishVizualization() {
  if (!letters_group_) return;
  // Set ahead of the report, so a handler that reads "visualization_state" already gets 2, and
  // later ticks do not finish a second time.
  state_ = 2;
  letters_group_->Show(false);
  RemoveLetters();
  const auto& children = Children();
  for (int c = 0; c < children->GetCount(); ++c) {
    const WidgetPtr child = children->GetWidgetByIndex(c);
    // Only text widgets are shown again, the same kind that InitVizualization hid.
    if (std::dynamic_pointer_cast<ITextWidget>(child)) child->SetVisible(true);
  }
  ReportEvent(evTextVizualizationFinished);
}

void TControlTextVizualization::AdvanceTime(int elapsed_ms) {
  TControlWidget::AdvanceTime(elapsed_ms);
  if (state_ == 1 && end_time_ < GetCurrentTime()) FinishVizualization();
}

// A release while letters play skips to the full text; the next one reports the click. Before any
// run it is left unhandled.
bool TControlTextVizualization::MouseUp(const TPoint&, std::uintptr_t, int) {
  if (state_ == 1) {
    FinishVizualization();
    return true;
  }
  if (state_ == 2) {
    ReportEvent(evTextVizualizationClick);
    return true;
  }
  return false;
}

}  // namespace qm
