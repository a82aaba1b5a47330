#pragma once
// Measures shared by window memory, list columns and grid rows: twips, the design font's character
// width and line height, and column widths that never cut their captions.
class QFontMetrics;
class QHeaderView;

inline constexpr int TWIPS_POR_PIXEL = 15;
inline constexpr int TWIPS_POR_PUNTO = 20;

// A declared width in twips, which counts pixels of the design font, in pixels of the given font:
// a larger font gets proportionally wider columns.
int Pixeles_fuente(int twips, const QFontMetrics& medidas);
// A declared height in twips in pixels of the given font, scaled by its line height as widths are
// by its letters; never lower than one line of text.
int Pixeles_alto(int twips, const QFontMetrics& medidas);
// Sets a column's width, never narrower than its caption needs at the header's font (a width of
// 0, a column kept out of sight, stays 0).
void Ancho_columna(QHeaderView* encabezado, int seccion, int pixeles);
