// Writes the workspace file of the benchmark's batch row.
#include "workspace_batch.h"

#include <cctype>
#include <fstream>

namespace {

// The header of a workspace file for the tool of this version.
constexpr const char* kWorkspaceHeader =
    "<Header tool=\"Vostrel\" version=\"0.01.00\" guid=\"72659ff8-aa3f-4b50-95ad-176be895b937\">";

// value as the text of an XML attribute in double quotes.
std::string EscapeAttribute(const std::string& value) {
    std::string escaped;
    for (const char c : value) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// "3DC X" as a file-name part: "3dc_x".
std::string FileNamePart(const char* typeName) {
    std::string part;
    for (const char* c = typeName; *c != '\0'; ++c) {
        part += *c == ' ' ? '_' : char(std::tolower(static_cast<unsigned char>(*c)));
    }
    return part;
}

}  // namespace

const std::vector<const char*>& BatchTypes() {
    static const std::vector<const char*> types = {"ETC1 RGB8", "3DC X"};
    return types;
}

bool WriteWorkspaceBatch(const std::vector<std::string>& pngPaths, const std::string& dir,
                         WorkspaceBatch* batch) {
    if (pngPaths.empty()) {
        return false;
    }
    *batch = WorkspaceBatch{};
    batch->xmlPath = dir + "/batch.xml";
    std::ofstream file(batch->xmlPath, std::ios::trunc);
    file << kWorkspaceHeader << '\n';
    for (size_t p = 0; p < pngPaths.size(); ++p) {
        for (const char* type : BatchTypes()) {
            batch->lastOutput =
                dir + "/batch_" + std::to_string(p) + "_" + FileNamePart(type) + ".ktx";
            file << "  <Entry source=\"" << EscapeAttribute(pngPaths[p]) << "\" destination=\""
                 << EscapeAttribute(batch->lastOutput) << "\" compression=\"" << type
                 << "\" mipmap=\"yes\"/>\n";
            ++batch->entries;
        }
    }
    file << "</Header>\n";
    return bool(file);
}
