/*
 * Keeps a list box in step with the profile collection and turns its rows into player choices.
 * Showing fills the list and closing empties it; in between, selected_name_ carries the chosen
 * name until Finish makes it current and saves. Adding and deleting run through child screens,
 * whose answers come back in OnChildScreenClosed.
 */
#include "shell/dialogs/user_profiles_screen.h"

#include "engine/core/param_string.h"
#include "shell/dialogs/dialog_support.h"
#include "shell/game_declarations.h"
#include "shell/profiles/user_profile_collection.h"
#include "widgets/control_events.h"

namespace qm {

namespace {

UserProfileCollectionPtr ProfilesOf(const GameScreenOwnerPtr& owner) {
  return owner ? owner->GetUserProfiles() : nullptr;
}

}  // namespace

void TGameScreenUserProfiles::SetOwner(const GameScreenOwnerPtr& owner) {
  TGameScreen::SetOwner(owner);
  // Null when the widget is absent or is no list box; the methods that use list_ check for that.
  list_ = std::dynamic_pointer_cast<IListBoxControl>(FindWidget("listbox_profiles"));
}

void TGameScreenUserProfiles::ReleaseOwner() {
  TGameScreen::ReleaseOwner();
  list_.reset();
}

void TGameScreenUserProfiles::Close() {
  TGameScreen::Close();
  // OnBeforeShow only appends rows, so without this the next showing would list the players twice.
  if (list_) list_->Clear();
}

void TGameScreenUserProfiles::OnBeforeShow(const ParamCollectionPtr& params) {
  TGameScreen::OnBeforeShow(params);
  if (!list_) return;
  // This row must come first: it shifts the players by one, so profile 2 sits at row 3.
  list_->AddItem(CreateNewUserText(), "");
  const UserProfileCollectionPtr profiles = ProfilesOf(Owner());
  const UserProfilePtr current = profiles ? profiles->GetCurrentProfile() : nullptr;
  selected_name_ = current ? current->GetName() : std::string();
  if (!profiles) return;
  for (int i = 0; i < profiles->GetCount(); ++i) {
    const UserProfilePtr profile = profiles->GetProfile(Variant(i));
    if (!profile) continue;
    list_->AddItem(profile->GetName(), "");
    if (profile->GetName() == selected_name_) list_->SetItemIndex(i + 1);
  }
}

void TGameScreenUserProfiles::OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) {
  TGameScreen::OnEvent(sender, code, params);
  const GameScreenOwnerPtr owner = Owner();
  if (IsControl(sender, "listbox_profiles") && list_) {
    if (code == evListBoxSelect) {
      const int row = list_->GetItemIndex();
      if (row != 0) {
        // Row 0 leaves selected_name_ alone, so the previous choice survives a cancelled
        // new-player screen.
        selected_name_ = list_->GetItem(Variant(row));
      } else if (const UserProfileCollectionPtr profiles = ProfilesOf(owner)) {
        // With 6 players the new-player screen opens, with 7 the refusal. The owner is not null
        // here, since the profiles came from it.
        owner->ShowGameScreen(profiles->GetCount() < kMaxProfiles ? "GS_NewUser" : "GS_TooManyProfiles", nullptr);
      }
    } else if (code == evListBoxDoubleClick) {
      Finish(true);
    }
  } else if (code == evClick) {
    if (IsControl(sender, "button_ok")) {
      Finish(true);
    } else if (IsControl(sender, "button_cancel")) {
      // An index above 0 is required, which keeps the new-player row from being deleted.
      Finish(false);
    } else if (IsControl(sender, "button_delete") && list_ && owner && list_->GetItemIndex() > 0) {
      owner->ShowGameScreen("GS_QueryDeleteProfile",
                            MakeResult("user_name", Variant(list_->GetItem(Variant(list_->GetItemIndex())))));
    }
  }
}

// Both outcomes close the screen, but only OK changes the current player. Cancel does not bring
// back deleted players, as each deletion was already saved.
void TGameScreenUserProfiles::Finish(bool ok) {
  const GameScreenOwnerPtr owner = Owner();
  const UserProfileCollectionPtr profiles = ProfilesOf(owner);
  if (ok && list_ && profiles) {
    profiles->SetCurrentProfile(selected_name_);
    profiles->Save(GetEngine());
  }
  CloseScreenWith(owner, *this, nullptr);
}

void TGameScreenUserProfiles::OnChildScreenClosed(const std::string& screen_name, const ParamCollectionPtr& result) {
  TGameScreen::OnChildScreenClosed(screen_name, result);
  if (SameTextAscii(screen_name, "GS_NewUser")) {
    AddNewProfile(result);
  } else if (SameTextAscii(screen_name, "GS_QueryDeleteProfile") && result &&
             result->GetParamValue("Button", Variant()).StringView() == "button_yes") {
    DeleteSelectedProfile();
  }
}

void TGameScreenUserProfiles::AddNewProfile(const ParamCollectionPtr& result) {
  const ParamPtr name = result ? result->FindParam("user_name") : nullptr;
  const UserProfileCollectionPtr profiles = ProfilesOf(Owner());
  if (!name || !profiles) return;
  try {
    const std::string text = name->GetValue().AsString();
    // A refused name leaves the list open with the old choice.
    if (!profiles->AddProfile(text)) return;
    selected_name_ = text;
  } catch (...) {
    // A result that cannot be read adds nobody.
    return;
  }
  // Stands outside the try block, so an error while saving or closing is not swallowed. The list
  // needs no new row, because the screen closes here and is refilled at the next showing.
  Finish(true);
}

void TGameScreenUserProfiles::DeleteSelectedProfile() {
  const GameScreenOwnerPtr owner = Owner();
  const UserProfileCollectionPtr profiles = ProfilesOf(owner);
  if (!list_ || !profiles) return;
  const int row = list_->GetItemIndex();
  if (row <= 0) return;
  // Row 3 is profile 2. The profile and its row must go together, or later rows would point at the
  // wrong players.
  profiles->Delete(Variant(row - 1));
  list_->DeleteItem(Variant(row));
  const int now_selected = list_->GetItemIndex();
  if (now_selected > 0) {
    selected_name_ = list_->GetItem(Variant(now_selected));
    // Deleting a player who is not current leaves the current one in place; a replacement is set
    // only when none is left.
    if (!profiles->GetCurrentProfile()) profiles->SetCurrentProfile(selected_name_);
  } else if (now_selected == 0) {
    // Only the new-player row is selected now, so the current player is cleared and a name is
    // asked for with "Necessary" set.
    profiles->SetCurrentProfile("");
    owner->ShowGameScreen("GS_NewUser", MakeResult("Necessary", Variant(true)));
  }
  profiles->Save(GetEngine());
}

}  // namespace qm
