// The message names of the seven container formats.
#include "format_message_names.h"

#include <cstdio>

#include "message.h"

// Maps format codes to message names through a fixed switch; any code not listed, 0 included,
// yields "UNKNOWN".
const char* FormatMessageName(uint32_t format) {
    switch (format) {
        case 1:
            return "RGBA8888";
        case 22:
            return "ATC_RGBA_EXPLICIT_ALPHA";
        case 23:
            return "ATC_RGB";
        case 24:
            return "ATC_RGBA_INTERPOLATED_ALPHA";
        case 25:
            return "ETC1_RGB8";
        case 26:
            return "3DC_X";
        case 27:
            return "3DC_XY";
        default:
            return "UNKNOWN";
    }
}

// snprintf truncates the text to kMessageBufferSize bytes, so a long operation or container name
// shortens the message instead of overflowing the local buffer.
void SetCannotStoreMessage(char* message, const char* operation, const char* container,
                           uint32_t format) {
    char text[kMessageBufferSize];
    std::snprintf(text, sizeof(text), "%s: %s cannot be stored in a %s file.", operation,
                  FormatMessageName(format), container);
    SetMessage(message, text);
}
