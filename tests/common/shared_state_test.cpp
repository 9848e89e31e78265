/*
 * Checks that a new context has no main form, no file system and no source folder, and lets events
 * through.
 */
#include "common/Context.h"
#include <gtest/gtest.h>

TEST(SharedState, StartsEmpty) {
    ld::Context context;
    EXPECT_EQ(context.state.MainForm, nullptr);
    EXPECT_FALSE(context.state.SuppressEvents);
    EXPECT_TRUE(context.state.SourceFolder.isEmpty());
    EXPECT_EQ(context.state.AlbumFolders[5], QString());
    EXPECT_EQ(context.services.files, nullptr);
}
