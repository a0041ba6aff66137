#pragma once

#include <QFont>

// The faces the window asks for by name; substitutes stand in where they are missing.
inline const char* const kGothic = "ＭＳ ゴシック";
inline const char* const kPGothic = "ＭＳ Ｐゴシック";
inline const char* const kPMincho = "ＭＳ Ｐ明朝";
// The window's default face, for the captions whose face is left open.
inline const char* const kDefaultFace = kPGothic;

// Maps each face to the IPA font that Debian ships, in the same style of spacing.
void registerFontSubstitutes();

// A font of the named face at a design size in points, with the Japanese writing system.
QFont makeFont(const char* face, double points);
