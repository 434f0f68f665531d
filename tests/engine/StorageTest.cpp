/*
 * Covers what the engine keeps or reads outside the scene: saved settings, file lookup and the
 * audio call record. Settings live in memory until flush writes them, and reload drops the memory
 * copy and reads the file again, which stands in for a restart. The tests put files straight on
 * disk to set up bad or layered content. Failures show up as default or empty values plus a log
 * entry, so many tests check both.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/core/BoundedRecord.h"
#include "tests/support/EngineTest.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

class StorageTest : public EngineTest {
 protected:
  UserDefault* store = UserDefault::getInstance();
  FileUtils* files = FileUtils::getInstance();

  // Binary mode keeps the bytes as given. The stream closes when the function returns, so the file
  // is complete before the caller reloads it.
  void writeRaw(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  std::string settingsPath() const { return writablePath() + UserDefault::FILE_NAME; }
};

// "unflushed" is set after the flush, so reload must lose it and the read falls back to -1. Where
// a stored value is expected, the default differs from it or is left out, so a lost key cannot
// pass.
TEST_F(StorageTest, SettingsSurviveARestartOnlyOnceFlushed) {
  store->setBoolForKey("music", false);
  store->setIntegerForKey("selectTheme", 5003);
  store->setFloatForKey("volume", 0.6f);
  store->setStringForKey("name", "玩家");
  ASSERT_TRUE(store->flush());
  store->setIntegerForKey("unflushed", 1);
  store->reload();
  EXPECT_FALSE(store->getBoolForKey("music", true));
  EXPECT_EQ(store->getIntegerForKey("selectTheme"), 5003);
  EXPECT_FLOAT_EQ(store->getFloatForKey("volume"), 0.6f);
  EXPECT_EQ(store->getStringForKey("name"), "玩家");
  EXPECT_EQ(store->getIntegerForKey("unflushed", -1), -1);
  EXPECT_EQ(store->getIntegerForKey("absent", 42), 42);
}

// Equal inode numbers would mean that the file was rewritten in place. Replacing it by rename
// means a crash during the write leaves the old settings whole.
TEST_F(StorageTest, FlushReplacesTheFileByRenameAndLeavesNoTemporary) {
  store->setIntegerForKey("a", 1);
  ASSERT_TRUE(store->flush());
  struct stat before {};
  ASSERT_EQ(stat(settingsPath().c_str(), &before), 0);
  store->setIntegerForKey("a", 2);
  ASSERT_TRUE(store->flush());
  struct stat after {};
  ASSERT_EQ(stat(settingsPath().c_str(), &after), 0);
  EXPECT_NE(before.st_ino, after.st_ino);  // a new file took the name
  EXPECT_FALSE(fs::exists(settingsPath() + ".tmp"));
}

TEST_F(StorageTest, AFailedFlushKeepsTheOldFile) {
  store->setIntegerForKey("a", 1);
  ASSERT_TRUE(store->flush());
  // A directory with the temporary's name makes opening it for writing fail, whatever the user's
  // rights.
  fs::create_directory(settingsPath() + ".tmp");  // the temporary cannot be written
  store->setIntegerForKey("a", 2);
  EXPECT_FALSE(store->flush());
  EXPECT_TRUE(logs->contains("flush failed"));
  fs::remove(settingsPath() + ".tmp");
  // Memory still holds 2 after the failed flush; reloading shows that the disk kept 1.
  store->reload();
  EXPECT_EQ(store->getIntegerForKey("a"), 1);
}

TEST_F(StorageTest, MalformedOrForeignSettingsFilesStartEmpty) {
  // A cut-off object, a root that is not an object, bytes that are not text, and an empty file.
  for (const std::string text : {"{\"a\": 1,", "[1, 2]", "\xff\xfe garbage", ""}) {
    writeRaw(settingsPath(), text);
    store->reload();
    EXPECT_EQ(store->getIntegerForKey("a", 7), 7) << text;
    EXPECT_TRUE(logs->contains("malformed settings")) << text;
    // Otherwise the entry from one pass would satisfy the check in the next.
    logs->clear();
  }
  // Values of the wrong type read as the default.
  writeRaw(settingsPath(), R"({"n": "12", "s": 3, "b": "yes", "big": 99999999999})");
  // The file itself is well formed here, so each key falls back alone. 99999999999 is a number but
  // does not fit a 32-bit integer, and it must not come back cut short.
  store->reload();
  EXPECT_EQ(store->getIntegerForKey("n", -1), -1);
  EXPECT_EQ(store->getStringForKey("s", "d"), "d");
  EXPECT_TRUE(store->getBoolForKey("b", true));
  EXPECT_EQ(store->getIntegerForKey("big", -1), -1);
}

// The same name exists in several layers, each with different text, so the text read tells which
// layer won: virtual files first, then search paths, then the root. "hd" is taken relative to the
// root, and removing the virtual file uncovers the one beneath it.
TEST_F(StorageTest, FilesResolveThroughVirtualFilesSearchPathsAndRoot) {
  const std::string root = writablePath() + "res/";
  fs::create_directories(root + "hd/common");
  fs::create_directories(root + "common");
  writeRaw(root + "common/a.txt", "root");
  writeRaw(root + "hd/common/a.txt", "hd");
  files->setDefaultResourceRootPath(root);
  EXPECT_EQ(files->getStringFromFile("common/a.txt"), "root");
  files->addSearchPath("hd");
  EXPECT_EQ(files->getStringFromFile("common/a.txt"), "hd");
  EXPECT_EQ(files->fullPathForFilename("common/a.txt"), root + "hd/common/a.txt");
  files->addVirtualFile("common/a.txt", "virtual");
  EXPECT_EQ(files->getStringFromFile("common/a.txt"), "virtual");
  EXPECT_TRUE(files->isFileExist("common/a.txt"));
  files->removeVirtualFile("common/a.txt");
  EXPECT_EQ(files->getStringFromFile("common/a.txt"), "hd");
}

TEST_F(StorageTest, AMissingFileIsLoggedAndReadsEmpty) {
  EXPECT_FALSE(files->isFileExist("nowhere/none.json"));
  EXPECT_EQ(files->fullPathForFilename("nowhere/none.json"), "");
  EXPECT_EQ(files->getStringFromFile("nowhere/none.json"), "");
  EXPECT_TRUE(files->getDataFromFile("").empty());
  // Four calls above fail to find a file, yet only two entries are expected, so not every failed
  // lookup is logged.
  EXPECT_EQ(logs->count("file not found"), 2u);
}

TEST_F(StorageTest, AudioRecordsCallsAndKeepsWhatIsHeard) {
  AudioEngine* audio = AudioEngine::getInstance();
  audio->setEffectsVolume(1.0f);
  audio->setBackgroundMusicVolume(0.6f);
  audio->playBackgroundMusic("audio/music/hall.mp3", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  EXPECT_EQ(audio->getCurrentMusic(), "audio/music/hall.mp3");
  const unsigned a = audio->playEffect("audio/effect/click.mp3");
  const unsigned b = audio->playEffect("audio/effect/clock.mp3", true);
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  EXPECT_TRUE(audio->isEffectLooping(b));
  audio->stopEffect(b);
  EXPECT_FALSE(audio->isEffectLooping(b));
  audio->stopBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  // Out of range on purpose: the volume is held at 1.
  audio->setBackgroundMusicVolume(3.f);
  EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.f);

  const auto& calls = audio->getCalls();
  // Two volumes, the music, two effects, two stops and the last volume make eight. The queries in
  // between add nothing.
  ASSERT_EQ(calls.size(), 8u);
  EXPECT_EQ(calls[0].op, "setEffectsVolume");
  EXPECT_EQ(calls[1].value, 0.6f);
  EXPECT_TRUE(calls[2].loop);
  EXPECT_EQ(calls[4].id, b);
  EXPECT_EQ(audio->countCalls("playEffect"), 2u);
}

// A long session plays effects for hours: the record keeps only the newest.
TEST_F(StorageTest, AudioRecordStaysBoundedAndKeepsTheNewest) {
  AudioEngine* audio = AudioEngine::getInstance();
  // Enough to pass the limit several times, and not a multiple of it, so the end does not fall
  // exactly on a trim.
  const size_t plays = kMaxRecord * 3 + 5;
  unsigned last = 0;
  for (size_t i = 0; i < plays; ++i) last = audio->playEffect("audio/effect/" + std::to_string(i) + ".mp3");
  EXPECT_LE(audio->getCalls().size(), kMaxRecord);
  // The lower bound leaves room for dropping old entries in blocks, but not for emptying the
  // record.
  EXPECT_GE(audio->getCalls().size(), kMaxRecord / 2);
  EXPECT_EQ(audio->getCalls().back().file, "audio/effect/" + std::to_string(plays - 1) + ".mp3");
  EXPECT_EQ(audio->getCalls().back().id, last);
}

}  // namespace
}  // namespace eng::test
