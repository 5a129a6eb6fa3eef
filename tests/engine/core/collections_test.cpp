/*
 * Checks the ordered, name-keyed collections: lookup by index, by hash and by name in any letter
 * case, then inserting, moving, deleting and automatic naming. The pointer tests store small
 * integers dressed as pointers and read them back as numbers, so an expected order is a plain
 * list. The object, interface and string collections are then checked for what they add: who owns
 * an entry and when it is released. Objects that log their id on destruction make the release
 * order visible. The rule behind many of the checks is that key index and entry order still agree
 * after a change.
 */
#include "engine/core/collections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/crc32.h"
#include "engine/core/errors.h"

namespace qm {
namespace {

// The result is only compared or turned back into a number, so it need not point at an object. Use
// nonzero numbers: zero would give a null pointer, which looks like a refused add or a failed
// lookup.
void* Tag(std::intptr_t n) { return reinterpret_cast<void*>(n); }

// The items of a pointer collection as the numbers they were made from, in order.
std::vector<std::intptr_t> Numbers(const TBaseCollection& c) {
  std::vector<std::intptr_t> out;
  for (int i = 0; i < c.GetCount(); ++i) out.push_back(reinterpret_cast<std::intptr_t>(c.GetItemAt(i)));
  return out;
}

// Index -1 appends, so A to D sit at 0 to 3 with the numbers 1 to 4. "D" is also the last key,
// which makes "E" the next automatic name.
TBaseCollection MakeAbcd() {
  TBaseCollection c;
  c.AddItem(Tag(1), false, -1, "A");
  c.AddItem(Tag(2), false, -1, "B");
  c.AddItem(Tag(3), false, -1, "C");
  c.AddItem(Tag(4), false, -1, "D");
  return c;
}

TEST(NamedCollection, NamesIgnoreCaseAndDuplicatesAreRefused) {
  TBaseCollection c;
  EXPECT_EQ(c.AddItem(Tag(1), false, -1, "Button"), Tag(1));
  EXPECT_EQ(c.AddItem(Tag(2), false, -1, "BUTTON"), nullptr);
  EXPECT_EQ(c.GetCount(), 1);
  EXPECT_EQ(c.GetItemByName("bUtToN"), Tag(1));
  // The hash ignores letter case as well, so the key of "button" finds the entry added as
  // "Button".
  EXPECT_EQ(c.GetItemByHash(NameKey("button")), Tag(1));
  EXPECT_EQ(c.IndexOf("missing"), -1);
  EXPECT_FALSE(c.Contains("missing"));
  EXPECT_EQ(c.GetItemByName("missing"), nullptr);
}

TEST(NamedCollection, KeepsInsertionOrderAndInsertsAtAnIndex) {
  TBaseCollection c = MakeAbcd();
  // Inserting at 1 pushes B, C and D up by one, so C goes from 2 to 3 and its key must be
  // renumbered too.
  c.AddItem(Tag(9), false, 1, "X");
  EXPECT_EQ(Numbers(c), (std::vector<std::intptr_t>{1, 9, 2, 3, 4}));
  EXPECT_EQ(c.IndexOf("c"), 3);
  EXPECT_EQ(c.KeyAt(1), NameKey("x"));
  c.AddItem(Tag(8), false, 5, "Y");  // at the end
  EXPECT_EQ(c.IndexOf("Y"), 5);
  // There are six entries now. Index 6 would still append, but 7 would leave a gap and throws. The
  // name must not stay behind in the key index after the throw.
  EXPECT_THROW(c.AddItem(Tag(7), false, 7, "Z"), std::out_of_range);
  EXPECT_FALSE(c.Contains("Z"));
}

TEST(NamedCollection, VariantKeys) {
  TBaseCollection c = MakeAbcd();
  struct Case {
    Variant key;
    void* expected;
  };
  // Integers are taken as indexes and text as names. With four entries, 3 is the last valid index,
  // so 4 and -1 give null. A float, a bool, an empty or a null key matches nothing, even where its
  // value would make a valid index.
  const Case cases[] = {
      {Variant(0), Tag(1)},      {Variant(3), Tag(4)},         {Variant(4), nullptr},
      {Variant(-1), nullptr},    {Variant("c"), Tag(3)},       {Variant("E"), nullptr},
      {Variant(1.0), nullptr},   {Variant(true), nullptr},     {Variant(), nullptr},
      {Variant::MakeNull(), nullptr},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(c.GetItem(test.key), test.expected) << test.key.AsString();
  }
}

TEST(NamedCollection, AutomaticNames) {
  TBaseCollection c;
  std::vector<std::string> names;
  // The last character climbs from "!" (code 33) to "Z" (code 90), which makes 58 names, at 0 to
  // 57. After "Z" the name grows by a new "!" instead of going on to the next code.
  for (int i = 0; i < 60; ++i) names.push_back(c.NextKey());
  EXPECT_EQ(names[0], "!");
  EXPECT_EQ(names[1], "\"");
  EXPECT_EQ(names[57], "Z");
  EXPECT_EQ(names[58], "Z!");
  EXPECT_EQ(names[59], "Z\"");

  // An explicit name that sorts after the last key replaces it; one that sorts before does
  // not, and deleting entries never lowers it.
  TBaseCollection d;
  d.AddItem(Tag(1), true);
  EXPECT_TRUE(d.Contains("!"));
  d.AddItem(Tag(2), false, -1, "k");
  d.AddItem(Tag(3), false, -1, "B");
  // "k" replaced "!" as the last key and "B" sorts before "k", so the automatic name here is "l".
  d.AddItem(Tag(4), true);
  EXPECT_TRUE(d.Contains("l"));
  d.Delete(Variant("l"));
  EXPECT_EQ(d.LastKey(), "l");
  d.AddItem(Tag(5), true);
  EXPECT_TRUE(d.Contains("m"));
}

// Lower-case automatic names compare as upper case, so "a" can follow "`" and meet an "A"
// added earlier: that add is refused and the name is used up.
TEST(NamedCollection, CollidingAutomaticNameIsRefusedAndUsedUp) {
  TBaseCollection c;
  c.AddItem(Tag(1), false, -1, "A");
  c.AddItem(Tag(2), false, -1, "_");
  // "_" has code 95, so the automatic names run "`" (96), "a" (97), "b" (98). The middle one meets
  // "A" and fails, yet the next add goes on to "b" and does not try "a" again.
  EXPECT_EQ(c.AddItem(Tag(3), true), Tag(3));
  EXPECT_TRUE(c.Contains("`"));
  EXPECT_EQ(c.AddItem(Tag(4), true), nullptr);
  EXPECT_EQ(c.GetItemByName("a"), Tag(1));
  EXPECT_EQ(c.AddItem(Tag(5), true), Tag(5));
  EXPECT_EQ(c.GetItemByName("b"), Tag(5));
}

TEST(NamedCollection, Deletion) {
  TBaseCollection c = MakeAbcd();
  c.Delete(Variant(7));  // outside: nothing
  c.Delete(Variant(2.0));  // not a key kind: nothing
  EXPECT_EQ(c.GetCount(), 4);
  c.Delete(Variant(1));
  c.Delete(Variant("d"));
  // Deleting index 1 removes B, then "d" removes D, which leaves A and C. C moves down from 2 to
  // 1, and to 0 once A is gone.
  EXPECT_EQ(Numbers(c), (std::vector<std::intptr_t>{1, 3}));
  EXPECT_EQ(c.IndexOf("C"), 1);
  c.DeleteByHash(NameKey("A"));
  EXPECT_EQ(c.IndexOf("C"), 0);

  // The unary plus turns each lambda into a plain function pointer. Without it the two would have
  // different types and could not share one braced list.
  for (auto erase : {+[](TBaseCollection& t) { t.Delete(Variant("nope")); },
                     +[](TBaseCollection& t) { t.DeleteByHash(NameKey("nope")); }}) {
    try {
      erase(c);
      ADD_FAILURE() << "no error for a missing name";
    } catch (const HashTableError& e) {
      EXPECT_STREQ(e.what(), "Hash not found.");
    }
  }
  // The two failed deletes must leave the remaining entry C in place.
  EXPECT_EQ(c.GetCount(), 1);
}

TEST(NamedCollection, MoveItem) {
  struct Case {
    const char* name;
    Variant position;
    bool moved;
    std::vector<std::intptr_t> order;
  };
  // A position is the index the entry has after the move, with -1 for the end. Moving A to 2 takes
  // it out, leaving B C D, and puts it back at 2: B C A D. Positions 4 and -2, a float and an
  // unknown name are refused and leave the order as it was.
  const std::vector<Case> cases = {
      {"A", Variant(2), true, {2, 3, 1, 4}},
      {"D", Variant(0), true, {4, 1, 2, 3}},
      {"B", Variant(-1), true, {1, 3, 4, 2}},
      {"B", Variant(3), true, {1, 3, 4, 2}},
      {"A", Variant("C"), true, {2, 3, 1, 4}},  // the index C had before the move
      {"D", Variant("b"), true, {1, 4, 2, 3}},
      {"A", Variant(4), false, {1, 2, 3, 4}},
      {"A", Variant(-2), false, {1, 2, 3, 4}},
      {"A", Variant(1.0), false, {1, 2, 3, 4}},
      {"E", Variant(0), false, {1, 2, 3, 4}},
  };
  for (const Case& test : cases) {
    TBaseCollection c = MakeAbcd();
    EXPECT_EQ(c.MoveItem(test.name, test.position, false), test.moved) << test.name;
    EXPECT_EQ(Numbers(c), test.order) << test.name << " to " << test.position.AsString();
    // Looks each key up again by its hash, because a move that reorders the entries but not the
    // key index would pass the check on the order alone.
    for (int i = 0; i < c.GetCount(); ++i) EXPECT_EQ(c.IndexOfHash(c.KeyAt(i)), i);
  }
}

TEST(NamedCollection, MoveItemWithAutomaticNameRenamesTheEntry) {
  TBaseCollection c = MakeAbcd();
  ASSERT_TRUE(c.MoveItem("b", Variant(0), true));
  EXPECT_FALSE(c.Contains("B"));
  EXPECT_EQ(c.IndexOf("E"), 0);  // the next name after the last key "D"
  EXPECT_EQ(c.GetItemByName("E"), Tag(2));
}

// Random adds, inserts, moves and deletes against a plain list of names: the key index must
// follow every renumbering.
TEST(NamedCollection, IndexFollowsEveryChangeOfOrder) {
  // The fixed seed repeats the same steps on each run, so a failure can be reproduced from its
  // step number.
  std::mt19937 random(12345);
  TPointerCollection c;
  std::vector<std::string> model;
  for (int step = 0; step < 2000; ++step) {
    const int count = static_cast<int>(model.size());
    // Only 64 names for 2000 steps, so adds often meet a name that is already present and deletes
    // often find one.
    const std::string name = "n" + std::to_string(random() % 64);
    const bool present = std::find(model.begin(), model.end(), name) != model.end();
    switch (random() % 4) {
      case 0:
      case 1: {
        // Gives -1 (append) up to count - 1; with three entries, -1 to 2. The cast comes before
        // the subtraction because the remainder is unsigned and 0 - 1 would wrap.
        const int index = count == 0 ? -1 : static_cast<int>(random() % (count + 1)) - 1;
        const bool added = c.Add(Tag(step + 1), false, index, name) != nullptr;
        ASSERT_EQ(added, !present);
        if (added) model.insert(index < 0 ? model.end() : model.begin() + index, name);
        break;
      }
      case 2:
        if (present) {
          c.Delete(Variant(name));
          model.erase(std::find(model.begin(), model.end(), name));
        }
        break;
      default:
        if (present && count > 0) {
          const int to = static_cast<int>(random() % count);
          ASSERT_TRUE(c.MoveItem(name, Variant(to), false));
          // Erase first, then insert: the target index counts in the list without the moved name.
          // The shortened list has count - 1 names and the target is at most count - 1, so the
          // insert position is valid.
          model.erase(std::find(model.begin(), model.end(), name));
          model.insert(model.begin() + to, name);
        }
    }
    ASSERT_EQ(c.GetCount(), static_cast<int>(model.size()));
    for (int i = 0; i < c.GetCount(); ++i) ASSERT_EQ(c.IndexOf(model[i]), i) << step;
  }
}

// Counts live instances and records the order in which they die.
struct TTracked : public virtual IInterface {
  // The log is borrowed, so the vector must outlive the objects. The tests declare it before the
  // collection for that reason.
  TTracked(int id, std::vector<int>* deaths) : id(id), deaths(deaths) {}
  ~TTracked() override { deaths->push_back(id); }
  int id;
  std::vector<int>* deaths;
};

// Virtual inheritance here and in TTracked gives TSpecial a single IInterface base, so conversion
// to IInterface is not ambiguous.
struct ISpecial : public virtual IInterface {};
struct TSpecial : public TTracked, public ISpecial {
  using TTracked::TTracked;
};

TEST(ObjectCollection, OwnsItsObjects) {
  std::vector<int> deaths;
  {
    TObjectCollection<TTracked> c;
    TTracked* first = c.Add(std::make_unique<TTracked>(1, &deaths), false, -1, "one");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(c.GetItem(Variant("ONE")), first);
    c.Add(std::make_unique<TTracked>(2, &deaths), false, -1, "two");
    c.Add(std::make_unique<TTracked>(3, &deaths), false, -1, "three");

    auto refused = std::make_unique<TTracked>(4, &deaths);
    // The caller's pointer can only survive the std::move if Add takes it by reference and moves
    // from it after the name has been accepted.
    EXPECT_EQ(c.Add(std::move(refused), false, -1, "Two"), nullptr);
    ASSERT_NE(refused, nullptr) << "a refused object stays with the caller";
    // Frees object 4 now, which is why the log starts with 4 and not with 2.
    refused.reset();

    c.Delete(Variant("two"));
    EXPECT_EQ(deaths, (std::vector<int>{4, 2}));
    // The order becomes three, one. Clearing from the end then frees 1 before 3.
    ASSERT_TRUE(c.MoveItem("one", Variant(-1), false));
    EXPECT_EQ(c.GetItemAt(1), first) << "moving never frees";
  }
  EXPECT_EQ(deaths, (std::vector<int>{4, 2, 1, 3})) << "destruction clears from the last entry";
}

TEST(InterfaceCollection, HoldsOneReferencePerEntry) {
  std::vector<int> deaths;
  TInterfaceCollection c;
  auto item = std::make_shared<TSpecial>(1, &deaths);
  EXPECT_TRUE(c.Add(item, false, -1, "item"));
  // One reference is the test's own pointer and one is the collection's.
  EXPECT_EQ(item.use_count(), 2);
  EXPECT_FALSE(c.Add(item, false, -1, "ITEM"));
  EXPECT_EQ(item.use_count(), 2) << "a refused item gains no reference";

  EXPECT_EQ(c.GetItemByNameAs<ISpecial>("Item").get(), item.get());
  EXPECT_EQ(c.GetItemAs<TTracked>(Variant(0))->id, 1);
  // Only index 0 exists yet, so this null comes from the range. The same call after the next add
  // is null because the object lacks the interface.
  EXPECT_EQ(c.GetItemAtAs<ISpecial>(1), nullptr);
  c.Add(std::make_shared<TTracked>(2, &deaths), true);
  EXPECT_EQ(c.GetItemAtAs<ISpecial>(1), nullptr) << "an item without the interface gives nil";

  c.Delete(Variant(0));
  EXPECT_EQ(item.use_count(), 1);
  EXPECT_TRUE(deaths.empty());
}

TEST(InterfaceCollection, ClearReleasesFromTheLastEntryToTheFirst) {
  std::vector<int> deaths;
  TInterfaceCollection c;
  for (int id = 1; id <= 4; ++id) c.Add(std::make_shared<TTracked>(id, &deaths), true);
  c.Clear();
  EXPECT_EQ(deaths, (std::vector<int>{4, 3, 2, 1}));
  EXPECT_EQ(c.GetCount(), 0);
}

// An item that deletes a neighbour while it is released sees a consistent table.
TEST(InterfaceCollection, ReleasedItemMayChangeTheCollection) {
  struct TReentrant : public virtual IInterface {
    TInterfaceCollection* owner;
    explicit TReentrant(TInterfaceCollection* owner) : owner(owner) {}
    ~TReentrant() override {
      // Deleting a missing name throws, and an exception leaving a destructor ends the program, so
      // the name is checked first. The check also ends the recursion: "other" must already be out
      // of the table when its own destructor runs.
      if (owner->Contains("other")) owner->Delete(Variant("other"));
    }
  };
  TInterfaceCollection c;
  c.Add(std::make_shared<TReentrant>(&c), false, -1, "self");
  c.Add(std::make_shared<TReentrant>(&c), false, -1, "other");
  c.Add(std::make_shared<TReentrant>(&c), false, -1, "last");
  // Releasing "self" deletes "other" from inside the outer delete. "last" has to drop from index 2
  // to 0 across both.
  c.Delete(Variant("self"));
  EXPECT_EQ(c.GetCount(), 1);
  EXPECT_EQ(c.IndexOf("last"), 0);
}

TEST(StringCollection, CopiesValuesAndAnswersEmptyWhenAbsent) {
  TStringCollection c;
  std::string value = "Hello";
  EXPECT_TRUE(c.Add(value, false, -1, "greeting"));
  value = "changed";
  EXPECT_FALSE(c.Add("other", false, -1, "GREETING"));
  EXPECT_EQ(c.GetItem(Variant("Greeting")), "Hello");
  EXPECT_EQ(c.GetItem(Variant("absent")), "");
  EXPECT_EQ(c.GetItemAt(5), "");
}

}  // namespace
}  // namespace qm
