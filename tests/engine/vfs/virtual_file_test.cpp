/*
 * Checks how one path is resolved to a file in a folder, an entry in a zip pack or an entry in an
 * embedded pack. The fixture gives each test an empty folder, and the tests fill it with plain
 * files and packs and read them back through the virtual file functions. The search remembers the
 * root that answered last, so in some tests the order of the reads is part of what is checked.
 * Others cover letter case, writing and damaged packs.
 */
#include "engine/vfs/virtual_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/vfs/resource_reader.h"
#include "platform/files.h"
#include "tests/engine/vfs/zip_fixture.h"

namespace qm {
void RegisterTestPacks();  // generated from the embedded test pack

namespace {

namespace fs = std::filesystem;
using test::MakePack;
using test::ReadBytes;
using test::WriteBytes;

// The marker keeps a file that cannot be opened apart from an empty one.
std::string Text(std::string_view path) { return ReadVirtualFile(path).value_or("<nil>"); }

// Each test works in its own folder, named after it, under one current folder; the data
// paths are relative to that current folder, as the game's are.
class VirtualFileTest : public ::testing::Test {
 protected:
  // root_ is a relative path, so the current folder must be changed before root_ is cleared and
  // made. Clearing it at the start removes what an earlier run left, since TearDown deletes
  // nothing.
  void SetUp() override {
    base_ = fs::path(QM_TEST_BINARY_DIR) / "vfs_tree";
    fs::create_directories(base_);
    previous_ = fs::current_path();
    fs::current_path(base_);
    root_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::current_path(previous_); }

  // `relative` is under the test's folder, with "/".
  void Write(const std::string& relative, const std::string& bytes) {
    const fs::path path = fs::path(root_) / relative;
    fs::create_directories(path.parent_path());
    WriteBytes(path.string(), bytes);
  }
  void Pack(const std::string& relative, const std::vector<test::TPackEntry>& entries) {
    const fs::path path = fs::path(root_) / relative;
    fs::create_directories(path.parent_path());
    MakePack(path.string(), entries);
  }
  // The data path of `relative`, under the test's folder.
  std::string Data(const std::string& relative) const { return root_ + "\\" + relative; }

  fs::path base_;
  fs::path previous_;
  std::string root_;
};

TEST_F(VirtualFileTest, FoldersAndPacksAnswerTheSamePathForms) {
  Write("data/readme.txt", "folder readme");
  Pack("data/ui.qpk", {{"Button.PNG", "button", true}, {"Fonts/Big.fnt", "big font", false}});
  Pack("data/sounds", {{"click.wav", "click"}});  // a pack named like the folder itself
  struct Case {
    std::string path;
    std::string text;
  };
  // The rows mix both separators and change the letter case of entry names. The pack "ui.qpk" is
  // addressed as if it were a folder called "ui".
  const std::vector<Case> cases = {
      {Data("data\\readme.txt"), "folder readme"},
      {root_ + "/data/readme.txt", "folder readme"},
      {root_ + "/data\\readme.txt", "folder readme"},
      {Data("data\\ui\\button.png"), "button"},
      {root_ + "/data/ui/fonts/BIG.FNT", "big font"},
      {Data("data\\sounds\\click.wav"), "click"},
      {Data("data\\ui\\missing.png"), "<nil>"},
      {Data("nothing\\at\\all.txt"), "<nil>"},
      {Data("data"), "<nil>"},  // a folder is not a file
  };
  for (const Case& test : cases) EXPECT_EQ(Text(test.path), test.text) << test.path;
}

// A root is a folder, else the file named like it, else that name plus ".qpk"; a file that is
// there but is no zip stands for nothing, whatever pack lies beside it.
TEST_F(VirtualFileTest, RootsAreFoldersOrPacksNamedLikeThem) {
  Write("folder/ui/button.png", "from the folder");
  Pack("folder/ui.qpk", {{"button.png", "from the pack beside the folder"}});
  Pack("pack/ui.qpk", {{"button.png", "from the pack"}});
  Pack("named/ui", {{"button.png", "from the pack named like the root"}});
  Write("junk/ui", "no zip at all");
  Pack("junk/ui.qpk", {{"button.png", "from the pack beside the junk"}});
  struct Case {
    const char* what;
    std::string root;
    TResourceReader::Kind kind;
    std::string text;
  };
  using Kind = TResourceReader::Kind;
  const Case cases[] = {
      {"folder", Data("folder\\ui"), Kind::Folder, "from the folder"},
      {"pack", Data("pack\\ui"), Kind::Zip, "from the pack"},
      {"pack named like the root", Data("named\\ui\\"), Kind::Zip, "from the pack named like the root"},
      {"non-zip file beside a pack", Data("junk\\ui"), Kind::None, "<nil>"},
      {"missing", Data("missing\\ui"), Kind::None, "<nil>"},
  };
  for (const Case& test : cases) {
    TResourceReader reader(test.root);
    EXPECT_EQ(reader.kind(), test.kind) << test.what;
    const auto stream = reader.OpenFile("button.png");
    EXPECT_EQ(stream ? ReadStreamText(stream.get()) : "<nil>", test.text) << test.what;
    // The same file is read again by its full path, so the search has to settle on the same root
    // as the reader. One root already ends with a backslash and gets no second one.
    EXPECT_EQ(Text(test.root + (test.root.back() == '\\' ? "" : "\\") + "button.png"), test.text)
        << test.what << " through the search";
  }
}

TEST_F(VirtualFileTest, BareNameIsLookedForInTheCurrentFolder) {
  // Written straight into the shared current folder, not under root_, because the path to be read
  // has no folder part.
  WriteBytes("vfs_bare_name_probe.txt", "bare");
  EXPECT_EQ(Text("vfs_bare_name_probe.txt"), "bare");
  EXPECT_EQ(Text("vfs_absent_probe.txt"), "<nil>");
}

TEST_F(VirtualFileTest, AppPathIsTheProgramFolder) {
  WriteBytes(platform::ExecutableFolder() + "vfs_apppath_probe.txt", "beside the program");
  // The mark may be followed directly by the file name or by a separator; both lead to the same
  // file.
  EXPECT_EQ(Text("%apppath%vfs_apppath_probe.txt"), "beside the program");
  EXPECT_EQ(Text("%apppath%/vfs_apppath_probe.txt"), "beside the program");
}

// The root that answered last is asked first, so it wins over a folder deeper in the walk;
// a file it does not hold is still found by the walk.
TEST_F(VirtualFileTest, LastRootIsAskedFirstWithoutHidingOtherRoots) {
  Pack("data/ui.qpk", {{"a.txt", "a from the pack"}});
  // This read makes the pack the root that answered last, before the folder of the same name
  // exists.
  EXPECT_EQ(Text(Data("data\\ui\\a.txt")), "a from the pack");
  Write("data/ui/a.txt", "a from the folder");
  Write("data/ui/b.txt", "b from the folder");
  EXPECT_EQ(Text(Data("data\\ui\\a.txt")), "a from the pack");
  // The pack has no b.txt, so the walk goes on to the folder, which then becomes the last root.
  // That is why the next read of a.txt gives a different text than the one before.
  EXPECT_EQ(Text(Data("data\\ui\\b.txt")), "b from the folder");
  EXPECT_EQ(Text(Data("data\\ui\\a.txt")), "a from the folder") << "the folder answered last";
}

// After the first read the remembered root is "data", which holds no folder "ui". The search must
// not stop there but go on to the pack, and afterwards find its way back to the plain file.
TEST_F(VirtualFileTest, PackFileIsFoundAfterAReadFromTheFolderAboveIt) {
  Write("data/other.txt", "other");
  Pack("data/ui.qpk", {{"button.png", "button"}});
  EXPECT_EQ(Text(Data("data\\other.txt")), "other");
  EXPECT_EQ(Text(Data("data\\ui\\button.png")), "button");
  EXPECT_EQ(Text(Data("data\\other.txt")), "other");
}

TEST_F(VirtualFileTest, FoldersFilesAndPacksIgnoreLetterCase) {
  Write("Data/Levels/Level01.xml", "<level/>");
  Pack("Data/Music.QPK", {{"Theme.ogg", "theme"}});
  EXPECT_EQ(Text(Data("data\\levels\\LEVEL01.XML")), "<level/>");
  EXPECT_EQ(Text(Data("DATA\\music\\theme.OGG")), "theme");
  EXPECT_TRUE(DirectoryExists(Data("data\\LEVELS")));
  EXPECT_TRUE(DirectoryExists(root_ + "/Data/Levels/"));
  // A file is not a folder, even when its name matches.
  EXPECT_FALSE(DirectoryExists(Data("data\\levels\\level01.xml")));
  EXPECT_FALSE(DirectoryExists(Data("data\\sounds")));
}

TEST_F(VirtualFileTest, WritingMakesPlainFilesOnly) {
  // Embedded packs cannot be written to, and the "res:" prefix is recognised in either letter
  // case.
  EXPECT_EQ(OpenVirtualFile("res:testpack\\new.txt", false), nullptr);
  EXPECT_EQ(OpenVirtualFile("RES:elsewhere/new.txt", false), nullptr);
  EXPECT_EQ(OpenVirtualFile(Data("missing\\new.txt"), false), nullptr) << "no folders are made";

  Write("Out/Existing.TXT", "old");
  // The first path differs from the file on disk only in letter case and must reach that file. The
  // second names a new file in a folder spelled differently, which must not lead to a second
  // folder.
  for (const auto& [path, bytes] : {std::pair{Data("out\\existing.txt"), "new"},
                                    std::pair{root_ + "/OUT/Fresh.txt", "fresh"}}) {
    // The stream is destroyed at the end of each round, so both files are closed before they are
    // listed and read.
    auto stream = OpenVirtualFile(path, false);
    ASSERT_NE(stream, nullptr) << path;
    stream->Write(bytes, std::string_view(bytes).size());
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(root_) / "Out")) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no particular order, so the names are sorted before the comparison.
  // Exactly two names show that "existing.txt" was not made beside "Existing.TXT".
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Existing.TXT", "Fresh.txt"}));
  EXPECT_EQ(ReadBytes(root_ + "/Out/Existing.TXT"), "new");
}

TEST_F(VirtualFileTest, EmbeddedPacksAreReadByName) {
  // The pack has to be registered before its name can be found.
  RegisterTestPacks();
  EXPECT_EQ(Text("res:testpack\\Readme.txt"), "Embedded readme\n");
  EXPECT_EQ(Text("RES:TestPack/sub/INNER.txt"), "Inner text of the embedded pack\n");
  EXPECT_EQ(Text("res:testpack\\absent.txt"), "<nil>");
  EXPECT_EQ(Text("res:otherpack\\Readme.txt"), "<nil>");
}

TEST_F(VirtualFileTest, DamagedPacksGiveNilAndLeaveTheRestWorking) {
  Write("data/garbage.qpk", std::string(300, 'x'));
  // A stored entry that declares more bytes than the pack holds after it.
  std::string cut = MakePack(root_ + "/data/cut.qpk", {{"whole.txt", std::string(4000, 'w')},
                                                       {"cut.txt", std::string(4000, 'c'), false}});
  // This size is smaller than the whole pack, so comparing it with the pack's length alone would
  // not reveal the damage. The entry's data starts behind a local header of 30 bytes and a name of
  // 7, at offset 37 or later, so its end lies at least 27 bytes past the end of the pack.
  const auto declared = static_cast<std::uint32_t>(cut.size() - 10);
  test::SetDeclaredSizes(cut, "cut.txt", declared, declared);
  // The changed bytes replace the intact pack before anything has been read from it.
  Write("data/cut.qpk", cut);
  test::AddFuzzSeed("cut.qpk", cut);

  EXPECT_EQ(Text(Data("data\\garbage\\a.txt")), "<nil>");
  EXPECT_EQ(Text(Data("data\\cut\\cut.txt")), "<nil>");
  // Damage to one entry does not spoil the others in the same pack.
  EXPECT_EQ(Text(Data("data\\cut\\whole.txt")), std::string(4000, 'w'));
  Write("data/fine.txt", "fine");
  EXPECT_EQ(Text(Data("data\\fine.txt")), "fine");
  // A null stream reads as empty text, so a caller may pass on the result of a failed open.
  EXPECT_EQ(ReadStreamText(nullptr), "");
}

}  // namespace
}  // namespace qm
