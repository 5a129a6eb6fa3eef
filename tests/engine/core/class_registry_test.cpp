/*
 * Tests for the class registry, which creates objects from a text holding a type name and optional
 * parameters in braces. A recording class notes what creation does to it, so the tests can compare
 * the parsed parameters and the order of the calls. Other cases cover letter case, unknown and
 * duplicate names, and a class registered under two names. The checksum behind the name keys has a
 * test of its own that needs no registration.
 */
#include "engine/core/abstract_object.h"
#include "engine/core/crc32.h"
#include "engine/core/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qm {
namespace {

// Records the construction steps so the tests can see their order and arguments.
class TRecordingObject : public TAbstractObject {
 public:
  std::vector<std::pair<std::string, std::string>> params;
  bool initialized = false;
  void Initialize() override { initialized = true; }
  void SetCreationParam(const std::string& name, const std::string& value) override {
    // A failed ASSERT returns from this method, so the parameter is not recorded and the
    // comparison in the test fails as well.
    ASSERT_TRUE(initialized) << "Initialize runs before the creation parameters";
    params.emplace_back(name, value);
  }
};

class TTwiceRegistered : public TAbstractObject {};
class TNeverRegistered : public TAbstractObject {};

class ClassRegistryTest : public ::testing::Test {
 protected:
  // The registry lives for the process, so the classes are registered once even when the
  // suite runs repeatedly.
  static void SetUpTestSuite() {
    // The static initializer runs once per process. Registering a taken name throws, so a repeated
    // run of the suite would otherwise fail here.
    static const bool registered = [] {
      RegisterObjectClass<TRecordingObject>("test_recording_widget");
      RegisterObjectClass<TTwiceRegistered>("test_first_name");
      RegisterObjectClass<TTwiceRegistered>("test_second_name");
      return true;
    }();
    (void)registered;
  }
};

TEST(Crc32, MatchesTheStandardCheckValue) {
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  // The key of a lower-case name equals the checksum of its upper-case form, so names that differ
  // only in letter case share a key.
  EXPECT_EQ(NameKey("rect_widget"), Crc32("RECT_WIDGET"));
}

TEST_F(ClassRegistryTest, LookupIgnoresAsciiLetterCase) {
  auto object = CreateRegisteredObject("TEST_Recording_WIDGET");
  ASSERT_NE(object, nullptr);
  // Proves that the object is of the registered class and not merely non-null.
  EXPECT_NE(std::dynamic_pointer_cast<TRecordingObject>(object), nullptr);
}

TEST_F(ClassRegistryTest, CreationTextForms) {
  struct Case {
    const char* text;
    std::vector<std::pair<std::string, std::string>> params;
  };
  // Each "\\" is a single backslash in the text, the separator between parameters. Inside nested
  // braces it does not separate: "list" keeps "x=1\y=2" whole, without its braces, and "z" follows
  // as a second parameter.
  const std::vector<Case> cases = {
      {"test_recording_widget", {}},
      {"test_recording_widget{}", {}},
      {"test_recording_widget{a=1\\b=two}", {{"a", "1"}, {"b", "two"}}},
      // Without the closing brace the last character of the parameters is lost.
      {"test_recording_widget{alpha=255", {{"alpha", "25"}}},
      {"test_recording_widget{list={x=1\\y=2}\\z=3}", {{"list", "x=1\\y=2"}, {"z", "3"}}},
  };
  for (const auto& c : cases) {
    auto object = std::dynamic_pointer_cast<TRecordingObject>(CreateRegisteredObject(c.text));
    ASSERT_NE(object, nullptr) << c.text;
    EXPECT_TRUE(object->initialized) << c.text;
    EXPECT_EQ(object->params, c.params) << c.text;
  }
}

TEST_F(ClassRegistryTest, UnregisteredTypeGivesNothing) {
  // An unknown type gives null and no exception, with or without parameters, and so does an empty
  // text.
  EXPECT_EQ(CreateRegisteredObject("no_such_type"), nullptr);
  EXPECT_EQ(CreateRegisteredObject("no_such_type{a=1}"), nullptr);
  EXPECT_EQ(CreateRegisteredObject(""), nullptr);
}

TEST_F(ClassRegistryTest, DuplicateRegistrationIsRefusedWhateverTheCase) {
  EXPECT_THROW(RegisterObjectClass<TNeverRegistered>("TEST_RECORDING_WIDGET"), HashTableError);
  // The refused registration must leave no trace: the class still has no type name.
  EXPECT_EQ(GetRegisteredTypeName<TNeverRegistered>(), "");
}

TEST_F(ClassRegistryTest, TypeNameIsTheFirstRegistration) {
  EXPECT_EQ(GetRegisteredTypeName<TTwiceRegistered>(), "test_first_name");
  EXPECT_EQ(GetRegisteredTypeName<TNeverRegistered>(), "");
  // An object made under the second name still reports the first one, so the name belongs to the
  // class and not to the text that created the object.
  auto second = CreateRegisteredObject("test_second_name");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetRegisteredTypeName(*second), "test_first_name");
}

}  // namespace
}  // namespace qm
