/*
 * Runs the screens that ask for a name. OnBeforeShow resets the state from the show parameters,
 * edit events keep the typed name current, and buttons or keys end in the virtual Finish. Each
 * screen decides there what OK means; both trim the name first and close with a nil result on
 * cancel.
 */
#include "shell/dialogs/name_entry_screens.h"

#include "platform/messages.h"
#include "shell/dialogs/dialog_support.h"
#include "shell/profiles/user_profile_collection.h"
#include "widgets/control_events.h"

namespace qm {

namespace {

// Blanks and the C0 control characters, and DEL.
bool IsTrimmed(char c) {
  // Through a signed char, the bytes of UTF-8 letters from 0x80 up would be negative and count as
  // blanks.
  const auto code = static_cast<unsigned char>(c);
  return code <= 0x20 || code == 0x7F;
}

}  // namespace

std::string TrimName(std::string_view name) {
  // For "  Ann " begin stops at 2 and end at 5, giving "Ann"; a name of blanks alone leaves the
  // two equal and gives an empty string.
  std::size_t begin = 0;
  std::size_t end = name.size();
  while (begin < end && IsTrimmed(name[begin])) ++begin;
  while (end > begin && IsTrimmed(name[end - 1])) --end;
  return std::string(name.substr(begin, end - begin));
}

void TNameEntryScreen::OnBeforeShow(const ParamCollectionPtr& params) {
  TGameScreen::OnBeforeShow(params);
  typed_name_.clear();
  cancel_allowed_ = !params || !params->FindParam("Necessary");
  if (const WidgetPtr cancel = FindWidget("button_cancel")) cancel->SetEnabled(cancel_allowed_);
  const WidgetPtr edit = FindWidget("edit_name");
  if (edit) edit->SetProperty("value", Variant(""));
  const ParamPtr name = params ? params->FindParam("user_name") : nullptr;
  if (!name) return;
  // Stored directly as well, so the name is kept even when the screen has no "edit_name".
  typed_name_ = name->GetValue().AsString();
  if (edit) edit->SetProperty("value", Variant(typed_name_));
}

void TNameEntryScreen::OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) {
  TGameScreen::OnEvent(sender, code, params);
  if (code == evClick && IsControl(sender, "button_ok")) {
    Finish(true);
  } else if (code == evClick && IsControl(sender, "button_cancel")) {
    Finish(false);
  } else if (code == evEditChanged && IsControl(sender, "edit_name")) {
    typed_name_ = sender->GetProperty("text_utf8").AsString();
  }
}

bool TNameEntryScreen::KeyMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) {
  if (TGameScreen::KeyMessage(message, wparam, lparam)) return true;
  if (message != platform::WM_KEYDOWN) return false;
  if (wparam == platform::VK_RETURN) {
    Finish(true);
    return true;
  }
  // When cancelling is forbidden, Esc falls through and is reported as not handled.
  if (wparam == platform::VK_ESCAPE && cancel_allowed_) {
    Finish(false);
    return true;
  }
  return false;
}

bool TGameScreenNewUser::IsNameUnique(const std::string& name) {
  // An empty name counts as taken, which sends it to the same query screen as a duplicate.
  if (name.empty()) return false;
  const GameScreenOwnerPtr owner = Owner();
  const UserProfileCollectionPtr profiles = owner ? owner->GetUserProfiles() : nullptr;
  // Without a profile collection there is nothing to clash with, so any non-empty name passes.
  return !profiles || !profiles->GetProfile(Variant(name));
}

void TGameScreenNewUser::Finish(bool ok) {
  const GameScreenOwnerPtr owner = Owner();
  if (!ok) {
    CloseScreenWith(owner, *this, nullptr);
    return;
  }
  // Trimmed before the lookup, so " Ann " is compared, and returned, as "Ann".
  const std::string name = TrimName(TypedName());
  if (IsNameUnique(name)) {
    CloseScreenWith(owner, *this, MakeResult("user_name", Variant(name)));
  } else if (owner) {
    owner->ShowGameScreen("GS_QueryNotUniqueName", nullptr);
  }
}

void TGameScreenSubmitScore::Finish(bool ok) {
  // The caller can tell an empty name from a cancel: the first still brings a collection, the
  // second nil.
  CloseScreenWith(Owner(), *this, ok ? MakeResult("user_name", Variant(TrimName(TypedName()))) : nullptr);
}

}  // namespace qm
