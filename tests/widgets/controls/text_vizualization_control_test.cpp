/*
 * Checks an effect that shows a text letter by letter. Setting InitVizualization hides the line
 * and fills a group with one text widget and one fading box per letter, both made from the widget
 * factories in the XML. Frames advance the fades until the end time has passed; then the letters
 * go, the line returns and the screen gets an event. Clicks and a notification can end it early,
 * and the state property tells the tests which stage it is in.
 */
#include "widgets/controls/text_vizualization_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/messages.h"
#include "tests/widgets/controls/control_test_xml.h"
#include "tests/widgets/test_resources.h"
#include "tests/widgets/widget_test_support.h"
#include "widgets/control_events.h"

namespace qm::testing {
namespace {

using platform::WM_LBUTTONUP;

class TextVizualizationTest : public WidgetScreenTest {
 protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    AddTestFont(*engine_, "font", R"(codes="abcde")");
  }

  // Letters are text widgets named by their anchors; each fades in through a box that
  // lives 300 ms.
  WidgetPtr Vizualization(const char* text) {
    // The names between percent signs are filled in for each letter made. The timings matter to
    // the sums in the tests: 500 ms before the first letter, 100 ms from one letter to the next,
    // and 300 ms for a fade.
    return Load(std::string(R"(<widget type="control_text_vizualization" name="viz" visible="yes" mousestop="yes"
        enabled="yes" width="64" height="24" startdelaytime="500" letterdelaytime="100">
      <widgetfactories>
        <widgetfactory type="WidgetFactory" name="vizualization_letter"><widgetstring>
          <widget type="text_widget" name="letter_%anchor_left%_%anchor_top%" visible="yes" resourcename="font"
              anchor_left="%anchor_left%" anchor_top="%anchor_top%" width="%width%" height="%height%"/>
        </widgetstring></widgetfactory>
        <widgetfactory type="WidgetFactory" name="transparent_widget"><widgetstring>
          <widget type="test_box" name="%name%" timetolive="300" extraparams="\widget="/>
        </widgetstring></widgetfactory>
      </widgetfactories>
      <widgets>)") +
                TextXml("line", std::string(R"(visible="yes" anchor_top="6" width="64" height="12" text=")") + text + "\"") +
                R"(<widget type="group_widget" name="letters_group"/></widgets></widget>)");
  }
  WidgetCollectionPtr Letters() { return Find("letters_group")->GetChildren(); }
  // Reads 1 while the letters are appearing and 2 once the effect has finished.
  int State() { return Find("")->GetProperty("visualization_state").AsInt(); }
};

TEST_F(TextVizualizationTest, LettersStartOneAfterAnotherAndTheEndAddsTheLastFade) {
  const WidgetPtr viz = Vizualization("abcde");
  viz->SetProperty("InitVizualization", true);
  EXPECT_EQ(State(), 1);
  EXPECT_FALSE(Find("line")->IsVisible());
  EXPECT_TRUE(Find("letters_group")->IsVisible());
  // Five letters and five fades share the group, hence ten.
  EXPECT_EQ(Letters()->GetCount(), 10);
  for (int n = 1; n <= 5; ++n) {
    const WidgetPtr fade = Letters()->GetWidgetByName("appear_letter_0_" + std::to_string(n));
    ASSERT_TRUE(fade) << n;
    // A fade waits by starting at a negative time: the third letter begins at -(500 + 100 * 2) =
    // -700 and gets going when it reaches zero.
    EXPECT_EQ(fade->GetProperty("currenttime").AsInt(), -(500 + 100 * (n - 1))) << n;
    const auto letter = fade->GetProperty("widget").AsInterface<IWidget>();
    ASSERT_TRUE(letter) << n;
    EXPECT_EQ(letter->GetProperty("text").AsString(), std::string(1, static_cast<char>('a' + n - 1)));
    // The letters stand 10 pixels apart, and their top is the line's own anchor of 6, so each
    // appears where the line has it.
    EXPECT_EQ(letter->GetAnchorLeft(), 10 * (n - 1));
    EXPECT_EQ(letter->GetAnchorTop(), 6);
    EXPECT_EQ(letter->GetTransparentLevel(), 0);
  }
  // 500 + 5 * 100 makes 1000, counting a delay for the last letter too, and the 300 ms of its fade
  // come on top.
  EXPECT_EQ(viz->GetProperty("visualization_time").AsInt(), 1000 + 300);

  // Thirteen frames land exactly on 1300 ms. The end has to be passed and not just reached, so it
  // takes the fourteenth frame to finish.
  Frames(13, 100);
  EXPECT_EQ(State(), 1) << "at 1300 ms the end is not passed yet";
  Frame(100);
  EXPECT_EQ(State(), 2);
  EXPECT_EQ(Letters()->GetCount(), 0);
  EXPECT_TRUE(Find("line")->IsVisible());
  EXPECT_FALSE(Find("letters_group")->IsVisible());
  EXPECT_EQ(screen_->events, (std::vector<TRecordedEvent>{{"viz", evTextVizualizationFinished}}));
}

TEST_F(TextVizualizationTest, CharactersWithoutARectangleGetNoLetter) {
  // The middle character is a two-byte letter that the font's codes do not contain. The literal is
  // split because b is a hex digit and would otherwise become part of the escape.
  const WidgetPtr viz = Vizualization("a\xC3\xA9" "b");
  viz->SetProperty("InitVizualization", true);
  EXPECT_EQ(Letters()->GetCount(), 4);
  // The skipped character keeps its number: b is still 3, and 2 stays unused. Two letters with
  // their fades make the four widgets.
  EXPECT_TRUE(Letters()->GetWidgetByName("appear_letter_0_3"));
  EXPECT_FALSE(Letters()->GetWidgetByName("appear_letter_0_2"));
  viz->SetProperty("InitVizualization", true);
  EXPECT_EQ(Letters()->GetCount(), 4) << "starting over removes the old letters";
}

TEST_F(TextVizualizationTest, ClicksFinishEarlyThenReportAndNotificationsFinishAnyState) {
  const WidgetPtr viz = Vizualization("abc");
  EXPECT_FALSE(Mouse(WM_LBUTTONUP, 5, 10)) << "idle";
  // The notification finishes the effect even though it was never started, and this gives the
  // first finished event.
  viz->Notify(NotifyFinishVizualization, nullptr);
  EXPECT_EQ(State(), 2);
  viz->SetProperty("InitVizualization", true);
  // While letters are appearing, a click is taken and finishes at once.
  EXPECT_TRUE(Mouse(WM_LBUTTONUP, 5, 10));
  EXPECT_EQ(State(), 2);
  // With the effect already finished, the same click is reported as a click and not as another
  // finish.
  EXPECT_TRUE(Mouse(WM_LBUTTONUP, 5, 10));
  EXPECT_EQ(screen_->events, (std::vector<TRecordedEvent>{{"viz", evTextVizualizationFinished},
                                                          {"viz", evTextVizualizationFinished},
                                                          {"viz", evTextVizualizationClick}}));
}

}  // namespace
}  // namespace qm::testing
