// Measures one row of the benchmark on one picture.
#pragma once

#include <string>

#include "bench_entries.h"
#include "measurement.h"
#include "picture.h"
#include "stopwatch.h"

struct BenchPicture {
    std::string name;
    std::string pngPath;  // the picture as a PNG, for the command-line runs
    Picture picture;
};

struct BenchContext {
    std::string vostrelCmd;  // path of the VostrelCmd executable
    std::string workDir;     // scratch folder for outputs and logs
    RepeatPolicy encodePolicy;
    RepeatPolicy commandPolicy;
};

Measurement MeasureEntry(const BenchEntry& entry, const BenchPicture& picture,
                         const BenchContext& context);

// VostrelCmd with mips on one large picture, on one thread and on all cores.
LargeRun MeasureLargeCommand(const char* typeName, const std::string& pngPath,
                             const BenchContext& context);

// VostrelCmd on a workspace file, on one thread and on all cores; the run
// counts when it exits 0 and lastOutput, its last entry's file, has data.
LargeRun MeasureWorkspaceCommand(const std::string& name, const std::string& xmlPath,
                                 const std::string& lastOutput, const BenchContext& context);
