/*
 * Measures one benchmark row on one picture, choosing the path by encoder kind. Our encoder is
 * timed in process, first on one thread and then on all cores, and decoded for PSNR; Ours rows
 * (not OursQuick) are also run as a VostrelCmd child. The libETC1 peer is timed in process and
 * then through etcpack-style etc1tool command lines, and squish is timed in process only. Each
 * timing is the median of the samples TimeRepeatedly returns. Outputs and logs go to fixed names
 * under workDir, so each call replaces the files of the one before.
 */
#include "measure.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "child_process.h"
#include "encode_threads.h"
#include "etc1_peer.h"
#include "our_codec.h"
#include "squish_peer.h"

namespace {

// Builds the note stored on a failed measurement, e.g. "decode returned -3".
std::string CodeNote(const char* what, int32_t code) {
    return std::string(what) + " returned " + std::to_string(code);
}

// On error, the error_code overload of file_size returns the largest uintmax_t, which is above
// zero, so the !error test is what rejects a missing file.
bool FileHasData(const std::string& path) {
    std::error_code error;
    return std::filesystem::file_size(path, error) > 0 && !error;
}

// The per-command result shared by row timings and by the large and workspace runs.
struct CommandTiming {
    int runs = 0;  // 0: the command failed
    double seconds = 0.0;
    long peakKb = 0;
};

// Times a command line that writes output, as a child process with the
// environment entries of setting.
CommandTiming TimeCommand(const std::vector<std::string>& argv, const std::string& output,
                          const BenchContext& context, const std::vector<std::string>& setting,
                          std::string* note) {
    // Every command timing writes the same log path, so the log named in a failure note belongs to
    // the latest command.
    const std::string log = context.workDir + "/command.log";
    CommandTiming timing;
    bool ok = false;
    const std::vector<double> samples = TimeRepeatedly(
        context.commandPolicy,
        [&] {
            // The output is deleted before each repetition so that a file left by an earlier run
            // cannot make FileHasData pass for a run that wrote nothing.
            std::error_code ignored;
            std::filesystem::remove(output, ignored);
            const ChildRun run = RunChild(argv, log, setting);
            // Peak memory is the maximum over all repetitions, not that of the median run.
            timing.peakKb = std::max(timing.peakKb, run.peakKb);
            return run.started && run.exitStatus == 0 && FileHasData(output);
        },
        &ok);
    // On failure the zeroed timing is returned and the peak gathered so far is dropped; runs == 0
    // is how callers detect this.
    if (!ok || samples.empty()) {
        *note = argv[0] + " run failed (see " + log + ")";
        return CommandTiming{};
    }
    timing.runs = int(samples.size());
    timing.seconds = Median(samples);
    return timing;
}

// Row variant: runs with no extra environment entries and copies runs, median seconds and peak
// into the measurement; the note is written only when the command fails.
void TimeCommand(const std::vector<std::string>& argv, const std::string& output,
                 const BenchContext& context, Measurement* measurement) {
    const CommandTiming timing = TimeCommand(argv, output, context, {}, &measurement->note);
    measurement->commandRuns = timing.runs;
    measurement->commandSeconds = timing.seconds;
    measurement->peakKb = timing.peakKb;
}

// Quality is recorded only when the decoded buffer has the same byte count as the source RGBA;
// otherwise decoded stays false and no PSNR is reported for the row.
void SetQuality(const Picture& source, const std::vector<uint8_t>& decoded, unsigned channels,
                Measurement* measurement) {
    if (decoded.size() != source.rgba.size()) {
        return;
    }
    measurement->decoded = true;
    measurement->error = MeasureSquaredError(source.rgba.data(), decoded.data(),
                                             size_t(source.width) * source.height, channels);
}

// Speed 1 selects the quick encoder for OursQuick rows, and 0 is used for every other row.
Measurement MeasureOurs(const BenchEntry& entry, const BenchPicture& picture,
                        const BenchContext& context) {
    Measurement measurement;
    const uint32_t speed = entry.encoder == Encoder::OursQuick ? 1 : 0;
    OurEncoder encoder(picture.picture, entry.format, speed);
    EngineResult result;
    bool ok = false;
    // The same encoder object is timed in both passes, and result keeps the last run's outcome,
    // which supplies the code in a failure note.
    const auto encode = [&] {
        result = encoder.Run();
        return result.ok;
    };
    // The one-thread pass must come first because a failure in it returns before the all-cores
    // pass, and the all-cores setting is left in force afterwards, as main sets it.
    EncodeOnOneThread();
    const std::vector<double> samples = TimeRepeatedly(context.encodePolicy, encode, &ok);
    if (!ok) {
        measurement.note = CodeNote("encode", result.code);
        return measurement;
    }
    EncodeOnAllCores();
    const std::vector<double> allCores = TimeRepeatedly(context.encodePolicy, encode, &ok);
    if (!ok) {
        measurement.note = CodeNote("encode on all cores", result.code);
        return measurement;
    }
    measurement.status = Status::Ok;
    measurement.encodeRuns = int(samples.size());
    measurement.encodeSeconds = Median(samples);
    measurement.allCoresRuns = int(allCores.size());
    measurement.allCoresSeconds = Median(allCores);

    // Decodes the blocks from the encoder's last run, which is an all-cores run, then compares
    // them with the source.
    std::vector<uint8_t> decoded;
    const EngineResult decode = DecodeOurs(encoder.Blocks(), entry.format, picture.picture.width,
                                           picture.picture.height, &decoded);
    if (decode.ok) {
        SetQuality(picture.picture, decoded, entry.channels, &measurement);
    } else {
        measurement.note = CodeNote("decode", decode.code);
    }

    // Only Ours rows time the command line; a failed command sets the note but leaves status Ok
    // and the in-process figures.
    if (entry.encoder == Encoder::Ours) {
        const std::string output = context.workDir + "/out.ktx";
        TimeCommand({context.vostrelCmd, picture.pngPath, output, entry.typeName}, output, context,
                    &measurement);
    }
    return measurement;
}

// Status starts as Failed so that the early return after a failed encode reports failure; after
// that it becomes Ok even if the command or the decode fails later.
Measurement MeasureEtc1Tool(const BenchEntry& entry, const BenchPicture& picture,
                            const BenchContext& context) {
    Measurement measurement;
    measurement.status = Status::Failed;
    const std::vector<uint8_t> rgb = PackRgb(picture.picture);
    std::vector<uint8_t> blocks;
    bool ok = false;
    const std::vector<double> samples = TimeRepeatedly(
        context.encodePolicy,
        [&] { return Etc1Encode(rgb, picture.picture.width, picture.picture.height, &blocks); },
        &ok);
    if (!ok) {
        measurement.note = "libETC1 encode failed";
        return measurement;
    }
    measurement.status = Status::Ok;
    measurement.encodeRuns = int(samples.size());
    measurement.encodeSeconds = Median(samples);

    const std::string pkm = context.workDir + "/out.pkm";
    // commandRuns 0 means etc1tool failed and TimeCommand has already set the note, so the PSNR
    // step is skipped.
    TimeCommand(Etc1ToolEncodeCommand(picture.pngPath, pkm), pkm, context, &measurement);
    if (measurement.commandRuns == 0) {
        return measurement;
    }
    const std::string decodedPng = context.workDir + "/decoded.png";
    // The .pkm file is decoded back to PNG with etc1tool, and quality is measured on that PNG, not
    // on the in-process blocks.
    const ChildRun decode =
        RunChild(Etc1ToolDecodeCommand(pkm, decodedPng), context.workDir + "/decode.log");
    Picture decoded;
    std::string error;
    if (decode.exitStatus == 0 && LoadPicture(decodedPng, &decoded, &error)) {
        SetQuality(picture.picture, decoded.rgba, entry.channels, &measurement);
    } else {
        measurement.note = "etc1tool --decode failed";
    }
    return measurement;
}

// BC5 rows encode two channels and BC4 rows encode one.
Measurement MeasureSquish(const BenchEntry& entry, const BenchPicture& picture,
                          const BenchContext& context) {
    Measurement measurement;
    const bool twoChannels = entry.encoder == Encoder::SquishBc5;
    std::vector<uint8_t> blocks;
    bool ok = false;
    // The lambda always succeeds, so ok is not checked and status is always Ok.
    const std::vector<double> samples = TimeRepeatedly(
        context.encodePolicy,
        [&] {
            SquishEncode(picture.picture, twoChannels, &blocks);
            return true;
        },
        &ok);
    measurement.status = Status::Ok;
    measurement.encodeRuns = int(samples.size());
    measurement.encodeSeconds = Median(samples);
    std::vector<uint8_t> decoded;
    SquishDecode(blocks, picture.picture.width, picture.picture.height, twoChannels, &decoded);
    SetQuality(picture.picture, decoded, entry.channels, &measurement);
    return measurement;
}

}  // namespace

// Pixels are set after the switch, so failed measurements carry the picture size too and WriteCsv
// prints it.
Measurement MeasureEntry(const BenchEntry& entry, const BenchPicture& picture,
                         const BenchContext& context) {
    Measurement measurement;
    switch (entry.encoder) {
        case Encoder::Ours:
        case Encoder::OursQuick:
            measurement = MeasureOurs(entry, picture, context);
            break;
        case Encoder::Etc1Tool:
            measurement = MeasureEtc1Tool(entry, picture, context);
            break;
        case Encoder::SquishBc4:
        case Encoder::SquishBc5:
            measurement = MeasureSquish(entry, picture, context);
            break;
    }
    measurement.pixels = uint64_t(picture.picture.width) * picture.picture.height;
    return measurement;
}

namespace {

// argv timed on one thread and on all cores.
LargeRun MeasureBothThreadCounts(const std::string& name, const std::vector<std::string>& argv,
                                 const std::string& output, const BenchContext& context) {
    LargeRun run;
    run.typeName = name;
    // kOneThreadSetting is passed as a child environment entry, because the child does not see
    // this process's thread setting.
    const CommandTiming one = TimeCommand(argv, output, context, {kOneThreadSetting}, &run.note);
    if (one.runs == 0) {
        return run;
    }
    const CommandTiming all = TimeCommand(argv, output, context, {}, &run.note);
    if (all.runs == 0) {
        return run;
    }
    run.ok = true;
    run.oneThreadSeconds = one.seconds;
    run.allCoresSeconds = all.seconds;
    run.oneThreadPeakKb = one.peakKb;
    run.allCoresPeakKb = all.peakKb;
    return run;
}

}  // namespace

// The trailing "yes" argument is the mips flag of the large run, and every call writes large.ktx.
LargeRun MeasureLargeCommand(const char* typeName, const std::string& pngPath,
                             const BenchContext& context) {
    const std::string output = context.workDir + "/large.ktx";
    return MeasureBothThreadCounts(typeName, {context.vostrelCmd, pngPath, output, typeName, "yes"},
                                   output, context);
}

// The workspace run counts as successful when the output file of the last entry has data, which is
// why lastOutput is passed as the output to check.
LargeRun MeasureWorkspaceCommand(const std::string& name, const std::string& xmlPath,
                                 const std::string& lastOutput, const BenchContext& context) {
    return MeasureBothThreadCounts(name, {context.vostrelCmd, "-ws", xmlPath}, lastOutput, context);
}
