// The benchmark's workspace batch: one workspace file that converts every
// corpus picture measured to each batch type with mips, the way a content
// pipeline hands the tool a whole folder at once.
#pragma once

#include <string>
#include <vector>

struct WorkspaceBatch {
    std::string xmlPath;
    std::string lastOutput;  // the destination of the last entry
    size_t entries = 0;
};

// The types each picture is converted to, in entry order.
const std::vector<const char*>& BatchTypes();

// Writes dir/batch.xml with an entry per picture and type (the pictures in
// turn, each with every batch type) whose outputs go to dir; false when
// there is no picture or the file cannot be written.
bool WriteWorkspaceBatch(const std::vector<std::string>& pngPaths, const std::string& dir,
                         WorkspaceBatch* batch);
