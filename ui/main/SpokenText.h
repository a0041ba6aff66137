#pragma once

#include "colour/Target.h"

#include <QString>

#include <cstdint>
#include <string>

// What a screen reader says for what the page did, and how it reads the history: the words are
// the interface's, so they live here and not in colour/.

// "背景" for the background, the role's name for a role.
QString targetWord(Target target);

// A pick (or a restore) for target, colour code, with the contrast of the role text on the
// background: "背景 #003366、Textのコントラスト比 9.7:1 (AAA)".
QString pickSpoken(Target target, const std::string& code, int role, int32_t roleColour,
                   int32_t background);

// Bar index 0..5 at value and the code its group then has: "色相 240度、#003366".
QString barSpoken(int bar, int value, const std::string& code);

// What bar index 0..5 holds, as its description: "0〜360度".
QString barRangeSpoken(int bar);

// The text a copy put on the clipboard, its first line only and shortened when long.
QString copySpoken(const QString& copied);

// A history entry in words: "背景 #000000、パレット 1番"; the entry itself when it is not one.
QString historyEntrySpoken(const std::string& entry);

// Row (from 0) of count entries: "5件中2番目".
QString historyPositionSpoken(int row, int count);

// The colour under the pointer while picking from the screen.
QString screenColourSpoken(int32_t colour);

// How many characters of a copied text are spoken before it is cut.
inline constexpr int kSpokenCopyLength = 40;
