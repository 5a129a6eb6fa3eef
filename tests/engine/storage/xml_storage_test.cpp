/*
 * Exercises XML elements used as hierarchical storage: attributes, texts, child lists, whole
 * documents, and the out storages that answer for what a node lacks. A descriptor names a file and
 * perhaps a key; opening it gives a shared, cached storage, and saving through it must replace
 * what the cache held. Tests that touch files run in the fixture's scratch folder, where relative
 * names resolve, while the others parse text directly. Several tests change a file behind the
 * cache, so their order of writing, opening and clearing is part of what they check.
 */
#include "engine/storage/xml_storage.h"

#include <gtest/gtest.h>

#include "engine/storage/described_storage.h"
#include "engine/storage/storage_cache.h"
#include "tests/engine/storage/storage_fixture.h"

namespace qm {
namespace {

using XmlStorageTest = testing::StorageFolderTest;

// Looks the index up by name, so the tests need not know where _outstorage falls in the attribute
// order. Gives -1 when the name is absent.
int IndexOfAttribute(IHierStorage& s, const std::string& name) {
  for (int i = 0; i < s.GetAttributeCount(); ++i) {
    if (s.GetAttributeName(i) == name) return i;
  }
  return -1;
}

TEST_F(XmlStorageTest, OutStorageAnswersTheValuesAndChildrenTheNodeLacks) {
  Write("base.xml",
        "<base title=\"Base\" size=\"5\" word=\"Grüße\">"
        "<item n=\"b0\"/><item n=\"b1\"/><item n=\"b2\"/><item n=\"b3\"/><item n=\"b4\"/>"
        "<other/></base>");
  const auto node = LoadStorageFromText(
      "<node _outstorage=\"file=base.xml\" title=\"\" size=\"7\" own=\"Grüße\">"
      "<item n=\"own0\"/><item n=\"own1\"/></node>");
  EXPECT_EQ(node->ReadValue("title", ""), "Base");   // own value equals the default
  EXPECT_EQ(node->ReadValue("size", "0"), "7");
  // The own 7 equals the default, so it counts as lacking and the 5 from base.xml answers. With
  // the default 0 on the line above, the own 7 stands.
  EXPECT_EQ(node->ReadValue("size", "7"), "5");
  EXPECT_EQ(node->ReadValue("missing", "dflt"), "dflt");
  // The same word is held once in the file and once in the node; both must come out as the same
  // bytes.
  EXPECT_EQ(node->ReadValue("word", ""), node->ReadValue("own", ""));
  // Reading by index follows the same rule: the empty title equals the empty default and falls
  // through, while size differs from it and stays.
  EXPECT_EQ(node->ReadAttribute(IndexOfAttribute(*node, "title"), ""), "Base");
  EXPECT_EQ(node->ReadAttribute(IndexOfAttribute(*node, "size"), ""), "7");

  // The count covers the node's own children as soon as it has one of that name, though the out
  // storage holds five.
  EXPECT_EQ(node->GetChildCount("item"), 2);
  EXPECT_EQ(node->GetChild("item", 1)->ReadValue("n", ""), "own1");
  // The index is passed on unchanged: 3 is past the two own items and gives b3, not b1. Index 5 is
  // past the end of both lists.
  EXPECT_EQ(node->GetChild("item", 3)->ReadValue("n", ""), "b3");
  EXPECT_EQ(node->GetChild("item", 5), nullptr);
  // With no own child of this name, both the count and the child come from the out storage.
  EXPECT_EQ(node->GetChildCount("other"), 1);
  EXPECT_EQ(node->GetChild("other", 0)->GetNodeName(), "other");
}

TEST_F(XmlStorageTest, EveryLevelMayHaveItsOwnOutStorage) {
  Write("inner.xml", "<inner colour=\"$FF00FF00\"/>");
  const auto root = LoadStorageFromText(
      "<root><child _outstorage=\"file={inner.xml}\"/><plain colour=\"1\"/></root>");
  // GetChild, SelectChild and FindPath each have to attach the child's own out storage, so all
  // three routes are tried.
  EXPECT_EQ(root->GetChild("child", 0)->ReadValue("colour", ""), "$FF00FF00");
  EXPECT_EQ(root->SelectChild("child")->ReadValue("colour", ""), "$FF00FF00");
  EXPECT_EQ(root->FindPath("child", "")->ReadValue("colour", ""), "$FF00FF00");
  // Values are not looked up in children: one child has a colour of its own and another gets one
  // from its file, yet the root answers the default.
  EXPECT_EQ(root->ReadValue("colour", "none"), "none");
}

TEST_F(XmlStorageTest, DescribedStorageIsReadOnceUntilTheCacheIsCleared) {
  Write("shared.xml", "<shared v=\"1\"/>");
  const auto first = OpenDescribedStorage("file=shared.xml");
  ASSERT_NE(first, nullptr);
  // The file changes on disk while the first storage is cached, so the next open must still give
  // the same object and the old value.
  Write("shared.xml", "<shared v=\"2\"/>");
  EXPECT_EQ(OpenDescribedStorage("file=shared.xml"), first);
  EXPECT_EQ(OpenDescribedStorage("cryptkey=\\FILE=SHARED.XML"), first);  // the same file text
  EXPECT_EQ(first->ReadValue("v", ""), "1");
  ClearStorageCache();
  const auto second = OpenDescribedStorage("file=shared.xml");
  // The first storage is still held here, so the new one cannot reuse its address and the pointer
  // comparison is meaningful.
  EXPECT_NE(second, first);
  EXPECT_EQ(second->ReadValue("v", ""), "2");
  EXPECT_EQ(first->ReadValue("v", ""), "1");  // a holder keeps its copy
}

TEST_F(XmlStorageTest, MissingOrEmptyDescribedFileGivesAStorageThatAnswersNothing) {
  Write("empty.xml", "");
  // Both files give a real storage instead of null, so a caller can read defaults from it without
  // a check.
  for (const char* descriptor : {"file=absent.xml", "file=empty.xml"}) {
    const auto slave = OpenDescribedStorage(descriptor);
    ASSERT_NE(slave, nullptr) << descriptor;
    EXPECT_EQ(slave->ReadValue("a", "d"), "d");
    EXPECT_EQ(slave->GetChildCount(""), 0);
  }
  // A descriptor without a file part names nothing to open, which is the case that gives null.
  EXPECT_EQ(OpenDescribedStorage("cryptkey=abc"), nullptr);
  // An out storage that answers nothing must not disturb the node's own value and child, nor
  // invent a second child.
  const auto node = LoadStorageFromText("<n _outstorage=\"file=absent.xml\" a=\"own\"><c/></n>");
  EXPECT_EQ(node->ReadValue("a", ""), "own");
  EXPECT_EQ(node->GetChildCount("c"), 1);
  EXPECT_EQ(node->GetChild("c", 1), nullptr);
}

TEST_F(XmlStorageTest, EncipheredDescribedFileIsReadAndSavedWithItsKey) {
  const auto data = CreateStorage("config");
  // Both pointers share one object: the cast only reaches the node interface, and what is written
  // through it is what gets saved.
  auto as_storage = std::dynamic_pointer_cast<IHierStorage>(data);
  as_storage->WriteValue("name", "Grüße");
  as_storage->AddChild("entry")->WriteValue("v", "1");
  // The braces keep the backslashes of the path inside the file name; the one after the closing
  // brace separates the key part.
  const std::string descriptor = "file={saved\\deep\\config.dat}\\cryptkey=k3y";
  // A copy cached before the save must not be what a later open answers.
  std::filesystem::create_directories(Path("saved/deep"));
  Write("saved/deep/config.dat", "");
  // Opening the empty file puts a storage without values into the cache. If saving left it there,
  // the open after the save would return it and the name would be lost.
  const auto stale = OpenDescribedStorage(descriptor);
  EXPECT_EQ(stale->ReadValue("name", ""), "");

  SaveDescribedStorage(as_storage, descriptor);
  const std::string text = testing::ReadWholeFile(Path("saved/deep/config.dat"));
  EXPECT_EQ(text.find("config"), std::string::npos);
  // The saved text is upper-case hex digits and nothing else, not even a line break at the end.
  EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  const auto back = OpenDescribedStorage(descriptor);
  EXPECT_NE(back, stale);
  EXPECT_EQ(back->GetNodeName(), "config");
  EXPECT_EQ(back->ReadValue("name", ""), "Grüße");
  EXPECT_EQ(back->GetChild("entry", 0)->ReadValue("v", ""), "1");

  // Without this the wrong key might be answered from the cache instead of from the file.
  ClearStorageCache();
  try {
    const auto wrong = OpenDescribedStorage("file={saved\\deep\\config.dat}\\cryptkey=other");
    EXPECT_EQ(wrong->ReadValue("name", "dflt"), "dflt");
  } catch (const XmlParseError&) {
    // the other way a wrong key shows: the text is not XML
  }
}

TEST_F(XmlStorageTest, SaveDescribedStorageCreatesTheFoldersOfAPlainFile) {
  const auto data = std::dynamic_pointer_cast<IHierStorage>(CreateStorage("plain"));
  data->WriteValue("a", "1");
  // Saving through a descriptor makes the missing folders itself, unlike SaveToFile, which answers
  // false for a missing folder.
  SaveDescribedStorage(data, "file=new/folder/plain.xml");
  EXPECT_EQ(testing::ReadWholeFile(Path("new/folder/plain.xml")), "<plain a=\"1\"/>");
  // A folder now bears the file's own name, so the file cannot be written and the save must throw.
  std::filesystem::create_directories(Path("blocked/plain.xml"));
  EXPECT_THROW(SaveDescribedStorage(data, "file=blocked/plain.xml"), StorageWriteError);
}

TEST_F(XmlStorageTest, DescriptorsOutsideTheProgramFolderAreIgnored) {
  testing::ScratchFolder outside;  // in the system's temporary folder
  testing::WriteWholeFile(outside.path("x.xml"), "<x secret=\"leak\"/>");
  // The path through the link looks as if it stayed inside the folder, but it leads out of it, so
  // the check has to follow links and not only compare text.
  std::filesystem::create_directory_symlink(outside.path(), Path("link"));
  std::filesystem::create_directories(Path("inner"));
  Write("up.xml", "<x secret=\"leak\"/>");  // inside, but reached by climbing
  const std::string outside_file = outside.path("x.xml");
  // Absolute paths, climbing with .. in several spellings, a link, a drive, a resource name and a
  // home folder are all refused, whichever separator or letter case is used.
  const std::string descriptors[] = {
      "file=" + outside_file,
      "file={inner\\..\\up.xml}",
      "file=inner/../up.xml",
      "file=link/x.xml",
      "file=LINK/x.xml",  // the reader matches names ignoring letter case
      "file=%apppath%../x.xml",
      "file=C:/x.xml",
      "file=res:x.xml",
      "file=~/x.xml",
  };
  const auto data = std::dynamic_pointer_cast<IHierStorage>(CreateStorage("x"));
  data->WriteValue("secret", "overwritten");
  for (const auto& descriptor : descriptors) {
    SCOPED_TRACE(descriptor);
    EXPECT_EQ(OpenDescribedStorage(descriptor), nullptr);
    // A node naming a refused descriptor still loads and behaves as if it had no out storage.
    const auto node = LoadStorageFromText("<n _outstorage=\"" + descriptor + "\"/>");
    EXPECT_EQ(node->ReadValue("secret", "none"), "none");
    // A refused save neither throws nor reports anything, so only the file contents compared after
    // the loop show that nothing was written.
    EXPECT_NO_THROW(SaveDescribedStorage(data, descriptor));
  }
  EXPECT_EQ(testing::ReadWholeFile(outside_file), "<x secret=\"leak\"/>");
  EXPECT_EQ(testing::ReadWholeFile(Path("up.xml")), "<x secret=\"leak\"/>");
  EXPECT_TRUE(IsDescribedFileInsideProgramFolder("inner/ok.xml"));
  EXPECT_TRUE(IsDescribedFileInsideProgramFolder("inner\\ok.xml"));
  // The macro holds the folder's own separator; one written after it is not a root.
  EXPECT_TRUE(IsDescribedFileInsideProgramFolder("%apppath%inner/ok.xml"));
  EXPECT_TRUE(IsDescribedFileInsideProgramFolder("%apppath%\\inner\\ok.xml"));
}

TEST_F(XmlStorageTest, ACycleOfOutStoragesEndsAtTheFirstFileMetAgain) {
  // The two files name each other. Reading only_b from a finds nothing there and goes on to b,
  // which has it; reading missing goes through a and b, meets a again and ends with the default.
  Write("a.xml", "<a _outstorage=\"file=b.xml\" from=\"a\"/>");
  Write("b.xml", "<b _outstorage=\"file=a.xml\" from=\"b\" only_b=\"yes\"/>");
  Write("self.xml", "<s _outstorage=\"file=self.xml\" v=\"1\"/>");
  const auto a = OpenDescribedStorage("file=a.xml");
  EXPECT_EQ(a->ReadValue("only_b", ""), "yes");
  EXPECT_EQ(a->ReadValue("missing", "d"), "d");
  // The shortest cycle is a file that names itself: w is not in it, and the search must not open
  // it a second time.
  EXPECT_EQ(OpenDescribedStorage("file=self.xml")->ReadValue("w", "d"), "d");
}

TEST_F(XmlStorageTest, FindPathMatchesNamesOrNameAttributesPreferringTheGroup) {
  const auto screen = LoadStorageFromText(
      "<screen>"
      "<widgets><widget name=\"Panel\" id=\"group\">"
      "<widgets><widget name=\"OK\" id=\"ok\"/></widgets></widget></widgets>"
      "<panel id=\"own\"><ok id=\"own-ok\"/></panel>"
      "</screen>");
  // With the group widgets, PANEL/ok first finds the widget named Panel inside widgets, then the
  // one named OK inside that widget's own widgets. Without a group the same words match the
  // element names panel and ok. An absent group falls back to the direct children, and a path
  // whose last step fails gives null, not the part that was found.
  const struct {
    const char* path;
    const char* group;
    const char* id;  // nullptr: not found
  } cases[] = {
      {"panel", "widgets", "group"},
      {"PANEL/ok", "widgets", "ok"},
      {"panel", "", "own"},
      {"Panel/OK", "", "own-ok"},
      {"widgets/widget", "", "group"},
      {"panel/missing", "widgets", nullptr},
      {"nothing", "widgets", nullptr},
      {"panel", "nogroup", "own"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " in " + c.group);
    const auto found = screen->FindPath(c.path, c.group);
    if (c.id == nullptr) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->ReadValue("id", ""), c.id);
    }
  }
  // An empty path answers the very node it was asked on, not a new storage for the same element.
  EXPECT_EQ(screen->FindPath("", "widgets"), screen);
}

TEST(XmlStorageText, DeclaredEncodingDecidesHowTheTextIsRead) {
  // Text without a declaration is read as UTF-8, and a byte order mark is skipped. An unknown or
  // unsuitable encoding name is read as Windows-1252 would be: byte 80 becomes the euro sign and
  // byte 81 becomes U+0081. An encoding in another processing instruction, or one without quotes,
  // has no effect.
  const struct {
    std::string text;
    const char* expected;
  } cases[] = {
      {"<t v=\"Grüße\"/>", "Grüße"},
      {"\xEF\xBB\xBF<?xml version=\"1.0\"?><t v=\"Grüße\"/>", "Grüße"},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><t v=\"Grüße\"/>", "Grüße"},
      {"<?xml version=\"1.0\" encoding=\"windows-1251\"?><t v=\"\xCF\xF0\xE8\xE2\xE5\xF2\"/>",
       "Привет"},
      {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><t v=\"\x80 caf\xE9\"/>", "€ café"},
      {"<?xml version=\"1.0\" encoding=\"no-such-page\"?><t v=\"\x80\x81\"/>", "€\xC2\x81"},
      {"<?xml version=\"1.0\" encoding=\"utf-16//TRANSLIT\"?><t v=\"\xE9\"/>", "é"},
      {"<?xml-stylesheet encoding=\"windows-1251\"?><t v=\"Grüße\"/>", "Grüße"},
      {"<?xml encoding=windows-1251?><t v=\"Grüße\"/>", "Grüße"},  // unreadable
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto storage = LoadStorageFromText(c.text);
    EXPECT_EQ(storage->ReadValue("v", ""), c.expected);
  }
  // What is read in another code page is saved as UTF-8, without the old declaration.
  const auto root = std::make_shared<TXMLStorage>();
  // Index 3 is the windows-1251 text; adding a case before it would make this check read another
  // one.
  ASSERT_TRUE(root->LoadFromText(cases[3].text));
  EXPECT_EQ(root->GetXmlText(), "<t v=\"Привет\"/>");
}

TEST(XmlStorageText, MalformedTextRaisesWhileRootOperationsAnswerFalse) {
  EXPECT_THROW(LoadStorageFromText("<a><b></a>"), XmlParseError);
  EXPECT_THROW(LoadStorageFromText("<a x=\"1></a>"), XmlParseError);
  TXMLStorage root;
  // A root object reports the same broken text as false where the free function throws, and after
  // the failed calls it still holds no document.
  EXPECT_FALSE(root.LoadFromText("<a><b></a>"));
  EXPECT_FALSE(root.LoadFromText(""));
  EXPECT_FALSE(root.LoadFromFile("no/such/file.xml"));
  EXPECT_FALSE(root.NewDocument(""));
  EXPECT_FALSE(root.GetXmlText().has_value());

  // Blank text is not an error for the free function. The storage it gives has no element behind
  // it: reads answer the default, AddChild gives null and a written value is dropped.
  const auto empty = LoadStorageFromText("  ");  // no element: an unattached storage
  EXPECT_EQ(empty->GetNodeName(), "");
  EXPECT_EQ(empty->ReadValue("a", "d"), "d");
  EXPECT_EQ(empty->GetChildCount(""), 0);
  EXPECT_EQ(empty->AddChild("c"), nullptr);
  empty->WriteValue("a", "1");
  EXPECT_EQ(empty->ReadValue("a", "d"), "d");
}

// A damaged file must not pass for a good one: a text is one document or an error.
TEST(XmlStorageText, OnlyOneWellFormedDocumentParses) {
  // A null root expects an error, a name expects that root element, and an empty name stands for
  // text that parses but holds no element.
  const struct {
    const char* what;
    std::string text;
    const char* root;  // nullptr: a parse error
  } cases[] = {
      {"two roots", "<a/><b/>", nullptr},
      {"text after the root", "<a/>junk", nullptr},
      {"text before the root", "junk<a/>", nullptr},
      {"text alone", "junk", nullptr},
      {"character data beside the root", "<a/><![CDATA[x]]>", nullptr},
      {"a reference beside the root", "&amp;<a/>", nullptr},
      {"plain", "<a/>", "a"},
      {"declaration, comments and blanks", "<?xml version=\"1.0\"?>\r\n<!-- made -->\n<a/>\n<!-- end -->\n", "a"},
      {"processing instructions", "<?style x?><a><b/></a><?tail y?>", "a"},
      {"byte order mark", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>", "a"},
      {"document type", "<!DOCTYPE a><a/>", "a"},
      {"no element at all", " <!-- nothing --> ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TXMLStorage root;
    if (c.root == nullptr) {
      EXPECT_THROW(ParseXmlText(c.text), XmlParseError);
      EXPECT_THROW(LoadStorageFromText(c.text), XmlParseError);
      EXPECT_FALSE(root.LoadFromText(c.text));
    } else {
      EXPECT_EQ(LoadStorageFromText(c.text)->GetNodeName(), c.root);
      // Text without an element is the one case where the two loaders differ: the free function
      // gives an unattached storage, while the root object answers false.
      EXPECT_EQ(root.LoadFromText(c.text), *c.root != '\0');
    }
  }
}

TEST(XmlStorageNodes, WriteContentAppendsOnlyAWholeDocument) {
  // A value that parses as one document adds its root element, and a comment beside that root is
  // dropped. Two roots, or text next to an element, do not parse, so the whole value goes in as
  // escaped text and nothing of it is lost.
  const struct {
    const char* value;
    const char* xml;
  } cases[] = {
      {"<b k=\"v\"/>", "<n><b k=\"v\"/></n>"},
      {"<!-- c --><b/>", "<n><b/></n>"},
      {"<b/><c/>", "<n>&lt;b/&gt;&lt;c/&gt;</n>"},
      {"a<b/>", "<n>a&lt;b/&gt;</n>"},
      {"<b/>z", "<n>&lt;b/&gt;z</n>"},
      {"plain", "<n>plain</n>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const auto node = LoadStorageFromText("<n/>");
    node->WriteContent(c.value);
    EXPECT_EQ(node->ReadXml(), c.xml);
  }
}

TEST(XmlStorageNodes, AttributesTextsAndContents) {
  const auto s = LoadStorageFromText(
      "<n a=\"1\" b=\"&lt;2&gt;\"><t>plain</t><m>x<i/>y</m><e/><c><![CDATA[<raw>]]></c></n>");
  ASSERT_EQ(s->GetAttributeCount(), 2);
  EXPECT_EQ(s->GetAttributeName(1), "b");
  EXPECT_EQ(s->ReadAttribute(1, ""), "<2>");
  // An index past the end is allowed: the name comes back empty and the value is the default.
  EXPECT_EQ(s->GetAttributeName(2), "");
  EXPECT_EQ(s->ReadAttribute(5, "d"), "d");
  s->WriteAttribute(0, "one");
  s->WriteValue("z", "new");
  // The attributes were a, b and z; with b gone, z moves from index 2 to index 1.
  s->DeleteValue("b");
  EXPECT_EQ(s->ReadValue("a", ""), "one");
  EXPECT_EQ(s->ReadValue("b", "gone"), "gone");
  EXPECT_EQ(s->GetAttributeName(1), "z");

  EXPECT_EQ(s->ReadChildText("t"), "plain");
  EXPECT_EQ(s->ReadChildText("absent"), std::nullopt);
  EXPECT_EQ(s->ReadChildContent("t"), "plain");
  EXPECT_EQ(s->ReadChildContent("m"), "x<i/>y");
  // An empty child gives an empty string and an absent child gives no value, so a caller can tell
  // the two apart.
  EXPECT_EQ(s->ReadChildContent("e"), "");
  // A child holding only character data gives its plain text, without the CDATA marks and without
  // escaping.
  EXPECT_EQ(s->ReadChildContent("c"), "<raw>");
  EXPECT_EQ(s->ReadChildContent("absent"), std::nullopt);

  s->WriteChildText("t", "changed");
  // Writing to a child that does not exist creates it, as the content writer does for e2 below.
  s->WriteChildText("fresh", "made");
  EXPECT_EQ(s->ReadChildText("t"), "changed");
  EXPECT_EQ(s->SelectChild("fresh")->ReadText(), "made");
  s->WriteChildContent("e", "<w k=\"v\">in</w>");
  s->WriteChildContent("e2", "not < xml");
  EXPECT_EQ(s->SelectChild("e/w")->ReadValue("k", ""), "v");
  EXPECT_EQ(s->ReadChildText("e2"), "not < xml");
  EXPECT_EQ(s->SelectChild("e")->ReadXml(), "<e><w k=\"v\">in</w></e>");
  EXPECT_EQ(s->SelectChild("e/w/..")->GetNodeName(), "e");
  // The root element has no parent element, so climbing from it gives null and not the document.
  EXPECT_EQ(s->SelectChild(".."), nullptr);
  EXPECT_EQ(s->SelectChild("e/none"), nullptr);
}

TEST(XmlStorageNodes, ChildListsStayRightAcrossChanges) {
  const auto s = LoadStorageFromText("<n><i k=\"0\"/>text<i k=\"1\"/><j/></n>");
  EXPECT_EQ(s->GetChildCount(""), 4);  // every child node, the text among them
  EXPECT_EQ(s->GetChildCount("i"), 2);
  s->AddChild("i")->WriteValue("k", "2");
  // The list for this name was already counted once, so an added child must make the cached list
  // refresh.
  EXPECT_EQ(s->GetChildCount("i"), 3);
  EXPECT_EQ(s->GetChild("i", 2)->ReadValue("k", ""), "2");

  // Removal through another storage of the same element, then the cached list of this one.
  const auto same = s->SelectChild("j/..");
  const auto first = s->GetChild("i", 0);
  same->RemoveChild(first);
  EXPECT_EQ(first->GetNodeName(), "");  // detached
  EXPECT_EQ(s->GetChildCount("i"), 2);
  EXPECT_EQ(s->GetChild("i", 0)->ReadValue("k", ""), "1");

  const auto other = LoadStorageFromText("<i k=\"copy\"><deep/></i>");
  EXPECT_TRUE(s->AppendStorage(other));
  EXPECT_FALSE(s->AppendStorage(nullptr));
  EXPECT_EQ(s->GetChildCount("i"), 3);
  // Appending stores a copy, so the storage that was passed in keeps its own element and still
  // answers its name further down.
  EXPECT_EQ(s->GetChild("i", 2)->ReadValue("k", ""), "copy");
  // The copy has to be complete before it is attached; otherwise copying would run into the child
  // it is just adding.
  EXPECT_TRUE(s->AppendStorage(s->SelectChild("j/..")));  // a copy of itself into itself
  EXPECT_EQ(s->SelectChild("n/i")->ReadValue("k", ""), "1");

  s->RemoveChild(other);  // not a child: nothing happens
  EXPECT_EQ(other->GetNodeName(), "i");
  s->SelectChild("j")->WriteContent("<w/>");
  // After the removal four nodes were left: the text, two i elements and j. The appended i and n
  // make six, and w went into j, so it does not count here.
  EXPECT_EQ(s->GetChildCount(""), 6);
}

TEST_F(XmlStorageTest, RootDocumentSavesAndLoadsWholeFiles) {
  const auto root = CreateStorage("options");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetXmlText(), "<options/>");
  std::dynamic_pointer_cast<IHierStorage>(root)->WriteChildText("Music", "Grüße & <more>");
  // The name is relative, so the file lands in the fixture's scratch folder, which is the current
  // folder during the test.
  ASSERT_TRUE(root->SaveToFile("options.xml"));
  EXPECT_EQ(testing::ReadWholeFile(Path("options.xml")),
            "<options><Music>Grüße &amp; &lt;more&gt;</Music></options>");
  TXMLStorage back;
  ASSERT_TRUE(back.LoadFromFile("options.xml"));
  EXPECT_EQ(back.ReadChildText("Music"), "Grüße & <more>");
  EXPECT_EQ(LoadStorageFromFile("options.xml")->ReadChildText("Music"), "Grüße & <more>");
  EXPECT_EQ(LoadStorageFromFile("absent.xml"), nullptr);
  // Neither save can succeed: one folder does not exist, and the other name belongs to a resource
  // and not to a file.
  EXPECT_FALSE(root->SaveToFile("missing/options.xml"));
  EXPECT_FALSE(root->SaveToFile("res:options.xml"));
  // A new document replaces the one just loaded, and nothing of the options remains.
  ASSERT_TRUE(back.NewDocument("other"));
  EXPECT_EQ(back.GetXmlText(), "<other/>");
}

}  // namespace
}  // namespace qm
