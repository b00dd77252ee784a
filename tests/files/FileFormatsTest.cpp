/*
 * Checks the format table CFileFormats::entry for every view and kind: extension, initial name,
 * dialog strings, and read and write error texts. messageFor must give the read text for a read
 * failure, the write text for a write failure and an empty string on success. withExtension must
 * add an extension only when the path does not already contain it.
 */
#include "files/FileFormats.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileFormats, EachViewHasItsExtensionsAndMessages)
{
    using F = CFileFormats;
    struct Case {
        F::View view;
        F::Kind kind;
        std::string extension, initialName, readError, writeError;
    };
    // One row per view and kind; the texts differ only in spaces and exclamation marks, so each is
    // compared exactly.
    const Case cases[] = {
        {F::View2x4, F::Preset, ".dia24", "*.dia24", "  File read Error!  ", "MusicFile Write Error"},
        {F::View2x6, F::Preset, ".dia26", "*.dia26", "File read Error", "MusicFile Write Error"},
        {F::View3x6, F::Preset, ".dia36", "*.dia36", "File read Error", "MusicFile Write Error"},
        {F::View4x8, F::Preset, ".dia1", "", "File read Error!", "MusicFile Write Error!"},
        {F::View2x4, F::Data, ".dat24", "*.dat24", "  File read Error!  ", "MusicFile Write Error"},
        {F::View2x6, F::Data, ".dat26", "*.dat26", "File read Error", "MusicFile Write Error"},
        {F::View3x6, F::Data, ".dat36", "*.dat36", "File read Error", "MusicFile Write Error"},
        {F::View4x8, F::Data, ".add", "*.add", "File read Error!", "File Write Error!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.extension);
        const F::Entry &e = F::entry(c.view, c.kind);
        EXPECT_EQ(e.extension, c.extension);
        EXPECT_EQ(e.initialName, c.initialName);
        EXPECT_EQ(e.readError, c.readError);
        EXPECT_EQ(e.writeError, c.writeError);
        // An early end stands for a read failure and WriteFailed for a write failure; the offset
        // and detail given do not change the text.
        const CFileResult ends = CFileResult::failure(CFileResult::EndsEarly, 10, "x");
        const CFileResult fails = CFileResult::failure(CFileResult::WriteFailed, 0, "x");
        EXPECT_EQ(F::messageFor(c.view, c.kind, ends), c.readError);
        EXPECT_EQ(F::messageFor(c.view, c.kind, fails), c.writeError);
        EXPECT_EQ(F::messageFor(c.view, c.kind, CFileResult::success()), "");
    }
    // The open, save and default strings are checked for the 4x8 preset row only, with one other
    // row's open filter for contrast.
    EXPECT_STREQ(F::entry(F::View4x8, F::Preset).openFilter, ".dia1;*.qx48");
    EXPECT_STREQ(F::entry(F::View4x8, F::Preset).saveFilter, "*.dia1");
    EXPECT_STREQ(F::entry(F::View4x8, F::Preset).defaultExt, "*DEM");
    EXPECT_STREQ(F::entry(F::View2x6, F::Preset).openFilter, "All files");
}

TEST(FileFormats, ExtensionIsAppendedOnlyWhenThePathLacksIt)
{
    struct Case {
        std::string path, extension, expected;
    };
    // Containment is a plain, case-sensitive substring test: "club.dia2" lacks ".dia26" and gets
    // it appended, and so does "club.DIA26".
    const Case cases[] = {
        {"C:\\Shows\\club", ".dia26", "C:\\Shows\\club.dia26"},
        {"C:\\Shows\\club.dia26", ".dia26", "C:\\Shows\\club.dia26"},
        {"club.dia26.bak", ".dia26", "club.dia26.bak"},     // contained before a further suffix
        {"old.dia26\\club", ".dia26", "old.dia26\\club"},   // contained anywhere, as the views test it
        {"club.dia2", ".dia26", "club.dia2.dia26"},
        {"club.dia24", ".dia26", "club.dia24.dia26"},
        {"club.DIA26", ".dia26", "club.DIA26.dia26"},       // compared as typed
        {"all", ".add", "all.add"},
        {"show", ".dia1", "show.dia1"},
        {"show.dia1", ".dia1", "show.dia1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CFileFormats::withExtension(c.path, c.extension), c.expected) << c.path;
}

} // namespace
