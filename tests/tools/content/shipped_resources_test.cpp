// The laid-out program folder: every resource-definition document deciphers with the engine's
// data key, no two entries share a name, every resource loads through the engine from the
// packs (pictures decode, fonts cover their characters, sounds and music reach the mixer),
// and unloading a document's group leaves nothing of it behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config_keys.h"
#include "engine/core/abstract_object.h"
#include "engine/objects/named_object.h"
#include "engine/resource/font_resource.h"
#include "engine/resource/image_resource.h"
#include "engine/resource/music_resource.h"
#include "engine/resource/sound_resource.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game.h"
#include "engine/storage/cipher.h"
#include "engine/storage/xml_storage.h"
#include "platform/audio/mixer.h"
#include "platform/headless.h"
#include "tests/engine/runtime/quiet_game.h"
#include "tests/engine/sound/deviceless_mixer.h"

namespace qm::testing {
namespace {

namespace fs = std::filesystem;

// A game that does nothing, so the engine starts without the game's own classes.
class TContentProbeGame : public TNamedObject, public TQuietGame {};

struct TEntry {
  std::string name;
  std::string type;
};

struct TDocument {
  std::string path;   // virtual path from the program folder
  std::string group;  // the document's name without its extension
  std::vector<TEntry> entries;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every document under data/resources, read as the engine reads it.
std::vector<TDocument> ShippedDocuments() {
  std::vector<TDocument> documents;
  for (const fs::directory_entry& file : fs::directory_iterator(fs::path(QM_GAME_DIR) / "data" / "resources")) {
    if (file.path().extension() != ".xml") continue;
    TDocument document{"data/resources/" + file.path().filename().string(), file.path().stem().string(), {}};
    const HierStoragePtr root = LoadStorageFromText(DecryptHexText(ReadFile(file.path()), config::kEngineDataKey));
    if (root) {
      if (const HierStoragePtr content = root->GetChild("content", 0)) {
        for (int i = 0; i < content->GetChildCount("resource"); ++i) {
          const HierStoragePtr entry = content->GetChild("resource", i);
          document.entries.push_back({entry->ReadValue("name", ""), entry->ReadValue("type", "")});
        }
      }
    }
    documents.push_back(std::move(document));
  }
  std::sort(documents.begin(), documents.end(),
            [](const TDocument& a, const TDocument& b) { return a.path < b.path; });
  return documents;
}

// The characters the text fonts must draw: printable Latin-1, and every character of the
// language file once there is one.
std::u32string TextCharacters() {
  std::u32string characters;
  for (char32_t c = 32; c <= 126; ++c) characters += c;
  for (char32_t c = 160; c <= 255; ++c) characters += c;
  const std::string language = ReadFile(fs::path(QM_GAME_DIR) / "lang" / "default.lng");
  for (std::size_t i = 0; i < language.size();) {
    const auto lead = static_cast<unsigned char>(language[i]);
    const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + static_cast<std::size_t>(k) < language.size(); ++k)
      code = (code << 6) | (static_cast<unsigned char>(language[i + static_cast<std::size_t>(k)]) & 0x3F);
    if (code >= 32 && characters.find(code) == std::u32string::npos) characters += code;
    i += static_cast<std::size_t>(length);
  }
  return characters;
}

// Fonts drawn only for numbers need no more than these.
const std::map<std::string, std::u32string> kNumberFonts = {{"font_digits", U"0123456789:/-+ "},
                                                           {"font_digits_small", U"0123456789 "}};

class ShippedResources : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      RegisterEngineClasses();
      RegisterObjectClass<TContentProbeGame>("ContentProbeGame");
      return true;
    }();
    ASSERT_TRUE(registered);
    headless_.sound = std::make_shared<DevicelessMixer>(mixer_);
    // Init makes the test binary's folder current; the probe's game file lives there.
    const fs::path folder = fs::path(QM_TEST_BINARY_DIR) / "shipped_resources";
    fs::create_directories(folder);
    // One file per process: test processes run side by side and would truncate a shared one.
    const std::string probe = "probe_" + std::to_string(::getpid()) + ".ini";
    std::ofstream(folder / probe, std::ios::binary)
        << EncryptToHexText(R"(<game name="probe" type="ContentProbeGame"/>)", config::kEngineDataKey);
    engine_ = CreateObject<TEngine>();
    engine_->SetPlatform(headless_.Platform());
    const bool started = engine_->Init("shipped_resources/" + probe);
    std::error_code ignored;
    fs::remove(folder / probe, ignored);
    ASSERT_TRUE(started);
    // The content's paths are relative to the program folder, as when the game runs.
    fs::current_path(QM_GAME_DIR);
  }
  void TearDown() override {
    if (engine_) engine_->Done();
  }

  std::shared_ptr<IResource> Loaded(const std::string& name) { return engine_->GetResource(name); }

  void ExpectLoaded(const TEntry& entry) {
    SCOPED_TRACE(entry.name);
    const std::shared_ptr<IResource> resource = Loaded(entry.name);
    ASSERT_NE(resource, nullptr) << "not in the table after its document loaded";
    if (entry.type == "FontResource") {
      auto font = std::dynamic_pointer_cast<IFontResource>(resource);
      ASSERT_NE(font, nullptr);
      EXPECT_GT(font->GetLineHeight(), 0);
      EXPECT_NE(font->GetSurface(), nullptr) << "its glyph sheet does not decode";
      const auto numbers = kNumberFonts.find(entry.name);
      const std::u32string characters = numbers != kNumberFonts.end() ? numbers->second : TextCharacters();
      for (const char32_t c : characters)
        EXPECT_NE(font->GetSymbol(std::u32string(1, c)), nullptr) << "no glyph for U+" << std::hex << std::uint32_t{c};
    } else if (entry.type == "ImageResource") {
      auto image = std::dynamic_pointer_cast<IImageResource>(resource);
      ASSERT_NE(image, nullptr);
      EXPECT_NE(image->GetSurface(), nullptr) << "the picture does not decode: " << resource->GetFileName();
      EXPECT_GT(image->GetWidth(), 0);
    } else if (entry.type == "SoundResource") {
      auto sound = std::dynamic_pointer_cast<ISoundResource>(resource);
      ASSERT_NE(sound, nullptr);
      EXPECT_NE(sound->GetHandle(), 0u) << "the mixer refused " << resource->GetFileName();
    } else if (entry.type == "MusicResource") {
      auto music = std::dynamic_pointer_cast<IMusicResource>(resource);
      ASSERT_NE(music, nullptr);
      EXPECT_NE(music->GetHandle(), 0u) << "the mixer refused " << resource->GetFileName();
    } else {
      ADD_FAILURE() << "a kind this test does not know how to check: " << entry.type;
    }
  }

  platform::THeadless headless_;
  platform::Mixer mixer_;
  std::shared_ptr<TEngine> engine_;
};

TEST_F(ShippedResources, EveryDocumentDeciphersAndNamesEachResourceOnce) {
  const std::vector<TDocument> documents = ShippedDocuments();
  ASSERT_FALSE(documents.empty());
  std::map<std::string, std::string> defined_in;
  for (const TDocument& document : documents) {
    SCOPED_TRACE(document.path);
    EXPECT_FALSE(document.entries.empty()) << "does not decipher into a document with resources";
    for (const TEntry& entry : document.entries) {
      EXPECT_FALSE(entry.name.empty());
      const auto [it, added] = defined_in.emplace(entry.name, document.path);
      EXPECT_TRUE(added) << entry.name << " is defined in " << it->second << " too; the second is skipped";
    }
  }
}

TEST_F(ShippedResources, EveryResourceLoadsAndItsGroupUnloadsCompletely) {
  const std::vector<TDocument> documents = ShippedDocuments();
  for (const TDocument& document : documents) engine_->LoadResourceFile(document.path, document.group, false);
  for (const TDocument& document : documents) {
    SCOPED_TRACE(document.path);
    for (const TEntry& entry : document.entries) ExpectLoaded(entry);
  }
  for (const TDocument& document : documents) {
    SCOPED_TRACE(document.path);
    engine_->UnloadResources(document.group);
    for (const TEntry& entry : document.entries)
      EXPECT_EQ(Loaded(entry.name), nullptr) << entry.name << " outlived its group";
  }
}

}  // namespace
}  // namespace qm::testing
