/*
 * Tests CUnitStateFile by saving and loading a CUnitState through a file in the temp directory.
 * The fixture gives each test its own path and removes the file afterwards. Its fill helper uses
 * write frames to move a unit's memory away from the factory state. The tests cover a full round
 * trip, damaged or missing files that must fail with an error and leave the target state as it
 * was, gains rebased when the file is loaded under another layout, and a save into a directory
 * that does not exist.
 */
#include "UnitStateFile.h"
#include "UnitTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

using namespace UnitTestSupport;

namespace {

class UnitStateFileTest : public ::testing::Test {
protected:
    std::string path;

    void SetUp() override
    {
        // The test name and the process id are both built into the file name, so different tests
        // and concurrent processes never share a file.
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = (std::filesystem::temp_directory_path()
                / (std::string("corvane-unit-") + info->name() + "-" + std::to_string(::getpid()) + ".state"))
                   .string();
    }
    // The result of remove is ignored, so a test that has already deleted the file still tears
    // down without trouble.
    void TearDown() override { std::remove(path.c_str()); }

    /// A unit whose memory differs from the factory state everywhere the file keeps.
    static void fill(CUnitEngine &engine)
    {
        answerTo(engine, write(3, 3, 0x00, 0, std::vector<uint8_t>(15, 'x')));
        std::vector<uint8_t> image(96);
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<uint8_t>(i * 7);
        answerTo(engine, write(3, 1, 2, 0, image));
        // Writes the name to program 30, output 7, parameter 9; the round-trip test expects its
        // first byte 'L' at byte 72 of that output image.
        answerTo(engine, write(30, 2, 7, 9, {'L', 'a', 's', 't', ' ', 'o', 'n', 'e'}));
        answerTo(engine, write(0, 2, 0, 6, {0, 1, 0x10, 0x04, 9, 0, 0x0F, 0}));
        answerTo(engine, write(0, 3, 0x10, 0, std::vector<uint8_t>(80, 'i')));
        answerTo(engine, write(0, 3, 0x14, 0, {1}));
        answerTo(engine, write(0, 3, 0x16, 0, {44}));
        // The generator is written twice; the second frame's bytes 0x20, 0x03 form the
        // little-endian word 0x0320 = 800, which the round trip checks as generatorFreq.
        answerTo(engine, write(0, 3, 0x01, 0, std::vector<uint8_t>(8, 3)));
        answerTo(engine, write(0, 3, 0x01, 0, {2, 0x20, 0x03, 0, 0, 0, 0, 0}));
    }
};

} // namespace

TEST_F(UnitStateFileTest, RoundTripKeepsEveryProgramAndSetting)
{
    CUnitEngine engine;
    fill(engine);
    ASSERT_TRUE(CUnitStateFile::save(engine.state(), path));
    EXPECT_EQ(static_cast<int>(std::filesystem::file_size(path)), CUnitStateFile::fileSize());

    CUnitState loaded;
    // This guard makes sure the loaded state starts out different, so the later sameContent result
    // can only come from the load.
    ASSERT_FALSE(loaded.sameContent(engine.state()));
    ASSERT_TRUE(CUnitStateFile::load(loaded, path));
    EXPECT_TRUE(loaded.sameContent(engine.state()));
    EXPECT_EQ(loaded.generatorFreq, 800);
    EXPECT_EQ(loaded.program(30).outputs[7][72], 'L');
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(UnitStateFileTest, UnreadableFilesLeaveTheStateAlone)
{
    CUnitEngine engine;
    fill(engine);
    ASSERT_TRUE(CUnitStateFile::save(engine.state(), path));
    const auto good = std::filesystem::file_size(path);

    struct Case {
        const char *what;
        std::function<void()> damage;
    } cases[] = {
        {"truncated", [&] { std::filesystem::resize_file(path, good - 1); }},
        {"one byte too long", [&] { std::ofstream(path, std::ios::app | std::ios::binary) << 'x'; }},
        {"wrong tag", [&] {
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             f.write("XXUNITS1", 8);
         }},
        {"missing", [&] { std::remove(path.c_str()); }},
    };
    for (const Case &c : cases) {
        // The file is saved again for each case, because the case before it damaged or removed the
        // file.
        ASSERT_TRUE(CUnitStateFile::save(engine.state(), path));
        c.damage();
        CUnitState state;
        // A copy of the factory state, so a failed load can be shown to have changed nothing.
        const CUnitState factory = state;
        std::string error;
        EXPECT_FALSE(CUnitStateFile::load(state, path, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_TRUE(state.sameContent(factory)) << c.what;
    }
}

TEST_F(UnitStateFileTest, LoadingUnderAnotherLayoutKeepsGainsInDecibels)
{
    CUnitState big(0x48); // gains travel with +700
    ASSERT_TRUE(CUnitStateFile::save(big, path));
    CUnitState small(0x24); // +740
    ASSERT_TRUE(CUnitStateFile::load(small, path));
    // The gain code 400 was saved as 400 + 700 under 0x48 and comes back as 400 + 740 under 0x24,
    // so the code itself is kept.
    EXPECT_EQ(CUnitProgram::word(&small.current().inputs[0][66]), 400 + 740);
    EXPECT_EQ(CUnitProgram::word(&small.program(9).outputs[5][50]), 400 + 740);
    EXPECT_EQ(small.layoutCode(), 0x24);
}

TEST_F(UnitStateFileTest, SaveToAMissingDirectoryFails)
{
    std::string error;
    // The directory does not exist, so save must return false and fill in the error text.
    EXPECT_FALSE(CUnitStateFile::save(CUnitState(), "/nonexistent-dir/unit.state", &error));
    EXPECT_FALSE(error.empty());
}
