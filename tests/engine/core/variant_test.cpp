/*
 * Checks how a Variant converts between its kinds and how number texts are read and written. The
 * As calls throw when a value cannot be converted, while the Try calls and the parse functions
 * return nullopt.
 */
#include "engine/core/variant.h"

#include <gtest/gtest.h>

#include <clocale>

namespace qm {
namespace {

TEST(Variant, ConvertsBetweenKinds) {
  EXPECT_TRUE(Variant().IsEmpty());
  EXPECT_TRUE(Variant::MakeNull().IsEmpty());
  EXPECT_EQ(Variant("12").AsInt(), 12);
  EXPECT_EQ(Variant("$FF").AsInt(), 255);
  EXPECT_EQ(Variant("2.5").AsInt(), 2);  // halves go to the even neighbour
  EXPECT_EQ(Variant(3.5).AsInt(), 4);
  EXPECT_DOUBLE_EQ(Variant("1.25").AsFloat(), 1.25);
  EXPECT_EQ(Variant("TRUE").AsBool(), true);
  EXPECT_EQ(Variant(0).AsBool(), false);
  EXPECT_EQ(Variant(1.5).AsString(), "1.5");
  EXPECT_EQ(Variant(true).AsString(), "True");
  EXPECT_EQ(Variant().AsString(), "");
  EXPECT_THROW(Variant("abc").AsInt(), VariantError);
  EXPECT_EQ(Variant("abc").TryFloat(), std::nullopt);
  // The value is finite but far beyond any integer, so there is no result.
  EXPECT_EQ(Variant(1e300 * 10).TryInt(), std::nullopt);
}

TEST(Variant, InterfaceValuesCarryAnObjectAndConvertToNothing) {
  struct TThing : IInterface {};
  const auto thing = std::make_shared<TThing>();
  const Variant value(thing);
  EXPECT_EQ(value.kind(), Variant::Kind::Interface);
  EXPECT_EQ(value.AsInterface(), thing);
  EXPECT_EQ(value.AsInterface<TThing>(), thing);
  EXPECT_FALSE(value.IsEmpty());
  EXPECT_EQ(value.TryBool(), std::nullopt);
  EXPECT_EQ(value.TryInt(), std::nullopt);
  EXPECT_EQ(value.TryFloat(), std::nullopt);
  EXPECT_THROW(value.AsString(), VariantError);
  // Equality goes by the object held: the same object is equal, and another instance of the same
  // type is not.
  EXPECT_EQ(value, Variant(std::shared_ptr<IInterface>(thing)));
  EXPECT_FALSE(value == Variant(std::shared_ptr<IInterface>(std::make_shared<TThing>())));
  EXPECT_EQ(Variant(1).AsInterface(), nullptr);
  // An empty pointer still makes an Interface value, not an empty one.
  EXPECT_EQ(Variant(std::shared_ptr<IInterface>()).kind(), Variant::Kind::Interface);
}

TEST(NumberTexts, IgnoreTheProcessLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the text behind the returned pointer.
  std::string saved = previous ? previous : "C";
  // Where the German locale is not installed, the checks run under "C" instead of failing.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(ParseFloat("1.5"), 1.5);
  EXPECT_EQ(ParseFloat("1,5"), std::nullopt);
  EXPECT_EQ(FormatFloat(0.1), "0.1");
  EXPECT_EQ(FormatFloat(1.0 / 3.0), "0.333333333333333");
  // The locale belongs to the whole process, so later tests would otherwise inherit it.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumberTexts, IntegerForms) {
  EXPECT_EQ(ParseInteger("-42"), -42);
  EXPECT_EQ(ParseInteger(" 7 "), 7);
  EXPECT_EQ(ParseInteger("$ff00ff00"), 0xff00ff00);
  EXPECT_EQ(ParseInteger("12a"), std::nullopt);
  EXPECT_EQ(ParseInteger("$"), std::nullopt);
  EXPECT_EQ(ParseInteger("0x1F"), std::nullopt);
  // Twenty nines exceed 64 bits; the parser must give nothing and not a wrapped number.
  EXPECT_EQ(ParseInteger("99999999999999999999"), std::nullopt);
}

}  // namespace
}  // namespace qm
