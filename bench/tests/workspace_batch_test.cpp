// The benchmark's workspace batch file: an entry per picture and type, in
// the order the tool converts them, with paths written as XML text.
#include "workspace_batch.h"

#include <gtest/gtest.h>

#include "fixture_images.h"
#include "temp_dir.h"

// Two pictures times the two batch types make four entries, so the last output is picture 1 with
// the last type. The find offsets check the order: every type for one picture before the next
// picture. Only &, " and < are escaped.
TEST(WorkspaceBatch, EveryPictureGetsEveryTypeInTurnWithEscapedPaths) {
    TempDir dir;
    const std::string folder = dir.Path().string();
    WorkspaceBatch batch;
    ASSERT_TRUE(WriteWorkspaceBatch({"a&b\".png", "c<d.png"}, folder, &batch));
    EXPECT_EQ(batch.entries, 2 * BatchTypes().size());
    EXPECT_EQ(batch.lastOutput, folder + "/batch_1_3dc_x.ktx");
    const std::string text = ReadFileBytes(batch.xmlPath);
    EXPECT_EQ(text.rfind("<Header tool=\"Vostrel\" version=\"0.01.00\" "
                         "guid=\"72659ff8-aa3f-4b50-95ad-176be895b937\">\n",
                         0),
              0u)
        << text;
    const size_t first = text.find("source=\"a&amp;b&quot;.png\" destination=\"" + folder +
                                   "/batch_0_etc1_rgb8.ktx\" compression=\"ETC1 RGB8\" "
                                   "mipmap=\"yes\"");
    const size_t second = text.find("source=\"a&amp;b&quot;.png\" destination=\"" + folder +
                                    "/batch_0_3dc_x.ktx\" compression=\"3DC X\"");
    const size_t third = text.find("source=\"c&lt;d.png\"");
    EXPECT_LT(first, second) << text;
    EXPECT_LT(second, third) << text;
    EXPECT_NE(third, std::string::npos) << text;
    EXPECT_NE(text.find("</Header>\n"), std::string::npos);
}

// An empty picture list returns false before any file is opened.
TEST(WorkspaceBatch, NoPictureMakesNoBatch) {
    TempDir dir;
    WorkspaceBatch batch;
    EXPECT_FALSE(WriteWorkspaceBatch({}, dir.Path().string(), &batch));
}
