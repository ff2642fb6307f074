// The workspace mode: every entry of an XML workspace file converted in
// document order, stopping at the first failure.
#include <strings.h>

#include <cstdio>
#include <memory>
#include <string>

#include "front_end.h"
#include "shared.h"
#include "terminal_status.h"
#include "xml_document.h"

namespace {

constexpr const char* kWorkspaceTool = "Vostrel";
constexpr const char* kWorkspaceGuid = "72659ff8-aa3f-4b50-95ad-176be895b937";

// Compares without regard to case, and an attribute that is absent never matches, so strcasecmp is
// never handed a null pointer.
bool AttributeEquals(const XmlElement& element, const char* name, const char* expected) {
    const char* value = element.Attribute(name);
    return value != nullptr && strcasecmp(value, expected) == 0;
}

// The root element must be named Header and carry tool, version and guid attributes that equal the
// constants above and this build's own version text, so a workspace written for another program
// version is refused.
bool HeaderIsValid(const XmlElement& header) {
    return header && header.NameIs("Header") && AttributeEquals(header, "tool", kWorkspaceTool) &&
           AttributeEquals(header, "version", FormatProgramVersion().c_str()) &&
           AttributeEquals(header, "guid", kWorkspaceGuid);
}

// Counts every child element whatever its name, so the total shown on the status line includes
// entries that RunEntry later rejects for not being named Entry.
uint32_t CountEntries(const XmlElement& header) {
    uint32_t count = 0;
    for (XmlElement entry = header.FirstChildElement(); entry; entry = entry.NextSiblingElement()) {
        ++count;
    }
    return count;
}

// entryIndex of entryCount, from 0: where the status line says the run is.
RunResult RunEntry(const XmlElement& entry, uint32_t entryIndex, uint32_t entryCount) {
    if (!entry.NameIs("Entry")) {
        return RunResult::Usage("ERROR: Entry in file is invalid. Please check format.");
    }
    const char* sourcePath = entry.Attribute("source");
    const char* destinationPath = entry.Attribute("destination");
    const char* compression = entry.Attribute("compression");
    const char* widthText = entry.Attribute("width");
    const char* heightText = entry.Attribute("height");
    const char* mipmap = entry.Attribute("mipmap");
    // Only source, destination and compression are required; width, height and mipmap may be
    // absent and fall back to defaults further down.
    if (sourcePath == nullptr || destinationPath == nullptr || compression == nullptr) {
        return RunResult::Usage("ERROR: Invalid number of required arguments for entry.");
    }

    // The destination is checked before the source is loaded; the type is
    // reported as unknown only after the load, as ever.
    char message[kMessageBufferSize] = {};
    uint32_t format = 0;
    // A compression name that does not parse is passed to ValidateOutputPath as 0 in place of a
    // format, so the path checks still run before the source is loaded.
    const bool knownType = ParseCompressionType(compression, &format);
    if (!ValidateOutputPath(sourcePath, destinationPath, knownType ? format : 0, message)) {
        return RunResult::Fatal(message);
    }
    // FreeTextureImage is the deleter, so the source image is released on every return below,
    // including the error returns.
    std::unique_ptr<TextureImage, decltype(&FreeTextureImage)> source(CreateTextureImage(),
                                                                      &FreeTextureImage);
    // A failed CreateTextureImage is reported like a failed load, and the reader's own text left
    // in message is not shown.
    if (!source || !LoadImage(sourcePath, source.get(), message)) {
        return RunResult::Usage("ERROR: Input image could not be loaded.");
    }
    if (!knownType) {
        return RunResult::Usage("INVALID COMPRESSION TYPE.");
    }
    // A missing width or height is passed on as 0.
    const uint32_t width = widthText != nullptr ? ParseSizeArgument(widthText) : 0;
    const uint32_t height = heightText != nullptr ? ParseSizeArgument(heightText) : 0;
    // Only the value "yes", in any case, turns mipmaps on; any other value or a missing attribute
    // leaves them off.
    const bool generateMips = mipmap != nullptr && strcasecmp(mipmap, "yes") == 0;

    const std::string announcement =
        std::string("Compressing ") + sourcePath + " as type " + compression + "... ";
    // The announcement has no newline, so the "Saved to" line below completes it on the same line
    // after a successful conversion.
    std::fputs(announcement.c_str(), stderr);
    SetStatusEntry(entryIndex, entryCount, sourcePath, announcement);
    RunResult result =
        ConvertAndSave(source.get(), format, width, height, generateMips, destinationPath);
    if (result.ending == RunResult::Ending::Completed) {
        std::fprintf(stderr, "Saved to %s\n\n", destinationPath);
    }
    return result;
}

}  // namespace

RunResult RunWorkspace(const char* path) {
    XmlDocument document;
    if (!document.LoadFile(path)) {
        return RunResult::Usage("ERROR: Workspace file is invalid. Please check format.");
    }
    const XmlElement header = document.FirstChildElement();
    if (!HeaderIsValid(header)) {
        return RunResult::Usage("ERROR: Workspace header is invalid. Please check format.");
    }
    const uint32_t entryCount = CountEntries(header);
    uint32_t entryIndex = 0;
    // entryIndex advances once per sibling element, so it is the 0-based position among all
    // children, matching the total from CountEntries.
    for (XmlElement entry = header.FirstChildElement(); entry;
         entry = entry.NextSiblingElement(), ++entryIndex) {
        RunResult result = RunEntry(entry, entryIndex, entryCount);
        // The first result that is not Completed, whether a usage error or a fatal one, is
        // returned at once and the remaining entries are never converted.
        if (result.ending != RunResult::Ending::Completed) {
            return result;
        }
    }
    return RunResult::Completed();
}
