/*
 * Loads function trees from XML text and checks their cells after binding, preparation and
 * calculation. Binding gives static cells their initial values and joins a child's linked cells to
 * the parent's, by the same name, by outname or by address. Prepare and Calculate then hand data
 * from child to child through those shared cells, so results depend on which children run and in
 * what order. The expression evaluator is also checked for errors in a program's text and while it
 * runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/scripting/function_test_support.h"
#include "widgets/path_function_interface.h"

namespace qm {
namespace {

// A segment whose preparation function sets the end point in "before" and copies the
// stored length in "after" ("after" comes first in the document: names decide).
constexpr const char* kPreparedSegment = R"(
<function type="path_segment" name="segment">
  <paramspace><paramdefs>
    <paramdef name="x1" col="2" row="2" static="yes"/>
    <paramdef name="y1" col="2" row="3" static="yes"/>
    <paramdef name="TotalTime" col="2" row="4" static="yes" value="10"/>
    <paramdef name="length" col="2" row="5" static="yes"/>
    <paramdef name="copy" col="5" row="0" static="yes" value="-1"/>
  </paramdefs></paramspace>
  <preparation_function type="function_complex">
    <paramspace><paramdefs>
      <paramdef name="x1" col="1"/><paramdef name="y1" col="1"/>
      <paramdef name="length" col="1"/><paramdef name="copy" col="1"/>
    </paramdefs></paramspace>
    <functions>
      <function type="function_eval" name="after">
        <paramspace><paramdefs>
          <paramdef name="copy" col="0"/><paramdef name="length" col="1"/>
        </paramdefs></paramspace>
        <expression>copy := length</expression>
      </function>
      <function type="function_eval" name="before">
        <paramspace><paramdefs>
          <paramdef name="x1" col="0"/><paramdef name="y1" col="0"/>
        </paramdefs></paramspace>
        <expression>x1 := 3
y1 := 4</expression>
      </function>
    </functions>
  </preparation_function>
</function>)";

// The end point becomes (3, 4) in "before", so the segment's own preparation stores sqrt(9 + 16) =
// 5 as the length, and "after" copies that 5. In document order "after" would copy a length not
// yet computed.
TEST(FunctionPreparation, RunsBeforeOwnPreparationThenAfter) {
  const auto path = test::LoadFunction<IPathFunction>(kPreparedSegment);
  ASSERT_TRUE(path);
  path->Bind(nullptr);
  EXPECT_EQ(path->GetValueByName("copy"), -1.0f);  // binding prepares nothing
  path->Prepare();
  EXPECT_EQ(path->GetLength(), 5.0f);              // "before" set the end before the length
  EXPECT_EQ(path->GetValueByName("copy"), 5.0f);  // "after" saw the stored length
}

// The evaluator's linked cell "a" is the sum's own cell. Its initial 1 is therefore overwritten
// with 41 before the one-cell column is summed.
TEST(FunctionPreparation, APreparationWithoutThoseChildrenIsTheBeforeFunction) {
  const auto function = test::LoadFunction(R"(
    <function type="function_sum">
      <paramspace><paramdefs>
        <paramdef name="out" col="0" row="0" static="yes"/>
        <paramdef name="a" col="1" row="0" static="yes" value="1"/>
      </paramdefs></paramspace>
      <preparation_function type="function_eval">
        <paramspace><paramdefs><paramdef name="a" col="0"/></paramdefs></paramspace>
        <expression>a := 41</expression>
      </preparation_function>
    </function>)");
  function->Bind(nullptr);
  function->Prepare();
  function->Calculate();
  EXPECT_EQ(function->GetOutput(0), 41.0f);
}

// in -> first child (sum: mid := in + 1) -> second child (multiply: out := mid x 2).
constexpr const char* kChain = R"(
<function type="function_complex">
  <paramspace><paramdefs>
    <paramdef name="out" col="0" row="0" static="yes"/>
    <paramdef name="in" col="1" row="0" static="yes" value="4"/>
    <paramdef name="mid" col="2" row="0" static="yes"/>
  </paramdefs></paramspace>
  <functions>
    <function type="function_sum" name="first">
      <paramspace><paramdefs>
        <paramdef name="result" col="0" outname="mid"/>
        <paramdef name="in" col="1"/>
        <paramdef name="one" col="1" static="yes" value="1"/>
      </paramdefs></paramspace>
    </function>
    <function type="function_multiply" name="second">
      <paramspace><paramdefs>
        <paramdef name="result" col="0" outname="out"/>
        <paramdef name="factor" col="1" outrow="0" outcol="2"/>
        <paramdef name="two" col="1" static="yes" value="2"/>
      </paramdefs></paramspace>
    </function>
  </functions>
</function>)";

TEST(ComplexFunction, ChildrenShareTheParentCells) {
  const FunctionPtr chain = test::LoadFunction(kChain);
  chain->Bind(nullptr);
  chain->Prepare();
  chain->Calculate();
  EXPECT_EQ(chain->GetValueByName("mid"), 5.0f);
  EXPECT_EQ(chain->GetOutput(0), 10.0f);
  // Input 0 is the first cell of column 1, here "in". A new value needs no second Bind or Prepare:
  // (6 + 1) x 2 = 14.
  chain->SetInput(0, 6.0f);
  chain->Calculate();
  EXPECT_EQ(chain->GetOutput(0), 14.0f);
  EXPECT_EQ(chain->GetCellLinkName(0, 0), "out");
  // A cell has its own name and the name it links to: the child's "result" stands for the parent's
  // "mid", while the parent's unlinked "out" answers its own name. An address without a cell
  // answers an empty string.
  const FunctionPtr first = chain->GetChildren()->FindByName("first");
  EXPECT_EQ(first->GetCellName(0, 0), "result");
  EXPECT_EQ(first->GetCellLinkName(0, 0), "mid");
  EXPECT_EQ(first->GetCellLinkName(3, 3), "");
}

// Saving has to keep the static values and both kinds of link, by outname and by address. Losing
// one of them would break (4 + 1) x 2 = 10.
TEST(ComplexFunction, SavedTreeLoadsBackAndCalculatesTheSame) {
  const FunctionPtr original = test::LoadFunction(kChain);
  auto root = std::make_shared<TXMLStorage>();
  ASSERT_TRUE(root->NewDocument("function"));
  SavePersistent(original, root);
  const std::string xml = root->GetXmlText().value_or("");
  const FunctionPtr reloaded = test::LoadFunction(xml);
  ASSERT_TRUE(reloaded) << xml;
  reloaded->Bind(nullptr);
  reloaded->Calculate();
  EXPECT_EQ(reloaded->GetOutput(0), 10.0f) << xml;
}

// Children "ten" and "twenty" write 10 and 20 into the selector's output.
std::string Selector(const std::string& type, const std::string& extra_cells,
                     const std::string& chooser) {
  // The output starts at 9, so reading 9 later means that neither child wrote it. A chooser, when
  // given, becomes child 0 and moves "ten" to index 1 and "twenty" to index 2.
  return R"(<function type=")" + type + R"("><paramspace><paramdefs>
      <paramdef name="out" col="0" row="0" static="yes" value="9"/>)" + extra_cells +
         R"(</paramdefs></paramspace><functions>)" + chooser + R"(
      <function type="function_eval" name="ten">
        <paramspace><paramdefs><paramdef name="out" col="0"/></paramdefs></paramspace>
        <expression>out := 10</expression></function>
      <function type="function_eval" name="twenty">
        <paramspace><paramdefs><paramdef name="out" col="0"/></paramdefs></paramspace>
        <expression>out := 20</expression></function>
    </functions></function>)";
}

// The index is truncated, so 1.7 picks child 1. Indexes 2 and -1 lie outside the two children and
// leave the output at 9.
TEST(SelectorFunctions, ConstantIndexCalculatesOneChild) {
  for (const auto& [index, out] : std::vector<std::pair<float, float>>{
           {0, 10}, {1.7f, 20}, {2, 9}, {-1, 9}, {1e30f, 10}}) {  // Trunc beyond 64 bits: 0
    const FunctionPtr selector = test::LoadFunction(Selector(
        "function_selector_const", R"(<paramdef name="index" col="2" row="0" static="yes"/>)", ""));
    selector->Bind(nullptr);
    // Set after Bind, which would put the cell back to its initial value.
    selector->SetValueByName("index", index);
    selector->Calculate();
    EXPECT_EQ(selector->GetOutput(0), out) << index;
  }
}

TEST(SelectorFunctions, ChildZeroChoosesAndIsCalculatedAgainForIndexZero) {
  // The chooser counts its calls and answers the index in its own output.
  const std::string chooser = R"(
      <function type="function_eval" name="chooser">
        <paramspace><paramdefs>
          <paramdef name="pick" col="0" row="0" static="yes" value="0"/>
          <paramdef name="calls" col="1" row="0" outname="calls"/>
        </paramdefs></paramspace>
        <expression>calls := calls + 1</expression></function>)";
  const FunctionPtr selector = test::LoadFunction(Selector(
      "function_selector", R"(<paramdef name="calls" col="2" row="0" static="yes"/>)", chooser));
  selector->Bind(nullptr);
  // The first run raises calls to 1 and leaves pick at 0. Index 0 is the chooser itself, so it
  // runs again and calls becomes 2.
  selector->Calculate();
  EXPECT_EQ(selector->GetValueByName("calls"), 2.0f);
  EXPECT_EQ(selector->GetOutput(0), 9.0f);

  // The chooser's expression does not assign pick, so the 2 stored here survives its run and
  // serves as the index.
  selector->GetChildren()->FindByName("chooser")->SetOutput(0, 2.0f);  // index 2: "twenty"
  selector->Calculate();
  EXPECT_EQ(selector->GetOutput(0), 20.0f);

  const FunctionPtr empty = test::LoadFunction(
      R"(<function type="function_selector_func"><paramspace/></function>)");
  empty->Bind(nullptr);
  empty->Calculate();  // no children: nothing to choose
}

TEST(EvalFunction, RunTimeErrorSwitchesItOffUntilTheNextBind) {
  const FunctionPtr function = test::LoadFunction(R"(
    <function type="function_eval">
      <paramspace><paramdefs>
        <paramdef name="x" col="0" row="0" static="yes" value="0"/>
        <paramdef name="z" col="1" row="0" static="yes" value="0"/>
        <paramdef name="gap" col="1" row="1" outname="nowhere"/>
      </paramdefs></paramspace>
      <expression>// a counter, then a division by z
x := x + 1 + gap
gap := 5
x := x / z + gap</expression>
    </function>)");
  function->Bind(nullptr);
  function->Calculate();
  EXPECT_EQ(function->GetOutput(0), 1.0f);  // the statements before the error ran
  // Input 0 is z. With z = 1 a running program would end with x = (1 + 1) / 1 = 2, so an unchanged
  // 1 shows that nothing ran.
  function->SetInput(0, 1.0f);
  function->Calculate();
  EXPECT_EQ(function->GetOutput(0), 1.0f);  // switched off

  function->Bind(nullptr);  // cells back to their initial values, program compiled again
  function->SetInput(0, 2.0f);
  // x starts again at 0, becomes 1, and 1 / 2 = 0.5. Had "gap" kept the 5 assigned to it, the
  // result would be 5.5.
  function->Calculate();
  EXPECT_EQ(function->GetOutput(0), 0.5f);  // the unresolved cell read 0 throughout
}

// The first line is valid, yet x stays 3 and not 7: a program that does not compile runs no
// statement, while a run-time error keeps the results of the statements before it.
TEST(EvalFunction, ABadLineRunsNothing) {
  const FunctionPtr function = test::LoadFunction(R"(
    <function type="function_eval">
      <paramspace><paramdefs><paramdef name="x" col="0" row="0" static="yes" value="3"/></paramdefs></paramspace>
      <expression>x := 7
x := x +</expression>
    </function>)");
  function->Bind(nullptr);
  function->Calculate();
  EXPECT_EQ(function->GetOutput(0), 3.0f);
}

}  // namespace
}  // namespace qm
