/*
 * Connects the editing rules of edit_ to the keyboard, the storage and two child widgets. Keys and
 * property writes change edit_ first, and UpdateView then copies the text to the text child and
 * places the cursor child at the caret. Focus changes call UpdateView too, because the cursor
 * shows only while focused. The children are found in SetOwner; without a text child UpdateView
 * does nothing.
 */
#include "widgets/controls/edit_control.h"

#include "engine/objects/storage_values.h"
#include "platform/messages.h"
#include "widgets/control_events.h"
#include "widgets/core/widget_values.h"
#include "widgets/text/utf8_text.h"

namespace qm {

void TEditControl::LoadData(const HierStoragePtr& storage) {
  TControlWidget::LoadData(storage);
  edit_.LoadText(DecodeUtf8(ReadStorageText(storage, "value", "")));
  // The limit does not shorten the text loaded above; a longer one stays whole and only blocks
  // further typing.
  edit_.max_length = ReadStorageInt(storage, "max", 255);
  edit_.capitalize = ReadStorageBool(storage, "capitalize", false);
}

void TEditControl::SaveData(const HierStoragePtr& storage) {
  TControlWidget::SaveData(storage);
  // UTF-8 both ways, so a name such as "Zoë" comes back as it was typed.
  WriteStorageString(storage, "value", edit_.TextUtf8(), edit_.Length() > 0);
  WriteStorageInt(storage, "max", edit_.max_length);
  WriteStorageBool(storage, "capitalize", edit_.capitalize, edit_.capitalize);
}

void TEditControl::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "value" || name == "text_utf8") {
    value = edit_.TextUtf8();
  } else if (name == "max") {
    value = edit_.max_length;
  } else {
    TControlWidget::DoGetProperty(name, value);
  }
}

void TEditControl::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "value" || name == "text_utf8") {
    SetText(value.AsString());
  } else if (name == "max") {
    if (const auto v = PropertyInt(value)) edit_.max_length = *v;
  } else {
    TControlWidget::DoSetProperty(name, value);
  }
}

void TEditControl::SetText(std::string_view utf8) {
  // Text set from code is not checked against max_length and not capitalized; both apply to typed
  // characters only.
  edit_.SetText(DecodeUtf8(utf8));
  UpdateView();
}

void TEditControl::SetOwner(const WidgetOwnerPtr& owner) {
  TControlWidget::SetOwner(owner);
  text_ = std::dynamic_pointer_cast<ITextWidget>(FindWidget("text"));
  cursor_ = FindWidget("cursor");
  // Measured before UpdateView moves the cursor, while it still stands where the data put it. A
  // text top of 20 and a cursor top of 15 give 5, which UpdateView later subtracts from the
  // symbol's top.
  if (text_ && cursor_) {
    cursor_offset_x_ = RoundToInt(text_->GetAnchorLeft() - cursor_->GetAnchorLeft());
    cursor_offset_y_ = RoundToInt(text_->GetAnchorTop() - cursor_->GetAnchorTop());
  } else {
    cursor_offset_x_ = 0;
    cursor_offset_y_ = 0;
  }
  UpdateView();
}

void TEditControl::Detach() {
  text_.reset();
  cursor_.reset();
  TControlWidget::Detach();
}

bool TEditControl::IsTabStop() { return TControlWidget::IsTabStop() && IsVisible() && IsEnabled(); }

void TEditControl::FocusReceived() {
  TControlWidget::FocusReceived();
  UpdateView();
}

void TEditControl::FocusLost() {
  TControlWidget::FocusLost();
  UpdateView();
}

void TEditControl::CaptureLost() {
  TControlWidget::CaptureLost();
  UpdateView();
}

bool TEditControl::KeyMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) {
  if (IsFocused() && message == platform::WM_KEYDOWN) {
    // The caret keys are consumed even when the caret is already at an end; other keys go to the
    // base.
    switch (wparam) {
      case platform::VK_END: edit_.CaretToEnd(); break;
      case platform::VK_HOME: edit_.CaretToStart(); break;
      case platform::VK_LEFT: edit_.CaretLeft(); break;
      case platform::VK_RIGHT: edit_.CaretRight(); break;
      default: return TControlWidget::KeyMessage(message, wparam, lparam);
    }
    UpdateView();
    return true;
  }
  if (IsFocused() && message == platform::WM_CHAR) {
    // Backspace arrives as a character message with the same code as VK_BACK, so it is caught
    // before the insert branch could take it as text.
    if (wparam == platform::VK_BACK) {
      if (edit_.Backspace()) UpdateView();
    } else if (text_ && edit_.HasRoom() && wparam <= 0x10FFFF) {
      // Capitalized before measuring, so the width test is made on the character that would really
      // be inserted.
      const char32_t typed = edit_.Typed(static_cast<char32_t>(wparam));
      if (text_->GetTextWidth(std::u32string_view(&typed, 1)) > 0) {
        edit_.Insert(typed);
        UpdateView();
      }
    }
    // Reached after refused characters and a Backspace at 0 too, so a listener can't take the
    // event as proof of a change.
    ReportEvent(evEditChanged);
    return true;
  }
  return TControlWidget::KeyMessage(message, wparam, lparam);
}

void TEditControl::UpdateView() {
  if (!text_) return;
  text_->SetUntranslatedText(edit_.TextUtf8());
  if (!cursor_) return;
  cursor_->SetVisible(IsFocused());
  const std::u32string& text = edit_.Text();
  double x = text_->GetAnchorLeft();
  const std::string align = text_->GetProperty("textalign").AsString();
  if (align == "right" || align == "center") {
    // The room left beside the text: in a widget 200 wide, a text 80 wide starts 120 further right
    // when right-aligned and 60 when centred.
    const int free = text_->GetWidth() - text_->GetTextWidth(text);
    x += align == "right" ? free : free / 2;
  }
  x += text_->GetTextWidth(std::u32string_view(text).substr(0, static_cast<std::size_t>(edit_.Caret())));
  cursor_->SetAnchorLeft(x);
  // The symbol's rectangle, when there is one, replaces the position worked out from text widths.
  // Otherwise that position stays and the cursor keeps its height.
  if (const auto rect = text_->GetSymbolRect(edit_.Caret())) {
    cursor_->SetAnchorLeft(rect->Right - cursor_offset_x_);
    cursor_->SetAnchorTop(rect->Top - cursor_offset_y_);
  }
}

}  // namespace qm
