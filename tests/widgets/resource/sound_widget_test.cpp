/*
 * Checks when a sound widget starts, repeats, stops and retries its sound. A recording backend
 * stands in for real sound output: the tests count its ChannelPlay calls and set the channel state
 * by hand, since that state is how the widget learns that a sound has ended.
 */
#include "widgets/resource/sound_widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/storage/xml_storage.h"
#include "tests/engine/runtime/test_game.h"
#include "tests/engine/sound/recording_sound_backend.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

class SoundWidgetTest : public WidgetScreenTest {
 protected:
  void SetUp() override {
    backend_ = std::make_shared<RecordingSoundBackend>();
    // Set before the base SetUp runs, so that whatever it builds from headless_ already finds the
    // recording backend.
    headless_.sound = backend_;
    WidgetScreenTest::SetUp();
  }
  void AddBeep() {
    const std::string file = WriteGameFile("beep.wav", "beep", true);
    engine_->LoadResources(
        LoadStorageFromText(R"(<r><content><resource name="beep" type="SoundResource" file=")" + file +
                            R"("/></content></r>)"),
        "test", false);
  }
  WidgetPtr LoadSound(const std::string& attributes) {
    // The widget plays "click", which its own sounds list maps to the resource "beep"; that
    // resource exists only after AddBeep.
    return Load(R"(<widget type="sound_widget" name="s" resourcename="click" )" + attributes +
                R"(><sounds><sound name="click" resourcename="beep"/></sounds></widget>)");
  }
  // How many plays were started since the last call.
  int Plays() {
    // TakeCalls also empties the record, so a bare Plays() serves to drop calls that a test does
    // not want to count.
    const auto calls = backend_->TakeCalls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [](const std::string& call) { return call.starts_with("ChannelPlay("); }));
  }
  std::shared_ptr<RecordingSoundBackend> backend_;
};

TEST_F(SoundWidgetTest, StartsAfterItsDelayAndPlaysOnce) {
  AddBeep();
  const auto widget = std::dynamic_pointer_cast<TSoundWidget>(LoadSound(R"(startdelaytime="100")"));
  Plays();
  Frame(90);
  EXPECT_EQ(Plays(), 0);
  Frame(10);
  EXPECT_EQ(Plays(), 1);
  EXPECT_EQ(widget->GetPhase(), TSoundWidget::kPlaying);
  // Nothing ends a sound by itself here; the widget sees the stopped channel in its next frame.
  backend_->SetState(widget->GetChannel(), platform::ChannelState::Stopped);
  Frame(10);
  EXPECT_EQ(widget->GetPhase(), TSoundWidget::kFinished);
  Frames(50);
  EXPECT_EQ(Plays(), 0);
}

TEST_F(SoundWidgetTest, LoopPlaysAgainACycleDelayAfterTheEnd) {
  AddBeep();
  const auto widget = std::dynamic_pointer_cast<TSoundWidget>(LoadSound(R"(loop="yes" cycledelaytime="300")"));
  Frame(0);
  EXPECT_EQ(Plays(), 1);
  Frame(500);
  EXPECT_EQ(Plays(), 0) << "still playing";
  backend_->SetState(widget->GetChannel(), platform::ChannelState::Stopped);
  // The stop is noticed at 510 ms and the delay of 300 counts from there: still silent at 800,
  // playing again at 810.
  Frame(10);
  EXPECT_EQ(widget->GetPhase(), TSoundWidget::kCycleDelay);
  Frame(290);
  EXPECT_EQ(Plays(), 0);
  Frame(10);
  EXPECT_EQ(Plays(), 1);
}

TEST_F(SoundWidgetTest, PauseStopsItsChannel) {
  AddBeep();
  const auto widget = std::dynamic_pointer_cast<TSoundWidget>(LoadSound(R"(loop="yes")"));
  Frame(0);
  // Kept from before the pause, so that the expected ChannelStop call can be named afterwards.
  const platform::SoundHandle channel = widget->GetChannel();
  ASSERT_NE(channel, 0u);
  backend_->TakeCalls();
  widget->Pause();
  const auto calls = backend_->TakeCalls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "ChannelStop(" + backend_->Name(channel) + ")"), calls.end());
  // Pausing finishes the widget even though it loops, and takes effect without a frame.
  EXPECT_EQ(widget->GetPhase(), TSoundWidget::kFinished);
  widget->Restart();
  Frame(0);
  EXPECT_EQ(Plays(), 1) << "a restart starts over";
}

TEST_F(SoundWidgetTest, MissingSoundIsTriedAgainEvery200Ms) {
  const auto widget = std::dynamic_pointer_cast<TSoundWidget>(LoadSound(""));
  Frames(101, 10);  // tries at 10, 210, ..., 1010 ms
  EXPECT_EQ(widget->GetPhase(), TSoundWidget::kStartDelay);
  // The resource arrives just after the failed try at 1010 ms. The 19 frames reach 1200, and the
  // following one reaches the next try.
  AddBeep();
  Plays();
  Frames(19, 10);
  EXPECT_EQ(Plays(), 0) << "not before the next try";
  Frame(10);
  EXPECT_EQ(Plays(), 1) << "the try at 1210 ms finds it";
}

}  // namespace
}  // namespace qm::testing
