#pragma once

// The codes controls report to their event handler (IEventHandler::OnEvent, always with the
// control as sender and no parameters), and the one notification a standard control takes
// through IWidget::Notify. The game's own codes start at 32770.

namespace qm {

inline constexpr int evClick = 1;                       // a button released over itself, no built-in action
inline constexpr int evCheckBoxToggled = 2;             // a check box toggled by a click
inline constexpr int evTrackBarChanged = 3;             // a track bar moved by drag, keys or property
inline constexpr int evEditChanged = 4;                 // a focused edit box took a character
inline constexpr int evListBoxSelect = 5;               // a list box row chosen by mouse or keys
inline constexpr int evListBoxDoubleClick = 6;          // a list box row double-clicked
inline constexpr int evTextVizualizationFinished = 7;   // a letter-by-letter text shown in full
inline constexpr int evTextVizualizationClick = 8;      // such a text clicked after it finished
inline constexpr int evRadioGroupSelect = 9;            // a radio group changed; the group sends it
inline constexpr int evSequenceFinished = 10;           // a sequence stepped past its last child

// Notify code: a letter-by-letter text shows the rest of itself at once.
inline constexpr int NotifyFinishVizualization = 3;

}  // namespace qm
