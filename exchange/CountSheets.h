#pragma once

// The bag's number sheets that the exchange cells and the bag cells draw
// counts with: "/" before the digits, then ":" and ";" drawing the unit.
constexpr const char* kCountSheetSheets = "hallScene/bagNode/number_zhang.png";
constexpr const char* kCountSheetPieces = "hallScene/bagNode/number_ge.png";
constexpr const char* kCountSheetDays = "hallScene/bagNode/number_tian.png";
constexpr float kCountGlyphWidth = 21.f;
constexpr float kCountGlyphHeight = 34.f;
constexpr const char* kCountSheetStart = "/";
constexpr const char* kCountUnit = ":;";
// The last interactive prop listed with the props.
constexpr int kLastListedInteractive = 4008;

// The props listed beside beans and dress-up items: the week and month
// cards, the card counter, see-the-bottom-cards, the bonus card and the
// interactive props 4001 to 4008.
bool isListedProp(int propId);
