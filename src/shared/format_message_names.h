// The names that messages give the container formats: upper case with
// underscores, as the engine names them ("ATC_RGB", "3DC_XY"), and the
// message of a container that cannot hold one.
#pragma once

#include <cstdint>

// The name of one of the container formats, or "UNKNOWN" for any other code.
const char* FormatMessageName(uint32_t format);

// Writes "<operation>: <name> cannot be stored in a <container> file." into
// the caller's message buffer (which may be null).
void SetCannotStoreMessage(char* message, const char* operation, const char* container,
                           uint32_t format);
