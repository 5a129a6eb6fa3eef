/*
 * Checks how a factory turns a text template into widgets, and how a collection keeps factories by
 * name and index. With macros on, parameter values are put into the text before it is parsed. With
 * macros off, the text is parsed once and kept, and parameters reach each new widget only through
 * the redefined-parameter list. The Factory and Params helpers build the inputs, and no screen is
 * needed because the widgets are only created and inspected.
 */
#include "widgets/core/widget_factory.h"

#include <gtest/gtest.h>

#include "engine/objects/persistent_io.h"
#include "engine/storage/xml_storage.h"
#include "tests/engine/objects/compact_xml.h"
#include "tests/widgets/test_widgets.h"

namespace qm::testing {
namespace {

class WidgetFactoryTest : public ::testing::Test {
 protected:
  // Runs before each test, so registering the same classes repeatedly has to work.
  void SetUp() override { RegisterTestWidgets(); }

  // The template is set by a call rather than written into the element, so a test can pass text
  // that is not valid XML. The redefined list does go into an attribute as it stands, so it must
  // not contain quotes, "<" or "&".
  static std::shared_ptr<TWidgetFactory> Factory(std::string_view widget_string, bool use_macros = true,
                                                 std::string_view redefined = "") {
    auto factory = std::dynamic_pointer_cast<TWidgetFactory>(CreateObjectFromStorage(LoadStorageFromText(
        std::string(R"(<widgetfactory type="WidgetFactory" name="f" usemacros=")") + (use_macros ? "yes" : "no") +
        R"(" redefinedparams=")" + std::string(redefined) + R"("><widgetstring/></widgetfactory>)")));
    factory->SetWidgetString(widget_string);
    return factory;
  }
  // Parameters are added in the order written, which matters because macros are expanded in that
  // order.
  static ParamCollectionPtr Params(std::initializer_list<std::pair<const char*, Variant>> values) {
    auto params = CreateObject<TParamCollection>();
    for (const auto& [name, value] : values) params->SetParam(name, value);
    return params;
  }
};

TEST_F(WidgetFactoryTest, ExpandsMacrosInParameterOrder) {
  struct Case {
    const char* what;
    const char* text;
    ParamCollectionPtr params;
    const char* expanded;
  };
  // Each parameter makes one pass over the text. With a before b, "%a%" becomes "%b%" and then
  // "z"; but in "%b%" the pass for a finds nothing, and the "%a%" that b puts in stays. Text just
  // put in is not searched again by the same parameter, or a value holding its own macro would
  // grow without end.
  const Case cases[] = {
      {"a number", "cell%index%", Params({{"index", Variant(3)}}), "cell3"},
      {"every occurrence", "%i%-%i%", Params({{"i", Variant("x")}}), "x-x"},
      {"macros are case exact", "%INDEX%", Params({{"index", Variant(3)}}), "%INDEX%"},
      {"a later parameter expands an earlier value", "%a%", Params({{"a", Variant("%b%")}, {"b", Variant("z")}}), "z"},
      {"an earlier one does not", "%b%", Params({{"a", Variant("z")}, {"b", Variant("%a%")}}), "%a%"},
      {"a value holding its own macro ends", "%a%", Params({{"a", Variant("%a%%a%")}}), "%a%%a%"},
      {"values are escaped", "%t%", Params({{"t", Variant("A&B <\"q\"> 'x'")}}),
       "A&amp;B &lt;&quot;q&quot;&gt; &apos;x&apos;"},
      {"no parameters", "%a%", nullptr, "%a%"},
  };
  for (const Case& c : cases) EXPECT_EQ(Factory(c.text)->ExpandTemplateMacros(c.params), c.expanded) << c.what;
}

TEST_F(WidgetFactoryTest, MacroValuesWithMarkupStayOneValue) {
  const auto factory = Factory(R"(<widget type="test_box" name="%level%" anchor_left="%x%"/>)");
  // Without escaping, the quotes and "<" in the level value would break the attribute; parsing
  // turns the escapes back, so the name equals the original value.
  const WidgetPtr widget = factory->CreateWidgetFromTemplate(
      Params({{"level", Variant(R"(Fish & "Chips" <2>)")}, {"x", Variant(4)}}));
  ASSERT_TRUE(widget);
  EXPECT_EQ(widget->GetName(), R"(Fish & "Chips" <2>)");
  EXPECT_EQ(widget->GetAnchorLeft(), 4);
  EXPECT_FALSE(std::dynamic_pointer_cast<IPersistentItem>(widget)->GetStored());
}

TEST_F(WidgetFactoryTest, GivesNilForTemplatesThatMakeNoWidget) {
  struct Case {
    const char* what;
    const char* text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"not XML", "<widget type="},
      {"no type", R"(<widget name="x"/>)"},
      {"an unregistered type", R"(<widget type="no_such_widget"/>)"},
      {"a class that is no widget", R"(<widget type="test_add"/>)"},
  };
  // Both modes are tried because they reach the parser by different ways: one expands the text
  // first, the other keeps a parsed template.
  for (const Case& c : cases) {
    EXPECT_FALSE(Factory(c.text)->CreateWidgetFromTemplate(nullptr)) << c.what;
    EXPECT_FALSE(Factory(c.text, false)->CreateWidgetFromTemplate(nullptr)) << c.what << ", macros off";
  }
}

TEST_F(WidgetFactoryTest, WithMacrosOffParsesOnceAndWritesTheRedefinedParams) {
  // Entries start with a backslash and read property=parameter; the raw string keeps "\a" and "\n"
  // from becoming escapes. Here px fills anchor_left, while an absent parameter and an unknown
  // property are passed over without stopping the creation.
  const auto factory = Factory(R"(<widget type="test_box" name="c" width="%w%"/>)", false,
                               R"(\anchor_left=px\z=missing\nosuch=px)");
  const WidgetPtr first = factory->CreateWidgetFromTemplate(Params({{"px", Variant(12)}, {"w", Variant(5)}}));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetAnchorLeft(), 12) << "the name side names the property";
  EXPECT_EQ(first->GetWidth(), 0) << "macros stay unexpanded";
  // The first creation has already fixed the template, so this new text has no effect, yet the
  // parameters are still applied anew to the next widget.
  factory->SetWidgetString(R"(<widget type="test_box" name="other"/>)");
  const WidgetPtr second = factory->CreateWidgetFromTemplate(Params({{"px", Variant(1)}}));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->GetName(), "c") << "the kept template is used";
  EXPECT_EQ(second->GetAnchorLeft(), 1);
  EXPECT_NE(first, second);
}

TEST_F(WidgetFactoryTest, LoadsTheTemplateWrittenInsideItsElementAndSavesItBack) {
  const auto factory = std::dynamic_pointer_cast<TWidgetFactory>(CreateObjectFromStorage(LoadStorageFromText(
      R"(<widgetfactory type="WidgetFactory" name="f" usemacros="no"><widgetstring><widget type="test_box" name="c"/></widgetstring></widgetfactory>)")));
  ASSERT_TRUE(factory);
  EXPECT_FALSE(factory->GetUseMacros());
  EXPECT_EQ(CompactXml(factory->GetWidgetString()), R"(<widget type="test_box" name="c"/>)");
  const auto saved = CreateStorage("widgetfactory");
  // The template must come back as nested elements, not as escaped text, so that the saved form
  // can be loaded again.
  ASSERT_TRUE(saved->SaveObject(*factory));
  EXPECT_EQ(CompactXml(std::dynamic_pointer_cast<IHierStorage>(saved)),
            R"(<widgetfactory name="f" type="WidgetFactory" usemacros="no"><widgetstring><widget type="test_box" name="c"/></widgetstring></widgetfactory>)");
}

TEST(WidgetFactoryCollection, KeepsFactoriesByNameAndIndex) {
  // This test has no fixture, so it registers the classes itself.
  RegisterTestWidgets();
  const auto factories = std::dynamic_pointer_cast<TWidgetFactoryCollection>(std::shared_ptr<IInterface>(
      CreateObject<TWidgetFactoryCollection>()));
  factories->Load(LoadStorageFromText(R"(<widgetfactories>
      <widgetfactory type="WidgetFactory" name="Cell"/><widgetfactory type="WidgetFactory" name="cell"/>
      <widgetfactory type="test_box" name="box"/><widgetfactory name="untyped"/>
      <widgetfactory type="WidgetFactory" name="Letter"/></widgetfactories>)"));
  // Names are compared without case, so "cell" clashes with "Cell" and the first one stays.
  // Rejected items leave no gaps, which puts "Letter" at index 1.
  EXPECT_EQ(factories->GetCount(), 2) << "a taken name, a non-factory and an untyped item are not added";
  EXPECT_EQ(factories->GetFactory(Variant("CELL"))->GetName(), "Cell");
  EXPECT_EQ(factories->GetFactory(Variant(1))->GetName(), "Letter");
  EXPECT_FALSE(factories->GetFactory(Variant(2)));
  // A floating-point key is not taken as an index, even when its value is whole.
  EXPECT_FALSE(factories->GetFactory(Variant(1.0)));
  factories->AddFactory(nullptr);
  EXPECT_EQ(factories->GetCount(), 2);
}

}  // namespace
}  // namespace qm::testing
