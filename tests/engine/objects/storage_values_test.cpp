/*
 * Checks how typed attribute values are read from and written to storage, driven by one table of
 * texts. A row's text goes through Read, and where the row says so, the value goes through Write
 * into a new node and is read once more. The whole table runs twice, the second time under a
 * locale with a decimal comma, because stored numbers must not depend on the process locale. The
 * remaining tests cover writes that must leave nothing behind and a null storage.
 */
#include "engine/objects/storage_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/variant.h"
#include "engine/storage/xml_storage.h"
#include "tests/engine/objects/variant_print.h"
#include "tests/engine/text/comma_locale.h"

namespace qm {
namespace {

// The leading slash adds no empty entry: "normal" has index 0 and "bltfast" index 6.
constexpr char kChoices[] = "/normal/screen/overlay/linearlight/addition/maxopaque/bltfast";
enum class Kind { Bool, Int, Float, Color, Enum };

// The defaults the table reads with; a row expecting one of them means "not a value".
constexpr bool kBoolDefault = true;
constexpr int kIntDefault = -7;
constexpr double kFloatDefault = 0.25;
constexpr std::uint32_t kColorDefault = 0x11223344;
// This is also a legal index, that of "maxopaque", so no row reads that text.
constexpr int kEnumDefault = 5;

Variant Read(Kind kind, const HierStoragePtr& storage) {
  switch (kind) {
    case Kind::Bool: return ReadStorageBool(storage, "v", kBoolDefault);
    case Kind::Int: return ReadStorageInt(storage, "v", kIntDefault);
    case Kind::Float: return ReadStorageFloat(storage, "v", kFloatDefault);
    // Widened to 64 bits so that a colour such as 0xFF00FF00 stays positive in the variant and
    // matches the table.
    case Kind::Color: return static_cast<std::int64_t>(ReadStorageColor(storage, "v", kColorDefault));
    case Kind::Enum: return ReadStorageEnum(storage, "v", kChoices, kEnumDefault);
  }
  return Variant();
}

void Write(Kind kind, const HierStoragePtr& storage, const Variant& value) {
  switch (kind) {
    case Kind::Bool: WriteStorageBool(storage, "v", value.AsBool()); break;
    case Kind::Int: WriteStorageInt(storage, "v", static_cast<int>(value.AsInt())); break;
    case Kind::Float: WriteStorageFloat(storage, "v", value.AsFloat()); break;
    // The cast keeps the low 32 bits and so undoes the widening in Read.
    case Kind::Color: WriteStorageColor(storage, "v", static_cast<std::uint32_t>(value.AsInt())); break;
    case Kind::Enum: WriteStorageEnum(storage, "v", kChoices, static_cast<int>(value.AsInt())); break;
  }
}

struct Row {
  Kind kind;
  const char* text;  // the attribute's text; nullptr: no attribute
  Variant read;      // what the reader gives
  bool written;      // the writer, given `read`, writes `text` back
};

const std::vector<Row>& Table() {
  // A false last field marks a text that is refused, or one that is accepted but not in the
  // writer's form: "$1F" reads as 31, which is written as "31". Hexadecimal integers are taken as
  // 32-bit patterns, so "$FFFFFFFF" gives -1, while decimal 2147483648 is one too large and gives
  // the default. For colours a negative decimal wraps, so "-5" becomes 0xFFFFFFFB.
  static const std::vector<Row> rows = {
      {Kind::Bool, "yes", true, true},
      {Kind::Bool, "no", false, true},
      {Kind::Bool, "Yes", kBoolDefault, false},
      {Kind::Bool, "1", kBoolDefault, false},
      {Kind::Bool, nullptr, kBoolDefault, false},
      {Kind::Int, "42", 42, true},
      {Kind::Int, "-2147483648", -2147483647 - 1, true},
      {Kind::Int, "$FF", 255, false},
      {Kind::Int, "$FFFFFFFF", -1, false},
      {Kind::Int, "$1F", 31, false},
      {Kind::Int, "31", 31, true},
      {Kind::Int, "-5", -5, true},
      {Kind::Int, "0x1F", kIntDefault, false},
      {Kind::Int, "2147483648", kIntDefault, false},
      {Kind::Int, "1.5", kIntDefault, false},
      {Kind::Int, "", kIntDefault, false},
      {Kind::Float, "1.5", 1.5, true},
      {Kind::Float, "-0.001", -0.001, true},
      {Kind::Float, "0.1", 0.1, true},
      {Kind::Float, "123456789.123456", 123456789.123456, true},
      {Kind::Float, "3", 3.0, true},
      {Kind::Float, "1,5", kFloatDefault, false},
      {Kind::Float, "abc", kFloatDefault, false},
      {Kind::Float, "", kFloatDefault, false},
      {Kind::Color, "$FF00FF00", std::int64_t{0xFF00FF00}, true},
      {Kind::Color, "$00000000", std::int64_t{0}, true},
      {Kind::Color, "$0A0B0C0D", std::int64_t{0x0A0B0C0D}, true},
      {Kind::Color, "16711680", std::int64_t{0xFF0000}, false},
      {Kind::Color, "-1", std::int64_t{0xFFFFFFFF}, false},
      {Kind::Color, "#FF0000", std::int64_t{kColorDefault}, false},
      {Kind::Color, "$1F", std::int64_t{31}, false},
      {Kind::Color, "31", std::int64_t{31}, false},
      {Kind::Color, "-5", std::int64_t{0xFFFFFFFB}, false},
      {Kind::Color, "0x1F", std::int64_t{kColorDefault}, false},
      {Kind::Enum, "normal", 0, true},
      {Kind::Enum, "screen", 1, true},
      {Kind::Enum, "bltfast", 6, true},
      {Kind::Enum, "Screen", kEnumDefault, false},
      {Kind::Enum, "", kEnumDefault, false},
      {Kind::Enum, "multiply", kEnumDefault, false},
  };
  return rows;
}

void CheckTable() {
  for (const Row& row : Table()) {
    // Without the trace a failure inside the loop would not tell which row it belongs to.
    SCOPED_TRACE(row.text ? row.text : "(no attribute)");
    const HierStoragePtr node = LoadStorageFromText("<node/>");
    if (row.text) node->WriteValue("v", row.text);
    EXPECT_EQ(Read(row.kind, node), row.read);
    if (row.written) {
      // A new node makes sure that the text found below comes from the writer and not from the
      // row.
      const HierStoragePtr out = LoadStorageFromText("<node/>");
      Write(row.kind, out, row.read);
      // No row uses "(none)", so an attribute that was not written cannot pass for an empty one.
      EXPECT_EQ(out->ReadValue("v", "(none)"), row.text);
      EXPECT_EQ(Read(row.kind, out), row.read);
    }
  }
}

TEST(StorageValues, ReadAndWriteEveryKind) { CheckTable(); }

TEST(StorageValues, ReadAndWriteEveryKindUnderADecimalCommaLocale) {
  // Under this locale "1.5" must still be read and written with a point, and "1,5" must still be
  // refused.
  testing::ScopedCommaLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma could be set up";
  CheckTable();
}

TEST(StorageValues, WritersHonourTheConditionAndEnumRange) {
  const HierStoragePtr node = LoadStorageFromText("<node/>");
  WriteStorageInt(node, "skipped", 1, false);
  // There are seven choices, 0 to 6, so 7 is the first index past the end and -1 the first below
  // the start.
  WriteStorageEnum(node, "beyond", kChoices, 7);
  WriteStorageEnum(node, "negative", kChoices, -1);
  EXPECT_EQ(node->GetAttributeCount(), 0);
}

TEST(StorageValues, NilStorageGivesDefaultsAndTakesWrites) {
  const HierStoragePtr none;
  EXPECT_EQ(ReadStorageString(none, "v", "d"), "d");
  EXPECT_EQ(ReadStorageInt(none, "v", 3), 3);
  EXPECT_EQ(ReadStorageEnum(none, "v", kChoices, 2), 2);
  // A null storage leaves nothing to inspect, so the check is that both writes return normally.
  WriteStorageColor(none, "v", 1);
  WriteStorageString(none, "v", "x");
}

}  // namespace
}  // namespace qm
