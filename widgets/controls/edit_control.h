#pragma once

// The one-line text input (player names): a text child shows the text, a cursor child the
// caret; only characters the font can draw are taken.

#include <cstdint>
#include <memory>

#include "widgets/controls/control_widget.h"
#include "widgets/controls/edit_text.h"
#include "widgets/text_widget_interface.h"

namespace qm {

// "EditControl". Storage keys, after the control base's:
//   "value"       text     ""   the text, UTF-8 with "%key%" macros expanded on loading;
//                               the caret starts at its end (saved as UTF-8 when not empty)
//   "max"         integer  255  characters accepted up to this length (saved always)
//   "capitalize"  yes/no   no   typed letters become upper case where the ANSI code page
//                               has the capital (saved when yes)
// Children: "text" (a text widget: shows the text as typed, no macros) and "cursor" (the
// caret picture, shown while focused; it keeps the vertical offset to the text that the
// data give it). Properties "value" and "text_utf8" (the text; a shorter one puts the caret
// at 0) and "max". While focused: End, Home, Left and Right move the caret; every
// character message reports evEditChanged, whether or not it changed the text.
class TEditControl : public TControlWidget {
 public:
  void SetOwner(const WidgetOwnerPtr& owner) override;
  void Detach() override;
  bool IsTabStop() override;
  void FocusReceived() override;
  void FocusLost() override;
  void CaptureLost() override;
  bool KeyMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) override;

  const TEditText& Edit() const { return edit_; }
  std::string GetText() const { return edit_.TextUtf8(); }
  void SetText(std::string_view utf8);

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;

 private:
  void UpdateView();

  TEditText edit_;
  std::shared_ptr<ITextWidget> text_;
  WidgetPtr cursor_;
  int cursor_offset_x_ = 0;
  int cursor_offset_y_ = 0;
};

}  // namespace qm
