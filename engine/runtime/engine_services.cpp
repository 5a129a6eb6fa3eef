/*
 * Implements the services that TEngine offers around its main loop: options, files, resources, the
 * cursor, redraw marks and sound. Many methods only forward to a member or a free function, and
 * the sound calls do nothing or give 0 while sound_ is null. A resource file passes from
 * ReadTextFile through LoadStorageFromText to LoadResources, which can run engine frames while it
 * loads. InvalidateRect and ValidateScreen share the screen's dirty rectangles, frame_region_ and
 * redraw_, and change them together.
 */
#include "engine/core/variant.h"
#include "engine/options/app_folders.h"
#include "engine/options/data_files.h"
#include "engine/resource/resource.h"
#include "engine/resource/resource_definitions.h"
#include "engine/runtime/engine.h"
#include "engine/storage/cipher.h"
#include "engine/storage/xml_storage.h"
#include "engine/vfs/virtual_file.h"
#include "platform/file_store.h"
#include "config_keys.h"

namespace qm {

using namespace platform;

namespace {

// Thrown out of a message-pumping load when the program is closing.
struct TLoadingStopped {};

}  // namespace

// The volumes go straight into options_, so unlike a call of SetOption this does not hand them to
// sound_.
void TEngine::SetDefaultOptions() {
  options_->SetParam("ScreenWidth", Variant(std::string("640")));
  options_->SetParam("ScreenHeight", Variant(std::string("480")));
  options_->SetParam("ScreenBPP", Variant(std::string("0")));
  options_->SetParam("FullScreenMode", Variant(std::string("no")));
  options_->SetParam("WideScreenMode", Variant(std::string("no")));
  options_->SetParam("ApplicationCaption", Variant(std::string(kProductName)));
  options_->SetParam("SoundVolume", Variant(std::string("70")));
  options_->SetParam("MusicVolume", Variant(std::string("30")));
  SetOption("ShowFPS", Variant(std::string("no")));
  SetOption("ShowRects", Variant(std::string("yes")));
  frame_period_ = 10;
  wide_screen_ = false;
  FocusChanged(true);
}

std::string TEngine::OptionText(const char* name) {
  return options_->GetParamValue(name, Variant::MakeNull()).AsString();
}

// The value is stored before any volume is applied, so it stays readable through GetOption even
// when there is no sound object.
void TEngine::SetOption(const std::string& name, const Variant& value) {
  options_->SetParam(name, value);
  // Volumes act at once, by the exact name.
  if (name == "MusicVolume") SetMusicVolume(value);
  else if (name == "SoundVolume" && sound_) sound_->SetSoundVolume(value);
}

Variant TEngine::GetOption(const std::string& name) {
  return options_->GetParamValue(name, Variant::MakeNull());
}

// The caption is refreshed only after the display options took effect, and a failure there does
// not change the result.
bool TEngine::ApplyOptions() {
  const bool ok = ApplyDisplayOptions();
  if (ok) UpdateCaption();
  return ok;
}

bool TEngine::UpdateCaption() {
  try {
    // Captions are UTF-8 on this window system: no code-page conversion.
    const std::string caption = OptionText("ApplicationCaption");
    if (caption != platform_.window->GetCaption()) platform_.window->SetCaption(caption);
    return true;
  } catch (...) {
    return false;
  }
}

std::string TEngine::GetAppFolder() { return qm::GetAppFolder(); }
std::string TEngine::GetDataFolder() { return qm::GetDataFolder(); }

bool TEngine::SaveDataFile(const std::string& text, const std::string& file_name) {
  return qm::SaveDataFile(text, file_name);
}

bool TEngine::SaveAppFile(const std::string& text, const std::string& file_name) {
  return qm::SaveAppFile(text, file_name);
}

// Line ends are made CR LF before decryption, so the change touches the stored hex text and not
// the decrypted result. An empty key returns the text as read. A null stream and any exception
// both give an empty string, so callers cannot tell a failed read from an empty file.
std::string TEngine::ReadTextFile(const std::string& file_name, const std::string& key) {
  try {
    std::unique_ptr<TStream> stream = OpenVirtualFile(file_name, true);
    if (!stream) return {};
    const std::string text = AsCrLfLines(ReadStreamText(stream.get()));
    return key.empty() ? text : DecryptHexText(text, key);
  } catch (...) {
    return {};
  }
}

bool TEngine::PathExists(const std::string& path) { return platform::PathExists(path); }

std::optional<std::string> TEngine::MoveDataFileAside(const std::string& file_name) {
  return qm::MoveDataFileAside(file_name);
}

void TEngine::LoadResources(const HierStoragePtr& storage, const std::string& group, bool pump_messages) {
  std::function<void()> before_entry;
  if (pump_messages) {
    // Each call runs one engine frame, which may set quit_. Throwing is the way out from inside
    // LoadResourceDefinitions; the catch below ends the unwinding, so callers of LoadResources
    // never see the exception.
    before_entry = [this] {
      FrameStep();
      if (quit_) throw TLoadingStopped{};
    };
  }
  try {
    // Without pumping, before_entry stays an empty function and quit_ is tested only here, before
    // the load begins.
    if (!quit_) LoadResourceDefinitions(storage, group, *resources_, *this, before_entry);
  } catch (...) {
    // A failing or stopped load keeps what it added.
  }
}

// A failed read arrives here as empty text and still goes to the parser; a null storage then means
// there is nothing to load.
void TEngine::LoadResourceFile(const std::string& file_name, const std::string& group, bool pump_messages) {
  try {
    HierStoragePtr storage = LoadStorageFromText(ReadTextFile(file_name, config::kEngineDataKey));
    if (storage) LoadResources(storage, group, pump_messages);
  } catch (...) {
    // Ends silently.
  }
}

void TEngine::UnloadResources(const std::string& group) { resources_->UnloadGroup(group); }

std::shared_ptr<IResource> TEngine::GetResource(std::string_view name) {
  return resources_->GetResource(Variant(std::string(name)));
}

// The Contains test makes removing an unknown name do nothing.
void TEngine::RemoveResource(const std::string& name) {
  if (resources_->Contains(name)) resources_->Delete(Variant(name));
}

// Gives the cursor in game coordinates. A window needs client coordinates, plain full screen uses
// screen coordinates unchanged, and an active wide screen maps the desktop point back into the
// picture. In that last case the call can also move the real cursor: a clamped point is written
// back to the desktop, so the visible cursor agrees with the returned one.
qm::TPoint TEngine::GetCursorPos() {
  IWindow& window = *platform_.window;
  const platform::TPoint screen = window.GetCursorPos();
  if (!full_screen_) {
    const platform::TPoint client = window.ScreenToClient(screen);
    return {client.x, client.y};
  }
  if (!geometry_.wide_screen_active) return {screen.x, screen.y};
  bool clamped = false;
  const platform::TPoint game = DesktopToGame(screen, geometry_, width_, height_, &clamped);
  if (clamped) window.SetCursorPos(GameToDesktop(game, geometry_));
  return {game.x, game.y};
}

// Mirrors the three cases of GetCursorPos in the other direction, so both must change together.
void TEngine::SetCursorPos(const qm::TPoint& point) {
  IWindow& window = *platform_.window;
  const platform::TPoint p{point.X, point.Y};
  if (!full_screen_) window.SetCursorPos(window.ClientToScreen(p));
  else if (geometry_.wide_screen_active) window.SetCursorPos(GameToDesktop(p, geometry_));
  else window.SetCursorPos(p);
}

// The window is minimised only if the launcher reports success, and by a posted message instead of
// a direct call.
void TEngine::RunFile(const std::string& file_name) {
  if (platform_.launcher->OpenFile(file_name)) platform_.window->PostMessage({WM_SYSCOMMAND, SC_MINIMIZE, 0});
}

void TEngine::OpenURL(const std::string& url) {
  if (platform_.launcher->OpenUrl(url)) platform_.window->PostMessage({WM_SYSCOMMAND, SC_MINIMIZE, 0});
}

SurfacePtr TEngine::CreateSurface() { return CreateObject<TSurface>(); }

// Right and Bottom are exclusive. On a 640 x 480 screen, {-10, 470, 20, 500} is cut to {0, 470,
// 20, 480}. A rectangle starting exactly at Left 640 passes the first test, but its cut has Left
// and Right both 640 and is dropped as empty.
void TEngine::InvalidateRect(const qm::TRect& rect) {
  if (rect.Left > width_ || rect.Top > height_ || rect.Right <= 0 || rect.Bottom <= 0) return;
  const qm::TRect cut{std::max(rect.Left, 0), std::max(rect.Top, 0), std::min(rect.Right, width_),
                  std::min(rect.Bottom, height_)};
  if (cut.Left == cut.Right || cut.Top == cut.Bottom) return;
  screen_->AddDirtyRect(cut);
  frame_region_.AddRect(cut);
  redraw_ = true;
}

void TEngine::ValidateScreen() {
  screen_->ClearDirtyRects();
  frame_region_.Clear();
  redraw_ = false;
}

platform::SoundHandle TEngine::PlayMusic(const std::shared_ptr<IMusic>& music) {
  return sound_ ? sound_->PlayMusic(music) : 0;
}

void TEngine::StopMusic(const std::shared_ptr<IMusic>& music) {
  if (sound_) sound_->StopMusic(music);
}

platform::SoundHandle TEngine::PlaySound(const std::shared_ptr<ISound>& sound) {
  return sound_ ? sound_->PlaySound(sound) : 0;
}

void TEngine::StopSound(const std::shared_ptr<ISound>& sound) {
  if (sound_) sound_->StopSound(sound);
}

void TEngine::StopAllSounds() {
  if (sound_) sound_->StopAllSounds();
}

void TEngine::SetMusicVolume(const Variant& volume) {
  if (sound_) sound_->SetMusicVolume(volume);
}

SoundHandle TEngine::LoadMusic(const std::string& file_name) { return sound_ ? sound_->LoadMusic(file_name) : 0; }

void TEngine::FreeMusic(SoundHandle music) {
  if (sound_) sound_->FreeMusic(music);
}

SoundHandle TEngine::LoadSample(const std::string& file_name, int max_playbacks, bool loop) {
  return sound_ ? sound_->LoadSample(file_name, max_playbacks, loop) : 0;
}

// The channel is the return value and the sample comes back through the reference. Clearing sample
// first keeps an old handle from surviving when there is no sound object.
SoundHandle TEngine::LoadLoopedSample(const std::string& file_name, SoundHandle& sample) {
  sample = 0;
  if (!sound_) return 0;
  const TEngineSound::TLoopedSample looped = sound_->LoadLoopedSample(file_name);
  sample = looped.sample;
  return looped.channel;
}

void TEngine::FreeSample(SoundHandle sample) {
  if (sound_) sound_->FreeSample(sample);
}

// An exception from opening becomes null, so callers need only test the pointer.
std::unique_ptr<TStream> TEngine::OpenFile(const std::string& file_name) {
  try {
    return OpenVirtualFile(file_name, true);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace qm
