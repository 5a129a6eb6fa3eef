/*
 * Writes each library call down as text and keeps just enough state to answer the engine's
 * questions. Handles are numbers counted up from a base for each kind, so Name can turn a handle
 * back into a word such as "sample2" without a lookup. Playing, pausing and stopping change the
 * state that ChannelIsActive later reports, while volumes and slides are only recorded. The Make
 * functions, SetState and StateOf leave no record, so a test can prepare or inspect things without
 * disturbing the list it compares.
 */
#include "tests/engine/sound/recording_sound_backend.h"

namespace qm::testing {
namespace {

using platform::ChannelState;
using platform::SoundHandle;

// The bases keep the kinds apart, so one number never means both a sample and a channel. Counting
// starts at base + 1: the first sample is 0x1001 and the first channel 0x2001. No handle is ever
// 0, which stands for failure.
constexpr SoundHandle kSampleBase = 0x1000;
constexpr SoundHandle kChannelBase = 0x2000;
constexpr SoundHandle kMusicBase = 0x3000;

std::string Number(int value) { return std::to_string(value); }

}  // namespace

SoundHandle RecordingSoundBackend::MakeSample() { return kSampleBase + static_cast<SoundHandle>(++samples_); }
SoundHandle RecordingSoundBackend::MakeMusic() { return kMusicBase + static_cast<SoundHandle>(++musics_); }

SoundHandle RecordingSoundBackend::MakeChannelOf(SoundHandle sample) {
  const SoundHandle channel = kChannelBase + static_cast<SoundHandle>(++channels_);
  // The owner is remembered so that SampleStop can find every channel of a sample. No state is
  // stored, so a new channel counts as stopped until it is played.
  sample_of_channel_[channel] = sample;
  return channel;
}

void RecordingSoundBackend::SetState(SoundHandle channel, ChannelState state) { states_[channel] = state; }

ChannelState RecordingSoundBackend::StateOf(SoundHandle channel) const {
  const auto found = states_.find(channel);
  return found == states_.end() ? ChannelState::Stopped : found->second;
}

bool RecordingSoundBackend::IsSample(SoundHandle handle) const {
  // True only for numbers already handed out: after two samples that is 0x1001 and 0x1002, while
  // 0x1003 is not yet one.
  return handle > kSampleBase && handle <= kSampleBase + static_cast<SoundHandle>(samples_);
}

std::string RecordingSoundBackend::Name(SoundHandle handle) const {
  if (handle == 0) return "0";
  if (IsSample(handle)) return "sample" + std::to_string(handle - kSampleBase);
  if (handle > kChannelBase && handle <= kChannelBase + static_cast<SoundHandle>(channels_))
    return "channel" + std::to_string(handle - kChannelBase);
  if (handle > kMusicBase && handle <= kMusicBase + static_cast<SoundHandle>(musics_))
    return "music" + std::to_string(handle - kMusicBase);
  // A handle that was never handed out still gets a text, in decimal, so a wrong one shows up in
  // the failed comparison instead of passing for a real one.
  return "unknown" + std::to_string(handle);
}

std::vector<std::string> RecordingSoundBackend::TakeCalls() {
  std::vector<std::string> taken;
  // The swap leaves the record empty, so the next take holds only later calls.
  taken.swap(calls);
  return taken;
}

bool RecordingSoundBackend::Init() {
  Record("Init");
  return init_succeeds;
}

void RecordingSoundBackend::Free() { Record("Free"); }
void RecordingSoundBackend::Pause() { Record("Pause"); }
void RecordingSoundBackend::Start() { Record("Start"); }

SoundHandle RecordingSoundBackend::SampleLoad(std::span<const std::uint8_t> data,
                                              int max_playbacks, bool loop) {
  Record("SampleLoad(" + std::string(data.begin(), data.end()) + ", " + Number(max_playbacks) +
         (loop ? ", loop)" : ", once)"));
  // The call is recorded even when there is no data; the load then fails with 0 and uses up no
  // sample number.
  return data.empty() ? 0 : MakeSample();
}

void RecordingSoundBackend::SampleFree(SoundHandle sample) { Record("SampleFree(" + Name(sample) + ")"); }

SoundHandle RecordingSoundBackend::SampleGetChannel(SoundHandle sample) {
  Record("SampleGetChannel(" + Name(sample) + ")");
  // Each request makes a further channel, so one sample played twice has two. Music and channel
  // handles get 0, which is how the engine's tests come to see calls on the music handle itself.
  return IsSample(sample) ? MakeChannelOf(sample) : 0;
}

void RecordingSoundBackend::SampleStop(SoundHandle sample) {
  Record("SampleStop(" + Name(sample) + ")");
  // Reaches every channel made from the sample, as stopping a sample ends all its playbacks at
  // once.
  for (const auto& [channel, owner] : sample_of_channel_)
    if (owner == sample) states_[channel] = ChannelState::Stopped;
}

SoundHandle RecordingSoundBackend::MusicLoad(std::span<const std::uint8_t> data, bool loop) {
  Record("MusicLoad(" + std::string(data.begin(), data.end()) + (loop ? ", loop)" : ", once)"));
  return data.empty() ? 0 : MakeMusic();
}

void RecordingSoundBackend::MusicFree(SoundHandle music) { Record("MusicFree(" + Name(music) + ")"); }

bool RecordingSoundBackend::ChannelPlay(SoundHandle channel, bool restart) {
  Record("ChannelPlay(" + Name(channel) + (restart ? ", restart)" : ", resume)"));
  // Restart and resume differ only in the recorded text; both leave the channel playing.
  states_[channel] = ChannelState::Playing;
  return true;
}

void RecordingSoundBackend::ChannelStop(SoundHandle channel) {
  Record("ChannelStop(" + Name(channel) + ")");
  states_[channel] = ChannelState::Stopped;
}

void RecordingSoundBackend::ChannelPause(SoundHandle channel) {
  Record("ChannelPause(" + Name(channel) + ")");
  states_[channel] = ChannelState::Paused;
}

ChannelState RecordingSoundBackend::ChannelIsActive(SoundHandle channel) {
  // Questions are recorded too, so tests can count how often the engine polls and in which order.
  Record("ChannelIsActive(" + Name(channel) + ")");
  return StateOf(channel);
}

void RecordingSoundBackend::ChannelSetAttributes(SoundHandle channel, int volume, int pan) {
  Record("ChannelSetAttributes(" + Name(channel) + ", " + Number(volume) + ", " + Number(pan) + ")");
}

void RecordingSoundBackend::ChannelSlideAttributes(SoundHandle channel, int volume, int pan,
                                                   int time_ms) {
  // No time passes here: a channel slid down stays in the state it had, and a test that needs it
  // ended calls SetState.
  Record("ChannelSlideAttributes(" + Name(channel) + ", " + Number(volume) + ", " + Number(pan) +
         ", " + Number(time_ms) + ")");
}

}  // namespace qm::testing
