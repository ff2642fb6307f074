// info's report of a container's description and the readers' verdict, as
// text or as one JSON document.
#include "info_report.h"

#include <algorithm>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using Json = nlohmann::ordered_json;

// Caps how many bytes of a non-text value the text report prints in hex; the JSON report gives
// every byte.
constexpr size_t kValueBytesShown = 32;

// The switch has no default, so Unknown and any value outside the listed kinds reach the final
// "unknown".
const char* KindName(ContainerKind kind) {
    switch (kind) {
        case ContainerKind::KTX:
            return "KTX";
        case ContainerKind::DDS:
            return "DDS";
        case ContainerKind::KTX2:
            return "KTX2";
        case ContainerKind::StandardDDS:
            return "standard DDS";
        case ContainerKind::Unknown:
            break;
    }
    return "unknown";
}

// The value as text when it is a NUL-terminated string without control
// characters, as KTX writers store text values.
bool ValueText(const std::vector<uint8_t>& value, std::string* text) {
    // A value counts as text only with a closing NUL: an empty value or one lacking the terminator
    // returns false and is shown in hex. For example, the bytes 'a' 'b' 0 give "ab".
    if (value.empty() || value.back() != 0) {
        return false;
    }
    // The bound i + 1 < size skips the terminator itself, and an embedded NUL counts as a control
    // byte and rejects the value; bytes of 0x80 and above are accepted, so UTF-8 text passes.
    for (size_t i = 0; i + 1 < value.size(); ++i) {
        if (value[i] < 0x20 || value[i] == 0x7F) {
            return false;
        }
    }
    text->assign(value.begin(), value.end() - 1);
    return true;
}

// The bytes 0x0A, 0xFF give "0A FF"; a 40-byte value shows its first 32 bytes followed by " ...".
std::string HexText(const std::vector<uint8_t>& bytes) {
    std::ostringstream text;
    text << std::hex << std::uppercase << std::setfill('0');
    for (size_t i = 0; i < std::min(bytes.size(), kValueBytesShown); ++i) {
        text << (i == 0 ? "" : " ") << std::setw(2) << unsigned(bytes[i]);
    }
    if (bytes.size() > kValueBytesShown) {
        text << " ...";
    }
    return text.str();
}

// Control characters and DEL as \xNN, so that a hostile key cannot steer
// the terminal.
std::string Printable(const std::string& text) {
    std::ostringstream out;
    for (const char c : text) {
        const auto byte = uint8_t(c);
        // The backslash is escaped as well, so a literal \x09 in a key cannot be mistaken for an
        // escaped tab: a tab becomes \x09 and a backslash \x5C. Bytes of 0x80 and above pass
        // unchanged.
        if (byte < 0x20 || byte == 0x7F || c == '\\') {
            // std::dec restores decimal output after each escape; the fill character only matters
            // where a width is set.
            out << "\\x" << std::hex << std::uppercase << std::setfill('0') << std::setw(2)
                << unsigned(byte) << std::dec;
        } else {
            out << c;
        }
    }
    return out.str();
}

// Plural(1, "byte", "bytes") gives "1 byte", and 0 gives "0 bytes".
std::string Plural(size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Appends line without its trailing blanks, then a newline.
void AppendLine(std::ostringstream& text, const std::string& line) {
    // For a line that is all blanks, find_last_not_of returns npos, and npos + 1 wraps to 0, so an
    // empty line is written.
    text << line.substr(0, line.find_last_not_of(' ') + 1) << "\n";
}

void WriteFields(std::ostringstream& text, const std::vector<ContainerField>& fields,
                 const char* title) {
    // Both widths start at 5, the length of the "field" and "value" headings, so the heading row
    // always fits.
    size_t nameWidth = 5;
    size_t valueWidth = 5;
    for (const ContainerField& field : fields) {
        nameWidth = std::max(nameWidth, field.name.size());
        valueWidth = std::max(valueWidth, field.text.size());
    }
    auto row = [&](const std::string& offset, const std::string& name, const std::string& value,
                   const std::string& meaning) {
        std::ostringstream line;
        // The offset is right-aligned in 6 columns by the stream's default; std::left then holds
        // for the name and value columns. Each row uses a fresh stream, so the alignment does not
        // leak into text.
        line << "  " << std::setw(6) << offset << "  " << std::left << std::setw(int(nameWidth))
             << name << "  " << std::setw(int(valueWidth)) << value << "  " << meaning;
        // Trimming removes the padding a row gets when its meaning is empty.
        AppendLine(text, line.str());
    };
    text << title << ":\n";
    row("offset", "field", "value", "meaning");
    for (const ContainerField& field : fields) {
        // A field the file ends before shows "-" rather than its empty text.
        row(std::to_string(field.offset), field.name, field.present ? field.text : "-",
            field.meaning);
    }
}

void WriteKeyValues(std::ostringstream& text, const ContainerDescription& description) {
    // Only KTX and KTX 2 descriptions print this section; the other kinds print nothing, not even
    // "none".
    if (description.kind != ContainerKind::KTX && description.kind != ContainerKind::KTX2) {
        return;
    }
    if (description.keyValues.empty()) {
        text << "Key/value data: none\n";
        return;
    }
    // The key column is at least 3 wide, the "key" heading, and is measured on the escaped form,
    // because escaping makes a key longer.
    size_t keyWidth = 3;
    for (const ContainerKeyValue& entry : description.keyValues) {
        keyWidth = std::max(keyWidth, Printable(entry.key).size());
    }
    // The trailing std::right restores right alignment, so each entry's setw(6) offset lines up
    // under the heading.
    text << "Key/value data (" << Plural(description.keyValues.size(), "entry", "entries")
         << "):\n  " << std::setw(6) << "offset"
         << "  " << std::left << std::setw(int(keyWidth)) << "key"
         << "  value\n"
         << std::right;
    for (const ContainerKeyValue& entry : description.keyValues) {
        std::string value;
        const std::string size = "(" + Plural(entry.value.size(), "byte", "bytes") + ")";
        // There are three cases: a text value in quotes with its control bytes escaped, an empty
        // value as "(0 bytes)", and anything else as hex plus its size, for example "01 02 (2
        // bytes)".
        const std::string shown = ValueText(entry.value, &value) ? "\"" + Printable(value) + "\""
                                  : entry.value.empty()          ? size
                                                        : HexText(entry.value) + " " + size;
        text << "  " << std::setw(6) << entry.offset << "  " << std::left
             << std::setw(int(keyWidth)) << Printable(entry.key) << std::right << "  " << shown
             << "\n";
    }
}

// KTX 2 levels, with the level index's lengths.
void WriteIndexedLevels(std::ostringstream& text, const ContainerDescription& description) {
    // Used when the levels carry the KTX 2 index's byteLength and uncompressedByteLength; a
    // missing expected size prints "-".
    text << "Levels (" << description.levels.size() << "):\n"
         << "  level          size      offset  byteLength  uncompressed    expected\n";
    for (const ContainerLevel& level : description.levels) {
        const std::string size = std::to_string(level.width) + " x " + std::to_string(level.height);
        text << "  " << std::setw(5) << level.index << "  " << std::setw(12) << size << "  "
             << std::setw(10) << level.offset << "  " << std::setw(10) << level.byteLength << "  "
             << std::setw(12) << level.uncompressedByteLength << "  " << std::setw(10)
             << (level.hasExpectedSize ? std::to_string(level.expectedSize) : "-")
             << (level.complete ? "" : "  cut short") << "\n";
    }
}

void WriteLevels(std::ostringstream& text, const ContainerDescription& description) {
    if (description.levels.empty()) {
        text << "Levels: none in the file\n";
        return;
    }
    // The first level's flag chooses the table layout for every level in the list.
    if (description.levels.front().hasIndexLengths) {
        WriteIndexedLevels(text, description);
        return;
    }
    text << "Levels (" << description.levels.size() << "):\n"
         << "  level          size      offset   imageSize    expected\n";
    for (const ContainerLevel& level : description.levels) {
        const std::string size = std::to_string(level.width) + " x " + std::to_string(level.height);
        // A level without an imageSize or an expected size prints "-" in that column, and a level
        // that runs past the end of the file is marked "cut short".
        text << "  " << std::setw(5) << level.index << "  " << std::setw(12) << size << "  "
             << std::setw(10) << level.offset << "  " << std::setw(10)
             << (level.hasImageSize ? std::to_string(level.imageSize) : "-") << "  "
             << std::setw(10) << (level.hasExpectedSize ? std::to_string(level.expectedSize) : "-")
             << (level.complete ? "" : "  cut short") << "\n";
    }
}

// Fields by name: offset, size, value and meaning.
Json FieldsJson(const std::vector<ContainerField>& fields) {
    // Fields are keyed by name in file order, since ordered_json keeps insertion order; a repeated
    // name replaces the earlier value but keeps its position.
    Json header = Json::object();
    for (const ContainerField& field : fields) {
        Json entry = {{"offset", field.offset}, {"size", field.size}};
        if (!field.present) {
            // A field the file ends before gets a null value, a numeric field its number, and any
            // other field its text.
            entry["value"] = nullptr;
        } else if (field.numeric) {
            entry["value"] = field.value;
        } else {
            entry["value"] = field.text;
        }
        entry["meaning"] = field.meaning;
        header[field.name] = std::move(entry);
    }
    return header;
}

}  // namespace

std::string InfoText(const std::string& path, const ContainerDescription& description,
                     const ReaderVerdict& reader) {
    std::ostringstream text;
    // The path is escaped like keys, since a file name may hold control characters.
    text << "File: " << Printable(path) << " (" << KindName(description.kind) << ", "
         << Plural(description.fileSize, "byte", "bytes") << ")\n";
    WriteFields(text, description.fields, "Header");
    // The descriptor table appears only when the describer filled it in.
    if (!description.descriptorFields.empty()) {
        WriteFields(text, description.descriptorFields, "Data format descriptor");
    }
    if (!description.supercompression.empty()) {
        text << "Supercompression: " << description.supercompression << "\n";
    }
    WriteKeyValues(text, description);
    WriteLevels(text, description);
    if (!description.notes.empty()) {
        text << "Notes:\n";
        for (const std::string& note : description.notes) {
            text << "  " << note << "\n";
        }
    }
    // When the file does not conform, every deviation is listed under the verdict with its count.
    if (description.Conforms()) {
        text << "Verdict: conforms to " << description.standard << "\n";
    } else {
        text << "Verdict: does not conform to " << description.standard << " ("
             << Plural(description.deviations.size(), "deviation", "deviations") << "):\n";
        for (const std::string& deviation : description.deviations) {
            text << "  " << deviation << "\n";
        }
    }
    // The reader's result is printed after the standard's verdict and independently of it.
    text << "VostrelCmd's reader: ";
    if (reader.reads) {
        text << "reads " << Plural(reader.levelsRead, "level", "levels") << "\n";
    } else {
        text << "refuses it: " << reader.message << "\n";
    }
    return text.str();
}

std::string InfoJson(const std::string& path, const ContainerDescription& description,
                     const ReaderVerdict& reader) {
    Json document;
    document["file"] = path;
    document["container"] = KindName(description.kind);
    document["file_size"] = description.fileSize;
    // A format code of 0 is written as null instead of a code-and-name object.
    if (description.format != 0) {
        document["format"] = {{"code", description.format},
                              {"name", ContainerFormatName(description.format)}};
    } else {
        document["format"] = nullptr;
    }
    document["header"] = FieldsJson(description.fields);
    // The descriptor and supercompression keys exist only for KTX 2 documents; the other kinds
    // omit them.
    if (description.kind == ContainerKind::KTX2) {
        document["data_format_descriptor"] = FieldsJson(description.descriptorFields);
        document["supercompression"] = description.supercompression;
    }
    Json keyValues = Json::array();
    for (const ContainerKeyValue& entry : description.keyValues) {
        Json item = {{"offset", entry.offset}, {"key", entry.key}};
        std::string value;
        // A text value goes under "text"; any other value goes under "bytes" as an array of
        // numbers with every byte and no cap.
        if (ValueText(entry.value, &value)) {
            item["text"] = value;
        } else {
            item["bytes"] = entry.value;
        }
        keyValues.push_back(std::move(item));
    }
    document["key_values"] = std::move(keyValues);
    Json levels = Json::array();
    for (const ContainerLevel& level : description.levels) {
        Json item = {{"level", level.index},
                     {"width", level.width},
                     {"height", level.height},
                     {"offset", level.offset}};
        // Missing sizes are written as null rather than left out, so every level has the same
        // keys, except byte_length and uncompressed_byte_length, which appear only with index
        // lengths.
        item["image_size"] = level.hasImageSize ? Json(level.imageSize) : Json(nullptr);
        item["expected_size"] = level.hasExpectedSize ? Json(level.expectedSize) : Json(nullptr);
        if (level.hasIndexLengths) {
            item["byte_length"] = level.byteLength;
            item["uncompressed_byte_length"] = level.uncompressedByteLength;
        }
        item["complete"] = level.complete;
        levels.push_back(std::move(item));
    }
    document["levels"] = std::move(levels);
    document["notes"] = description.notes;
    document["standard"] = description.standard;
    document["conforms"] = description.Conforms();
    document["deviations"] = description.deviations;
    document["readable"] = reader.reads;
    document["levels_read"] = reader.levelsRead;
    // reader_message is null when the reader reads the file, and holds its refusal text otherwise.
    document["reader_message"] = reader.reads ? Json(nullptr) : Json(reader.message);
    // Keys from hostile files need not be UTF-8: such bytes become U+FFFD.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}
