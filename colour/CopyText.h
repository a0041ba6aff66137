#pragma once

#include <array>
#include <string>

// The clipboard text for a press on code label pressedLabel (0 background, any other the text
// label): "#code" with the tag off, else a font tag for the text label or a body tag carrying the
// background and the four role codes (Text, Link, Vlink, Alink). Tag style 0 capitalises the tag
// words, 1 writes them upper case, anything else lower case. Codes are used exactly as given.
std::string MakeCopyText(int pressedLabel, const std::string& backgroundCode,
                         const std::string& textCode, const std::array<std::string, 4>& roleCodes,
                         bool tagOn, int tagStyle);

// A style sheet line: the body's background and text colour (role 0), then link, visited and
// active links (roles 1 to 3). Codes are used as given.
std::string MakeCssText(const std::string& backgroundCode,
                        const std::array<std::string, 4>& roleCodes);
