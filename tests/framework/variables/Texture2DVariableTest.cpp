/*
 * Saves and loads a picture variable backed by one PNG file, in a folder made fresh for each test
 * of the fixture and removed after it. Tests write bytes by hand or through SetValue, then compare
 * the file with what Value returns. Loading happens on a read after construction, tells listeners
 * and leaves the file as it was; unusable bytes give the default.
 */
#include "framework/variables/Texture2DVariable.hpp"

#include "support/LogCapture.hpp"
#include "support/LogChannels.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Enough of a PNG for its header: signature, then the IHDR chunk with the size.
std::vector<std::uint8_t> Png(std::uint8_t width, std::uint8_t height, std::uint8_t marker = 0) {
    // Width and height are the low bytes of big-endian four-byte numbers at indexes 16 and 20, so
    // sizes reach 255. The marker is the last byte and lets two pictures of equal size differ when
    // compared.
    return {0x89, 'P', 'N',   'G', '\r', '\n', 0x1A,   '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',   0,
            0,    0,   width, 0,   0,    0,    height, 8,    6, 0, 0, 0,  0xA, 0xB, 0xC, marker};
}

std::vector<std::uint8_t> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class Texture2DVariableTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) /
                 ("texture-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted run may have left, because one test counts the files in the
        // folder.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_F(Texture2DVariableTest, APictureSetIsSavedWholeAndReadBackOnTheNextRun) {
    Texture2DVariable picture(folder, "profile.png");
    int told = 0;
    picture.Subscribe([&told] { ++told; });
    picture.SetValue(Texture2D::FromPng(Png(3, 2)));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Bytes(picture.FilePath()), Png(3, 2));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "no temporary file is left";

    Texture2DVariable nextRun(folder, "profile.png");
    const auto& loaded = nextRun.Value();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Width(), 3);
    EXPECT_EQ(loaded->Height(), 2);
}

TEST_F(Texture2DVariableTest, LoadingNeverRewritesTheStoredPicture) {
    const fs::path path = folder / "profile.png";
    Write(path, Png(4, 4, 0x77));
    // A day-old time makes a rewrite visible even where file times are coarse; a fresh one could
    // match by chance.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(path, old);

    Texture2DVariable picture(folder, "profile.png");
    int told = 0;
    picture.Subscribe([&told] { ++told; });
    ASSERT_NE(picture.Value(), nullptr);
    EXPECT_EQ(told, 1) << "a load is a change listeners hear of";
    EXPECT_EQ(fs::last_write_time(path), old);
    EXPECT_EQ(Bytes(path), Png(4, 4, 0x77));
}

TEST_F(Texture2DVariableTest, AFileThatIsNoPictureIsLeftAloneAndTheDefaultShows) {
    const fs::path path = folder / "profile.png";
    const std::vector<std::uint8_t> damaged = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    Write(path, damaged);
    const auto fallback = Texture2D::FromPng(Png(1, 1));

    Texture2DVariable picture(folder, "profile.png", fallback);
    // Must be in place before Value is called, since the load and its one log line come with that
    // call.
    OpenLogChannels channels{{"Core"}, LogLevel::Warn};
    LogCapture log;
    EXPECT_EQ(picture.Value(), fallback);
    EXPECT_EQ(Bytes(path), damaged);
    EXPECT_EQ(log.TakeLines().size(), 1u);
}

TEST_F(Texture2DVariableTest, TheDefaultOrNoPictureIsNeverWritten) {
    const auto fallback = Texture2D::FromPng(Png(1, 1));
    Texture2DVariable picture(folder, "profile.png", fallback);
    picture.SetValue(fallback);
    picture.SetValue(nullptr);
    EXPECT_FALSE(fs::exists(picture.FilePath()));
    // After null is stored, reading gives the fallback and not null.
    EXPECT_EQ(picture.Value(), fallback);
}

TEST(Texture2DTest, OnlyPngBytesMakeAPicture) {
    EXPECT_EQ(Texture2D::FromPng({}), nullptr);
    std::vector<std::uint8_t> zeroWide = Png(0, 5);
    EXPECT_EQ(Texture2D::FromPng(zeroWide), nullptr);
    std::vector<std::uint8_t> wrongChunk = Png(2, 2);
    // Index 12 holds the first letter of the chunk type; the signature before it stays valid, so
    // the refusal must come from the chunk.
    wrongChunk[12] = 'X';
    EXPECT_EQ(Texture2D::FromPng(wrongChunk), nullptr);
}

} // namespace
