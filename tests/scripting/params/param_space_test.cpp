#include <gtest/gtest.h>

#include <string>

#include "scripting/params/param_space.h"
#include "tests/scripting/function_test_support.h"

namespace qm {
namespace {

std::shared_ptr<TParamSpace> LoadSpace(const std::string& paramdefs) {
  auto space = CreateObject<TParamSpace>();
  space->Load(test::StorageFromXml("<paramspace><paramdefs>" + paramdefs + "</paramdefs></paramspace>"));
  return space;
}

// A source with the static cells a = 1.5 at (0, 0) and b = 2.5 at (1, 0).
std::shared_ptr<TParamSpace> MakeSource() {
  auto source = CreateObject<TParamSpace>();
  source->AddParamDef("a", 0, 0, true, "", 1.5f);
  source->AddParamDef("b", 1, 0, true, "", 2.5f);
  source->SetSource(nullptr);
  return source;
}

TEST(ParamDefLoading, LinkRules) {
  const auto space = LoadSpace(
      R"(<paramdef name="same" col="0" row="0"/>)"
      R"(<paramdef name="named" col="0" row="1" outname="b" outrow="5" outcol="5"/>)"
      R"(<paramdef name="placed" col="0" row="2" outrow="3"/>)"
      R"(<paramdef name="fixed" col="0" row="3" static="yes" value="4.5" outname="x" outrow="2"/>)"
      R"(<paramdef name="novalue" col="0" row="4" value="9"/>)");
  struct Expected {
    const char* name;
    bool is_static;
    float value;
    const char* out_name;
    int out_row, out_col;
  };
  const Expected expected[] = {
      {"same", false, 0, "same", 0, 0},  // neither outname nor an address: its own name
      {"named", false, 0, "b", 0, 0},    // linked by name: no address read
      {"placed", false, 0, "", 3, 0},    // the missing half of the address is 0
      {"fixed", true, 4.5f, "x", 0, 0},  // static: no address read
      {"novalue", false, 0, "novalue", 0, 0},  // a linked cell reads no value
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    const ParamDefPtr def = space->GetParamDefs()->FindByName(e.name);
    ASSERT_TRUE(def);
    EXPECT_EQ(def->GetStatic(), e.is_static);
    EXPECT_EQ(def->GetValue(), e.value);
    EXPECT_EQ(def->GetOutName(), e.out_name);
    EXPECT_EQ(def->GetOutRow(), e.out_row);
    EXPECT_EQ(def->GetOutCol(), e.out_col);
  }
}

TEST(ParamDefLoading, AddressesDecideWhatBecomesACell) {
  const auto space = LoadSpace(
      // three without a row: rows 0, 1, 2 in document order
      R"(<paramdef name="p" col="1" static="yes" value="1"/>)"
      R"(<paramdef name="q" col="1" static="yes" value="2"/>)"
      R"(<paramdef name="r" col="1" static="yes" value="3"/>)"
      // the same address twice: one definition with the second element's values
      R"(<paramdef name="first" col="0" row="0" static="yes" value="5"/>)"
      R"(<paramdef name="second" col="0" row="0" static="yes" value="6"/>)"
      // the same name at another address: only the first becomes a cell
      R"(<paramdef name="p" col="2" row="0" static="yes" value="7"/>)"
      // alone at row 3: four cells in its column, rows 0 to 2 without storage
      R"(<paramdef name="deep" col="3" row="3" static="yes" value="8"/>)");
  const ParamDefCollectionPtr defs = space->GetParamDefs();
  EXPECT_EQ(defs->GetCount(), 5);
  EXPECT_EQ(defs->FindByName("p")->GetRow(), 0);
  EXPECT_EQ(defs->FindByName("q")->GetRow(), 1);
  EXPECT_EQ(defs->FindByName("r")->GetRow(), 2);
  EXPECT_EQ(defs->FindByName("p")->GetCol(), 1);
  EXPECT_EQ(defs->FindAt(0, 0)->GetValue(), 6.0f);
  EXPECT_EQ(defs->FindAt(0, 0)->GetName(), "second");
  EXPECT_FALSE(defs->FindAt(2, 0));

  space->SetSource(nullptr);
  EXPECT_EQ(space->GetColCount(), 4);
  EXPECT_EQ(space->GetRowCount(2), 0);
  EXPECT_EQ(space->GetRowCount(3), 4);
  EXPECT_EQ(space->GetValue(3, 3), 8.0f);
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(space->GetCell(3, row), nullptr);
    space->SetValue(3, row, 1.0f);  // ignored
    EXPECT_EQ(space->GetValue(3, row), 0.0f);
  }
  EXPECT_EQ(space->GetValue(7, 7), 0.0f);
  EXPECT_EQ(space->GetValue(-1, 0), 0.0f);
}

// Extreme addresses in data are refused, not bound: a space never takes more than the bound
// of rows and columns and the cell budget, and binding it is always safe.
TEST(ParamDefLoading, DefinitionsBeyondTheLimitsAreNotLoaded) {
  constexpr int kMax = TParamDefCollection::kMaxAddress;
  constexpr int kCells = TParamDefCollection::kMaxCells;
  const auto def = [](const std::string& name, const std::string& col, const std::string& row) {
    return "<paramdef name=\"" + name + "\" col=\"" + col + "\" row=\"" + row +
           "\" static=\"yes\" value=\"1\"/>";
  };
  std::string full_columns;  // exactly the budget: every column as long as the bound allows
  for (int col = 0; col * (kMax + 1) < kCells; ++col) {
    full_columns += def("full" + std::to_string(col), std::to_string(col), std::to_string(kMax));
  }
  const struct {
    const char* what;
    std::string paramdefs;
    int columns;
    int cells;
    const char* refused;  // the definition that must not be loaded
  } cases[] = {
      {"largest row", def("x", "0", "2147483647"), 0, 0, "x"},
      {"largest column", def("x", "2147483647", "0"), 0, 0, "x"},
      {"far row", def("x", "0", "99999999"), 0, 0, "x"},
      {"row past the bound", def("ok", "1", "0") + def("x", "0", "65536"), 2, 1, "x"},
      {"column past the bound", def("ok", "0", "0") + def("x", "65536", "0"), 1, 1, "x"},
      {"appended past the bound", def("last", "0", "65535") + "<paramdef name=\"x\" col=\"0\"/>",
       1, kMax + 1, "x"},
      {"row at the bound", def("ok", "0", "65535"), 1, kMax + 1, nullptr},
      {"column at the bound", def("ok", "65535", "0"), kMax + 1, 1, nullptr},
      {"one cell past the budget", full_columns + def("x", "40", "0"), kCells / (kMax + 1), kCells, "x"},
      {"within the budget", full_columns + def("inside", "3", "7"), kCells / (kMax + 1), kCells, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto space = LoadSpace(c.paramdefs);
    if (c.refused) {
      EXPECT_FALSE(space->GetParamDefs()->FindByName(c.refused));
    }
    space->SetSource(nullptr);
    EXPECT_EQ(space->GetColCount(), c.columns);
    int cells = 0;
    for (int col = 0; col < space->GetColCount(); ++col) cells += space->GetRowCount(col);
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(space->GetValueByName("x"), 0.0f);
    space->Clear();
  }
  // Code that adds definitions meets the same limits.
  const auto space = CreateObject<TParamSpace>();
  EXPECT_FALSE(space->AddParamDef("x", 2147483647, 0, true, "", 1));
  EXPECT_FALSE(space->AddParamDef("y", 0, 2147483647, true, "", 1));
  EXPECT_TRUE(space->AddParamDef("z", 0, 3, true, "", 1));
  space->SetSource(nullptr);
  EXPECT_EQ(space->GetValueByName("z"), 1.0f);
}

TEST(ParamSpace, LinkedCellsShareTheSourceStorage) {
  const auto source = MakeSource();
  auto space = CreateObject<TParamSpace>();
  space->AddParamDef("a", 1, 0, false, "", 0);   // the source's cell of its own name
  space->AddParamDef("x", 1, 1, false, "b", 0);  // the source's cell "b"
  const ParamDefPtr by_address = space->AddParamDef("y", 1, 2, false, "", 0);
  by_address->SetOutName("");
  by_address->SetOutCol(1);
  by_address->SetOutRow(0);  // also the source's "b"
  space->AddParamDef("lost", 1, 3, false, "nothing", 0);
  space->SetSource(source);

  EXPECT_EQ(space->GetCell(1, 0), source->GetCell(0, 0));
  EXPECT_EQ(space->GetCell(1, 1), source->GetCell(1, 0));
  EXPECT_EQ(space->GetCell(1, 2), source->GetCell(1, 0));
  space->SetValueByName("x", 9.0f);
  EXPECT_EQ(source->GetValueByName("b"), 9.0f);
  EXPECT_EQ(space->GetValue(1, 2), 9.0f);

  // an unresolved link reads 0 and keeps nothing
  EXPECT_EQ(space->GetCellByName("lost"), nullptr);
  space->SetValueByName("lost", 3.0f);
  EXPECT_EQ(space->GetValueByName("lost"), 0.0f);

  // without a source no link resolves
  space->SetSource(nullptr);
  EXPECT_EQ(space->GetCell(1, 0), nullptr);
}

TEST(ParamSpace, CloneCopiesStaticValuesAndSharesLinks) {
  const auto source = MakeSource();
  auto space = CreateObject<TParamSpace>();
  space->AddParamDef("own", 0, 0, true, "", 1.5f);
  space->AddParamDef("a", 1, 0, false, "", 0);
  space->SetSource(source);
  space->SetValue(0, 0, 7.0f);

  TFloatMatrix clone = space->CloneMatrix();
  EXPECT_EQ(clone.Get(0, 0), 7.0f);
  EXPECT_NE(clone.GetCell(0, 0), space->GetCell(0, 0));
  EXPECT_EQ(clone.GetCell(1, 0), space->GetCell(1, 0));
  clone.Set(0, 0, 2.0f);
  EXPECT_EQ(space->GetValue(0, 0), 7.0f);

  space->FreeMatrix(clone);
  EXPECT_EQ(clone.GetColCount(), 0);

  space->Clear();  // unbound: cells freed, source dropped
  EXPECT_EQ(space->GetRowCount(0), 0);
  EXPECT_EQ(space->GetValue(0, 0), 0.0f);
  space->SetSource(source);  // bound again from the initial values
  EXPECT_EQ(space->GetValue(0, 0), 1.5f);
}

TEST(ParamSpace, WithoutDefinitions) {
  auto space = CreateObject<TParamSpace>();
  space->SetSource(nullptr);
  EXPECT_EQ(space->GetColCount(), 0);
  EXPECT_EQ(space->GetValueByName("x"), 0.0f);
  space->SetValueByName("x", 1.0f);
  EXPECT_EQ(space->GetCellByName("x"), nullptr);

  // the address index follows every addition
  space->AddParamDef("x", 2, 1, true, "", 1.0f);
  EXPECT_EQ(space->GetColCount(), 3);
  EXPECT_EQ(space->GetParamDefs()->GetRowCount(2), 2);
  space->AddParamDef("y", 4, -1, true, "", 1.0f);  // row -1: after the last of its column
  EXPECT_EQ(space->GetColCount(), 5);
  EXPECT_EQ(space->GetParamDefs()->FindByName("y")->GetRow(), 0);
  EXPECT_FALSE(space->AddParamDef("x", 0, 0, true, "", 1.0f));  // the name is taken
}

TEST(ParamSpace, SavedDefinitionsLoadBackTheSame) {
  const auto original = LoadSpace(
      R"(<paramdef name="s" col="0" row="0" static="yes" value="2.25"/>)"
      R"(<paramdef name="n" col="1" row="0" outname="far"/>)"
      R"(<paramdef name="p" col="1" row="1" outrow="2" outcol="3"/>)"
      R"(<paramdef name="d" col="2" row="4"/>)");
  auto root = std::make_shared<TXMLStorage>();
  ASSERT_TRUE(root->NewDocument("paramspace"));
  original->Save(root);
  const std::string xml = root->GetXmlText().value_or("");
  const auto reloaded = CreateObject<TParamSpace>();
  reloaded->Load(test::StorageFromXml(xml));

  const ParamDefCollectionPtr a = original->GetParamDefs();
  const ParamDefCollectionPtr b = reloaded->GetParamDefs();
  ASSERT_EQ(a->GetCount(), b->GetCount()) << xml;
  for (int i = 0; i < a->GetCount(); ++i) {
    const ParamDefPtr x = a->GetByIndex(i);
    const ParamDefPtr y = b->GetByIndex(i);
    SCOPED_TRACE(x->GetName());
    EXPECT_EQ(x->GetName(), y->GetName());
    EXPECT_EQ(x->GetCol(), y->GetCol());
    EXPECT_EQ(x->GetRow(), y->GetRow());
    EXPECT_EQ(x->GetStatic(), y->GetStatic());
    EXPECT_EQ(x->GetValue(), y->GetValue());
    EXPECT_EQ(x->GetOutName(), y->GetOutName());
    EXPECT_EQ(x->GetOutRow(), y->GetOutRow());
    EXPECT_EQ(x->GetOutCol(), y->GetOutCol());
  }
  EXPECT_EQ(xml.find("value=\"0\""), std::string::npos) << xml;  // only static cells
}

}  // namespace
}  // namespace qm
