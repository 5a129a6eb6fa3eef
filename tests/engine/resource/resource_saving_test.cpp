/*
 * Checks which attributes resources write when saved. A definition document is loaded into a
 * table, each resource is saved into a fresh storage, and the resulting node is flattened into one
 * line of text for comparison. That line keeps the order of attributes and children, so a change
 * of order fails the test as surely as a changed value. Loading comes first because setting the
 * owner can alter values that are then saved.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/objects/persistent_io.h"
#include "engine/resource/resource_collection.h"
#include "engine/resource/resource_definitions.h"
#include "engine/storage/xml_storage.h"
#include "tests/engine/resource/test_content.h"
#include "tests/engine/resource/test_documents.h"
#include "tests/engine/resource/test_owner.h"

namespace qm {
namespace {

// The attributes of a node as name=value pairs, in order, then its child elements in braces.
std::string Outline(const HierStoragePtr& node) {
  std::string text;
  for (int i = 0; i < node->GetAttributeCount(); ++i)
    text += (i ? " " : "") + node->GetAttributeName(i) + "=" + node->ReadAttribute(i, "");
  // Each child starts with a space even when no attribute precedes it, so a node with children
  // alone gives "symbols{ symbol{...}}" with a space after the brace. The expected strings below
  // depend on that.
  for (int i = 0; i < node->GetChildCount(""); ++i) {
    const HierStoragePtr child = node->GetChild("", i);
    text += " " + child->GetNodeName() + "{" + Outline(child) + "}";
  }
  return text;
}

std::string SavedOutline(const ResourcePtr& resource) {
  // A new storage for each call keeps index 0 below pointing at the resource just saved, with no
  // earlier one in front of it.
  const auto document = CreateStorage("saved");
  const auto root = std::dynamic_pointer_cast<IHierStorage>(document);
  SavePersistentToChild(resource, root, "");
  return Outline(root->GetChild("resource", 0));
}

TEST(ResourceSaving, WritesOnlyWhatDiffersFromTheDefaultsAndAlwaysTheFile) {
  // Must come before loading, since entries are created from their type names.
  RegisterEngineClasses();
  resource_test::TTestOwner owner{resource_test::ContentFolder()};
  auto table = CreateObject<TResourceCollection>();
  LoadResourceDefinitions(
      resource_test::DefinitionDocument(
          "<resource name=\"plain\" type=\"ImageResource\"/>"
          "<resource name=\"pic\" type=\"ImageResource\" file=\"rgb.png\" format=\"png\" loadbydemand=\"yes\"/>"
          "<resource name=\"beep\" type=\"SoundResource\" file=\"b.wav\" maxplaybacks=\"3\" master_volume=\"100\"/>"
          "<resource name=\"hush\" type=\"SoundResource\" file=\"h.wav\" master_volume=\"20\" loadbydemand=\"no\"/>"
          "<resource name=\"song\" type=\"MusicResource\" file=\"s.ogg\" format=\"ogg\"/>"
          "<resource name=\"tune\" type=\"MusicResource\" file=\"t.mo3\" format=\"mo3\"/>"
          "<resource name=\"font\" type=\"FontResource\" file=\"f.png\" format=\"png\"><symbols>"
          "<symbol scancode=\"65\" width=\"5\" height=\"9\"/>"
          "<symbol scancode=\"66\" left=\"6\" top=\"1\" width=\"4\" height=\"9\" wleft=\"-1\" wright=\"2\"/>"
          "</symbols></resource>"
          "<resource name=\"both\" type=\"FontSubstituteResource\" fonts=\"font,other\"/>"
          "<resource name=\"steps\" type=\"SoundGroupResource\"><resources>"
          "<resource name=\"s1\" type=\"SoundResource\" file=\"s1.wav\"/>"
          "</resources></resource>"),
      "g", *table, owner);
  const auto saved = [&table](const char* name) { return SavedOutline(table->GetResource(name)); };
  EXPECT_EQ(saved("plain"), "name=plain type=ImageResource file=");
  // The order is that of the saving code, not of the source: format came before loadbydemand in
  // the definition and comes after it here.
  EXPECT_EQ(saved("pic"), "name=pic type=ImageResource file=rgb.png loadbydemand=yes format=png");
  // master_volume was given as 100 in the definition, but that is the default and is left out.
  EXPECT_EQ(saved("beep"), "name=beep type=SoundResource file=b.wav maxplaybacks=3");
  EXPECT_EQ(saved("hush"), "name=hush type=SoundResource file=h.wav maxplaybacks=1 master_volume=20")
      << "a maxplaybacks of 0 became 1 when the owner was set";
  EXPECT_EQ(saved("song"), "name=song type=MusicResource file=s.ogg format=ogg");
  // Mo3 is the format a music resource has when none is given, so it is dropped here, while ogg in
  // the entry above is kept.
  EXPECT_EQ(saved("tune"), "name=tune type=MusicResource file=t.mo3");
  // The first symbol had no left, top, wleft or wright, and saving does not add them. The second
  // gives all of them, including a negative wleft, and all come back.
  EXPECT_EQ(saved("font"),
            "name=font type=FontResource file=f.png format=png symbols{"
            " symbol{scancode=65 width=5 height=9}"
            " symbol{scancode=66 left=6 top=1 width=4 height=9 wleft=-1 wright=2}}");
  // The font list is saved as it was written, although no entry named "other" exists in the
  // document.
  EXPECT_EQ(saved("both"), "name=both type=FontSubstituteResource file= fonts=font,other");
  // Members are saved inside their group. s1 had no maxplaybacks; it gained the 1 because the
  // group passed its owner on to it.
  EXPECT_EQ(saved("steps"),
            "name=steps type=SoundGroupResource file= resources{"
            " resource{name=s1 type=SoundResource file=s1.wav maxplaybacks=1}}");
  table->UnloadGroup("");
}

}  // namespace
}  // namespace qm
