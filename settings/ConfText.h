#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text of tintwell.conf, an INI file in the form QSettings' IniFormat gives it, so that the
// files it wrote read the same:
//   [Section]          a section's name, percent-encoded as a key is
//   name=value         "Section/name"; a name's own slashes are written as backslashes
//   ; comment          also after a value; lines with anything else are kept as they are
// Keys outside [A-Za-z0-9_.-] are encoded as %XX (U+0000-U+00FF) or %UXXXX (UTF-16 units).
// Values are C-escaped (\n, \t, \\, \", \xNN, \0), quoted when they hold ; , = or begin or end
// with a space, and a leading @ is doubled. A physical line break always ends a line: QSettings
// also lets a quoted value or a trailing backslash run on, which it never writes itself.
// Its @String(...) reads as the text inside; its lists (a, b) and its other typed values
// (@ByteArray(...), @Invalid()) read as their plain text.

// A key the file can hold: valid UTF-8, a section and a name ("Section/name", more slashes
// nest the name), no empty part. Any such key round-trips; anything else is refused.
bool isConfKey(std::string_view key);

// A value the file can hold: any valid UTF-8 text, line breaks and NUL included (they are
// escaped). Bytes that are not UTF-8 are refused.
bool isConfValue(std::string_view value);

// The last value text gives key; nothing when key is absent or no conf key.
std::optional<std::string> confValue(std::string_view text, std::string_view key);

// text with key set to value: the key's last line rewritten where it stands, else a line added
// at the end of its section's last block, else the section added at the end. Every other byte
// of text is kept. Nothing when the key or the value is refused.
std::optional<std::string> withConfValue(std::string_view text, std::string_view key,
                                         std::string_view value);
