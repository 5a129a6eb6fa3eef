/*
 * Drives a particle system widget through frames, commands and properties, and checks its
 * particles, bounds and pictures. The system runs the "Create" child of its function for a new
 * particle and puts that child's output column into column 1 of the particle's cells; "Update"
 * reads those and fills column 0 with the death flag, position, picture number and colour.
 * Settings such as the rate and the lifetime live in cells of the parent function that the
 * children link to, and tests write them as widget properties, in most cases before the first
 * frame. Pictures come from the system's child widgets.
 */
#include "scripting/particles/function_particle_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/objects/persistent_io.h"
#include "engine/storage/xml_storage.h"
#include "engine/surface/surface.h"
#include "scripting/params/cell_references.h"
#include "scripting/scripting_classes.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

// Sent through Notify: kCreate makes one particle at once, with optional parameters, and kClear
// removes the living ones without letting a spent burst fire again.
constexpr int kCreate = 1;
constexpr int kClear = 2;

// A particle: cells (0, 0..7) the outputs of "Update", (1, 0..3) age, px, py, tint.
constexpr const char* kParticleSpace = R"(<paramspace><paramdefs>
    <paramdef name="dead" col="0" row="0" static="yes"/><paramdef name="x" col="0" row="1" static="yes"/>
    <paramdef name="y" col="0" row="2" static="yes"/><paramdef name="picture" col="0" row="3" static="yes"/>
    <paramdef name="red" col="0" row="4" static="yes"/><paramdef name="green" col="0" row="5" static="yes"/>
    <paramdef name="blue" col="0" row="6" static="yes"/><paramdef name="alpha" col="0" row="7" static="yes"/>
    <paramdef name="age" col="1" row="0" static="yes"/><paramdef name="px" col="1" row="1" static="yes"/>
    <paramdef name="py" col="1" row="2" static="yes"/><paramdef name="tint" col="1" row="3" static="yes"/>
  </paramdefs></paramspace>)";

// The function: input 0 the clock; "count" (the rate), "lifetime" (0: forever), "pic" and
// "made" (how many particles "Create" made) shared by both children through links.
std::string Function(const std::string& create_expression) {
  // The particle cells and the first two columns of "Update" have the same addresses, so they must
  // be changed together. No expression advances "age"; the system does that, and "Update" only
  // compares it with the lifetime. The count of "made" is appended to each "Create" on a line of
  // its own, since every line is one statement. Because "made" is linked to the parent, it adds up
  // over all particles.
  return R"(<function type="function_complex"><paramspace><paramdefs>
      <paramdef name="clock" col="1" row="0" static="yes"/>
      <paramdef name="count" col="2" row="0" static="yes"/><paramdef name="lifetime" col="2" row="1" static="yes"/>
      <paramdef name="pic" col="2" row="2" static="yes"/><paramdef name="made" col="2" row="3" static="yes"/>
      <paramdef name="surface" col="2" row="4" static="yes"/>
    </paramdefs></paramspace><functions>
    <function type="function_eval" name="Create"><paramspace><paramdefs>
        <paramdef name="o_age" col="0" row="0" static="yes"/><paramdef name="o_px" col="0" row="1" static="yes"/>
        <paramdef name="o_py" col="0" row="2" static="yes"/><paramdef name="o_tint" col="0" row="3" static="yes"/>
        <paramdef name="index" col="1" row="0" static="yes"/><paramdef name="total_index" col="1" row="1" static="yes"/>
        <paramdef name="count" col="2" row="0"/><paramdef name="made" col="2" row="1"/>
        <paramdef name="clock" col="2" row="2"/>
      </paramdefs></paramspace><expression>)" +
         create_expression + R"(
made := made + 1</expression></function>
    <function type="function_eval" name="Update"><paramspace><paramdefs>
        <paramdef name="dead" col="0" row="0" static="yes"/><paramdef name="x" col="0" row="1" static="yes"/>
        <paramdef name="y" col="0" row="2" static="yes"/><paramdef name="picture" col="0" row="3" static="yes"/>
        <paramdef name="red" col="0" row="4" static="yes"/><paramdef name="green" col="0" row="5" static="yes"/>
        <paramdef name="blue" col="0" row="6" static="yes"/><paramdef name="alpha" col="0" row="7" static="yes"/>
        <paramdef name="age" col="1" row="0" static="yes"/><paramdef name="px" col="1" row="1" static="yes"/>
        <paramdef name="py" col="1" row="2" static="yes"/><paramdef name="tint" col="1" row="3" static="yes"/>
        <paramdef name="lifetime" col="2" row="0"/><paramdef name="pic" col="2" row="1"/>
      </paramdefs></paramspace><expression>dead := if(lifetime > 0, age >= lifetime, 0)
x := px
y := py
picture := pic
red := tint
green := 255 - tint
blue := 96
alpha := 160 + tint / 4</expression></function>
  </functions></function>)";
}

// A row at y = 10 with 6 pixels between particles: index 0 starts at x = 8 with tint 7, index 1 at
// x = 14 with tint 47.
constexpr const char* kRowCreate = "o_age := 0\no_px := 8 + 6 * index\no_py := 10\no_tint := 40 * index + 7";

std::string System(const std::string& name, const std::string& attributes,
                   const std::string& create_expression = kRowCreate) {
  // The order of the child widgets matters, because the "picture" cell selects by position: 0 is
  // the 4 x 4 "dot" and 1 the 6 x 2 "bar".
  return R"(<widget type="function_particle_system" name=")" + name + R"(" visible="yes" )" + attributes + ">" +
         kParticleSpace + Function(create_expression) +
         R"(<widgets><widget type="test_box" name="dot" width="4" height="4" visible="yes"/>
            <widget type="test_box" name="bar" width="6" height="2" color="$FF40C0FF"/></widgets></widget>)";
}

class FunctionParticleSystemTest : public WidgetScreenTest {
 protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    // The types must be registered before a test loads XML that names them.
    RegisterScriptingClasses();
  }

  std::shared_ptr<TFunctionParticleSystem> LoadSystem(const std::string& attributes,
                                                      const std::string& create_expression = kRowCreate) {
    Load(R"(<widget type="group_widget" name="root" visible="yes"><widgets>)" +
         System("sparks", attributes, create_expression) + "</widgets></widget>");
    return FindAs<TFunctionParticleSystem>("sparks");
  }

  // Counts every particle made since loading, dead ones included, whereas the "count" property
  // reads the number alive.
  static int Made(const TFunctionParticleSystem& system) {
    return static_cast<int>(system.GetParticleFunction()->GetValueByName("made"));
  }
  static float Cell(const TParticle& particle, int col, int row) { return particle.cells.Get(col, row); }
};

TEST_F(FunctionParticleSystemTest, EmitsByBurstRateAndStepWithinBounds) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // The bound holds for a whole update, however many steps it contains.
  constexpr int kCap = kMaxParticlesCreatedPerUpdate;
  struct Case {
    const char* what;
    const char* attributes;
    double rate;       // the "count" cell, particles per second
    int lifetime;      // 0: the particles never die
    int elapsed;       // ms per update
    // The length of this list is also the number of updates that the case runs.
    std::vector<int> made;  // particles "Create" made in each update
    int clear_before;  // Notify 2 before this update (0-based); -1: never
    int alive;         // particles at the end
  };
  // A delta_step of -1 turns emission by rate off, leaving the burst. Without a delta_step each
  // update emits for its own elapsed time: 30 per second over 10 ms is 0.3 of a particle, so the
  // sum passes 1 in the fourth update (1.2) and, with 0.2 carried over, again in the seventh
  // (1.1). With steps of 100 ms and updates of 50 ms, every second update completes a step and
  // makes 3. A clock starting at -20 reaches 0 in the second update, which releases the burst.
  const Case cases[] = {
      {"a burst of 500 that never emits again", R"(init_creation_count="500" delta_step="-1")", 1000, 0, 10,
       {500, 0, 0}, -1, 500},
      {"command 2 clears the burst", R"(init_creation_count="500" delta_step="-1")", 1000, 0, 10, {500, 0, 0}, 1, 0},
      {"the burst waits for the clock to reach 0", R"(currenttime="-20" init_creation_count="2" delta_step="-1")", 0,
       0, 10, {0, 2, 0}, -1, 2},
      {"30 per second at 10 ms carries the fraction", R"()", 30, 0, 10, {0, 0, 0, 1, 0, 0, 1}, -1, 2},
      {"30 per second in steps of 100 ms", R"(delta_step="100")", 30, 0, 50, {0, 3, 0, 3}, -1, 6},
      {"a particle dead after Update leaves in that update", R"(init_creation_count="1" delta_step="-1")", 0, 20, 10,
       {1, 0, 0}, -1, 0},
      {"a rate that is no number makes nothing", R"()", kNaN, 0, 100, {0, 0}, -1, 0},
      {"an infinite rate makes a bounded number", R"()", std::numeric_limits<double>::infinity(), 0, 100, {0, 0}, -1,
       0},
      {"a negative rate makes nothing", R"()", -30, 0, 100, {0, 0}, -1, 0},
      {"a huge rate makes a bounded number per update", R"()", 1e30, 0, 10, {kCap, kCap}, -1, 2 * kCap},
      {"a negative burst makes nothing", R"(init_creation_count="-5" delta_step="-1")", 0, 0, 10, {0, 0}, -1, 0},
      {"a huge burst is bounded", R"(init_creation_count="100000" delta_step="-1")", 0, 0, 10, {kCap, 0}, -1, kCap},
      {"1 ms steps over a long update stop at the bound", R"(delta_step="1")", 1000, 0, 1000000, {kCap}, -1, kCap},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto system = LoadSystem(c.attributes);
    ASSERT_TRUE(system);
    // Both cells are set before the first frame, so they already hold for the first update.
    system->SetProperty("count", Variant(c.rate));
    system->SetProperty("lifetime", Variant(c.lifetime));
    int made_before = 0;
    for (int update = 0; update < static_cast<int>(c.made.size()); ++update) {
      if (update == c.clear_before) system->Notify(kClear, nullptr);
      Frame(c.elapsed);
      // "made" is a running total, so the count for one update is the difference from the previous
      // reading.
      EXPECT_EQ(Made(*system) - made_before, c.made[static_cast<std::size_t>(update)]) << "update " << update;
      made_before = Made(*system);
    }
    // The same name means two things: writing "count" sets the rate cell of the function, while
    // reading it gives the number of living particles.
    EXPECT_EQ(system->GetProperty("count").AsInt(), c.alive);
  }
}

// 25 per second makes exactly one particle in each 40 ms step.
TEST_F(FunctionParticleSystemTest, StepsEmitAtEachStepsTimeAndKeepTheRemainderOnTheClock) {
  // One particle per 40 ms step; each remembers the clock it was made at.
  const auto system = LoadSystem(R"(delta_step="40")", "o_age := 0\no_px := clock\no_py := 0\no_tint := 0");
  ASSERT_TRUE(system);
  system->SetProperty("count", Variant(25));
  const int clocks[] = {40, 80, 120, 200};
  // The first frame runs one step and leaves 10 ms over, the next two leave 20 and 30. In the
  // fourth, 30 + 50 = 80 ms is enough for two steps, so the clock goes from 120 to 200.
  for (const int clock : clocks) {
    Frame(50);
    EXPECT_EQ(system->GetCurrentTime(), clock) << "the clock lags by the remainder";
  }
  std::vector<float> made_at;
  for (const TParticle& particle : system->Particles()) made_at.push_back(Cell(particle, 1, 1));
  // The 160 belongs to the first of the two steps in the last frame. It appears because the clock
  // is moved step by step before "Create" reads it, and not once to the end of the frame.
  EXPECT_EQ(made_at, (std::vector<float>{40, 80, 120, 160, 200}));
}


TEST_F(FunctionParticleSystemTest, DrawsAndBoundsOnlyParticlesWhosePictureIsAChild) {
  const auto system = LoadSystem(R"(anchor_left="5" anchor_top="3")");
  ASSERT_TRUE(system);
  struct Case {
    const char* what;
    int picture;
    TRect bounds;
    bool drawn;
  };
  // The centre lies at (8 + 5, 10 + 3) = (13, 13), so half of 4 x 4 on each side gives 11 to 15,
  // and 6 x 2 gives 10 to 16 by 12 to 14. When nothing is drawn the bounds are -1 on all sides.
  // The pixel (12, 12) tested below lies inside both pictures.
  const Case cases[] = {
      {"the first child, 4 x 4, centred on (8, 10) and shifted by the anchors", 0, {11, 11, 15, 15}, true},
      {"the second child, 6 x 2", 1, {10, 12, 16, 14}, true},
      {"a number past the children", 2, {-1, -1, -1, -1}, false},
      {"a negative number", -1, {-1, -1, -1, -1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The particle of the previous case never dies, so without this it would still count in the
    // bounds.
    system->Notify(kClear, nullptr);
    // The system has no property "pic" of its own; the value goes to the function's cell of that
    // name, from which "Update" copies it.
    system->SetProperty("pic", Variant(c.picture));
    system->Notify(kCreate, nullptr);
    Frame(10);
    EXPECT_EQ(system->GetBoundsRect(), c.bounds);
    EXPECT_EQ(Pixel(12, 12) != kScreenBackground, c.drawn);
    ExpectFullRedrawEqual();
  }
}

TEST_F(FunctionParticleSystemTest, ACreationParameterNamedLikeACellOverridesCreate) {
  const auto system = LoadSystem("");
  ASSERT_TRUE(system);
  const auto params = CreateObject<TParamCollection>();
  params->SetParam("px", Variant(10));
  params->SetParam("tint", Variant("not a number"));
  // No particle cell has this name, so the parameter changes nothing.
  params->SetParam("elsewhere", Variant(3));
  system->Notify(kCreate, params);
  ASSERT_EQ(system->Particles().size(), 1u);
  const TParticle& particle = system->Particles().front();
  EXPECT_EQ(Cell(particle, 1, 1), 10) << "set after Create gave 8";
  EXPECT_EQ(Cell(particle, 1, 3), 7) << "a value that is no number leaves Create's";
  EXPECT_EQ(Cell(particle, 0, 1), 10) << "then updated with 0 ms";
  EXPECT_EQ(system->GetParticleFunction()->GetChildren()->FindByName("Create")->GetValueByName("total_index"), 1);
  // Without parameters the values of "Create" stand. The result 8 = 8 + 6 x 0 also shows that
  // index starts at 0 again for each command.
  system->Notify(kCreate, nullptr);
  EXPECT_EQ(Cell(system->Particles().back(), 1, 1), 8);
}

// A "Create" that starts each particle on an opaque pixel of the picture the "surface" cell
// names.
constexpr const char* kSampler = R"(<widget type="function_particle_system" name="sampler">
  <paramspace><paramdefs>
    <paramdef name="dead" col="0" row="0" static="yes"/>
    <paramdef name="found" col="1" row="0" static="yes"/><paramdef name="px" col="1" row="1" static="yes"/>
    <paramdef name="py" col="1" row="2" static="yes"/>
  </paramdefs></paramspace>
  <function type="function_complex"><paramspace><paramdefs>
      <paramdef name="clock" col="1" row="0" static="yes"/><paramdef name="surface" col="2" row="0" static="yes"/>
    </paramdefs></paramspace><functions>
    <function type="function_montecarlo" name="Create"><paramspace><paramdefs>
      <paramdef name="found" col="0" row="0" static="yes"/><paramdef name="x" col="0" row="1" static="yes"/>
      <paramdef name="y" col="0" row="2" static="yes"/>
      <paramdef name="surface" col="1" row="0"/><paramdef name="least_alpha" col="1" row="1" static="yes" value="20"/>
      <paramdef name="tries" col="1" row="2" static="yes" value="1000"/>
    </paramdefs></paramspace></function>
  </functions></function></widget>)";

TEST_F(FunctionParticleSystemTest, HoldsTheSurfacePictureWhileItsCellNamesIt) {
  // One pixel is opaque and the others stay transparent, so the place that the search reports is
  // known in advance.
  const auto make_picture = [this](int opaque_x, int opaque_y) {
    SurfacePtr picture = engine_->CreateSurface();
    picture->SetSize(8, 6);
    picture->SetAlphaChannel(true);
    picture->SetPixel(opaque_x, opaque_y, 0xFF102030);
    return picture;
  };
  Load(kSampler);
  // The sampler is the root of the screen here, so the screen holds it, and this pointer is a
  // second owner that has to be dropped at the end.
  auto system = std::dynamic_pointer_cast<TFunctionParticleSystem>(screen_->Root());
  ASSERT_TRUE(system);
  const FunctionPtr function = system->GetParticleFunction();
  SurfacePtr first = make_picture(3, 2);
  // A weak pointer watches the picture without keeping it alive. Once the test drops its own
  // pointer, only the system can be holding it.
  const std::weak_ptr<ISurface> first_alive = first;
  system->SetProperty("surface", Variant(first));
  const float first_handle = function->GetValueByName("surface");
  EXPECT_EQ(ResolveCellReference(first_handle), first) << "the cell carries a handle of the picture";
  first.reset();
  EXPECT_FALSE(first_alive.expired()) << "the system keeps the picture while its cell names it";

  // The search now depends on the system's hold, because the cell has nothing but a number to find
  // the picture by. The three outputs found, x and y land in column 1 of the particle, in that
  // order.
  system->Notify(kCreate, nullptr);
  ASSERT_EQ(system->Particles().size(), 1u);
  EXPECT_EQ(Cell(system->Particles()[0], 1, 0), 1) << "Create found an opaque pixel";
  EXPECT_EQ(Cell(system->Particles()[0], 1, 1), 3);
  EXPECT_EQ(Cell(system->Particles()[0], 1, 2), 2);

  SurfacePtr second = make_picture(0, 0);
  const std::weak_ptr<ISurface> second_alive = second;
  system->SetProperty("surface", Variant(second));
  second.reset();
  EXPECT_TRUE(first_alive.expired()) << "overwriting the cell gives the old picture up";
  // A plain number is not stored in this cell: it reads 0 afterwards and not 12, so the number
  // cannot pass for the handle of some picture.
  system->SetProperty("surface", Variant(12.0));
  EXPECT_TRUE(second_alive.expired()) << "a value that is no picture leaves none";
  EXPECT_EQ(function->GetValueByName("surface"), 0);

  SurfacePtr third = make_picture(1, 1);
  const std::weak_ptr<ISurface> third_alive = third;
  system->SetProperty("surface", Variant(third));
  third.reset();
  // Both owners have to let go before the system is destroyed. The local "function" pointer is
  // still alive at this point, so it is the system's end, and not the function's, that gives the
  // picture up.
  screen_->SetRoot(nullptr);
  system.reset();
  EXPECT_TRUE(third_alive.expired()) << "destruction gives the picture up";
}

TEST_F(FunctionParticleSystemTest, TakesTheWidgetsPictureAsItsSurface) {
  Load(R"(<widget type="group_widget" name="root" visible="yes"><widgets>
      <widget type="test_box" name="source" width="5" height="3" visible="yes"/>)" +
       std::string(kSampler) + "</widgets></widget>");
  const auto system = FindAs<TFunctionParticleSystem>("sampler");
  ASSERT_TRUE(system);
  // Setting "widget" takes the picture of that widget as the surface, so its size must be the 5 x
  // 3 of "source".
  system->SetProperty("widget", Variant(Find("source")));
  ASSERT_TRUE(system->GetSurfacePicture());
  EXPECT_EQ(system->GetSurfacePicture()->GetWidth(), 5);
  EXPECT_EQ(system->GetSurfacePicture()->GetHeight(), 3);
}

TEST_F(FunctionParticleSystemTest, RendersStaticPicturesOnceAndOthersEveryDraw) {
  // Three particles share the picture of "dot", so the draw counts below also show that a picture
  // is rendered once and not once per particle.
  const auto system = LoadSystem(R"(init_creation_count="3" delta_step="-1")");
  ASSERT_TRUE(system);
  const auto dot = FindAs<TTestBox>("sparks/dot");
  ASSERT_TRUE(dot);
  EXPECT_FALSE(dot->IsVisible()) << "children only lend their pictures";
  Frames(3);
  EXPECT_EQ(dot->draws, 1) << "rendered when the system got its owner";
  // Invalidating renders the pictures again at once, before any further frame.
  system->Invalidate();
  EXPECT_EQ(dot->draws, 2);
  // With static pictures off, the three frames add one rendering each: 2 + 3 = 5.
  system->SetProperty("static_images", Variant(false));
  Frames(3);
  EXPECT_EQ(dot->draws, 5) << "one picture per frame drawn";
  ExpectFullRedrawEqual();
}

TEST_F(FunctionParticleSystemTest, PaintsCopiesAndColoursInTwoBlendModes) {
  // The start positions and tints are drawn at random, so the seed must be set before the frame
  // that creates the particles, or the result could not match a stored picture.
  SetRandomSeed(20261226);
  const std::string scatter =
      "o_age := 0\no_px := 3 + random_int(26)\no_py := 3 + random_int(42)\no_tint := random_int(256)";
  // The second system is moved 32 pixels to the right, and the grey band crosses the area of both,
  // so each mode is painted over the band as well as over the plain background.
  Load(R"(<widget type="group_widget" name="root" visible="yes"><widgets>
      <widget type="test_box" name="band" anchor_top="16" width="64" height="16" color="$FF606060" visible="yes"/>)" +
       System("copy", R"(init_creation_count="10" delta_step="-1" drawmode="copyrect" z="1")", scatter) +
       System("fill", R"(init_creation_count="10" delta_step="-1" blendingmode="addition" anchor_left="32" z="1")",
              scatter) +
       "</widgets></widget>");
  // Selects "bar" for this system only, and before the first frame; the other one keeps "dot",
  // number 0.
  Find("fill")->SetProperty("pic", Variant(1));
  Frame(10);
  ExpectPicture("particles/function_particle_system");
  ExpectFullRedrawEqual();
}

TEST_F(FunctionParticleSystemTest, ReadsItsCountAndStepAndWritesOtherNumbersToTheFunction) {
  const auto system = LoadSystem(R"(delta_step="25" init_creation_count="2")");
  ASSERT_TRUE(system);
  EXPECT_EQ(system->GetProperty("delta_step").AsInt(), 25);
  system->SetProperty("delta_step", Variant(-1));
  EXPECT_EQ(system->GetProperty("delta_step").AsInt(), -1);
  // The step belongs to the system itself, while a name it does not know, such as "lifetime", goes
  // to the function's cell.
  system->SetProperty("lifetime", Variant(2.5));
  EXPECT_EQ(system->GetParticleFunction()->GetValueByName("lifetime"), 2.5f);
  system->SetProperty("lifetime", Variant("abc"));
  EXPECT_EQ(system->GetParticleFunction()->GetValueByName("lifetime"), 2.5f) << "a conversion error is ignored";
  // Back to 0, so that no particle dies of age and the count below shows the whole burst.
  system->SetProperty("lifetime", Variant(0));
  // The burst has not fired yet, so the new value 4 replaces the 2 from the document. Emission by
  // rate is off by now, which leaves the burst as the only source.
  system->SetProperty("init_creation_count", Variant(4));
  Frame(10);
  EXPECT_EQ(system->GetProperty("count").AsInt(), 4);
}

TEST_F(FunctionParticleSystemTest, ASavedSystemLoadsBackAndEmitsTheSame) {
  const WidgetPtr original =
      CreateFromXml(System("sparks", R"(width="7" height="9" delta_step="100" static_images="no" drawmode="copyrect"
                                        blendingmode="screen")"));
  ASSERT_TRUE(original);
  auto document = std::make_shared<TXMLStorage>();
  ASSERT_TRUE(document->NewDocument("widget"));
  ASSERT_TRUE(SavePersistent(original, document));
  const std::string xml = document->GetXmlText().value_or("");
  // The saved text is placed inside a group as a child element and loaded like any other widget.
  Load(R"(<widget type="group_widget" name="root" visible="yes"><widgets>)" + xml + "</widgets></widget>");
  const auto system = FindAs<TFunctionParticleSystem>("sparks");
  ASSERT_TRUE(system) << xml;
  EXPECT_EQ(system->GetWidth(), 7);
  EXPECT_EQ(system->GetHeight(), 9);
  // The rate is a cell of the function and is set only now. One full step of 100 ms at 30 per
  // second makes 3.
  system->SetProperty("count", Variant(30));
  Frames(10);
  EXPECT_EQ(system->GetProperty("count").AsInt(), 3) << "30 per second in the saved steps of 100 ms";
  // These settings do not show in the number of particles, so the saved text is searched for them.
  for (const char* key : {R"(static_images="no")", R"(drawmode="copyrect")", R"(blendingmode="screen")"}) {
    EXPECT_NE(xml.find(key), std::string::npos) << key;
  }
}

}  // namespace
}  // namespace qm::testing
