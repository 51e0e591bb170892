/*
 * Wraps a real folder in a temporary directory and counts how often a sync asks the browser for a
 * lasting copy. The outcome of a copy arrives later through persisted, so a sync reports the last
 * outcome known, not that of the copy it has just asked for. Before the first outcome a sync
 * reports success.
 */
#include "hosts/web/SyncedFolder.h"

#include <gtest/gtest.h>

#include "../../save/TempFolder.h"
#include "hosts/storage/PosixFolder.h"

namespace rt {
namespace {

TEST(SyncedFolder, EverySyncHandsTheFolderOnAndReportsTheBrowsersLastAnswer) {
    TempFolder tmp;
    int asked = 0;
    SyncedFolder folder(PosixFolder::create(tmp.path()), [&] { ++asked; });
    std::unique_ptr<File> f;
    ASSERT_EQ(folder.open("ravu_prim", PrivateFolder::Mode::Replace, f), IoError::None);
    std::size_t put = 0;
    ASSERT_EQ(f->write("abc", 3, put), IoError::None);
    EXPECT_EQ(f->sync(), IoError::None);
    EXPECT_EQ(folder.syncFolder(), IoError::None);
    EXPECT_EQ(asked, 2);

    // IndexedDB refused the last copy: the next syncs say so, until a copy lands again.
    folder.persisted(false);
    // The local file is in order here. The error is the refused copy, and it comes back from file
    // and folder alike.
    EXPECT_EQ(f->sync(), IoError::Io);
    EXPECT_EQ(folder.syncFolder(), IoError::Io);
    EXPECT_EQ(asked, 4);  // and still ask for a copy
    folder.persisted(true);
    EXPECT_EQ(f->sync(), IoError::None);
    EXPECT_EQ(f->close(), IoError::None);
    EXPECT_TRUE(tmp.exists("ravu_prim"));
}

TEST(SyncedFolder, AFailingLocalStepIsReportedWithoutAskingForACopy) {
    TempFolder tmp;
    int asked = 0;
    SyncedFolder folder(PosixFolder::create(tmp.path()), [&] { ++asked; });
    std::unique_ptr<File> f;
    EXPECT_EQ(folder.open("missing", PrivateFolder::Mode::Read, f), IoError::NotFound);
    EXPECT_EQ(folder.rename("missing", "other"), IoError::NotFound);
    EXPECT_EQ(asked, 0);
}

}  // namespace
}  // namespace rt
