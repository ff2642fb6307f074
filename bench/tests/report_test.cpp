/*
 * Checks the benchmark report: how Totals sums a row's pictures, how the table, comparison, change
 * and large-run texts show them, the serial-share formula, and a CSV written by WriteCsv read back
 * by ReadCsvSummary. Each test builds Totals from Measured, a one-megapixel measurement whose
 * seconds and squared-error sum it picks, and looks for exact substrings in the formatted text, so
 * column widths and rounding matter. The error sum is over 3,000,000 samples, so a sum of
 * 3,000,000 is a mean squared error of 1, or 48.13 dB, and 300,000,000 is 100, or 28.13 dB.
 */
#include "report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "temp_dir.h"

namespace {

// Two rows of the same type, ours first and the peer second; comparisons such as {0, 1, "ETC1"}
// refer to rows by these indices.
const std::vector<BenchEntry> kEntries = {
    {"ETC1 RGB8", Encoder::Ours, "ours", CHANNELS_RGB, 25},
    {"ETC1 RGB8", Encoder::Etc1Tool, "etc1tool", CHANNELS_RGB, 25},
};

Measurement Measured(double encodeSeconds, double commandSeconds, double squaredErrorSum) {
    Measurement m;
    m.status = Status::Ok;
    m.pixels = 1000000;
    m.encodeRuns = 3;
    m.encodeSeconds = encodeSeconds;
    m.allCoresRuns = 3;
    // All-cores runs take half the one-thread time, so the all-cores rate is always twice the
    // one-thread rate.
    m.allCoresSeconds = encodeSeconds / 2;
    m.commandRuns = 1;
    m.commandSeconds = commandSeconds;
    m.peakKb = 2048;
    m.decoded = true;
    m.error = {squaredErrorSum, 3000000};
    return m;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

// Two pictures of a million pixels at 0.5 s each give 2 Mpix/s and at 1 s each give 1 Mpix/s. The
// PSNR is the mean of the per-picture figures, not the PSNR of the mean error (50.5 would give
// about 31.1 dB). The default Measurement is not counted as a picture and leaves the summary Ok,
// but its note is kept.
TEST(Report, TotalsAddTimesAndAverageThePictures) {
    Totals totals;
    totals.Add(Measured(0.5, 1.0, 3000000.0));    // MSE 1
    totals.Add(Measured(0.5, 1.0, 300000000.0));  // MSE 100
    Measurement missing;
    missing.note = "encode returned 9";
    totals.Add(missing);
    EXPECT_EQ(totals.Summary(), Status::Ok);
    EXPECT_EQ(totals.pictures, 2);
    EXPECT_DOUBLE_EQ(MegapixelsPerSecond(totals.encodePixels, totals.encodeSeconds), 2.0);
    EXPECT_DOUBLE_EQ(MegapixelsPerSecond(totals.commandPixels, totals.commandSeconds), 1.0);
    EXPECT_NEAR(totals.MeanPsnr(), (48.1308 + 28.1308) / 2, 1e-3);
    EXPECT_EQ(totals.note, "encode returned 9");
}

// A zero error sum would make the PSNR infinite; it enters the mean as LOSSLESS_PSNR instead.
TEST(Report, ALosslessPictureCountsAsTheCapInTheMean) {
    Totals totals;
    totals.Add(Measured(1.0, 1.0, 0.0));
    EXPECT_EQ(totals.MeanPsnr(), LOSSLESS_PSNR);
}

TEST(Report, TypesThatAreNotThereAreReportedAsSuch) {
    Totals missing;
    Measurement m;
    m.note = "encode returned 9";
    missing.Add(m);
    Totals present;
    present.Add(Measured(0.5, 1.0, 3000000.0));
    // The 2 is the all-cores thread count, used only in the heading.
    const std::string table = FormatTable(kEntries, {missing, present}, 2);
    EXPECT_NE(table.find("not available (encode returned 9)"), std::string::npos);
    EXPECT_NE(table.find("48.13"), std::string::npos);
    const std::string comparisons = FormatComparisons({missing, present}, {{0, 1, "ETC1"}});
    EXPECT_NE(comparisons.find("not available"), std::string::npos);
}

// Encoding takes 0.25 s against 1.0 s, which is 4.00x; the command takes 0.5 s against 1.0 s,
// which is 2.00x; the PSNR is 48.13 minus 28.13 dB, which is +20.00 dB.
TEST(Report, ComparisonShowsSpeedRatiosAndPsnrDifference) {
    Totals ours;
    ours.Add(Measured(0.25, 0.5, 3000000.0));
    Totals theirs;
    theirs.Add(Measured(1.0, 1.0, 300000000.0));
    const std::string comparisons = FormatComparisons({ours, theirs}, {{0, 1, "ETC1"}});
    EXPECT_NE(comparisons.find("4.00x"), std::string::npos);
    EXPECT_NE(comparisons.find("2.00x"), std::string::npos);
    EXPECT_NE(comparisons.find("+20.00 dB"), std::string::npos);
}

TEST(Report, CsvSummaryReadsBackForTheNextRun) {
    TempDir dir;
    const std::string path = dir.File("results.csv");
    Measurement failed;
    failed.status = Status::Failed;
    failed.note = "etc1tool run failed, see \"log\"";
    // A comma in the name and quotes in the note test CSV quoting: fields get double quotes and
    // inner quotes are doubled.
    PictureResults picture{"a, b.png", 10, 10, {Measured(0.5, 1.0, 3000000.0), failed}};
    Totals ours;
    ours.Add(picture.measurements[0]);
    Totals theirs;
    theirs.Add(failed);
    LargeRun large{"ETC1 RGB8", true, 2.0, 1.0, 300 * 1024, 310 * 1024, ""};
    const BatchFigures batch{{"workspace, 2 entries", true, 4.0, 2.5, 100 * 1024, 200 * 1024, ""},
                             2000000};
    ASSERT_TRUE(WriteCsv(path, "2026-01-01T00:00:00Z", kEntries, {picture}, {ours, theirs}, {large},
                         1000, batch));
    const std::string text = ReadFile(path);
    EXPECT_NE(text.find("\"a, b.png\""), std::string::npos);
    EXPECT_NE(text.find("\"etc1tool run failed, see \"\"log\"\"\""), std::string::npos);

    std::string run;
    const SummaryByRow summary = ReadCsvSummary(path, &run);
    EXPECT_EQ(run, "2026-01-01T00:00:00Z");
    ASSERT_EQ(summary.count(SummaryKey(kEntries[0])), 1u);
    const SummaryFigures& figures = summary.at(SummaryKey(kEntries[0]));
    // 1e6 pixels in 0.5 s, 0.25 s and 1.0 s give 2, 4 and 1 Mpix/s.
    EXPECT_NEAR(figures.encodeMpix, 2.0, 1e-5);
    EXPECT_NEAR(figures.allCoresMpix, 4.0, 1e-5);
    EXPECT_NEAR(figures.commandMpix, 1.0, 1e-5);
    EXPECT_NEAR(figures.psnr, 48.1308, 1e-3);
    // The failed peer row still gets its "ALL" line.
    EXPECT_EQ(summary.count(SummaryKey(kEntries[1])), 1u);
    // The large picture's lines: a million pixels in 2 s and in 1 s.
    EXPECT_NE(text.find("\"tiled 1000x1000, mips\",1000,1000,1.0000,ETC1 RGB8,\"ours, 1 "
                        "thread\",ok,0,,0,,1,0.5,300,"),
              std::string::npos)
        << text;
    // Peak kilobytes of 300*1024 and 310*1024 are written as 300 and 310.
    EXPECT_NE(text.find("\"ours, all cores\",ok,0,,0,,1,1,310,"), std::string::npos) << text;
    // The batch's: two million pixels in 4 s and in 2.5 s.
    EXPECT_NE(text.find(",workspace batch,,,2.0000,\"workspace, 2 entries\",\"ours, 1 "
                        "thread\",ok,0,,0,,1,0.5,100,"),
              std::string::npos)
        << text;
    // 2e6 pixels in 4 s and in 2.5 s give 0.5 and 0.8 Mpix/s.
    EXPECT_NE(text.find("\"ours, all cores\",ok,0,,0,,1,0.8,200,"), std::string::npos) << text;
}

TEST(Report, SerialShareIsWhatAmdahlsLawLeavesOfTheSpeedUp) {
    struct Case {
        double one, all;
        unsigned threads;
        double share;
    };
    // For two threads, a time of 1.5 s against 2 s is a speed-up of 4/3, and (0.75 - 0.5) / (1 -
    // 0.5) = 0.5. For four threads, 4 s against 1.75 s gives (0.4375 - 0.25) / 0.75 = 0.25. One
    // thread or zero one-thread seconds gives 0.
    for (const Case& c :
         {Case{2.0, 1.0, 2, 0.0}, Case{2.0, 2.0, 2, 1.0}, Case{2.0, 1.5, 2, 0.5},
          Case{4.0, 1.75, 4, 0.25}, Case{2.0, 1.0, 1, 0.0}, Case{0.0, 1.0, 2, 0.0}}) {
        EXPECT_NEAR(SerialShare(c.one, c.all, c.threads), c.share, 1e-12)
            << c.one << " s, " << c.all << " s on " << c.threads;
    }
}

TEST(Report, AMissingOrForeignCsvHasNoSummary) {
    TempDir dir;
    std::string run;
    EXPECT_TRUE(ReadCsvSummary(dir.File("none.csv"), &run).empty());
    // A file with no "ALL" lines counts the same as a missing one.
    std::ofstream(dir.File("other.csv")) << "a,b\n1,2\n";
    EXPECT_TRUE(ReadCsvSummary(dir.File("other.csv"), &run).empty());
}

TEST(Report, ChangesListOnlyRowsThePreviousRunMeasured) {
    Totals ours;
    ours.Add(Measured(0.5, 1.0, 3000000.0));
    Totals theirs;
    theirs.Add(Measured(0.5, 1.0, 3000000.0));
    SummaryByRow previous;
    // The encode rate goes from 1 to 2 (+100%), the command rate from 2 to 1 (-50%) and the PSNR
    // from 47.13 to 48.13 dB. A previous row that is all zeros counts as not measured and is left
    // out.
    previous[SummaryKey(kEntries[0])] = {1.0, 16.0, 2.0, 47.1308};
    previous[SummaryKey(kEntries[1])] = {0.0, 0.0, 0.0, 0.0};
    const std::string changes = FormatChanges(kEntries, {ours, theirs}, previous);
    EXPECT_NE(changes.find("+100.0%"), std::string::npos);
    EXPECT_NE(changes.find("-50.0%"), std::string::npos);
    EXPECT_NE(changes.find("-75.0%"), std::string::npos);  // all cores: 4 against 16
    EXPECT_NE(changes.find("+1.00 dB"), std::string::npos);
    EXPECT_EQ(changes.find("etc1tool"), std::string::npos);
}

TEST(Report, TableShowsOneThreadAllCoresAndTheirRatio) {
    Totals ours;
    ours.Add(Measured(0.5, 1.0, 3000000.0));  // 2 Mpix/s alone, 4 on all cores
    Totals theirs;
    Measurement peer = Measured(0.5, 1.0, 3000000.0);
    // With no all-cores runs, the all-cores rate and the ratio print as dashes.
    peer.allCoresRuns = 0;  // a single-threaded peer
    theirs.Add(peer);
    const std::string table = FormatTable(kEntries, {ours, theirs}, 2);
    EXPECT_NE(table.find("2 threads"), std::string::npos) << table;
    EXPECT_NE(table.find("ours                1          2          4    2.00x"), std::string::npos)
        << table;
    EXPECT_NE(table.find("etc1tool            1          2          -        -"), std::string::npos)
        << table;
}

TEST(Report, LargeRunsShowSecondsScalingSerialShareAndPeaks) {
    // 24 s against 12.5 s is 1.92x on 2 threads, a serial share of (0.5208 - 0.5) / 0.5, about 4
    // %. A run that was not measured shows its note.
    const std::string table =
        FormatLargeRuns({{"3DC XY", true, 24.0, 12.5, 200 * 1024, 210 * 1024, ""},
                         {"3DC X", false, 0, 0, 0, 0, "VostrelCmd run failed"}},
                        2);
    EXPECT_NE(
        table.find(
            "3DC XY                      24.00      12.50    1.92x      4 %      200.0      210.0"),
        std::string::npos)
        << table;
    EXPECT_NE(table.find("failed (VostrelCmd run failed)"), std::string::npos) << table;
}
