/*
 * Passes texts into question screens and the answer back to the screen that opened them. Show
 * parameters are copied into widgets before showing; a click closes the screen through its owner
 * with a result naming the choice.
 */
#include "shell/dialogs/query_dialogs.h"

#include "shell/dialogs/dialog_support.h"
#include "widgets/control_events.h"

namespace qm {

void TGameScreenQueryDialog::OnBeforeShow(const ParamCollectionPtr& params) {
  TGameScreen::OnBeforeShow(params);
  if (!params) return;
  for (int i = 0; i < params->GetCount(); ++i) {
    const ParamPtr param = params->GetParam(Variant(i));
    if (!param) continue;
    // The parameter's name doubles as the widget's name, so the opener can fill new texts without
    // a change here.
    if (const WidgetPtr widget = FindWidget(param->GetName())) widget->SetProperty("text_utf8", param->GetValue());
  }
}

void TGameScreenQueryDialog::OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) {
  TGameScreen::OnEvent(sender, code, params);
  if (code != evClick || !sender) return;
  CloseScreenWith(Owner(), *this, MakeResult("Button", Variant(sender->GetName())));
}

void TGameScreenQueryDeleteProfile::OnBeforeShow(const ParamCollectionPtr& params) {
  TGameScreenQueryDialog::OnBeforeShow(params);
  const WidgetPtr label = FindWidget("label_user_profile_name");
  if (!label) return;
  // Cleared first, because the label would otherwise keep the name from an earlier showing when
  // "user_name" is absent or unreadable.
  label->SetProperty("text", Variant(""));
  const ParamPtr name = params ? params->FindParam("user_name") : nullptr;
  if (!name) return;
  try {
    label->SetProperty("text_utf8", name->GetValue());
  } catch (...) {
    // A value that is no text leaves the label empty.
  }
}

void TGameScreenSubmitError::OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) {
  TGameScreen::OnEvent(sender, code, params);
  if (code != evClick) return;
  if (IsControl(sender, "button_ok")) {
    CloseScreenWith(Owner(), *this, MakeResult("ResubmitScore", Variant("yes")));
  } else if (IsControl(sender, "button_cancel")) {
    // The null result tells the opener that no resubmission was chosen.
    CloseScreenWith(Owner(), *this, nullptr);
  }
}

}  // namespace qm
